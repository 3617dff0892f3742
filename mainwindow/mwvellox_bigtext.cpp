// Block-mode documents: opening a big file in blocks into a tab, showing one
// block of it in its page view's editor, turning blocks, and building the
// record again when the file is reloaded. Edits stay in their blocks in
// memory until the tab closes (mwvellox_bigsave.cpp).
#include "mainwindow/mwvellox.h"

#include "bigfile/bigsave.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigpagecodec.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filedecoder.h"
#include "files/filemanager.h"
#include "files/lineendguess.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// The editor shows this many pixels of a line before it scrolls sideways.
constexpr int kBlockScrollWidth = 800;
// The wrap mode of a page held for a turn.
const char* const kHeldWrap = "heldWrap";

int indexedBlocks(BigTextEditFileMgr* record)
{
    BlockReadLocker locker(record->rwLock);
    return record->blocks.size();
}


} // namespace

void saveBigTextCurBlockInMemory(ScintillaEditView* view, BigTextEditFileMgr* record)
{
    int current;
    {
        BlockReadLocker locker(record->rwLock);
        current = record->curBlockIndex;
        if (current < 0 || current >= record->blocks.size())
            return;
        const BlockIndex& block = record->blocks.at(current);
        if (!block.isEdited || !block.isPending)
            return;
    }
    const QByteArray text = view->text().toUtf8();
    char* copy = new char[size_t(text.size()) + 1];
    memcpy(copy, text.constData(), size_t(text.size()) + 1);
    // The indexer may be appending, which moves the vector.
    BlockWriteLocker locker(record->rwLock);
    BlockIndex& block = record->blocks[current];
    delete[] block.editedText;
    block.editedText = copy;
    block.editedLength = quint32(text.size());
    block.isPending = 0;
}

// A page view of a block-mode record, its editor showing block 0.
BigTextRwEdit* MwVellox::newBlockPageView(BigTextEditFileMgr* record, const QString& path)
{
    BigTextRwEdit* view = FileManager::getInstance()->newEmptyBigTextRoDoc();
    view->setRange(0, indexedBlocks(record) - 1);
    record->pageView = view;
    connect(view, &BigTextRwEdit::valueChanged, this, &MwVellox::on_bigTextBlock, Qt::UniqueConnection);
    ScintillaEditView* editor = view->getTextEdit();
    editor->setBigTextFileMgr(record);
    editor->setNoteWidget(this);
    editor->execute(QsciScintillaBase::SCI_SETSCROLLWIDTH, kBlockScrollWidth);
    for (QWidget* w : {static_cast<QWidget*>(view), static_cast<QWidget*>(editor)}) {
        setDocTypeProperty(w, BIG_TEXT_BLOCK_TYPE);
        setFilePathProperty(w, path);
    }
    showBigTextFile(editor, record, 0, true, false);
    return view;
}

bool MwVellox::openBigTextRwFile(QString path, bool inThread)
{
    FileManager* files = FileManager::getInstance();
    BigTextEditFileMgr* record = nullptr;
    const int result = files->loadFileDataWithIndex(path, record, inThread, false);
    if (result == BLOCK_LOAD_REGISTERED) {
        QApplication::beep();
        showMessage(tr("The file %1 was already open in the editor !").arg(path), 0);
        return false;
    }
    if (result != BLOCK_LOAD_OK)
        return false;

    BigTextRwEdit* view = newBlockPageView(record, path);
    connect(files, &FileManager::s_msg, this, &MwVellox::showMessage, Qt::UniqueConnection);
    ScintillaEditView* editor = view->getTextEdit();

    insertDocumentTab(view, path, -1);
    // Filled before it had a size, the editor scrolled a line down: block 0 opens at its top.
    editor->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &MwVellox::slot_LineNumIndexChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    enableEditTextChangeSign(editor);
    setBigTextDocProperties(view, record, path);

    if (s_autoWarp != 0)
        editor->setWrapMode(QsciScintilla::WrapMode(getWrapMode()));
    setEditShowBlankStatus(editor, s_showblank);
    if (!editor->lexer())
        autoSetDocLexer(editor, -1);
    if (s_indent == 1)
        editor->setIndentGuide(true);
    if (s_zoomValue != 0)
        editor->zoomTo(s_zoomValue);

    addWatchFilePath(path);
    addFileListView(path, view);
    editor->updateLineNumberWidth();
    return true;
}

void MwVellox::setBigTextDocProperties(BigTextRwEdit* view, BigTextEditFileMgr* record, const QString& path)
{
    ScintillaEditView* editor = view->getTextEdit();
    const bool current = ui->editTabWidget->currentWidget() == view;
    const PX_LINE_FORM lineEnd = record->lineEndType;
    setFilePathProperty(editor, path);
    // The tab switch and the reload with another encoding read the editor:
    // both widgets carry the document's encoding and line ends.
    setCodeTypeProperty(editor, record->loadWithCode);
    setEndTypeProperty(editor, lineEnd);
    setDocEolMode(editor, lineEnd);
    setFileTabProperties(view, path, record->loadWithCode, lineEnd, false, current);
    setFileOpenAttrProperty(view, BIG_TEXT_READWRITE_MODE);
    if (current)
        setWindowTitleMode(path, BIG_TEXT_READWRITE_MODE);
}

void MwVellox::showBigTextBlockStatus(BigTextEditFileMgr* record, int block, const QString& prefix, bool garbled)
{
    BlockIndex b;
    {
        BlockReadLocker locker(record->rwLock);
        if (block < 0 || block >= record->blocks.size())
            return;
        b = record->blocks.at(block);
    }
    const QString text =
        garbled ? tr("Current Block id %1, file offset is %2, line nums is %3 - %4 load Contens Size is %5, File "
                     "Total Size is %6 . Warning:exist garbled code !")
                : tr("Current Block id %1, file offset is %2, line nums is %3 - %4 load Contens Size is %5, File "
                     "Total Size is %6.");
    showMessage(prefix + text.arg(block)
                             .arg(b.fileOffset)
                             .arg(qint64(b.lineNumStart) + 1)
                             .arg(qint64(b.lineNumStart) + b.lineNum + 1)
                             .arg(b.fileSize)
                             .arg(record->fileStamp.size),
                0);
}

bool MwVellox::showBigTextFile(ScintillaEditView* editor, BigTextEditFileMgr* record, int block, bool force, bool quiet)
{
    // The indexing thread holds the lock: the next turn tries again.
    if (!tryLockForRead(record->rwLock))
        return false;
    const int count = record->blocks.size();
    spinUnlock(record->rwLock);

    if (block < 0) {
        if (record->curBlockIndex != 0)
            return false;
        QApplication::beep();
        showBigTextBlockStatus(record, record->curBlockIndex, tr("The First Page ! "), false);
        return false;
    }
    if (block >= count) {
        QApplication::beep();
        showBigTextBlockStatus(record, record->curBlockIndex, tr("The Last Page ! "), false);
        return false;
    }
    if (!force && block == record->curBlockIndex)
        return true;

    saveBigTextCurBlockInMemory(editor, record);
    BlockIndex b;
    CODE_ID code;
    {
        BlockReadLocker locker(record->rwLock);
        b = record->blocks.at(block);
        code = record->loadWithCode;
    }
    // Valid UTF-8 goes to the editor as it is, without decoding and encoding
    // again: utf8 may then point into the block's bytes.
    QByteArray fileBytes;
    QByteArray utf8;
    bool asIs = true;
    QString text;
    bool clean = true;
    if (b.isEdited && b.editedText) {
        utf8 = QByteArray::fromRawData(b.editedText, int(b.editedLength));
    } else {
        if (!record->file.read(b.fileOffset, int(b.fileSize), fileBytes)) {
            tellBigTextFileChanged(record);
            return false;
        }
        const char* bytes = fileBytes.constData();
        if (code == CODE_DETECT)
            code = FileDecoder::getTextFileEncodeType(reinterpret_cast<const unsigned char*>(bytes), int(b.fileSize),
                                                     record->filePath, b.fileOffset == 0);
        if (code == CODE_DETECT)
            code = UTF8_NOBOM;
        record->loadWithCode = code;
        // The line-end guess reads the decoded text.
        asIs = record->lineEndType != 0 && utf8BigPiece(code, bytes, int(b.fileSize), b.fileOffset == 0, utf8);
        if (!asIs) {
            clean = decodeBigPiece(code, bytes, int(b.fileSize), b.fileOffset == 0, text);
            if (record->lineEndType == 0)
                record->lineEndType = getLineEndTypeFromBigText(text);
        }
    }

    // Loading a block is no edit of the document.
    disEnableEditTextChangeSign(editor);
    if (asIs)
        editor->setRawText(utf8);
    else
        editor->setText(text);
    enableEditTextChangeSign(editor);
    record->curBlockIndex = block;

    if (!quiet) {
        QPointer<ScintillaEditView> alive(editor);
        editor->showBigTextRoLineNum(record, block);
        editor->setBigTextBlockStartLine(b.lineNumStart);
        editor->updateLineNumberWidth();
        // A margin whose width changed has the page laid out again, and the
        // editor does that at its next paint, where it asks for a second full
        // paint. Asking it for a text height lays the page out now.
        editor->execute(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
        // The block is painted before the report; the component's idle wrapping
        // of the rest of the block (a dozen milliseconds) waits for the loop.
        QCoreApplication::sendPostedEvents();
        if (alive)
            showBigTextBlockStatus(record, block, QString(), !clean);
    }
    return true;
}

void MwVellox::tellBigTextFileChanged(BigTextEditFileMgr* record)
{
    if (record->file.claimReport())
        BigSave::tellFileChanged(this, record->file.changeText());
}

// The stock editor wraps the lines below the screen a slice at a time from a
// zero timer, and a page keeps it busy for a second. Its slice would run in the
// pass of the turn, on the page about to go or on the new one. Held unwrapped,
// the page on screen ends its slice at once; the block loads from a zero timer
// that fires after it, and the new page's first slice waits for the next pass.
void MwVellox::on_bigTextBlock(int block)
{
    auto* view = qobject_cast<BigTextRwEdit*>(sender());
    if (!view)
        return;
    holdBlockPage(view->getTextEdit());
    auto* timer = new QTimer(view);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, view, [this, view, block, timer] {
        timer->deleteLater();
        turnBlockPage(view, block);
    });
    timer->start(0);
}

void MwVellox::holdBlockPage(ScintillaEditView* editor)
{
    if (editor->property(kHeldWrap).isValid())
        return;
    // What is due on screen is painted as it stands; unwrapped, the page is not
    // painted again before the block replaces it.
    QCoreApplication::sendPostedEvents(editor->window(), QEvent::UpdateRequest);
    editor->setProperty(kHeldWrap, QVariant::fromValue(long(editor->execute(QsciScintillaBase::SCI_GETWRAPMODE))));
    editor->setUpdatesEnabled(false);
    editor->execute(QsciScintillaBase::SCI_SETWRAPMODE, QsciScintillaBase::SC_WRAP_NONE);
}

void MwVellox::turnBlockPage(BigTextRwEdit* view, int block)
{
    ScintillaEditView* editor = view->getTextEdit();
    const QVariant wrap = editor->property(kHeldWrap);
    if (wrap.isValid()) {
        editor->setProperty(kHeldWrap, QVariant());
        editor->execute(QsciScintillaBase::SCI_SETWRAPMODE, wrap.value<long>());
        editor->setUpdatesEnabled(true);
    }
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(getFilePathProperty(view), false);
    if (!record)
        return;
    const int count = indexedBlocks(record);
    if (block >= count)
        return;
    const bool shown = showBigTextFile(editor, record, block);
    view->syncSetSliderValue(!shown && record->lostOnDisk(block) ? record->curBlockIndex : block);
    if (shown && block == count - 1) {
        QScrollBar* bar = editor->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

bool MwVellox::changeBigTextBlock(BigTextRwEdit* view, int block, bool fromFindMap)
{
    if (!view || view->blockCacheMode != 0)
        return false;
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(getFilePathProperty(view), fromFindMap);
    if (!record || block < 0 || block >= indexedBlocks(record))
        return false;
    const bool lost = !showBigTextFile(view->getTextEdit(), record, block) && record->lostOnDisk(block);
    view->syncSetSliderValue(lost ? record->curBlockIndex : block);
    return !lost;
}

BigTextRwEdit* MwVellox::openBigTextRwFileAtBackForFind(QString path, int& error)
{
    FileManager* files = FileManager::getInstance();
    BigTextEditFileMgr* record = nullptr;
    const int result = files->loadFileDataWithIndex(path, record, false, true);
    if (result != BLOCK_LOAD_OK) {
        error = result;
        return nullptr;
    }
    BigTextRwEdit* view = newBlockPageView(record, path);
    ScintillaEditView* editor = view->getTextEdit();
    setFileNewIndexProperty(view, -1);
    setTextChangeProperty(view, false);
    for (QWidget* w : {static_cast<QWidget*>(view), static_cast<QWidget*>(editor)}) {
        setCodeTypeProperty(w, record->loadWithCode);
        setEndTypeProperty(w, record->lineEndType);
    }
    setFileOpenAttrProperty(view, BIG_TEXT_READWRITE_MODE);
    setCodeBarLabel(record->loadWithCode);
    return view;
}

bool MwVellox::reopenBigTextRwFile(BigTextRwEdit* view, QString path)
{
    FileManager* files = FileManager::getInstance();
    ScintillaEditView* editor = view->getTextEdit();
    files->closeBigTextRoFileHand(path, false);
    editor->setBigTextFileMgr(nullptr);
    BigTextEditFileMgr* record = nullptr;
    if (files->loadFileDataWithIndex(path, record, true, false) != BLOCK_LOAD_OK)
        return false;
    view->setRange(0, indexedBlocks(record) - 1);
    record->pageView = view;
    editor->setBigTextFileMgr(record);
    showBigTextFile(editor, record, 0, true);
    view->syncSetSliderValue(0);
    setBigTextDocProperties(view, record, path);
    return true;
}

QWidget* MwVellox::documentOf(QWidget* view)
{
    // A block-mode document keeps its properties on the page view around its editor.
    if (auto* page = qobject_cast<BigTextRwEdit*>(view->parentWidget()))
        return page;
    return view;
}

void MwVellox::setPageViewBlock(BigTextEditFileMgr* record, int block)
{
    if (record->pageView)
        record->pageView->setSliderValue(block);
}
