// The text comparison beside `diff` on the same files: the whole job (reading,
// hashing, line matching, pairing and aligned output) and the path a user
// takes (both files named in the window's path fields, the default rule,
// until both panes show the result, with the longest stall of the GUI thread
// meanwhile), on three kinds of pair: random lines with random edits (9,000,
// 200,000 and 1,000,000 lines), and short numbered lines, alone or between
// long runs of one repeated line, with an edit at regular steps (200,000 and
// 1,000,000 lines), whose lines are too short for anchors: the whole line
// matching runs on them. The common lines are checked against diff --minimal
// below the anchor passes and against the generator's edits above. At a
// million lines the job is timed beside diff and beside its own time at
// 200,000 lines, which shows a cost growing faster than the size. Also the
// peak memory per input byte, a window closed in the middle of a long full
// matching: how long the close takes and the longest stall meanwhile, and, on
// the million-line random pair, how long one typed character, one Enter and
// one block copy take until both panes show them (alone with --edits).
#include "benchsupport.h"

#include "app/vlxsetting.h"
#include "compare/blockcompare.h"
#include "compare/cmparemode.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/comparewin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr quint32 kSeed = 20240522;
constexpr int kWindowMode = 2;  // the compare window's rule when nothing was chosen ("cmpmode")
constexpr int kAnchorFrom = 10000; // lines on both sides from which the matching uses anchors

struct Pair {
    QString left;
    QString right;
    qint64 bytes = 0;
    int kept = 0; // left lines the generator left as they were: the common lines
};

enum class Shape {
    Random,   // lines of 20 to 100 random letters, one in a hundred changed, inserted or deleted
    Few,      // both sides drawn at random from 64 short lines: a long whole matching
    Numbered, // the line numbers alone, an edit at regular steps
    Runs,     // numbered lines and runs of one repeated line by turns, edits as Numbered
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// The numbered shapes: line i (from 1) changed when i is a multiple of 1000,
// removed at multiples of 5000, and a new line inserted after multiples of
// 7000, as a user's regular edits of a long list or log.
void makeNumbered(int lines, bool runs, QByteArray& a, QByteArray& b, int& kept)
{
    constexpr int kRun = 500; // numbered lines and repeated lines take turns in runs this long
    for (int i = 1; i <= lines; ++i) {
        const QByteArray l = runs && (i / kRun) % 2 ? QByteArray("= = = = =\n") : QByteArray::number(i) + '\n';
        a += l;
        if (i % 5000 == 0)
            continue;
        if (i % 1000 == 0) {
            b += QByteArray::number(i) + " changed\n";
        } else {
            b += l;
            ++kept;
        }
        if (i % 7000 == 0)
            b += "inserted " + QByteArray::number(i) + '\n';
    }
}

// Generated once per seed, shape and size: the stamp beside the pair says
// which, and how many lines the generator kept.
Pair makePair(const QString& name, int lines, Shape shape)
{
    Pair p;
    p.left = bench::workDir() + "/bench-textcompare-" + name + "-l.txt";
    p.right = bench::workDir() + "/bench-textcompare-" + name + "-r.txt";
    const QString stampPath = bench::workDir() + "/bench-textcompare-" + name + ".stamp";
    const char* const shapeTag[] = {" g", " f", " n", " r"};
    const QByteArray stamp = QByteArray::number(kSeed) + " " + QByteArray::number(lines) + shapeTag[int(shape)];
    QFile stampFile(stampPath);
    const QByteArray made = stampFile.open(QIODevice::ReadOnly) ? stampFile.readLine().trimmed() : QByteArray();
    stampFile.close();
    if (made.startsWith(stamp + " kept ") && bench::stampMatches(stampPath, made, {p.left, p.right})) {
        p.bytes = QFileInfo(p.left).size() + QFileInfo(p.right).size();
        p.kept = made.mid(stamp.size() + 6).toInt();
        return p;
    }

    QRandomGenerator rng(kSeed + quint32(lines));
    QByteArray a, b;
    a.reserve(lines * 64);
    b.reserve(lines * 64);
    auto line = [&](int i) {
        const int length = i % 40 == 0 ? 240 : 20 + int(rng.bounded(80));
        QByteArray l(length, 'a');
        for (char& c : l)
            c = char('a' + rng.bounded(26));
        return l + '\n';
    };
    if (shape == Shape::Numbered || shape == Shape::Runs) {
        makeNumbered(lines, shape == Shape::Runs, a, b, p.kept);
    } else if (shape == Shape::Few) {
        // Every line matches about a 64th of the other side: rows of the
        // matching touch the whole width, and the lines are too short for anchors.
        for (int i = 0; i < lines; ++i) {
            a += "few " + QByteArray::number(rng.bounded(64)) + '\n';
            b += "few " + QByteArray::number(rng.bounded(64)) + '\n';
        }
    } else {
        for (int i = 0; i < lines; ++i) {
            const QByteArray l = line(i);
            a += l;
            // One line in a hundred is changed, inserted or deleted.
            switch (rng.bounded(300)) {
            case 0:
                break;
            case 1:
                b += line(lines + i) + l;
                ++p.kept;
                break;
            case 2:
                b += l.left(l.size() / 2) + "x" + l.mid(l.size() / 2);
                break;
            default:
                b += l;
                ++p.kept;
            }
        }
    }
    if (!writeFile(p.left, a) || !writeFile(p.right, b)
        || !bench::writeStamp(stampPath, stamp + " kept " + QByteArray::number(p.kept), {p.left, p.right})) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(p.left));
        std::exit(1);
    }
    p.bytes = a.size() + b.size();
    return p;
}

// diff on the pair, its exit status checked; the lines it keeps in common.
double timeDiff(const Pair& p, int& common, int leftLines, bool minimal)
{
    double best = 1e9;
    QStringList args = {p.left, p.right};
    if (minimal)
        args.prepend("--minimal");
    for (int i = 0; i < 3; ++i) {
        QProcess diff;
        QElapsedTimer t;
        t.start();
        diff.start("diff", args);
        if (!diff.waitForStarted(-1)) {
            std::fprintf(stderr, "diff is missing\n");
            std::exit(1);
        }
        QByteArray out;
        while (diff.state() != QProcess::NotRunning) {
            diff.waitForReadyRead(-1);
            out += diff.readAllStandardOutput();
        }
        out += diff.readAllStandardOutput();
        best = std::min(best, t.nsecsElapsed() / 1e9);
        if (diff.exitStatus() != QProcess::NormalExit || diff.exitCode() > 1) {
            std::fprintf(stderr, "diff failed\n");
            std::exit(1);
        }
        int deleted = 0;
        for (const QByteArray& l : out.split('\n'))
            deleted += l.startsWith("< ");
        common = leftLines - deleted;
    }
    return best;
}

int countLines(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return int(f.readAll().count('\n'));
}

// The high-water mark of this process's memory, in KiB. Not ru_maxrss: a
// process started by fork and exec keeps its parent's peak there, and the
// parent holds the windows of the pairs before.
long peakKib()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        bench::fail("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    bench::fail("no VmHWM in /proc/self/status");
}

// The whole job as the window runs it, from mapping the files to the last
// record, in the window's rule; the equal rows it found. The engine is freed
// outside the time: the window keeps it while the result is shown.
double timeJob(const Pair& p, int& equalRows)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        auto* engine = new CmpareMode(p.left, p.right);
        BlockCompare cmp;
        engine->setCmpMode(kWindowMode);
        engine->work(&cmp);
        best = std::min(best, t.nsecsElapsed() / 1e9);
        QList<BlockUserData*>* left = nullptr;
        QList<BlockUserData*>* right = nullptr;
        engine->getLinesExternInfo(left, right);
        equalRows = 0;
        for (const BlockUserData* r : *left)
            equalRows += r->m_status == 1;
        delete engine;
    }
    return best;
}

// The peak memory of a job alone, in a process of its own.
int peakOfJob(const QString& left, const QString& right)
{
    const long before = peakKib();
    CmpareMode engine(left, right);
    BlockCompare cmp;
    engine.setCmpMode(kWindowMode);
    engine.work(&cmp);
    std::printf("%ld %ld\n", before, peakKib());
    return 0;
}

// Peak bytes of the job per input byte, measured in a child run of this program.
double memoryPerByte(const Pair& p)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--memory", p.left, p.right});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the memory run failed: %s\n", qPrintable(child.errorString()));
        std::exit(1);
    }
    const QList<QByteArray> kib = child.readAllStandardOutput().trimmed().split(' ');
    return (kib.value(1).toLong() - kib.value(0).toLong()) * 1024.0 / double(p.bytes);
}

struct WindowTimes {
    double shown = 0;       // from the start of the comparison until both panes show the result
    double numbered = 0;    // until every row of every pane has its line number
    qint64 longestStall = 0; // ms the GUI thread did not turn meanwhile
};

// As a user compares two files: an empty window, both paths typed into its
// path fields, Return in the second; timed from the Return.
WindowTimes timeWindow(const Pair& p)
{
    auto* window = new CompareWin(QString(), QString(), nullptr);
    window->show();
    auto* leftPath = window->findChild<QLineEdit*>("leftPath");
    auto* rightPath = window->findChild<QLineEdit*>("rightPath");
    if (!leftPath || !rightPath)
        bench::fail("the compare window has no path fields");
    leftPath->setText(p.left);
    rightPath->setText(p.right);
    WindowTimes times;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        times.longestStall = std::max(times.longestStall, sinceTick.elapsed());
        sinceTick.restart();
    });
    QCoreApplication::processEvents();
    ticker.start(10);
    sinceTick.start();
    QElapsedTimer t;
    t.start();
    emit rightPath->returnPressed();
    while (window->m_isBusy)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    times.shown = t.nsecsElapsed() / 1e9;
    const QList<QsciDisplayWindow*> panes = window->findChildren<QsciDisplayWindow*>();
    auto numbered = [&] {
        return std::all_of(panes.begin(), panes.end(), [](const QsciDisplayWindow* v) { return v->linesNumbered(); });
    };
    while (!numbered())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    times.numbered = t.nsecsElapsed() / 1e9;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    times.longestStall = std::max(times.longestStall, sinceTick.elapsed());
    window->m_leftNeedSave = window->m_rightNeedSave = false;
    delete window;
    return times;
}

} // namespace

struct EditTimes {
    double typed = 0;  // ms
    double enter = 0;
    double copy = 0;
};

// Each edit on five rows spread over the text, the median of the five, from
// the key (or the click) until both panes are re-aligned and painted.
EditTimes timeEdits(const Pair& p)
{
    auto* window = new CompareWin(p.left, p.right, nullptr);
    window->show();
    window->slot_doCmp();
    while (window->m_isBusy)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    auto* left = window->findChild<QsciDisplayWindow*>("leftSrc");
    const QList<QsciDisplayWindow*> panes = window->findChildren<QsciDisplayWindow*>();
    while (!std::all_of(panes.begin(), panes.end(), [](const QsciDisplayWindow* v) { return v->linesNumbered(); }))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto realigned = [window] { return window->m_leftModifyRecords.isEmpty() && window->m_rightModifyRecords.isEmpty(); };
    auto median = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    auto show = [window, left](long row) {
        window->gotoViewLine(int(row));
        left->execute(QsciScintillaBase::SCI_GOTOPOS,
                      static_cast<unsigned long>(left->execute(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                               static_cast<unsigned long>(row)) + 2));
        QCoreApplication::processEvents();
    };
    auto key = [&](int code, const QString& text) {
        QVector<double> ms;
        for (int i = 0; i < 5; ++i) {
            show(100000 + i * 190000);
            QElapsedTimer t;
            t.start();
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
            QApplication::sendEvent(left, &press);
            QApplication::sendEvent(left, &release);
            while (!realigned())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            QCoreApplication::processEvents();
            ms << t.nsecsElapsed() / 1e6;
        }
        return median(ms);
    };
    EditTimes times;
    const int rowsBefore = window->m_leftExternBlockInfo->size();
    times.typed = key(Qt::Key_X, QStringLiteral("x"));
    times.enter = key(Qt::Key_Return, QStringLiteral("\r"));
    if (window->m_leftExternBlockInfo->size() < rowsBefore + 5)
        bench::fail("Enter added no rows to the compare panes");
    QVector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const QList<noequalblock_>& blocks = window->m_leftNoEqualBlocks;
        const int at = blocks.at(blocks.size() / 6 * (i + 1)).startBlockNums;
        const int count = blocks.size();
        show(at);
        QElapsedTimer t;
        t.start();
        window->slot_leftMarginClicked(MARGIN_BLOCKS, at, Qt::NoModifier);
        QCoreApplication::processEvents();
        ms << t.nsecsElapsed() / 1e6;
        if (window->m_leftNoEqualBlocks.size() != count - 1)
            bench::fail("a block copy left its block");
    }
    times.copy = median(ms);
    window->m_leftNeedSave = window->m_rightNeedSave = false;
    delete window;
    return times;
}

bool reportEdits(int lines, const EditTimes& edits)
{
    std::printf("text compare window, %d lines: one typed character re-aligned and shown after %.1f ms "
                "(goal 50), one Enter %.1f ms (goal 50), one block copy %.1f ms (goal 50)\n",
                lines, edits.typed, edits.enter, edits.copy);
    return edits.typed <= 50 && edits.enter <= 50 && edits.copy <= 50;
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--memory") == 0) {
        QCoreApplication core(argc, argv);
        return peakOfJob(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    VlxSetting::init();
    bool ok = true;
    // The edits alone, on the million-line random pair.
    if (argc == 2 && qstrcmp(argv[1], "--edits") == 0) {
        ok = reportEdits(1000000, timeEdits(makePair(QString::number(1000000), 1000000, Shape::Random)));
        VlxSetting::close();
        return ok ? 0 : 1;
    }

    struct Kind {
        Shape shape;
        const char* name; // in the generated files' names; empty for the random pairs
        const char* what;
        QList<int> sizes;
    };
    const Kind kinds[] = {
        {Shape::Random, "", "random lines", {9000, 200000, 1000000}},
        {Shape::Numbered, "numbered-", "numbered lines", {200000, 1000000}},
        {Shape::Runs, "runs-", "numbered lines and runs of one line", {200000, 1000000}},
    };
    for (const Kind& kind : kinds) {
        double jobAt200k = 0;
        for (const int lines : kind.sizes) {
            const Pair p = makePair(kind.name + QString::number(lines), lines, kind.shape);
            int equalRows = 0;
            const double ours = timeJob(p, equalRows);
            // Below the anchor passes the matching is a longest common subsequence,
            // as diff --minimal finds; from there on (with anchors, or a whole
            // matching of lines too short for them) it must still find every
            // line the generator kept, and never fewer than diff.
            const bool anchored = lines >= kAnchorFrom;
            int common = 0;
            const double tool = timeDiff(p, common, countLines(p.left), !anchored);
            if (anchored) {
                bench::expectSame(QString("equal rows of %1 lines against the lines the generator kept").arg(lines),
                                  equalRows, p.kept);
                if (equalRows < common)
                    bench::fail(QString("%1 equal rows of %2 lines, diff keeps %3").arg(equalRows).arg(lines).arg(common));
            } else {
                bench::expectSame(QString("equal rows of %1 lines against diff --minimal").arg(lines), equalRows, common);
            }
            const QString name = QString("text compare job, %1 lines of %2, beside diff%3")
                                     .arg(lines)
                                     .arg(kind.what)
                                     .arg(anchored ? "" : " --minimal");
            const bool million = lines == 1000000;
            if (million)
                bench::report(name, ours, tool, 3.0);
            else
                std::printf("%s: ours %.3f s, tool %.3f s, ratio %.2f (no goal)\n", qPrintable(name), ours, tool,
                            ours / tool);
            ok &= !million || ours <= 3.0 * tool;
            if (lines == 200000)
                jobAt200k = ours;
            if (million && jobAt200k > 0) {
                // Five times the lines: within six times the time, or the cost grows faster than the size.
                bench::reportBaseline(QString("text compare job, 1000000 lines of %1, beside 200000 lines").arg(kind.what),
                                      ours, jobAt200k, 6.0);
                ok &= ours <= 6.0 * jobAt200k;
            }
            std::printf("%s: peak memory of the job %.1f bytes per input byte (no goal; linear: no n x m table)\n",
                        qPrintable(name), memoryPerByte(p));
            const WindowTimes shown = timeWindow(p);
            const QString window = QString("text compare window, %1 lines of %2, beside diff").arg(lines).arg(kind.what);
            if (million)
                bench::report(window + ", until both panes show the result", shown.shown, tool, 5.0);
            std::printf("%s: both panes show the result after %.3f s, %.2f times diff, ratio to the job %.2f; "
                        "every line numbered after %.3f s; longest stall of the GUI thread %lld ms (%s)\n",
                        qPrintable(window), shown.shown, shown.shown / tool, shown.shown / ours, shown.numbered,
                        shown.longestStall, million ? "goal 100" : "no goal");
            ok &= !million || (shown.shown <= 5.0 * tool && shown.longestStall <= 100);
            if (million && kind.shape == Shape::Random) {
                ok &= reportEdits(lines, timeEdits(p));
            }
            std::fflush(stdout);
        }
    }

    // A long whole matching of a million lines, closed after 2 s.
    {
        const Pair p = makePair("few", 1000000, Shape::Few);
        auto* window = new CompareWin(p.left, p.right, nullptr);
        window->show();
        window->slot_doCmp();
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 longestStall = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, sinceTick.elapsed());
            sinceTick.restart();
        });
        ticker.start(10);
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool stillRunning = window->m_isBusy;
        QElapsedTimer closing;
        closing.start();
        window->close();
        delete window;
        const double closeMs = closing.nsecsElapsed() / 1e6;
        // The GUI thread keeps turning while the abandoned job ends on its own.
        running.restart();
        while (running.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::printf("text compare closed during a full matching (%s): close %.1f ms (goal 100), longest stall %lld ms "
                    "(goal 100)\n",
                    stillRunning ? "running" : "finished early", closeMs, longestStall);
        ok &= stillRunning && closeMs <= 100 && longestStall <= 100;
    }
    VlxSetting::close();
    return ok ? 0 : 1;
}
