/*
 * Shows a very large file one page at a time and keeps edited pages aside until the file is
 * written. A slider move runs on_blockScroll, which stores the page shown through saveCurBlock,
 * then on_gotoAddr loads the next and showContent displays its edited copy or the file's bytes.
 * modifiedBlocks maps a page's address to its page file; pageModified speaks for the page shown,
 * fileModified for the whole file. The editor's change signal is off while text is put in. Closing
 * leads through saveTotalFile to writeTotalFile, which merges the pages.
 */
#include "bigfile/superbigtextedit.h"

#include "app/appstate.h"
#include "app/vlxhelpers.h"
#include "bigfile/bigsave.h"
#include "bigfile/superbigfinder.h"
#include "compare/hex/hexfilegoto.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigpagecodec.h"
#include "files/encodeselect.h"
#include "files/filedecoder.h"
#include "files/filemanager.h"
#include "files/linealign.h"
#include "files/lineendguess.h"
#include "files/textfilerwmgr.h"
#include "langs/styleset.h"
#include "ui_superbigtextedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using Sci = QsciScintillaBase;

constexpr int kButtonSize = 36;
constexpr int kScrollWidth = 800;
constexpr int kMaxTicks = 200;
constexpr int kBadAddrMsec = 10000;
// Index of the "More ..." entry. It follows the entries of kEntryCodes, whose order must match the
// items added to the box.
constexpr int kMoreEntry = 5;

// Encoding-box entries and the encodings they stand for.
constexpr CODE_ID kEntryCodes[] = {GBK, UTF8_NOBOM, UTF8_BOM, UNICODE_BE, UNICODE_LE};

int entryOf(CODE_ID code)
{
    for (int i = 0; i < int(sizeof(kEntryCodes) / sizeof(kEntryCodes[0])); ++i)
        if (kEntryCodes[i] == code)
            return i;
    return -1;
}

} // namespace

SuperBigTextEdit::SuperBigTextEdit(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_SuperBigTextEditClass)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(":/Resources/edit/global/vlx.ico"));
    ui->mainToolBar->setIconSize(QSize(kButtonSize, kButtonSize));
    buildToolBar();
    ui->textEdit->setWrapMode(QsciScintilla::WrapCharacter);
    ui->verticalSlider->setSingleStep(1);
    connect(ui->verticalSlider, &QSlider::valueChanged, this, &SuperBigTextEdit::on_blockScroll);
}

SuperBigTextEdit::~SuperBigTextEdit()
{
    // The find window goes first, while the file record it searches still stands.
    findTools.reset();
    if (fileRecord) {
        FileManager::getInstance()->closeBigTextRwFileHand(fileRecord->filePath);
        fileRecord = nullptr;
    }
    // Only the page files made here go, then the folder.
    pageFiles.reset();
}

QToolButton* SuperBigTextEdit::addToolButton(const QString& text, const char* icon, bool checkable, bool checked)
{
    const QString folder = StyleSet::isCurrentDeepStyle() ? ":/vellox/b48/" : ":/vellox/w48/";
    auto* button = new QToolButton(ui->mainToolBar);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setToolTip(text);
    button->setIcon(QIcon(folder + icon));
    button->setCheckable(checkable);
    button->setChecked(checked);
    ui->mainToolBar->addWidget(button);
    return button;
}

void SuperBigTextEdit::buildToolBar()
{
    wrapButton = addToolButton(tr("Word Wrap"), "crlf.png", true, true);
    connect(wrapButton, &QToolButton::clicked, this, &SuperBigTextEdit::on_wordwrap);
    QToolButton* blank = addToolButton(tr("Show Blank"), "white.png", true, false);
    connect(blank, &QToolButton::toggled, this, &SuperBigTextEdit::on_allWhite);
    connect(addToolButton(tr("Scan Line"), "linenum.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_scanLine);
    ui->mainToolBar->addSeparator();
    connect(addToolButton(tr("Pre Hex Page"), "pre.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_prePage);
    connect(addToolButton(tr("Next Hex Page"), "next.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_nextPage);
    connect(addToolButton(tr("Goto Hex Page"), "goto.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_gotoPage);
    ui->mainToolBar->addSeparator();
    saveButton = addToolButton(tr("Save File"), "needsavebar.png", false, false);
    // The shortcut belongs to the button, so it does nothing while the button is disabled;
    // on_textChanged enables it.
    saveButton->setShortcut(QKeySequence(tr("ctrl+S")));
    saveButton->setEnabled(false);
    connect(saveButton, &QToolButton::clicked, this, &SuperBigTextEdit::on_saveBlock);
    connect(addToolButton(tr("Close And Save All"), "closefile.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_closeSaveAll);
    ui->mainToolBar->addSeparator();
    connect(addToolButton(tr("Find"), "find.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_find);
    connect(addToolButton(tr("Replace"), "replace.png", false, false), &QToolButton::clicked, this,
            &SuperBigTextEdit::on_replace);
    ui->mainToolBar->addSeparator();

    auto* label = new QLabel(tr("Load With Encode :"), ui->mainToolBar);
    label->setObjectName("vx_label");
    label->setToolTip(tr("Src Encode"));
    ui->mainToolBar->addWidget(label);
    encodeBox = new QComboBox(ui->mainToolBar);
    encodeBox->setObjectName("vx_combox");
    encodeBox->setFixedSize(144, 24);
    encodeBox->setToolTip(tr("Change Encode"));
    encodeBox->addItems({"GBK", "UTF8", "UTF8-BOM", "UTF16-BE", "UTF16-LE", tr("More ...")});
    ui->mainToolBar->addWidget(encodeBox);
}

void SuperBigTextEdit::showStatus(const QString& text, int msec)
{
    ui->vx_statusBar->showMessage(text, msec);
}

bool SuperBigTextEdit::loadFile(QString path)
{
    TextFileRwMgr* record = nullptr;
    PX_LINE_FORM lineEnd = UNIX_LINE;
    if (FileManager::getInstance()->loadRwFileData(path, record, lineEnd) != RW_LOAD_OK)
        return false;
    fileRecord = record;
    pageModified = false;
    // fileOffset stands at the end of the loaded bytes: with 1000 bytes read and an offset of
    // 6000, the page starts at 5000. The same subtraction gives the page's address throughout this
    // class, and that address is the key in modifiedBlocks.
    curBlockInfo.blockAddr = record->fileOffset - record->contentRealSize;
    curBlockInfo.curSize = record->contentRealSize;
    curBlockInfo.srcSize = record->contentRealSize;
    pageFiles.reset(new SuperBigPageFiles(path));

    ScintillaEditView* editor = ui->textEdit;
    editor->setTextMode(3);
    editor->initForMode();
    editor->setNoteWidget(this);
    editor->execute(Sci::SCI_SETSCROLLWIDTH, kScrollWidth);
    setDocTypeProperty(editor, SUPER_BIG_TEXT_TYPE);
    setDocTypeProperty(this, SUPER_BIG_TEXT_TYPE);

    showBigTextRwFile(editor, record);
    // Taken after showBigTextRwFile, because the length of the mark depends on the encoding, which
    // that call may just have detected. saveBlockFile puts these bytes back in front of the first
    // page.
    fileMark = QByteArray(record->contentBuf,
                          fileMarkLength(record->loadWithCode, record->contentBuf, record->contentRealSize));
    disableEditTextChangeSign(editor);
    editor->showBigTextLineAddr(curBlockInfo.blockAddr, record->fileOffset, 0, -1);

    setFilePathProperty(editor, path);
    setFilePathProperty(this, path);
    setTextChangeProperty(editor, false);
    setCodeTypeProperty(editor, record->loadWithCode);
    setEndTypeProperty(editor, record->lineEndType);
    setFileOpenAttrProperty(editor, SUPER_BIG_TEXT_READWRITE_MODE);
    setWindowTitle(QString("%1 [%2]").arg(path, OpenAttrToString(SUPER_BIG_TEXT_READWRITE_MODE)));
    if (AppState::s_zoomValue != 0)
        editor->zoomTo(AppState::s_zoomValue);
    // Switched on last, so that filling and setting up the editor does not count as an edit.
    enableEditTextChangeSign(editor);

    // Rounded up: one byte more than a full page makes two pages. An empty file still has one,
    // which keeps the slider's range valid.
    const qint64 pages = qMax<qint64>(1, (record->fileSize + kSuperBigPageSize - 1) / kSuperBigPageSize);
    setBlockScrollData(int(pages));
    setFileEncode(record->loadWithCode);
    encodeIndex = encodeBox->currentIndex();
    // activated reports only the user's choices, so setting the box from code does not start a
    // reload. UniqueConnection keeps a second loadFile from connecting twice.
    connect(encodeBox, QOverload<int>::of(&QComboBox::activated), this, &SuperBigTextEdit::on_changeEncode,
            Qt::UniqueConnection);
    return true;
}

ScintillaEditView* SuperBigTextEdit::getEditor()
{
    return ui->textEdit;
}

void SuperBigTextEdit::getRange(int& minimum, int& maximum) const
{
    minimum = ui->verticalSlider->minimum();
    maximum = ui->verticalSlider->maximum();
}

// setValue runs on_blockScroll before it returns. When the edits of the old page cannot be stored,
// that slot puts the slider back and curBlockId stays, which gives false here.
bool SuperBigTextEdit::changeToTextBlock(int page)
{
    if (page < ui->verticalSlider->minimum() || page > ui->verticalSlider->maximum())
        return false;
    ui->verticalSlider->setValue(page);
    return curBlockId == page;
}

bool SuperBigTextEdit::getWrapMode() const
{
    return wrapButton->isChecked();
}

void SuperBigTextEdit::setWrapMode(bool on)
{
    {
        // clicked is not emitted for a check set from code, so on_wordwrap is called directly
        // below; the blocker keeps the button's other signals quiet.
        const QSignalBlocker blocker(wrapButton);
        wrapButton->setChecked(on);
    }
    on_wordwrap(on);
}

void SuperBigTextEdit::setBlockScrollData(int pages)
{
    ui->verticalSlider->setRange(0, pages - 1);
    // Keeps the marks from crowding: 1000 pages get an interval of 5, which is 200 ticks.
    if (pages > kMaxTicks)
        ui->verticalSlider->setTickInterval(pages / kMaxTicks);
}

// Makes the box agree with the encoding. One without an entry clears the selection, except for
// CODE_UNKNOWN and the range EUC_JP to IBM_866, which leave the box as it is.
void SuperBigTextEdit::setFileEncode(CODE_ID code)
{
    const int entry = entryOf(code);
    if (entry >= 0)
        encodeBox->setCurrentIndex(entry);
    else if (code != CODE_UNKNOWN && !(code >= EUC_JP && code <= IBM_866))
        encodeBox->setCurrentIndex(-1);
}

void SuperBigTextEdit::disableEditTextChangeSign(ScintillaEditView* editor)
{
    disconnect(editor, &QsciScintilla::textChanged, this, &SuperBigTextEdit::on_textChanged);
}

void SuperBigTextEdit::enableEditTextChangeSign(ScintillaEditView* editor)
{
    // UniqueConnection lets callers switch the signal on without knowing whether it is on already;
    // a doubled connection would run on_textChanged twice for one edit.
    connect(editor, &QsciScintilla::textChanged, this, &SuperBigTextEdit::on_textChanged, Qt::UniqueConnection);
}

// Puts a page's bytes into the editor and tells whether they decoded cleanly. It leaves the change
// signal off on every path, so the caller has to switch it on again when the page is ready. An
// addr of 0 tells the codec that the bytes begin the file.
bool SuperBigTextEdit::showPageText(ScintillaEditView* editor, const char* bytes, int length, CODE_ID code,
                                    qint64 addr)
{
    disableEditTextChangeSign(editor);
    // Valid UTF-8 goes to the editor as it is; the line-end guess reads the decoded text.
    QByteArray utf8;
    // The direct way is open only once the line-end type is known. While it is 0, the page has to
    // go through a QString, from which the type is guessed and kept in the record.
    if (fileRecord && fileRecord->lineEndType != 0 && utf8BigPiece(code, bytes, length, addr == 0, utf8)) {
        editor->setRawText(utf8);
        return true;
    }
    QString text;
    const bool clean = decodeBigPiece(code, bytes, length, addr == 0, text);
    editor->setText(text);
    if (fileRecord && fileRecord->lineEndType == 0)
        fileRecord->lineEndType = short(getLineEndTypeFromBigText(text));
    return clean;
}

void SuperBigTextEdit::showBigTextRwFile(ScintillaEditView* editor, TextFileRwMgr* record)
{
    const qint64 addr = record->fileOffset - record->contentRealSize;
    // Detection runs while the record has no encoding yet. The result stays in the record, so
    // later pages are read the same way, and UTF-8 without a mark is taken when nothing was
    // recognised.
    if (record->loadWithCode == CODE_DETECT)
        record->loadWithCode = FileDecoder::getTextFileEncodeType(
            reinterpret_cast<const unsigned char*>(record->contentBuf), record->contentRealSize, record->filePath,
            addr == 0);
    if (record->loadWithCode == CODE_DETECT)
        record->loadWithCode = UTF8_NOBOM;
    const bool clean = showPageText(editor, record->contentBuf, record->contentRealSize, record->loadWithCode, addr);
    curBlockInfo.garbled = !clean;
    if (clean)
        showStatus(tr("Current offset is %1 , load Contens Size is %2, File Total Size is %3")
                       .arg(addr)
                       .arg(record->contentRealSize)
                       .arg(record->fileSize));
    else
        showStatus(tr("Not a txt format file , load with big txt is garbled code!"));
}

void SuperBigTextEdit::showBigTextModifyFile(ScintillaEditView* editor, const QByteArray& bytes, CODE_ID code,
                                             qint64 addr, qint64 fileSize)
{
    // The page file holds the page as it is to be saved, mark included.
    const int mark = addr == 0 ? fileMark.size() : 0;
    // The mark has been skipped by hand, so -1 is passed to say that these bytes do not begin the
    // file.
    const bool clean = showPageText(editor, bytes.constData() + mark, bytes.size() - mark, code, -1);
    if (clean)
        showStatus(tr("Current offset is %1 , load Contens Size is %2, File Total Size is %3. This page has been "
                      "modified !")
                       .arg(addr)
                       .arg(bytes.size())
                       .arg(fileSize));
    else
        showStatus(tr("Not a txt format file , load with big txt is garbled code!"));
}

bool SuperBigTextEdit::checkModifyBlock(TextFileRwMgr* record) const
{
    return modifiedBlocks.contains(record->fileOffset - record->contentRealSize);
}

// On failure the editor and the record are left untouched, and showContent falls back to the
// file's own bytes.
bool SuperBigTextEdit::loadModifyBlock(const BlockTextInfo& info, TextFileRwMgr* record)
{
    QByteArray bytes;
    QString error;
    if (!pageFiles->read(info.tmpFileId, bytes, &error))
        return false;
    record->mdyContentSize = bytes.size();
    showBigTextModifyFile(ui->textEdit, bytes, record->loadWithCode, info.blockAddr, record->fileSize);
    return true;
}

void SuperBigTextEdit::showContent(TextFileRwMgr* record)
{
    ScintillaEditView* editor = ui->textEdit;
    const qint64 addr = record->fileOffset - record->contentRealSize;
    const BlockTextInfo edited = modifiedBlocks.value(addr);
    // Reset before anything is shown, because showBigTextRwFile writes the garbled flag into it.
    // An edited page then replaces the whole record with its stored one, which keeps srcSize, the
    // number of bytes in the file that the save has to replace.
    curBlockInfo = BlockTextInfo();
    curBlockInfo.blockAddr = addr;
    curBlockInfo.srcSize = record->contentRealSize;
    curBlockInfo.curSize = record->contentRealSize;
    if (checkModifyBlock(record) && loadModifyBlock(edited, record)) {
        curBlockInfo = edited;
        curBlockInfo.curSize = record->mdyContentSize;
    } else {
        showBigTextRwFile(editor, record);
        // Comes after showBigTextRwFile so that this message replaces the ordinary one. The entry
        // stays in modifiedBlocks.
        if (checkModifyBlock(record))
            showStatus(tr("The edited copy of this page cannot be read; the page is shown as in the file."));
    }
    disableEditTextChangeSign(editor);
    editor->showBigTextLineAddr(addr, record->fileOffset, 0, gotoAddr);
    enableEditTextChangeSign(editor);
    pageModified = false;
    setFocus();
}

// Without the blocker, putting the slider back would call on_blockScroll again, which would retry
// the failed save and warn a second time.
void SuperBigTextEdit::moveSliderQuietly(int page)
{
    const QSignalBlocker blocker(ui->verticalSlider);
    ui->verticalSlider->setValue(page);
}

void SuperBigTextEdit::on_blockScroll(int page)
{
    // The page shown keeps its edits until they are in a page file.
    if (!saveCurBlock()) {
        moveSliderQuietly(curBlockId);
        return;
    }
    curBlockId = page;
    // Page 3 asks for 3 * kSuperBigPageSize + kCutWindow, page 0 for exactly 0. Where the page
    // really starts is read back from the record in showContent, so edits are filed under that
    // address and not under the page number.
    on_gotoAddr(page == 0 ? 0 : qint64(page) * kSuperBigPageSize + kCutWindow);
}

void SuperBigTextEdit::on_gotoAddr(qint64 addr)
{
    if (addr < 0) {
        showStatus(tr("Error file offset addr , please check !"), kBadAddrMsec);
        QApplication::beep();
        return;
    }
    // After a slider move the page is already stored and this returns at once; it matters for
    // calls from the goto window, which come here directly. A failed save leaves the page and its
    // edits on screen.
    if (!fileRecord || !saveCurBlock())
        return;
    gotoAddr = addr;
    TextFileRwMgr* record = nullptr;
    const int result = FileManager::getInstance()->loadFileFromAddr(fileRecord->filePath, addr, record);
    if (result == PAGE_LOAD_OUTSIDE) {
        showStatus(tr("File Size is %1, addr %2 is exceeds file size").arg(fileRecord->fileSize).arg(addr));
        QApplication::beep();
    } else if (result == PAGE_LOAD_OK) {
        showContent(record);
    }
}

void SuperBigTextEdit::on_prePage()
{
    // Pages are changed by moving the slider, not by loading here, so on_blockScroll stores the
    // edits and keeps curBlockId in step.
    if (curBlockId > 0)
        ui->verticalSlider->setValue(curBlockId - 1);
}

void SuperBigTextEdit::on_nextPage()
{
    if (curBlockId < ui->verticalSlider->maximum())
        ui->verticalSlider->setValue(curBlockId + 1);
}

void SuperBigTextEdit::on_gotoPage()
{
    if (!gotoWin) {
        gotoWin = new HexFileGoto(this);
        gotoWin->setWindowFlag(Qt::Window);
        gotoWin->setAttribute(Qt::WA_DeleteOnClose);
        connect(gotoWin, &HexFileGoto::gotoClick, this, &SuperBigTextEdit::on_gotoAddr);
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), gotoWin, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, this, &SuperBigTextEdit::on_escQuit);
    }
    gotoWin->activateWindow();
    gotoWin->show();
}

// Closes the window that the pressed shortcut belongs to. This relies on the shortcut having been
// created with that window as its parent, as on_gotoPage does.
void SuperBigTextEdit::on_escQuit()
{
    if (auto* shortcut = qobject_cast<QShortcut*>(sender()))
        if (QWidget* window = shortcut->parentWidget())
            window->close();
}

void SuperBigTextEdit::on_wordwrap(bool on)
{
    ScintillaEditView* editor = ui->textEdit;
    const long visible = long(editor->execute(Sci::SCI_GETFIRSTVISIBLELINE));
    const long line = long(editor->execute(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible)));
    editor->setWrapMode(on ? QsciScintilla::WrapCharacter : QsciScintilla::WrapNone);
    editor->execute(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
}

void SuperBigTextEdit::on_allWhite(bool on)
{
    ui->textEdit->setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    ui->textEdit->setEolVisibility(on);
}

// Forgets the edits and deletes their page files; the files go first because the map holds their
// numbers. The text in the editor is not touched, so the caller has to show the page again.
// blockSerial runs on, so a dropped number is not used again.
void SuperBigTextEdit::dropEdits()
{
    for (const BlockTextInfo& page : qAsConst(modifiedBlocks))
        pageFiles->remove(page.tmpFileId);
    modifiedBlocks.clear();
    pageModified = false;
    fileModified = false;
    saveButton->setEnabled(false);
}

// Reads the page shown again in another encoding. The box already displays the new choice when
// this runs, so each way out without a change has to set it back through resetBox. Edits are
// dropped only after the user agrees.
void SuperBigTextEdit::on_changeEncode(int index)
{
    if (!fileRecord)
        return;
    auto resetBox = [this] {
        setFileEncode(fileRecord->loadWithCode);
        encodeIndex = encodeBox->currentIndex();
    };
    CODE_ID target = CODE_UNKNOWN;
    if (index >= 0 && index < kMoreEntry) {
        target = kEntryCodes[index];
    } else if (index == kMoreEntry) {
        EncodeSelect picker(this, fileRecord->loadWithCode);
        const int result = picker.exec();
        if (result <= 0) {
            resetBox();
            if (entryOf(fileRecord->loadWithCode) < 0 && encodeIndex == kMoreEntry)
                encodeBox->setCurrentIndex(kMoreEntry);
            return;
        }
        // The dialog's result is the encoding plus one, which leaves 0 free for cancel: a result
        // of 1 stands for the encoding with the value 0.
        target = CODE_ID(result - 1);
    }
    if (target == CODE_UNKNOWN || target == fileRecord->loadWithCode) {
        resetBox();
        return;
    }
    // Pages written in one encoding are never merged into a file read in another.
    if (pageModified || !modifiedBlocks.isEmpty()) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Change Encode"),
            tr("The edits of this file are kept in its current encoding. Reading it in another drops every edit "
               "not saved yet. Drop them?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            resetBox();
            return;
        }
        dropEdits();
    }

    ScintillaEditView* editor = ui->textEdit;
    // The encoding is kept in two places that must agree: later pages are decoded with the
    // record's, while saveBlockFile encodes with the editor's property.
    fileRecord->loadWithCode = target;
    setCodeTypeProperty(editor, target);
    // The record's buffer holds the page as in the file: the dropped edits are not in it.
    const TextFileRwMgr* record = fileRecord;
    const qint64 addr = record->fileOffset - record->contentRealSize;
    const bool clean = showPageText(editor, record->contentBuf, record->contentRealSize, target, addr);
    curBlockInfo = BlockTextInfo();
    curBlockInfo.blockAddr = addr;
    curBlockInfo.curSize = curBlockInfo.srcSize = record->contentRealSize;
    curBlockInfo.garbled = !clean;
    fileMark = QByteArray(record->contentBuf, addr == 0 ? fileMarkLength(target, record->contentBuf,
                                                                         record->contentRealSize)
                                                        : fileMark.size());
    if (clean)
        showStatus(tr("Current offset is %1 , load Contens Size is %2, File Total Size is %3")
                       .arg(addr)
                       .arg(record->contentRealSize)
                       .arg(record->fileSize));
    else
        showStatus(tr("Not a txt format file , load with big txt is garbled code!"));
    editor->showBigTextLineAddr(addr, record->fileOffset, 0, -1);
    enableEditTextChangeSign(editor);
    fileModified = false;
    encodeIndex = index;
    setFileEncode(target);
    // setFileEncode may have cleared the box for an encoding without an entry; the entry the user
    // picked is shown instead.
    if (entryOf(target) < 0)
        encodeBox->setCurrentIndex(index);
    encodeIndex = encodeBox->currentIndex();
}

void SuperBigTextEdit::on_scanLine()
{
    if (linesScanned
        && QMessageBox::question(this, tr("Scan Again"),
                                 tr("The line number has already been scanned. Do you want to scan again ? "),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    SuperBigFinder* find = finder();
    if (!find)
        return;
    // The scan may leave another page on screen. Setting the slider afterwards brings the old one
    // back, and does nothing if it has not moved. linesScanned is set only for a scan that ran
    // through, so a broken-off one is repeated without a question.
    const int remembered = curBlockId;
    ui->textEdit->setProperty("scanline", true);
    if (find->scanLineNumbers())
        linesScanned = true;
    ui->textEdit->setProperty("scanline", false);
    if (remembered >= ui->verticalSlider->minimum() && remembered <= ui->verticalSlider->maximum())
        ui->verticalSlider->setValue(remembered);
}

// Runs for the first change of a page and then disconnects itself, so further typing costs nothing
// here. showContent and on_saveBlock connect it again.
void SuperBigTextEdit::on_textChanged()
{
    disableEditTextChangeSign(ui->textEdit);
    // The page's new copy; the map names it once it is written.
    curBlockInfo.tmpFileId = blockSerial++;
    pageModified = true;
    saveButton->setEnabled(true);
    fileModified = true;
}

// Moves the edits of the page shown into its page file; the big file is not touched and
// fileModified stays set. True also means there was nothing to store. On false the edits exist
// only in the editor, so the callers that change pages must stop.
bool SuperBigTextEdit::saveCurBlock()
{
    if (!pageModified)
        return true;
    QString error;
    // The folder is made with the first page to be stored, so a file that is just read leaves
    // nothing on disk.
    if (!pageFiles->ensureFolder(&error)) {
        const QFileInfo file(fileRecord->filePath);
        QMessageBox::warning(this, tr("Error"),
                             tr("Cat not save modify. Create temp dir %1 failed, please check auth ！")
                                 .arg(QString("%1/.tmp_%2").arg(file.absolutePath(), file.fileName())));
        return false;
    }
    tmpDirPath = pageFiles->folder();
    if (!saveBlockFile(curBlockInfo))
        return false;
    pageModified = false;
    saveButton->setEnabled(false);
    return true;
}

bool SuperBigTextEdit::saveBlockFile(BlockTextInfo& info)
{
    const CODE_ID code = CODE_ID(getCodeTypeProperty(ui->textEdit));
    QByteArray bytes;
    int lost = 0;
    // Counts the characters that the encoding cannot hold. The count is kept with the page, so
    // writeTotalFile can ask about the loss before the big file is written.
    encodeBigPiece(code, ui->textEdit->text(), bytes, lost);
    // The file keeps the mark it began with, and only there.
    if (info.blockAddr == 0)
        bytes.prepend(fileMark);
    QString error;
    if (!pageFiles->write(info.tmpFileId, bytes, &error)) {
        QApplication::beep();
        const QString path = QString("%1/%2").arg(pageFiles->folder()).arg(info.tmpFileId);
        QMessageBox box(QMessageBox::Warning, tr("Error"),
                        tr("Save File %1 failed. You may not have write privileges \nPlease save as a new file!")
                            .arg(path),
                        QMessageBox::Ok, this);
        box.setInformativeText(error);
        box.exec();
        // A new number for the next try: the failed one may be half there.
        info.tmpFileId = blockSerial++;
        return false;
    }
    info.lostChars = lost;
    // From here on this is the size of the page file, mark included, while srcSize still counts
    // the bytes in the big file. Their difference is what the page adds to SuperBigSave::newSize.
    info.curSize = bytes.size();
    // Copied before the insert replaces the entry. The old page file is removed last, so the map
    // does not name a file that is already gone.
    const BlockTextInfo older = modifiedBlocks.value(info.blockAddr);
    modifiedBlocks.insert(info.blockAddr, info);
    if (older.tmpFileId >= 0 && older.tmpFileId != info.tmpFileId)
        pageFiles->remove(older.tmpFileId);
    if (lost > 0)
        showStatus(tr("%1 characters of this page cannot be written in its encoding; the save will ask about them.")
                       .arg(lost));
    return true;
}

// Stores the page in its page file only; the big file is written on the way to closing. The signal
// is switched on again because the page stays on screen and its next edit needs a new number.
bool SuperBigTextEdit::on_saveBlock()
{
    saveCurBlock();
    enableEditTextChangeSign(ui->textEdit);
    return true;
}

void SuperBigTextEdit::on_closeSaveAll()
{
    close();
}

void SuperBigTextEdit::closeEvent(QCloseEvent* event)
{
    // A save that did not happen keeps the window, its edits and page files.
    if (fileModified && !saveTotalFile()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The result says whether the window may close, not whether something was written: true also
// stands for no stored edits and for edits the user chose to drop. A cancelled question or a
// failed save gives false, and closeEvent then keeps the window.
bool SuperBigTextEdit::saveTotalFile()
{
    // Without its page file the page shown cannot be merged; its edits can still be dropped.
    if (!saveCurBlock())
        return QMessageBox::question(this, tr("Save Big File"),
                                     tr("The edits of the page shown could not be kept, so the file cannot be "
                                        "saved now. Close the window and drop every edit?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    if (modifiedBlocks.isEmpty())
        return true;
    const QString path = fileRecord->filePath;
    const BigSave::Choice choice = BigSave::ask(
        this, tr("Do you want to save changes to this large file? It takes some time to complete the save."), path,
        QString(), tr("Text files (*.txt);;All types(*.*)"), fileRecord->fileStamp);
    if (choice.answer == BigSave::DROP)
        return true;
    return choice.answer == BigSave::WRITE && writeTotalFile(choice);
}

bool SuperBigTextEdit::writeTotalFile(const BigSave::Choice& choice)
{
    const QString path = fileRecord->filePath;
    // Page addresses are checked against the size in the file's stamp. The same size bounds the
    // copying and the new size below, so the three cannot disagree.
    const QString why = SuperBigSave::check(modifiedBlocks, fileRecord->fileStamp.size);
    if (!why.isEmpty()) {
        QMessageBox::warning(this, tr("Error"), why);
        return false;
    }
    int lost = 0;
    int garbled = 0;
    // Characters are summed but garbled pages are counted: two pages with 3 and 0 lost characters,
    // the second one garbled, give 3 and 1.
    for (const BlockTextInfo& page : qAsConst(modifiedBlocks)) {
        lost += page.lostChars;
        garbled += page.garbled ? 1 : 0;
    }
    if (!BigSave::acceptLoss(this, lost, garbled, Encode::getCodeNameById(fileRecord->loadWithCode)))
        return false;

    const qint64 size = fileRecord->fileStamp.size;
    // The unchanged bytes are read through the descriptor the record already has open, not by
    // opening the path again.
    const int source = fileRecord->file->handle();
    // The room is taken at once: a full disk is known before anything is written.
    const BigSave::Result result = BigSave::run(
        this, choice, path, fileRecord->fileStamp, size, SuperBigSave::newSize(modifiedBlocks, size),
        [&](BigFileWriter& writer, const BigSave::Step& step, QString* error) {
            return SuperBigSave::write(writer, source, size, modifiedBlocks, *pageFiles, step, error);
        });
    if (result == BigSave::CANCELLED)
        showStatus(tr("The save of %1 was cancelled; the file is unchanged.").arg(choice.target), kStatusMsec);
    if (result != BigSave::SAVED)
        return false;
    // The map and the page files are left as they are, because the window closes next and its
    // destructor removes the files.
    fileModified = false;
    return true;
}

SuperBigFinder* SuperBigTextEdit::finder()
{
    // Made at the first use. Without a maker the pointer stays null and the next call tries again,
    // so callers have to test the result.
    if (!findTools)
        findTools.reset(SuperBigFinder::make(this));
    return findTools.get();
}

// Places a widget relative to this window; an x of 0 stands for the default of 500 pixels.
void SuperBigTextEdit::adjustWInPos(QWidget* widget, int x)
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    widget->move(corner.x() + (x == 0 ? 500 : x), corner.y() + 100);
}

void SuperBigTextEdit::on_find()
{
    if (SuperBigFinder* find = finder())
        find->showFind();
}

void SuperBigTextEdit::on_replace()
{
    QMessageBox::warning(this, tr("File too large !"), tr("Please use tools -> Big File Processor !"),
                         QMessageBox::Ok);
}

void SuperBigTextEdit::on_findResultlineDoubleClick(QString* path, int matchStart, int matchEnd, int page, int)
{
    QString file = path ? *path : QString();
    // Both paths have to be in the same regular form before they are compared, or one file spelled
    // in two ways would count as two.
    getRegularFilePath(file);
    if (page < 0 || file != getRegularFilePathProperty(this)) {
        showStatus(tr("file %1 was not exists !").arg(file), kStatusMsec);
        QApplication::beep();
        return;
    }
    // The positions of a match count from the start of its page, so that page has to be shown
    // first. setValue loads it before returning.
    if (page >= ui->verticalSlider->minimum() && page <= ui->verticalSlider->maximum())
        ui->verticalSlider->setValue(page);

    ScintillaEditView* editor = ui->textEdit;
    const long line = long(editor->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(matchStart)));
    // A match inside a closed fold cannot be seen: the enclosing fold is opened first, then the
    // line itself is made visible.
    if (!editor->execute(Sci::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line))) {
        const long parent = long(editor->execute(Sci::SCI_GETFOLDPARENT, static_cast<unsigned long>(line)));
        if (parent >= 0)
            editor->execute(Sci::SCI_TOGGLEFOLD, static_cast<unsigned long>(parent));
        editor->execute(Sci::SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
    }
    auto place = [&] {
        editor->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(matchStart));
        editor->execute(Sci::SCI_SETSEL, static_cast<unsigned long>(matchStart), matchEnd);
    };
    // User input is held back while events run between the two placements, so a key or click
    // cannot change the text or the page in between.
    place();
    // The page change and the layout settle before the final placement.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    place();
    editor->updateLineNumberWidth(0);
}
