// The line-range export dialog: its checks and requests in both modes, the
// selection it makes in a text view, and the output file it proposes.
#include "editor/outputselectlines.h"
#include "editor/scintillaeditview.h"
#include "testsupport.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Finds an input by its object name and returns nullptr if the name is unknown; fill() uses the
// result without a check, so the names must match those in the dialog.
QLineEdit* field(OutputSelectLines& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(name);
}

void fill(OutputSelectLines& dialog, const QString& start, const QString& end, const QString& path)
{
    field(dialog, "startLineNumLe")->setText(start);
    field(dialog, "endLineNumLe")->setText(end);
    field(dialog, "outputFilePath")->setText(path);
}

// Lines first to last, joined by LF, without a line end after the last.
QString lines(int first, int last)
{
    // A final LF would give the view one more, empty line, and a document meant to have exactly
    // 30000 lines would have 30001.
    QStringList text;
    for (int i = first; i <= last; ++i)
        text << QString("line %1").arg(i);
    return text.join('\n');
}

} // namespace

class TestOutputSelectLines : public QObject {
    Q_OBJECT

private slots:
    // The expected number is the value outResult carries: 1 for okBt, 2 for copyToClipBt, 3 for
    // selectLinesBt. Rows with 0 expect a message box instead. The clipboard limit is inclusive,
    // so 1 to 30000 passes and 30001 is refused, and copying needs no output path. In mode 1
    // neither that limit nor the order of start and end stops these requests.
    void requests_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("emitted"); // 0 none
        QTest::addColumn<QString>("message");
        QTest::newRow("no end") << 0 << "12" << "" << "/o" << "okBt" << 0 << "end line num error";
        QTest::newRow("start not a number") << 0 << "x" << "3" << "/o" << "okBt" << 0
                                            << "start line num error (num must be >=1)";
        QTest::newRow("start 0 counts as 1") << 0 << "0" << "1" << "/o" << "okBt" << 1 << "";
        QTest::newRow("negative start") << 0 << "-4" << "2" << "/o" << "copyToClipBt" << 2 << "";
        QTest::newRow("end before start") << 0 << "5" << "4" << "/o" << "okBt" << 0 << "end line num error";
        QTest::newRow("one line") << 0 << "5" << "5" << "/o" << "okBt" << 1 << "";
        QTest::newRow("no output path") << 0 << "1" << "2" << "" << "okBt" << 0 << "please select output filepath !";
        QTest::newRow("30000 to the clipboard") << 0 << "1" << "30000" << "" << "copyToClipBt" << 2 << "";
        QTest::newRow("30001 to the clipboard") << 0 << "1" << "30001" << "" << "copyToClipBt" << 0
                                                << "the maximum number of lines to the clipboard is 30000 !";
        QTest::newRow("no limit for quick text") << 1 << "1" << "100000" << "" << "copyToClipBt" << 2 << "";
        QTest::newRow("select in quick text") << 1 << "3" << "1" << "" << "selectLinesBt" << 3 << "";
    }

    void requests()
    {
        QFETCH(int, mode);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, path);
        QFETCH(QString, button);
        QFETCH(int, emitted);
        QFETCH(QString, message);
        // Declared before the dialog so that it is destroyed after it; otherwise the parent would
        // delete a child that lives on the stack. It is a plain widget, so only the checks and the
        // signal are exercised, not a text view.
        QWidget parent;
        OutputSelectLines dialog("/tmp/doc.txt", 0, &parent, mode);
        fill(dialog, start, end, path);
        QSignalSpy spy(&dialog, &OutputSelectLines::outResult);
        // Has to exist before the click, as it is what answers a message box the click may open.
        // In the accepted cases it must stay unused.
        testsupport::ModalAnswer answer("OK");
        dialog.findChild<QPushButton*>(button)->click();
        if (emitted) {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.first().first().toInt(), emitted);
            QVERIFY(!answer.answered());
        } else {
            QCOMPARE(spy.count(), 0);
            QVERIFY(testsupport::waitFor([&] { return answer.answered(); }));
            QVERIFY2(answer.seenText().contains(message), qPrintable(answer.seenText()));
        }
        int first = 0;
        int last = 0;
        QString out;
        // The dialog hands back the fields as typed, also after a refusal: "x" and an empty field
        // read as 0, and "-4" stays -4 although the request treated it as a valid start.
        dialog.getOutputfilePara(first, last, out);
        QCOMPARE(first, start.toInt());
        QCOMPARE(last, end.toInt());
        QCOMPARE(out, path);
    }

    void proposedFirstLine()
    {
        QWidget parent;
        // A first line of 12 is filled in while the end stays empty; 0 means no proposal and
        // leaves the start empty too.
        OutputSelectLines dialog("/tmp/doc.txt", 12, &parent, 0);
        QCOMPARE(field(dialog, "startLineNumLe")->text(), QString("12"));
        QCOMPARE(field(dialog, "endLineNumLe")->text(), QString());
        OutputSelectLines none("/tmp/doc.txt", 0, &parent, 0);
        QCOMPARE(field(none, "startLineNumLe")->text(), QString());
    }

    void selectLines_data()
    {
        QTest::addColumn<int>("docLines");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("selected");
        // These rows probe both sides of the 30000 line limit. A range of 1 to 40000 is accepted
        // in a document of 30000 lines, because only the lines that exist count, while 1 to 30001
        // of 30005 is refused.
        QTest::newRow("1 to 30000 of more") << 30005 << "1" << "30000" << true;
        QTest::newRow("all of exactly 30000") << 30000 << "1" << "30000" << true;
        QTest::newRow("past the end of 30000") << 30000 << "1" << "40000" << true;
        QTest::newRow("more than 30000") << 30005 << "1" << "30001" << false;
        QTest::newRow("2 to 3") << 5 << "2" << "3" << true;
    }

    void selectLines()
    {
        QFETCH(int, docLines);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, selected);
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        view.setText(lines(1, docLines));
        // Allocated on the heap because WA_DeleteOnClose makes the dialog delete itself when it
        // closes. If it never closes, as in the refused case, its parent view deletes it.
        auto* dialog = new OutputSelectLines("/tmp/doc.txt", 0, &view, 0);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<OutputSelectLines> guard(dialog);
        fill(*dialog, start, end, "/tmp/out.txt");
        QSignalSpy spy(dialog, &OutputSelectLines::outResult);
        testsupport::ModalAnswer answer("OK");
        dialog->on_selectLines();
        if (!selected) {
            // Checked without waiting, unlike in requests(): the message has to be shown and
            // answered before on_selectLines() returns.
            QVERIFY(answer.answered());
            QVERIFY(answer.seenText().contains("The maximum limit is 30000 lines!"));
            QVERIFY(!view.hasSelectedText());
            return;
        }
        // The selection stops at the last line of the document: an end of 40000 with 30000 lines
        // gives 30000.
        const int last = std::min(end.toInt(), docLines);
        QCOMPARE(view.selectedText(), lines(start.toInt(), last));
        // Ok now only closes the dialog.
        dialog->findChild<QPushButton*>("okBt")->click();
        // The count covers the selection as well as the click, so neither may emit outResult.
        // Deletion on close is deferred to the event loop, which is why the guard is polled.
        QCOMPARE(spy.count(), 0);
        QVERIFY(testsupport::waitFor([&] { return guard.isNull(); }));
    }

    void proposedOutputFile()
    {
        QTemporaryDir dir;
        QWidget parent;
        // The document is only a name here and is never created; the proposal is built from the
        // path and the two line numbers.
        OutputSelectLines dialog(dir.filePath("report.final.txt"), 10, &parent, 0);
        field(dialog, "endLineNumLe")->setText("20");
        QString proposed;
        // The proposal is read while the file dialog is open, since it is gone once Cancel has
        // been answered. If some other modal widget appeared, proposed would stay empty and the
        // comparison would fail.
        testsupport::ModalAnswer answer("Cancel", [&](QWidget* modal) {
            if (auto* files = qobject_cast<QFileDialog*>(modal))
                proposed = files->directory().absolutePath() + "/" + files->findChild<QLineEdit*>()->text();
        });
        dialog.on_select();
        QVERIFY(answer.answered());
        QCOMPARE(proposed, dir.filePath("report-line10-20"));
        QCOMPARE(field(dialog, "outputFilePath")->text(), QString());
    }
};

QTEST_MAIN(TestOutputSelectLines)
#include "tst_outputselectlines.moc"
