#pragma once
// Where the blocks of a file read in place end, and how many line ends they
// hold. A block is counted a piece at a time, each piece read into a buffer
// small enough to stay in the processor's cache while it is scanned, so the
// bytes copied out of the page cache are touched there once more and not
// fetched again from memory. Many blocks are counted at once over the cores.
#include "files/encode.h"

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class InPlaceFile;

class BlockScanner {
public:
    struct Span {
        qint64 offset = 0;
        qint64 length = 0;
    };

    BlockScanner(const InPlaceFile& file, CODE_ID code);

    // Length of the block at offset: step bytes, less what the line-aligned
    // cut of their end drops (one more when a UTF-16LE line end ends there);
    // kind as the cut reports it. 0 when the file no longer holds those bytes.
    int blockLength(qint64 offset, int step, short& kind) const;
    // Line ends in the bytes; -1 when the file no longer holds them all.
    qint64 countLines(qint64 offset, qint64 length) const;

    // Counts the spans on plain threads, joined before it returns. The calling
    // thread meanwhile calls watch every few milliseconds and once at the end;
    // the count stops when watch gives false. False when it stopped or the
    // file no longer held a span.
    bool countAll(const std::vector<Span>& spans, const std::function<bool()>& watch);
    // Line ends of span i of the last countAll; -1 while not counted.
    qint64 lines(int i) const { return m_lines[size_t(i)].load(std::memory_order_acquire); }
    int counted() const { return m_counted.load(); }
    bool unreadable() const { return m_unreadable.load(); }

private:
    qint64 countLines(qint64 offset, qint64 length, char* buffer) const;

    const InPlaceFile& m_file;
    CODE_ID m_code;
    std::unique_ptr<std::atomic<qint64>[]> m_lines;
    std::atomic<int> m_counted{0};
    std::atomic<bool> m_unreadable{false};
};
