// engine-bench
// Indexing a 2 GiB text file in blocks beside `wc -l` on the same file: the
// whole index (first six blocks at once, the rest on the worker), the time until
// the first six are there, and the memory the index takes.
#include "benchsupport.h"

#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kSize = 2LL << 30;

QByteArray linePattern()
{
    QByteArray out;
    for (int i = 0; i < 997; ++i)
        out += QByteArray(1 + (i * 37) % 190, char('a' + i % 26)) + (i % 5 ? "\n" : "\r\n");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = bench::workDir() + "/bench-blockindex.txt";
    if (!bench::makeFile(path, linePattern(), kSize)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const qint64 size = QFileInfo(path).size();

    // wc counts LF bytes, so a CR LF pair is one line. This untimed pass also reads the whole file
    // once before either side is timed.
    const qint64 wcLines = bench::runShell(QString("wc -l < '%1'").arg(path)).trimmed().toLongLong();
    const double tool = bench::timeShell(QString("wc -l '%1'").arg(path));

    FileManager* fm = FileManager::getInstance();
    // Starts high so that the first measurement replaces it; if timeIt repeats the work, the
    // shortest time stays.
    double firstSix = 1e9;
    qint64 lines = -1;
    qint64 indexBytes = 0;
    const double ours = bench::timeIt([&] {
        BigTextEditFileMgr* mgr = nullptr;
        QElapsedTimer t;
        t.start();
        if (fm->loadFileDataWithIndex(path, mgr, true, false) != 0)
            bench::fail("the file was not indexed");
        firstSix = std::min(firstSix, t.nsecsElapsed() / 1e6);
        // The worker is finished once loadThread is null. Events must be processed here, since
        // calls queued to this thread run only then; the short sleep keeps the wait from spinning.
        while (mgr->loadThread) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        // Reset on each run, so that repeats do not add up.
        lines = 0;
        for (const BlockIndex& b : mgr->blocks)
            lines += b.lineNum;
        // Uses the capacity, so room reserved but not filled counts too.
        indexBytes = qint64(mgr->blocks.capacity()) * qint64(sizeof(BlockIndex));
        fm->closeBigTextRoFileHand(path, false);
    });

    bench::expectSame("lines", lines, wcLines);
    bench::report("index 2 GiB in blocks beside wc -l", ours, tool, 1.3);
    std::printf("first six blocks: %.2f ms (goal under 50 ms)\n", firstSix);
    // Scaled by the real file size: an index of 2097152 bytes for 2 GiB gives 1024 KiB per GiB,
    // just at the limit.
    std::printf("index memory: %.1f KiB per GiB of file (goal under 1024 KiB)\n",
                indexBytes / 1024.0 / (double(size) / (1LL << 30)));
    bench::removeMade(path);
    return 0;
}
