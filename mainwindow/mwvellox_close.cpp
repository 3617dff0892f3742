// Closing tabs and windows, the hand-over of the main-window role, and the
// Esc handling of tool windows opened from a window.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "langs/styleset.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QSharedMemory>
#include <QShortcut>
#include <cstring>

int MwVellox::doCloseEventWork()
{
    if (m_funStatus & (1u << FUN_PLUGIN_BUSY)) {
        QMessageBox::warning(this, QString::fromUtf8("不能关闭"),
                             QString::fromUtf8("当前Tarnis 脚本还在运行，请先中断脚本执行！"));
        return -1;
    }

    if (m_dockFileListWin) {
        VlxSetting::updataKeyValueFromNumSets(SHOWFILELIST_KEY, 1);
        m_dockFileListWin->close();
    } else {
        VlxSetting::updataKeyValueFromNumSets(SHOWFILELIST_KEY, 0);
    }
    if (s_restoreLastDir == 1 && m_dockDirListWin && m_dockDirListWin->isVisible()) {
        m_dirListView->saveCurrentOpenDir();
    } else {
        QStringList none;
        VlxSetting::updataKeyValueStringListFromDelay(RSDIRHL_KEY, none);
    }

    if (s_velloxInstances)
        s_velloxInstances->removeAll(this);

    if (s_velloxInstances && !s_velloxInstances->isEmpty()) {
        MwVellox* next = s_velloxInstances->first();
        if (next->m_isMainWindow)
            return 0;
        if (next->isHidden() || next->isMinimized())
            next->showNormal();
        const quint64 id = next->winId();
        if (m_shareMem && m_shareMem->lock()) {
            if (m_shareMem->data())
                memcpy(m_shareMem->data(), &id, sizeof(id));
            m_shareMem->unlock();
        }
        next->m_isMainWindow = true;
    }
    if (!m_isMainWindow)
        return 0;

    if (!s_lastOpenDirPath.isEmpty())
        VlxSetting::updataKeyValueFromDelaySets(LASTDIR_KEY, s_lastOpenDirPath);
    QByteArray geometry = saveGeometry();
    VlxSetting::updataKeyByteArrayValue(POS_KEY, geometry);
    QByteArray state = saveState(0);
    VlxSetting::updataKeyByteArrayValue(WINSTATUS_KEY, state);
    return 0;
}

void MwVellox::slot_tabClose(int index)
{
    QWidget* page = ui->editTabWidget->widget(index);
    if (!page)
        return;
    ui->editTabWidget->removeTab(index);
    delFileListView(page->property("filePath").toString(), page);
    releaseNewFileId(page);
    page->deleteLater();
}

bool MwVellox::closeFileByEditWidget(QWidget* widget)
{
    const int index = ui->editTabWidget->indexOf(widget);
    if (index < 0)
        return false;
    slot_tabClose(index);
    return true;
}

void MwVellox::slot_actionClose(bool)
{
    slot_tabClose(ui->editTabWidget->currentIndex());
}

void MwVellox::slot_closeAllFile(bool)
{
    for (int i = ui->editTabWidget->count() - 1; i >= 0; --i)
        slot_tabClose(i);
}

void MwVellox::on_exit()
{
    if (!s_velloxInstances)
        return;
    QList<QPointer<MwVellox>> windows;
    for (MwVellox* window : *s_velloxInstances)
        windows.append(window);
    for (int i = windows.size() - 1; i >= 0; --i)
        if (windows[i])
            windows[i]->close();
}

void MwVellox::registerEscKeyShort(QWidget* win, bool track)
{
    // Window-and-children context: Esc shortcuts of several open tool windows
    // with an application-wide context would be ambiguous and none would fire.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), win, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &MwVellox::slot_escQuit);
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
    if (!m_dynamicWins)
        return;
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
