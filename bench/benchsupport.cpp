#include "benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <algorithm>
#include <limits>

namespace bench {

QString workDir()
{
    QByteArray dir = qgetenv("BENCH_DIR");
    if (dir.isEmpty())
        dir = qgetenv("TMPDIR");
    return dir.isEmpty() ? QStringLiteral("/tmp") : QString::fromLocal8Bit(dir);
}

double timeIt(const std::function<void()>& fn, int repeat)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

double timeShell(const QString& command, int repeat)
{
    return timeIt([&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("sh", {"-c", command});
        p.waitForFinished(-1);
    }, repeat);
}

double runShell(const QString& command, QByteArray* out)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start("sh", {"-c", command});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const double seconds = t.nsecsElapsed() / 1e9;
    if (out)
        *out = p.readAllStandardOutput();
    return seconds;
}

bool stamped(const QString& stampPath, const QByteArray& stamp, const QStringList& inputs)
{
    for (const QString& input : inputs)
        if (!QFile::exists(input))
            return false;
    QFile f(stampPath);
    return f.open(QIODevice::ReadOnly) && f.readAll() == stamp;
}

bool writeStamp(const QString& stampPath, const QByteArray& stamp)
{
    QFile f(stampPath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(stamp) == stamp.size() && f.flush();
}

void report(const QString& name, double ours, double tool, double goal)
{
    std::printf("%s: ours %.3f s, tool %.3f s, ratio %.2f (goal %.2f)\n",
                qPrintable(name), ours, tool, tool > 0 ? ours / tool : 0.0, goal);
    std::fflush(stdout);
}

bool makeFile(const QString& path, const QByteArray& pattern, qint64 size)
{
    QFile f(path);
    if (f.exists() && f.size() >= size)
        return true;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += pattern;
    qint64 written = 0;
    while (written < size) {
        if (f.write(chunk) != chunk.size())
            return false;
        written += chunk.size();
    }
    return f.flush();
}

} // namespace bench
