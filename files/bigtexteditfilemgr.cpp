/*
 * Shuts down a block record and tells whether a block's bytes are gone from disk. Closing first
 * joins the indexing thread, because the worker shares the blocks and the lock that are freed
 * afterwards.
 */
#include "files/bigtexteditfilemgr.h"

#include "files/bigfileloaddata.h"
#include "files/blocklocker.h"

#include <QReadWriteLock>
#include <QThread>

void BigTextEditFileMgr::stopIndexing()
{
    if (loadThread) {
        int running = BIG_LOAD_RUNNING;
        // Only a running load becomes cancelled; a finished one keeps its state.
        loadState.compare_exchange_strong(running, BIG_LOAD_CANCELLED);
        loadThread->quit();
        loadThread->wait();
        delete loadThread;
        loadThread = nullptr;
    }
    delete loadWorker;
    loadWorker = nullptr;
    // The worker is gone: what it queued before stopping dies with its receiver.
    delete msgReceiver;
    msgReceiver = nullptr;
}

bool BigTextEditFileMgr::lostOnDisk(int block) const
{
    qint64 end;
    {
        BlockReadLocker locker(rwLock);
        if (block < 0 || block >= blocks.size())
            return false;
        const BlockIndex& b = blocks.at(block);
        end = b.fileOffset + b.fileSize;
    }
    const qint64 now = file.sizeNow();
    // A block at 4096 with 1000 bytes ends at 5096, so a size of 5000 means lost. A negative size
    // proves nothing and gives false.
    return now >= 0 && now < end;
}

void BigTextEditFileMgr::destory()
{
    stopIndexing();
    file.close();
    for (BlockIndex& block : blocks) {
        delete[] block.editedText;
        block.editedText = nullptr;
    }
    if (isModify)
        blocks.clear();
    delete rwLock;
    rwLock = nullptr;
    pageView = nullptr;
}
