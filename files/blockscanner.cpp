#include "files/blockscanner.h"

#include "files/inplacefile.h"
#include "files/linealign.h"

#include <QThread>
#include <cerrno>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

// Bytes read and scanned at a time: well inside one core's own cache.
constexpr int kPiece = 131072;
// The cut looks back 1024 bytes from the end of its window, and at the byte
// before; read from an even distance, UTF-16 units keep their places.
constexpr int kCutLookBack = 1026;
// How often countAll calls its watcher.
constexpr int kWatchMs = 5;

} // namespace

BlockScanner::BlockScanner(const InPlaceFile& file, CODE_ID code)
    : m_file(file)
    , m_code(Encode::unitCode(code))
{
}

int BlockScanner::blockLength(qint64 offset, int step, short& kind) const
{
    kind = 5;
    const int lookBack = qMin(step, kCutLookBack);
    char window[kCutLookBack];
    if (step <= 0 || !m_file.read(offset + step - lookBack, qint64(lookBack), window))
        return 0;
    int cut = findLineEndPosAlign(window, lookBack, kind, m_code);
    if (cut >= step)
        cut = 0;
    return step - cut;
}

qint64 BlockScanner::countLines(qint64 offset, qint64 length) const
{
    std::unique_ptr<char[]> buffer(new char[kPiece + 2]);
    return countLines(offset, length, buffer.get());
}

qint64 BlockScanner::countLines(qint64 offset, qint64 length, char* buffer) const
{
    if (length <= 0)
        return 0;
    // A hole of a sparse file reads as zeros: no line ends, and no need to fill
    // the page cache with them. Past the end of a file cut short is no hole.
    const off_t data = ::lseek(m_file.handle(), off_t(offset), SEEK_DATA);
    if ((data >= offset + length || (data < 0 && errno == ENXIO)) && m_file.sizeNow() >= offset + length)
        return 0;

    // Each piece is scanned behind the last unit of the piece before, which
    // tells whether an LF at its start ends a CR LF; the line end of that unit
    // itself was counted with its own piece.
    const int unit = m_code == UNICODE_LE || m_code == UNICODE_BE ? 2 : 1;
    qint64 lines = 0;
    int carried = 0;
    for (qint64 done = 0; done < length;) {
        const int n = int(qMin<qint64>(kPiece, length - done));
        if (!m_file.read(offset + done, qint64(n), buffer + carried))
            return -1;
        lines += getLineNumInBuf(buffer, carried + n, m_code) - getLineNumInBuf(buffer, carried, m_code);
        done += n;
        if (done < length) {
            std::memmove(buffer, buffer + carried + n - unit, size_t(unit));
            carried = unit;
        }
    }
    return lines;
}

bool BlockScanner::countAll(const std::vector<Span>& spans, const std::function<bool()>& watch)
{
    const int count = int(spans.size());
    m_lines.reset(new std::atomic<qint64>[size_t(count)]);
    for (int i = 0; i < count; ++i)
        m_lines[size_t(i)].store(-1, std::memory_order_relaxed);
    m_counted = 0;
    m_unreadable = false;
    if (count == 0)
        return true;

    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        std::unique_ptr<char[]> buffer(new char[kPiece + 2]);
        for (int i = next++; i < count && !stop.load(std::memory_order_relaxed); i = next++) {
            const qint64 lines = countLines(spans[size_t(i)].offset, spans[size_t(i)].length, buffer.get());
            if (lines < 0) {
                m_unreadable = true;
                stop = true;
                break;
            }
            m_lines[size_t(i)].store(lines, std::memory_order_release);
            ++m_counted;
        }
    };
    // Plain threads: their start and join are hand-overs the thread sanitizer sees.
    const int threads = qBound(1, QThread::idealThreadCount(), count);
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    if (watch) {
        while (m_counted.load() < count && !stop.load()) {
            if (!watch())
                stop = true;
            else
                QThread::msleep(kWatchMs);
        }
    }
    for (std::thread& w : workers)
        w.join();
    return !stop.load();
}
