// Tab switching, the tab bar's clicks and the tab context menu.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

// Brings everything around the tabs in line with the page now shown. Text and block pages run to
// the shared steps at the end, while hex and quick-text pages finish inside their cases.
void MwVellox::slot_tabCurrentChanged(int index)
{
    if (!m_isReadyTabHandle)
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    // The page being left gives up its cache, which must happen while m_preTabIndex still holds
    // the old index; the next step overwrites it.
    if (m_preTabIndex != -1 && getDocTypeProperty(tabs->widget(m_preTabIndex)) == QUICK_TEXT_TYPE)
        if (auto* quick = qobject_cast<CoreEditView*>(tabs->widget(m_preTabIndex)))
            quick->releaseCacheWhenLostFocus();
    // When the last tab goes, the index is -1. It is stored as such, so the next switch has no
    // earlier page to release, and the null page ends this one.
    m_preTabIndex = index;
    QWidget* page = tabs->widget(index);
    if (!page)
        return;

    // The fields, buttons and menus that text and quick-text documents share.
    auto syncDocument = [this](QWidget* document, bool canUndo, bool canRedo) {
        setCodeBarLabel(CODE_ID(getCodeTypeProperty(document)));
        setLineEndBarLabel(PX_LINE_FORM(getEndTypeProperty(document)));
        setSaveButtonStatus(getTextChangeProperty(document));
        if (m_undo)
            m_undo->setEnabled(canUndo);
        if (m_redo)
            m_redo->setEnabled(canRedo);
        syncCurDocEncodeToMenu(document);
        syncCurDocLineEndStatusToMenu(document);
        syncCurDocLexerToMenu(document);
    };
    const QString path = getFilePathProperty(page);
    ScintillaEditView* view = nullptr;
    switch (getDocTypeProperty(page)) {
    case TXT_TYPE:
        view = qobject_cast<ScintillaEditView*>(page);
        if (!view)
            return;
        // A restored document is filled only when it is first shown. This precedes the title and
        // the synchronising below, which would otherwise describe an empty view.
        if (getLazyLoadProperty(view) == 1)
            loadRestoryFile(view);
        setWindowTitleMode(path, documentTitleMode(page));
        // A true result ends the switch before the labels and menus are set from this view.
        if (checkRoladFile(view, -1))
            return;
        break;
    case BIG_TEXT_BLOCK_TYPE:
        setWindowTitleMode(path, documentTitleMode(page));
        // The page is only a frame around an editor. From here on the inner view stands for the
        // document, while the title and file list keep using the page.
        if (auto* blocks = qobject_cast<BigTextRwEdit*>(page))
            view = blocks->getTextEdit();
        break;
    case HEX_TYPE:
        setWindowTitleMode(path, documentTitleMode(page));
        setCodeBarLabel(CODE_NONE);
        fileListSetCurItem(path, page);
        return;
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(page)) {
            setWindowTitleMode(path, documentTitleMode(page));
            // A quick-text view is not a Scintilla editor, so its undo state comes from its own
            // methods and the wrapping step further down does not apply to it.
            syncDocument(quick, quick->canUndo(), quick->canRedo());
            quick->viewport()->setFocus();
            fileListSetCurItem(path, page);
        }
        return;
    default:
        return;
    }
    if (!view)
        return;

    syncDocument(view, view->isUndoAvailable(), view->isRedoAvailable());
    // The wanted mode is no wrapping while s_autoWarp is 0, else getWrapMode(). Comparing first
    // spares a view that already has it a new layout, which takes time on long texts. Views marked
    // as having no lexer keep their mode.
    if (view->wrapMode() != (s_autoWarp != 0 ? QsciScintilla::WrapMode(getWrapMode()) : QsciScintilla::WrapNone)
        && !getNoLexerProperty(view))
        view->setWrapMode(s_autoWarp == 0 ? QsciScintilla::WrapNone : QsciScintilla::WrapMode(getWrapMode()));
    view->setFocus(Qt::OtherFocusReason);
    fileListSetCurItem(path, page);
}

void MwVellox::slot_tabBarClicked(int index)
{
    // Taken first: a click that ends early must not leave its buttons to the next one.
    const Qt::MouseButtons buttons = m_tabPressButtons.value_or(QApplication::mouseButtons());
    // Buttons stored at the press win, because they may be released by the time this runs. Without
    // a stored press, those held at this moment count.
    m_tabPressButtons.reset();
    DraggableTabWidget* tabs = ui->editTabWidget;
    // The clicked tab has to be current before the menu opens: its entries, such as moving out or
    // copying the path, work on the current tab and not on the clicked index.
    if (index != tabs->currentIndex())
        tabs->setCurrentIndex(index);
    // A click beside the tabs comes with index -1, which has no page.
    QWidget* page = tabs->widget(index);
    if (!page)
        return;

    ScintillaEditView* view = nullptr;
    if (getDocTypeProperty(page) == TXT_TYPE)
        view = qobject_cast<ScintillaEditView*>(page);
    else if (getDocTypeProperty(page) == BIG_TEXT_BLOCK_TYPE)
        if (auto* blocks = qobject_cast<BigTextRwEdit*>(page))
            view = blocks->getTextEdit();
    if (view && checkRoladFile(view, -1))
        return;

    // No button at all is treated like a right click, since the button may be up again by now. A
    // left click has done its work by switching the tab and matches neither branch.
    if (buttons == Qt::RightButton || buttons == Qt::NoButton) {
        buildTabMenu();
        // One menu serves all tabs, so the states left by the last opening are set back first and
        // then narrowed for this page.
        m_moveOutAction->setEnabled(true);
        for (QAction* entry : m_moveToActions)
            entry->setEnabled(true);
        // An index of -1 means the document has a file. Locating or rereading needs one, so both
        // are off for an untitled document.
        const bool backed = getFileNewIndexProperty(page) == -1;
        m_locateAction->setEnabled(backed);
        m_reloadFileAction->setEnabled(backed);
        // A window is not offered as the target of its own tabs.
        if (!m_isMainWindow && s_velloxInstances) {
            // The position equals the number in the menu. The fourth sub window, at position 4,
            // has no entry that could point to itself, and -1 for an unlisted window is ruled out
            // too.
            const int position = s_velloxInstances->indexOf(this);
            if (position >= 1 && position <= 3)
                m_moveToActions[position]->setEnabled(false);
        }
        // With a single tab, moving out would only exchange this window for a new one.
        if (tabs->count() == 1)
            m_moveOutAction->setEnabled(false);
        if (m_isMainWindow)
            m_moveToActions[0]->setEnabled(false);

        const int type = getDocTypeProperty(page);
        const bool text = type == TXT_TYPE;
        const bool big = type == BIG_TEXT_BLOCK_TYPE || type == QUICK_TEXT_TYPE;
        const bool hex = type == HEX_TYPE;
        // A mode is not offered for a page already in it. A text page can be compared, and reread
        // or shown as hex if it has a file; a big one can go to hex or be forced to normal text; a
        // hex page can return to text. The reload entry set above is decided again here: on for
        // big and hex pages even without that test.
        if (text || big || hex) {
            m_reloadTextAction->setEnabled(hex);
            m_forceNormalAction->setEnabled(big);
            m_reloadHexAction->setEnabled((text && backed) || big);
            m_leftCmpAction->setEnabled(text);
            m_rightCmpAction->setEnabled(text);
            m_reloadFileAction->setEnabled(!text || backed);
        }

        tabs->setCurrentIndex(index);
        // popup() returns at once, so the menu has to outlive this call; it belongs to the window
        // and is used again.
        m_tabMenu->popup(QCursor::pos());
    } else if (buttons == Qt::MiddleButton) {
        // The middle button closes the tab without a menu.
        slot_tabClose(index);
    }
}

// Built at the first need and kept. Only entries whose state slot_tabBarClicked() changes are
// stored in members, so it must not touch those members before this has run.
void MwVellox::buildTabMenu()
{
    if (m_tabMenu)
        return;
    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName("vx_tabmenu");
    QMenu* menu = m_tabMenu;
    // The lambda fixes the argument at false, whatever checked state the action's signal would
    // pass.
    menu->addAction(tr("Close Current Document"), this, [this] { slot_actionClose(false); });
    menu->addAction(tr("Close Non-Current documents"), this, &MwVellox::slot_actionCloseNonCurDoc);
    menu->addAction(tr("Close Left All"), this, &MwVellox::slot_actionCloseLeftAll);
    menu->addAction(tr("Close Right All"), this, &MwVellox::slot_actionCloseRightAll);
    menu->addSeparator();
    m_moveOutAction = menu->addAction(tr("Move Out As New Window"), this, &MwVellox::on_actionMoveAsNewWin);
    QMenu* moveTo = menu->addMenu(tr("Move To Win"));
    // The index in this array is the window's position in the list. The slots recognise an entry
    // by comparing pointers, so its place here decides where a tab goes.
    m_moveToActions[0] = moveTo->addAction(tr("To Main Win 0"), this, &MwVellox::on_actionMovetoMainWin);
    for (int i = 1; i <= 3; ++i)
        m_moveToActions[i] = moveTo->addAction(tr("To Sub Win %1").arg(i), this, &MwVellox::on_actionMovetoSubWin);
    // Entry 0 is included, so hovering shows the marker for the main window as well as for the sub
    // windows.
    for (QAction* action : m_moveToActions)
        connect(action, &QAction::hovered, this, &MwVellox::on_markMoveDstWin);
    menu->addSeparator();
    menu->addAction(tr("Show File in Explorer..."), this, &MwVellox::slot_showFileInExplorer);
    menu->addAction(tr("Cmd in Explorer..."), this, &MwVellox::slot_showCmdInExplorer);
    m_locateAction = menu->addAction(QIcon(":/vellox/locate.png"), tr("Locate File in Dir Window"), this,
                                     &MwVellox::on_locateFileInDirWin);
    menu->addSeparator();
    menu->addAction(tr("Copy Path To Clipboard"), this, &MwVellox::on_copyPathToClipboard);
    menu->addAction(tr("Rename Current Document "), this, [this] { slot_actionRenameFile_toggle(false); });
    menu->addAction(tr("Current Document Sava as..."), this, [this] { slot_actionSaveAsFile_toggle(false); });
    menu->addAction(tr("Delete This File "), this, &MwVellox::slot_actionDeleteFile_toggle);
    menu->addSeparator();
    m_reloadTextAction = menu->addAction(tr("Reload With Text Mode"), this, &MwVellox::slot_reOpenTextMode);
    menu->addAction(tr("Reload With Quick Text Mode"), this, &MwVellox::slot_reOpenQuickTextMode);
    m_forceNormalAction =
        menu->addAction(tr("Force Reload With Normal Text"), this, &MwVellox::slot_reOpenTextNormalMode);
    m_reloadHexAction = menu->addAction(tr("Reload With Hex Mode"), this, &MwVellox::slot_reOpenHexMode);
    m_reloadFileAction = menu->addAction(tr("Reload File"), this, &MwVellox::slot_reopenFile);
    menu->addAction(tr("Add To Favorites"), this, &MwVellox::on_addToFavorites);
    menu->addSeparator();
    m_leftCmpAction = menu->addAction(tr("Select Left Cmp File"), this, &MwVellox::slot_selectLeftFile);
    m_rightCmpAction = menu->addAction(tr("Select Right Cmp File"), this, &MwVellox::slot_selectRightFile);
}

void MwVellox::on_copyPathToClipboard()
{
    if (QWidget* current = ui->editTabWidget->currentWidget())
        QApplication::clipboard()->setText(getFilePathProperty(current), QClipboard::Clipboard);
}
