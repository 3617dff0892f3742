/*
 * Wraps files, child processes, mounts, thread privileges and event-loop waits for the tests. Most
 * helpers report failure in what they return, while iconv ends the test program. TinyTmpfs and
 * PermissionsBind change the system or the thread in their constructors and undo it in their
 * destructors, each remembering whether the change took hold, so a failed set-up undoes nothing.
 * Privileges belong to a thread, so a PermissionsBind must be destroyed on the thread that made
 * it.
 */
#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, just like an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers its writes, so a full disk may show only at the flush.
    return f.write(bytes) == bytes.size() && f.flush();
}

bool replaceBytes(const QString& path, const QByteArray& bytes)
{
    // The new file lies in the same folder, so the rename stays on one file system and swaps the
    // name in one step.
    const QString fresh = path + ".replacing";
    return writeBytes(fresh, bytes)
           && ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
}

QByteArray iconv(const QByteArray& bytes, const char* from, const char* to)
{
    QProcess p;
    p.start("iconv", {"-f", from, "-t", to});
    p.write(bytes);
    // Tells iconv that its input has ended; without it iconv would go on waiting for more.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("iconv %s -> %s failed: %s", from, to, p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

int run(const QString& program, const QStringList& args, QByteArray* out, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return -1;
    p.waitForFinished(timeoutMs);
    if (out)
        *out = p.readAll();
    // A program ended by a signal gives -1 too, like one that did not start.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TinyTmpfs::TinyTmpfs(const QString& at, int kib)
{
    QDir().mkpath(at);
    const QByteArray options = QString("size=%1k").arg(kib).toUtf8();
    // Mounting needs privileges; on failure m_path stays empty and the destructor unmounts
    // nothing.
    if (::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, options.constData()) == 0)
        m_path = at;
}

TinyTmpfs::~TinyTmpfs()
{
    // Lazily: a file still open there (a test that stopped early) keeps it until closed.
    if (!m_path.isEmpty())
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

bool isRoot()
{
    return geteuid() == 0;
}

namespace {

// The raw calls: glibc has no wrapper, and libcap is not a dependency.
bool capabilities(__user_cap_data_struct data[2], bool set)
{
    // Version 3 splits each capability set over two 32-bit words, hence the array of two; pid 0
    // means the calling thread.
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

} // namespace

PermissionsBind::PermissionsBind()
{
    // Permissions already bind an ordinary user, so m_bound keeps its initial true and nothing is
    // changed.
    if (!isRoot())
        return;
    m_bound = false;
    __user_cap_data_struct caps[2];
    m_secureBits = ::prctl(PR_GET_SECUREBITS);
    if (m_secureBits < 0 || !capabilities(caps, false))
        return;
    // Without this bit access() of a root process checks with all its capabilities.
    if (::prctl(PR_SET_SECUREBITS, m_secureBits | SECBIT_NO_SETUID_FIXUP) != 0)
        return;
    m_effective[0] = caps[0].effective;
    m_effective[1] = caps[1].effective;
    // CAP_FOWNER, number 3, is bit 3 of word 0. Only the effective set loses the bits; the
    // permitted set keeps them, which lets the destructor raise them again.
    for (int cap : kOverrides)
        caps[cap / 32].effective &= ~(1u << (cap % 32));
    // Half a change must not stay behind, so the secure bits go back when the capabilities cannot
    // be dropped.
    if (!capabilities(caps, true)) {
        ::prctl(PR_SET_SECUREBITS, m_secureBits);
        return;
    }
    m_dropped = true;
    m_bound = true;
}

PermissionsBind::~PermissionsBind()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct caps[2];
    if (capabilities(caps, false)) {
        caps[0].effective = m_effective[0];
        caps[1].effective = m_effective[1];
        capabilities(caps, true);
    }
    ::prctl(PR_SET_SECUREBITS, m_secureBits);
}

bool waitFor(const std::function<bool()>& cond, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it is asked at least once, and once more
    // after the last round of events.
    while (!cond()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return true;
}

int workTimeout(int ms)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Well below the test library's five minutes for one test function.
    return ms * 5;
#else
    return ms;
#endif
}

bool runSelf(const QStringList& environment, int* code, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the first '=' splits an entry: "A=b=c" sets A to "b=c".
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child gets no arguments and runs the whole program, so the test must recognise the added
    // variables there, or each child would start another.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        // Collects the killed child, so that the QProcess is not destroyed while it still runs.
        child.waitForFinished();
        return false;
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return false;
    if (code)
        *code = child.exitCode();
    return true;
}

} // namespace testsupport
