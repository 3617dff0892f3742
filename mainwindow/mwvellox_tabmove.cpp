// Moving tabs between windows, bringing a window to the front, keeping it on
// top, and the reaction to a move to another screen.
#include "mainwindow/mwvellox.h"

#include "find/findwin.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

// Moves the page of tab index of one window into another: the same widget
// goes over with its text, icon, tooltip and open-files row.
static void movePage(MwVellox* fromWindow, DraggableTabWidget* from, int index, MwVellox* toWindow,
                     DraggableTabWidget* to, int insertAt)
{
    QWidget* page = from->widget(index);
    const QString path = getFilePathProperty(page);
    const QString text = from->tabText(index);
    const QIcon icon = from->tabIcon(index);
    const QString tip = from->tabToolTip(index);
    from->removeTab(index);
    const int at = to->insertTab(insertAt < 0 ? to->count() : insertAt, page, icon, text);
    to->setTabToolTip(at, tip);
    to->setCurrentIndex(at);
    fromWindow->delFileListView(path, page);
    toWindow->addFileListView(path, page);
}

void MwVellox::openFileInNewWin(int index, bool inDrag)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (!tabs->widget(index))
        return;
    const int countBefore = tabs->count();
    if (inDrag && countBefore == 1)
        return;

    auto* window = new MwVellox(false, nullptr);
    // Listed before its set-up: the plug-ins it calls there find it by identity.
    s_velloxInstances->append(window);
    window->quickshow(false);
    window->setShareMem(m_shareMem);
    window->setAttribute(Qt::WA_DeleteOnClose);
    movePage(this, tabs, index, window, window->ui->editTabWidget, -1);

    if (countBefore == 1 && !m_isMainWindow)
        close();
}

void MwVellox::openFileInWin(int index, MwVellox* target, int targetIndex, bool inDrag)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (!target || target == this || !tabs->widget(index))
        return;
    const int countBefore = tabs->count();
    movePage(this, tabs, index, target, target->ui->editTabWidget, targetIndex);

    if (countBefore == 1 && !m_isMainWindow) {
        if (inDrag)
            setProperty("needquit", true);
        else
            close();
    }
}

void MwVellox::winTopShow()
{
    QApplication::alert(this, 3000);
    const bool topButtonOn = m_topWinButton && m_topWinButton->isChecked();
    if (!topButtonOn || isMinimized()) {
        if (isMinimized()) {
            if (windowState() & Qt::WindowMaximized)
                showMaximized();
            else
                showNormal();
        } else if (QWindow* native = windowHandle()) {
            const Qt::WindowFlags flags = native->flags();
            native->setFlags(flags | Qt::WindowStaysOnTopHint);
            showNormal();
            native->setFlags(flags);
        }
    }
    raise();
    activateWindow();
}

void MwVellox::on_actionTopWindow(bool on)
{
    if (sender() == ui->actionWindow_At_Top) {
        if (m_topWinButton && m_topWinButton->isChecked() != on)
            m_topWinButton->setChecked(on);
    } else {
        ui->actionWindow_At_Top->setChecked(on);
    }
    // A find window would stay beneath the window that stays on top.
    if (on && m_pFindWin)
        m_pFindWin->deleteLater();
    if (QWindow* native = windowHandle()) {
        if (on)
            native->setFlags(windowFlags() | Qt::WindowStaysOnTopHint);
        else
            native->setFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
    }
    if (!isVisible())
        show();
}

void MwVellox::on_screenChange(QScreen*)
{
    if (s_needAdjustResolution == 1) {
        emit sign_nativeEvent(1, "", 1, 0, nullptr);
    } else if (s_needAdjustResolution == -1) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        s_needAdjustResolution = screens.size() > 1 && screens[0]->size() != screens[1]->size() ? 1 : 0;
    }
}

void MwVellox::on_actionMoveAsNewWin()
{
}

void MwVellox::on_actionMovetoMainWin()
{
}

void MwVellox::on_actionMovetoSubWin()
{
}

void MwVellox::on_markMoveDstWin()
{
}
