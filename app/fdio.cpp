/*
 * Wraps the POSIX calls the file writers are built on. Transfers loop until the full length is
 * done and retry after EINTR, and errno is handed back as a return value before another call can
 * change it. UniqueFd owns a descriptor until release, after which its destructor does nothing.
 */
#include "app/fdio.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Larger single calls are split; the kernel takes at most about 2 GiB at once.
constexpr qint64 kMaxCall = 1 << 30;

} // namespace

UniqueFd::~UniqueFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int syncAndClose(UniqueFd& fd)
{
    // The sync error is the earlier one and wins; a close error is reported only when the sync
    // succeeded.
    int code = ::fsync(fd.get()) == 0 ? 0 : errno;
    if (::close(fd.release()) != 0 && code == 0)
        code = errno;
    return code;
}

int writeAllAt(int fd, const char* data, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        // A 3 GiB write takes at least three calls of 1 GiB; data and offset advance together by
        // what each call took.
        const ssize_t n = ::pwrite(fd, data + done, size_t(std::min(length - done, kMaxCall)), offset + done);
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

int readAllAt(int fd, char* data, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, data + done, size_t(std::min(length - done, kMaxCall)), offset + done);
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

int reserveRoom(int fd, qint64 length)
{
    // fallocate rejects a length of 0, hence the first test. Errors other than a lack of space are
    // ignored, because the write can still succeed without a reservation.
    if (length > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) != 0 && isDiskFull(errno))
        return errno;
    return 0;
}

int syncFolderOf(const QString& path)
{
    UniqueFd dir(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isValid())
        return errno;
    // File systems that cannot sync a folder answer EINVAL: nothing to wait for there.
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

bool isDiskFull(int code)
{
    return code == ENOSPC || code == EDQUOT || code == EFBIG;
}

bool clearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    // The current flags are read first so that clearing one bit keeps the others, such as
    // O_APPEND.
    return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}
