// Files changed by other programs: the reload question and the reload;
// reopening a document in another mode.
#include "mainwindow/mwvellox.h"

#include "app/vlxhelpers.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "mainwindow/draggabletabwidget.h"
#include "qscilexerext.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// A change or our own write within this many seconds counts as the same event.
constexpr qint64 kRecentSecs = 3;
// Files at least this big open in the text editor only by its own choice.
constexpr qint64 kForceTextLimit = 524288000;
// Larger files are beyond the quick-text view.
constexpr qint64 kQuickTextMax = 8388608000;

// The editor that the reload question is about: that of a text tab, or the
// page view's editor of a block-mode tab.
ScintillaEditView* questionEditorOf(QWidget* page)
{
    if (getDocTypeProperty(page) == BIG_TEXT_BLOCK_TYPE) {
        auto* blocks = qobject_cast<BigTextRwEdit*>(page);
        return blocks ? blocks->getTextEdit() : nullptr;
    }
    return qobject_cast<ScintillaEditView*>(page);
}

// The language id the loader is to set again: -1 none, -2 by extension for
// user-defined languages, whose lexers the loader cannot make by id.
int reloadLexerId(ScintillaEditView* editor)
{
    QsciLexer* lexer = editor->lexer();
    const QsciLexerExt* ext = lexer ? QsciLexerExt::of(lexer) : nullptr;
    if (!ext)
        return -1;
    const int id = ext->lexerId();
    return id == 201 || id == 202 ? -2 : id;
}

} // namespace

// Handles one watcher notification for the first tab that shows the path. The boxes opened from
// here run their own event loop, in which another notification can arrive or the tab can be
// closed: the checking property stops the first, the QPointer reveals the second. A return after
// the property is set has to clear it, or later changes of this file would be ignored.
void MwVellox::slot_fileChange(QString path)
{
    if (s_notifyOutsideMidy == 0)
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    QPointer<QWidget> page;
    for (int i = 0; i < tabs->count() && !page; ++i)
        if (getRegularFilePathProperty(tabs->widget(i)) == path)
            page = tabs->widget(i);
    if (!page || getFileChangeCheckingProperty(page))
        return;
    setFileChangeCheckingProperty(page, true);

    const QFileInfo info(path);
    // Programs that save by writing a new file and renaming it over the old
    // one end the watch of the old file: watch the new one.
    if (m_fileWatch && info.exists() && !m_fileWatch->files().contains(path))
        addWatchFilePath(path);

    const qint64 now = currentDateTimeSecs();
    // With a stored time of 100, a notification at 103 is taken as an echo and just renews the
    // stamp, while one at 104 is handled. saveFile sets the same stamp after writing, which keeps
    // our own saves from raising the question.
    if (now - getFileLastChangeTimeProperty(page) <= kRecentSecs) {
        setFileChangeTimeProperty(page);
    } else if (info.exists()) {
        // The change flag has to sit where checkRoladFile reads it: on the inner editor of a
        // block-mode page, on the page itself for a text tab, where both are the same widget. A
        // page without an editor is flagged too, but the null editor makes the check return at
        // once.
        ScintillaEditView* editor = questionEditorOf(page);
        // An older modification time gets no flag: at 1000 a file written at 997 goes on, one
        // written at 996 is passed over.
        if (now - info.lastModified().toSecsSinceEpoch() <= kRecentSecs) {
            if (editor && getDocTypeProperty(page) == BIG_TEXT_BLOCK_TYPE)
                setChangeOutsideProperty(editor, true);
            else if (!getChangeOutsideProperty(page))
                setChangeOutsideProperty(page, true);

            if (tabs->currentWidget() == page) {
                // With the setting at 1 and the window inactive the question is put off, and the
                // bit records that. The checking property is cleared by hand because this return
                // skips the end of the method.
                if (!isActiveWindow() && s_notifyOutsideMidy == 1) {
                    setFunBitStatus(FUN_RELOAD_DEFERRED, true);
                    setFileChangeCheckingProperty(page, false);
                    return;
                }
                checkRoladFile(editor, -1);
                // The question may have been open for long. A page that survived it is stamped
                // anew, so notifications that follow closely count as echoes.
                if (page)
                    setFileChangeTimeProperty(page);
            }
        }
    } else {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Close File"),
            tr("The file %1 \nhas been deleted. Do you want to close the current editing box ?").arg(path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        // The text is now the only copy: unsaved edits still get the save question.
        if (answer == QMessageBox::Yes && page)
            closeFileByEditWidget(page);
    }
    if (page)
        setFileChangeCheckingProperty(page, false);
}

// Asks about an editor whose change flag is set and carries out the answer. The result tells
// whether the question was shown, not whether anything was reloaded: No[Drop] gives true as well.
// The asking bit belongs to the window, so while one question is open, a call for another document
// returns false and leaves that document's flag set.
bool MwVellox::checkRoladFile(ScintillaEditView* editor, qint64 offset)
{
    if (!editor || !getChangeOutsideProperty(editor) || (m_funStatus & (1u << FUN_RELOAD_ASKING)))
        return false;

    setFunBitStatus(FUN_RELOAD_ASKING, true);
    QApplication::beep();
    QPointer<ScintillaEditView> view(editor);
    QMessageBox box(QMessageBox::Question, tr("Reload"),
                    tr("\"%1\" This file has been modified by another program. Do you want to reload it?")
                        .arg(getFilePathProperty(editor)),
                    QMessageBox::NoButton, this);
    if (getTextChangeProperty(editor))
        box.setInformativeText(tr("Reloading drops the unsaved changes of this document."));
    QPushButton* reload = box.addButton(tr("Yes[Reload]"), QMessageBox::YesRole);
    // Two buttons share the No role, so Qt finds no single button to stand for Esc, and the box
    // waits for one of the three.
    QPushButton* drop = box.addButton(tr("No[Drop]"), QMessageBox::NoRole);
    QPushButton* never = box.addButton(tr("No[Not Ask Again]"), QMessageBox::NoRole);
    box.setDefaultButton(reload);
    box.exec();

    // The document may have been closed while the question was open.
    if (view) {
        QAbstractButton* answer = box.clickedButton();
        if (answer == reload) {
            if (view->getTextMode() == 0) {
                doReloadTxtFile(view, false, offset);
            } else if (view->getTextMode() == 1) {
                // slot_reopenFile works on the current tab, not on the editor given here, so the
                // page holding this editor has to be the current one. Reopening may replace the
                // editor, hence the test before the flag is cleared.
                slot_reopenFile();
                if (view)
                    setChangeOutsideProperty(view, false);
            }
        } else if (answer == drop) {
            setChangeOutsideProperty(view, false);
        } else if (answer == never) {
            // Without the watch no further change of this file is reported until the watch is set
            // again, as saveTxtTypeEdit does after a save.
            setChangeOutsideProperty(view, false);
            removeWatchFilePath(getFilePathProperty(view));
        }
    }
    setFunBitStatus(FUN_RELOAD_ASKING, false);
    return true;
}

// Reloads with the tab-change slot detached, since reloadEditFile may open a box or close the tab
// and so change the current one midway; after such a close it calls the slot itself. The change
// flag is cleared after a failed reload too, so the same change is not asked about twice.
void MwVellox::doReloadTxtFile(ScintillaEditView* editor, bool append, qint64 offset)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QPointer<ScintillaEditView> view(editor);
    disconnect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged);
    reloadEditFile(editor, append, offset);
    if (view)
        setChangeOutsideProperty(view, false);
    connect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged, Qt::UniqueConnection);
}

// Reads the file again into the open editor and puts the caret and the scroll position back. The
// unnamed parameters have no effect: the text is replaced as a whole, whatever append and offset a
// caller passes.
void MwVellox::reloadEditFile(ScintillaEditView* editor, bool, qint64)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    const QString path = getFilePathProperty(editor);
    CODE_ID code = CODE_ID(getCodeTypeProperty(editor));
    editor->releaseAllMark();
    const long caret = editor->execute(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long firstLine = editor->execute(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                           editor->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    disEnableEditTextChangeSign(editor);

    if (!QFileInfo::exists(path)) {
        QPointer<ScintillaEditView> view(editor);
        QMessageBox box(QMessageBox::Question, tr("Warning"),
                        tr("The file has been deleted externally, whether to keep the current document?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        // Closing the box keeps the text, now the only copy.
        box.setEscapeButton(QMessageBox::Yes);
        box.exec();
        if (!view)
            return;
        if (box.clickedButton() == box.button(QMessageBox::No)) {
            // With the change mark off, closing does not ask to save a text the user has just
            // given up. The slot is then called by hand because doReloadTxtFile has it
            // disconnected at this time.
            setTextChangeProperty(view, false);
            closeFileByEditWidget(view);
            slot_tabCurrentChanged(tabs->currentIndex());
        } else {
            // The kept text has no file behind it any more, so it must count as changed:
            // saveTxtTypeEdit returns SAVE_NOTHING for an unchanged document and would not write
            // it back.
            setTextChangeProperty(view, true);
            setSaveButtonStatus(true);
            setSaveAllButtonStatus(true);
            setNeedSaveIcon(tabs->indexOf(view), true);
            enableEditTextChangeSign(view);
        }
        return;
    }

    // History is off while the text is replaced, so the loaded text is not recorded as edits. It
    // starts again on failure and at the end, if the setting still wants marks.
    const bool historyOn = editor->isChangeHistoryOn();
    if (historyOn)
        editor->startChangeHistory(false);

    // The loader replaces the text only once it has decoded the file: a failed
    // reload leaves the document as it was, never an empty text taken for the file.
    PX_LINE_FORM lineEnd = UNIX_LINE;
    const CODE_ID before = code;
    FileManager* files = FileManager::getInstance();
    const int result =
        files->loadFileDataInText(editor, path, code, lineEnd, this, false, this, false, reloadLexerId(editor));
    if (result == TEXT_LOAD_OK && files->getEmptyLoadFlag() == 0)
        editor->setText(QString());
    enableEditTextChangeSign(editor);

    // TEXT_LOAD_INVALID_CHARS counts as loaded, with a message about garbled characters. Other
    // results leave before the change mark is touched, so a document with unsaved edits keeps its
    // mark.
    if (result != TEXT_LOAD_OK && result != TEXT_LOAD_INVALID_CHARS) {
        if (historyOn && s_showModifymark)
            editor->startChangeHistory(true);
        showMessage(tr("reload file %1 failed !").arg(path), 0);
        return;
    }

    setTextChangeProperty(editor, false);
    if (tabs->currentWidget() == editor)
        setSaveButtonStatus(false);
    updateSaveAllToolBarStatus();
    setNeedSaveIcon(tabs->indexOf(editor), false);
    if (code != before) {
        setCodeTypeProperty(editor, code);
        if (tabs->currentWidget() == editor) {
            setCodeBarLabel(code);
            syncCurDocEncodeToMenu(editor);
        }
    }
    if (result == TEXT_LOAD_OK)
        showMessage(tr("reload file %1 success !").arg(path), 10000);
    else
        showMessage(tr("File %1 open success. But Exist Garbled code !").arg(path), 0);

    QPointer<ScintillaEditView> view(editor);
    QCoreApplication::processEvents();
    if (!view)
        return;
    const long length = view->execute(QsciScintillaBase::SCI_GETLENGTH);
    // A shorter file clamps the caret: from 900 in a text that is now 500 long it moves to 500.
    const long position = qMin(caret, length);
    view->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                  static_cast<unsigned long>(view->execute(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, firstLine)));
    // Going to the position after setting the first line lets the caret win: Scintilla scrolls if
    // it lies outside the restored view. Equal ends then leave nothing selected.
    view->execute(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    view->execute(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(position), position);
    view->updateLineNumberWidth();
    if (historyOn && s_showModifymark)
        view->startChangeHistory(true);
}

// Reloads the current tab in the mode it already has. A hex page is closed and opened anew, the
// other kinds go through their own reload. The path is copied first because the page may be gone
// when it is needed.
void MwVellox::slot_reopenFile()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* page = tabs->currentWidget();
    if (!page)
        return;
    const QString path = getFilePathProperty(page);
    switch (getDocTypeProperty(page)) {
    case TXT_TYPE: {
        auto* editor = qobject_cast<ScintillaEditView*>(page);
        // An untitled document has an index other than -1 and no file to read from.
        if (!editor || getFileNewIndexProperty(editor) != -1)
            return;
        // The file's text replaces the document's: unsaved edits are not dropped unasked.
        if (getTextChangeProperty(editor)
            && QMessageBox::question(this, tr("Reload"),
                                     tr("File %1 has unsaved changes. Reload it from disk and lose them?").arg(path),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes)
            return;
        QPointer<ScintillaEditView> view(editor);
        editor->startChangeHistory(false);
        reloadEditFile(editor, false, -1);
        if (view && s_showModifymark)
            view->startChangeHistory(true);
        break;
    }
    case HEX_TYPE:
        if (closeFileByEditWidget(page))
            openHexFile(path);
        break;
    case BIG_TEXT_BLOCK_TYPE: {
        auto* blocks = qobject_cast<BigTextRwEdit*>(page);
        if (!blocks || !askDropBigTextEdits(blocks, path))
            return;
        if (!reopenBigTextRwFile(blocks, path))
            showMessage(tr("reload file %1 failed !").arg(path), 0);
        break;
    }
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(page)) {
            if (reloadQuickText(quick, CODE_ID(getCodeTypeProperty(quick))))
                showMessage(tr("reload file %1 success !").arg(path), 10000);
        }
        break;
    default:
        break;
    }
}

// True lets the caller go on: nothing is unsaved, or the user agreed to lose it. The tab comes to
// the front first, so the user sees which document is meant.
bool MwVellox::askDropBigTextEdits(BigTextRwEdit* view, const QString& path)
{
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(path, false);
    if (!record || record->isModify != 1)
        return true;
    ui->editTabWidget->setCurrentWidget(view);
    return QMessageBox::question(this, tr("Reload"),
                                 tr("File %1 has unsaved changes. Reload it from disk and lose them?").arg(path),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Reads the file again with the given encoding and brings the tab, buttons and menus in line.
// False stands for a missing model, a busy view, a refusal or a failed read. In the last case the
// tab is closed as well, so a caller must not use the view after false.
bool MwVellox::reloadQuickText(CoreEditView* view, CODE_ID code)
{
    const QString path = getFilePathProperty(view);
    CoreEditMode* model = view->getModel();
    if (!model || view->isBusy())
        return false;
    // The file's text replaces the document's: unsaved edits are not dropped unasked.
    if ((model->modified || getTextChangeProperty(view))
        && QMessageBox::question(this, tr("Reload"),
                                 tr("File %1 has unsaved changes. Reload it from disk and lose them?").arg(path),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (!view->reloadWithEncode(code)) {
        // The model holds nothing of the file now: the tab goes, with nothing to save.
        setTextChangeProperty(view, false);
        // The model is fetched again, since a failed reload may have left the view without one.
        // Both change marks are cleared before the close.
        if (view->getModel())
            view->getModel()->modified = false;
        closeFileByEditWidget(view);
        QMessageBox::warning(this, tr("Error"),
                             tr("The file %1 could not be read again, or its reading was cancelled; its tab is closed.")
                                 .arg(path));
        return false;
    }
    setTextChangeProperty(view, false);
    setNeedSaveIcon(tabs->indexOf(view), false);
    setCodeTypeProperty(view, model->code);
    setEndTypeProperty(view, PX_LINE_FORM(model->lineEndForm.load()));
    if (tabs->currentWidget() == view) {
        setSaveButtonStatus(false);
        setCodeBarLabel(model->code);
        syncCurDocEncodeToMenu(view);
        syncCurDocLineEndStatusToMenu(view);
        if (m_undo)
            m_undo->setEnabled(false);
        if (m_redo)
            m_redo->setEnabled(false);
    }
    updateSaveAllToolBarStatus();
    return true;
}

// The current tab's file when a mode command may reopen it; null after a refusal.
QWidget* MwVellox::reopenTarget(VlxDocType refusedType, const QString& refusal)
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return nullptr;
    if (getDocTypeProperty(page) == refusedType) {
        showMessage(refusal.arg(getFilePathProperty(page)), 5000);
        return nullptr;
    }
    return page;
}

void MwVellox::slot_reOpenTextMode()
{
    QWidget* page = reopenTarget(TXT_TYPE, tr("The currently file %1 is already in text mode"));
    if (!page)
        return;
    const QString path = getFilePathProperty(page);
    // A close the user cancelled keeps the document, and no second tab of it opens.
    if (closeFileByEditWidget(page))
        openTextFile(path, CODE_DETECT, false, -1, -1, nullptr);
}

void MwVellox::slot_reOpenHexMode()
{
    QWidget* page = reopenTarget(HEX_TYPE, tr("The currently file %1 is already in bin mode"));
    if (!page)
        return;
    const QString path = getFilePathProperty(page);
    if (closeFileByEditWidget(page))
        openHexFile(path);
}

void MwVellox::slot_reOpenQuickTextMode()
{
    QWidget* page = reopenTarget(QUICK_TEXT_TYPE, tr("The currently file %1 is already in text mode"));
    if (!page)
        return;
    const QString path = getFilePathProperty(page);
    // Tested before the close, so a refusal leaves the tab open. A file of exactly the limit still
    // passes.
    if (QFileInfo(path).size() > kQuickTextMax) {
        showMessage(tr("The file \n%1 is too large to open in fast mode.").arg(path), 5000);
        return;
    }
    // The encoding and the tab index have to be read while the page still exists.
    const CODE_ID code = CODE_ID(getCodeTypeProperty(page));
    const int index = ui->editTabWidget->indexOf(page);
    if (closeFileByEditWidget(page))
        openTextWithSelf(path, code, index);
}

void MwVellox::slot_reOpenTextNormalMode()
{
    QWidget* page = reopenTarget(TXT_TYPE, tr("The currently file %1 is already in text mode"));
    if (!page)
        return;
    const QString path = getFilePathProperty(page);
    // Here the limit itself is refused: 524288000 bytes, which is 500 times 1024 times 1024, bring
    // the message, one byte less goes on.
    if (QFileInfo(path).size() >= kForceTextLimit) {
        showMessage(tr("Files larger than 500MB cannot be opened in regular text mode!"), 5000);
        return;
    }
    if (closeFileByEditWidget(page))
        openTextFile(path, CODE_DETECT, true, -1, -1, nullptr);
}
