#pragma once
// The folder walker of the directory compare: lists one side's tree on the
// window's worker thread, depth first, and reports every accepted folder and
// file to the window as a heap message, in order. Links are never followed
// and hidden files never listed.
#include "compare/dir/fileattrinode.h"

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>

// Message kinds besides the entry kinds DIR_ENTRY_FILE and DIR_ENTRY_FOLDER.
enum WalkMessageKind : int {
    WALK_NEXT_FOLDER = 6, // the walker takes its next folder
    WALK_FOLDER_SIZE = 7, // after a folder's files: its largest file
    WALK_FINISHED = 8,    // once, at the end of a walk or its cancel
};

// Kinds of the reports that carry no entry.
enum WalkReportKind : int {
    WALK_LOG = 1,        // a line for the progress log
    WALK_TOTAL_STEPS = 2,
    WALK_STEP = 3,
    WALK_UNREADABLE = 4, // msg names a folder that could not be listed
};

// One message from the walker; the receiving slot owns and deletes it.
struct CmpWalkFileInfo {
    int direction = 0;
    int type = 0;
    QString name;       // entries only
    QFileInfo fileInfo; // entries only
    QString modifyTime; // files only, "yy/MM/dd hh:mm:ss"
    qint64 fileSize = 0; // a file's size, or the folder size of kind 7
};

// One report of the walker, in walk order: an entry message (owned by whoever
// holds the report), or a line, the total of steps, or one step.
struct WalkReport {
    CmpWalkFileInfo* node = nullptr;
    int type = 0;
    QString msg;
    qint64 value = 0;
};

class CompareDirsData : public QObject {
    Q_OBJECT
public:
    explicit CompareDirsData(QObject* parent = nullptr);
    // Frees the messages no one took.
    ~CompareDirsData() override;

    // Read by the walk after every accepted file and every folder.
    void setCancel(bool cancel);
    void setIsDone(bool done);
    bool isDone() const;
    // Files accepted by the last walk; valid once its finished message arrived.
    int getFileNums() const;
    // Every report so far, oldest first; any thread.
    QList<WalkReport> takeReports();

public slots:
    // Walks path for one side; the lists are ':'-separated and compared with case.
    void on_walkFile(int direction_, QString path_, bool isCompareHideDir, bool isSkipDir, bool isSkipFile,
                     bool isSkipNamePrefix, int compareAllFiles, QString skipDirs, QString skipFileExt,
                     QString skipNamePrefix);

signals:
    // Reports wait for takeReports: told once until they are taken, so that a
    // walk of many thousand entries costs a few events, not one per entry.
    void reportsReady();

private:
    void outMsg(int type, const QString& msg, qint64 value = 0);
    void addNode(CmpWalkFileInfo* nodeInfo);
    void post(WalkReport report);
    void send(int side, int type, qint64 size = 0);

    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_fileNums{0};
    // A standard mutex, so that the thread sanitizer sees each hand-over.
    std::mutex m_lock;
    QList<WalkReport> m_reports;
    bool m_told = false;
};

