// engine-bench
// Find Next through a 1 GiB file for an 8-byte pattern that cannot overlap
// itself, a few hundred hits each on its own line, beside grep -c -F -a.
#include "benchsupport.h"

#include "compare/hex/hexsearchscan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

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
    if (!bench::stamped(stampPath, stamp, {path})) {
        if (!generate(path) || !bench::writeStamp(stampPath, stamp)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    qint64 hits = 0;
    const double ours = bench::timeIt([&] {
        HexSearchScan scan(path);
        scan.setWhatFind(kPattern, 0);
        hits = 0;
        while (scan.findNext() >= 0)
            ++hits;
    });
    QByteArray counted;
    const QString tool = QString("grep -c -F -a '%1' '%2'").arg(QString::fromLatin1(kPattern), path);
    double theirs = -1;
    for (int i = 0; i < 3; ++i) {
        const double t = bench::runShell(tool, &counted);
        if (t < 0) {
            std::fprintf(stderr, "grep failed\n");
            return 1;
        }
        theirs = theirs < 0 ? t : qMin(theirs, t);
    }
    if (counted.trimmed().toLongLong() != hits) {
        std::fprintf(stderr, "hits: ours %lld, grep %s\n", hits, counted.trimmed().constData());
        return 1;
    }
    bench::report(QString("hex search Find Next through 1 GiB, %1 hits").arg(hits), ours, theirs, 2.0);
    return 0;
}
