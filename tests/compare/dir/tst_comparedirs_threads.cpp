// ctest-labels: threads
// The directory compare's worker thread and pool tasks when the window goes
// away in the middle: closed during a listing, during a run that waits for
// its results, and with results still on their way; and a run cancelled
// from its progress window. Nothing may crash, race, leak a message or a
// record, or colour a row after the cancel.
#include "app/progresswin.h"
#include "dirfixture.h"

#include <QApplication>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QThreadPool>
#include <QtConcurrent>
#include <QTimer>
#include <functional>
#include <memory>

using namespace dirfixture;
using namespace testsupport;

namespace {

// Text of some size whose copies differ in one letter: the deep mode
// compares them as text.
QByteArray text(int lines, char letter)
{
    QByteArray b;
    for (int i = 0; i < lines; ++i)
        b += "line " + QByteArray::number(i) + " of a file to compare " + (i == lines / 2 ? letter : 'a') + "\n";
    return b;
}

QString pairName(int i)
{
    return QString("p%1/f%2.txt").arg(i % 7).arg(i);
}

void makePairs(const QString& left, const QString& right, int pairs, int lines)
{
    const QByteArray leftText = text(lines, 'x');
    const QByteArray rightText = text(lines, 'y');
    for (int i = 0; i < pairs; ++i) {
        makeFile(left + '/' + pairName(i), leftText);
        makeFile(right + '/' + pairName(i), rightText);
    }
}

// Runs action once, as soon as the window's progress log holds the text.
class WhenLogged : public QObject {
public:
    WhenLogged(CompareDirs* w, const QString& text, std::function<void()> action)
    {
        QPointer<CompareDirs> window = w;
        connect(&m_poll, &QTimer::timeout, this, [=] {
            if (m_done || !window)
                return;
            auto* progress = window->findChild<ProgressWin*>();
            auto* log = progress ? progress->findChild<QTextBrowser*>("output") : nullptr;
            if (log && log->toPlainText().contains(text)) {
                m_done = true;
                action();
            }
        });
        m_poll.start(1);
    }
    bool done() const { return m_done; }

private:
    QTimer m_poll;
    bool m_done = false;
};

QStringList colours(CompareDirs* w)
{
    QStringList shown;
    for (QTreeWidgetItemIterator it(tree(w, 0)); *it; ++it)
        shown << colourName(*it) + QString::number((*it)->data(0, ROLE_FILE_STATUS).toInt());
    return shown;
}

} // namespace

class TstCompareDirsThreads : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    CompareDirs* window()
    {
        auto* w = new CompareDirs(nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        CompareDirs::initStaticMember();
        CompareDirs::s_compareMode = DIR_CMP_DEEP;
    }

    void cleanupTestCase() { VlxSetting::close(); }

    // Closed while the walker lists: the listing stops, then the window goes.
    void closeDuringListing()
    {
        const QString left = m_dir.filePath("many");
        // Enough files that the listing is still going when the close comes; not
        // many more, as removing them can take minutes on a busy disk.
        for (int i = 0; i < 5000; ++i)
            makeFile(QString("%1/d%2/f%3.txt").arg(left).arg(i % 40).arg(i), "x");
        QPointer<CompareDirs> w = window();
        QSignalSpy closed(w.data(), &CompareDirs::signCmpDirClose);
        ModalAnswer yes("Yes"); // in case the listing passed 3000 files first
        WhenLogged close(w, "load dir file tree in progress", [&] { w->close(); });
        w->setCmpFile(left, left);
        QVERIFY(close.done());
        QTRY_VERIFY_WITH_TIMEOUT(!w, 60000);
        QCOMPARE(closed.count(), 1);
    }

    // Closed while the run waits for its results: every task is waited for
    // before the comparator goes, then the window closes.
    void closeWhileWaiting()
    {
        const QString left = m_dir.filePath("wl");
        const QString right = m_dir.filePath("wr");
        makePairs(left, right, 300, 2000);
        QPointer<CompareDirs> w = window();
        WhenLogged close(w, "current exec rule mode is deep slow mode", [&] { w->close(); });
        w->setCmpFile(left, right);
        QVERIFY(close.done());
        QTRY_VERIFY_WITH_TIMEOUT(!w, 60000);
    }

    // Cancelled while waiting: every answer still comes in and is counted,
    // none changes a row, and the window says so and goes on working.
    void cancelWhileWaiting()
    {
        const QString left = m_dir.filePath("cl");
        const QString right = m_dir.filePath("cr");
        makePairs(left, right, 300, 2000);
        QPointer<CompareDirs> w = window();
        QStringList atCancel;
        WhenLogged cancel(w, "current exec rule mode is deep slow mode", [&] {
            atCancel = colours(w);
            w->findChild<ProgressWin*>()->setCancel();
        });
        w->setCmpFile(left, right);
        QVERIFY(cancel.done());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isBusy(), 60000);
        QCOMPARE(statusLabel(w), QString("compare not finished, user canceled ..."));
        QCOMPARE(w->statusBar()->currentMessage(), QString("user canceled finished ..."));
        QCOMPARE(colours(w), atCancel);
        QVERIFY(run(w, left, right));
        QCOMPARE(statusLabel(w), QString("compare file finish ..."));
        QCOMPARE(rowOf(item(w, 0, "p0/f0.txt")).status, 1);
        delete w.data();
    }

    // Without a progress window the run does not wait: closed at once, the
    // window still waits for the tasks it started before it goes.
    void closeWithResultsOnTheirWay()
    {
        const QString left = m_dir.filePath("ol");
        const QString right = m_dir.filePath("or");
        makePairs(left, right, 60, 20000);
        QPointer<CompareDirs> w = window();
        w->setCmpFile(left, right);
        QVERIFY(w->isBusy());
        w->close();
        QTRY_VERIFY_WITH_TIMEOUT(!w, 60000);
    }

    // Run again, on another pair of folders, while every answer of the first
    // run is still to come: a late "different" of the first run must neither
    // colour a row of the second nor stand in for one of its answers.
    void earlierAnswersDropped()
    {
        const QString left = m_dir.filePath("el");
        const QString right = m_dir.filePath("er");
        const QString same = m_dir.filePath("es");
        makePairs(left, right, 60, 20);
        makePairs(same, right, 60, 20);
        QPointer<CompareDirs> w = window();

        // The pool is held, so that the first run's tasks end only after the second run has asked.
        // The holders own their semaphores: a holder woken late may still touch them after this
        // function has returned.
        QThreadPool* pool = QThreadPool::globalInstance();
        auto release = std::make_shared<QSemaphore>();
        auto holding = std::make_shared<QSemaphore>();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            QtConcurrent::run(pool, [release, holding] {
                holding->release();
                release->acquire();
            });
        QVERIFY(waitFor([&] { return holding->available() == pool->maxThreadCount(); }, 60000));
        w->setCmpFile(left, right);
        QVERIFY(w->isBusy());
        w->setCmpFile(left, same);
        release->release(pool->maxThreadCount());

        QTRY_VERIFY_WITH_TIMEOUT(!w->isBusy(), 60000);
        QCOMPARE(statusLabel(w), QString("compare file finish ..."));
        for (int i = 0; i < 60; ++i)
            for (int side = 0; side < 2; ++side)
                QCOMPARE(rowOf(item(w, side, pairName(i))).colour, QString("black"));
        delete w.data();
    }
};

QTEST_MAIN(TstCompareDirsThreads)
#include "tst_comparedirs_threads.moc"
