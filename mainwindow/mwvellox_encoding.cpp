// Encodings and line ends of the current document: reload in, convert to, batch conversion.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/encodeselect.h"
#include "files/filemanager.h"
#include "mainwindow/draggabletabwidget.h"
#include "tools/encodeconvert.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The line-end conversion runs in one call on the GUI thread; beyond these
// the batch tool does the work.
constexpr qint64 kConvertMaxFileSize = 10485760;
// The comparison is strict: a document of exactly 50000 lines still converts, one of 50001 is
// refused. Unlike the size limit, this one also covers a document that has no file on disk to
// measure.
constexpr long kConvertMaxLines = 50000;

// Translates the form into the constant that SCI_SETEOLMODE and SCI_CONVERTEOLS take. Whatever is
// neither DOS nor Mac falls to LF, so the range of the form has to be checked by the caller.
long eolModeOf(PX_LINE_FORM form)
{
    switch (form) {
    case DOS_LINE:
        return QsciScintillaBase::SC_EOL_CRLF;
    case MAC_LINE:
        return QsciScintillaBase::SC_EOL_CR;
    default:
        return QsciScintillaBase::SC_EOL_LF;
    }
}

// Whether some line end of the text is not of the form: a file read as LF
// may still hold CR LF lines, which a conversion to LF must reach.
bool hasOtherLineEnds(const QString& text, PX_LINE_FORM form)
{
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            // A CR directly before an LF is one DOS end; a CR alone, also as the last character,
            // is a Mac end. For "a\r\nb\r" and DOS_LINE the pair at index 1 passes, and the CR at
            // index 4 gives true.
            const bool pair = i + 1 < size && text.at(i + 1) == QLatin1Char('\n');
            if (form != (pair ? DOS_LINE : MAC_LINE))
                return true;
            // Steps over the LF of the pair; the branch below would otherwise take it for a Unix
            // end and report a pure DOS text as mixed.
            if (pair)
                ++i;
        } else if (c == QLatin1Char('\n') && form != UNIX_LINE) {
            return true;
        }
    }
    // Also reached by text without a line end, so an empty document has nothing to convert.
    return false;
}

// Runs the encoding picker; the chosen code, or -1 when it was cancelled.
int pickEncoding(MwVellox* window)
{
    auto* dialog = new EncodeSelect(window, -1);
    // Must be set before registerEscKeyShort, which lists only windows with this attribute. The
    // dialog is deleted as exec() ends, so the choice is taken from the return value and the
    // pointer is not used again.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    window->registerEscKeyShort(dialog, true);
    const int result = dialog->exec();
    // The dialog returns the code plus one, which keeps 0 free for a cancelled dialog: 1 becomes
    // code 0, 3 becomes code 2, and 0 becomes -1.
    return result < 1 ? -1 : result - 1;
}

} // namespace

// Decodes the current document's file again with the given code, in contrast to transDocToEncord,
// which leaves the text as it is. The document type picks the way: hex pages are refused, big text
// and quick text have their own reload, and the rest of the method handles an ordinary Scintilla
// editor.
bool MwVellox::reloadTextFileWithCode(CODE_ID code)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* page = tabs->currentWidget();
    if (!page)
        return false;
    const int type = getDocTypeProperty(page);
    if (type == HEX_TYPE) {
        showMessage(tr("Only Text File Can Use it, Current Doc is a Hex File !"), 10000);
        QApplication::beep();
        return false;
    }
    // A page of another class makes the cast null, which reloadBigTextWithCode answers with false.
    if (type == BIG_TEXT_BLOCK_TYPE)
        return reloadBigTextWithCode(qobject_cast<BigTextRwEdit*>(page), code);
    if (type == QUICK_TEXT_TYPE) {
        auto* quick = qobject_cast<CoreEditView*>(page);
        if (!quick || !reloadQuickText(quick, code))
            return false;
        showMessage(tr("Reload file with encode %1 finish !").arg(Encode::getCodeCommentNameById(code)), 0);
        return true;
    }
    auto* editor = qobject_cast<ScintillaEditView*>(page);
    if (type != TXT_TYPE || !editor)
        return false;

    const QString path = getFilePathProperty(editor);
    // For a new index other than -1 no file is read: the code is only recorded and shown, and the
    // text and its change flag stay as they are.
    if (getFileNewIndexProperty(editor) != -1) {
        setCodeBarLabel(code);
        setCodeTypeProperty(editor, code);
        return true;
    }

    // The encoding menu ticks what was chosen: it shows the document's own again when nothing changed.
    auto unchanged = [this, editor] {
        syncCurDocEncodeToMenu(editor);
        return false;
    };
    // The reload replaces the text, so unsaved edits are settled first. Save goes on only if the
    // change flag is cleared afterwards, No goes on and gives the edits up, and any other answer
    // leaves before anything is touched.
    if (getTextChangeProperty(editor)) {
        QMessageBox box(QMessageBox::Question, tr("Save File?"), tr("File %1 was modifyed , Save it ?").arg(path),
                        QMessageBox::NoButton, this);
        QPushButton* save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
        QPushButton* no = box.addButton(tr("No"), QMessageBox::DestructiveRole);
        // Esc and the title bar cancel: the edits are never dropped unasked.
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(save);
        box.exec();
        if (box.clickedButton() == save) {
            saveTabEdit(tabs->indexOf(editor));
            if (getTextChangeProperty(editor))
                return unchanged(); // not written: the edits stay
        } else if (box.clickedButton() != no) {
            return unchanged();
        }
    }

    // The text is replaced only once the file decoded: a failure keeps the
    // document with its text and encoding.
    disEnableEditTextChangeSign(editor);
    // Remembered because the history is switched off during the load. It comes back only if it was
    // on before and s_showModifymark is set.
    const bool historyOn = editor->isChangeHistoryOn();
    if (historyOn)
        editor->startChangeHistory(false);
    // The message, the label and the code property below read this variable and not the parameter,
    // so they follow what it holds after the load.
    CODE_ID used = code;
    PX_LINE_FORM lineEnd = UNIX_LINE;
    FileManager* files = FileManager::getInstance();
    const int result = files->loadFileDataInText(editor, path, used, lineEnd, this, false, this, false, -2);
    // A load with invalid characters still counts as loaded: the flags and the encoding have to
    // follow the new text, and the user gets a warning instead of the normal message.
    const bool loaded = result == TEXT_LOAD_OK || result == TEXT_LOAD_INVALID_CHARS;
    if (loaded) {
        if (result == TEXT_LOAD_OK && files->getEmptyLoadFlag() == 0)
            editor->setText(QString());
        // A lexer the editor already has is kept, so the reload does not change the highlighting
        // language.
        if (!editor->lexer())
            autoSetDocLexer(editor, -1);
        // The text is the file's again.
        setTextChangeProperty(editor, false);
        setNeedSaveIcon(tabs->indexOf(editor), false);
        setSaveButtonStatus(false);
        updateSaveAllToolBarStatus();
    }
    if (historyOn && s_showModifymark)
        editor->startChangeHistory(true);
    // Runs before the failure return below, because the change signs turned off for the load would
    // otherwise stay off for this editor.
    enableEditTextChangeSign(editor);

    if (!loaded) {
        showMessage(tr("reload file %1 failed !").arg(path), 0);
        return unchanged();
    }
    if (result == TEXT_LOAD_INVALID_CHARS)
        showMessage(tr("File %1 open success. But Exist Garbled code !").arg(path), 0);
    else
        showMessage(tr("Reload file with encode %1 finish !").arg(Encode::getCodeCommentNameById(used)), 0);
    setCodeBarLabel(used);
    setCodeTypeProperty(editor, used);
    syncCurDocEncodeToMenu(editor);
    return true;
}

// Sets the new code in the file's record and shows the current block again, so the reading
// position is kept. Without a record, or when askDropBigTextEdits returns false, the blocks and
// the code stay as they were and only the menu is synced.
bool MwVellox::reloadBigTextWithCode(BigTextRwEdit* view, CODE_ID code)
{
    if (!view)
        return false;
    ScintillaEditView* editor = view->getTextEdit();
    const QString path = getFilePathProperty(view);
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(path, false);
    if (!record || !askDropBigTextEdits(view, path)) {
        syncCurDocEncodeToMenu(editor);
        return false;
    }
    if (record->isModify == 1) {
        // Held over the whole loop, so that a thread taking the same lock does not meet some
        // blocks with edits and others without.
        BlockWriteLocker locker(record->rwLock);
        for (BlockIndex& block : record->blocks) {
            // The block owns its edited text. Deleting null does nothing, so unedited blocks need
            // no test; pointer, length and flags are reset together so that no block refers to
            // freed memory.
            delete[] block.editedText;
            block.editedText = nullptr;
            block.editedLength = 0;
            block.isEdited = 0;
            block.isPending = 0;
        }
    }
    // The edits are gone with their blocks: nothing is left to save.
    record->isModify = 0;
    // Has to precede showBigTextFile, which is given the record but no code as an argument.
    record->loadWithCode = code;
    showBigTextFile(editor, record, record->curBlockIndex, true);
    view->syncSetSliderValue(record->curBlockIndex);
    // The tab page and the editor inside it each carry a change flag and a code, so both are
    // updated here and below. The tab itself is found by the page, not by the inner editor.
    setTextChangeProperty(view, false);
    setTextChangeProperty(editor, false);
    setNeedSaveIcon(ui->editTabWidget->indexOf(view), false);
    enableEditTextChangeSign(editor);
    showMessage(tr("Reload file with encode %1 finish !").arg(Encode::getCodeCommentNameById(code)), 0);
    setCodeBarLabel(code);
    setCodeTypeProperty(editor, code);
    setCodeTypeProperty(view, code);
    syncCurDocEncodeToMenu(editor);
    return true;
}

void MwVellox::slot_load_with_gbk()
{
    reloadTextFileWithCode(GBK);
}

void MwVellox::slot_load_with_utf8()
{
    reloadTextFileWithCode(UTF8_NOBOM);
}

void MwVellox::slot_load_with_utf8_bom()
{
    reloadTextFileWithCode(UTF8_BOM);
}

void MwVellox::slot_load_with_utf16_be()
{
    reloadTextFileWithCode(UNICODE_BE);
}

void MwVellox::slot_load_with_utf16_le()
{
    reloadTextFileWithCode(UNICODE_LE);
}

void MwVellox::on_load_with_more()
{
    const int code = pickEncoding(this);
    // Zero is a valid code, so only the negative value of a cancelled picker is turned away.
    if (code >= 0)
        reloadTextFileWithCode(CODE_ID(code));
}

// Changes neither the text nor the file: it records the code on the page and marks the document as
// modified, even if it already had that code.
void MwVellox::transDocToEncord(CODE_ID code)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* page = tabs->currentWidget();
    const int type = getDocTypeProperty(page);
    if (!page || (type != TXT_TYPE && type != QUICK_TEXT_TYPE)) {
        showMessage(tr("Current Doc Type Can Not Use it !"), 10000);
        return;
    }
    // Compared before the next line stores the new code; afterwards the two would be equal in
    // every case.
    const bool same = getCodeTypeProperty(page) == code;
    setCodeTypeProperty(page, code);
    setTextChangeProperty(page, true);
    setNeedSaveIcon(tabs->indexOf(page), true);
    setSaveButtonStatus(true);
    setSaveAllButtonStatus(true);
    if (!same) {
        syncCurDocEncodeToMenu(page);
        setCodeBarLabel(code);
    }
}

void MwVellox::slot_encode_gbk()
{
    transDocToEncord(GBK);
}

void MwVellox::slot_encode_utf8()
{
    transDocToEncord(UTF8_NOBOM);
}

void MwVellox::slot_encode_utf8_bom()
{
    transDocToEncord(UTF8_BOM);
}

void MwVellox::slot_encode_utf16_be()
{
    transDocToEncord(UNICODE_BE);
}

void MwVellox::slot_encode_utf16_le()
{
    transDocToEncord(UNICODE_LE);
}

void MwVellox::on_encode_more()
{
    const int code = pickEncoding(this);
    if (code >= 0)
        transDocToEncord(CODE_ID(code));
}

void MwVellox::slot_batch_convert()
{
    // Without a parent nothing else would delete the window, hence the delete-on-close attribute.
    // show() returns at once, while the modality blocks the other windows until this one is
    // closed.
    auto* window = new EncodeConvert(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    registerEscKeyShort(window, true);
    window->show();
}

// Returns true if the text has the wanted line ends afterwards, including when it had them
// already, and false if the request was refused. The checks all come before the first change, so a
// refusal leaves the document untouched.
bool MwVellox::convertDocLineEnd(PX_LINE_FORM form)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* page = tabs->currentWidget();
    if (!page) {
        QApplication::beep();
        showMessage(tr("Current Doc Type Can Not Use it !"), 8000);
        return false;
    }
    if (getDocTypeProperty(page) == HEX_TYPE) {
        showMessage(tr("Only Text File Can Use it, Current Doc is a Hex File !"), 8000);
        QApplication::beep();
        return false;
    }
    auto* editor = qobject_cast<ScintillaEditView*>(page);
    // Scintilla does not alter a read-only document, so going on would record a form the text does
    // not have.
    if (!editor || getDocTypeProperty(page) != TXT_TYPE || editor->isReadOnly()) {
        QApplication::beep();
        showMessage(tr("Current Doc Type Can Not Use it !"), 8000);
        return false;
    }
    // Relies on UNIX_LINE and MAC_LINE being the lowest and highest form. An unknown value must
    // stop here, since eolModeOf would turn it into LF.
    if (form < UNIX_LINE || form > MAC_LINE)
        return false;

    const QFileInfo file(getFilePathProperty(editor));
    // The size is that of the file on disk and is left out for new documents; exactly 10485760
    // bytes still passes. Text typed since the last save is covered by the line count alone.
    const bool tooBig = getFileNewIndexProperty(editor) == -1 && file.exists() && file.size() > kConvertMaxFileSize;
    if (tooBig || editor->execute(QsciScintillaBase::SCI_GETLINECOUNT) > kConvertMaxLines) {
        QMessageBox::warning(this, tr("File too large !"), tr("Please use tools -> Big File Processor !"),
                             QMessageBox::Ok);
        return false;
    }

    const long mode = eolModeOf(form);
    // The mode says nothing about line ends already in the text, so a matching mode is confirmed
    // by a scan. With a different mode the scan is skipped. Returning here keeps an unchanged
    // document from being marked as modified.
    if (editor->execute(QsciScintillaBase::SCI_GETEOLMODE) == mode && !hasOtherLineEnds(editor->text(), form))
        return true;

    showMessage(tr("Convert end of line In progress, please wait ..."), 0);
    // The mode governs line ends typed from now on, and SCI_CONVERTEOLS rewrites the existing
    // ones. With one of the two alone, the document would end up with mixed line ends.
    editor->execute(QsciScintillaBase::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
    editor->execute(QsciScintillaBase::SCI_CONVERTEOLS, static_cast<unsigned long>(mode));
    showMessage(tr("Convert end of line finish."), 5000);
    // Stored only after the conversion, because convertLineEndFromCommand shows this property
    // again after a refusal.
    setEndTypeProperty(editor, form);
    setTextChangeProperty(editor, true);
    setNeedSaveIcon(tabs->indexOf(editor), true);
    setSaveButtonStatus(true);
    setSaveAllButtonStatus(true);
    setLineEndBarLabel(form);
    return true;
}

// After a refused conversion the line-end menu and selector show the document's own form again.
void MwVellox::convertLineEndFromCommand(PX_LINE_FORM form)
{
    if (convertDocLineEnd(form))
        return;
    QWidget* page = ui->editTabWidget->currentWidget();
    // A missing page is one of the reasons for a refusal, and then there is no form to show.
    if (!page)
        return;
    syncCurDocLineEndStatusToMenu(page);
    setLineEndBarLabel(PX_LINE_FORM(getEndTypeProperty(page)));
}

void MwVellox::slot_convertWinLineEnd(bool)
{
    convertLineEndFromCommand(DOS_LINE);
}

void MwVellox::slot_convertUnixLineEnd(bool)
{
    convertLineEndFromCommand(UNIX_LINE);
}

void MwVellox::slot_convertMacLineEnd(bool)
{
    convertLineEndFromCommand(MAC_LINE);
}

void MwVellox::on_lineEndChange(int index)
{
    // The row of the selector is the index into this table, so both must keep the same order: row
    // 1 converts to UNIX_LINE.
    static const PX_LINE_FORM forms[] = {DOS_LINE, UNIX_LINE, MAC_LINE};
    // A combo box reports -1 when it has no current item.
    if (index < 0 || index > 2)
        return;
    convertLineEndFromCommand(forms[index]);
    // Needed after a success too: the choice came from the selector, and convertDocLineEnd updates
    // the label but not the menu.
    if (QWidget* page = ui->editTabWidget->currentWidget())
        syncCurDocLineEndStatusToMenu(page);
}
