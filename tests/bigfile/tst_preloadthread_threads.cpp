// engine-test
// ctest-labels: threads
// The preload worker of the quick-text view: its queue, its answers and its
// row cache, and, on a thread of its own, preloading while blocks are split,
// merged, deleted and edited, and a stop that does not wait for its queue.
#include "quicktextfixtures.h"
#include "testsupport.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/preloadthread.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <QtTest>

using namespace testsupport;
using namespace quicktext;

namespace {

QString joinedRows(const QList<ManualLine_>* rows)
{
    QString out;
    for (const ManualLine_& r : *rows)
        out += r.text;
    return out;
}

} // namespace

class TstPreloadThread : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QScopedPointer<CoreEditMode> m_model;
    PreLoadThreadPara_ m_para;

    void post(preLoadThread* worker, int block, int notify, int priority)
    {
        QMetaObject::invokeMethod(worker, "on_work", Qt::QueuedConnection, Q_ARG(int, preLoadThread::PRELOAD),
                                  Q_ARG(int, block), Q_ARG(int, notify), Q_ARG(int, priority));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_model.reset(openModel(writeFile(m_dir, "preload.txt", lines(3000, 31).toUtf8()), 4096));
        QVERIFY(m_model && m_model->blockNum() > 20);
        m_para.model = m_model.data();
        m_para.viewWidth = 400;
        m_para.stop = false;
    }

    // Requests queued while a block is worked off are merged, and an urgent
    // one jumps the queue with its own notify flag.
    void queueOrder()
    {
        preLoadThread worker(&m_para);
        QSignalSpy answers(&worker, &preLoadThread::s_notify);
        post(&worker, 7, 1, 0);
        post(&worker, 8, 1, 0);
        post(&worker, 7, 0, 0);
        post(&worker, 9, 1, 2);
        // Working off block 3 delivers the requests posted before.
        worker.on_work(preLoadThread::PRELOAD, 3, 1, 0);
        QVERIFY(waitFor([&] { return answers.count() == 4; }));
        QList<int> order;
        for (const QList<QVariant>& a : answers)
            order << a.at(1).toInt();
        QCOMPARE(order, QList<int>({3, 9, 7, 8}));
        QVERIFY(worker.pendingTasks().isEmpty());
    }

    void answers()
    {
        preLoadThread worker(&m_para);
        QSignalSpy answers(&worker, &preLoadThread::s_notify);
        worker.on_work(preLoadThread::PRELOAD, -1, 1, 0);
        worker.on_work(preLoadThread::PRELOAD, m_model->blockNum(), 1, 0);
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.at(0).at(2).toInt(), -1);
        QCOMPARE(answers.at(1).at(2).toInt(), -1);

        worker.on_work(preLoadThread::PRELOAD, 4, 1, 0);
        QList<ManualLine_>* rows = worker.getBlockLinesFromCache(4);
        QVERIFY(rows);
        QCOMPARE(joinedRows(rows), *m_model->blocks.at(4)->text.load());
        QCOMPARE(rows->first().fileLine, m_model->blocks.at(4)->firstLine);
        worker.on_work(preLoadThread::PRELOAD, 4, 1, 0);
        QCOMPARE(worker.getBlockLinesFromCache(4), rows);
        QCOMPARE(answers.last().at(2).toInt(), 1);

        // Before the view has a width nothing is stored and nothing answered.
        m_para.viewWidth = 0;
        const int before = answers.count();
        worker.on_work(preLoadThread::PRELOAD, 5, 1, 0);
        QVERIFY(!worker.getBlockLinesFromCache(5));
        QCOMPARE(answers.count(), before);
    }

    void cache()
    {
        preLoadThread worker(&m_para);
        for (int b = 0; b < 8; ++b)
            worker.on_work(preLoadThread::PRELOAD, b, 0, 0);
        QCOMPARE(worker.cacheSize(), 8);
        QList<ManualLine_>* kept = worker.getBlockLinesFromCache(2);
        auto* other = new QList<ManualLine_>;
        QCOMPARE(worker.insertBlockLinesToCache(2, other, preLoadThread::KEEP_OLD_OR_FAIL), -1);
        delete other;
        QCOMPARE(worker.getBlockLinesFromCache(2), kept);
        QCOMPARE(worker.insertBlockLinesToCache(-1, nullptr, preLoadThread::REPLACE), 0);

        worker.deleteBlock(5);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(worker.getBlockLinesFromCache(b) != nullptr, b < 5);
        QVERIFY(worker.unloadBlock(0));
        QVERIFY(!worker.unloadBlock(0));
        worker.clearCache();
        QCOMPARE(worker.cacheSize(), 0);
    }

    // The GUI thread changes the blocks the way the view does while the worker
    // preloads on its thread; afterwards every cached row list is its block's
    // present text.
    void structuralChangesAgainstPreloading()
    {
        QThread thread;
        auto* worker = new preLoadThread(&m_para);
        worker->moveToThread(&thread);
        thread.start();
        for (int i = 0; i < m_model->blockNum(); ++i)
            m_model->getBlockContent(i, true);

        QRandomGenerator rnd(5);
        for (int round = 0; round < 400; ++round) {
            const int count = m_model->blockNum();
            for (int k = 0; k < 6; ++k)
                post(worker, int(rnd.bounded(count)), 0, int(rnd.bounded(2)) * 2);
            const int b = int(rnd.bounded(count - 1));
            switch (rnd.bounded(4)) {
            case 0: { // split
                // As the view does: rows made meanwhile are dropped after the change.
                const int size = m_model->getBlockContent(b, true)->text.load()->size();
                m_model->splitBlockAtPosition(b, size / 2);
                ++m_para.generation;
                worker->deleteBlock(b);
                break;
            }
            case 1: // merge into the next and remove
                if (count > 4 && m_model->mergerBlockToNextBlock(b) == 0) {
                    m_model->deleteBlock(b);
                    ++m_para.generation;
                    worker->deleteBlock(b);
                }
                break;
            case 2: // edit
                m_model->startNewGroup();
                m_model->insertTextWithUndo(b, 0, "edit\n");
                ++m_para.generation;
                worker->unloadBlock(b);
                break;
            default: // release an unchanged block
                worker->unloadBlock(b);
                m_model->unloadBlockCache(b);
                break;
            }
            if (round % 50 == 0)
                QThread::msleep(1);
        }
        // An answered request behind all the others (for no block, so that it
        // meets no queued twin): the worker is idle once it is answered.
        int done = 0;
        connect(worker, &preLoadThread::s_notify, this, [&done](int, int, int) { ++done; });
        post(worker, -1, 1, 0);
        QVERIFY(waitFor([&] { return done > 0; }, 30000));

        for (int i = 0; i < m_model->blockNum(); ++i) {
            const QList<ManualLine_>* rows = worker->getBlockLinesFromCache(i);
            // Rows of an unchanged block may outlive its released text.
            const QString* text = rows ? m_model->getBlockContent(i, true)->text.load() : nullptr;
            if (rows)
                QVERIFY2(text && joinedRows(rows) == *text, qPrintable(QString("block %1").arg(i)));
        }
        m_para.stop = true;
        thread.quit();
        QVERIFY(thread.wait(5000));
        delete worker;
    }

    // A stop with thousands of blocks still queued ends at once.
    void stopDoesNotWaitForTheQueue()
    {
        m_model.reset(openModel(writeFile(m_dir, "many.txt", lines(60000, 41).toUtf8()), 512));
        QVERIFY(m_model && m_model->blockNum() >= 5000);
        m_para.model = m_model.data();
        QThread thread;
        auto* worker = new preLoadThread(&m_para);
        worker->moveToThread(&thread);
        int answers = 0;
        connect(worker, &preLoadThread::s_notify, this, [&answers](int, int, int) { ++answers; });
        // Counted on the worker's thread as each task ends; connected before
        // the thread starts, which the worker then sees.
        std::atomic<int> done{0};
        connect(worker, &preLoadThread::s_notify, worker, [&done](int, int, int) { ++done; }, Qt::DirectConnection);
        thread.start();
        for (int b = 0; b < 5000; ++b)
            post(worker, b, 1, 0);
        QVERIFY(waitFor([&] { return answers > 0; }, workTimeout(30000)));

        m_para.stop = true;
        const int doneAtStop = done.load();
        thread.quit();
        QVERIFY(thread.wait(workTimeout(30000)));
        // At most the task under way when the flag was set still ends.
        QVERIFY2(done.load() - doneAtStop <= 1, qPrintable(QString("%1 %2").arg(doneAtStop).arg(done.load())));
        QCoreApplication::processEvents();
        QVERIFY(answers < 5000);
        delete worker;
    }
};

QTEST_GUILESS_MAIN(TstPreloadThread)
#include "tst_preloadthread_threads.moc"
