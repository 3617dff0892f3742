// engine-bench
// Byte-by-byte compare of two 10 MiB files, a difference every 128 bytes, with both
// hex dumps written, beside `cmp -l` listing the same differences.
#include "benchsupport.h"

#include "compare/binlcsresult.h"
#include "compare/cmparemode.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = bench::workDir();
    const QString left = dir + "/bincmp-left.bin";
    const QString right = dir + "/bincmp-right.bin";
    constexpr qint64 kSize = 10485760;
    QByteArray pattern(128, 'a'); // whole copies fill exactly 10 MiB
    for (int i = 0; i < pattern.size(); ++i)
        pattern[i] = char(i * 7);
    QByteArray changed = pattern;
    changed[42] = char(~changed[42]);
    if (!bench::makeFile(left, pattern, kSize) || !bench::makeFile(right, changed, kSize)) {
        std::fprintf(stderr, "cannot write the inputs in %s\n", qPrintable(dir));
        return 1;
    }
    qint64 differing = -1;
    const double ours = bench::timeIt([&] {
        BinLcsResult_ job;
        job.mode = 1;
        CmpareMode engine(left, right);
        engine.workBin(&job);
        if (job.leftHexText.isEmpty() || job.rightHexText.isEmpty())
            bench::fail("the compare wrote no dump");
        differing = job.leftSize - job.equalSize;
    });
    const QByteArray listed =
        bench::runShell(QString("cmp -l '%1' '%2' | wc -l").arg(left, right), bench::kDifferOrNoMatch);
    bench::expectSame("differing bytes", differing, listed.trimmed().toLongLong());
    // Through a pipe: cmp stops at the first difference when its output is /dev/null.
    const double tool =
        bench::timeShell(QString("cmp -l '%1' '%2' | cat >/dev/null").arg(left, right), 3, bench::kDifferOrNoMatch);
    // No speed goal is set for the binary compare; the ratio is for watching.
    bench::report("binary compare byte by byte, 10 MiB", ours, tool, 0);
    bench::removeMade(left);
    bench::removeMade(right);
    return 0;
}
