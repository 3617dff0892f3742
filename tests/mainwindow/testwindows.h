#pragma once
// Windows of the main-window tests: finished as start-up finishes them,
// listed among the live windows, and all deleted again after each test.
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QPointer>

inline DraggableTabWidget* tabsOf(MwVellox* window)
{
    return window->findChild<DraggableTabWidget*>("editTabWidget");
}

// Only the first window of a process lists itself; later ones are listed by
// the code that makes them, as here.
inline MwVellox* makeWindow(bool isMain)
{
    auto* window = new MwVellox(isMain);
    window->setAttribute(Qt::WA_DeleteOnClose);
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
}

// Runs what is queued now, without waiting for anything else.
inline void handleQueued()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
