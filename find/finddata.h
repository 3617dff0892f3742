#pragma once
// The workers of find in folders, each on a thread of its own and driven
// only by the queued signal s_doWorkInThread: command 1 walks the folder
// tree and announces every file worth searching, command 2 searches one
// file. Everything they learn goes back to the find window as numbered
// messages (s_outMsg, queued); the find window builds the results.
// Qt Core only: the editing component's search comes from the window side
// as a factory of searchers.
#include "find/filehits.h"
#include "find/textsearcher.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

// Search parameters of the running folder search, shared by its workers:
// written on the GUI thread before the first worker starts and left alone
// until every worker has stopped. One folder search runs at a time.
struct SearchTextThreadPara_ {
    static const char* findText;   // UTF-8, NUL-terminated; owned by the GUI side
    static int flags;              // the editing component's search-flag word
    static bool incaseCode;        // search files of unrecognised encoding (a filter is on)
    static bool force;             // the find option: keep the first decoding of every file
    static HitLineOptions shown;
    static TextSearcherFactory searcher;
};

// Run states of a folder search.
enum DirSearchRunState : int { DIR_SEARCH_RUNNING = 0, DIR_SEARCH_CANCELLED = -2 };

// The walk of one folder search, made and freed by the GUI side. The walker
// sets walkFinished (release) after fileCount, walkedCount, bigSkipCount and
// the last entry of bigFileList are final; the GUI side reads them only after
// seeing it (acquire).
struct DirWalkThreadPara_ {
    QString dirPath;
    QString fileNameRe;
    QStringList* bigFileList = nullptr;  // absolute paths of the big files accepted
    QStringList* typeList = nullptr;
    QStringList* skipDirList = nullptr;
    qint64 maxFileSize = 0;
    qint64 bigFileSize = 0;              // files above it are searched in blocks
    int fileCount = 0;
    bool skipBinary = true;
    bool skipHidden = true;
    bool filterType = false;
    bool useFileNameRe = false;
    bool skipDirs = false;
    bool skipChildDirs = false;
    std::atomic<int>* runState = nullptr;
    std::atomic<bool> walkFinished{false};
    int walkedCount = 0;
    int takenCount = 0;                  // GUI side only
    int bigSkipCount = 0;
};

class FindData : public QObject {
    Q_OBJECT
public:
    enum Command : int { WALK = 1, SEARCH = 2 };
    // Codes of s_outMsg.
    enum Message : int {
        MSG_LINE = 0,            // a line for the progress log
        MSG_FIRST_LISTING = 1,   // value: subfolders of the root to walk
        MSG_FOLDER_STEP = 2,
        MSG_FILE = 3,            // text: a file to search; value 1 for a big file
        MSG_FILES = 4,           // data: a QStringList of ordinary files to search
        MSG_HIT = 5,             // text: a file with hits; value a FileSearchResult, data its FindRecords or null
        MSG_SEARCHED = 6,        // one search request is answered
        MSG_WALK_END = 7,
        MSG_UNKNOWN_ENCODING = 8 // text: a file not searched for its encoding
    };

    // Files of more bytes than this are never walked.
    static constexpr qint64 kHardLimit = 10485760000LL;

    explicit FindData(QObject* parent = nullptr);
    ~FindData() override;

    // The walk; returns the files listed in the folders walked.
    int walkDirfileThread(DirWalkThreadPara_& para);
    // The pre-search of one file: 0 or more when the text is in it, -1 when
    // not or when it cannot be read, -3 when its encoding was not recognised
    // (unless force), FILE_SEARCH_FAILED when the search itself failed.
    // With a hit (or a failure) its text as UTF-8 goes to *utf8 when asked.
    int findFileText(QString path, const char* text, int flags, bool force, QByteArray* utf8 = nullptr);

signals:
    void s_doWorkInThread(int command, QString path, void* parameter);
    // data is the receiver's to free.
    void s_outMsg(int code, QString text, int value = 0, void* data = nullptr);

public slots:
    void on_doWorkInThread(int command, QString path, void* parameter);

private:
    void search(const QString& path, std::atomic<int>* runState);
    TextSearcher* searcher();

    std::unique_ptr<TextSearcher> m_searcher;
};
