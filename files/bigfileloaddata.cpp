#include "files/bigfileloaddata.h"

#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/linealign.h"


BigFileLoadData::BigFileLoadData(BigFileLoadThreadParas_* paras)
    : m_paras(paras)
{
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
    QByteArray bytes;

    quint32 firstLine;
    {
        BlockReadLocker locker(mgr->rwLock);
        const BlockIndex& last = mgr->blocks.last();
        firstLine = last.lineNumStart + last.lineNum;
    }

    const int stepPoints = size < (1LL << 30) ? 2 : 1;
    const qint64 totalBlocks = size / blockSize;
    int lastShown = int(500.0f / float(totalBlocks));
    int lastRange = lastShown;
    qint64 done = 5;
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

    while (offset + blockSize < size) {
        if (mgr->loadState == BIG_LOAD_CANCELLED)
            return;
        // With the byte after the window, which a UTF-16LE cut may keep.
        if (!mgr->file.read(offset, blockSize + 1, bytes))
            return stopShort();
        short kind = 5;
        int cut = findLineEndPosAlign(bytes.constData(), blockSize, kind, code);
        if (kind == 5)
            mgr->noLineEnd = -1;
        if (cut >= blockSize)
            cut = 0;
        const quint32 length = quint32(blockSize - cut);
        const int lines = getLineNumInBuf(bytes.constData(), int(length), code);
        if (mgr->loadState == BIG_LOAD_CANCELLED)
            return;
        {
            BlockWriteLocker locker(mgr->rwLock);
            mgr->blocks.append({offset, length, firstLine, quint32(lines)});
        }
        ++done;
        const int percent = int(float(done) * 100.0f / float(totalBlocks));
        if (percent - lastShown > stepPoints) {
            emit s_msg(0, nullptr, progress.arg(percent));
            lastShown = percent;
        }
        if (percent - lastRange > 10) {
            emit s_msg(2, mgr, progress.arg(lastShown));
            lastRange = percent;
        }
        firstLine += quint32(lines);
        offset += length;
    }
    if (mgr->loadState == BIG_LOAD_CANCELLED)
        return;
    if (!mgr->file.read(offset, int(size - offset), bytes))
        return stopShort();
    const int lines = getLineNumInBuf(bytes.constData(), int(size - offset), code);
    {
        BlockWriteLocker locker(mgr->rwLock);
        mgr->loadState = BIG_LOAD_FINISHED;
        mgr->blocks.append({offset, quint32(size - offset), firstLine, quint32(lines)});
    }
    emit s_msg(0, nullptr, progress.arg(100));
    emit s_msg(1, mgr, QString());
}
