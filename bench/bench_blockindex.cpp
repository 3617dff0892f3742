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
#include <QProcess>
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

    QProcess wc;
    wc.start("wc", {"-l", path});
    wc.waitForFinished(-1);
    const quint64 wcLines = wc.readAllStandardOutput().split(' ').first().trimmed().toULongLong();
    const double tool = bench::timeShell(QString("wc -l '%1'").arg(path));

    FileManager* fm = FileManager::getInstance();
    double firstSix = 1e9;
    quint64 lines = 0;
    qint64 indexBytes = 0;
    const double ours = bench::timeIt([&] {
        BigTextEditFileMgr* mgr = nullptr;
        QElapsedTimer t;
        t.start();
        if (fm->loadFileDataWithIndex(path, mgr, true, false) != 0)
            return;
        firstSix = std::min(firstSix, t.nsecsElapsed() / 1e6);
        while (mgr->loadThread) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        lines = 0;
        for (const BlockIndex& b : mgr->blocks)
            lines += b.lineNum;
        indexBytes = qint64(mgr->blocks.capacity()) * qint64(sizeof(BlockIndex));
        fm->closeBigTextRoFileHand(path, false);
    });

    bench::report("index 2 GiB in blocks beside wc -l", ours, tool, 1.3);
    std::printf("first six blocks: %.2f ms (goal under 50 ms)\n", firstSix);
    std::printf("index memory: %.1f KiB per GiB of file (goal under 1024 KiB)\n",
                indexBytes / 1024.0 / (double(size) / (1LL << 30)));
    std::printf("lines: ours %llu, wc -l %llu%s\n", static_cast<unsigned long long>(lines),
                static_cast<unsigned long long>(wcLines), lines == wcLines ? "" : "  MISMATCH");
    QFile::remove(path);
    return lines == wcLines ? 0 : 1;
}
