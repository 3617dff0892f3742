// Tool windows and dialogs opened from a main window: their Esc key, the
// list of those that delete themselves when closed, Esc in an editing view,
// and their placement beside the window.
#include "mainwindow/mwvellox.h"

#include "app/popupescape.h"
#include "find/findwin.h"
#include "langs/styleset.h"
#include "mainwindow/draggabletabwidget.h"
#include "tools/columnedit.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QShortcut>

void MwVellox::registerEscKeyShort(QWidget* win, bool track)
{
    // Window-and-children context: Esc shortcuts of several open tool windows
    // with an application-wide context would be ambiguous and none would fire.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), win, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &MwVellox::slot_escQuit);
    PopupEscape::install();
    connect(win, &QObject::destroyed, this, [this] {
        QWidget* current = ui->editTabWidget->currentWidget();
        if (!current || current->window() != QApplication::activeWindow())
            return;
        if (current->hasFocus())
            current->clearFocus();
        current->setFocus();
    }, Qt::QueuedConnection);
    if (track && win->testAttribute(Qt::WA_DeleteOnClose))
        addDynamicCreateWin(win);
    StyleSet::setToolWinStyle(win);
}

void MwVellox::slot_escQuit()
{
    QWidget* closed = nullptr;
    if (auto* shortcut = qobject_cast<QShortcut*>(sender())) {
        closed = shortcut->parentWidget();
        if (closed)
            closed->close();
    }
    if (!m_dynamicWins)
        return;
    for (int i = m_dynamicWins->size() - 1; i >= 0; --i) {
        QWidget* win = m_dynamicWins->at(i);
        if (!win || win == closed)
            m_dynamicWins->removeAt(i);
    }
}

void MwVellox::on_quitActiveWindow()
{
    if (m_pFindWin && m_pFindWin->isVisible())
        m_pFindWin->close();
    if (m_columnEdit && m_columnEdit->isVisible())
        m_columnEdit->close();
    if (!m_dynamicWins)
        return;
    // Only the most recent visible one: each Esc takes back one window.
    for (int i = m_dynamicWins->size() - 1; i >= 0; --i) {
        QWidget* win = m_dynamicWins->at(i);
        if (!win) {
            m_dynamicWins->removeAt(i);
            continue;
        }
        if (!win->isVisible())
            continue;
        if (win->property("working").toInt() != 1) {
            win->close();
            m_dynamicWins->removeAt(i);
        }
        break;
    }
}

void MwVellox::adjustWInPos(QWidget* win, int dx)
{
    win->move(mapToGlobal(QPoint(0, 0)) + QPoint(dx == 0 ? 480 : dx, 100));
}
