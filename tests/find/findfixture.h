#pragma once
// The find window of a main window in the find tests: its controls by their
// form names, documents with given bytes, and the texts it shows.
#include "testdocuments.h"
#include "testwindows.h"

#include "app/filenamecodec.h"
#include "app/vlxsetting.h"
#include "find/findwin.h"
#include "langs/styleset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using Sci = QsciScintillaBase;

inline FindWin* findWindowOf(MwVellox* window, FindTabIndex tab = FIND_TAB)
{
    window->initFindWindow(tab, nullptr, false);
    return window->findChild<FindWin*>();
}

template <typename T = QWidget>
T* control(FindWin* win, const char* name)
{
    T* widget = win->findChild<T*>(name);
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

inline QComboBox* box(FindWin* win, const char* name)
{
    return control<QComboBox>(win, name);
}

inline void check(FindWin* win, const char* name, bool on = true)
{
    control<QAbstractButton>(win, name)->setChecked(on);
}

inline void click(FindWin* win, const char* name)
{
    control<QAbstractButton>(win, name)->click();
}

inline QString dialogMessage(FindWin* win)
{
    return win->statusBar()->currentMessage();
}

inline QPair<long, long> selectionOf(ScintillaEditView* view)
{
    return {view->execute(Sci::SCI_GETSELECTIONSTART), view->execute(Sci::SCI_GETSELECTIONEND)};
}

inline void select(ScintillaEditView* view, long start, long end)
{
    view->execute(Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
}

// Settings and skin for the run of a find test.
inline void startFindTests()
{
    FileNameCodec::install();
    VlxSetting::init();
    StyleSet::setSkin(0);
    FindWin::initFindWinOptions();
}

// A main window with one document of these bytes and its find window, on a tab.
struct FindSetup {
    MwVellox* window;
    ScintillaEditView* view;
    FindWin* win;
};

inline FindSetup windowWithDocument(const QByteArray& bytes, FindTabIndex tab = FIND_TAB)
{
    MwVellox* window = makeWindow(true);
    ScintillaEditView* view = newTextDocument(window, bytes);
    return {window, view, findWindowOf(window, tab)};
}
