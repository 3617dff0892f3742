/*
 * Writes files through raw descriptors under two policies. A user's file is overwritten in place:
 * open, check, reserve room, write, cut to length, sync. The program's own files are checked for
 * type and owner, and whatever a failed write leaves half done is unlinked. In both cases the
 * checks come before the first change, and errno codes travel up from the fdio helpers until fail
 * turns them into text.
 */
#include "app/diskwriter.h"

#include "app/fdio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DiskWriter", text);
}

// Returns false in every case, so a caller can report and leave in one statement. The code arrives
// by value: errno is read at the call, before a later close or unlink can overwrite it.
bool fail(QString* error, const QString& path, int code)
{
    if (error)
        *error = QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

namespace {

// Writes length bytes, produced by body into the open descriptor, as the whole
// content of the user's file at path; body returns an errno code (0 for success).
// changed tells whether a failure came after the file's bytes began to change.
bool writeInPlaceWith(const QString& path, qint64 length, const std::function<int(int)>& body, QString* error,
                      const DiskWriter::Refusal& refuse = DiskWriter::Refusal(), bool* changed = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    // Non-blocking, so a pipe standing at the path cannot hang the save.
    int raw = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0 && errno == ENOENT) {
        // O_EXCL makes this fail with EEXIST if something appeared at the path since the first
        // open, so created is true only for a file this call made. The umask narrows mode 0666.
        raw = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = raw >= 0;
    }
    if (raw < 0)
        return fail(error, path, errno);
    UniqueFd fd(raw);
    // A new file that did not get its content is taken away again.
    auto abandon = [&](int code) {
        ::close(fd.release());
        // Only a file made by this call is removed; one that existed before stays, even if partly
        // overwritten.
        if (created)
            ::unlink(name.constData());
        return fail(error, path, code);
    };

    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return abandon(errno);
    // A pipe with a reader or a device can still be opened for writing, so the type is checked on
    // the descriptor, before anything is written.
    if (!S_ISREG(st.st_mode))
        return fail(error, tr("%1 is not a regular file").arg(path));
    // Non-blocking mode was wanted for the open alone; the writes below expect ordinary blocking
    // behaviour.
    if (!clearNonBlocking(fd.get()))
        return abandon(errno);
    // The callback gets the descriptor, so it judges the very file that will be written even if
    // the path has since come to name another.
    if (refuse) {
        const QString why = refuse(fd.get());
        if (!why.isEmpty())
            return fail(error, why);
    }

    // Without room for all of it nothing is changed. File systems that cannot
    // reserve answer otherwise and are written as they are.
    if (const int code = reserveRoom(fd.get(), length))
        return abandon(code);

    // Set before body runs, so a body that fails on its first byte is also reported as a change;
    // the caller must then treat the old content as lost.
    if (changed)
        *changed = true;
    if (const int code = body(fd.get()))
        return abandon(code);
    // Cutting comes after writing: with 10 old and 4 new bytes, body replaces bytes 0 to 3 and
    // this drops 4 to 9. Truncating first would destroy the old content before any new byte was
    // stored.
    if (::ftruncate(fd.get(), length) != 0)
        return abandon(errno);
    // syncAndClose has given up the descriptor even when it fails, so abandon, which closes it,
    // cannot be used here.
    if (const int code = syncAndClose(fd)) {
        if (created)
            ::unlink(name.constData());
        return fail(error, path, code);
    }
    // A new file is complete: only its folder entry may still be lost.
    if (created)
        if (const int code = syncFolderOf(path))
            return fail(error, path, code);
    return true;
}

} // namespace

bool DiskWriter::writeInPlace(const QString& path, const QByteArray& bytes, QString* error, const Refusal& refuse)
{
    // The lambda may hold bytes by reference because body runs before writeInPlaceWith returns.
    return writeInPlaceWith(path, bytes.size(),
                            [&bytes](int fd) { return writeAllAt(fd, bytes.constData(), bytes.size(), 0); }, error,
                            refuse);
}

bool DiskWriter::writeInPlaceFrom(const QString& path, int source, qint64 length, QString* error, bool* changed)
{
    // The helper only ever sets the flag to true, so it is cleared here for failures that come
    // before the first write.
    if (changed)
        *changed = false;
    return writeInPlaceWith(path, length, [source, length](int fd) {
        // Copies in pieces of 4 MiB to bound memory: 10 MiB goes as 4, 4 and 2. A length of 0
        // skips the loop, and the helper then truncates the file to nothing.
        constexpr qint64 kPiece = 4 * 1048576;
        QByteArray buffer(int(qMin(length, kPiece)), Qt::Uninitialized);
        for (qint64 done = 0; done < length;) {
            const qint64 n = qMin(length - done, kPiece);
            // Both sides use the same explicit offset, so the source's own file position neither
            // matters nor moves. A source shorter than length ends the copy with ENODATA.
            if (const int code = readAllAt(source, buffer.data(), n, done))
                return code;
            if (const int code = writeAllAt(fd, buffer.constData(), n, done))
                return code;
            done += n;
        }
        return 0;
    }, error, DiskWriter::Refusal(), changed);
}

bool DiskWriter::writeOwnFile(const QString& path, const QByteArray& bytes, bool reuse, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    // O_NOFOLLOW refuses a link in the last path component only; links among the parent folders
    // are still followed.
    int raw = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0 && errno == ENOENT) {
        raw = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        created = raw >= 0;
    }
    if (raw < 0) {
        if (errno == ELOOP)
            return fail(error, tr("%1 is a symbolic link").arg(path));
        if (errno == EISDIR)
            return fail(error, tr("%1 is not a regular file").arg(path));
        return fail(error, path, errno);
    }
    UniqueFd fd(raw);

    // These checks look at the opened file, not the path. Until they pass the file may be someone
    // else's, so failures here return without unlinking.
    if (!created) {
        struct stat st;
        if (::fstat(fd.get(), &st) != 0)
            return fail(error, path, errno);
        if (!S_ISREG(st.st_mode))
            return fail(error, tr("%1 is not a regular file").arg(path));
        if (st.st_uid != ::geteuid())
            return fail(error, tr("%1 belongs to another user").arg(path));
        // Gives the same error an exclusive creation would give for an occupied path.
        if (!reuse)
            return fail(error, path, EEXIST);
        // A stale file may have a wider mode, so it is narrowed before new content goes in.
        if (!clearNonBlocking(fd.get()) || ::fchmod(fd.get(), 0600) != 0)
            return fail(error, path, errno);
    }

    // From here the file is ours and will not be complete unless all goes well.
    auto abandon = [&](int code) {
        // After a failed syncAndClose the descriptor is already released and reads -1; closing it
        // again is skipped.
        if (fd.get() >= 0)
            ::close(fd.release());
        ::unlink(name.constData());
        return fail(error, path, code);
    };
    // The old content of an own file has no value, so it is dropped first, unlike in
    // writeInPlaceWith.
    if (!created && ::ftruncate(fd.get(), 0) != 0)
        return abandon(errno);
    if (const int code = writeAllAt(fd.get(), bytes.constData(), bytes.size(), 0))
        return abandon(code);
    if (const int code = syncAndClose(fd))
        return abandon(code);
    // A reused file already had its folder entry; only a new one needs the folder synced.
    if (created)
        if (const int code = syncFolderOf(path))
            return abandon(code);
    return true;
}

bool DiskWriter::replaceOwnFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // lstat describes a link itself, not its target, so a link at path fails the regular-file
    // test. ENOENT is fine: there is just nothing to replace.
    if (::lstat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(error, tr("%1 is not a regular file").arg(path));
        if (st.st_uid != ::geteuid())
            return fail(error, tr("%1 belongs to another user").arg(path));
    } else if (errno != ENOENT) {
        return fail(error, path, errno);
    }

    // Created exclusively with mode 0600.
    QByteArray pattern = name + ".XXXXXX";
    // mkostemp writes the chosen name over the six X's in pattern, so unlink and rename below act
    // on the real temporary file. It lies in the same folder as path, which keeps the rename
    // within one file system.
    const int raw = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (raw < 0)
        return fail(error, path, errno);
    UniqueFd fd(raw);
    auto abandon = [&](int code) {
        if (fd.get() >= 0)
            ::close(fd.release());
        ::unlink(pattern.constData());
        return fail(error, path, code);
    };
    if (const int code = writeAllAt(fd.get(), bytes.constData(), bytes.size(), 0))
        return abandon(code);
    // The content must be on disk before the rename; otherwise a crash could leave path naming a
    // file whose bytes were never stored.
    if (const int code = syncAndClose(fd))
        return abandon(code);
    if (::rename(pattern.constData(), name.constData()) != 0)
        return abandon(errno);
    // The temporary name is gone and the new content already stands at path, so a failure here is
    // reported without undoing anything.
    if (const int code = syncFolderOf(path))
        return fail(error, path, code);
    return true;
}

bool DiskWriter::copyToOwnFile(const QString& from, bool fromIsOwn, const QString& to, QString* error)
{
    // A user's file may be reached through a link; one of our own may not. O_NONBLOCK keeps a pipe
    // at from from blocking the open.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (fromIsOwn ? O_NOFOLLOW : 0);
    const int rawIn = ::open(QFile::encodeName(from).constData(), flags);
    if (rawIn < 0)
        return fail(error, from, errno);
    UniqueFd in(rawIn);
    struct stat st;
    if (::fstat(in.get(), &st) != 0)
        return fail(error, from, errno);
    if (!S_ISREG(st.st_mode) || (fromIsOwn && st.st_uid != ::geteuid()))
        return fail(error, tr("%1 is not a regular file").arg(from));
    if (!clearNonBlocking(in.get()))
        return fail(error, from, errno);

    const QByteArray name = QFile::encodeName(to);
    // Anything already at to, a dangling link included, fails with EEXIST and is left alone, so
    // abandon below can only unlink the file created here.
    const int rawOut = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (rawOut < 0)
        return fail(error, to, errno);
    UniqueFd out(rawOut);
    // The path is a parameter because a read error belongs to from and a write error to to.
    auto abandon = [&](const QString& path, int code) {
        if (out.get() >= 0)
            ::close(out.release());
        ::unlink(name.constData());
        return fail(error, path, code);
    };

    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(from, errno);
        }
        if (n == 0)
            break;
        // A write may take less than asked: if 600 of 1000 bytes go out, the next call sends the
        // remaining 400 from offset 600.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.get(), buffer.constData() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            // A write that takes nothing is treated as a full disk; retrying it could loop
            // forever.
            if (w <= 0)
                return abandon(to, w < 0 ? errno : ENOSPC);
            done += w;
        }
    }
    if (const int code = syncAndClose(out))
        return abandon(to, code);
    return true;
}

bool DiskWriter::isOwnRegularFile(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

void DiskWriter::removeOwnFile(const QString& path)
{
    if (isOwnRegularFile(path))
        ::unlink(QFile::encodeName(path).constData());
}

bool DiskWriter::makeOwnFolder(const QString& path, QString* error)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    QString walked;
    for (const QString& part : parts) {
        // Creates missing parents too: /a/b/c tries /a, /a/b and /a/b/c in turn. EEXIST is
        // accepted at each step, since it also comes for a folder that was already there.
        walked += '/' + part;
        if (::mkdir(QFile::encodeName(walked).constData(), 0700) != 0 && errno != EEXIST)
            return fail(error, walked, errno);
    }
    struct stat st;
    // EEXIST does not tell a folder from a file, so the last component is checked here. stat
    // follows links, so a link to a folder counts as one.
    if (::stat(QFile::encodeName(clean).constData(), &st) != 0)
        return fail(error, clean, errno);
    if (!S_ISDIR(st.st_mode))
        return fail(error, clean, ENOTDIR);
    return true;
}
