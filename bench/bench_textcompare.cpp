// engine-bench
// The whole text comparison of two generated files (reading, hashing, line
// matching, pairing and aligned output) beside `diff` on the same files: a
// 9,000-line pair matched whole, and a 60,000-line pair cut at anchor lines.
#include "benchsupport.h"

#include "compare/blockcompare.h"
#include "compare/cmparemode.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Lines of 20 to 99 letters, every `longEvery`-th one 240 long; the right side
// drops, inserts or changes about one line in 25.
bool makePair(const QString& left, const QString& right, int lines, int longEvery)
{
    QRandomGenerator rng(lines);
    auto next = [&rng] { return rng.generate64(); };
    auto line = [&](int i) {
        const int length = longEvery && i % longEvery == 0 ? 240 : 20 + int(next() % 80);
        QByteArray l;
        for (int k = 0; k < length; ++k)
            l += char('a' + next() % 26);
        return l + '\n';
    };
    QByteArray a, b;
    for (int i = 0; i < lines; ++i) {
        const QByteArray l = line(i);
        a += l;
        switch (next() % 75) {
        case 0:
            break;
        case 1:
            b += line(i + 1) + l;
            break;
        case 2:
            b += l.left(l.size() / 2) + "x" + l.mid(l.size() / 2);
            break;
        default:
            b += l;
        }
    }
    QFile fa(left), fb(right);
    return fa.open(QIODevice::WriteOnly | QIODevice::Truncate) && fa.write(a) == a.size() && fa.flush()
        && fb.open(QIODevice::WriteOnly | QIODevice::Truncate) && fb.write(b) == b.size() && fb.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    struct Case {
        const char* name;
        int lines;
        int longEvery;
    };
    for (const Case& c : {Case{"text compare, 9000 lines", 9000, 0}, Case{"text compare, 60000 lines with anchors", 60000, 40}}) {
        const QString left = bench::workDir() + "/bench-textcompare-l.txt";
        const QString right = bench::workDir() + "/bench-textcompare-r.txt";
        if (!makePair(left, right, c.lines, c.longEvery)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(left));
            return 1;
        }
        int rows = 0;
        const double ours = bench::timeIt([&] {
            CmpareMode engine(left, right);
            BlockCompare cmp;
            engine.work(&cmp);
            QStringList *l, *r;
            engine.getResult(l, r);
            rows = l->size();
        });
        const double tool = bench::timeShell(QString("diff '%1' '%2'").arg(left, right));
        std::printf("%d rows\n", rows);
        // No goal is set for the comparison; the ratio is for the record.
        bench::report(c.name, ours, tool, 0);
        QFile::remove(left);
        QFile::remove(right);
    }
    return 0;
}
