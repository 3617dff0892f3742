// Searches over many files and over huge ones, beside the standard tools on
// the same generated inputs, caches warm for both sides:
// - Find All of the find window in a tree of 20,000 files (1 GiB in nested
//   folders, the text on a few lines of a fifth of them) beside grep -r -c;
// - find all in a 2 GiB quick-text document (about 50,000 hits) beside grep -c;
// - replace all and save of a 1 GiB quick-text document beside sed into a new
//   file plus sync, the outputs compared with cmp, the peak memory printed.
#include "benchsupport.h"

#include "app/filenamecodec.h"
#include "app/vlxsetting.h"
#include "bigfile/coreeditctl.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "files/bigfilewriter.h"
#include "find/findwin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr quint32 kSeed = 31;
const char kNeedle[] = "qzxneedlexzq";
const char kReplacement[] = "qzx-pin-xzq";
constexpr int kTreeFiles = 20000;
constexpr qint64 kTreeBytes = 1LL << 30;
constexpr qint64 kFindBytes = 2LL << 30;
constexpr qint64 kReplaceBytes = 1LL << 30;
// A 16 MiB piece of lines holds this many hits; repeated to the size.
constexpr int kHitsPerPiece = 390;

// 16 MiB of lines of 40 to 140 letters and spaces; `hits` of them hold the needle.
QByteArray linesPiece(quint32 seed, int hits)
{
    QRandomGenerator rnd(seed);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz      ABCDEFGHIJ0123456789";
    QByteArray piece;
    piece.reserve(16 << 20);
    QList<int> lineStarts;
    while (piece.size() < (16 << 20)) {
        lineStarts << piece.size();
        const int n = 40 + int(rnd.bounded(101));
        for (int i = 0; i < n; ++i)
            piece += letters[rnd.bounded(int(sizeof(letters) - 1))];
        piece += '\n';
    }
    for (int k = 0; k < hits; ++k) {
        const int start = lineStarts.at(int(rnd.bounded(lineStarts.size())));
        piece.replace(start, int(sizeof(kNeedle) - 1), kNeedle);
    }
    return piece;
}

// The tree: 20 folders of 20 folders of 50 files, sizes around 1 GiB / 20,000;
// every fifth file holds the needle on three lines.
QString makeTree(QStringList& files)
{
    const QString root = bench::workDir() + "/bench-dirsearch-tree";
    const QByteArray piece = linesPiece(kSeed, 0);
    QRandomGenerator rnd(kSeed);
    const qint64 average = kTreeBytes / kTreeFiles;
    QList<QPair<QString, QByteArray>> made;
    for (int i = 0; i < kTreeFiles; ++i) {
        const QString path = QString("%1/d%2/e%3/f%4.txt").arg(root).arg(i / 1000).arg(i / 50 % 20).arg(i);
        files << path;
    }
    const QByteArray stamp = QByteArray::number(kSeed) + " tree " + QByteArray::number(kTreeBytes);
    const QString stampPath = root + ".stamp";
    if (bench::stampMatches(stampPath, stamp, files))
        return root;
    QDir(root).removeRecursively();
    for (int i = 0; i < kTreeFiles; ++i) {
        const int size = int(average / 2 + rnd.bounded(int(average)));
        const int at = int(rnd.bounded(piece.size() - size - 1000));
        // Whole lines of the piece.
        const int from = piece.indexOf('\n', at) + 1;
        const int to = piece.indexOf('\n', from + size - 1) + 1;
        QByteArray bytes = piece.mid(from, to - from);
        if (i % 5 == 0) {
            for (int k = 0; k < 3; ++k) {
                const int line = bytes.indexOf('\n', int(rnd.bounded(bytes.size()))) + 1;
                if (line > 0 && line < bytes.size())
                    bytes.replace(line, int(sizeof(kNeedle) - 1), kNeedle);
            }
        }
        QDir().mkpath(QFileInfo(files.at(i)).absolutePath());
        QFile f(files.at(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            bench::fail("cannot write the tree");
    }
    if (!bench::writeStamp(stampPath, stamp, files))
        bench::fail("cannot write the stamp of the tree");
    return root;
}

void setBox(FindWin& win, const char* name, const QString& text)
{
    win.findChild<QComboBox*>(name)->setCurrentText(text);
}

// "path:count" lines of grep -r -c: the hits and the files with hits.
QPair<qint64, qint64> grepTotals(const QByteArray& out)
{
    QPair<qint64, qint64> totals{0, 0};
    for (const QByteArray& line : out.split('\n')) {
        const qint64 n = line.mid(line.lastIndexOf(':') + 1).toLongLong();
        totals.first += n;
        totals.second += n > 0;
    }
    return totals;
}

// Where the tools write what they find.
QString outputFile()
{
    return bench::workDir() + "/bench-dirsearch-tool-output.txt";
}

QByteArray toolOutput()
{
    QFile f(outputFile());
    if (!f.open(QIODevice::ReadOnly))
        bench::fail("no output of the tool");
    return f.readAll();
}

qint64 peakKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A quick-text document over the file, as the main window opens one.
struct QuickDocument {
    CoreEditMode* model = new CoreEditMode;
    CoreEditView* view = new CoreEditView(model, nullptr);
    CoreEditCtl ctl{model, view, nullptr};
    explicit QuickDocument(const QString& path)
    {
        view->setProperty("filePath", path);
        if (!ctl.openFile(path))
            bench::fail("cannot open " + path);
        ctl.showBlockInView(0);
        view->resize(1000, 700);
    }
    ~QuickDocument() { ctl.destory(); }
};

void findAllInTree(FindWin& win)
{
    QStringList files;
    const QString root = makeTree(files);
    // Into a file: with its output going to /dev/null grep stops at each file's first match.
    const QString grep = QString("grep -r -c -F -e '%1' '%2' > '%3'").arg(kNeedle, root, outputFile());
    bench::runShell(grep);
    const QPair<qint64, qint64> expected = grepTotals(toolOutput());
    QPair<qint64, qint64> found{0, 0};
    QObject::connect(&win, &FindWin::sign_findAllInOpenDoc, &win,
                     [&](QVector<FindRecords*>* results, int hits, QString, bool, int, int) {
                         found = {hits, results->size()};
                     },
                     Qt::DirectConnection);
    win.setCurrentTab(DIR_FIND_TAB);
    win.findChild<QRadioButton*>("dirFindModeNormalBox")->setChecked(true);
    win.findChild<QCheckBox*>("dirFindMatchCaseBox")->setChecked(true);
    win.findChild<QCheckBox*>("skipFileMaxSize")->setChecked(false);
    setBox(win, "destFindDir", root);
    setBox(win, "dirFindWhat", kNeedle);
    auto* findAll = win.findChild<QPushButton*>("dirFindAll");
    const double ours = bench::timeIt([&] { findAll->click(); });
    QObject::disconnect(&win, &FindWin::sign_findAllInOpenDoc, &win, nullptr);
    bench::expectSame("hits in the tree", found.first, expected.first);
    bench::expectSame("files with hits", found.second, expected.second);
    const double tool = bench::timeShell(grep);
    bench::report(QString("Find All in %1 files (1 GiB), %2 hits in %3 files, beside grep -r -c")
                      .arg(kTreeFiles)
                      .arg(found.first)
                      .arg(found.second),
                  ours, tool, 1.5);
}

void findAllInQuickText(FindWin& win)
{
    const QString path = bench::workDir() + "/bench-dirsearch-find-2g.txt";
    if (!bench::makeFile(path, linesPiece(kSeed + 1, kHitsPerPiece), kFindBytes))
        bench::fail("cannot write " + path);
    const QString grep = QString("grep -c -F -e '%1' '%2' > '%3'").arg(kNeedle, path, outputFile());
    bench::runShell(grep);
    const qint64 expected = toolOutput().trimmed().toLongLong();
    QuickDocument doc(path);
    qint64 found = 0;
    QObject::connect(&win, &FindWin::sign_findAllInOpenDoc, &win,
                     [&](QVector<FindRecords*>* results, int, QString, bool, int, int) {
                         // grep counts lines: distinct lines of the hits.
                         found = 0;
                         int last = -1;
                         for (const FindRecord& r : results->first()->records)
                             if (r.lineNum != last) {
                                 ++found;
                                 last = r.lineNum;
                             }
                     },
                     Qt::DirectConnection);
    win.setCurrentTab(FIND_TAB);
    win.findChild<QRadioButton*>("findModeNormalBt")->setChecked(true);
    win.findChild<QCheckBox*>("findMatchCaseBox")->setChecked(true);
    setBox(win, "findComboBox", kNeedle);
    const double ours = bench::timeIt([&] { win.findAllInQuickSelfFile(doc.view); });
    QObject::disconnect(&win, &FindWin::sign_findAllInOpenDoc, &win, nullptr);
    bench::expectSame("lines with hits in 2 GiB", found, expected);
    const double tool = bench::timeShell(grep);
    bench::report(QString("find all in 2 GiB of quick text, %1 hits, beside grep -c").arg(found), ours, tool, 1.5);
    bench::removeMade(path);
}

void replaceAllInQuickText(FindWin& win)
{
    const QString path = bench::workDir() + "/bench-dirsearch-replace-1g.txt";
    if (!bench::makeFile(path, linesPiece(kSeed + 2, kHitsPerPiece), kReplaceBytes))
        bench::fail("cannot write " + path);
    const QString ours = path + ".ours";
    const QString tool = path + ".sed";
    const QString sed = QString("sed 's/%1/%2/g' '%3' > '%4' && sync '%4'").arg(kNeedle, kReplacement, path, tool);
    win.setCurrentTab(REPLACE_TAB);
    win.findChild<QRadioButton*>("replaceModeNormalBox")->setChecked(true);
    win.findChild<QCheckBox*>("replaceMatchCaseBox")->setChecked(true);
    setBox(win, "replaceTextBox", kNeedle);
    setBox(win, "replaceWithBox", kReplacement);
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
        QuickDocument doc(path);
        QFile::remove(ours);
        QElapsedTimer t;
        t.start();
        win.replaceAllInQuickSelfFile(doc.view);
        BigFileWriter writer(ours);
        int lossy = 0;
        QString error;
        if (!writer.begin(0, &error) || !doc.model->writeTo(writer, doc.model->code, nullptr, lossy, &error)
            || !writer.commit(&error))
            bench::fail("the save failed: " + error);
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    const double toolSeconds = bench::timeShell(sed);
    bench::runShell(QString("cmp '%1' '%2'").arg(ours, tool));
    bench::report("replace all and save of 1 GiB of quick text beside sed and sync", best, toolSeconds, 2.0);
    std::printf("peak memory of the process: %lld MiB\n", peakKiB() / 1024);
    QFile::remove(ours);
    QFile::remove(tool);
    bench::removeMade(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FileNameCodec::install(); // as the program does
    VlxSetting::init();
    FindWin::initFindWinOptions();
    // One part alone when named: tree, replace or quicktext.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    {
        FindWin win(nullptr);
        if (only.isEmpty() || only == "tree")
            findAllInTree(win);
        if (only.isEmpty() || only == "replace")
            replaceAllInQuickText(win);
        if (only.isEmpty() || only == "quicktext")
            findAllInQuickText(win);
    }
    QFile::remove(outputFile());
    VlxSetting::close();
    return 0;
}
