// engine-bench
// Find Next through a 1 GiB file for an 8-byte pattern that cannot overlap
// itself, a few hundred hits each on its own line, beside grep -c -F -a.
#include "benchsupport.h"

#include "compare/hex/hexsearchscan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

namespace {

constexpr quint32 kSeed = 23;
constexpr qint64 kSize = 1073741824;
constexpr int kChunk = 1 << 20;
// Every fourth chunk holds one line with the pattern: 256 hits.
constexpr int kHitEvery = 4;
const QByteArray kPattern("QZXJKVWY");

// Lines of lower-case words: the upper-case pattern occurs only where put.
bool generate(const QString& path)
{
    QRandomGenerator gen(kSeed);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 at = 0, n = 0; at < kSize; at += kChunk, ++n) {
        for (int i = 0; i < kChunk; ++i)
            chunk[i] = i % 80 == 79 ? '\n' : char('a' + gen.bounded(26));
        if (n % kHitEvery == 0)
            chunk.replace(80 * int(gen.bounded(kChunk / 80 - 1)) + 10, kPattern.size(), kPattern);
        if (f.write(chunk) != kChunk)
            return false;
    }
    return f.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = bench::workDir() + "/bench-hexsearch.txt";
    const QString stampPath = bench::workDir() + "/bench-hexsearch.stamp";
    const QByteArray stamp = QByteArray::number(kSeed) + " " + QByteArray::number(kSize) + " " + kPattern;
    if (!bench::stampMatches(stampPath, stamp, {path}) && (!generate(path) || !bench::writeStamp(stampPath, stamp, {path})))
        bench::fail(QString("cannot write %1").arg(path));

    qint64 hits = 0;
    const double ours = bench::timeIt([&] {
        HexSearchScan scan(path);
        scan.setWhatFind(kPattern, 0);
        hits = 0;
        while (scan.findNext() >= 0)
            ++hits;
    });
    const QString tool = QString("grep -c -F -a '%1' '%2'").arg(QString::fromLatin1(kPattern), path);
    bench::expectSame("hits", hits, bench::runShell(tool).trimmed().toLongLong());
    // Through a pipe: grep stops at the first hit when its output is /dev/null.
    const double theirs = bench::timeShell(tool + " | cat");
    bench::report(QString("hex search Find Next through 1 GiB, %1 hits").arg(hits), ours, theirs, 2.0);
    return 0;
}
