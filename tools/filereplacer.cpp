/*
 * Builds the new content in a temporary beside the target and then puts it in place. The order is
 * begin, any number of write and truncate calls, then commit, which picks between a rename and a
 * write into the old file. m_fd and m_temp carry the state: m_fd is -1 while no temporary is open,
 * and a non-empty m_temp names a file that abort must remove. The destructor calls abort, so an
 * object dropped before commit leaves no temporary.
 */
#include "tools/filereplacer.h"

#include "app/diskwriter.h"
#include "app/fdio.h"
#include "files/bigfilewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("FileReplacer", text);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool failErrno(QString* error, const QString& path, int code)
{
    return fail(error, QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code))));
}

} // namespace

// The path is made absolute, so a later change of working directory does not matter. Links are not
// resolved, because commit has to see whether the path itself is one.
FileReplacer::FileReplacer(const QString& path)
    : m_path(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
{
}

FileReplacer::~FileReplacer()
{
    abort();
}

QString FileReplacer::refusal(const QString& path)
{
    struct stat st;
    // stat follows links, so a link is judged by the file it leads to. ENOENT counts as no
    // refusal, since the file may be created.
    if (::stat(native(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return tr("%1 is not a regular file.").arg(path);
    if (::access(native(path).constData(), W_OK) != 0)
        return tr("You may not write the file %1.").arg(path);
    return QString();
}

bool FileReplacer::sameFile(const QString& a, const QString& b)
{
    return BigFileWriter::Stamp::ofPath(a).sameFile(BigFileWriter::Stamp::ofPath(b));
}

bool FileReplacer::begin(QString* error)
{
    if (m_fd >= 0)
        return true;
    const QString refused = refusal(m_path);
    if (!refused.isEmpty())
        return fail(error, refused);
    // Unique and exclusive: nothing that stands beside the file is ever written over.
    QByteArray pattern = native(m_path) + ".XXXXXX.tmp";
    // mkostemps replaces the six X in the buffer with the name it chose, so pattern holds the real
    // path afterwards. The 4 is the length of ".tmp", which stays behind them.
    const int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return failErrno(error, m_path + ".tmp", errno);
    m_fd = fd;
    m_temp = QFile::decodeName(pattern);
    m_written = 0;
    return true;
}

bool FileReplacer::write(const char* bytes, qint64 length, QString* error)
{
    if (m_fd < 0)
        return fail(error, tr("The new content of %1 has no file open.").arg(m_path));
    if (const int code = writeAllAt(m_fd, bytes, length, m_written))
        return failErrno(error, m_temp, code);
    // The offset moves only after a complete write, so bytes of a failed one are not counted as
    // content.
    m_written += length;
    return true;
}

bool FileReplacer::truncate(qint64 length, QString* error)
{
    if (m_fd < 0 || length > m_written)
        return fail(error, tr("The new content of %1 has no file open.").arg(m_path));
    // Later writes go on at the new length, because write takes its offset from m_written.
    if (::ftruncate(m_fd, length) != 0)
        return failErrno(error, m_temp, errno);
    m_written = length;
    return true;
}

bool FileReplacer::commit(QString* error)
{
    if (m_fd < 0)
        return fail(error, tr("The new content of %1 has no file open.").arg(m_path));
    // A link stays a link and a hard-linked file stays one file: their content
    // is written in place. Elsewhere a rename is the one step that cannot
    // leave a half-written file behind.
    struct stat st;
    const bool isLink = ::lstat(native(m_path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!isLink && BigFileWriter::refusal(m_path).isEmpty())
        return replaceByRename(error);
    return writeInPlace(error);
}

bool FileReplacer::replaceByRename(QString* error)
{
    struct stat old;
    if (::stat(native(m_path).constData(), &old) == 0) {
        if (::fchmod(m_fd, old.st_mode & 07777) != 0) {
            // errno is saved first, as the close and unlink inside abort may overwrite it.
            const int code = errno;
            abort();
            return failErrno(error, m_temp, code);
        }
        // An owner of -1 tells fchown to leave the owner alone; only a process running as root
        // sets the old one. If the group cannot be set, the replacement is given up.
        const uid_t owner = ::geteuid() == 0 ? old.st_uid : uid_t(-1);
        if ((owner != uid_t(-1) || old.st_gid != ::getegid()) && ::fchown(m_fd, owner, old.st_gid) != 0) {
            const int code = errno;
            abort();
            return failErrno(error, m_temp, code);
        }
    } else {
        // The umask can be read only by setting it, so it is put back at once. The temporary was
        // created with mode 0600; a mask of 022 gives the new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(m_fd, 0666 & ~mask) != 0) {
            const int code = errno;
            abort();
            return failErrno(error, m_temp, code);
        }
    }
    // The descriptor now belongs to fd. With m_fd at -1, an abort from here on only unlinks the
    // temporary and does not close the descriptor twice.
    UniqueFd fd(m_fd);
    m_fd = -1;
    if (const int code = syncAndClose(fd)) {
        abort();
        return failErrno(error, m_temp, code);
    }
    if (::rename(native(m_temp).constData(), native(m_path).constData()) != 0) {
        const int code = errno;
        abort();
        return failErrno(error, m_path, code);
    }
    // The temporary's name is gone after the rename; clearing it keeps the destructor from
    // unlinking that path.
    m_temp.clear();
    if (const int code = syncFolderOf(m_path))
        return failErrno(error, m_path, code);
    return true;
}

bool FileReplacer::writeInPlace(QString* error)
{
    // The copy is synced first: it is all that is left of the content if the
    // write into the old file fails half-way. The rename path syncs once, as it closes.
    if (::fsync(m_fd) != 0) {
        const int code = errno;
        abort();
        return failErrno(error, m_temp, code);
    }
    QString reason;
    bool changed = false;
    if (!DiskWriter::writeInPlaceFrom(m_path, m_fd, m_written, &reason, &changed)) {
        if (!changed) {
            abort();
            return fail(error, reason);
        }
        ::close(m_fd);
        m_fd = -1;
        // Emptying m_temp is what keeps the copy: abort, also when run by the destructor, removes
        // only a file still named there.
        const QString kept = m_temp;
        m_temp.clear();
        return fail(error, tr("%1 (the new content is kept in %2)").arg(reason, kept));
    }
    abort();
    return true;
}

void FileReplacer::abort()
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
