/*
 * Runs shell command lines and in-process functions against the clock, compares results and prints
 * ratios. Command lines all go through one bash runner; when one fails, it ends the process
 * through fail, so callers get no error to check. Generated inputs are cached: makeFile writes the
 * data, flushes and closes it, and then records a stamp of pattern, size and file time, which the
 * next run compares before deciding to generate again.
 */
#include "benchsupport.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bench {

namespace {

// One run of a command line; its output when asked for.
void runChecked(const QString& command, int okStatus, QByteArray* output)
{
    QProcess p;
    // Without a reader the output goes to the null device, so that collecting it here does not
    // count in the measured time.
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
    // With pipefail a tool that fails early in a pipeline shows in the status even when the last
    // command succeeds.
    p.start("bash", {"-o", "pipefail", "-c", command});
    if (!p.waitForStarted(-1))
        fail(QString("cannot run bash for: %1").arg(command));
    p.waitForFinished(-1);
    // With okStatus 1, a diff ending with 1 passes and one ending with 2 fails. A crash is caught
    // by the exit status kind, as the exit code means nothing then.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() > okStatus)
        fail(QString("the tool failed (status %1): %2\n%3")
                 .arg(p.exitCode())
                 .arg(command, QString::fromLocal8Bit(p.readAllStandardError())));
    if (output)
        *output = p.readAllStandardOutput();
}

// Gives the stamp line, then name, size and change time of each file. A missing file gives an
// empty text, which both callers take as a failure. The folder is left out of the name.
QByteArray stampText(const QByteArray& stamp, const QStringList& files)
{
    QByteArray text = stamp + '\n';
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!info.isFile())
            return QByteArray();
        text += QFile::encodeName(info.fileName()) + ' ' + QByteArray::number(info.size()) + ' '
                + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n';
    }
    return text;
}

void printFigures(const QString& name, const char* yardstick, double ours, double other, double goal)
{
    // A ratio below 1 means ours was faster: 0.5 s against 2 s prints 0.25. A zero yardstick
    // prints 0.00 instead of dividing by it.
    std::printf("%s: ours %.3f s, %s %.3f s, ratio %.2f (goal %.2f)\n", qPrintable(name), ours, yardstick, other,
                other > 0 ? ours / other : 0.0, goal);
    std::fflush(stdout);
}

} // namespace

QString workDir()
{
    QByteArray dir = qgetenv("BENCH_DIR");
    if (dir.isEmpty())
        dir = qgetenv("TMPDIR");
    return dir.isEmpty() ? QStringLiteral("/tmp") : QString::fromLocal8Bit(dir);
}

void useHome(const QString& home)
{
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
}

double timeIt(const std::function<void()>& fn, int repeat)
{
    // Also the result when repeat is zero or less, since fn is not run then.
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

double timeShell(const QString& command, int repeat, int okStatus)
{
    return timeIt([&] { runChecked(command, okStatus, nullptr); }, repeat);
}

QByteArray runShell(const QString& command, int okStatus)
{
    QByteArray output;
    runChecked(command, okStatus, &output);
    return output;
}

void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

void expectSame(const QString& what, const QByteArray& ours, const QByteArray& tool)
{
    if (ours != tool)
        fail(QString("%1: ours and the tool's differ (%2 against %3 bytes)").arg(what).arg(ours.size()).arg(tool.size()));
}

void expectSame(const QString& what, qint64 ours, qint64 tool)
{
    if (ours != tool)
        fail(QString("%1: ours %2, the tool's %3").arg(what).arg(ours).arg(tool));
}

void report(const QString& name, double ours, double tool, double goal)
{
    printFigures(name, "tool", ours, tool, goal);
}

void reportBaseline(const QString& name, double ours, double baseline, double goal)
{
    printFigures(name, "baseline", ours, baseline, goal);
}

bool stampMatches(const QString& stampPath, const QByteArray& stamp, const QStringList& files)
{
    QFile file(stampPath);
    const QByteArray expected = stampText(stamp, files);
    // The empty text is ruled out first, or a missing input would match an empty stamp file.
    return !expected.isEmpty() && file.open(QIODevice::ReadOnly) && file.readAll() == expected;
}

bool writeStamp(const QString& stampPath, const QByteArray& stamp, const QStringList& files)
{
    const QByteArray text = stampText(stamp, files);
    QFile file(stampPath);
    return !text.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size()
           && file.flush();
}

bool makeFile(const QString& path, const QByteArray& pattern, qint64 size)
{
    const QString stampPath = path + ".stamp";
    const QByteArray stamp = sha256(pattern) + ' ' + QByteArray::number(size);
    if (stampMatches(stampPath, stamp, {path}))
        return true;
    QFile f(path);
    // An empty pattern must stop here: its size is a divisor below.
    if (pattern.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Rounded up to whole copies: size 10 with a pattern of 4 bytes gives 3 copies, 12 bytes.
    const qint64 copies = (size + pattern.size() - 1) / pattern.size();
    const qint64 perChunk = qMax<qint64>(1, (1 << 20) / pattern.size());
    const QByteArray chunk = pattern.repeated(int(perChunk));
    for (qint64 done = 0; done < copies; done += perChunk) {
        // The last piece holds what is left: of 10 copies at 4 per chunk, the third piece has 2.
        const QByteArray piece = done + perChunk <= copies ? chunk : pattern.repeated(int(copies - done));
        if (f.write(piece) != piece.size())
            return false;
    }
    if (!f.flush())
        return false;
    f.close();
    return writeStamp(stampPath, stamp, {path});
}

void removeMade(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + ".stamp");
}

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace bench
