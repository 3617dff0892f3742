// ctest-labels: threads
// Closing the binary compare window while its task runs: the task is stopped
// and waited for before the window's record goes.
#include "app/progresswin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/hex/comparehexwin.h"
#include "testsupport.h"

#include <QTextBrowser>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace testsupport;

class TstCompareHexWinThreads : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_left;
    QString m_right;

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_dir.isValid());
        QRandomGenerator gen(5);
        QByteArray bytes(10485760, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(gen.bounded(256));
        m_left = m_dir.filePath("left.bin");
        m_right = m_dir.filePath("right.bin");
        QVERIFY(writeBytes(m_left, bytes));
        bytes[5000] = char(~bytes[5000]);
        QVERIFY(writeBytes(m_right, bytes.mid(7)));
    }

    void cleanupTestCase()
    {
        VlxSetting::close();
    }

    void closeMidCompare_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("viaClose");
        QTest::newRow("lcs, deleted") << 0 << false;
        QTest::newRow("lcs, closed") << 0 << true;
        QTest::newRow("byte by byte, deleted") << 1 << false;
    }

    void closeMidCompare()
    {
        QFETCH(int, mode);
        QFETCH(bool, viaClose);
        VlxSetting::updataKeyValueFromNumSets(HEXMODE_KEY, mode);
        QPointer<CompareHexWin> win = new CompareHexWin(m_left, m_right, nullptr);
        win->setAttribute(Qt::WA_DeleteOnClose);
        win->show();
        win->slot_doCmp();
        auto* progress = win->findChild<ProgressWin*>();
        QVERIFY(progress);
        // The longest common subsequence is stopped inside its parallel pass:
        // its first block tells it has begun.
        if (mode == 0)
            QTRY_VERIFY_WITH_TIMEOUT(
                progress->findChild<QTextBrowser*>()->toPlainText().contains("The comparison is in progress"), 60000);
        if (viaClose) {
            win->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            delete win;
        }
        QVERIFY(!win);
        // The task was stopped: its pool thread is free long before a whole
        // compare of 10 MiB could end. (The pool counts the thread a moment
        // after the task's future finished, so this is waited for.)
        QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, 2000);
        // Its messages, still queued, find no window.
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TstCompareHexWinThreads)
#include "tst_comparehexwin_threads.moc"
