#pragma once
// The one object through which windows open files into views: it makes the
// empty views, loads files into them, keeps a record per path open in blocks,
// in a hex view or in a super-big window, numbers untitled documents and relays
// the block indexer's status messages. GUI thread only, except where a member
// says otherwise.
//
// Its records, page and block loaders and the string forms of the text
// loaders are engine code (filemanager.cpp, filemanagerpages.cpp,
// filemanagerblocks.cpp, filemanagertext.cpp); the members that make or fill
// views are window code (filemanagerviews.cpp).
#include "files/encode.h"
#include "langs/langtype.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <atomic>

class BigTextEditFileMgr;
class BigTextRwEdit;
class HexEdit;
class MwVellox;
class QFile;
class QWidget;
class ScintillaEditView;
class TextBlockCacheFileMgr;
struct HexFileMgr;
struct TextFileRwMgr;

// Kind of a document, also its "type" property.
enum VlxDocType : int {
    TXT_TYPE = 1,
    BIG_TEXT_BLOCK_TYPE = 2,
    SUPER_BIG_TEXT_TYPE = 3,
    HEX_TYPE = 5,
    QUICK_TEXT_TYPE = 6,
};

// Results of the whole-text loaders; each loader says which it gives.
enum TextLoadResult : int {
    TEXT_LOAD_MISSING = -1,
    TEXT_LOAD_OK = 0,
    TEXT_LOAD_UNREADABLE = 2,     // not a regular file, or not readable
    TEXT_LOAD_TOO_BIG = 3,
    TEXT_LOAD_BINARY = 4,         // find in files: still looks binary, the text is set
    TEXT_LOAD_INVALID_CHARS = 6,  // loaded, with invalid characters
    TEXT_LOAD_LONG_LINE = 7,      // over 2 MiB without a line break, not loaded
    TEXT_LOAD_DECODED_EMPTY = 8,  // four or more bytes decoded to nothing
};

// Results of loadFileDataWithIndex.
enum BlockLoadResult : int {
    BLOCK_LOAD_OK = 0,
    BLOCK_LOAD_REGISTERED = -1,   // already registered in that map
    BLOCK_LOAD_FAILED = -2,       // not readable, or empty
    BLOCK_LOAD_CANCELLED = -3,    // the user cancelled the indexing
};

// Results of loadRwFileData.
enum RwLoadResult : int {
    RW_LOAD_OK = 0,
    RW_LOAD_FAILED = 1,           // not readable, or empty
    RW_LOAD_REGISTERED = -1,
};

// Results of the page loads by address (loadFileFromAddr).
enum PageLoadResult : int {
    PAGE_LOAD_OK = 0,
    PAGE_LOAD_FAILED = -1,        // no record, or the page could not be read
    PAGE_LOAD_OUTSIDE = -2,       // the address is outside the file
};

class FileManager : public QObject {
    Q_OBJECT
public:
    static FileManager* getInstance();

    ScintillaEditView* newEmptyDocument(int textMode = 0);
    BigTextRwEdit* newEmptyBigTextRoDoc();
    HexEdit* newEmptyHexDocument();

    int getNextNewFileId();
    void delNewFileNode(int id);
    int getCurrentNewFileCount() const;

    HexFileMgr* getHexFileHand(QString path);
    BigTextEditFileMgr* getBigFileEditMgr(QString path, bool forSearch = false);
    TextFileRwMgr* getBigFileRwMgr(QString path);
    TextBlockCacheFileMgr* getTextBlockCacheFileMgr(QString path);
    int getBigFileBlockId(QString path, quint32 line);
    int getTextBlockCacheFileBlockId(QString path, quint32 line);

    void closeHexFileHand(QString path);
    void closeBigTextRoFileHand(QString path, bool forSearch = false);
    void closeBigTextRwFileHand(QString path);
    void closeTextBlockCacheFileHand(QString path);

    // Whether the last text load met an empty file or text: -1 it gave text (or
    // nothing was loaded yet), 0 empty, 1 four or more bytes decoded to nothing.
    // Every text load sets it for itself, so a reader sees only its own load.
    int getEmptyLoadFlag() const { return m_emptyLoadFlag; }
    void resetEmptyLoadFlag() { m_emptyLoadFlag = -1; }

    // Text files (view form): a TextLoadResult but TEXT_LOAD_BINARY.
    int loadFileDataInText(ScintillaEditView* view, QString path, CODE_ID& code, PX_LINE_FORM& lineEnd,
                           MwVellox* window, bool unused, QWidget* msgParent, bool acceptLongLine = false,
                           int lexerId = PLAIN_TEXT_LANG);
    // String form: missing, unreadable, too big (20 MiB + 1 or more), invalid
    // characters, else TEXT_LOAD_OK.
    int loadFileDataInText(QString& path, QString& text, CODE_ID& code);
    // Appends the part of the file from offset on (a grown file's tail).
    int loadFileDataInTextFromOffset(ScintillaEditView* view, QString path, CODE_ID code, QWidget* msgParent,
                                     unsigned long long offset);
    // Find in files: unreadable, too big, binary or TEXT_LOAD_OK; with force
    // the first decoding is kept whatever its invalid characters (the find
    // option "fsearche"). The string form runs on worker threads too.
    int loadFileForSearch(ScintillaEditView* view, QString path, bool force);
    int loadFileForSearch(QString path, QString& text, bool force);

    // Block mode: a BlockLoadResult. The index builders give 0, -1 when the
    // indexing was cancelled, or -2 when the file no longer held a block.
    int loadFileDataWithIndex(QString path, BigTextEditFileMgr*& mgr, bool inThread, bool forSearch);
    int createBlockIndex(BigTextEditFileMgr* mgr);
    int createBlockIndexThread(BigTextEditFileMgr* mgr);

    // Hex pages.
    bool loadFileData(QString path, HexFileMgr*& mgr);
    int loadFileFromAddr(QString path, long long addr, HexFileMgr*& mgr);
    // Super-big pages: an RwLoadResult; the loads by address a PageLoadResult.
    int loadRwFileData(QString path, TextFileRwMgr*& mgr, PX_LINE_FORM& lineEnd);
    int loadFileFromAddr(QString path, long long addr, TextFileRwMgr*& mgr);

signals:
    void s_msg(QString msg, int timeMs);
    // The indexing thread has count blocks of mgr ready; the page view showing
    // the record (its pageView) widens its block range.
    void s_blocksIndexed(BigTextEditFileMgr* mgr, int count);

public slots:
    void on_loadBigFileThread(int code, BigTextEditFileMgr* pMgr, QString msg);

private:
    FileManager() = default;
    ~FileManager() override;

    // Encoding a block or page record reads with: the detected one, else the
    // default of opened files; UTF-16LE without a mark is read as UTF-16LE.
    static CODE_ID recordCode(CODE_ID detected);
    static bool openForReading(QFile& file);
    // Whether a file is too big to be decoded into one text.
    static bool tooBigForText(qint64 size);
    // Find in files' reading of a whole file: its text and the encoding used.
    static int readForSearch(const QString& path, QString& text, CODE_ID& used, bool force);

    QMap<int, bool> m_newFileIdList;
    QMap<int, bool> m_freeNewFileIdList;
    QMap<QString, HexFileMgr*> m_hexFileMgr;
    QMap<QString, BigTextEditFileMgr*> m_bigTxtFileMgr;
    QMap<QString, BigTextEditFileMgr*> m_bigTxtSearchFileMgr;
    QMap<QString, TextFileRwMgr*> m_superBigTxtFileMgr;
    QMap<QString, TextBlockCacheFileMgr*> m_txtBlockCacheFileMgr;
    int m_emptyLoadFlag = -1;
    int m_nextNewFileId = 0;
    int m_newFileCount = 0;
};

// Language id guessed from the first characters of a text and its file's base
// name; -1 when nothing matches.
int detectLanguage(QString& text, QString& path);

// Read or write until the length is done or the file gives up; the count done.
int fileread(QFile* file, char* buffer, int length);
int filewrite(QFile* file, char* buffer, int length);
