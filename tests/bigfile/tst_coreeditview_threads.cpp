// ctest-labels: threads
// The quick-text view and its preload thread together: blocks split, merged
// and removed while the worker wraps ahead of a scrolling view, and a close
// that does not wait for thousands of queued requests.
#include "quickviewfixture.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QtTest>

using namespace quicktext;

class TstCoreEditViewThreads : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void structuralEditsAgainstPreloading()
    {
        const QString path = writeFile(m_dir, "race.txt", lines(6000, 77, "\r\n").toUtf8());
        QuickView q(path, 1024);
        QVERIFY(q.opened && q.model->blockNum() > 100);
        QString ref = q.text();
        QRandomGenerator rnd(99);
        QScrollBar* bar = q.view->verticalScrollBar();
        for (int step = 0; step < 120; ++step) {
            bar->setValue(int(rnd.bounded(qMax(1, bar->maximum()))));
            q.settle(0);
            const int count = q.model->blockNum();
            const int block = int(rnd.bounded(count));
            const int at = q.blockStart(block);
            switch (rnd.bounded(3)) {
            case 0: { // a paste that splits the block
                QString big;
                while (big.size() <= q.model->maxBlockChars)
                    big += lines(1, quint32(step), "\r\n", 100);
                q.caretAt(at);
                QApplication::clipboard()->setText(big);
                q.view->onPaste();
                ref.insert(at, big);
                break;
            }
            case 1: { // a deletion over several blocks, which removes and merges them
                const int end = q.blockStart(qMin(count - 1, block + 1 + int(rnd.bounded(4))));
                if (end <= at)
                    break;
                q.caretAt(at);
                const CharPostion_ from = q.view->cursorPosition();
                q.caretAt(end);
                const CharPostion_ to = q.view->cursorPosition();
                q.view->setSelRange(from.block, from.row, from.column, to.block, to.row, to.column);
                q.view->onDelete();
                ref.remove(at, end - at);
                break;
            }
            default: // typing
                q.caretAt(at);
                q.view->addLargeTextAtCorrentPos("typed\r\n");
                ref.insert(at, "typed\r\n");
                break;
            }
            q.settle(0);
        }
        QCOMPARE(q.text(), ref);
    }

    // The close stops the worker: it drops the queue instead of working
    // through it. Every request it did run decoded a block of the model.
    void closeWithALongQueue()
    {
        const QString path = writeFile(m_dir, "queue.txt", lines(60000, 13).toUtf8());
        auto q = std::make_unique<QuickView>(path, 512);
        constexpr int kPosted = 5000;
        QVERIFY(q->opened && q->model->blockNum() >= kPosted);
        CoreEditMode* model = q->model;
        const int loadedBefore = model->loadedCount.load();
        int run = -1;
        // The worker is joined when the view goes, the model only after it.
        connect(q->view, &QObject::destroyed, this, [&] { run = model->loadedCount.load() - loadedBefore; });
        for (int b = 0; b < kPosted; ++b)
            emit q->view->s_preloadMsg(preLoadThread::PRELOAD, b, 0, preLoadThread::NORMAL);
        q.reset();
        QVERIFY2(run >= 0 && run < kPosted / 2, qPrintable(QString::number(run)));
    }
};

QTEST_MAIN(TstCoreEditViewThreads)
#include "tst_coreeditview_threads.moc"
