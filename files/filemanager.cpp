/*
 * Finds and releases the records kept per path of files open in blocks, hex pages or super-big
 * pages, and numbers untitled documents. The loaders register a record in the map for its mode,
 * the getters lend it out or return null, and the close functions take it from the map before
 * freeing it, so later lookups miss it. Pointers got from a getter are therefore dead once that
 * path is closed.
 */
#include "files/filemanager.h"

#include "app/vlxhelpers.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/hexfilemgr.h"
#include "files/textblockcachefilemgr.h"
#include "files/textfilerwmgr.h"

#include <QFile>


FileManager* FileManager::getInstance()
{
    static FileManager instance;
    return &instance;
}

FileManager::~FileManager()
{
    // An indexing thread still running at exit is stopped and joined.
    for (BigTextEditFileMgr* mgr : m_bigTxtFileMgr)
        mgr->destory();
    // Search records live in a map of their own, so one path can be registered in both.
    for (BigTextEditFileMgr* mgr : m_bigTxtSearchFileMgr)
        mgr->destory();
    // Hex pages whose tabs never closed (a window deleted at exit).
    for (const QString& path : m_hexFileMgr.keys())
        closeHexFileHand(path);
}

int FileManager::getNextNewFileId()
{
    if (m_newFileCount == 0) {
        m_nextNewFileId = 0;
        m_freeNewFileIdList.clear();
    }
    int id;
    // A freed number goes before the counter, even a lower counter. With 0 to 3 in use, closing 2,
    // 3 and 1 leaves 2 in the free list and the counter at 1, so the next numbers are 2, 1 and
    // then 3.
    if (!m_freeNewFileIdList.isEmpty()) {
        id = m_freeNewFileIdList.firstKey();
        m_freeNewFileIdList.remove(id);
    } else {
        // A rewound counter may meet numbers still in use above it: they are skipped.
        while (m_newFileIdList.contains(m_nextNewFileId))
            ++m_nextNewFileId;
        id = m_nextNewFileId++;
    }
    m_newFileIdList.insert(id, true);
    ++m_newFileCount;
    return id;
}

void FileManager::delNewFileNode(int id)
{
    --m_newFileCount;
    if (!m_newFileIdList.contains(id))
        return;
    // Closing the highest number rewinds the counter instead of filling the free list. The map is
    // sorted by number, and the check above means lastKey never meets an empty map.
    if (id == m_newFileIdList.lastKey())
        m_nextNewFileId = id;
    else
        m_freeNewFileIdList.insert(id, true);
    m_newFileIdList.remove(id);
}

int FileManager::getCurrentNewFileCount() const
{
    return m_newFileCount;
}

HexFileMgr* FileManager::getHexFileHand(QString path)
{
    return m_hexFileMgr.value(path, nullptr);
}

BigTextEditFileMgr* FileManager::getBigFileEditMgr(QString path, bool forSearch)
{
    return (forSearch ? m_bigTxtSearchFileMgr : m_bigTxtFileMgr).value(path, nullptr);
}

TextFileRwMgr* FileManager::getBigFileRwMgr(QString path)
{
    return m_superBigTxtFileMgr.value(path, nullptr);
}

TextBlockCacheFileMgr* FileManager::getTextBlockCacheFileMgr(QString path)
{
    return m_txtBlockCacheFileMgr.value(path, nullptr);
}

int FileManager::getBigFileBlockId(QString path, quint32 line)
{
    BigTextEditFileMgr* mgr = getBigFileEditMgr(path, false);
    if (!mgr)
        return -1;
    // The indexing thread may still be adding blocks, so the list is read under the lock. A line
    // past the blocks indexed so far gives -1.
    BlockReadLocker locker(mgr->rwLock);
    for (int i = 0; i < mgr->blocks.size(); ++i) {
        const BlockIndex& b = mgr->blocks.at(i);
        if (b.lineNumStart <= line && line < b.lineNumStart + b.lineNum)
            return i;
    }
    return -1;
}

int FileManager::getTextBlockCacheFileBlockId(QString path, quint32 line)
{
    TextBlockCacheFileMgr* mgr = getTextBlockCacheFileMgr(path);
    if (!mgr)
        return -1;
    for (int i = 0; i < mgr->blocks.size(); ++i) {
        const BlockCacheIndex* b = mgr->blocks.at(i);
        if (quint32(b->lineNumStart) <= line && line < quint32(b->lineNumStart) + quint32(b->lineNum))
            return i;
    }
    return -1;
}

void FileManager::closeHexFileHand(QString path)
{
    HexFileMgr* mgr = m_hexFileMgr.take(path);
    if (!mgr)
        return;
    if (mgr->file) {
        mgr->file->close();
        delete mgr->file;
    }
    delete[] mgr->contentBuf;
    delete mgr;
}

void FileManager::closeBigTextRoFileHand(QString path, bool forSearch)
{
    getRegularFilePath(path);
    BigTextEditFileMgr* mgr = (forSearch ? m_bigTxtSearchFileMgr : m_bigTxtFileMgr).take(path);
    if (!mgr)
        return;
    // An indexing thread must be stopped and joined before the record it works on is deleted.
    mgr->destory();
    delete mgr;
}

void FileManager::closeBigTextRwFileHand(QString path)
{
    TextFileRwMgr* mgr = m_superBigTxtFileMgr.take(path);
    if (!mgr)
        return;
    mgr->destory();
    delete mgr;
}

void FileManager::closeTextBlockCacheFileHand(QString path)
{
    // For an unknown path take gives null, and deleting null does nothing.
    delete m_txtBlockCacheFileMgr.take(path);
}

int fileread(QFile* file, char* buffer, int length)
{
    return readfile(*file, buffer, length);
}

int filewrite(QFile* file, char* buffer, int length)
{
    return writefile(*file, buffer, length);
}
