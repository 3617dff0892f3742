// When a document counts as modified and how that shows: its "change"
// property, the tab icon by state and skin, and the Save, Save All, Undo and
// Redo buttons.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "langs/styleset.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/tabicons.h"
#include "ui_mwvellox.h"

#include <QToolButton>

// Reacts to an edit signal by marking the sending view as modified, then brings tab icons and
// toolbar buttons into line with that mark. A ScintillaEditView is served once: the slot
// disconnects itself from textChanged, and enableEditTextChangeSign has to connect it again before
// a later edit is noticed. A CoreEditView stays connected, so its Undo and Redo state is refreshed
// with each signal. The two update methods read the "change" property back from the tabs, so it
// has to be current before they run.
void MwVellox::slot_editViewMofidyChange()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (auto* view = qobject_cast<ScintillaEditView*>(sender())) {
        if (!getTextChangeProperty(view))
            setTextChangeProperty(view, true);
        const bool readOnly = getReadOnlyProperty(view);
        const int index = tabs->indexOf(view);
        // An index of -1 means the view is not itself a tab page, and a read-only page keeps its
        // icon even though its property now says modified.
        if (index != -1 && !readOnly)
            setNeedSaveIcon(index, true);
        setSaveButtonStatus(true);
        setSaveAllButtonStatus(true);
        if (m_undo)
            m_undo->setEnabled(true);
        if (m_redo)
            m_redo->setEnabled(view->isRedoAvailable());
        // Later edits need not come here until a save or a reload connects again.
        disEnableEditTextChangeSign(view);

        // In text mode 1 the view's text belongs to a block manager, looked up by file path, so
        // the edit is recorded there too. Without a manager the slot ends with property and
        // buttons already set.
        if (view->getTextMode() == 1) {
            BigTextEditFileMgr* mgr =
                FileManager::getInstance()->getBigFileEditMgr(getRegularFilePathProperty(view), false);
            if (!mgr)
                return;
            {
                // The indexer may be growing the block list at this moment.
                BlockWriteLocker locker(mgr->rwLock);
                // The index is checked under the lock that guards the list. With an empty list or
                // an index of -1 no block is marked, yet the file as a whole still is.
                if (mgr->curBlockIndex >= 0 && mgr->curBlockIndex < mgr->blocks.size()) {
                    BlockIndex& block = mgr->blocks[mgr->curBlockIndex];
                    block.isEdited = 1;
                    block.isPending = 1;
                }
                mgr->isModify = 1;
            }
            // The tab page can be the manager's pageView instead of the editing view, in which
            // case the first icon update found no tab and this one does the work.
            const int pageIndex = tabs->indexOf(mgr->pageView);
            if (pageIndex != -1 && !readOnly)
                setNeedSaveIcon(pageIndex, true);
        }
    } else if (auto* quick = qobject_cast<CoreEditView*>(sender())) {
        if (!getTextChangeProperty(quick))
            setTextChangeProperty(quick, true);
        const int index = tabs->indexOf(quick);
        if (index != -1 && !getReadOnlyProperty(quick))
            setNeedSaveIcon(index, true);
        setSaveButtonStatus(true);
        setSaveAllButtonStatus(true);
        if (m_undo)
            m_undo->setEnabled(quick->canUndo());
        if (m_redo)
            m_redo->setEnabled(quick->canRedo());
    }
}

void MwVellox::setNeedSaveIcon(int index, bool modified)
{
    const bool dark = StyleSet::isCurrentDeepStyle();
    // The large icon set starts at size 48: 47 still takes the small one.
    const bool large = m_iconSize > 47;
    const char* path;
    if (modified)
        path = large ? (dark ? TabNeedSaveDark32 : TabNeedSave32) : (dark ? TabNeedSaveDark : TabNeedSave);
    else
        path = large ? (dark ? TabNoNeedSaveDark32 : TabNoNeedSave32) : (dark ? TabNoNeedSaveDark : TabNoNeedSave);
    ui->editTabWidget->setTabIcon(index, QIcon(path));
}

const char* MwVellox::getNewFileTabIcon()
{
    const bool dark = StyleSet::isCurrentDeepStyle();
    if (m_iconSize == 48)
        return dark ? TabNoNeedSaveDark32 : TabNoNeedSave32;
    return dark ? TabNoNeedSaveDark : TabNoNeedSave;
}

void MwVellox::updateCurTabSaveStatus()
{
    // With no tab open the current widget is null, and Save is disabled.
    QWidget* current = ui->editTabWidget->currentWidget();
    setSaveButtonStatus(current && getTextChangeProperty(current));
}

void MwVellox::updateSaveAllToolBarStatus()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    bool any = false;
    // The search stops at the first modified tab. With no tabs the loop does not run and Save All
    // is disabled.
    for (int i = tabs->count() - 1; i >= 0 && !any; --i)
        any = getTextChangeProperty(tabs->widget(i));
    setSaveAllButtonStatus(any);
}

void MwVellox::disEnableEditTextChangeSign(ScintillaEditView* view)
{
    // Signal, receiver and slot must be the same as in enableEditTextChangeSign, or the connection
    // would stay.
    disconnect(view, &QsciScintilla::textChanged, this, &MwVellox::slot_editViewMofidyChange);
}

void MwVellox::enableEditTextChangeSign(ScintillaEditView* view)
{
    // The unique connection makes repeated calls harmless: a second one adds nothing, so an edit
    // does not run the slot twice.
    connect(view, &QsciScintilla::textChanged, this, &MwVellox::slot_editViewMofidyChange, Qt::UniqueConnection);
}

void MwVellox::setSaveButtonStatus(bool enabled)
{
    if (m_saveFile)
        m_saveFile->setEnabled(enabled);
}

void MwVellox::setSaveAllButtonStatus(bool enabled)
{
    if (m_saveAllFile)
        m_saveAllFile->setEnabled(enabled);
}
