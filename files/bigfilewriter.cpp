/*
 * Replaces a file by writing its new content to a second file in the same folder and renaming that
 * over the target, so the old content stays in place until the rename. begin() opens the new file,
 * write() and copy() append to it at m_written, and commit() finishes it; abort(), also run by the
 * destructor, removes it. An open m_fd marks a write in progress. Failures return false with a
 * message, a cancel returns false with an empty one.
 */
#include "files/bigfilewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Copies without the kernel's help go through a buffer of this size.
constexpr qint64 kCopyBuffer = 2 * 1048576;
// Larger single calls are split; the kernel takes at most about 2 GiB at once.
constexpr qint64 kMaxCall = 1 << 30;
// A piecewise copy lets a cancel in after each piece this long.
constexpr qint64 kCopyPiece = 52428800;

QString tr(const char* text)
{
    return QCoreApplication::translate("BigFileWriter", text);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString reasonOf(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The effective group is tested separately because getgroups() need not list it. The first call,
// with size 0, only asks for the number of groups.
bool inOurGroups(gid_t gid)
{
    if (gid == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// Makes a rename inside the folder durable; returns 0 or the errno value. The code is taken before
// close(), which could change errno.
int syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // File systems that cannot sync a folder answer EINVAL: nothing to wait for there.
    int code = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return code;
}

BigFileWriter::Stamp stampOf(const struct stat& st)
{
    BigFileWriter::Stamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    // Widened before the multiplication, so the nanoseconds fit: 2 s and 5 ns become 2000000005.
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

} // namespace

// Follows links, so a link gets the stamp of the file it leads to. A failed stat gives the default
// stamp.
BigFileWriter::Stamp BigFileWriter::Stamp::ofPath(const QString& path)
{
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return Stamp();
    return stampOf(st);
}

// Describes the file that is open, even if its name has since been given to another one.
BigFileWriter::Stamp BigFileWriter::Stamp::ofDescriptor(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return Stamp();
    return stampOf(st);
}

// Made absolute at once, so a later change of the working directory cannot redirect the write.
// Links are resolved only in begin().
BigFileWriter::BigFileWriter(const QString& path)
    : m_path(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
{
}

// After a successful commit no descriptor and no name are left, so abort() has nothing to remove.
BigFileWriter::~BigFileWriter()
{
    abort();
    delete[] m_buffer;
}

// Staying beside the target keeps both on one file system, which rename() needs. "/d/a.txt" gives
// "/d/a.txt.vlxtmp".
QString BigFileWriter::newFilePathFor(const QString& target)
{
    return QString("%1.vlxtmp").arg(target);
}

// Tells beforehand why a replacement would fail or change the file's nature; an empty string means
// no objection. Since the result is a new file under the old name, hard links, owner and group
// matter here as well as write permission. A path that does not exist is accepted.
QString BigFileWriter::refusal(const QString& path)
{
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : QString("%1: %2").arg(path, reasonOf(errno));
    if (!S_ISREG(st.st_mode))
        return tr("%1 is not a regular file.").arg(path);
    // The new file is created beside the real file, not beside a link to it, so that folder is the
    // one to test.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    if (::access(native(target).constData(), W_OK) != 0)
        return tr("You may not write the file %1.").arg(path);
    if (::access(native(folder).constData(), W_OK | X_OK) != 0)
        return tr("You may not create files in the folder %1, where the new content of %2 must be written.")
            .arg(folder, path);
    if (st.st_nlink > 1)
        return tr("The file %1 has other hard links, which would keep the old content.").arg(path);
    // Root gives the new file the old one's owner and group itself.
    if (geteuid() != 0) {
        if (st.st_uid != geteuid())
            return tr("The file %1 belongs to another user; a new file under its name would be yours.").arg(path);
        if (!inOurGroups(st.st_gid))
            return tr("The file %1 has a group that you cannot give to a new file.").arg(path);
    }
    return QString();
}

// Returns false in all cases, so callers can report and leave in one statement. A null error
// pointer is allowed.
bool BigFileWriter::fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Takes the code as an argument because later calls may overwrite errno. Full disk, quota and size
// limit are reported against the user's file rather than the temporary name.
bool BigFileWriter::failErrno(QString* error, const QString& path, int code)
{
    if (code == ENOSPC || code == EDQUOT || code == EFBIG)
        return fail(error, tr("There is no room for the new content of %1 (%2).").arg(m_path, reasonOf(code)));
    return fail(error, QString("%1: %2").arg(path, reasonOf(code)));
}

// lstat sees the link itself. Resolving it makes the rename replace the file behind the link and
// leaves the link standing. A missing path is a new file and its own target.
bool BigFileWriter::resolveTarget(QString* error)
{
    struct stat st;
    if (::lstat(native(m_path).constData(), &st) != 0) {
        if (errno != ENOENT)
            return failErrno(error, m_path, errno);
        m_target = m_path;
        return true;
    }
    if (S_ISLNK(st.st_mode)) {
        const QString target = QFileInfo(m_path).canonicalFilePath();
        if (target.isEmpty())
            return fail(error, tr("The link %1 leads to no file.").arg(m_path));
        m_target = target;
        return true;
    }
    m_target = m_path;
    return true;
}

bool BigFileWriter::begin(qint64 expectedSize, QString* error)
{
    // A second call while the file is open keeps it and what it holds; the size passed then is
    // ignored.
    if (m_fd >= 0)
        return true;
    if (!resolveTarget(error))
        return false;
    m_temp = newFilePathFor(m_target);
    const QByteArray temp = native(m_temp);

    struct stat st;
    if (::lstat(temp.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || st.st_uid != geteuid())
            return fail(error, tr("%1 is in the way of the new file and is not one of ours.").arg(m_temp));
        // A regular file of our own under this name is taken for a leftover, and removed so that
        // O_EXCL below can succeed.
        if (::unlink(temp.constData()) != 0)
            return failErrno(error, m_temp, errno);
    } else if (errno != ENOENT) {
        return failErrno(error, m_temp, errno);
    }

    // O_EXCL makes the call fail if the name is taken again after the check. Mode 0600 keeps the
    // content private until commit() sets the final permissions.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        m_temp.clear();
        return failErrno(error, newFilePathFor(m_target), code);
    }
    m_fd = fd;
    m_written = 0;
    if (expectedSize > 0) {
        // Reserving up front reports a full disk before anything is written. It also sets the
        // file's size, which commit() has to cut back if less is written. File systems without
        // this call go on unreserved.
        if (::fallocate(m_fd, 0, 0, expectedSize) == 0) {
            m_reserved = expectedSize;
        } else if (errno != EOPNOTSUPP && errno != ENOSYS) {
            // abort() may change errno and clears m_temp, so the code is saved first and the name
            // is built anew for the message.
            const int code = errno;
            abort();
            return failErrno(error, newFilePathFor(m_target), code);
        }
    }
    return true;
}

bool BigFileWriter::write(const char* bytes, qint64 length, QString* error)
{
    if (m_fd < 0)
        return fail(error, tr("The new file of %1 is not open.").arg(m_path));
    qint64 done = 0;
    while (done < length) {
        // The position is given explicitly, and a short write simply continues from there.
        // m_written grows with each part, so after a failure it still tells what was written.
        const ssize_t n = ::pwrite(m_fd, bytes + done, size_t(std::min(length - done, kMaxCall)), m_written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failErrno(error, m_temp, errno);
        }
        if (n == 0)
            return failErrno(error, m_temp, ENOSPC);
        done += n;
        m_written += n;
    }
    return true;
}

// Without a callback the work just goes on. The cleared message lets the caller tell a cancel from
// a failure.
bool BigFileWriter::stepTo(const Step& step, qint64 done, QString* error)
{
    if (!step || step(done))
        return true;
    if (error)
        error->clear();
    return false;
}

// doneAfter is the progress total once the whole range is copied. For 120000000 bytes and
// doneAfter 200000000, the first piece of 52428800 leaves 67571200, so step() gets 132428800;
// after the third piece it gets 200000000.
bool BigFileWriter::copyInPieces(int fd, qint64 offset, qint64 length, qint64 doneAfter, const Step& step,
                                 QString* error)
{
    while (length > 0) {
        const qint64 n = qMin(length, kCopyPiece);
        if (!copy(fd, offset, n, error))
            return false;
        offset += n;
        length -= n;
        if (!stepTo(step, doneAfter - length, error))
            return false;
    }
    return true;
}

bool BigFileWriter::copy(int fd, qint64 offset, qint64 length, QString* error)
{
    if (m_fd < 0)
        return fail(error, tr("The new file of %1 is not open.").arg(m_path));
    // The kernel copies between files without passing the bytes through us.
    bool kernel = true;
    while (length > 0 && kernel) {
        // Fresh copies each round: the kernel advances these two, while the real counters move
        // only by what was copied. The file positions of both descriptors stay untouched.
        loff_t from = offset;
        loff_t to = m_written;
        const ssize_t n = ::copy_file_range(fd, &from, m_fd, &to, size_t(std::min(length, kMaxCall)), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF) {
                // The buffered loop takes over at the current offset and length, so parts the
                // kernel has already copied are not repeated.
                kernel = false;
                break;
            }
            return failErrno(error, m_temp, errno);
        }
        if (n == 0)
            return fail(error, tr("%1 ended before the part to copy.").arg(m_path));
        offset += n;
        length -= n;
        m_written += n;
    }
    // Allocated on first need, kept for later copies and freed in the destructor.
    if (length > 0 && !m_buffer)
        m_buffer = new char[kCopyBuffer];
    while (length > 0) {
        const ssize_t n = ::pread(fd, m_buffer, size_t(std::min(length, kCopyBuffer)), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failErrno(error, m_path, errno);
        }
        if (n == 0)
            return fail(error, tr("%1 ended before the part to copy.").arg(m_path));
        // write() moves m_written itself, so only the source side is advanced below.
        if (!write(m_buffer, n, error))
            return false;
        offset += n;
        length -= n;
    }
    return true;
}

// The order matters: size, permissions and owner first, then the data to disk, and only then the
// rename. Renaming before the sync could leave the name on incomplete content after a crash.
bool BigFileWriter::commit(QString* error)
{
    if (m_fd < 0)
        return fail(error, tr("The new file of %1 is not open.").arg(m_path));
    auto failAndRemove = [&](const QString& path, int code) {
        failErrno(error, path, code);
        abort();
        return false;
    };
    // With 100 bytes reserved and 80 written, the file would otherwise end in 20 zero bytes.
    if (m_reserved > m_written && ::ftruncate(m_fd, m_written) != 0)
        return failAndRemove(m_temp, errno);

    struct stat old;
    const bool replaces = ::stat(native(m_target).constData(), &old) == 0;
    if (replaces) {
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            return failAndRemove(m_temp, errno);
        // An owner of -1 tells fchown() to leave it alone; only root hands the file to the old
        // owner. Others call it just to restore a differing group.
        const uid_t owner = geteuid() == 0 ? old.st_uid : uid_t(-1);
        if ((owner != uid_t(-1) || old.st_gid != getegid()) && ::fchown(m_fd, owner, old.st_gid) != 0)
            return failAndRemove(m_temp, errno);
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(m_fd, 0666 & ~mask) != 0)
            return failAndRemove(m_temp, errno);
    }
    if (::fsync(m_fd) != 0)
        return failAndRemove(m_temp, errno);
    const int fd = m_fd;
    // Cleared before close(), so that no later abort() closes the same number again, even when
    // close() reports an error.
    m_fd = -1;
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(native(m_temp).constData());
        m_temp.clear();
        return failErrno(error, m_path, code);
    }
    if (::rename(native(m_temp).constData(), native(m_target).constData()) != 0) {
        const int code = errno;
        ::unlink(native(m_temp).constData());
        m_temp.clear();
        return failErrno(error, m_target, code);
    }
    m_temp.clear();
    // The new content already stands under the target's name here, so a failure from this step
    // does not mean the old file is still there.
    const int code = syncFolder(QFileInfo(m_target).absolutePath());
    if (code != 0)
        return failErrno(error, QFileInfo(m_target).absolutePath(), code);
    return true;
}

// Can be called at any time and repeatedly. Descriptor and name are cleared separately, since
// after a close only the name may be left.
void BigFileWriter::abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(native(m_temp).constData());
        m_temp.clear();
    }
}
