// engine-bench
// Byte-by-byte compare of two 1 GiB files range by range, as "next page" runs
// it in the binary compare window (both hex dumps of every 10 MiB range),
// beside cmp -l for the differences and xxd for the dumps of both ranges.
#include "benchsupport.h"

#include "compare/binlcsresult.h"
#include "compare/cmparemode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

namespace {

constexpr quint32 kSeed = 19;
// A whole number of chunks (1024), so generate ends exactly at this size. It is not a multiple of
// kRange: 102 full ranges leave 4194304 bytes for the 103rd.
constexpr qint64 kSize = 1073741824;
constexpr int kRange = 10485760;
constexpr int kChanges = 300;
constexpr int kChunk = 1 << 20;

// The fixed seed gives the same pair of files on each run. The first open or write that fails ends
// it with false.
bool generate(const QString& left, const QString& right)
{
    QRandomGenerator gen(kSeed);
    QSet<qint64> changed;
    // Counts the distinct offsets in the set, not the draws, so a repeated offset is simply drawn
    // again.
    while (changed.size() < kChanges)
        changed.insert(qint64(gen.generate64() % quint64(kSize)));
    QFile l(left);
    QFile r(right);
    if (!l.open(QIODevice::WriteOnly | QIODevice::Truncate) || !r.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < kSize; at += kChunk) {
        gen.fillRange(reinterpret_cast<quint32*>(chunk.data()), kChunk / 4);
        if (l.write(chunk) != kChunk)
            return false;
        // The left file already holds the chunk, so the change reaches the right one only. A
        // complement never equals its source (0x0F becomes 0xF0), so the files differ in exactly
        // kChanges bytes.
        for (qint64 c : changed)
            if (c >= at && c < at + kChunk)
                chunk[int(c - at)] = char(~chunk[int(c - at)]);
        if (r.write(chunk) != kChunk)
            return false;
    }
    return l.flush() && r.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = bench::workDir();
    const QString left = dir + "/bench-bincompare-left.bin";
    const QString right = dir + "/bench-bincompare-right.bin";
    const QString stampPath = dir + "/bench-bincompare.stamp";
    const QByteArray stamp = QByteArray::number(kSeed) + " " + QByteArray::number(kSize) + " " +
                             QByteArray::number(kChanges);
    // Generates only when the stamp does not match, and writes the new stamp only after both files
    // are complete. Changing the seed, size or number of changes alters the stamp text and so
    // forces new inputs.
    if (!bench::stampMatches(stampPath, stamp, {left, right})
        && (!generate(left, right) || !bench::writeStamp(stampPath, stamp, {left, right})))
        bench::fail(QString("cannot write the inputs in %1").arg(dir));

    qint64 unequal = 0;
    QElapsedTimer timer;
    timer.start();
    for (qint64 start = 0; start < kSize; start += kRange) {
        BinLcsResult_ job;
        job.mode = 1;
        job.leftStartPos = start;
        job.rightStartPos = start;
        job.leftCmpLen = kRange;
        job.rightCmpLen = kRange;
        CmpareMode::binaryJob(left, right)->workBin(&job);
        // An empty dump stops the run, because a range without its dumps would make our time look
        // better than it is.
        if (job.leftHexText.isEmpty() || job.rightHexText.isEmpty())
            bench::fail(QString("no dump of the range at %1").arg(start));
        // Takes the length from the job after the call, not from kRange, since the last range
        // reaches past the end of the file.
        unequal += job.leftCmpLen - job.equalSize;
    }
    const double ours = timer.nsecsElapsed() / 1e9;

    // cmp -l prints one line for each differing byte, so the line count is the number to match.
    // This check runs outside both timings.
    const QByteArray listed =
        bench::runShell(QString("cmp -l '%1' '%2' | wc -l").arg(left, right), bench::kDifferOrNoMatch);
    bench::expectSame("unequal bytes", unequal, listed.trimmed().toLongLong());
    // The loop steps through the same 103 starts as ours and dumps both files at each. A failing
    // xxd exits with 2 instead of passing as a fast run.
    const QString tool = QString("cmp -l '%1' '%2' | wc -l > /dev/null;"
                                 " s=0; while [ $s -lt %3 ]; do"
                                 " xxd -u -g1 -c16 -s $s -l %4 '%1' > /dev/null || exit 2;"
                                 " xxd -u -g1 -c16 -s $s -l %4 '%2' > /dev/null || exit 2;"
                                 " s=$((s + %4)); done")
                             .arg(left, right)
                             .arg(kSize)
                             .arg(kRange);
    const double theirs = bench::timeShell(tool, 1, bench::kDifferOrNoMatch);
    bench::report("binary compare of 1 GiB range by range, both dumps", ours, theirs, 1.0);
    return 0;
}
