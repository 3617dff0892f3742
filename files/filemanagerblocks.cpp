// Big text in blocks: the block index of a file read in place, built at once
// or, after the first blocks, by a worker thread.
#include "files/filemanager.h"

#include "app/vlxhelpers.h"
#include "app/workprogress.h"
#include "files/bigfileloaddata.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/blockscanner.h"
#include "files/filedecoder.h"
#include "files/linealign.h"

#include <QThread>
#include <climits>
#include <fcntl.h>
#include <memory>

namespace {

constexpr int kBlockSize = 1048576;
// Full blocks indexed in the calling thread before a worker takes over.
constexpr int kFirstBlocks = 6;
// The progress display needs more than 200 full blocks, so a file of at least 201 MiB.
constexpr qint64 kProgressAboveBlocks = 200;

// Walks the file block by block from a cursor; each block ends at a line end
// where one is near its end. The appends are false when the file no longer
// holds the block.
struct BlockCursor {
    BigTextEditFileMgr* mgr;
    qint64 size;
    // The scanner is given the encoding when the cursor is made, so both builders settle
    // loadWithCode first.
    BlockScanner scanner{mgr->file, mgr->loadWithCode};
    qint64 offset = 0;
    quint32 firstLine = 0;

    // A remainder of exactly kBlockSize counts as the last block. If every cut falls on a full
    // MiB, a 4 MiB file gives three full blocks and a last one.
    bool hasFullBlock() const { return offset + kBlockSize < size; }

    bool appendFullBlock()
    {
        short kind = 5;
        const int length = scanner.blockLength(offset, kBlockSize, kind);
        if (length == 0)
            return false;
        // One block left at kind 5 marks the whole record, as nothing here resets noLineEnd.
        if (kind == 5)
            mgr->noLineEnd = -1;
        return append(length);
    }

    bool appendLastBlock() { return append(size - offset); }

    bool append(qint64 length)
    {
        // Lines are counted before anything changes, so a failed append leaves the list and the
        // cursor as they were.
        const qint64 lines = scanner.countLines(offset, length);
        if (lines < 0)
            return false;
        mgr->blocks.append({offset, quint32(length), firstLine, quint32(lines)});
        firstLine += quint32(lines);
        offset += length;
        return true;
    }
};

// Indexing reads the file from start to end; the block display afterwards jumps.
void adviseIndexing(BigTextEditFileMgr* mgr, bool running)
{
    // Offset 0 with length 0 covers the file up to its end.
    posix_fadvise(mgr->file.handle(), 0, 0, running ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_NORMAL);
}

// False when the file no longer holds its first bytes.
bool detectCode(BigTextEditFileMgr* mgr, qint64 size)
{
    QByteArray head;
    if (!mgr->file.read(0, detectionLength(size), head))
        return false;
    mgr->loadWithCode = FileDecoder::getTextFileEncodeType(reinterpret_cast<const uchar*>(head.constData()),
                                                           head.size(), mgr->filePath, true);
    return true;
}

} // namespace

CODE_ID FileManager::recordCode(CODE_ID detected)
{
    const CODE_ID code = detected == CODE_DETECT ? Encode::s_openFileDefCode.load() : detected;
    return Encode::unitCode(code);
}

int FileManager::loadFileDataWithIndex(QString path, BigTextEditFileMgr*& mgr, bool inThread, bool forSearch)
{
    QMap<QString, BigTextEditFileMgr*>& records = forSearch ? m_bigTxtSearchFileMgr : m_bigTxtFileMgr;
    // This return and the next one leave the caller's mgr untouched; a failed or cancelled
    // indexing sets it to null.
    if (records.contains(path))
        return BLOCK_LOAD_REGISTERED;
    auto* record = new BigTextEditFileMgr;
    // An empty file has nothing to show in blocks.
    if (!record->file.open(path) || record->file.size() <= 0) {
        delete record;
        return BLOCK_LOAD_FAILED;
    }
    record->filePath = path;
    record->fileStamp = record->file.stamp();
    record->rwLock = new QReadWriteLock(QReadWriteLock::NonRecursive);
    mgr = record;
    adviseIndexing(record, true);

    // Search records are indexed here in full even when inThread is set, so a search has the
    // complete block list on return.
    const int indexed = inThread && !forSearch ? createBlockIndexThread(record) : createBlockIndex(record);
    if (indexed != 0) {
        record->destory();
        delete record;
        mgr = nullptr;
        return indexed == -1 ? BLOCK_LOAD_CANCELLED : BLOCK_LOAD_FAILED;
    }
    // The record is registered only after indexing succeeded or was handed to the worker, so
    // getBigFileEditMgr never finds one whose indexing failed at this stage.
    records.insert(path, record);
    return BLOCK_LOAD_OK;
}

int FileManager::createBlockIndex(BigTextEditFileMgr* mgr)
{
    const qint64 size = mgr->file.size();
    if (!detectCode(mgr, size))
        return -2;
    mgr->loadWithCode = recordCode(mgr->loadWithCode);
    const qint64 fullBlocks = size / kBlockSize;
    // Blocks can end short of kBlockSize, so there may be more of them than the division gives;
    // the extra ten are only spare room.
    mgr->blocks.reserve(int(fullBlocks + 10));

    std::unique_ptr<WorkProgress> progress;
    if (fullBlocks > kProgressAboveBlocks)
        progress = WorkProgress::start(tr("load big text file %1 in progress\nfile size %2, please wait ...")
                                           .arg(mgr->filePath, tranFileSize(size)),
                                       int(fullBlocks));

    BlockCursor cursor{mgr, size};
    while (cursor.hasFullBlock()) {
        if (!cursor.appendFullBlock())
            return -2;
        // Cancelling drops the blocks built so far, and the -1 makes the caller delete the record.
        if (progress && !progress->step()) {
            mgr->blocks.clear();
            return -1;
        }
    }
    if (!cursor.appendLastBlock())
        return -2;
    adviseIndexing(mgr, false);
    return 0;
}

int FileManager::createBlockIndexThread(BigTextEditFileMgr* mgr)
{
    const qint64 size = mgr->file.size();
    if (!detectCode(mgr, size))
        return -2;
    mgr->loadWithCode = recordCode(mgr->loadWithCode);
    mgr->blocks.reserve(int(size / kBlockSize + 10));

    BlockCursor cursor{mgr, size};
    for (int done = 0; cursor.hasFullBlock();) {
        if (!cursor.appendFullBlock())
            return -2;
        // With fewer than six full blocks the loop runs out and the last block is added below,
        // without any thread. At the sixth, the worker gets the rest from cursor.offset on, even
        // if only the last block remains.
        if (++done < kFirstBlocks)
            continue;
        mgr->loadState = BIG_LOAD_RUNNING;
        mgr->loadThread = new QThread();
        mgr->loadWorker = new BigFileLoadData(
            new BigFileLoadThreadParas_{mgr, cursor.offset, size, kBlockSize, mgr->loadWithCode});
        // Messages go through a receiver of the record's own, so that closing the
        // record drops what is still queued.
        mgr->msgReceiver = new QObject();
        // The receiver belongs to the thread that makes it, so messages emitted in the worker's
        // thread are queued and handled there, not in the worker.
        connect(mgr->loadWorker, &BigFileLoadData::s_msg, mgr->msgReceiver,
                [this](int code, BigTextEditFileMgr* pMgr, QString msg) { on_loadBigFileThread(code, pMgr, msg); });
        // The move comes before s_startLoad is emitted, so a slot of the worker connected to it in
        // the default way waits in the queue until the new thread runs its event loop.
        mgr->loadWorker->moveToThread(mgr->loadThread);
        // Everything the worker reads exists before its thread starts.
        emit mgr->loadWorker->s_startLoad();
        // The sequential advice stays in force here; on_loadBigFileThread ends it when the worker
        // has finished.
        mgr->loadThread->start(QThread::InheritPriority);
        return 0;
    }
    if (!cursor.appendLastBlock())
        return -2;
    adviseIndexing(mgr, false);
    return 0;
}

// Code 0 carries a text for the status line, 2 reports more blocks and 1 the end of the work.
void FileManager::on_loadBigFileThread(int code, BigTextEditFileMgr* pMgr, QString msg)
{
    auto widenRange = [this, pMgr] {
        int count;
        {
            // The lock is let go before the signal is emitted: rwLock is not recursive, and a slot
            // may want to take it for itself.
            BlockReadLocker locker(pMgr->rwLock);
            count = pMgr->blocks.size();
        }
        emit s_blocksIndexed(pMgr, count);
    };
    switch (code) {
    case 0:
        emit s_msg(msg, 3000);
        break;
    case 2:
        if (pMgr->pageView)
            widenRange();
        break;
    case 1:
        // The thread is taken down only for a record marked finished.
        if (pMgr->loadState != BIG_LOAD_FINISHED)
            break;
        if (pMgr->pageView)
            widenRange();
        // The order matters: quit ends the event loop, wait joins the thread, and only then may
        // the QThread and the worker living in it be deleted. The null pointers show that no
        // thread is left.
        pMgr->loadThread->quit();
        pMgr->loadThread->wait();
        delete pMgr->loadThread;
        pMgr->loadThread = nullptr;
        delete pMgr->loadWorker;
        pMgr->loadWorker = nullptr;
        adviseIndexing(pMgr, false);
        break;
    default:
        break;
    }
}
