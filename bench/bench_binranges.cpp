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
#include <cstdio>

namespace {

constexpr quint32 kSeed = 19;
constexpr qint64 kSize = 1073741824;
constexpr int kRange = 10485760;
// Also the expected number of unequal bytes, as each chosen offset is altered exactly once.
constexpr int kChanges = 300;
constexpr int kChunk = 1 << 20;

bool generate(const QString& left, const QString& right)
{
    QRandomGenerator gen(kSeed);
    QSet<qint64> changed;
    // Offsets are reduced modulo kSize, so they run from 0 to kSize - 1 and each falls in exactly
    // one chunk.
    while (changed.size() < kChanges)
        changed.insert(qint64(gen.generate64() % quint64(kSize)));
    QFile l(left);
    QFile r(right);
    if (!l.open(QIODevice::WriteOnly | QIODevice::Truncate) || !r.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < kSize; at += kChunk) {
        // The count is in 32-bit values: 1048576 / 4 = 262144 of them fill the chunk, so kChunk
        // must stay a multiple of 4.
        gen.fillRange(reinterpret_cast<quint32*>(chunk.data()), kChunk / 4);
        if (l.write(chunk) != kChunk)
            return false;
        // Must come between the two writes: the left file gets the random bytes, the right one the
        // same bytes with the chosen ones inverted. An offset of 1048580 falls in the second
        // chunk, at index 4.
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
    const QString left = dir + "/bench-binranges-left.bin";
    const QString right = dir + "/bench-binranges-right.bin";
    const QString stampPath = dir + "/bench-binranges.stamp";
    const QByteArray stamp = QByteArray::number(kSeed) + " " + QByteArray::number(kSize) + " " +
                             QByteArray::number(kChanges);
    // Existing inputs are reused when the stamp fits. Otherwise both files are written first and
    // the stamp last, so a failed generation does not get a new stamp.
    if (!bench::stamped(stampPath, stamp, {left, right})) {
        if (!generate(left, right) || !bench::writeStamp(stampPath, stamp)) {
            std::fprintf(stderr, "cannot write the inputs in %s\n", qPrintable(dir));
            return 1;
        }
    }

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
        // A new engine for each range, so its construction and destruction count in our time.
        CmpareMode engine(left, right);
        engine.workBin(&job);
        if (job.leftHexText.isEmpty() || job.rightHexText.isEmpty()) {
            std::fprintf(stderr, "no dump of the range at %lld\n", start);
            return 1;
        }
        // Adds the bytes of this range that did not match; the sum over all ranges is compared
        // with the count from cmp below.
        unequal += job.leftCmpLen - job.equalSize;
    }
    const double ours = timer.nsecsElapsed() / 1e9;

    QByteArray counted;
    // cmp writes to a file because a pipe into wc would hide its exit status: 0 and 1 (equal,
    // different) go on, higher values exit with 2. The dumps go to /dev/null, so the line count is
    // the only output left to capture.
    const QString tool = QString("cmp -l '%1' '%2' > '%3.cmp'; [ $? -le 1 ] || exit 2; wc -l < '%3.cmp';"
                                 " s=0; while [ $s -lt %4 ]; do"
                                 " xxd -u -g1 -c16 -s $s -l %5 '%1' > /dev/null || exit 2;"
                                 " xxd -u -g1 -c16 -s $s -l %5 '%2' > /dev/null || exit 2;"
                                 " s=$((s + %5)); done")
                             .arg(left, right, dir + "/bench-binranges")
                             .arg(kSize)
                             .arg(kRange);
    const double theirs = bench::runShell(tool, &counted);
    // A negative time stands for a failed command, so it must be caught before it reaches the
    // report.
    if (theirs < 0) {
        std::fprintf(stderr, "cmp or xxd failed\n");
        return 1;
    }
    QFile::remove(dir + "/bench-binranges.cmp");
    // The count comes from the timed run itself, so the tool needs no second pass. A mismatch ends
    // the program before a time is reported.
    if (counted.trimmed().toLongLong() != unequal) {
        std::fprintf(stderr, "unequal bytes: ours %lld, cmp %s\n", unequal, counted.trimmed().constData());
        return 1;
    }
    bench::report("binary compare of 1 GiB range by range, both dumps", ours, theirs, 1.0);
    return 0;
}
