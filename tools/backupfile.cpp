/*
 * Makes a backup beside a file and fills it block by block. The order is begin(), then copy() or,
 * on a worker thread, copyInThread(), then finish(). The object owns the open backup from begin()
 * until finish() takes the descriptor, and one destroyed in between deletes the unfinished file.
 * Both ways of copying share copyBytes(), and system errors travel as errno codes until
 * failErrno() turns them into text.
 */
#include "tools/backupfile.h"

#include "app/fdio.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most bytes held in memory at once, and also the distance between two looks at the cancel
// flag.
constexpr qint64 kBlock = 10485760;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool failErrno(QString* error, const QString& path, int code)
{
    if (error)
        *error = QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

// Copies size bytes from the start of in into out; an errno code, 0 for
// success, -1 when cancel became non-zero.
int copyBytes(int in, int out, qint64 size, const std::atomic<int>* cancel)
{
    // An empty file gives an empty buffer, skips the loop and succeeds. 25 MiB takes three rounds
    // of 10, 10 and 5 MiB.
    QByteArray buffer(int(qMin(size, kBlock)), Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        if (cancel && cancel->load() != 0)
            return -1;
        const qint64 n = qMin(size - done, kBlock);
        if (const int code = readAllAt(in, buffer.data(), n, done))
            return code;
        if (const int code = writeAllAt(out, buffer.constData(), n, done))
            return code;
        done += n;
    }
    return 0;
}

} // namespace

BackupFile::BackupFile(const QString& path)
    : m_source(path)
{
}

BackupFile::~BackupFile()
{
    // A descriptor still open here means finish() was never called.
    if (m_fd >= 0)
        discard();
}

bool BackupFile::begin(QString* error)
{
    struct stat st;
    if (::stat(native(m_source).constData(), &st) != 0)
        return failErrno(error, m_source, errno);
    // copy() stops at this size, so bytes appended to the source later are not copied.
    m_size = st.st_size;
    // The mode is 0600 until fchmod(), so other users cannot open the copy before it has the
    // source's mode. O_EXCL makes an existing backup fail with EEXIST.
    const int fd = ::open(native(path()).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return failErrno(error, path(), errno);
    m_fd = fd;
    // Set only after the exclusive open worked, so discard() cannot delete a backup that was there
    // before.
    m_made = true;
    // Unlike the mode given to open(), this one is not cut down by the umask.
    if (::fchmod(m_fd, st.st_mode & 07777) != 0) {
        // Saved first, as close() and unlink() in discard() may change errno.
        const int code = errno;
        discard();
        return failErrno(error, path(), code);
    }
    return true;
}

bool BackupFile::copy(QString* error)
{
    UniqueFd in(::open(native(m_source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.isValid())
        return failErrno(error, m_source, errno);
    if (const int code = copyBytes(in.get(), m_fd, m_size, nullptr))
        return failErrno(error, path(), code);
    return true;
}

bool BackupFile::finish(QString* error)
{
    UniqueFd fd(m_fd);
    // The local object owns the descriptor now; clearing the member keeps the destructor from
    // deleting a finished backup.
    m_fd = -1;
    int code = syncAndClose(fd);
    // Syncing the file does not secure its name, which is an entry in the folder, so that is
    // synced too.
    if (code == 0)
        code = syncFolderOf(path());
    if (code == 0)
        return true;
    ::unlink(native(path()).constData());
    return failErrno(error, path(), code);
}

void BackupFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_made) {
        ::unlink(native(path()).constData());
        m_made = false;
    }
}

bool BackupFile::copyInThread(const QString& source, const QString& target, const std::atomic<int>* cancel,
                              QString* error, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    UniqueFd in(::open(native(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.isValid())
        return failErrno(error, source, errno);
    // The backup was just made for this: it is opened as it is, never truncated or created.
    UniqueFd out(::open(native(target).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!out.isValid())
        return failErrno(error, target, errno);
    struct stat st;
    if (::fstat(in.get(), &st) != 0)
        return failErrno(error, source, errno);

    std::atomic<int> result{0};
    std::atomic<bool> done{false};
    const int from = in.get();
    const int to = out.get();
    const qint64 size = st.st_size;
    // The lambda refers to locals of this function, so each return after start() must come after
    // wait().
    std::unique_ptr<QThread> worker(QThread::create([&] {
        result = copyBytes(from, to, size, cancel);
        done = true;
    }));
    QEventLoop loop;
    // The loop belongs to the calling thread, so quit() arrives there as a queued event and is not
    // lost if the worker ends just before exec().
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!done)
        loop.exec();
    // done is set while the thread is still ending, and a QThread must not be destroyed while it
    // runs.
    worker->wait();

    const int code = result.load();
    if (code == -1) {
        if (cancelled)
            *cancelled = true;
        // A cancel is no error: the caller tells it by the flag and an empty text.
        if (error)
            error->clear();
        return false;
    }
    if (code != 0)
        return failErrno(error, code == ENODATA ? source : target, code);
    return true;
}
