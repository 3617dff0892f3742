// Hex documents: binary files shown whole or in 4096-byte pages of the hex
// editor, the page and go-to commands, and the reloads the editor asks for
// after its byte edits.
#include "mainwindow/mwvellox.h"

#include "app/vlxhelpers.h"
#include "bigfile/bigtextrwedit.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/hexfilegoto.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "files/hexfilemgr.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QFile>

namespace {

// In pixels, the unit of SCI_SETSCROLLWIDTH.
constexpr int kHexScrollWidth = 800;
constexpr int kBytesPerLine = 16;

// The two dumps of the shown bytes: "%02X " tokens and CR LF every 16 bytes,
// a partial last line filled with "-- "; the text pane one character a byte.
void buildDumps(const unsigned char* bytes, int count, QByteArray& hex, QByteArray& text)
{
    static const char digits[] = "0123456789ABCDEF";
    // Rounds up to whole lines: 20 bytes give (20 + 15) / 16 = 2 lines, so 100 characters of hex
    // and 20 + 4 = 24 of text. A count of 0 gives no lines and two empty dumps.
    const int lines = (count + kBytesPerLine - 1) / kBytesPerLine;
    // A hex line takes 16 * 3 characters and CR LF, which makes 50. The loop writes through raw
    // pointers without checks, so these two sizes must change together with the layout.
    hex.resize(lines * 50);
    text.resize(count + 2 * lines);
    char* h = hex.data();
    char* t = text.data();
    for (int i = 0; i < lines * kBytesPerLine; ++i) {
        if (i < count) {
            // The byte 0x4A becomes "4A " and 'J', while 0x0A becomes "0A " and a dot. Replacing
            // control bytes keeps a line break in the data from splitting a line of the text pane.
            const unsigned char b = bytes[i];
            *h++ = digits[b >> 4];
            *h++ = digits[b & 15];
            *t++ = b >= 0x20 && b <= 0x7E ? char(b) : '.';
        } else {
            *h++ = '-';
            *h++ = '-';
        }
        *h++ = ' ';
        // The hex pane ends each line here, the text pane only a full one. With 20 bytes the text
        // gets its second line end at i = 19, while the hex goes on with dashes up to i = 31. With
        // 16 bytes both end at i = 15, and the other branch is not reached for that byte.
        if (i % kBytesPerLine == kBytesPerLine - 1) {
            *h++ = '\r';
            *h++ = '\n';
            if (i < count) { // a partial last line ended at its last byte
                *t++ = '\r';
                *t++ = '\n';
            }
        } else if (i == count - 1) {
            *t++ = '\r';
            *t++ = '\n';
        }
    }
}

// Lets go of a record's file and bytes: the file is about to be replaced.
void releaseRecord(HexFileMgr* record)
{
    // The record itself stays, with its offset and size. The pointers are set to null so that a
    // second release does nothing, and showHexFile refuses the record until a file is open again.
    if (record->file) {
        record->file->close();
        delete record->file;
        record->file = nullptr;
    }
    delete[] record->contentBuf;
    record->contentBuf = nullptr;
    record->contentRealSize = 0;
}

} // namespace

// Loads the data before any widget is made, so a failed load returns false and leaves no empty tab
// behind.
bool MwVellox::openHexFile(QString path)
{
    // The path in this form is both given to the file manager and stored on the page. The page
    // commands and refreshes look the record up by the stored path, so the two must stay the same.
    getRegularFilePath(path);
    FileManager* files = FileManager::getInstance();
    HexFileMgr* record = nullptr;
    if (!files->loadFileData(path, record))
        return false;

    HexEdit* page = files->newEmptyHexDocument();
    connect(page, &HexEdit::refresh, this, &MwVellox::on_refreshHexView);
    connect(page, &HexEdit::scrollValueChanged, this, &MwVellox::on_hexBlockScroll);
    connect(page, &HexEdit::sign_changeCurrent, this, &MwVellox::on_hexEidtCurrent);
    page->setBlockScrollData(record->fileSize);
    ScintillaHexEditView* hex = page->getHexEdit();
    ScintillaHexEditView* text = page->getTextEdit();
    hex->setReadOnly(true);
    hex->setNoteWidget(this);
    hex->execute(QsciScintillaBase::SCI_SETSCROLLWIDTH, kHexScrollWidth);
    text->setReadOnly(true);
    setDocTypeProperty(page, HEX_TYPE);
    setDocTypeProperty(hex, HEX_TYPE);
    // The pane's search window opens the file by this path.
    setFilePathProperty(page, path);
    setFilePathProperty(hex, path);
    // Both panes are filled before the tab is inserted and before the cursor signal is connected,
    // so filling them does not call the position slot.
    showHexFile(hex, text, record);

    const int index = insertDocumentTab(page, path, -1);
    // Queued, so the slot runs once control is back in the event loop and not in the middle of a
    // caret move.
    connect(hex, &QsciScintilla::cursorPositionChanged, this, &MwVellox::slot_hexFileLineNumIndexChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    ui->editTabWidget->setTabToolTip(index, path);
    page->setProperty("newfile", -1);
    setTextChangeProperty(page, false);
    syncCurDocEncodeToMenu(page);
    setCodeBarLabel(CODE_NONE);
    setFileOpenAttrProperty(page, HEX_READONLY_MODE);
    setWindowTitleMode(path, HEX_READONLY_MODE);

    hex->zoomTo(s_zoomValue);
    showMessage(tr("File %1 Open Finished [Hex ReayOnly Mode]").arg(path), 8000);
    addFileListView(path, page);
    return true;
}

// Rebuilds both panes from the bytes the record holds. It loads nothing itself, so callers bring
// the record to the wanted page first.
bool MwVellox::showHexFile(ScintillaHexEditView* hexPane, ScintillaHexEditView* textPane, HexFileMgr* record)
{
    if (!record->file)
        return false;
    // fileOffset stands at the end of the loaded bytes, so the start is found by going back. With
    // 100 bytes loaded and the offset at 8292, the page starts at 8192.
    const qint64 start = record->fileOffset - record->contentRealSize;
    showMessage(tr("Current offset is %1 , load Contens Size is %2, File Total Size is %3")
                    .arg(start)
                    .arg(record->contentRealSize)
                    .arg(record->fileSize),
                0);
    QByteArray hex;
    QByteArray text;
    buildDumps(reinterpret_cast<const unsigned char*>(record->contentBuf), record->contentRealSize, hex, text);
    // The dumps are plain ASCII, so Latin-1 maps each byte to one character and keeps the columns
    // aligned.
    hexPane->setText(QString::fromLatin1(hex));
    textPane->setText(QString::fromLatin1(text));
    hexPane->showHexLineNum(start);
    return true;
}

void MwVellox::showChangePageTips(QWidget* widget)
{
    const int type = widget ? getDocTypeProperty(widget) : 0;
    if (type == HEX_TYPE || type == BIG_TEXT_BLOCK_TYPE)
        showMessage(tr("Use the slider on the right to switch blocks or file position ."), 10000);
}

// One command with three meanings: the page before in a hex tab, the block before in a big text,
// and the previous caret position in a plain text.
void MwVellox::slot_preHexPage()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return;
    switch (getDocTypeProperty(page)) {
    case HEX_TYPE:
        // On the first page nothing happens.
        if (auto* hexEdit = qobject_cast<HexEdit*>(page))
            hexEdit->addCurScrollValue(-1);
        break;
    case BIG_TEXT_BLOCK_TYPE:
        // The wheel stops quietly at block 0; the command says why it does nothing.
        if (auto* blocks = qobject_cast<BigTextRwEdit*>(page)) {
            // Without a record, or at a later block, control goes on to the ordinary block turn,
            // where 0 means back and 1 forward.
            BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(getFilePathProperty(page));
            if (record && record->curBlockIndex == 0) {
                showBigTextFile(blocks->getTextEdit(), record, -1);
                break;
            }
        }
        trunbigFilePageNum(page, 0, false);
        break;
    case TXT_TYPE:
        if (auto* view = qobject_cast<ScintillaEditView*>(page); view && !view->gotoPrePos()) {
            QApplication::beep();
            showMessage(tr("no more pre pos"), 0);
        }
        break;
    default:
        break;
    }
}

void MwVellox::slot_nextHexPage()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return;
    switch (getDocTypeProperty(page)) {
    case HEX_TYPE:
        // The step is made on the editor's slider, whose scrollValueChanged signal is connected to
        // on_hexBlockScroll. When the slider cannot move, the offsets of the page already shown
        // are reported.
        if (auto* hexEdit = qobject_cast<HexEdit*>(page); hexEdit && !hexEdit->addCurScrollValue(1)) {
            if (HexFileMgr* record = FileManager::getInstance()->getHexFileHand(getFilePathProperty(page)))
                showMessage(tr("The Last Page ! Current offset is %1 , load Contens Size is %2, File Total Size is %3")
                                .arg(record->fileOffset - record->contentRealSize)
                                .arg(record->contentRealSize)
                                .arg(record->fileSize),
                            0);
            QApplication::beep();
        }
        break;
    case BIG_TEXT_BLOCK_TYPE:
        trunbigFilePageNum(page, 1, false);
        break;
    case TXT_TYPE:
        if (auto* view = qobject_cast<ScintillaEditView*>(page); view && !view->gotoNextPos()) {
            QApplication::beep();
            showMessage(tr("no more next pos"), 0);
        }
        break;
    default:
        break;
    }
}

void MwVellox::slot_gotoHexPage()
{
    // Closing deletes the window, so this test relies on the pointer reading null afterwards. The
    // window is prepared even when the current document turns out to need the line dialog instead.
    if (!m_hexGotoWin) {
        m_hexGotoWin = new HexFileGoto(this);
        m_hexGotoWin->setWindowFlag(Qt::Window);
        m_hexGotoWin->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_hexGotoWin, &HexFileGoto::gotoClick, this, &MwVellox::slot_hexGotoFile);
        registerEscKeyShort(m_hexGotoWin, false);
    }
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return;
    switch (getDocTypeProperty(page)) {
    case TXT_TYPE:
    case BIG_TEXT_BLOCK_TYPE:
    case QUICK_TEXT_TYPE:
        slot_gotoline();
        break;
    case HEX_TYPE:
        m_hexGotoWin->show();
        m_hexGotoWin->raise();
        m_hexGotoWin->activateWindow();
        break;
    default:
        showMessage(tr("Only Hex File Can Use it, Current Doc not a Hex File !"), 10000);
        QApplication::beep();
        break;
    }
}

// Takes a byte offset in the file, which comes from the go-to window or from the slider by way of
// on_hexBlockScroll. The panes are rebuilt only when the load succeeds, so a refused address
// leaves the present page standing.
void MwVellox::slot_hexGotoFile(qint64 address)
{
    auto* page = qobject_cast<HexEdit*>(ui->editTabWidget->currentWidget());
    if (!page || getDocTypeProperty(page) != HEX_TYPE) {
        showMessage(tr("Current Doc Type Can Not Use it !"), 10000);
        QApplication::beep();
        return;
    }
    if (address < 0) {
        showMessage(tr("Error file offset addr , please check !"), 8000);
        QApplication::beep();
        return;
    }
    const QString path = getFilePathProperty(page);
    HexFileMgr* record = nullptr;
    switch (FileManager::getInstance()->loadFileFromAddr(path, address, record)) {
    case PAGE_LOAD_OK:
        showHexFile(page->getHexEdit(), page->getTextEdit(), record);
        break;
    case PAGE_LOAD_OUTSIDE:
        showMessage(tr("File Size is %1, addr %2 is exceeds file size")
                        .arg(FileManager::getInstance()->getHexFileHand(path)->fileSize)
                        .arg(address),
                    0);
        QApplication::beep();
        break;
    default:
        break;
    }
}

void MwVellox::on_hexBlockScroll(int page)
{
    // Widened before the multiplication: page 600000 times 4096 is 2457600000, more than a 32-bit
    // int can hold.
    slot_hexGotoFile(qint64(page) * HexEdit::kPageSize);
}

void MwVellox::on_hexEidtCurrent(QWidget* widget)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    const int index = tabs->indexOf(widget);
    if (index >= 0)
        tabs->setCurrentIndex(index);
}

void MwVellox::on_refreshHexView(int mode, int value)
{
    // The editor that asks, else the current tab.
    auto* page = qobject_cast<HexEdit*>(sender());
    // sender() is null when the slot is called directly, and the cast is null for a sender of
    // another class.
    if (!page)
        page = qobject_cast<HexEdit*>(ui->editTabWidget->currentWidget());
    if (!page || getDocTypeProperty(page) != HEX_TYPE) {
        showMessage(tr("Current Text Doc Can Not Use it !"), 10000);
        QApplication::beep();
        return;
    }
    FileManager* files = FileManager::getInstance();
    const QString path = getFilePathProperty(page);
    HexFileMgr* record = files->getHexFileHand(path);
    switch (mode) {
    // The value counts steps of ten percent around 100, so -3 is shown as 70%. No file is touched.
    case HEX_REFRESH_ZOOM:
        showMessage(tr("Current Zoom Value is %1%").arg(value * 10 + 100), 0);
        setZoomLabelValue(value * 10 + 100);
        return;
    // The bytes are dropped and the panes keep their text. A later written or replaced refresh
    // loads the file again.
    case HEX_REFRESH_RELEASE:
        if (record)
            releaseRecord(record);
        return;
    case HEX_REFRESH_WRITTEN:
    case HEX_REFRESH_REPLACED:
        break;
    default:
        return;
    }
    if (!record)
        return;

    ScintillaHexEditView* hex = page->getHexEdit();
    ScintillaHexEditView* text = page->getTextEdit();
    // Caret and scroll position are read now, because setting new text in the panes loses them.
    const long caret = hex->execute(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long firstLine = hex->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    // Taken from the pane and not from the record: after a release contentRealSize is 0, so the
    // record can no longer give the start of the page.
    const qint64 pageStart = hex->getCurBlockStartFilePos();
    // Opened again: the file may have a new length, shown whole or paged.
    if (!files->loadFileData(path, record))
        return;
    bool beyond = false;
    // A file read in one go needs no second load, nor does a view that stood at the start.
    if (!record->onetimeRead && pageStart > 0) {
        beyond = files->loadFileFromAddr(path, pageStart, record) == PAGE_LOAD_OUTSIDE;
        // The shown page is gone: the last one is shown, where the shorter
        // slider now stands.
        if (beyond)
            files->loadFileFromAddr(path, (record->fileSize - 1) / HexEdit::kPageSize * HexEdit::kPageSize, record);
    }
    page->setBlockScrollData(record->fileSize);
    showHexFile(hex, text, record);
    // Scintilla limits a position past the end of a shorter text to that end. The first visible
    // line goes to both panes so that their rows stay side by side.
    hex->execute(QsciScintillaBase::SCI_GOTOPOS, ulong(caret));
    hex->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, ulong(firstLine));
    text->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, ulong(firstLine));
    // A lost page is reported in place of success, and kHexReloadOnly asks for a reload without
    // the success message.
    if (beyond) {
        showMessage(tr("File Size is %1, addr %2 is exceeds file size").arg(record->fileSize).arg(pageStart), 0);
        QApplication::beep();
    } else if (value != kHexReloadOnly) {
        showMessage(tr("Hex File Modify success !"), 5000);
    }
}
