// Big text in blocks: the block index of a mapped file, built at once or, after
// the first blocks, by a worker thread.
#include "files/filemanager.h"

#include "app/vlxhelpers.h"
#include "app/workprogress.h"
#include "files/bigfileloaddata.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filedecoder.h"
#include "files/linealign.h"

#include <QFile>
#include <QThread>
#include <climits>
#include <memory>
#include <sys/mman.h>

namespace {

constexpr int kBlockSize = 1048576;
constexpr int kFirstBlocks = 6;
constexpr qint64 kProgressAboveBlocks = 200;

// Walks the mapped file block by block from a cursor; each block ends at a line
// end where one is near its end.
struct BlockCursor {
    BigTextEditFileMgr* mgr;
    qint64 size;
    qint64 offset = 0;
    quint32 firstLine = 0;

    const char* bytes() const { return reinterpret_cast<const char*>(mgr->fileMapAddr); }
    bool hasFullBlock() const { return offset + kBlockSize < size; }

    void appendFullBlock()
    {
        short kind = 5;
        int cut = findLineEndPosAlign(bytes() + offset, kBlockSize, kind, mgr->loadWithCode);
        if (kind == 5)
            mgr->noLineEnd = -1;
        if (cut >= kBlockSize)
            cut = 0;
        append(quint32(kBlockSize - cut));
    }

    void appendLastBlock() { append(quint32(size - offset)); }

    void append(quint32 length)
    {
        const int lines = getLineNumInBuf(bytes() + offset, int(length), mgr->loadWithCode);
        mgr->blocks.append({offset, length, firstLine, quint32(lines)});
        firstLine += quint32(lines);
        offset += length;
    }
};

// Indexing reads the map from start to end; the block display afterwards jumps.
void adviseIndexing(BigTextEditFileMgr* mgr, bool running)
{
    posix_madvise(mgr->fileMapAddr, size_t(mgr->file->size()), running ? POSIX_MADV_SEQUENTIAL : POSIX_MADV_NORMAL);
}

void detectCode(BigTextEditFileMgr* mgr, qint64 size)
{
    mgr->loadWithCode =
        FileDecoder::getTextFileEncodeType(mgr->fileMapAddr, detectionLength(size), mgr->filePath, true);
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
    if (records.contains(path))
        return BLOCK_LOAD_REGISTERED;
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return BLOCK_LOAD_FAILED;
    }
    // An empty file, or one the system cannot map, has nothing to show in blocks.
    const qint64 size = file->size();
    uchar* bytes = size > 0 ? file->map(0, size) : nullptr;
    if (!bytes) {
        file->close();
        delete file;
        return BLOCK_LOAD_FAILED;
    }

    auto* record = new BigTextEditFileMgr;
    record->filePath = path;
    record->file = file;
    record->fileMapAddr = bytes;
    record->fileStamp = BigFileWriter::Stamp::ofDescriptor(file->handle());
    record->rwLock = new QReadWriteLock(QReadWriteLock::NonRecursive);
    mgr = record;
    adviseIndexing(record, true);

    if (inThread && !forSearch) {
        createBlockIndexThread(record);
    } else if (createBlockIndex(record) != 0) {
        record->destory();
        delete record;
        mgr = nullptr;
        return BLOCK_LOAD_CANCELLED;
    }
    records.insert(path, record);
    return BLOCK_LOAD_OK;
}

int FileManager::createBlockIndex(BigTextEditFileMgr* mgr)
{
    const qint64 size = mgr->file->size();
    detectCode(mgr, size);
    mgr->loadWithCode = recordCode(mgr->loadWithCode);
    const qint64 fullBlocks = size / kBlockSize;
    mgr->blocks.reserve(int(fullBlocks + 10));

    std::unique_ptr<WorkProgress> progress;
    if (fullBlocks > kProgressAboveBlocks)
        progress = WorkProgress::start(tr("load big text file %1 in progress\nfile size %2, please wait ...")
                                           .arg(mgr->filePath, tranFileSize(size)),
                                       int(fullBlocks));

    BlockCursor cursor{mgr, size};
    while (cursor.hasFullBlock()) {
        cursor.appendFullBlock();
        if (progress && !progress->step()) {
            mgr->blocks.clear();
            return -1;
        }
    }
    cursor.appendLastBlock();
    adviseIndexing(mgr, false);
    return 0;
}

int FileManager::createBlockIndexThread(BigTextEditFileMgr* mgr)
{
    const qint64 size = mgr->file->size();
    detectCode(mgr, size);
    mgr->loadWithCode = recordCode(mgr->loadWithCode);
    mgr->blocks.reserve(int(size / kBlockSize + 10));

    BlockCursor cursor{mgr, size};
    for (int done = 0; cursor.hasFullBlock();) {
        cursor.appendFullBlock();
        if (++done < kFirstBlocks)
            continue;
        mgr->loadState = BIG_LOAD_RUNNING;
        mgr->loadThread = new QThread();
        mgr->loadWorker = new BigFileLoadData(
            new BigFileLoadThreadParas_{mgr, cursor.offset, size, kBlockSize, mgr->loadWithCode});
        // Messages go through a receiver of the record's own, so that closing the
        // record drops what is still queued.
        mgr->msgReceiver = new QObject();
        connect(mgr->loadWorker, &BigFileLoadData::s_msg, mgr->msgReceiver,
                [this](int code, BigTextEditFileMgr* pMgr, QString msg) { on_loadBigFileThread(code, pMgr, msg); });
        mgr->loadWorker->moveToThread(mgr->loadThread);
        // Everything the worker reads exists before its thread starts.
        emit mgr->loadWorker->s_startLoad();
        mgr->loadThread->start(QThread::InheritPriority);
        return 0;
    }
    cursor.appendLastBlock();
    adviseIndexing(mgr, false);
    return 0;
}

void FileManager::on_loadBigFileThread(int code, BigTextEditFileMgr* pMgr, QString msg)
{
    auto widenRange = [this, pMgr] {
        int count;
        {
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
        if (pMgr->loadState != BIG_LOAD_FINISHED)
            break;
        if (pMgr->pageView)
            widenRange();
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
