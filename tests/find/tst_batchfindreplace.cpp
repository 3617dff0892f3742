// The batch keyword window of a main window: the table made from the two
// lists, the count, replacement and marks in the current document, and
// keyword files written and read back, an empty replacement included.
#include "findfixture.h"
#include "testfiles.h"

#include "find/batchfindreplace.h"

#include <QPlainTextEdit>
#include <QTableWidget>

using namespace testsupport;

class TstBatchFindReplace : public QObject {
    Q_OBJECT
    HeldSettings m_settings;
    TestFiles m_files;
    MwVellox* m_window = nullptr;
    BatchFindReplace* m_batch = nullptr;

    QTableWidget* table() { return m_batch->findChild<QTableWidget*>("findReplaceTable"); }
    QString status() { return m_batch->statusBar()->currentMessage(); }

    void fresh(const QString& keywords, const QString& replacements)
    {
        m_batch->findChild<QPlainTextEdit*>("findKeywordEdit")->setPlainText(keywords);
        m_batch->findChild<QPlainTextEdit*>("replaceKeywordEdit")->setPlainText(replacements);
        m_batch->on_freshBtClick();
    }

    QStringList rows()
    {
        QStringList out;
        for (int row = 0; row < table()->rowCount(); ++row)
            out << table()->item(row, 0)->text() + "=" + table()->item(row, 1)->text();
        return out;
    }

private slots:
    void initTestCase()
    {
        startFindTests();
        turnSessionRestoreOff();
        m_window = makeWindow(true);
        m_window->slot_batchFind();
        m_batch = m_window->findChild<BatchFindReplace*>();
        QVERIFY(m_batch && m_batch->isVisible());
    }

    void cleanupTestCase()
    {
        deleteWindows();
        VlxSetting::close();
    }

    void keywordTable()
    {
        fresh("one two\tthree", "1 2 3 4");
        QCOMPARE(rows(), (QStringList{"one=1", "two=2", "three=3"}));
        QCOMPARE(status(), QString("4 has no find match work item"));

        // 20001 pieces are refused and leave the table as it was.
        fresh("k" + QString(20000, ' '), QString());
        QCOMPARE(status(), QString("Max find key word 20000 !"));
        QCOMPARE(rows().size(), 3);
        fresh(QString(), QString());
        QCOMPARE(status(), QString("Please input find keyword !"));
        QCOMPARE(rows(), QStringList());
    }

    void findReplaceAndMark()
    {
        ScintillaEditView* view = newTextDocument(m_window, "apple banana Apple cherry apple");
        fresh("apple banana cherry", "x");
        table()->item(2, 1)->setText("cherry");
        m_batch->on_findBtClick();
        QCOMPARE(status(), QString("Batch Find Finished! total 4 found."));
        m_batch->on_mark();
        QCOMPARE(status(), QString("Batch Mark Finished, total Mark 4 times !"));

        // A row whose replacement is its keyword is left out; an empty one deletes.
        m_batch->on_replaceBtClick();
        QCOMPARE(status(), QString("Batch Replace Finished, total Replace 2 times !"));
        QCOMPARE(bytesOf(view), QByteArray("x  Apple cherry x"));
        view->undo();
        QCOMPARE(bytesOf(view), QByteArray("apple banana Apple cherry apple"));
    }

    // Export writes a file of only the two lists; import fills the table
    // straight from them, so a keyword with a blank and an empty replacement
    // come back as they were.
    void exportAndImport()
    {
        fresh("alpha beta gamma", "A B C");
        table()->item(0, 0)->setText("al pha");
        table()->item(1, 1)->setText(QString());
        const QStringList before = rows();
        const QString path = m_files.make("keywords.txt", "[Other]\nkey=1\n");
        {
            ModalAnswer save("Save", nameInFileDialog(path));
            ModalAnswer replace("Yes");
            m_batch->on_export();
            QVERIFY(save.answered());
        }
        QCOMPARE(status(), QString("Export File finished !"));
        QVERIFY(!readBytes(path).contains("Other"));

        fresh("something else", QString());
        {
            ModalAnswer open("Open", nameInFileDialog(path));
            m_batch->on_import();
            QVERIFY(open.answered());
        }
        QCOMPARE(rows(), before);
    }

    void exportFailureNamesTheFile()
    {
        fresh("alpha", "A");
        const QString path = m_files.path("missing-folder/keywords.txt");
        ModalAnswer save("Save", nameInFileDialog(path));
        m_batch->on_export();
        QVERIFY(save.answered());
        QVERIFY2(status().startsWith(QString("Export File %1 failed: ").arg(path)), qPrintable(status()));
    }
};

QTEST_MAIN(TstBatchFindReplace)
#include "tst_batchfindreplace.moc"
