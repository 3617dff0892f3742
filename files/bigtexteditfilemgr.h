#pragma once
// Record of a file open in blocks: the file, read in place, and its block
// index, which an indexing thread may still be extending.
#include "files/bigfilewriter.h"
#include "files/blockindex.h"
#include "files/encode.h"
#include "files/inplacefile.h"

#include <QString>
#include <QVector>
#include <atomic>

class BigFileLoadData;
class BigTextRwEdit;
class QObject;
class QReadWriteLock;
class QThread;

// Load states of a block record.
enum BigTextLoadState : int {
    BIG_LOAD_NONE = 0,      // indexed at once
    BIG_LOAD_RUNNING = 1,   // the worker is indexing
    BIG_LOAD_FINISHED = 2,
    BIG_LOAD_CANCELLED = 3,
};

class BigTextEditFileMgr {
public:
    // Stops and joins the indexing thread, closes the file, frees the
    // edited block texts and the lock. The page view is not deleted.
    void destory();
    // Stops and joins the indexing thread; the blocks indexed so far stay.
    void stopIndexing();
    // The file was cut short before the end of the block: its bytes cannot be
    // shown, however often asked (a lock held by the indexer only delays).
    bool lostOnDisk(int block) const;

    QString filePath;
    InPlaceFile file;
    BigFileWriter::Stamp fileStamp;      // of the file as it was opened
    BigTextRwEdit* pageView = nullptr;   // not owned
    int curBlockIndex = 0;
    CODE_ID loadWithCode = CODE_DETECT;
    PX_LINE_FORM lineEndType = PX_LINE_FORM(0);
    short isModify = 0;
    std::atomic<short> noLineEnd{0};     // -1 once a block was cut without a line end or space
    QReadWriteLock* rwLock = nullptr;    // guards blocks and loadState against the worker
    QThread* loadThread = nullptr;
    std::atomic<int> loadState{BIG_LOAD_NONE};
    QVector<BlockIndex> blocks;

    // The worker of the indexing run and the GUI-side receiver of its messages:
    // deleting the receiver drops the messages still queued for a closed record.
    BigFileLoadData* loadWorker = nullptr;
    QObject* msgReceiver = nullptr;
};
