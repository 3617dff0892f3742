/*
 * Decides whether two files count as equal, with one pool task per pair. compareFile makes the
 * record and counts the task; on the pool thread cmpFilePair picks a time, digest, byte or text
 * compare, and taskEnded then stores the record if collecting is on and lowers the count. One
 * mutex guards the count, the collected records and the flag that holds resultsReady to one
 * emission per batch. The cancel flag and the fast rule are atomics outside that mutex, so a
 * running compare can poll for cancellation without locking.
 */
#include "compare/dir/comparedirmode.h"

#include "compare/blockcompare.h"
#include "compare/cmparemode.h"
#include "files/doctypedata.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>
#include <cstring>
#include <vector>

namespace {

constexpr int kChunk = 64 * 1024;

// Two chunks per pool thread, kept: a pair of small files costs no allocation.
char* chunkBuffers()
{
    // byteCmp fills both halves at once, while hashCmp uses the first half for one file after the
    // other. A helper called between a read and its use must not borrow these buffers on the same
    // thread.
    static thread_local std::vector<char> buffers(2 * kChunk);
    return buffers.data();
}

bool cancelled(const std::atomic<bool>* cancel)
{
    // Relaxed order is enough because the flag publishes no other data; seeing it late only costs
    // some more reading.
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Reads up to length bytes, going on after short reads; -1 when a read fails.
qint64 readChunk(QFile* file, char* data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const qint64 n = file->read(data + done, length - done);
        if (n < 0)
            return -1;
        // Zero bytes means the end of the file. The callers take a count below the requested
        // length as the last chunk, which is why short reads are topped up first.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool bothTextFiles(const QString& left, const QString& right)
{
    return DocTypeData::isTextFile(left) && DocTypeData::isTextFile(right);
}

} // namespace

ByteCmpResult byteCmp(QFile* left, QFile* right, const std::atomic<bool>* cancel)
{
    char* l = chunkBuffers();
    char* r = l + kChunk;
    for (;;) {
        if (cancelled(cancel))
            return BYTES_CANCELLED;
        const qint64 ln = readChunk(left, l, kChunk);
        const qint64 rn = readChunk(right, r, kChunk);
        if (ln < 0 || rn < 0)
            return BYTES_UNREADABLE;
        if (ln != rn || std::memcmp(l, r, size_t(ln)) != 0)
            return BYTES_DIFFERENT;
        // Two equal files of 70000 bytes take rounds of 65536 and 4464 and end here. At exactly
        // 65536 bytes a second round reads 0 and 0, compares nothing and ends here too.
        if (ln < kChunk)
            return BYTES_EQUAL;
    }
}

bool hashCmp(QFile* left, QFile* right, const std::atomic<bool>* cancel)
{
    char* buffer = chunkBuffers();
    auto digest = [&](QFile* file, QByteArray& out) {
        QCryptographicHash hash(QCryptographicHash::Md4);
        for (;;) {
            if (cancelled(cancel))
                return false;
            const qint64 n = readChunk(file, buffer, kChunk);
            if (n < 0)
                return false;
            hash.addData(buffer, int(n));
            if (n < kChunk)
                break;
        }
        out = hash.result();
        return true;
    };
    QByteArray l, r;
    // The right file is not read when the left digest fails. Cancellation and read errors give the
    // same false as unequal digests.
    return digest(left, l) && digest(right, r) && l == r;
}

CompareDirMode::CompareDirMode(QObject* parent)
    : QObject(parent)
{
}

void CompareDirMode::setCompareCancel(bool cancel)
{
    m_compareCancel = cancel;
}

bool CompareDirMode::isCompareCancel() const
{
    return m_compareCancel;
}

void CompareDirMode::setFastRule(int rule)
{
    m_fastRule = rule;
}

int CompareDirMode::fastRule() const
{
    return m_fastRule;
}

QFuture<ThreadParameter_*> CompareDirMode::commitTask(std::function<ThreadParameter_*(ThreadParameter_*)> task,
                                                      ThreadParameter_* record)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [task, record] { return task(record); });
}

QFuture<ThreadParameter_*> CompareDirMode::compareFile(QString leftPath, QString rightPath, int mode, int id)
{
    auto* record = new ThreadParameter_{leftPath, rightPath, false, id};
    // The rule is fixed when the task is requested, so a later setFastRule does not change tasks
    // still queued.
    const int rule = m_fastRule;
    {
        // Counting comes before the submit: otherwise a quick task could lower the count first, or
        // waitForTasks could miss a task about to start.
        const std::lock_guard<std::mutex> hold(m_lock);
        ++m_running;
    }
    return commitTask(
        [this, mode, rule](ThreadParameter_* r) {
            r->result = cmpFilePair(r->leftPath, r->rightPath, mode, rule);
            // Nothing after this call may use the comparator, since a waiting owner may already be
            // deleting it. The record does not belong to it and can still be returned.
            taskEnded(r);
            return r;
        },
        record);
}

void CompareDirMode::taskEnded(ThreadParameter_* record)
{
    // One hold for all of it, the telling included: once the count drops, a
    // waiting owner may delete this object.
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_collecting) {
        m_results.append(record);
        if (!m_told) {
            m_told = true;
            emit resultsReady();
        }
    }
    if (--m_running == 0)
        m_idle.notify_all();
}

void CompareDirMode::setCollecting(bool collect)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_collecting = collect;
}

QList<ThreadParameter_*> CompareDirMode::takeResults()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    // Cleared under the same hold as the swap, so a record that arrives just afterwards starts a
    // new batch and is announced again.
    m_told = false;
    QList<ThreadParameter_*> taken;
    taken.swap(m_results);
    return taken;
}

void CompareDirMode::waitForTasks()
{
    std::unique_lock<std::mutex> hold(m_lock);
    // The predicate covers spurious wake-ups and returns at once when no task is running.
    m_idle.wait(hold, [this] { return m_running == 0; });
}

bool CompareDirMode::cmpFilePair(const QString& left, const QString& right, int mode, int rule)
{
    if (m_compareCancel)
        return false;
    const QFileInfo leftInfo(left);
    const QFileInfo rightInfo(right);
    if (!leftInfo.isFile() || !rightInfo.isFile())
        return false;
    const qint64 leftSize = leftInfo.size();
    const qint64 rightSize = rightInfo.size();
    // Two empty files are equal in both modes, without opening them.
    if (leftSize == 0 && rightSize == 0)
        return true;
    const bool fast = mode != DIR_CMP_DEEP;
    if (fast && leftSize != rightSize)
        return false;

    QFile leftFile(left);
    QFile rightFile(right);
    if (!leftFile.open(QIODevice::ReadOnly) || !rightFile.open(QIODevice::ReadOnly))
        return false;
    const bool small = leftSize <= kTextLimit && rightSize <= kTextLimit;

    if (fast) {
        if (leftInfo.lastModified() == rightInfo.lastModified())
            return true;
        // Both times differ by now, so for large or non-text files rule 2 gives false in
        // quickCmpFile, while rule 1 gives true on the equal sizes alone.
        if (!small || !bothTextFiles(left, right)) {
            QString l = left, r = right;
            return quickCmpFile(l, r, rule);
        }
        // Small text files: their digests decide, and a difference is final.
        return hashCmp(&leftFile, &rightFile, &m_compareCancel);
    }

    // Unequal sizes rule out equal bytes, so such pairs go straight to the text check.
    if (leftSize == rightSize) {
        switch (byteCmp(&leftFile, &rightFile, &m_compareCancel)) {
        case BYTES_EQUAL:
            return true;
        // Different bytes are not final here: small text files may still match with white space
        // aside.
        case BYTES_DIFFERENT:
            break;
        case BYTES_UNREADABLE:
        case BYTES_CANCELLED:
            return false;
        }
    }
    if (!small || !bothTextFiles(left, right))
        return false;
    QString l = left, r = right;
    return deepCmpFile(l, r);
}

bool CompareDirMode::quickCmpFile(QString& left, QString& right, int rule)
{
    QFile leftFile(left);
    QFile rightFile(right);
    if (!leftFile.open(QIODevice::ReadOnly) || !rightFile.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo leftInfo(left);
    const QFileInfo rightInfo(right);
    bool equal = leftInfo.size() == rightInfo.size();
    if (equal && rule == FAST_RULE_HASH) {
        // A file of exactly 209715200 bytes is already past the digest range and must pass both
        // time checks below instead.
        if (leftInfo.size() < kHashLimit)
            return hashCmp(&leftFile, &rightFile, &m_compareCancel);
        rule = FAST_RULE_BIRTH_TIME;
    }
    if (equal && (rule == FAST_RULE_MODIFY_TIME || rule == FAST_RULE_BIRTH_TIME))
        equal = leftInfo.lastModified() == rightInfo.lastModified();
    if (equal && rule == FAST_RULE_BIRTH_TIME)
        equal = leftInfo.birthTime() == rightInfo.birthTime();
    return equal;
}

bool CompareDirMode::deepCmpFile(QString& left, QString& right)
{
    if (m_compareCancel)
        return false;
    CmpareMode engine(left, right);
    BlockCompare cmp;
    // The engine gets the address of the comparator's own flag, so the comparator must outlive
    // this call; waitForTasks ensures that for pool tasks.
    cmp.m_cancel = &m_compareCancel;
    return engine.isFileTextEqual(&cmp);
}
