#pragma once
// The setup of the main-window tests: the settings store held as start-up
// holds it, windows finished as start-up finishes them, listed among the
// live windows and all deleted again after each test, and ways to reach
// their tabs and status bar.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/mwvellox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

// The settings store held for the whole run of a test, as start-up holds
// it around every window; a member of the test object, made first.
struct HeldSettings {
    HeldSettings() { VlxSetting::init(); }
    ~HeldSettings() { VlxSetting::close(); }
    HeldSettings(const HeldSettings&) = delete;
    HeldSettings& operator=(const HeldSettings&) = delete;
};

// For tests whose windows are deleted, never closed: with the session restore
// on, every later start would take the last one for an abnormal exit.
inline void turnSessionRestoreOff()
{
    VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 0);
}

inline DraggableTabWidget* tabsOf(MwVellox* window)
{
    return window->findChild<DraggableTabWidget*>("editTabWidget");
}

// The editing view of a tab; null for tabs of other kinds.
inline ScintillaEditView* viewAt(MwVellox* window, int index)
{
    return qobject_cast<ScintillaEditView*>(tabsOf(window)->widget(index));
}

inline ScintillaEditView* currentView(MwVellox* window)
{
    return qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
}

// The entry of the tab menu with this text; null until the menu was built.
inline QAction* tabMenuEntry(MwVellox* window, const QString& text)
{
    auto* menu = window->findChild<QMenu*>("vx_tabmenu");
    if (!menu)
        return nullptr;
    for (QAction* action : menu->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The toolbar button with this tooltip.
inline QToolButton* toolButton(MwVellox* window, const QString& toolTip)
{
    for (QToolButton* b : window->findChildren<QToolButton*>())
        if (b->toolTip() == toolTip)
            return b;
    return nullptr;
}

inline QString statusMessage(MwVellox* window)
{
    return window->findChild<QStatusBar*>("vx_statusBar")->currentMessage();
}

// The permanent fields of the status bar as shown, left to right: zoom,
// language, cursor, line end, encoding.
inline QStringList statusFields(MwVellox* window)
{
    auto* bar = window->findChild<QStatusBar*>("vx_statusBar");
    QList<QWidget*> fields;
    for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (qobject_cast<QLabel*>(child) || qobject_cast<QComboBox*>(child))
            fields << child;
    std::sort(fields.begin(), fields.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList shown;
    for (QWidget* field : fields) {
        if (auto* label = qobject_cast<QLabel*>(field))
            shown << label->text();
        else
            shown << static_cast<QComboBox*>(field)->currentText();
    }
    return shown;
}

// Only the first window of a process lists itself, in its set-up; later ones
// are listed by the code that makes them, as here, before their set-up calls
// the plug-ins.
inline MwVellox* makeWindow(bool isMain)
{
    auto* window = new MwVellox(isMain);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (MwVellox::s_velloxInstances)
        MwVellox::s_velloxInstances->append(window);
    window->quickshow(false);
    if (!MwVellox::s_velloxInstances->contains(window))
        MwVellox::s_velloxInstances->append(window);
    return window;
}

inline void deleteWindows()
{
    QList<QPointer<MwVellox>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MwVellox*>(widget))
            windows << window;
    qDeleteAll(windows);
    // Deleted without their close path, they leave their files watched: a
    // later test rewriting such a fixture would be asked about it.
    if (MwVellox::m_fileWatch && !MwVellox::m_fileWatch->files().isEmpty())
        MwVellox::m_fileWatch->removePaths(MwVellox::m_fileWatch->files());
}

// Runs what is queued now, without waiting for anything else.
inline void handleQueued()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
