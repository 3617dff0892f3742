#include "compare/hex/hexsearchscan.h"

#include <cstring>

namespace {

// The byte search leaves its quick path when candidates are this frequent.
constexpr int kMissesBeforeFallback = 256;
constexpr qint64 kBytesPerMiss = 64;

// How common a byte is in typical files, higher for more common: zeros,
// spaces, line ends, lower-case letters and digits before the rest.
int commonness(uchar b)
{
    if (b == 0 || b == ' ')
        return 9;
    if (b == '\n' || b == '\r' || b == 0xFF || std::strchr("etaoinsrhl", b))
        return 8;
    if ((b >= 'a' && b <= 'z') || b == '\t')
        return 7;
    if (b >= '0' && b <= '9')
        return 6;
    if (b >= 'A' && b <= 'Z')
        return 5;
    if (b >= 0x21 && b <= 0x7E)
        return 4;
    return b < 0x20 ? 3 : 2;
}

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
    m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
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
    m_rareIndex = 0;
    for (int i = 1; i < pattern.size(); ++i)
        if (commonness(uchar(pattern[i])) <= commonness(uchar(pattern[m_rareIndex])))
            m_rareIndex = i;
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
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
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

int HexSearchScan::findFirst(const char* data, int length) const
{
    const int size = m_pattern.size();
    if (size == 0)
        return length > 0 ? 0 : -1;
    if (length < size)
        return -1;
    const char* pattern = m_pattern.constData();
    const char rare = pattern[m_rareIndex];
    // Candidates are the places of the pattern's rarest-looking byte, which the
    // C library finds at memory speed; when they come too thick the general
    // search takes the rest.
    const char* at = data + m_rareIndex;
    const char* end = data + length - (size - 1 - m_rareIndex);
    int misses = 0;
    while (at < end) {
        at = static_cast<const char*>(std::memchr(at, rare, size_t(end - at)));
        if (!at)
            return -1;
        const char* start = at - m_rareIndex;
        if (std::memcmp(start, pattern, size_t(size)) == 0)
            return int(start - data);
        ++at;
        if (++misses > kMissesBeforeFallback && (at - data) / misses < kBytesPerMiss) {
            const void* hit = ::memmem(start + 1, size_t(data + length - start - 1), pattern, size_t(size));
            return hit ? int(static_cast<const char*>(hit) - data) : -1;
        }
    }
    return -1;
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
        const int index = findFirst(m_buffer.constData(), count);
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
