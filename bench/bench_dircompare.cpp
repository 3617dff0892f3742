// The directory compare beside `diff -rq` on the same two trees of 100,000
// small text files in 1,000 folders, the right a copy with 20 files changed
// in a letter and 10 files on each side only: a deep run from setCmpFile
// until every result is in and both trees are sorted, its set of different
// and one-sided files checked against diff's; the longest stretch without a
// turn of the event loop meanwhile; and how long a confirmed cancel takes to
// end a run that waits for its results. Then a small pair (600 files in 300
// folders a side), whose time is mostly the window's own, beside `diff -rqwB`.
#include "benchsupport.h"

#include "app/filenamecodec.h"
#include "app/progresswin.h"
#include "app/vlxsetting.h"
#include "compare/dir/comparedirmode.h"
#include "compare/dir/comparedirs.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/pxtreewidget.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <cstdio>

namespace {

struct Shape {
    quint32 seed;
    int folders;
    int filesPerFolder;
    int changed;
    int oneSided;
};

constexpr Shape kLarge{20240611, 1000, 100, 20, 10};
constexpr Shape kSmall{20261228, 300, 2, 5, 2};

struct Trees {
    QString left;
    QString right;
    QStringList changed;   // relative paths
    QStringList leftOnly;
    QStringList rightOnly;
};

QString relative(int folder, int file)
{
    return QString("d%1/f%2.txt").arg(folder, 4, 10, QChar('0')).arg(file, 3, 10, QChar('0'));
}

QByteArray content(int folder, int file)
{
    return QString("file %1 of folder %2\nsome words to compare\nthe end of it\n").arg(file).arg(folder).toUtf8();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

int countFiles(const QString& root)
{
    int n = 0;
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

// Made again unless the stamp says these trees were made with this seed and
// both still hold their files.
Trees makeTrees(const QString& base, const Shape& shape)
{
    Trees t;
    t.left = base + "/left";
    t.right = base + "/right";
    QRandomGenerator rng(shape.seed);
    QSet<QString> picked;
    auto pick = [&](QStringList& into, int count) {
        while (into.size() < count) {
            const QString path = relative(int(rng.bounded(shape.folders)), int(rng.bounded(shape.filesPerFolder)));
            if (!picked.contains(path)) {
                picked.insert(path);
                into << path;
            }
        }
    };
    pick(t.changed, shape.changed);
    pick(t.leftOnly, shape.oneSided);
    for (int i = 0; i < shape.oneSided; ++i)
        t.rightOnly << QString("d%1/extra%2.txt").arg(int(rng.bounded(shape.folders)), 4, 10, QChar('0')).arg(i);

    const QString stampPath = base + "/stamp";
    const int files = shape.folders * shape.filesPerFolder;
    const QByteArray stamp = QByteArray::number(shape.seed) + " " + QByteArray::number(files);
    QFile stampFile(stampPath);
    if (stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp
        && countFiles(t.left) == files && countFiles(t.right) == files)
        return t;
    stampFile.close();

    std::printf("making the trees under %s ...\n", qPrintable(base));
    std::fflush(stdout);
    QDir(base).removeRecursively();
    for (int folder = 0; folder < shape.folders; ++folder) {
        for (const QString& root : {t.left, t.right})
            if (!QDir().mkpath(QString("%1/d%2").arg(root).arg(folder, 4, 10, QChar('0'))))
                bench::fail("cannot make the trees");
        for (int file = 0; file < shape.filesPerFolder; ++file) {
            const QString path = relative(folder, file);
            QByteArray bytes = content(folder, file);
            if (!write(t.left + "/" + path, bytes))
                bench::fail("cannot write " + path);
            if (t.leftOnly.contains(path))
                continue;
            if (t.changed.contains(path))
                bytes[bytes.indexOf("words") + 1] = 'a'; // "wards": a letter, not white space
            if (!write(t.right + "/" + path, bytes))
                bench::fail("cannot write " + path);
        }
    }
    for (const QString& path : t.rightOnly)
        if (!write(t.right + "/" + path, "only on the right\n"))
            bench::fail("cannot write " + path);
    if (!write(stampPath, stamp))
        bench::fail("cannot write the stamp");
    return t;
}

// What diff reports: "differ <path>" and "only <side> <path>", sorted.
QByteArray diffSets(const QString& diff, const Trees& t)
{
    const QByteArray out = bench::runShell(QString("%1 '%2' '%3'").arg(diff, t.left, t.right), bench::kDifferOrNoMatch);
    QStringList lines;
    for (const QByteArray& raw : out.split('\n')) {
        const QString line = QString::fromLocal8Bit(raw);
        if (line.startsWith("Files ") && line.endsWith(" differ")) {
            const QString left = line.mid(6, line.indexOf(" and ") - 6);
            lines << "differ " + QDir(t.left).relativeFilePath(left);
        } else if (line.startsWith("Only in ")) {
            const int colon = line.indexOf(": ");
            const QString folder = line.mid(8, colon - 8);
            const bool isLeft = folder == t.left || folder.startsWith(t.left + "/");
            const QString root = isLeft ? t.left : t.right;
            lines << QString("only %1 %2").arg(isLeft ? 0 : 1).arg(QDir(root).relativeFilePath(folder + "/" + line.mid(colon + 2)));
        }
    }
    lines.sort();
    return lines.join('\n').toUtf8();
}

// The same sets as the window coloured them.
QByteArray ourSets(CompareDirs* w)
{
    QStringList lines;
    for (int side = 0; side < 2; ++side) {
        for (QTreeWidgetItemIterator it(w->findChild<PxTreeWidget*>(side == 0 ? "leftTreeDir" : "rightTreeDir")); *it;
             ++it) {
            if ((*it)->type() != DIR_ENTRY_FILE)
                continue;
            const int status = (*it)->data(0, ROLE_FILE_STATUS).toInt();
            const QString path = (*it)->data(0, Qt::ToolTipRole).toString();
            if (status == ITEM_DIFFERENT && side == 0)
                lines << "differ " + path;
            else if (status == ITEM_ONLY_HERE)
                lines << QString("only %1 %2").arg(side).arg(path);
        }
    }
    lines.sort();
    return lines.join('\n').toUtf8();
}

bool settled(CompareDirs* w)
{
    return !w->isBusy();
}

struct Timed {
    double seconds = 1e9; // the fastest run
    qint64 stall = 0;     // its longest stretch without an event-loop turn, in ns
    QByteArray sets;
};

// Deep runs of the window over the pair, each from setCmpFile until the last
// result is in and the right tree has taken the left's order.
Timed timeRuns(const Trees& trees, int runs)
{
    QElapsedTimer clock;
    qint64 lastTurn = 0, longestGap = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = qMax(longestGap, now - lastTurn);
        lastTurn = now;
    });
    Timed best;
    for (int run = 0; run < runs; ++run) {
        CompareDirs window;
        window.show();
        QCoreApplication::processEvents();
        longestGap = 0;
        clock.start();
        lastTurn = 0;
        turn.start();
        window.setCmpFile(trees.left, trees.right);
        while (!settled(&window))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double took = clock.nsecsElapsed() / 1e9;
        turn.stop();
        if (took < best.seconds) {
            best.seconds = took;
            best.stall = longestGap;
        }
        best.sets = ourSets(&window);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useHome(home.path());
    QApplication app(argc, argv);
    FileNameCodec::install(); // as the program does
    VlxSetting::init();
    CompareDirs::initStaticMember();
    CompareDirs::s_compareMode = DIR_CMP_DEEP;

    // Generated under the build folder, beside the programs.
    const QString data = QCoreApplication::applicationDirPath() + "/../bench-data/";
    const Trees trees = makeTrees(data + "dircompare", kLarge);
    const QByteArray tool = diffSets("diff -rq", trees);
    const double diff = bench::timeShell(QString("diff -rq '%1' '%2'").arg(trees.left, trees.right), 3,
                                         bench::kDifferOrNoMatch);
    const Timed large = timeRuns(trees, 3);
    bench::expectSame("different and one-sided files", large.sets, tool);
    bench::report("deep compare of 2 x 100000 files", large.seconds, diff, 3.0);
    std::printf("longest stretch without an event-loop turn: %.1f ms in the fastest run (goal 250 ms)\n",
                large.stall / 1e6);

    // A cancel confirmed while the left tree is listed, and as the run starts
    // waiting for its results: how long until the run has ended.
    const QStringList phases{"listing", "waiting"};
    for (const QString& phase : phases) {
        double cancel = 1e9;
        for (int run = 0; run < 3; ++run) {
            CompareDirs window;
            window.show();
            QElapsedTimer since;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* progress = window.findChild<ProgressWin*>();
                if (!progress || progress->isCancel())
                    return;
                if (phase == "listing") {
                    QTreeWidgetItem* root = window.findChild<PxTreeWidget*>("leftTreeDir")->topLevelItem(0);
                    if (!root || root->childCount() < kLarge.folders / 2)
                        return;
                } else {
                    auto* log = progress->findChild<QTextBrowser*>("output");
                    if (!log->toPlainText().contains("deep slow mode"))
                        return;
                }
                since.start();
                progress->setCancel();
            });
            poll.start(phase == "listing" ? 0 : 1);
            window.setCmpFile(trees.left, trees.right);
            while (!settled(&window))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            poll.stop();
            if (!since.isValid())
                bench::fail("the run ended before it could be cancelled");
            cancel = qMin(cancel, since.nsecsElapsed() / 1e9);
        }
        std::printf("a cancel confirmed while %s ends the run in %.3f s (goal 1 s)\n", qPrintable(phase), cancel);
    }
    const Trees small = makeTrees(data + "dircompare-small", kSmall);
    const QString smallDiff = QString("diff -rqwB '%1' '%2'").arg(small.left, small.right);
    const double smallTool = bench::timeShell(smallDiff, 5, bench::kDifferOrNoMatch);
    const Timed smallOurs = timeRuns(small, 5);
    bench::expectSame("different and one-sided files of the small pair", smallOurs.sets,
                      diffSets("diff -rqwB", small));
    bench::report("deep compare of 2 x 600 files through the window", smallOurs.seconds, smallTool, 5.0);
    VlxSetting::close();
    return 0;
}
