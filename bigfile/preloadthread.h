#pragma once
// The worker of a quick-text view's preload thread: it decodes and wraps the
// blocks near the viewport ahead of scrolling and owns the row cache the view
// reads, one list of rows per block. Requests arrive as queued signals
// (on_work); the view also calls the cache operations directly, so the cache
// has a lock of its own.
//
// The worker reads the model's records and texts only under the model's read
// lock and changes none of them; storing a decoded text is the model's own
// business. It is never terminated: the stop flag is looked at between tasks
// and inside long wraps, and the view joins the thread.
#include "bigfile/manualwordwrap.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVector>
#include <atomic>

class CoreEditMode;
class QReadWriteLock;
class preLoadThread;

// Where each block begins in the file's lines, as the view counts them.
class BlockStartLines {
public:
    virtual ~BlockStartLines() = default;
    // -1 when there is no such block. Called from the preload thread.
    virtual int getBlockPhysicalStartLineNum(int block) = 0;
};

// Shared by the view and its worker.
struct PreLoadThreadPara_ {
    CoreEditMode* model = nullptr;
    BlockStartLines* view = nullptr;
    preLoadThread* worker = nullptr;
    std::atomic<int> viewWidth{0};   // viewport width in pixels; 0 until the view stores one
    std::atomic<int> charsPerRow{60};
    std::atomic<int> mWidth{8};      // advance of "M" in the view's font: the metrics of the wrap
    std::atomic<bool> stop{false};
    // Grows whenever rows the worker is making may be stale (the text, the
    // blocks or the width changed); such rows are not stored.
    std::atomic<quint64> generation{0};
};

struct ProLoadTask_ {
    int block;
    int notify;   // 1: answer with s_notify when done
    int priority; // 2: urgent, queued at the front
};

class preLoadThread : public QObject {
    Q_OBJECT
public:
    enum Command : int { PRELOAD = 1, UNLOAD = 2, CLEAR = 3 };
    enum Priority : int { NORMAL = 0, URGENT = 2 };
    enum InsertMode : int { KEEP_OLD = 0, REPLACE = 1, KEEP_OLD_OR_FAIL = 2 };
    enum NotifyKind : int { ROWS_READY = 1, RESCROLL = 2 };

    explicit preLoadThread(PreLoadThreadPara_* para);
    ~preLoadThread() override;

    // The cached rows of a block, or null. A list stays valid until the GUI
    // thread removes it (unloadBlock, deleteBlock, clearCache).
    QList<ManualLine_>* getBlockLinesFromCache(int block);
    // 0 stored or kept, -1 when mode 2 found other rows there (the caller
    // keeps its list). Takes the rows unless it returns -1 or keeps the old ones.
    int insertBlockLinesToCache(int block, QList<ManualLine_>* rows, int mode);
    bool unloadBlock(int block);
    // Drops the rows of the block and of every later block, whose keys move.
    void deleteBlock(int block);
    void clearCache();
    int cacheSize();

    // Tasks not yet worked off; worker thread only.
    const QList<ProLoadTask_>& pendingTasks() const { return m_queue; }

public slots:
    void on_work(int command, int block, int notify, int priority);

signals:
    void s_notify(int kind, int block, int result);

private:
    // Rows are freed by the thread that made them: a free of memory another
    // thread allocated waits for that thread's allocations, and a block has
    // thousands of rows. Called with the cache lock held.
    void release(QList<ManualLine_>* rows);
    void freeDisposed();
    void do_queueLoadWork();
    void preloadBlock(int block, int notify);
    bool stopping() const;

    QReadWriteLock* m_cacheLock;
    QMap<int, QList<ManualLine_>*> m_rowCache;
    PreLoadThreadPara_* m_para;
    CoreEditMode* m_model;
    QList<ProLoadTask_> m_queue;
    // Under the cache lock: the lists this worker made, and those of them
    // taken out of the cache and not yet freed on its thread.
    QSet<QList<ManualLine_>*> m_ownRows;
    QVector<QList<ManualLine_>*> m_disposed;
    bool m_busy = false;
};
