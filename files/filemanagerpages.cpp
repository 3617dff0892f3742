// Hex pages and super-big pages: records that hold one page of a file and load
// another by address.
#include "files/filemanager.h"

#include "files/filedecoder.h"
#include "files/hexfilemgr.h"
#include "files/linealign.h"
#include "files/textfilerwmgr.h"

#include <QFile>
#include <cstring>

namespace {

constexpr qint64 kHexWholeFileMax = 1024000;
constexpr int kHexPageSize = 4096;

// Reads up to length bytes from offset; the count read, -1 when seeking fails.
int readAt(QFile* file, qint64 offset, char* buffer, int length)
{
    if (!file->seek(offset))
        return -1;
    return fileread(file, buffer, length);
}

// End cut of a super-big page read into buffer[0, n): bytes to drop at its end.
// A page never claims a byte it did not read, so a cut past the buffer is none.
int pageEndCut(TextFileRwMgr* mgr, char* buffer, int n)
{
    if (mgr->file->pos() >= mgr->fileSize)
        return 0;
    const int cut = findLineEndPosAlign(buffer, n, mgr->lineEndCutKind, mgr->loadWithCode);
    return qMax(cut, 0);
}

} // namespace

bool FileManager::loadFileData(QString path, HexFileMgr*& mgr)
{
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        delete file;
        return false;
    }
    const qint64 size = file->size();
    const bool whole = size <= kHexWholeFileMax;
    const int pageSize = whole ? int(kHexWholeFileMax) : kHexPageSize;
    char* buffer = new char[pageSize + 1];
    const int n = fileread(file, buffer, pageSize);
    if (n < qMin<qint64>(size, pageSize)) {
        file->close();
        delete file;
        delete[] buffer;
        return false;
    }

    HexFileMgr* record = m_hexFileMgr.value(path, nullptr);
    if (record) {
        // A record whose file was let go before a replacement has none.
        if (record->file) {
            record->file->close();
            delete record->file;
        }
        delete[] record->contentBuf;
    } else {
        record = new HexFileMgr;
        record->filePath = path;
        record->reserved = 64;
        m_hexFileMgr.insert(path, record);
    }
    record->file = file;
    record->fileSize = size;
    record->fileOffset = file->pos();
    record->contentBuf = buffer;
    record->contentRealSize = n;
    record->onetimeRead = whole;
    mgr = record;
    return true;
}

int FileManager::loadFileFromAddr(QString path, long long addr, HexFileMgr*& mgr)
{
    HexFileMgr* record = getHexFileHand(path);
    if (!record || !record->file)
        return PAGE_LOAD_FAILED;
    if (addr < 0 || addr >= record->fileSize)
        return PAGE_LOAD_OUTSIDE;
    char* buffer = new char[kHexPageSize + 1];
    const int n = readAt(record->file, addr & ~15LL, buffer, kHexPageSize);
    if (n <= 0) {
        delete[] buffer;
        return PAGE_LOAD_FAILED;
    }
    record->fileOffset = record->file->pos();
    delete[] record->contentBuf;
    record->contentBuf = buffer;
    record->contentRealSize = n;
    mgr = record;
    return PAGE_LOAD_OK;
}

int FileManager::loadRwFileData(QString path, TextFileRwMgr*& mgr, PX_LINE_FORM& lineEnd)
{
    if (m_superBigTxtFileMgr.contains(path))
        return RW_LOAD_REGISTERED;
    // Viewing never writes: the window's save writes a new file and replaces this one.
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        delete file;
        return RW_LOAD_FAILED;
    }
    char* buffer = new char[kSuperBigPageSize + 1];
    const int n = fileread(file, buffer, kSuperBigPageSize);
    if (n <= 0) {
        file->close();
        delete file;
        delete[] buffer;
        return RW_LOAD_FAILED;
    }
    buffer[n] = 0;

    auto* record = new TextFileRwMgr;
    record->filePath = path;
    record->file = file;
    record->fileSize = file->size();
    record->fileStamp = BigFileWriter::Stamp::ofDescriptor(file->handle());
    record->loadWithCode = recordCode(FileDecoder::getTextFileEncodeType(
        reinterpret_cast<const unsigned char*>(buffer), n, path, true));
    record->lineEndCutKind = 0;
    const int cut = pageEndCut(record, buffer, n);
    if (cut > 0) {
        buffer[n - cut] = 0;
        const int end = n - cut;
        if (end >= 2 && buffer[end - 1] == '\r')
            lineEnd = MAC_LINE;
        else if (end >= 2 && buffer[end - 1] == '\n')
            lineEnd = buffer[end - 2] == '\r' ? DOS_LINE : UNIX_LINE;
        file->seek(file->pos() - cut);
    }
    record->fileOffset = file->pos();
    record->contentRealSize = n - cut;
    record->contentBuf = buffer;
    m_superBigTxtFileMgr.insert(path, record);
    mgr = record;
    return RW_LOAD_OK;
}

int FileManager::loadFileFromAddr(QString path, long long addr, TextFileRwMgr*& mgr)
{
    TextFileRwMgr* record = getBigFileRwMgr(path);
    if (!record || !record->file)
        return PAGE_LOAD_FAILED;
    if (addr < 0 || addr >= record->fileSize)
        return PAGE_LOAD_OUTSIDE;

    const qint64 first = (addr + kSuperBigPageSize - 1) / kSuperBigPageSize - 1;
    // Consecutive pages meet exactly, so the page of an address is the first one
    // tried or a neighbour; a file that changed under the record ends the search.
    for (int j = 0, attempt = 0; attempt < 3; ++attempt) {
        const qint64 start = (first + j) * kSuperBigPageSize - kCutWindow;
        const qint64 readFrom = qMax<qint64>(start, 0);
        const int want = start < 0 ? kSuperBigPageSize : kSuperBigPageSize + kCutWindow;
        char* buffer = new char[want + 1];
        const int n = readAt(record->file, readFrom, buffer, want);
        if (n <= 0) {
            delete[] buffer;
            return PAGE_LOAD_FAILED;
        }
        buffer[n] = 0;
        const int cut = pageEndCut(record, buffer, n);
        buffer[n - cut] = 0;
        int lead = 0;
        if (start >= 0) {
            lead = findLineStartPosAglin(start, buffer, n, record->lineStartCutKind, record->loadWithCode);
            if (lead >= 1 && lead < n - cut)
                memmove(buffer, buffer + lead, size_t(n - cut - lead + 1));
            else
                lead = 0;
        } else {
            record->lineStartCutKind = 1;
        }
        record->fileOffset = record->file->pos() - cut;
        if (cut > 0)
            record->file->seek(record->fileOffset);
        delete[] record->contentBuf;
        record->contentBuf = buffer;
        record->contentRealSize = n - cut - lead;

        const qint64 pageStart = record->fileOffset - record->contentRealSize;
        if (pageStart <= addr && addr < record->fileOffset) {
            mgr = record;
            return PAGE_LOAD_OK;
        }
        j += record->fileOffset <= addr ? 1 : -1;
    }
    return PAGE_LOAD_FAILED;
}
