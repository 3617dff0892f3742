/*
 * Works on descriptors instead of full path strings: splitRelative checks and cuts the relative
 * path, openParent walks to the folder of the last part, and the calls that follow name only that
 * last part relative to the open folder. A folder renamed or exchanged during the work therefore
 * cannot divert a later step. The helpers hand back errno codes, which the three public methods
 * turn into their own results and, for copy and remove, an error text.
 */
#include "compare/dir/treefileops.h"

#include "app/fdio.h"

#include <QByteArrayList>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kCopyChunk = 1024 * 1024;

void setError(QString* error, int code)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
}

// The parts of a relative path; false when it is empty or would leave the root.
bool splitRelative(const QString& relativePath, QByteArrayList& parts)
{
    // Empty parts are dropped, so "/a//b" gives a and b and a leading slash cannot make the path
    // absolute.
    const QStringList names = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return false;
    for (const QString& name : names) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return false;
        parts.append(QFile::encodeName(name));
    }
    return true;
}

// Needed because opening a link with O_DIRECTORY and O_NOFOLLOW can fail as "not a directory",
// which does not tell a link from a plain file.
bool isLinkAt(int dir, const char* name)
{
    struct stat st {};
    return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// The folder that holds the last part, opened part by part without following
// a link; with create, missing folders are made on the way. On failure the
// descriptor is invalid and code is ELOOP for a link, else the errno.
UniqueFd openParent(const QString& root, const QByteArrayList& parts, bool create, int& code)
{
    code = 0;
    int dir = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        code = errno;
        return UniqueFd();
    }
    // The last part is left to the caller: for "a/b/c.txt" this opens a and b, and for "c.txt" it
    // does not run and the root's own descriptor is returned.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const char* name = parts.at(i).constData();
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(dir, name, flags);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST means that somebody else made the folder in the meantime; it is then opened
            // like any other, still refusing a link.
            if (::mkdirat(dir, name, 0777) == 0 || errno == EEXIST)
                next = ::openat(dir, name, flags);
        }
        if (next < 0) {
            code = isLinkAt(dir, name) ? ELOOP : errno;
            ::close(dir);
            return UniqueFd();
        }
        ::close(dir);
        dir = next;
    }
    return UniqueFd(dir);
}

// A new file of ours beside the target, never one that was there.
int createTemporary(int dir, const QByteArray& name, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary lies in the target's own folder because a rename cannot cross file
        // systems. It is private to the owner (0600) until copy sets the final mode.
        temporary = "." + name + ".vlxcopy" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0600);
        // Only a name already taken is tried again, up to 100 times; another error goes back at
        // once as -1 with errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int copyBytes(int from, int to, qint64 size)
{
    if (const int code = reserveRoom(to, size))
        return code;
    // The extra byte keeps the buffer non-empty for a file of size 0, since a read of length 0
    // would look like the end. The size only sets the buffer; the loop runs until read reports the
    // end, even if the file has grown.
    std::vector<char> buffer(size_t(qMin(size, kCopyChunk)) + 1);
    qint64 offset = 0;
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        if (const int code = writeAllAt(to, buffer.data(), n, offset))
            return code;
        offset += n;
    }
}

// A plain file that nobody may write, or that we may not write, is not replaced.
bool isWritable(int dir, const char* name, const struct stat& st)
{
    // The permission bits are tested as well because faccessat grants a privileged user write
    // access to a file that has no write bit at all.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::faccessat(dir, name, W_OK, AT_EACCESS) == 0;
}

// Gives the new file the target's name: over the old target, or only where
// none has appeared meanwhile.
int moveIntoPlace(int dir, const char* temporary, const char* name, bool replace)
{
    if (replace)
        return ::renameat(dir, temporary, dir, name) == 0 ? 0 : errno;
    if (::renameat2(dir, temporary, dir, name, RENAME_NOREPLACE) == 0)
        return 0;
    // These two codes mean that the no-replace rename is not supported; others, such as EEXIST for
    // a file that has appeared, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the no-replace rename: a link fails where a file exists.
    if (::linkat(dir, temporary, dir, name, 0) != 0)
        return errno;
    ::unlinkat(dir, temporary, 0);
    return 0;
}

void syncFolder(int dir)
{
    // Some file systems cannot sync a folder (EINVAL); the rename stands anyway.
    ::fsync(dir);
}

} // namespace

TreeFileOps::State TreeFileOps::stateOf(const QString& root, const QString& relativePath)
{
    QByteArrayList parts;
    if (!splitRelative(relativePath, parts))
        return UNREACHABLE;
    int code = 0;
    UniqueFd parent = openParent(root, parts, false, code);
    // A missing folder on the way means that the file is missing too, so it counts as ABSENT.
    if (!parent.isValid())
        return code == ELOOP ? THROUGH_LINK : code == ENOENT ? ABSENT : UNREACHABLE;
    struct stat st {};
    if (::fstatat(parent.get(), parts.last().constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ABSENT : UNREACHABLE;
    if (S_ISLNK(st.st_mode))
        return THROUGH_LINK;
    return S_ISREG(st.st_mode) ? REGULAR : OTHER;
}

TreeFileOps::Result TreeFileOps::copy(const QString& fromRoot, const QString& toRoot, const QString& relativePath,
                                      bool replace, QString* error)
{
    QByteArrayList parts;
    if (!splitRelative(relativePath, parts)) {
        setError(error, EINVAL);
        return FAILED;
    }
    const char* name = parts.last().constData();
    int code = 0;

    // The source is opened before the target's folders are made, so a missing source leaves no new
    // folders behind.
    UniqueFd sourceDir = openParent(fromRoot, parts, false, code);
    if (!sourceDir.isValid()) {
        setError(error, code);
        return code == ELOOP ? LINK_REFUSED : code == ENOENT ? SOURCE_MISSING : FAILED;
    }
    // Not blocking: a pipe put there meanwhile must not hang the open.
    UniqueFd source(::openat(sourceDir.get(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.isValid()) {
        code = errno;
        setError(error, code);
        return code == ELOOP ? LINK_REFUSED : code == ENOENT ? SOURCE_MISSING : FAILED;
    }
    struct stat sourceStat {};
    // The type is read from the open descriptor, so it belongs to the very file that will be
    // copied. Blocking reads are restored only once it is known to be a plain file.
    if (::fstat(source.get(), &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode) || !clearNonBlocking(source.get())) {
        setError(error, S_ISREG(sourceStat.st_mode) ? errno : EINVAL);
        return FAILED;
    }

    UniqueFd targetDir = openParent(toRoot, parts, true, code);
    if (!targetDir.isValid()) {
        setError(error, code);
        return code == ELOOP ? LINK_REFUSED : FAILED;
    }
    struct stat targetStat {};
    const bool exists = ::fstatat(targetDir.get(), name, &targetStat, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        setError(error, errno);
        return FAILED;
    }
    if (exists) {
        // Tested before replace, so a link is refused whether or not replacing is allowed.
        if (S_ISLNK(targetStat.st_mode)) {
            setError(error, ELOOP);
            return LINK_REFUSED;
        }
        if (!replace)
            return TARGET_EXISTS;
        if (!S_ISREG(targetStat.st_mode)) {
            setError(error, EISDIR);
            return FAILED;
        }
        if (!isWritable(targetDir.get(), name, targetStat)) {
            setError(error, EACCES);
            return FAILED;
        }
    }

    QByteArray temporary;
    UniqueFd copyFd(createTemporary(targetDir.get(), parts.last(), temporary));
    if (!copyFd.isValid()) {
        setError(error, errno);
        return FAILED;
    }
    // A source of mode 04755 gives a new file 0755, without the set-id bit; a replaced target of
    // 0640 stays 0640.
    const mode_t mode = exists ? (targetStat.st_mode & 07777) : (sourceStat.st_mode & 0777);
    // The access time is left alone. The times are set after the bytes are written, because
    // writing would change the modification time again.
    const struct timespec times[2] = {{0, UTIME_OMIT}, sourceStat.st_mtim};
    code = copyBytes(source.get(), copyFd.get(), sourceStat.st_size);
    if (code == 0 && ::fchmod(copyFd.get(), mode) != 0)
        code = errno;
    if (code == 0 && ::futimens(copyFd.get(), times) != 0)
        code = errno;
    // The data is synced before the rename, so that after a crash the target's name does not stand
    // for contents that had not reached the disk.
    if (code == 0)
        code = syncAndClose(copyFd);
    // Passes exists, not replace: if no target was found above, one that has appeared since is not
    // overwritten even when replacing is allowed.
    if (code == 0)
        code = moveIntoPlace(targetDir.get(), temporary.constData(), name, exists);
    if (code != 0) {
        ::unlinkat(targetDir.get(), temporary.constData(), 0);
        // The target appeared during the copy; this is reported like one found at the start,
        // without an error text.
        if (code == EEXIST && !exists)
            return TARGET_EXISTS;
        setError(error, code);
        return FAILED;
    }
    syncFolder(targetDir.get());
    return DONE;
}

TreeFileOps::Result TreeFileOps::remove(const QString& root, const QString& relativePath, QString* error)
{
    QByteArrayList parts;
    if (!splitRelative(relativePath, parts)) {
        setError(error, EINVAL);
        return FAILED;
    }
    int code = 0;
    UniqueFd dir = openParent(root, parts, false, code);
    if (!dir.isValid()) {
        setError(error, code);
        return code == ELOOP ? LINK_REFUSED : code == ENOENT ? SOURCE_MISSING : FAILED;
    }
    const char* name = parts.last().constData();
    struct stat st {};
    if (::fstatat(dir.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        code = errno;
        setError(error, code);
        return code == ENOENT ? SOURCE_MISSING : FAILED;
    }
    // unlinkat would remove the link itself, not what it points to; it is refused all the same, to
    // keep to the rule for links.
    if (S_ISLNK(st.st_mode)) {
        setError(error, ELOOP);
        return LINK_REFUSED;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, EISDIR);
        return FAILED;
    }
    if (::unlinkat(dir.get(), name, 0) != 0) {
        setError(error, errno);
        return FAILED;
    }
    syncFolder(dir.get());
    return DONE;
}
