// ctest-labels: threads
// Indexing a big file on the worker thread: the first blocks at once, the rest
// in the background with progress and a widening page range; closing while the
// worker runs joins it and drops its late messages.
#include "testsupport.h"

#include "bigfile/bigtextrwedit.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filemanager.h"

#include <QAbstractSlider>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

constexpr int kBlock = 1048576;

QByteArray lines(qint64 size)
{
    QByteArray out;
    out.reserve(int(size) + 64);
    for (int i = 0; out.size() < size; ++i)
        out += "line " + QByteArray::number(i) + " of a file indexed in the background\n";
    return out;
}

// The page slider of the block view: the one slider that is not the editor's own.
QAbstractSlider* pageSlider(BigTextRwEdit* page)
{
    for (QAbstractSlider* s : page->findChildren<QAbstractSlider*>())
        if (!page->getTextEdit()->isAncestorOf(s))
            return s;
    return nullptr;
}

bool sameBlocks(const QVector<BlockIndex>& a, const QVector<BlockIndex>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].fileOffset != b[i].fileOffset || a[i].fileSize != b[i].fileSize
            || a[i].lineNumStart != b[i].lineNumStart || a[i].lineNum != b[i].lineNum)
            return false;
    return true;
}

} // namespace

class TstBlockIndexThreads : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    FileManager* fm = FileManager::getInstance();

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void restOnTheWorker()
    {
        const QString path = m_dir.filePath("twenty.txt");
        QVERIFY(writeBytes(path, lines(20 * kBlock + 4321)));
        QSignalSpy messages(fm, &FileManager::s_msg);
        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, true, false), 0);
        {
            BlockReadLocker locker(mgr->rwLock);
            QVERIFY(mgr->blocks.size() >= 6);
        }
        QVERIFY(mgr->loadThread);
        BigTextRwEdit* page = fm->newEmptyBigTextRoDoc();
        mgr->pageView = page;
        QVERIFY(waitFor([&] { return !mgr->loadThread; }));
        QCOMPARE(mgr->loadState.load(), int(BIG_LOAD_FINISHED));
        QCOMPARE(pageSlider(page)->maximum(), mgr->blocks.size() - 1);
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("loading file progress 100% ..."));
        QCOMPARE(messages.last().at(1).toInt(), 3000);

        BigTextEditFileMgr* atOnce = nullptr;
        QCOMPARE(fm->loadFileDataWithIndex(path, atOnce, false, true), 0);
        QVERIFY(sameBlocks(mgr->blocks, atOnce->blocks));
        fm->closeBigTextRoFileHand(path, true);
        fm->closeBigTextRoFileHand(path, false);
        delete page;
    }

    // Closing at every stage of the worker's run: it stops within a block, the
    // thread is joined, and nothing it queued reaches the status bar afterwards.
    void closeWhileIndexing()
    {
        const QString path = m_dir.filePath("sixty.txt");
        QVERIFY(writeBytes(path, lines(60 * kBlock)));
        QSignalSpy messages(fm, &FileManager::s_msg);
        for (int round = 0; round < 30; ++round) {
            BigTextEditFileMgr* mgr = nullptr;
            QCOMPARE(fm->loadFileDataWithIndex(path, mgr, true, false), 0);
            BigTextRwEdit* page = fm->newEmptyBigTextRoDoc();
            mgr->pageView = page;
            if (round % 3 == 1)
                QTest::qWait(round);
            else if (round % 3 == 2)
                QCoreApplication::processEvents();
            fm->closeBigTextRoFileHand(path, false);
            QVERIFY(!fm->getBigFileEditMgr(path, false));
            const int seen = messages.size();
            delete page;
            // The next record may take the freed memory; stale messages must not reach it either.
            QCOMPARE(fm->loadFileDataWithIndex(path, mgr, false, false), 0);
            QTest::qWait(5);
            QCOMPARE(messages.size(), seen);
            fm->closeBigTextRoFileHand(path, false);
        }
    }
};

QTEST_MAIN(TstBlockIndexThreads)
#include "tst_blockindex_threads.moc"
