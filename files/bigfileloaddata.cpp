/*
 * Indexes the rest of a big file in two passes: it first cuts the file into spans, then counts
 * their line ends and appends the spans as blocks to the manager's shared list. Appends happen in
 * file order, because each block's first line number is the sum of the lines before it. The list
 * and the final load state change under the manager's write lock, while s_msg tells the receiver
 * about progress and the end. A cancelled run returns without a closing message.
 */
#include "files/bigfileloaddata.h"

#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/blockscanner.h"

#include <vector>

BigFileLoadData::BigFileLoadData(BigFileLoadThreadParas_* paras)
    : m_paras(paras)
{
    // The queued connection makes the slot run in the thread this object lives in, whichever
    // thread emits. That thread needs a running event loop.
    connect(this, &BigFileLoadData::s_startLoad, this, &BigFileLoadData::on_loadFile, Qt::QueuedConnection);
}

BigFileLoadData::~BigFileLoadData()
{
    delete m_paras;
}

void BigFileLoadData::on_loadFile()
{
    BigTextEditFileMgr* mgr = m_paras->pMgr;
    qint64 offset = m_paras->offset;
    const qint64 size = m_paras->fileSize;
    const int blockSize = m_paras->blockSize;
    const CODE_ID code = m_paras->code;
    quint32 firstLine;
    {
        BlockReadLocker locker(mgr->rwLock);
        const BlockIndex& last = mgr->blocks.last();
        firstLine = last.lineNumStart + last.lineNum;
    }

    const int stepPoints = size < (1LL << 30) ? 2 : 1;
    const qint64 totalBlocks = size / blockSize;
    // The share of five blocks in percent: 500 / 250 blocks = 2.
    int lastShown = int(500.0f / float(totalBlocks));
    int lastRange = lastShown;
    // The first blocks, indexed before the worker started, less one.
    const qint64 before = 5;
    const QString progress = tr("loading file progress %1% ...");
    // Cut short on disk: the index ends with the last block the file still held.
    auto stopShort = [&] {
        {
            BlockWriteLocker locker(mgr->rwLock);
            mgr->loadState = BIG_LOAD_FINISHED;
        }
        emit s_msg(0, nullptr, tr("Indexing stopped: %1").arg(mgr->file.changeText()));
        emit s_msg(1, mgr, QString());
    };

    // The cuts first: each reads only the end of its window. Then the line
    // ends of all blocks at once, the blocks joining the index in file order
    // as soon as those before them are counted.
    BlockScanner scanner(mgr->file, code);
    std::vector<BlockScanner::Span> spans;
    spans.reserve(size_t(totalBlocks + 1));
    bool held = true;
    // The remainder is never cut: with size 10, blocks of 4 and full cuts, spans start at 0 and 4,
    // and the last 2 bytes are added after the loop.
    for (; offset + blockSize < size; offset += spans.back().length) {
        if (mgr->loadState == BIG_LOAD_CANCELLED)
            return;
        short kind = 5;
        const int length = scanner.blockLength(offset, blockSize, kind);
        // A length of 0 ends the cutting, but the spans found so far are still counted and joined.
        if (length == 0) {
            held = false;
            break;
        }
        if (kind == 5)
            mgr->noLineEnd = -1;
        spans.push_back({offset, length});
    }
    if (held)
        spans.push_back({offset, size - offset});

    int joined = 0;
    // Picks up where the last call ended and halts at the first uncounted span. With counts 120,
    // none, 90 only the first joins; the third waits, as its first line number is not known yet.
    auto join = [&] {
        for (; joined < int(spans.size()) && scanner.lines(joined) >= 0; ++joined) {
            if (mgr->loadState == BIG_LOAD_CANCELLED)
                return false;
            const BlockScanner::Span& span = spans[size_t(joined)];
            const quint32 lines = quint32(scanner.lines(joined));
            {
                BlockWriteLocker locker(mgr->rwLock);
                mgr->blocks.append({span.offset, quint32(span.length), firstLine, lines});
                // Set under the same lock as the last append, so a reader that sees the finished
                // state also sees the whole list.
                if (held && joined + 1 == int(spans.size()))
                    mgr->loadState = BIG_LOAD_FINISHED;
            }
            firstLine += lines;
            const int percent = int(float(before + joined + 1) * 100.0f / float(totalBlocks));
            if (percent - lastShown > stepPoints) {
                emit s_msg(0, nullptr, progress.arg(percent));
                lastShown = percent;
            }
            if (percent - lastRange > 10) {
                emit s_msg(2, mgr, progress.arg(lastShown));
                lastRange = percent;
            }
        }
        return mgr->loadState != BIG_LOAD_CANCELLED;
    };
    scanner.countAll(spans, join);
    // Takes in spans that were counted but not yet joined, and notices a cancel.
    if (!join())
        return;
    if (!held || scanner.unreadable())
        return stopShort();
    emit s_msg(0, nullptr, progress.arg(100));
    emit s_msg(1, mgr, QString());
}
