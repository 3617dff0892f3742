/*
 * Works off a queue of block requests on one thread and fills a row cache that other threads read
 * and clear. on_work puts a request in the queue, do_queueLoadWork takes the tasks one by one, and
 * preloadBlock loads, wraps and stores a block. The cache lock covers the map, the set of lists
 * made here and the lists waiting to be freed. The generation counter, read before loading and
 * again before storing, keeps stale rows out.
 */
#include "bigfile/preloadthread.h"

#include "bigfile/coreeditmode.h"
#include "files/blocklocker.h"

#include <QCoreApplication>
#include <QReadWriteLock>
#include <QThread>
#include <algorithm>

// Rows are cut this many pixels short of the viewport's width.
static constexpr int kRowMargin = 20;

preLoadThread::preLoadThread(PreLoadThreadPara_* para)
    : m_cacheLock(new QReadWriteLock(QReadWriteLock::NonRecursive))
    , m_para(para)
    , m_model(para->model)
{
}

preLoadThread::~preLoadThread()
{
    // clearCache only moves the worker's own lists to m_disposed, and a freeing request it posts
    // dies with this object, so they are deleted here.
    clearCache();
    qDeleteAll(m_disposed);
    delete m_cacheLock;
}

bool preLoadThread::stopping() const
{
    return m_para->stop.load();
}

QList<ManualLine_>* preLoadThread::getBlockLinesFromCache(int block)
{
    SpinReadLocker locker(m_cacheLock);
    return m_rowCache.value(block, nullptr);
}

// The mode matters only when the block already has rows. Lists stored here are not entered in
// m_ownRows, so release deletes them at once on the calling thread.
int preLoadThread::insertBlockLinesToCache(int block, QList<ManualLine_>* rows, int mode)
{
    if (block == -1 || !rows)
        return 0;
    SpinWriteLocker locker(m_cacheLock);
    QList<ManualLine_>* old = m_rowCache.value(block, nullptr);
    if (!old) {
        m_rowCache.insert(block, rows);
        return 0;
    }
    switch (mode) {
    case REPLACE:
        // Putting the same list in again must not release it, or the cache would keep a freed
        // pointer.
        if (old != rows) {
            release(old);
            m_rowCache.insert(block, rows);
        }
        return 0;
    case KEEP_OLD_OR_FAIL:
        return old == rows ? 0 : -1;
    default:
        return 0;
    }
}

bool preLoadThread::unloadBlock(int block)
{
    if (block < 0)
        return false;
    SpinWriteLocker locker(m_cacheLock);
    QList<ManualLine_>* rows = m_rowCache.take(block);
    release(rows);
    return rows != nullptr;
}

void preLoadThread::release(QList<ManualLine_>* rows)
{
    if (!rows)
        return;
    if (!m_ownRows.remove(rows)) {
        delete rows;
        return;
    }
    // One request frees all that is handed over until it runs; what is left
    // when the thread has ended goes with the worker.
    if (m_disposed.isEmpty())
        QMetaObject::invokeMethod(this, [this] { freeDisposed(); }, Qt::QueuedConnection);
    m_disposed.append(rows);
}

void preLoadThread::freeDisposed()
{
    QVector<QList<ManualLine_>*> rows;
    {
        // The lists are only swapped out under the lock; deleting thousands of rows happens after
        // it is let go, so readers do not wait for it.
        SpinWriteLocker locker(m_cacheLock);
        rows.swap(m_disposed);
    }
    qDeleteAll(rows);
}

void preLoadThread::deleteBlock(int block)
{
    if (block < 0)
        return;
    SpinWriteLocker locker(m_cacheLock);
    for (auto it = m_rowCache.lowerBound(block); it != m_rowCache.end();) {
        release(it.value());
        it = m_rowCache.erase(it);
    }
}

void preLoadThread::clearCache()
{
    SpinWriteLocker locker(m_cacheLock);
    for (QList<ManualLine_>* rows : qAsConst(m_rowCache))
        release(rows);
    m_rowCache.clear();
}

int preLoadThread::cacheSize()
{
    SpinReadLocker locker(m_cacheLock);
    return m_rowCache.size();
}

// This also runs nested, from the processEvents call in do_queueLoadWork, so the queue can change
// between two tasks. A block has at most one task in the queue: an urgent request moves the
// waiting one to the front.
void preLoadThread::on_work(int command, int block, int notify, int priority)
{
    switch (command) {
    case PRELOAD:
        break;
    case UNLOAD:
        unloadBlock(block);
        return;
    case CLEAR:
        clearCache();
        return;
    default:
        return;
    }
    auto queued =
        std::find_if(m_queue.begin(), m_queue.end(), [block](const ProLoadTask_& t) { return t.block == block; });
    if (queued != m_queue.end()) {
        if (priority == URGENT) {
            // An answer asked for by either request is given.
            ProLoadTask_ task = *queued;
            task.notify = task.notify == 1 || notify == 1 ? 1 : 0;
            m_queue.erase(queued);
            m_queue.prepend(task);
        }
    } else if (priority == URGENT) {
        m_queue.prepend({block, notify, URGENT});
    } else {
        m_queue.append({block, notify, priority});
    }
    // While m_busy is set, the loop further up the stack picks up the new task; a second loop
    // would nest deeper with each request.
    if (!m_busy && !m_queue.isEmpty())
        do_queueLoadWork();
}

void preLoadThread::do_queueLoadWork()
{
    m_busy = true;
    while (!m_queue.isEmpty() && !stopping()) {
        const ProLoadTask_ task = m_queue.takeFirst();
        preloadBlock(task.block, task.notify);
        // New requests meanwhile are queued, moved or dropped by on_work.
        QCoreApplication::processEvents();
    }
    if (stopping())
        m_queue.clear();
    m_busy = false;
}

void preLoadThread::preloadBlock(int block, int notify)
{
    QReadWriteLock* modelLock = m_model->lock;
    if (!modelLock || stopping())
        return;
    int count;
    {
        SpinReadLocker locker(modelLock);
        count = m_model->blocks.size();
    }
    if (block < 0 || block >= count) {
        if (notify == 1)
            emit s_notify(ROWS_READY, block, -1);
        return;
    }
    if (getBlockLinesFromCache(block)) {
        if (notify == 1)
            emit s_notify(ROWS_READY, block, 1);
        return;
    }

    // Read before the text is loaded: a change at any later moment then makes the numbers differ
    // when the rows are to be stored.
    const quint64 generation = m_para->generation.load();
    // The model stores the decoded text; a lock taken for a moment is waited out.
    while (m_model->loadOneBlockContens(block, true) == -1) {
        if (stopping())
            return;
        QThread::yieldCurrentThread();
    }

    // A shared copy of the text, taken under the lock, is wrapped outside it:
    // an edit meanwhile changes a copy of its own and makes these rows stale
    // (the generation), while the GUI thread never waits for a wrap.
    QString text;
    int firstLine = 0;
    {
        SpinReadLocker locker(modelLock);
        const CoreBlockIndex_* record = block < m_model->blocks.size() ? m_model->blocks.at(block) : nullptr;
        const QString* loaded = record ? record->text.load() : nullptr;
        if (!loaded)
            return;
        text = *loaded;
        firstLine = m_para->view ? m_para->view->getBlockPhysicalStartLineNum(block) : record->firstLine;
    }
    const int width = m_para->viewWidth.load();
    if (width < 1)
        return;
    auto* rows = new QList<ManualLine_>;
    // A viewport of 800 pixels wraps at 780. One of 20 or less leaves the list empty.
    manualWordWrap(text, firstLine, m_para->charsPerRow.load(), width - kRowMargin, m_para->mWidth.load(), *rows,
                   &m_para->stop);
    // A stopped wrap may have ended early, and a partial list must not reach the cache.
    if (stopping()) {
        delete rows;
        return;
    }
    {
        SpinWriteLocker locker(m_cacheLock);
        // Checked under the cache lock, together with the insert. Rows that another thread stored
        // meanwhile win, because a reader may already hold their pointer.
        if (m_para->generation.load() != generation || m_rowCache.contains(block)) {
            delete rows;
        } else {
            m_rowCache.insert(block, rows);
            m_ownRows.insert(rows);
        }
    }
    // Sent even when the rows were dropped as stale, so the result 1 does not promise that the
    // cache holds them.
    if (notify == 1)
        emit s_notify(ROWS_READY, block, 1);
}
