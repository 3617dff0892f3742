#pragma once
// The per-file comparator of the directory compare: each file pair is one task
// of the global thread pool that decides equal or different. It never calls
// two files equal that it could not read or found to differ: the deep mode
// wants equal bytes or, for text files up to 1 MiB, equal text with blank
// lines and white space aside; only the fast mode trusts sizes, file times
// and digests, as its rule says.
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class QFile;

// Modes of a request ("dirmode"); any other value is taken for the fast one.
enum DirCompareMode : int {
    DIR_CMP_DEEP = 0,
    DIR_CMP_FAST = 1,
};

// Rules of the fast mode ("qcmpmode"); any other value compares sizes only.
enum DirFastRule : int {
    FAST_RULE_SIZE = 1,
    FAST_RULE_MODIFY_TIME = 2, // sizes and modification times
    FAST_RULE_BIRTH_TIME = 3,  // also birth times
    FAST_RULE_HASH = 4,        // sizes and MD4 digests; rule 3 from kHashLimit on
};

// Result record of one pair: made by compareFile, the receiver deletes it.
struct ThreadParameter_ {
    QString leftPath;
    QString rightPath;
    bool result = false; // true: equal
    int id = 0;          // the caller's request id, handed back unchanged
};

class CompareDirMode : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTextLimit = 1048576;    // larger files are not compared as text
    static constexpr qint64 kHashLimit = 209715200;  // the digest rule stops here
    static constexpr qint64 kSizeGap = 10000;        // fast mode: sizes further apart differ at once

    explicit CompareDirMode(QObject* parent = nullptr);

    // Starts one task for the pair; its future gives the record, unless the
    // records are collected: then takeResults hands each over once.
    QFuture<ThreadParameter_*> compareFile(QString leftPath, QString rightPath, int mode, int id);
    // Collected, finished records wait for takeResults, and resultsReady tells
    // of them once per batch: a window with many thousand pairs takes them in
    // bursts instead of one event per pair.
    void setCollecting(bool collect);
    QList<ThreadParameter_*> takeResults();
    // Blocks until every task started so far has ended.
    void waitForTasks();
    // A set flag answers every task that starts afterwards at once, and stops running ones.
    void setCompareCancel(bool cancel);
    bool isCompareCancel() const;
    // The fast rule for the requests that follow: the window copies it when a run starts.
    void setFastRule(int rule);
    int fastRule() const;

    // The whole decision for one pair, as a task makes it.
    bool cmpFilePair(const QString& left, const QString& right, int mode, int rule);
    // The fast rule on two files of equal size.
    bool quickCmpFile(QString& left, QString& right, int rule);
    // Text compare with blank lines and white space aside.
    bool deepCmpFile(QString& left, QString& right);

    static QFuture<ThreadParameter_*> commitTask(std::function<ThreadParameter_*(ThreadParameter_*)> task,
                                                 ThreadParameter_* record);

signals:
    // Records are waiting for takeResults; emitted from a pool thread.
    void resultsReady();

private:
    void taskEnded(ThreadParameter_* record);

    // A standard mutex, so that the thread sanitizer sees each hand-over.
    std::mutex m_lock;
    std::condition_variable m_idle;
    int m_running = 0;
    bool m_collecting = false;
    bool m_told = false; // resultsReady was emitted for records not taken yet
    QList<ThreadParameter_*> m_results;

    std::atomic<bool> m_compareCancel{false};
    std::atomic<int> m_fastRule{FAST_RULE_MODIFY_TIME};
};

// Whether two open files read from their positions to their ends give the
// same MD4 digest; false when a read fails or cancel is set meanwhile.
bool hashCmp(QFile* left, QFile* right, const std::atomic<bool>* cancel = nullptr);

// Outcome of comparing two open files byte by byte from their starts.
enum ByteCmpResult : int {
    BYTES_EQUAL,
    BYTES_DIFFERENT,
    BYTES_UNREADABLE, // a read failed, or a file ended early
    BYTES_CANCELLED,
};
ByteCmpResult byteCmp(QFile* left, QFile* right, const std::atomic<bool>* cancel = nullptr);
