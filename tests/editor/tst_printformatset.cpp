// The print options dialog's answers, and the notice the markdown preview
// shows in place of a rendering.
#include "editor/markdownview.h"
#include "editor/printformatset.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

// Opens the print options dialog modally, answers it from a callback, then checks both exec()'s
// result and the values getFormat() hands back. answers() takes a row of answers_data(), changes
// the two controls unless the row leaves them untouched, and has the named button pressed.
// markdownNotice() stands apart: it feeds a heading to MarkdownView and expects the fixed notice
// as plain text.
class TestPrintFormatSet : public QObject {
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<bool>("untouched");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("lineNumbers");
        QTest::addColumn<int>("colourMode");
        QTest::newRow("accepted as it comes") << true << "okBt" << int(QDialog::Accepted) << true << 0;
        QTest::newRow("colours, no numbers") << false << "okBt" << int(QDialog::Accepted) << false << 1;
        QTest::newRow("cancelled") << true << "cancelBt" << int(QDialog::Rejected) << true << 0;
    }

    void answers()
    {
        QFETCH(bool, untouched);
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(bool, lineNumbers);
        QFETCH(int, colourMode);
        PrintFormatSet dialog(nullptr);
        // The answer is set up before exec(), which does not return until the dialog is closed.
        testsupport::ModalAnswer answer(button, [&](QWidget* modal) {
            if (untouched)
                return;
            modal->findChild<QCheckBox*>("lineNumCb")->setChecked(false);
            modal->findChild<QRadioButton*>("normalMode")->setChecked(true);
        });
        QCOMPARE(dialog.exec(), result);
        // Both variables start out different from the expected values (numbers inverted, mode -1),
        // so a getFormat() that leaves either one unwritten fails the row.
        bool numbers = !lineNumbers;
        int mode = -1;
        dialog.getFormat(numbers, mode);
        QCOMPARE(numbers, lineNumbers);
        QCOMPARE(mode, colourMode);
    }

    void markdownNotice()
    {
        MarkdownView view(nullptr);
        QString text = "# title";
        view.viewMarkdown(text, 3);
        QCOMPARE(view.findChild<QTextEdit*>("textEdit")->toPlainText(),
                 QString("NOTE: Current Qt version is lower than 5.14, so you can't preview Markdown for the time "
                         "being.\n"));
        QCOMPARE(view.windowTitle(), QString("MarkdownView"));
    }
};

QTEST_MAIN(TestPrintFormatSet)
#include "tst_printformatset.moc"
