// A generated 2 GiB UTF-8 file in block mode and in the super-big window:
// turns to random blocks and pages, each beside `dd` of the same bytes piped
// to `iconv` to UTF-8 (the texts must agree), and the save after one edit in
// the middle beside `cp --reflink=never` plus `sync` of the copy, the saved
// file checked with `cmp`.
#include "benchsupport.h"

#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/superbigtextedit.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filemanager.h"
#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr quint32 kSeed = 21;
constexpr qint64 kSize = 2LL << 30;
constexpr int kTurns = 100;
constexpr double kTurnGoalMs = 50;
constexpr double kSaveGoal = 1.5;
const QByteArray kEdit = "EDIT\n";

// 1 MiB of lines of 40 to 120 characters, some of them Chinese.
QByteArray pattern()
{
    QRandomGenerator rnd(kSeed);
    const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyz ABCDEFG0123456789 中文字符行块页");
    QByteArray out;
    while (out.size() < (1 << 20)) {
        QString line;
        const int n = 40 + int(rnd.bounded(81));
        for (int i = 0; i < n; ++i)
            line += letters.at(int(rnd.bounded(letters.size())));
        out += line.toUtf8() + '\n';
    }
    return out;
}

// The bytes of the file from offset, as the tool reads and converts them.
QString toolCommand(const QString& path, qint64 offset, qint64 length)
{
    return QString("dd if='%1' iflag=skip_bytes,count_bytes skip=%2 count=%3 bs=1M status=none"
                   " | iconv -f UTF-8 -t UTF-8")
        .arg(path)
        .arg(offset)
        .arg(length);
}

// What a turn shows: the text and where its bytes lie in the file.
struct Shown {
    QString text;
    qint64 offset;
    qint64 length;
};

struct Turns {
    std::vector<double> ours;
    std::vector<double> tool;

    // Times a turn of ours, then the tool on the bytes it showed; the texts must agree.
    void add(const QString& path, const std::function<void()>& turn, const std::function<Shown()>& shown)
    {
        QElapsedTimer t;
        t.start();
        turn();
        ours.push_back(t.nsecsElapsed() / 1e6);
        const Shown s = shown();
        const QString command = toolCommand(path, s.offset, s.length);
        bench::expectSame(QString("the text at %1").arg(s.offset), s.text.toUtf8(), bench::runShell(command));
        tool.push_back(bench::timeShell(command) * 1e3);
    }

    void report(const QString& name)
    {
        std::sort(ours.begin(), ours.end());
        std::sort(tool.begin(), tool.end());
        const double median = ours[ours.size() / 2];
        const double toolMedian = tool[tool.size() / 2];
        std::printf("%s: ours median %.1f ms, worst %.1f ms, dd | iconv median %.1f ms, ratio %.2f "
                    "(goal: every turn under %.0f ms)\n",
                    qPrintable(name), median, ours.back(), toolMedian, median / toolMedian, kTurnGoalMs);
    }
};

// The saved file is the original with kEdit at offset.
void checkSaved(const QString& saved, const QString& original, qint64 offset)
{
    QFile out(saved);
    QByteArray inserted;
    if (out.open(QIODevice::ReadOnly) && out.seek(offset))
        inserted = out.read(kEdit.size());
    out.close();
    bench::expectSame("the inserted bytes", inserted, kEdit);
    bench::runShell(QString("cmp -n %1 '%2' '%3'").arg(offset).arg(saved, original));
    bench::runShell(QString("cmp -i %1:%2 '%3' '%4'").arg(offset + kEdit.size()).arg(offset).arg(saved, original));
    bench::runShell(QString("test $(stat -c %s '%1') -eq $(($(stat -c %s '%2') + %3))")
                        .arg(saved, original)
                        .arg(kEdit.size()));
}

double copyWithSync(const QString& source)
{
    const QString copy = bench::workDir() + "/bench-bigtextpages-copy.txt";
    const double seconds = bench::timeShell(QString("cp --reflink=never '%1' '%2' && sync '%2'").arg(source, copy));
    bench::runShell(QString("cmp '%1' '%2'").arg(source, copy));
    QFile::remove(copy);
    return seconds;
}

void blockMode(const QString& path, double cp)
{
    auto* window = new MwVellox(true);
    window->resize(1200, 800);
    window->show();
    QElapsedTimer opening;
    opening.start();
    if (!window->openBigTextRwFile(path, false))
        bench::fail("block mode: the file does not open");
    std::printf("block mode: opened and indexed in %.2f s\n", opening.nsecsElapsed() / 1e9);
    // The window as the user sees it before the first turn, not its first paint.
    QCoreApplication::processEvents();
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(path, false);
    auto* view = record ? record->pageView : nullptr;
    if (!view)
        bench::fail("block mode: no page view");
    ScintillaEditView* editor = view->getTextEdit();
    auto blockAt = [&](int b) {
        BlockReadLocker locker(record->rwLock);
        return record->blocks.at(b);
    };
    const int blocks = record->blocks.size();

    QRandomGenerator rnd(kSeed);
    Turns turns;
    for (int i = 0; i < kTurns; ++i) {
        int target = int(rnd.bounded(blocks));
        if (target == record->curBlockIndex)
            target = (target + 1) % blocks;
        turns.add(
            path,
            [&] {
                // As the slider does: the queued relay, then the block shown.
                view->setSliderValue(target);
                while (record->curBlockIndex != target)
                    QCoreApplication::processEvents();
            },
            [&] {
                const BlockIndex block = blockAt(target);
                return Shown{editor->text(), block.fileOffset, block.fileSize};
            });
    }
    turns.report(QString("block mode, %1 turns to random blocks").arg(kTurns));

    const int middle = blocks / 2;
    view->setSliderValue(middle);
    while (record->curBlockIndex != middle)
        QCoreApplication::processEvents();
    editor->insertAt(QString::fromUtf8(kEdit), 0, 0);
    saveBigTextCurBlockInMemory(editor, record);
    const QString saved = bench::workDir() + "/bench-bigtextpages-saved.txt";
    bool written = true;
    const double save = bench::timeIt([&] { written = window->writeBigFile(record, saved, false) && written; });
    if (!written)
        bench::fail("block mode: the save failed");
    bench::report("block mode, save of 2 GiB after one edit beside cp --reflink=never and sync", save, cp, kSaveGoal);
    checkSaved(saved, path, blockAt(middle).fileOffset);
    QFile::remove(saved);
    FileManager::getInstance()->closeBigTextRoFileHand(path, false);
    delete window;
}

void superBig(const QString& path, double cp)
{
    SuperBigTextEdit window(nullptr);
    window.resize(1200, 800);
    window.show();
    if (!window.loadFile(path))
        bench::fail("super-big window: the file does not open");
    // The window as the user sees it before the first turn: a turn paints the page.
    QCoreApplication::processEvents();
    int low = 0;
    int high = 0;
    window.getRange(low, high);

    QRandomGenerator rnd(kSeed);
    Turns turns;
    for (int i = 0; i < kTurns; ++i) {
        int page = int(rnd.bounded(high + 1));
        if (page == window.getCurBlockId())
            page = (page + 1) % (high + 1);
        turns.add(
            path, [&] { window.changeToTextBlock(page); },
            [&] {
                const BlockTextInfo& shown = window.currentPage();
                return Shown{window.getEditor()->text(), shown.blockAddr, shown.srcSize};
            });
    }
    turns.report(QString("super-big window, %1 turns to random pages").arg(kTurns));

    window.changeToTextBlock(high / 2);
    const qint64 offset = window.currentPage().blockAddr;
    window.getEditor()->insertAt(QString::fromUtf8(kEdit), 0, 0);
    window.on_saveBlock();
    BigSave::Choice choice;
    choice.answer = BigSave::WRITE;
    choice.target = bench::workDir() + "/bench-bigtextpages-saved.txt";
    bool written = true;
    const double save = bench::timeIt([&] { written = window.writeTotalFile(choice) && written; });
    if (!written)
        bench::fail("super-big window: the save failed");
    bench::report("super-big window, save of 2 GiB after one edit beside cp --reflink=never and sync", save, cp,
                  kSaveGoal);
    checkSaved(choice.target, path, offset);
    QFile::remove(choice.target);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useHome(home.path());
    QApplication app(argc, argv);
    VlxSetting::init();
    const QString path = bench::workDir() + "/bench-bigtextpages.txt";
    if (!bench::makeFile(path, pattern(), kSize))
        bench::fail(QString("cannot write %1").arg(path));
    const double cp = copyWithSync(path);
    blockMode(path, cp);
    superBig(path, cp);
    VlxSetting::close();
    return 0;
}
