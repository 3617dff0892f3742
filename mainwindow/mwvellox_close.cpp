// Closing documents with the save question, closing windows and the
// hand-over of the main-window role.
#include "mainwindow/mwvellox.h"

#include "app/diskwriter.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "app/vxmessagebox.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditctl.h"
#include "bigfile/coreeditview.h"
#include "compare/dir/comparedirs.h"
#include "compare/text/comparewin.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "find/findwin.h"
#include "langs/styleset.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "tools/columnedit.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QSharedMemory>
#include <QTimer>
#include <algorithm>
#include <cstring>

// A copy in the temporary folder, slashes only.
static QString tempCopyPath(const QString& folder, const QString& name)
{
    QString path = QString("%1/%2").arg(folder, name);
    return getRegularFilePath(path);
}

// One close operation of the user: "Do not save all" answered inside it
// lasts until it ends and reaches no later close.
class MwVellox::CloseOperation {
public:
    // Both answers start cleared. A cancel left over from an earlier operation would make
    // closeAllTabsAsking stop after its first tab.
    explicit CloseOperation(MwVellox* window)
        : m_window(window)
    {
        m_window->m_closeCancelled = false;
        m_window->m_closeNoSaveAll = false;
    }
    // Only "Do not save all" ends here. m_closeCancelled stays as the operation's outcome until it
    // is read or the next operation clears it.
    ~CloseOperation() { m_window->m_closeNoSaveAll = false; }
    // A copy would clear m_closeNoSaveAll when it was destroyed, while the real operation was
    // still running.
    CloseOperation(const CloseOperation&) = delete;
    CloseOperation& operator=(const CloseOperation&) = delete;

private:
    MwVellox* m_window;
};

// Returns 0 when the window may close and -1 when it must stay. The documents are settled first,
// then settings are written, and only then does the window leave the list and pass on its role.
int MwVellox::doCloseEventWork()
{
    if (toolWindowsBusy())
        return -1;
    if (m_pFindWin) {
        // Read before the close, because with WA_DeleteOnClose an accepted close also deletes the
        // find window.
        QByteArray geometry = m_pFindWin->saveGeometry();
        VlxSetting::updataKeyByteArrayValueFromDelay(FINDWINSIZE_KEY, geometry);
        m_pFindWin->setAttribute(Qt::WA_DeleteOnClose);
        m_pFindWin->close();
    }
    // Every refusal comes before anything of the window or its documents
    // changes, so that a refused close leaves both as they were.
    if (m_funStatus & (1u << FUN_PLUGIN_BUSY)) {
        QMessageBox::warning(this, tr("Cannot Close"),
                             tr("The Tarnis script is still running. Please stop it first!"));
        return -1;
    }
    if (!closeChildCompareWindows())
        return -1;

    // Only the last window ends the run: the session it writes then holds
    // the documents of no other window, and a clean exit is recorded once.
    // A window closing before others keeps nothing for the next start, so it
    // asks about every document.
    const bool lastWindow = !s_velloxInstances
                            || std::all_of(s_velloxInstances->cbegin(), s_velloxInstances->cend(),
                                           [this](MwVellox* window) { return window == this; });
    if (m_isMainWindow && s_restoreLastFile == 1 && lastWindow) {
        closeAllFileStatic();
        // The flag is all that is read back from closeAllFileStatic. Once it has refused the close
        // it is cleared again.
        if (m_closeCancelled) {
            m_closeCancelled = false;
            return -1;
        }
    } else {
        // One operation spans both passes, so "Do not save all" answered while settling still
        // holds while the tabs are closed.
        CloseOperation operation(this);
        // All questions first: a Cancel in the last one still finds every
        // document open.
        const bool settled = settleAllBeforeWindowClose();
        // A document answered with No still counts as modified. Without this flag tabClose would
        // ask about it a second time.
        if (settled)
            m_closeNoSaveAll = true;
        // Block-mode and quick-text documents ask only now, inside tabClose, whatever
        // m_closeNoSaveAll says. The close can therefore still be refused at this point.
        if (!settled || !closeAllTabsAsking(true)) {
            m_closeCancelled = false;
            return -1;
        }
        if (lastWindow)
            VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 1);
    }

    if (m_dockFileListWin) {
        VlxSetting::updataKeyValueFromNumSets(SHOWFILELIST_KEY, 1);
        m_dockFileListWin->close();
    } else {
        VlxSetting::updataKeyValueFromNumSets(SHOWFILELIST_KEY, 0);
    }
    // The dock is used without a test of its own: a set m_dirListView is taken to mean that
    // m_dockDirListWin exists too.
    if (s_restoreLastDir == 1 && m_dirListView && m_dockDirListWin->isVisible()) {
        m_dirListView->saveCurrentOpenDir();
    } else {
        // An empty list is written rather than nothing, so that no earlier value stays under this
        // key.
        QStringList none;
        VlxSetting::updataKeyValueStringListFromDelay(RSDIRHL_KEY, none);
    }
    if (m_columnEdit)
        m_columnEdit->close();
    // The FTP plug-in learns that the window goes before its widget is closed.
    if (ftpDock && ftpDock->widget()) {
        QWidget* ftp = ftpDock->widget();
        ftp->setProperty("quit", true);
        ftp->close();
        ftpDock->setWidget(nullptr);
    }

    // slot_autoSaveFile makes the timer when there is none. The test keeps a window that never
    // used autosave from getting one just to stop it.
    if (m_autoSaveTimer && m_autoSaveTimer->isActive())
        slot_autoSaveFile(false);

    // This must come before the hand-over: the first window in the list is then another one, and
    // an empty list means that no window is left.
    if (s_velloxInstances)
        s_velloxInstances->removeAll(this);

    if (s_velloxInstances && !s_velloxInstances->isEmpty()) {
        MwVellox* next = s_velloxInstances->first();
        if (next->m_isMainWindow)
            return 0;
        if (next->isHidden())
            next->showNormal();
        // A second start hands its file to the window named here.
        const quint64 id = next->winId();
        // Without the memory or its lock only the stored id stays old; the role still passes on
        // below. The id is written as a quint64 whatever the size of a window handle, so a reader
        // must take the same eight bytes.
        if (m_shareMem && m_shareMem->lock()) {
            if (m_shareMem->data())
                memcpy(m_shareMem->data(), &id, sizeof(id));
            m_shareMem->unlock();
        }
        next->m_isMainWindow = true;
    }
    // The hand-over does not clear this window's own flag, so a closing main window still gets
    // past here and stores its geometry.
    if (!m_isMainWindow)
        return 0;

    if (!s_lastOpenDirPath.isEmpty())
        VlxSetting::updataKeyValueFromDelaySets(LASTDIR_KEY, s_lastOpenDirPath);
    QByteArray geometry = saveGeometry();
    VlxSetting::updataKeyByteArrayValue(POS_KEY, geometry);
    // restoreState has to be given the same version number, 0, or it rejects this state.
    QByteArray state = saveState(0);
    VlxSetting::updataKeyByteArrayValue(WINSTATUS_KEY, state);
    return 0;
}

// Returns false only when the user declines. A compare window that stays open after its own
// question does not change the result.
bool MwVellox::closeChildCompareWindows()
{
    // Windows deleted earlier leave null entries. Left in, they would raise the question below for
    // windows that are already gone.
    m_cmpFileWins.removeAll(nullptr);
    m_cmpDirWins.removeAll(nullptr);
    if (m_cmpFileWins.isEmpty() && m_cmpDirWins.isEmpty())
        return true;
    QApplication::beep();
    if (QMessageBox::question(this, tr("Close ?"), tr("already has child window open, close all ?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return false;
    // Each leaves its list before it closes; one may still ask its own questions and stay.
    while (!m_cmpDirWins.isEmpty())
        if (QPointer<CompareDirs> window = m_cmpDirWins.takeFirst())
            window->close();
    // Every round shortens the list before it closes anything, so the loop ends even if a window
    // refuses to close.
    while (!m_cmpFileWins.isEmpty())
        if (QPointer<CompareWin> window = m_cmpFileWins.takeFirst())
            window->close();
    return true;
}

// Asks about the modified text documents from the last tab to the first and closes none, so the
// indexes stay valid. The first refusal returns false. "Do not save all" ends the loop early with
// true, leaving the remaining documents unsaved.
bool MwVellox::settleAllBeforeWindowClose()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0 && !m_closeNoSaveAll; --i) {
        QWidget* page = tabs->widget(i);
        const int kind = getDocTypeProperty(page);
        auto* view = qobject_cast<ScintillaEditView*>(page);
        if (!view || kind == BIG_TEXT_BLOCK_TYPE || kind == QUICK_TEXT_TYPE || kind == HEX_TYPE
            || !getTextChangeProperty(view))
            continue;
        tabs->setCurrentIndex(i);
        // Kept from before the save, which may give an untitled document a new path. The
        // comparison below detects that.
        const QString before = getFilePathProperty(view);
        if (!settleModifiedDocument(view, true, false))
            return false;
        // Named by its save, an untitled document leaves the copy under its
        // old name, which its close no longer finds.
        if (kind == TXT_TYPE && getFilePathProperty(view) != before)
            DiskWriter::removeOwnFile(tempCopyPath(getGlboalTempSaveDir(), getDirtyTempFileName(before, 0)));
    }
    return true;
}

// Closes one tab, given by widget or, when that is null, by index. Nothing is returned: a refusal
// shows in the tab that stays and in m_closeCancelled, which callers with several tabs may check.
void MwVellox::tabClose(QWidget* widget, int index, bool offerNoSaveAll, bool noNewTab, bool, QSettings*,
                        bool saveWithoutAsking)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    // A page no longer in the tabs gives index -1, for which there is no page, and the call ends
    // quietly. closeTabs can therefore pass on a list whose pages may have gone meanwhile.
    if (widget)
        index = tabs->indexOf(widget);
    QWidget* page = tabs->widget(index);
    if (!page)
        return;
    QString path = getFilePathProperty(page);
    const int kind = getDocTypeProperty(page);

    if (kind == BIG_TEXT_BLOCK_TYPE) {
        // The watch is taken off first, so that the save replaces the file while it is unwatched.
        // A refused save puts it back.
        removeWatchFilePath(path);
        auto* blocks = qobject_cast<BigTextRwEdit*>(page);
        if (blocks && !saveBigFile(blocks->getTextEdit(), path)) {
            // Not saved: the tab stays with its edits, and so does a closing window.
            addWatchFilePath(path);
            tabs->setCurrentWidget(page);
            m_closeCancelled = true;
            return;
        }
        // Has to follow the save, which looks up the record by this path and writes the edited
        // blocks from it.
        FileManager::getInstance()->closeBigTextRoFileHand(path, false);
        // The index is looked up again, since the questions of the save ran the event loop and
        // tabs may have moved.
        tabs->removeTab(tabs->indexOf(page));
        page->deleteLater();
        finishTabClose(path, page, noNewTab);
        return;
    }
    if (kind == QUICK_TEXT_TYPE) {
        auto* quick = qobject_cast<CoreEditView*>(page);
        if (!quick || !closeQuickTextTab(quick, path))
            return;
        finishTabClose(path, page, noNewTab);
        dealRecentFileMenuWhenColseFile(path);
        return;
    }
    // Hex documents close without a question. Nothing has run since the index was found, so it can
    // be used directly.
    if (kind == HEX_TYPE) {
        tabs->removeTab(index);
        page->deleteLater();
        FileManager::getInstance()->closeHexFileHand(path);
        finishTabClose(path, page, noNewTab);
        return;
    }

    auto* view = qobject_cast<ScintillaEditView*>(page);
    if (!view)
        return;
    // Read before the save, like path: together they describe the document as it was when the
    // close began. One that is named only now keeps its untitled id here and skips the removal of
    // swap file and autosave copy below.
    const int id = getFileNewIndexProperty(view);
    if (getTextChangeProperty(view) && !m_closeNoSaveAll
        && !settleModifiedDocument(view, offerNoSaveAll, saveWithoutAsking))
        return;

    const QString folder = getGlboalTempSaveDir();
    if (kind == TXT_TYPE)
        DiskWriter::removeOwnFile(tempCopyPath(folder, getDirtyTempFileName(path, 0)));
    tabs->removeTab(tabs->indexOf(view));
    releaseNewFileId(view);
    // Index and path are read afresh instead of taken from id and path, as the save may have
    // changed both.
    if (getFileNewIndexProperty(view) == -1)
        dealRecentFileMenuWhenColseFile(getFilePathProperty(view));
    removeWatchFilePath(path);
    // Deletion waits for the event loop, so the pointer can still be handed to finishTabClose
    // below.
    view->deleteLater();
    // An untitled name is no path: there is no swap file or autosave copy of it.
    if (id == -1) {
        DiskWriter::removeOwnFile(getSwapFilePath(path));
        // The name must be built just as the autosave builds it: "tmp_" before the result of
        // getDirtyTempFileName with 1, in the same folder. If the two differ, the copy stays
        // behind.
        if (kind == TXT_TYPE)
            DiskWriter::removeOwnFile(tempCopyPath(folder, "tmp_" + getDirtyTempFileName(path, 1)));
    }
    updateSaveAllToolBarStatus();
    updateCurTabSaveStatus();
    finishTabClose(path, view, noNewTab);
}

// Returns true when the document may go, without closing it. After No or "Do not save all" it
// still counts as modified, so the caller must not ask again.
bool MwVellox::settleModifiedDocument(ScintillaEditView* view, bool offerNoSaveAll, bool saveWithoutAsking)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    int answer = CLOSE_ANSWER_YES;
    if (!saveWithoutAsking) {
        QApplication::beep();
        QString path = getFilePathProperty(view);
        answer = askWhenCloseEdit(path, this, offerNoSaveAll ? 1 : 0);
    }
    switch (answer) {
    case CLOSE_ANSWER_YES:
        // Success is judged by the change flag afterwards, not by a result of the call.
        saveTabEdit(tabs->indexOf(view));
        // A save that failed or was not given a name keeps the document,
        // and stops the close of the window or of all documents.
        if (getTextChangeProperty(view)) {
            m_closeCancelled = true;
            return false;
        }
        return true;
    case CLOSE_ANSWER_NO:
        return true;
    case CLOSE_ANSWER_NO_SAVE_ALL:
        m_closeNoSaveAll = true;
        return true;
    default: // Cancel, Esc and the title bar
        if (tabs->currentWidget() != view)
            tabs->setCurrentWidget(view);
        m_closeCancelled = true;
        return false;
    }
}

// Returns true once the view is on its way out. Each refusal sets m_closeCancelled, which also
// stops the close of all documents or of the window.
bool MwVellox::closeQuickTextTab(CoreEditView* view, QString& path)
{
    // A selection being copied runs the event loop over the document.
    if (view->isBusy()) {
        showMessage(tr("The document %1 is busy copying its selection; close it afterwards.").arg(path), 8000);
        m_closeCancelled = true;
        return false;
    }
    // True also covers an unmodified document and one whose changes the user drops, so it does not
    // mean that a file was written.
    if (!saveQuickBigFile(view, path)) {
        ui->editTabWidget->setCurrentWidget(view);
        m_closeCancelled = true;
        return false;
    }
    // With a controller, taking down the view is left to it. Only a view without one has its tab
    // removed here.
    if (CoreEditCtl* ctl = view->getCoreEditCtl()) {
        ctl->destory();
        ctl->deleteLater();
    } else {
        ui->editTabWidget->removeTab(ui->editTabWidget->indexOf(view));
        view->deleteLater();
    }
    return true;
}

// Called after the page was given to deleteLater, so it must run before control returns to the
// event loop. A closing window passes noNewTab, and no new tab is requested while it empties.
void MwVellox::finishTabClose(const QString& path, QWidget* page, bool noNewTab)
{
    delFileListView(path, page);
    // The closed tab may have been the one modified document.
    updateSaveAllToolBarStatus();
    if (!noNewTab)
        emit initTabNewOne();
}

int MwVellox::askWhenCloseEdit(QString& path, QWidget* parent, int offerNoSaveAll)
{
    VxMessageBox box(parent);
    box.setWindowTitle(tr("Do you want to save changes to before closing?"));
    box.setMsg(tr("If you don't save the changes you made in file %1, you'll lose them forever.").arg(path), tr("&Yes"),
               tr("&No"), tr("&Cancel"), offerNoSaveAll == 1 ? tr("&Do not save all") : QString(), QString());
    StyleSet::setToolWinStyle(&box);
    // The number is handed on as it is and compared with the CLOSE_ANSWER values by the callers,
    // so the codes of the box and those values must agree.
    return box.exec();
}

// The question for a view without regard to tabs: it touches neither the tab widget nor the flags
// of a close operation, and the answer is only the returned code.
int MwVellox::closeTxtTypeEdit(ScintillaEditView* view, QWidget* parent)
{
    if (!getTextChangeProperty(view))
        return CLOSE_EDIT_CLOSE;
    QApplication::beep();
    QString path = getFilePathProperty(view);
    switch (askWhenCloseEdit(path, parent, 0)) {
    case CLOSE_ANSWER_YES: {
        QString written;
        return saveTxtTypeEdit(view, written, nullptr);
    }
    case CLOSE_ANSWER_NO:
        return CLOSE_EDIT_CLOSE;
    // Cancel and every other way out of the box keep the document.
    default:
        return CLOSE_EDIT_KEEP;
    }
}

void MwVellox::slot_tabClose(int index)
{
    CloseOperation operation(this);
    tabClose(nullptr, index, true, false, false, nullptr, false);
}

bool MwVellox::closeFileByEditWidget(QWidget* widget)
{
    if (ui->editTabWidget->indexOf(widget) < 0)
        return false;
    CloseOperation operation(this);
    tabClose(widget, -1, true, false, false, nullptr, false);
    // The tabs are asked because tabClose returns nothing: a page still among them was refused.
    // The pointer is only compared, never followed.
    return ui->editTabWidget->indexOf(widget) < 0;
}

void MwVellox::slot_actionClose(bool)
{
    if (ui->editTabWidget->currentWidget())
        slot_tabClose(ui->editTabWidget->currentIndex());
}

// Takes pages, not indexes, because each close shifts the tabs behind it. One operation covers the
// list, so "Do not save all" holds for the rest of it. A Cancel keeps its own document only, and
// the next page is still tried.
void MwVellox::closeTabs(const QList<QWidget*>& pages)
{
    CloseOperation operation(this);
    for (QWidget* page : pages)
        tabClose(page, -1, true, false, false, nullptr, false);
}

void MwVellox::slot_actionCloseNonCurDoc()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QList<QWidget*> pages;
    // The pages are collected before any closes, since closing changes the current index. With
    // five tabs and index 2 current, the list is 4, 3, 1, 0.
    for (int i = tabs->count() - 1; i >= 0; --i)
        if (i != tabs->currentIndex())
            pages << tabs->widget(i);
    closeTabs(pages);
}

void MwVellox::slot_actionCloseLeftAll()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QList<QWidget*> pages;
    // With index 3 current this takes 2, 1, 0; with the first tab current, or no tab at all, the
    // list stays empty.
    for (int i = tabs->currentIndex() - 1; i >= 0; --i)
        pages << tabs->widget(i);
    closeTabs(pages);
}

void MwVellox::slot_actionCloseRightAll()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QList<QWidget*> pages;
    // With four tabs and index 1 current this takes 3 and 2.
    for (int i = tabs->count() - 1; i > tabs->currentIndex(); --i)
        pages << tabs->widget(i);
    closeTabs(pages);
}

void MwVellox::slot_closeAllFile(bool)
{
    CloseOperation operation(this);
    closeAllTabsAsking(false);
}

// Needs an open CloseOperation, because an old m_closeCancelled would end it after one tab. Tabs
// already closed before a Cancel stay closed.
bool MwVellox::closeAllTabsAsking(bool noNewTab)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    // Going down keeps the remaining indexes right: removing tab 2 of three leaves 1 and 0 where
    // they were.
    for (int i = tabs->count() - 1; i >= 0; --i) {
        tabs->setCurrentIndex(i);
        tabClose(nullptr, i, true, noNewTab, false, nullptr, false);
        if (m_closeCancelled)
            return false;
    }
    return true;
}

void MwVellox::slot_quit(bool)
{
    close();
}

void MwVellox::on_exit()
{
    if (!s_velloxInstances)
        return;
    // A copy is walked, as every window that closes takes itself out of s_velloxInstances. The
    // guarded pointers turn null if a window is deleted on the way.
    QList<QPointer<MwVellox>> windows;
    for (MwVellox* window : *s_velloxInstances)
        windows.append(window);
    // A window that refuses to close does not stop the others from being asked.
    for (int i = windows.size() - 1; i >= 0; --i)
        if (windows[i])
            windows[i]->close();
}
