// Expanding a folder of 100,000 files in the folder dock beside `ls -U | wc -l`
// on the same folder: the full listing, how soon the first rows are there,
// and the longest stretch without a turn of the event loop.
#include "app/filenamecodec.h"
#include "benchsupport.h"
#include "mainwindow/dirlistview.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

constexpr int kEntries = 100000;

// The folder is made again unless it is as the last run's stamp says: its
// entry count and its time of change.
bool makeFolder(const QString& folder)
{
    QDir dir(folder);
    auto stamp = [&] {
        return "entry-NNNNNN.txt " + QByteArray::number(kEntries) + ' '
               + QByteArray::number(QFileInfo(folder).lastModified().toMSecsSinceEpoch());
    };
    QFile stampFile(folder + ".stamp");
    if (dir.exists() && stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp()
        && dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size() == kEntries)
        return true;
    stampFile.close();
    if ((dir.exists() && !dir.removeRecursively()) || !dir.mkpath("."))
        return false;
    for (int i = 0; i < kEntries; ++i) {
        QFile file(QString("%1/entry-%2.txt").arg(folder).arg(i, 6, 10, QChar('0')));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    const QByteArray made = stamp();
    return stampFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && stampFile.write(made) == made.size();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FileNameCodec::install(); // as the program does
    const QString folder = bench::workDir() + "/bench-dirlist";
    if (!makeFolder(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }

    DirListView view;
    view.resize(400, 800);
    view.show();
    auto* tree = view.findChild<QTreeWidget*>("dirTreeWidget");

    // A timer that fires at every turn of the event loop sees when the first
    // rows are there and the longest stretch without a turn after that.
    QElapsedTimer clock;
    qint64 firstRows = -1, lastTurn = 0, longestGap = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (firstRows >= 0)
            longestGap = qMax(longestGap, now - lastTurn);
        lastTurn = now;
        if (firstRows < 0 && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0)
            firstRows = now;
    });

    double ours = 1e9;
    int listed = 0;
    for (int run = 0; run < 3; ++run) {
        while (tree->topLevelItemCount() > 0)
            view.closeDir(tree->topLevelItem(0));
        QString path = folder;
        firstRows = -1;
        longestGap = 0;
        turn.start();
        clock.start();
        QTreeWidgetItem* root = view.openDir(path, -1, true);
        ours = qMin(ours, clock.nsecsElapsed() / 1e9);
        turn.stop();
        listed = root ? root->childCount() : -1;
    }
    const QString command = QString("cd '%1' && ls -U | wc -l").arg(folder);
    bench::expectSame("entries listed", listed, bench::runShell(command).trimmed().toLongLong());
    const double ls = bench::timeShell(command);
    bench::report("list 100000 entries", ours, ls, 10.0);
    std::printf("first rows after %.1f ms, then at most %.1f ms without events (last run)\n", firstRows / 1e6,
                longestGap / 1e6);
    return 0;
}
