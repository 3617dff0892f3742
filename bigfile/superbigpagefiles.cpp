/*
 * Stores pages as numbered files in a private folder that is held open by a descriptor.
 * ensureFolder has to succeed before write; files are then opened and removed relative to that
 * descriptor, not by path. m_made records the numbers created here, and open, read and remove act
 * only on those. Destroying the object removes the files and, if it is then empty, the folder.
 */
#include "bigfile/superbigpagefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SuperBigPageFiles", text);
}

QString reasonOf(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray nameOf(int id)
{
    return QByteArray::number(id);
}

// A new folder of ours under parent, its name from the file's.
QString makeFolder(const QString& parent, const QString& fileName)
{
    QByteArray pattern = QFile::encodeName(QString("%1/.tmp_%2.XXXXXX").arg(parent, fileName));
    // mkdtemp never takes a name that exists, and makes the folder 0700.
    if (!::mkdtemp(pattern.data()))
        return QString();
    return QFile::decodeName(pattern);
}

} // namespace

SuperBigPageFiles::SuperBigPageFiles(const QString& filePath)
    : m_filePath(filePath)
{
}

SuperBigPageFiles::~SuperBigPageFiles()
{
    removeAll();
}

bool SuperBigPageFiles::ensureFolder(QString* error)
{
    if (m_folderFd >= 0)
        return true;
    const QFileInfo file(m_filePath);
    QString folder = makeFolder(file.absolutePath(), file.fileName());
    // Kept at once, because the attempt in the cache folder can overwrite errno. If both attempts
    // fail, the reason given is the one for the folder beside the file.
    const int besideCode = errno;
    if (folder.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty() && QDir().mkpath(cache))
            folder = makeFolder(cache, file.fileName());
    }
    if (folder.isEmpty()) {
        if (error)
            *error = reasonOf(besideCode);
        return false;
    }
    // Held open until removeAll, so page files are still reached if the folder is renamed.
    // O_NOFOLLOW refuses a link put in the folder's place.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        ::rmdir(QFile::encodeName(folder).constData());
        if (error)
            *error = reasonOf(code);
        return false;
    }
    m_folder = folder;
    m_folderFd = fd;
    return true;
}

bool SuperBigPageFiles::write(int id, const QByteArray& bytes, QString* error)
{
    auto fail = [&](int code) {
        if (error)
            *error = reasonOf(code);
        return false;
    };
    if (m_folderFd < 0)
        return fail(ENOENT);
    const QByteArray name = nameOf(id);
    const int fd = ::openat(m_folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(errno);
    // Entered before the first byte is written, so that the failure paths below can remove a
    // half-written file. When openat fails, for example because the name exists, the number is not
    // entered and that other file is left alone.
    m_made.insert(id);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            remove(id);
            return fail(code);
        }
        done += n;
    }
    // Some file systems report a failed write only on closing, so the page counts as kept only
    // after this.
    if (::close(fd) != 0) {
        const int code = errno;
        remove(id);
        return fail(code);
    }
    return true;
}

int SuperBigPageFiles::open(int id) const
{
    if (m_folderFd < 0 || !m_made.contains(id))
        return -1;
    return ::openat(m_folderFd, nameOf(id).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

bool SuperBigPageFiles::read(int id, QByteArray& bytes, QString* error) const
{
    const int fd = open(id);
    if (fd < 0) {
        if (error)
            *error = tr("The edited page %1 has no file.").arg(id);
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.resize(int(st.st_size));
        qint64 done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            // A file that ends before the size fstat gave fails the read; bytes is then partly
            // filled and must not be used.
            ok = n > 0;
            done += qMax<ssize_t>(n, 0);
        }
    }
    // Saved first, since close may change errno.
    const int code = errno;
    ::close(fd);
    if (!ok && error)
        *error = reasonOf(code);
    return ok;
}

void SuperBigPageFiles::remove(int id)
{
    if (m_folderFd >= 0 && m_made.remove(id))
        ::unlinkat(m_folderFd, nameOf(id).constData(), 0);
}

void SuperBigPageFiles::removeAll()
{
    if (m_folderFd < 0)
        return;
    for (int id : qAsConst(m_made))
        ::unlinkat(m_folderFd, nameOf(id).constData(), 0);
    m_made.clear();
    ::close(m_folderFd);
    // Makes a second removeAll do nothing, and lets a later ensureFolder make a new folder.
    m_folderFd = -1;
    // Only an empty folder goes: anything else put there stays.
    ::rmdir(QFile::encodeName(m_folder).constData());
    m_folder.clear();
}
