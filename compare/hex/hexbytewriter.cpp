#include "compare/hex/hexbytewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = HexByteWriter::Outcome_;

QString tr(const char* text)
{
    return QCoreApplication::translate("HexByteWriter", text);
}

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

// A descriptor closed on every early return; close() reports the close itself.
class Fd {
public:
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Syncs and closes; 0 or the error of the first step that failed.
    int syncAndClose()
    {
        int code = ::fsync(m_fd) == 0 ? 0 : errno;
        if (::close(m_fd) != 0 && code == 0)
            code = errno;
        m_fd = -1;
        return code;
    }

private:
    int m_fd;
};

// Opens the user's file without creating it; a pipe at the path cannot hang us.
int openExisting(const QString& path, int access, int& code)
{
    const int fd = ::open(QFile::encodeName(path).constData(), access | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        code = errno;
        return -1;
    }
    struct stat st;
    code = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (code) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        code = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads length bytes at offset; 0, ENODATA when the file ended first, or the error.
int readAll(int fd, char* data, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, data + done, size_t(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENODATA;
        done += n;
    }
    return 0;
}

// Writes length bytes at offset; 0 or the error.
int writeAll(int fd, const char* data, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

bool isFull(int code)
{
    return code == ENOSPC || code == EDQUOT || code == EFBIG;
}

// Takes room for length bytes; 0, or a full disk. File systems that cannot
// reserve room are written as they are.
int reserve(int fd, qint64 length)
{
    if (length > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) != 0 && isFull(errno))
        return errno;
    return 0;
}

// Makes a new or removed entry of the folder survive a crash.
int syncFolderOf(const QString& path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    Fd fd(dir);
    // File systems that cannot sync a folder answer EINVAL: nothing to wait for there.
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// A new file of ours beside base, created exclusively with mode 0600.
int createBeside(const QString& base, QByteArray& name, int& code)
{
    name = QFile::encodeName(base) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        code = errno;
    return fd;
}

// Whether the file at offset still holds expected.
Outcome checkShown(int fd, const QString& path, qint64 size, qint64 offset, const QByteArray& expected)
{
    if (offset < 0 || offset + expected.size() > size)
        return outcome(HexByteWriter::WRITE_FILE_CHANGED);
    QByteArray actual(expected.size(), Qt::Uninitialized);
    if (const int code = readAll(fd, actual.data(), actual.size(), offset))
        return outcome(code == ENODATA ? HexByteWriter::WRITE_FILE_CHANGED : HexByteWriter::WRITE_FAILED,
                       reason(path, code));
    return outcome(actual == expected ? HexByteWriter::WRITE_DONE : HexByteWriter::WRITE_FILE_CHANGED);
}

} // namespace

HexByteWriter::Outcome_ HexByteWriter::writeInPlace(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                                    const QByteArray& newBytes)
{
    int code = 0;
    Fd fd(openExisting(path, O_RDWR, code));
    if (!fd.isValid())
        return outcome(WRITE_OPEN_FAILED, reason(path, code));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return outcome(WRITE_FAILED, reason(path, errno));
    Outcome shown = checkShown(fd.get(), path, st.st_size, offset, oldBytes);
    if (shown.result != WRITE_DONE)
        return shown;
    if ((code = writeAll(fd.get(), newBytes.constData(), newBytes.size(), offset)))
        return outcome(WRITE_FAILED, reason(path, code));
    if ((code = fd.syncAndClose()))
        return outcome(WRITE_FAILED, reason(path, code));
    return outcome(WRITE_DONE);
}

HexByteWriter::Outcome_ HexByteWriter::rewriteInPlace(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                                      const QByteArray& newBytes)
{
    int code = 0;
    Fd fd(openExisting(path, O_RDWR, code));
    if (!fd.isValid())
        return outcome(WRITE_OPEN_FAILED, reason(path, code));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return outcome(WRITE_FAILED, reason(path, errno));
    // The document showed a file within the limit; a longer one has changed.
    if (st.st_size > kRewriteLimit)
        return outcome(WRITE_FILE_CHANGED);
    QByteArray content(int(st.st_size), Qt::Uninitialized);
    if ((code = readAll(fd.get(), content.data(), content.size(), 0)))
        return outcome(code == ENODATA ? WRITE_FILE_CHANGED : WRITE_FAILED, reason(path, code));
    if (offset < 0 || offset + oldBytes.size() > content.size() || content.mid(int(offset), oldBytes.size()) != oldBytes)
        return outcome(WRITE_FILE_CHANGED);
    content.replace(int(offset), oldBytes.size(), newBytes);

    // The complete new content is on disk before the file changes.
    QByteArray copyName;
    Fd copy(createBeside(path + "_tmp", copyName, code));
    if (!copy.isValid())
        return outcome(WRITE_FAILED, reason(QFile::decodeName(copyName), code));
    const QString copyPath = QFile::decodeName(copyName);
    auto dropCopy = [&](int error, const QString& where) {
        ::unlink(copyName.constData());
        return outcome(WRITE_FAILED, reason(where, error));
    };
    if ((code = writeAll(copy.get(), content.constData(), content.size(), 0)) || (code = copy.syncAndClose())
        || (code = syncFolderOf(copyPath)))
        return dropCopy(code, copyPath);
    if ((code = reserve(fd.get(), content.size())))
        return dropCopy(code, path);

    // From the first byte written on, the copy is what holds the edit.
    auto keepCopy = [&](int error) {
        Outcome o = outcome(WRITE_COPY_LEFT, reason(path, error));
        o.copyPath = copyPath;
        return o;
    };
    const qint64 changedFrom = offset;
    if ((code = writeAll(fd.get(), content.constData() + changedFrom, content.size() - changedFrom, changedFrom)))
        return keepCopy(code);
    if (::ftruncate(fd.get(), content.size()) != 0)
        return keepCopy(errno);
    if ((code = fd.syncAndClose()))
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
    Fd in(openExisting(path, O_RDONLY, code));
    if (!in.isValid())
        return outcome(WRITE_OPEN_FAILED, reason(path, code));
    struct stat source;
    if (::fstat(in.get(), &source) != 0)
        return outcome(WRITE_FAILED, reason(path, errno));
    struct stat there;
    if (::stat(QFile::encodeName(target).constData(), &there) == 0 && there.st_dev == source.st_dev
        && there.st_ino == source.st_ino)
        return outcome(WRITE_SAME_FILE);
    Outcome shown = checkShown(in.get(), path, source.st_size, offset, oldBytes);
    if (shown.result != WRITE_DONE)
        return shown;

    QByteArray tempName;
    Fd out(createBeside(target, tempName, code));
    if (!out.isValid())
        return outcome(WRITE_CREATE_FAILED, reason(target, code));
    auto abandon = [&](Result result, const QString& error) {
        ::unlink(tempName.constData());
        return outcome(result, error);
    };
    const QString tempPath = QFile::decodeName(tempName);
    const qint64 size = source.st_size;
    const qint64 newSize = size - oldBytes.size() + newBytes.size();
    if ((code = reserve(out.get(), newSize)))
        return abandon(WRITE_FAILED, reason(tempPath, code));

    QByteArray buffer(int(kRewriteLimit), Qt::Uninitialized);
    qint64 written = 0;
    // Copies [from, to) of the file; false when it failed or was cancelled.
    Result failure = WRITE_FAILED;
    QString error;
    auto copyRange = [&](qint64 from, qint64 to) {
        while (from < to) {
            const qint64 n = std::min(to - from, kRewriteLimit);
            if ((code = readAll(in.get(), buffer.data(), n, from))) {
                error = code == ENODATA ? tr("%1 ended before its last byte was read").arg(path) : reason(path, code);
                return false;
            }
            if ((code = writeAll(out.get(), buffer.constData(), n, written))) {
                error = reason(tempPath, code);
                return false;
            }
            from += n;
            written += n;
            if (progress && !progress()) {
                failure = WRITE_CANCELLED;
                return false;
            }
        }
        return true;
    };
    if (!copyRange(0, offset))
        return abandon(failure, error);
    if ((code = writeAll(out.get(), newBytes.constData(), newBytes.size(), written)))
        return abandon(WRITE_FAILED, reason(tempPath, code));
    written += newBytes.size();
    if (!copyRange(offset + oldBytes.size(), size))
        return abandon(failure, error);
    if ((code = out.syncAndClose()))
        return abandon(WRITE_FAILED, reason(tempPath, code));
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0)
        return abandon(WRITE_FAILED, reason(target, errno));
    if ((code = syncFolderOf(target)))
        return outcome(WRITE_FAILED, reason(target, code));
    return outcome(WRITE_DONE);
}
