#include "compare/hex/hexsearchscan.h"

namespace {

// Clears the busy flag however the search ends.
struct BusyGuard {
    explicit BusyGuard(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~BusyGuard() { m_flag = false; }
    bool& m_flag;
};

} // namespace

HexSearchScan::HexSearchScan(const QString& path)
    : m_path(path)
    , m_file(path)
{
    m_file.open(QIODevice::ReadOnly);
}

void HexSearchScan::dropFile()
{
    m_file.close();
}

void HexSearchScan::setWhatFind(const QByteArray& pattern, qint64 startPos)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    m_cursor = startPos;
}

qint64 HexSearchScan::findNext(const Progress& progress)
{
    if (m_busy)
        return REFUSED;
    BusyGuard busy(m_busy);
    if (!prepare()) {
        m_outcome = OUTCOME_NOT_FOUND;
        return NOT_FOUND_NEXT;
    }
    return scanForward(progress);
}

qint64 HexSearchScan::findPrev(const Progress& progress)
{
    if (m_busy)
        return REFUSED;
    BusyGuard busy(m_busy);
    if (!prepare()) {
        m_outcome = OUTCOME_NOT_FOUND;
        return NOT_FOUND_PREV;
    }
    return scanBackward(progress);
}

bool HexSearchScan::prepare()
{
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
        return false;
    // The file may have changed its length since the cursor was set.
    m_cursor = qBound<qint64>(0, m_cursor, m_file.size());
    if (m_buffer.isEmpty())
        m_buffer.resize(kChunkSize + 1);
    return true;
}

int HexSearchScan::readAt(qint64 offset, int length)
{
    if (!m_file.seek(offset))
        return -1;
    char* data = m_buffer.data();
    int done = 0;
    while (done < length) {
        const qint64 n = m_file.read(data + done, length - done);
        if (n <= 0)
            break;
        done += int(n);
    }
    return done;
}

qint64 HexSearchScan::scanForward(const Progress& progress)
{
    const qint64 size = m_file.size();
    const int overlap = qMax(m_pattern.size() - 1, 0);
    m_outcome = OUTCOME_NOT_FOUND;
    while (m_cursor < size) {
        const qint64 start = m_cursor;
        const int count = readAt(start, kChunkSize);
        // An empty read before the end is a failed read or a shortened file.
        if (count <= 0)
            return NOT_FOUND_NEXT;
        const int index = QByteArray::fromRawData(m_buffer.constData(), count).indexOf(m_pattern);
        if (index >= 0) {
            m_cursor = start + index + 1;
            m_outcome = OUTCOME_FOUND;
            return start + index;
        }
        const qint64 end = start + count;
        if (end >= size || count < kChunkSize) {
            m_cursor = end;
            return NOT_FOUND_NEXT;
        }
        m_cursor = end - overlap;
        if (size > kProgressAbove && progress && !progress(int(size / kChunkSize), int(start / kChunkSize)))
            return NOT_FOUND_NEXT;
    }
    return NOT_FOUND_NEXT;
}

qint64 HexSearchScan::scanBackward(const Progress& progress)
{
    const int length = m_pattern.size();
    m_outcome = OUTCOME_NOT_FOUND;
    int total = -1; // steps of the progress once it applies
    qint64 end = m_cursor;
    while (end >= length) {
        const qint64 start = qMax<qint64>(end - kChunkSize, 0);
        const int wanted = int(end - start);
        const int count = wanted > 0 ? readAt(start, wanted) : 0;
        if (count < 0 || (wanted > 0 && count == 0))
            return NOT_FOUND_PREV;
        // Only the bytes actually read are looked at.
        const QByteArray chunk = QByteArray::fromRawData(m_buffer.constData(), count);
        const int index = length == 0 ? (count > 0 ? count : -1) : chunk.lastIndexOf(m_pattern);
        if (index >= 0) {
            m_cursor = start + index + length - 1;
            m_outcome = OUTCOME_FOUND;
            return start + index;
        }
        if (start == 0 || count < wanted)
            return NOT_FOUND_PREV;
        if (total < 0 && start > kProgressAbove)
            total = int(start / kChunkSize);
        if (total >= 0 && progress && !progress(total, total - int(start / kChunkSize)))
            return NOT_FOUND_PREV;
        end = start + length - 1;
        m_cursor = end;
    }
    return NOT_FOUND_PREV;
}
