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
    clearCache();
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
        if (old != rows) {
            delete old;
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
    delete rows;
    return rows != nullptr;
}

void preLoadThread::deleteBlock(int block)
{
    if (block < 0)
        return;
    SpinWriteLocker locker(m_cacheLock);
    for (auto it = m_rowCache.lowerBound(block); it != m_rowCache.end();) {
        delete it.value();
        it = m_rowCache.erase(it);
    }
}

void preLoadThread::clearCache()
{
    SpinWriteLocker locker(m_cacheLock);
    qDeleteAll(m_rowCache);
    m_rowCache.clear();
}

int preLoadThread::cacheSize()
{
    SpinReadLocker locker(m_cacheLock);
    return m_rowCache.size();
}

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

    const quint64 generation = m_para->generation.load();
    // The model stores the decoded text; a lock taken for a moment is waited out.
    while (m_model->loadOneBlockContens(block, true) == -1) {
        if (stopping())
            return;
        QThread::yieldCurrentThread();
    }

    auto* rows = new QList<ManualLine_>;
    {
        // Held while wrapping, so that no edit changes or frees the text meanwhile.
        SpinReadLocker locker(modelLock);
        const CoreBlockIndex_* record = block < m_model->blocks.size() ? m_model->blocks.at(block) : nullptr;
        const QString* text = record ? record->text.load() : nullptr;
        const int width = m_para->viewWidth.load();
        if (!text || width < 1) {
            delete rows;
            return;
        }
        const int firstLine = m_para->view ? m_para->view->getBlockPhysicalStartLineNum(block) : record->firstLine;
        manualWordWrap(*text, firstLine, m_para->charsPerRow.load(), width - kRowMargin, m_para->mWidth.load(), *rows,
                       &m_para->stop);
    }
    if (stopping()) {
        delete rows;
        return;
    }
    {
        SpinWriteLocker locker(m_cacheLock);
        if (m_para->generation.load() != generation || m_rowCache.contains(block))
            delete rows;
        else
            m_rowCache.insert(block, rows);
    }
    if (notify == 1)
        emit s_notify(ROWS_READY, block, 1);
}
