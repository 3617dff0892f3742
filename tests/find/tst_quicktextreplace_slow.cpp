// ctest-labels: slow
// Replace all in a quick-text view runs on a file of exactly 2 GiB and
// refuses one a byte longer.
#include "../bigfile/quickviewfixture.h"
#include "findfixture.h"

#include <QTemporaryDir>

using namespace testsupport;
using namespace quicktext;

// Each row builds a file of the given size with one needle at each end, opens it in a quick view
// and runs the dialog's replace all on it. At 2^31 bytes both needles must be replaced; one byte
// more must bring up a message and leave the model unmodified.
class TstQuickTextReplaceSlow : public QObject {
    Q_OBJECT
    HeldSettings m_settings;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startFindTests();
    }

    void cleanupTestCase() { VlxSetting::close(); }

    void limit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        QTest::newRow("2 GiB") << qint64(2147483648LL) << false;
        QTest::newRow("2 GiB and a byte") << qint64(2147483649LL) << true;
    }

    void limit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        // Text at both ends, a hole between.
        const QString path = m_dir.filePath("two-gib.txt");
        QFile::remove(path);
        {
            QFile f(path);
            // Both ends are 13 bytes long. Growing the file to size - 13 here lets the write below
            // end at exactly size bytes.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("needle first\n") > 0 && f.resize(size - 13));
            QVERIFY(f.seek(size - 13) && f.write("needle last\n\n") == 13);
        }
        QuickView q(path, 0);
        QVERIFY(q.opened);
        FindWin win(nullptr);
        win.setCurrentTab(REPLACE_TAB);
        box(&win, "replaceTextBox")->setCurrentText("needle");
        box(&win, "replaceWithBox")->setCurrentText("pin");
        ModalAnswer ok("OK");
        win.replaceAllInQuickSelfFile(q.view);
        // At the accepted size no box may appear, so answered() must be false there, not only true
        // for the refusal.
        QCOMPARE(ok.answered(), refused);
        if (refused) {
            QVERIFY(ok.seenText().contains("Please use tools -> Big File Processor !"));
            QVERIFY(!q.model->modified);
        } else {
            QCOMPARE(win.statusBar()->currentMessage(), QString("Replace all completed. Total replaced: 2"));
        }
    }
};

QTEST_MAIN(TstQuickTextReplaceSlow)
#include "tst_quicktextreplace_slow.moc"
