/*
 * Replaces a run of bytes in a file on disk in one of three ways: overwriting it where it stands,
 * rewriting the file's tail while a synced copy exists, or streaming the result into a different
 * file. Each way first opens the existing file and compares the bytes at offset with oldBytes, so
 * an edit based on stale content ends as WRITE_FILE_CHANGED before anything is written. System
 * errors travel as errno values in code until reason turns them into text. Descriptors sit in
 * UniqueFd, so early returns close them.
 */
#include "compare/hex/hexbytewriter.h"

#include "app/fdio.h"
#include "files/bigfilewriter.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = HexByteWriter::Outcome_;

Outcome outcome(HexByteWriter::Result result, const QString& error = QString())
{
    Outcome o;
    o.result = result;
    o.error = error;
    return o;
}

QString reason(const QString& path, int code)
{
    return QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
}

// Opens the user's file without creating it; a pipe at the path cannot hang us.
int openExisting(const QString& path, int access, int& code)
{
    UniqueFd fd(::open(QFile::encodeName(path).constData(), access | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isValid()) {
        code = errno;
        return -1;
    }
    struct stat st;
    // The type is read from the open descriptor, not the path, so it belongs to the very file used
    // afterwards; a directory or device ends as EINVAL.
    code = ::fstat(fd.get(), &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (!code && !clearNonBlocking(fd.get()))
        code = errno;
    return code ? -1 : fd.release();
}

qint64 sizeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

// Whether the file at offset still holds expected.
Outcome checkShown(int fd, const QString& path, qint64 offset, const QByteArray& expected)
{
    const qint64 size = sizeOf(fd);
    if (size < 0)
        return outcome(HexByteWriter::WRITE_FAILED, reason(path, errno));
    // With nothing expected, offset may equal size: in a 10-byte file, offset 10 and no bytes
    // passes, while offset 9 and two bytes reaches 11 and fails.
    if (offset < 0 || offset + expected.size() > size)
        return outcome(HexByteWriter::WRITE_FILE_CHANGED);
    QByteArray actual(expected.size(), Qt::Uninitialized);
    if (const int code = readAllAt(fd, actual.data(), actual.size(), offset))
        return outcome(code == ENODATA ? HexByteWriter::WRITE_FILE_CHANGED : HexByteWriter::WRITE_FAILED,
                       reason(path, code));
    return outcome(actual == expected ? HexByteWriter::WRITE_DONE : HexByteWriter::WRITE_FILE_CHANGED);
}

} // namespace

// Needs newBytes as long as oldBytes: nothing here moves the tail, so three bytes written over two
// would also replace the byte after them. WRITE_DONE from checkShown means only that the shown
// bytes still match.
HexByteWriter::Outcome_ HexByteWriter::writeInPlace(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                                    const QByteArray& newBytes)
{
    int code = 0;
    UniqueFd fd(openExisting(path, O_RDWR, code));
    if (!fd.isValid())
        return outcome(WRITE_OPEN_FAILED, reason(path, code));
    Outcome shown = checkShown(fd.get(), path, offset, oldBytes);
    if (shown.result != WRITE_DONE)
        return shown;
    if ((code = writeAllAt(fd.get(), newBytes.constData(), newBytes.size(), offset)) || (code = syncAndClose(fd)))
        return outcome(WRITE_FAILED, reason(path, code));
    return outcome(WRITE_DONE);
}

HexByteWriter::Outcome_ HexByteWriter::rewriteInPlace(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                                      const QByteArray& newBytes)
{
    int code = 0;
    UniqueFd fd(openExisting(path, O_RDWR, code));
    if (!fd.isValid())
        return outcome(WRITE_OPEN_FAILED, reason(path, code));
    const qint64 size = sizeOf(fd.get());
    if (size < 0)
        return outcome(WRITE_FAILED, reason(path, errno));
    // The document showed a file within the limit; a longer one has changed.
    if (size > kRewriteLimit)
        return outcome(WRITE_FILE_CHANGED);
    QByteArray content(int(size), Qt::Uninitialized);
    if ((code = readAllAt(fd.get(), content.data(), content.size(), 0)))
        return outcome(code == ENODATA ? WRITE_FILE_CHANGED : WRITE_FAILED, reason(path, code));
    if (offset < 0 || offset + oldBytes.size() > content.size() || content.mid(int(offset), oldBytes.size()) != oldBytes)
        return outcome(WRITE_FILE_CHANGED);
    content.replace(int(offset), oldBytes.size(), newBytes);

    // The complete new content is on disk, in a file of our own created
    // exclusively beside the file, before the file changes.
    QByteArray copyName = QFile::encodeName(path + "_tmp") + ".XXXXXX";
    UniqueFd copy(::mkostemp(copyName.data(), O_CLOEXEC));
    if (!copy.isValid())
        return outcome(WRITE_FAILED, reason(QFile::decodeName(copyName), errno));
    // mkostemp replaces the X's inside copyName itself, so the real path can be taken from it only
    // now.
    const QString copyPath = QFile::decodeName(copyName);
    // For failures before the first overwrite: the file still has its old bytes, so the copy is
    // not needed. The error comes in as a value, so unlink cannot change it.
    auto dropCopy = [&](int error, const QString& where) {
        ::unlink(copyName.constData());
        return outcome(WRITE_FAILED, reason(where, error));
    };
    if ((code = writeAllAt(copy.get(), content.constData(), content.size(), 0)) || (code = syncAndClose(copy))
        || (code = syncFolderOf(copyPath)))
        return dropCopy(code, copyPath);
    // Asked before the first overwrite, so a refusal can still end in dropCopy.
    if ((code = reserveRoom(fd.get(), content.size())))
        return dropCopy(code, path);

    // From the first byte written on, the copy is what holds the edit.
    auto keepCopy = [&](int error) {
        Outcome o = outcome(WRITE_COPY_LEFT, reason(path, error));
        o.copyPath = copyPath;
        return o;
    };
    // Bytes before offset stay as they are. Replacing 4 bytes at offset 2 by 1 in a 10-byte file
    // writes 5 bytes from there, and the truncation to 7 then cuts the 3 left over.
    if ((code = writeAllAt(fd.get(), content.constData() + offset, content.size() - offset, offset)))
        return keepCopy(code);
    if (::ftruncate(fd.get(), content.size()) != 0)
        return keepCopy(errno);
    // The copy may go only after this sync; until then it can be the only complete version on
    // disk.
    if ((code = syncAndClose(fd)))
        return keepCopy(code);
    ::unlink(copyName.constData());
    syncFolderOf(copyPath);
    return outcome(WRITE_DONE);
}

HexByteWriter::Outcome_ HexByteWriter::rewriteToNewFile(const QString& path, qint64 offset,
                                                        const QByteArray& oldBytes, const QByteArray& newBytes,
                                                        const QString& target, const Progress& progress)
{
    int code = 0;
    UniqueFd in(openExisting(path, O_RDONLY, code));
    if (!in.isValid())
        return outcome(WRITE_OPEN_FAILED, reason(path, code));
    // Compares the open file with what target leads to, not the two path strings.
    if (BigFileWriter::Stamp::ofPath(target).sameFile(BigFileWriter::Stamp::ofDescriptor(in.get())))
        return outcome(WRITE_SAME_FILE);
    Outcome shown = checkShown(in.get(), path, offset, oldBytes);
    if (shown.result != WRITE_DONE)
        return shown;
    const QString refused = BigFileWriter::refusal(target);
    if (!refused.isEmpty())
        return outcome(WRITE_CREATE_FAILED, refused);

    const qint64 size = sizeOf(in.get());
    BigFileWriter out(target);
    QString error;
    if (!out.begin(size - oldBytes.size() + newBytes.size(), &error))
        return outcome(WRITE_CREATE_FAILED, error);
    // Copies [from, to) of the file a chunk at a time; the writer removes its
    // unfinished file when it goes.
    Result failure = WRITE_FAILED;
    // An empty range, as before an edit at offset 0, copies nothing and returns true. progress is
    // optional and asked after each chunk; a false from it turns failure into WRITE_CANCELLED,
    // which is then returned below.
    auto copyRange = [&](qint64 from, qint64 to) {
        for (; from < to; from += kRewriteLimit) {
            if (!out.copy(in.get(), from, qMin(to - from, kRewriteLimit), &error))
                return false;
            if (progress && !progress()) {
                failure = WRITE_CANCELLED;
                return false;
            }
        }
        return true;
    };
    if (!copyRange(0, offset) || !out.write(newBytes.constData(), newBytes.size(), &error)
        || !copyRange(offset + oldBytes.size(), size))
        return outcome(failure, error);
    // Reached only once head, new bytes and tail are written in that order; each earlier return
    // leaves the writer uncommitted.
    if (!out.commit(&error))
        return outcome(WRITE_FAILED, error);
    return outcome(WRITE_DONE);
}
