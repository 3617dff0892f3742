// The quick-text view over generated files of 4 GiB and 2 GiB (lines of 60 to
// 160 characters): indexing beside `wc -l`, the first painted screen, screens
// after scroll jumps, go-to-lines and page steps, the caches and the memory
// while paging end to end, and a save after one edit in the middle beside
// `cp --reflink=never` plus `sync` of the copy, the result checked with `cmp`.
#include "benchsupport.h"

#include "bigfile/coreeditctl.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "files/bigfilewriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Fixes both the file contents and the sequence of random jumps, so runs can be compared. It is
// part of the stamp; a change to the line pattern alone is not, and needs a new seed to have the
// files made again.
constexpr quint32 kSeed = 20;
constexpr qint64 kBig = 4LL << 30;
// 2147483648 bytes, one more than an int can hold, so offsets and sizes of either file need 64
// bits.
constexpr qint64 kLarge = 2LL << 30;
constexpr double kScreenGoalMs = 100;

// Set by a failed check that need not stop the run; main() goes on measuring and turns it into
// exit code 1 at the end.
bool failed = false;

void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    failed = true;
}

// 16 MiB of lines of 60 to 160 characters, repeated to the size; a stamp beside
// the file says which seed and size it holds.
QString generated(const QString& name, qint64 size)
{
    // Returns the path, or an empty string when something cannot be written. An existing file is
    // reused only if both its stamp and its size fit.
    const QString path = bench::workDir() + "/bench-quicktext-" + name + ".txt";
    const QString stampPath = path + ".stamp";
    const QByteArray stamp = QByteArray::number(kSeed) + " " + QByteArray::number(size);
    QFile stampFile(stampPath);
    if (stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp && QFileInfo(path).size() == size)
        return path;
    // Closed because the same QFile is opened again below for writing, which fails on an open
    // file.
    stampFile.close();
    QRandomGenerator rnd(kSeed);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789";
    QByteArray pattern;
    pattern.reserve(16 << 20);
    while (pattern.size() < (16 << 20)) {
        // bounded(101) gives 0 to 100, hence 60 to 160 characters before the newline.
        const int n = 60 + int(rnd.bounded(101));
        for (int i = 0; i < n; ++i)
            pattern += letters[rnd.bounded(int(sizeof(letters) - 1))];
        pattern += '\n';
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    for (qint64 written = 0; written < size;) {
        // The last piece is cut so that the file has exactly the size asked for, which the reuse
        // test compares; the file may therefore end in the middle of a line.
        const qint64 n = std::min<qint64>(pattern.size(), size - written);
        if (f.write(pattern.constData(), n) != n)
            return QString();
        written += n;
    }
    f.close();
    // The stamp is written last, after all the data, so a new stamp does not vouch for a file
    // whose writing broke off.
    if (!stampFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || stampFile.write(stamp) != stamp.size())
        return QString();
    return path;
}

// The process's resident memory that no file backs, so pages of a mapped file do not count. A line
// like "RssAnon:   1234 kB" loses its 8-character label and gives 1234. Where the status file or
// the field is missing the result is 0.
qint64 anonymousKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Gives the exit code, or -1 when the program did not start or crashed, so callers need only
// compare with 0. There is no time limit, as the files are gigabytes long.
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitCode();
}

// A view over the model, shown offscreen at a usual size.
struct Screen {
    // The order of the three members matters: they are initialised as declared, the view from the
    // model and the controller from both. The destructor leaves the teardown to ctl.destory().
    CoreEditMode* model = new CoreEditMode;
    CoreEditView* view = new CoreEditView(model, nullptr);
    CoreEditCtl ctl{model, view, nullptr};
    ~Screen() { ctl.destory(); }

    // Runs what the last step queued and paints the viewport; milliseconds since start.
    double paint(const QElapsedTimer& start)
    {
        // The caller starts the timer before its scroll or jump, so the time covers that step, the
        // events it queued and the painting.
        QCoreApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        // Taken before the pixels are searched, so the check for text does not count as painting
        // time.
        const double ms = start.nsecsElapsed() / 1e6;
        // A screen with text on it: some pixels are not the background.
        const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
        bool text = false;
        // Samples every third row and every second column of the left half, where lines begin, and
        // stops at the first pixel unlike the bottom right corner.
        for (int y = 0; y < shot.height() && !text; y += 3)
            for (int x = 0; x < shot.width() / 2 && !text; x += 2)
                text = shot.pixel(x, y) != background;
        if (!text)
            fail("a blank screen");
        return ms;
    }
};

// Sorts the caller's list in place, and the list must not be empty. Of 200 times the median
// printed is times[100], the upper of the two middle ones; the worst is the last.
void screens(const QString& name, std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, worst %.1f ms (goal under %.0f ms each)\n", qPrintable(name),
                times[times.size() / 2], times.back(), kScreenGoalMs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString big = generated("4g", kBig);
    const QString large = generated("2g", kLarge);
    if (big.isEmpty() || large.isEmpty()) {
        std::fprintf(stderr, "cannot write the inputs in %s\n", qPrintable(bench::workDir()));
        return 1;
    }

    // Indexing beside wc -l, then the first screen.
    QByteArray wc;
    if (run("wc", {"-l", big}, &wc) != 0)
        return 1;
    const qint64 wcLines = wc.split(' ').first().trimmed().toLongLong();
    const double tool = bench::timeShell(QString("wc -l '%1'").arg(big));
    qint64 lines = 0;
    const double ours = bench::timeIt([&] {
        CoreEditMode model;
        if (model.loadFileDataWithIndex(big) != 0)
            return fail("indexing failed");
        // Reset inside the lambda, so that a repeated call does not add its lines to those of the
        // one before.
        lines = 0;
        for (const CoreBlockIndex_* b : model.blocks)
            lines += b->lineCount;
    });
    bench::report("index 4 GiB beside wc -l", ours, tool, 1.3);
    std::printf("lines: ours %lld, wc -l %lld%s\n", lines, wcLines, lines == wcLines ? "" : "  MISMATCH");
    if (lines != wcLines)
        failed = true;

    {
        Screen s;
        if (!s.ctl.openFile(big))
            return 1;
        // Started after openFile(), so the first-screen figure leaves out opening the file.
        QElapsedTimer first;
        first.start();
        s.ctl.showBlockInView(0);
        s.view->resize(1200, 800);
        s.view->show();
        std::printf("first painted screen of 4 GiB: %.1f ms (goal under %.0f ms)\n", s.paint(first), kScreenGoalMs);

        QRandomGenerator rnd(kSeed);
        QScrollBar* bar = s.view->verticalScrollBar();
        std::vector<double> jumps, gotos, pages;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            // The upper bound is exclusive, and qMax keeps the range from being empty when the bar
            // has nowhere to scroll.
            bar->setValue(int(rnd.bounded(qMax(1, bar->maximum()))));
            jumps.push_back(s.paint(t));
        }
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            // Lines count from 1, so the result runs from 1 to lines. The cap is for bounded(),
            // which takes an int; 4 GiB at about 111 bytes a line is near 39 million lines, well
            // below it.
            s.view->gotoLine(1 + int(rnd.bounded(int(std::min<qint64>(lines, INT_MAX)))), true);
            gotos.push_back(s.paint(t));
        }
        // The return to the top is handled before the timing, or the first page step would pay for
        // it.
        bar->setValue(0);
        QCoreApplication::processEvents();
        for (int i = 0; i < 2000; ++i) {
            QElapsedTimer t;
            t.start();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            pages.push_back(s.paint(t));
        }
        screens("200 random scroll jumps", jumps);
        screens("200 random go-to-lines", gotos);
        screens("2000 page steps", pages);
    }

    // Paging end to end, a block at a time: decoded texts and row lists stay
    // near the limit, and so does the memory.
    for (const QString& path : {big, large}) {
        Screen s;
        if (!s.ctl.openFile(path))
            return 1;
        s.ctl.showBlockInView(0);
        s.view->resize(1200, 800);
        s.view->show();
        QCoreApplication::processEvents();
        // Taken with the first screen already up, so the growth printed below is that of paging,
        // not of opening the file.
        const qint64 before = anonymousKiB();
        const int limit = s.model->bigFile ? CoreEditView::kBigFileCacheLimit : CoreEditView::kCacheLimit;
        int most = 0;
        qint64 peak = before;
        QScrollBar* bar = s.view->verticalScrollBar();
        for (int b = 0; b < s.model->blockNum(); ++b) {
            // Translates the block's first line into a scroll bar row; going there for each block
            // in turn makes the view show them all.
            const int row = s.view->realLineNum2virsualLineNum(s.view->getBlockPhysicalStartLineNum(b));
            QElapsedTimer t;
            t.start();
            bar->setValue(row);
            // Called for the painting and its blank-screen check; the time it returns is not used
            // here.
            s.paint(t);
            most = std::max(most, s.view->cachedBlockCount());
            peak = std::max(peak, anonymousKiB());
        }
        // In MiB, and computed in double so that the product cannot overflow an int. With a limit
        // of 20 and blocks of 1048576 characters, for example, it would be 25 * 6 = 150 MiB. The
        // figure is printed for comparison and does not change the exit code.
        const double allowed = double(limit + 5) * 6 * s.model->maxBlockChars / 1024 / 1024;
        std::printf("paging %s end to end: at most %d decoded texts and row lists (goal at most %d), "
                    "anonymous memory grew %.1f MiB (goal at most %.1f MiB)\n",
                    qPrintable(QFileInfo(path).fileName()), most, limit + 5, (peak - before) / 1024.0, allowed);
    }

    // A save after one edit in the middle beside cp --reflink=never and sync of the copy.
    {
        const QString copy = bench::workDir() + "/bench-quicktext-copy.txt";
        const QString saved = bench::workDir() + "/bench-quicktext-saved.txt";
        const double cp = bench::timeShell(
            QString("cp --reflink=never '%1' '%2' && sync '%2'").arg(large, copy));
        if (run("cmp", {large, copy}) != 0)
            fail("cp made another file");
        // Frees 2 GiB before the save needs as much again.
        QFile::remove(copy);

        CoreEditMode model;
        if (model.loadFileDataWithIndex(large) != 0)
            return 1;
        const int middle = model.blockNum() / 2;
        // The insertion goes to the very start of this block, so this is also the place in the
        // saved file where the new text must appear.
        const qint64 at = model.blocks.at(middle)->offset;
        model.getBlockContent(middle, true);
        model.startNewGroup();
        // Five bytes in the file. The expected size given to begin(), the read of the inserted
        // text and the offset for cmp all use that 5 and must change with the text.
        model.insertTextWithUndo(middle, 0, "EDIT\n");
        bool written = true;
        const double save = bench::timeIt([&] {
            BigFileWriter writer(saved);
            int lossy = 0;
            QString error;
            // Each step runs only if the one before succeeded, so a failed write is not committed.
            written = writer.begin(model.fileSize() + 5, &error)
                      && model.writeTo(writer, model.code, nullptr, lossy, &error) && writer.commit(&error);
            if (!written)
                fail(error);
        });
        bench::report("save 2 GiB after one edit beside cp --reflink=never and sync", save, cp, 1.5);
        // The file before the edit, the edit, the file after it.
        QFile out(saved);
        QByteArray inserted;
        if (out.open(QIODevice::ReadOnly) && out.seek(at))
            inserted = out.read(5);
        out.close();
        // The first cmp compares the bytes before the edit, the second all that follows it. With
        // the edit at 1000 it skips 1005 bytes of the saved file and 1000 of the original; cmp
        // also reports a difference if one of them ends early.
        const bool same = written && inserted == "EDIT\n" && run("cmp", {"-n", QString::number(at), saved, large}) == 0
                          && run("cmp", {"-i", QString("%1:%2").arg(at + 5).arg(at), saved, large}) == 0;
        std::printf("saved file against cmp: %s\n", same ? "as expected" : "DIFFERENT");
        if (!same)
            failed = true;
        QFile::remove(saved);
    }
    return failed ? 1 : 0;
}
