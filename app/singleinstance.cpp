/*
 * Lets a later start of the program pass a path to the running one through shared memory and wake
 * it with SIGUSR1. m_shared carries the owner's window id, m_args its process id and the path
 * field. The owner is set up by create, listen and publish; a later start uses attachRunning and
 * handOver. In the owner the signal handler writes a byte to a pipe, whose notifier runs
 * slot_handOverArrived in the event loop, where the path is taken and sent to the window.
 */
#include "app/singleinstance.h"

#include "app/vlxhost.h"
#include "files/encode.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

// How long a second start waits for the owner to publish its id and for the
// path field to be free.
static const int HAND_OVER_WAIT_MS = 2000;

// Read end, then write end; -1 means closed. They are at file scope because a signal handler gets
// no object to work on.
static int s_wakePipe[2] = {-1, -1};

bool isGarbled(const QString& text)
{
    for (QChar c : text) {
        // Decoders put U+FFFD where bytes make no character. Surrogates count as well, so a
        // character beyond U+FFFF also gives true.
        if (c.unicode() == 0xFFFD || c.isSurrogate())
            return true;
    }
    return false;
}

void on_signal(int sig)
{
    if (sig != SIGUSR1 || s_wakePipe[1] < 0)
        return;
    // The signal may interrupt code that is about to read errno, so write must not leave its own
    // value there. If the pipe is full the byte is dropped, but the bytes already waiting wake the
    // notifier.
    int saved = errno;
    char byte = 1;
    ssize_t ignored = write(s_wakePipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

static QString readLink(const QString& path)
{
    char target[4096];
    ssize_t n = readlink(QFile::encodeName(path).constData(), target, sizeof(target));
    // readlink does not report a cut target, so a result that fills the buffer counts as a
    // failure.
    return n > 0 && size_t(n) < sizeof(target) ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

// A process of ours: alive, not this one, running the same executable.
static bool isRunningInstance(qint32 pid)
{
    // To kill, zero and negative ids mean process groups, so they must not get past this check.
    if (pid <= 0 || pid == getpid())
        return false;
    QString exe = readLink(QString("/proc/%1/exe").arg(pid));
    // Without the check for empty, two links that cannot be read would compare equal.
    return !exe.isEmpty() && exe == readLink("/proc/self/exe");
}

// Creator of the segment behind a key, found without attaching to it.
// QSharedMemory keeps a System V segment keyed by ftok() over its key file
// with the project id 'Q'.
static bool segmentCreator(const QSharedMemory& segment, uid_t* creator)
{
    key_t key = ftok(QFile::encodeName(segment.nativeKey()).constData(), 'Q');
    if (key == -1)
        return false;
    int id = shmget(key, 0, 0);
    struct shmid_ds info;
    if (id == -1 || shmctl(id, IPC_STAT, &info) != 0)
        return false;
    *creator = info.shm_perm.cuid;
    return true;
}

// Runs step under the segment's lock until it reports done or the wait ends.
static bool untilDone(QSharedMemory& segment, const std::function<bool(char*)>& step, int ms)
{
    // The deadline is checked after the step, so a wait of 0 still makes one try. The lock is
    // released before each sleep, or the other process could never make the change waited for.
    QDeadlineTimer deadline(ms);
    for (;;) {
        bool done = false;
        if (segment.lock()) {
            if (char* data = static_cast<char*>(segment.data()))
                done = step(data);
            segment.unlock();
        }
        if (done)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

SingleInstance::SingleInstance()
    : m_shared("MwVellox")
    , m_args("vellox")
{
}

SingleInstance::~SingleInstance()
{
    if (s_wakePipe[0] >= 0) {
        // Ignored before the pipe closes: a late signal then neither reaches the handler nor ends
        // the process.
        signal(SIGUSR1, SIG_IGN);
        ::close(s_wakePipe[0]);
        ::close(s_wakePipe[1]);
        s_wakePipe[0] = s_wakePipe[1] = -1;
    }
}

bool SingleInstance::attachRunning()
{
    uid_t creator;
    if (!segmentCreator(m_shared, &creator))
        return false;
    // Another user's segment under our key is neither used nor touched.
    if (creator != geteuid()) {
        m_foreign = true;
        return false;
    }
    return m_shared.attach();
}

bool SingleInstance::attachOurs(QSharedMemory& segment)
{
    if (segment.isAttached())
        return true;
    uid_t creator;
    return segmentCreator(segment, &creator) && creator == geteuid() && segment.attach();
}

void SingleInstance::detachAll()
{
    m_shared.detach();
    m_args.detach();
}

bool SingleInstance::handOver(const QString& text)
{
    if (!attachOurs(m_args)) {
        detachAll();
        return false;
    }
    // A freshly created segment holds no id until its owner has its window.
    qint32 pid = 0;
    untilDone(m_args, [&pid](char* data) {
        memcpy(&pid, data, sizeof(pid));
        return pid != 0;
    }, HAND_OVER_WAIT_MS);
    // pid is still 0 if no id came in time, and is refused here like the id of a process that has
    // ended.
    if (!isRunningInstance(pid)) {
        detachAll();
        return false;
    }

    const QByteArray utf8 = text.toUtf8();
    auto write = [&utf8](char* data) {
        memset(data + PATH_OFFSET, 0, PATH_FIELD_SIZE);
        memcpy(data + PATH_OFFSET, utf8.constData(), size_t(qMin(utf8.size(), PATH_FIELD_SIZE - 1)));
        return true;
    };
    // A zero first byte means the field is free: takePathField clears it when the owner takes a
    // path. Waiting for that keeps two quick starts from overwriting each other.
    bool written = untilDone(m_args, [&write](char* data) {
        return data[PATH_OFFSET] == 0 && write(data);
    }, HAND_OVER_WAIT_MS);
    // An owner that does not take its hand-overs gets the newest path.
    if (!written && !utf8.isEmpty())
        untilDone(m_args, write, 0);

    if (kill(pid, SIGUSR1) == 0)
        return true;
    detachAll();
    return false;
}

// False only when the segment exists and may not be taken over. The other failures return true,
// and the start goes on without the shared window segment.
bool SingleInstance::create(bool takeOverExisting)
{
    if (m_foreign)
        return true;
    if (!m_shared.create(WINDOW_SEGMENT_SIZE)) {
        if (m_shared.error() != QSharedMemory::AlreadyExists)
            return true;
        if (!takeOverExisting)
            return false;
        if (!attachOurs(m_shared))
            return true;
    }
    if (!m_args.create(ARGUMENT_SEGMENT_SIZE) && m_args.error() == QSharedMemory::AlreadyExists)
        attachOurs(m_args);
    return true;
}

void SingleInstance::listen()
{
    // Non-blocking, so that the handler cannot hang on a full pipe and the drain loop ends on an
    // empty one; close-on-exec keeps both ends out of started programs.
    if (s_wakePipe[0] >= 0 || pipe2(s_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(s_wakePipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::slot_handOverArrived);
    signal(SIGUSR1, on_signal);
}

void SingleInstance::publish(QWidget* window)
{
    quint64 id = window->winId();
    untilDone(m_shared, [id](char* data) {
        memcpy(data, &id, sizeof(id));
        return true;
    }, 0);
    if (!m_args.isAttached())
        m_args.attach();
    // Once the id is published a later start may send SIGUSR1, which by default ends the process,
    // so listen has to come before publish.
    qint32 pid = getpid();
    untilDone(m_args, [pid](char* data) {
        memcpy(data, &pid, sizeof(pid));
        return true;
    }, 0);
}

void SingleInstance::finish()
{
    if (!m_shared.isAttached())
        return;
    untilDone(m_shared, [](char* data) {
        memcpy(data, "exit", 4);
        return true;
    }, 0);
    m_shared.detach();
}

QSharedMemory* SingleInstance::windowSegment()
{
    return &m_shared;
}

QString SingleInstance::takePathField(char* field)
{
    // The length is bounded by the field, so a missing end zero does not lead the read beyond it.
    const QByteArray bytes(field, int(qstrnlen(field, PATH_FIELD_SIZE)));
    memset(field, 0, PATH_FIELD_SIZE);
    QString text;
    if (!Encode::tranUtf8ToUNICODE(bytes.constData(), bytes.size(), text))
        Encode::tranGbkToUNICODE(bytes.constData(), bytes.size(), text);
    return text;
}

void SingleInstance::slot_handOverArrived()
{
    char drain[64];
    // Several signals may have left several bytes; one pass serves them all.
    while (read(s_wakePipe[0], drain, sizeof(drain)) > 0) {
    }

    quint64 id = 0;
    untilDone(m_shared, [&id](char* data) {
        memcpy(&id, data, sizeof(id));
        return true;
    }, 0);
    VlxHost* window = VlxHost::of(QWidget::find(WId(id)));
    if (!window)
        return;

    QString path;
    untilDone(m_args, [&path](char* data) {
        path = takePathField(data + PATH_OFFSET);
        return true;
    }, 0);
    if (!path.isEmpty())
        window->sendNativeEvent(2, path, -1, 0, nullptr);
}
