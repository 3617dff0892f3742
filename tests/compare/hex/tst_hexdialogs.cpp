// The small windows of hex documents: going to an address, the text and hex
// tool, the table of an in-place byte edit and the text of a length-changing one.
#include "compare/hex/hexcomplexmodifyedit.h"
#include "compare/hex/hexfilegoto.h"
#include "compare/hex/hexmodifyedit.h"
#include "compare/hex/hextexttools.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using testsupport::ModalAnswer;

// Drives three input dialogs and one conversion tool without showing them: widgets are fetched by
// object name, filled in, and the slot or button is triggered directly. What is checked is the
// text left in the fields, the emitted signal or QDialog::accepted, and any message. Each data
// function feeds the test of the same name, and each test builds its own window, so no state
// passes between rows. Renaming a widget makes findChild return null and the test crash rather
// than fail.
class TstHexDialogs : public QObject {
    Q_OBJECT

private slots:
    void gotoAddress_data()
    {
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("emitted");
        QTest::addColumn<QString>("other");
        QTest::newRow("decimal") << false << "255" << "Dec : 255 \nHex : 0xff " << qint64(255) << "ff";
        QTest::newRow("hexadecimal") << true << "ff" << "Dec : 255 \nHex : 0xff " << qint64(255) << "255";
        QTest::newRow("twelve hex digits") << true << "FFFFFFFFFFFF" << "Dec : 281474976710655 \nHex : 0xffffffffffff "
                                           << qint64(0xFFFFFFFFFFFFLL) << "281474976710655";
        // Empty input and input that does not parse both emit -1 and leave 0 in the other field;
        // only the browser text differs, zeros here against "error" for 12g.
        QTest::newRow("empty") << false << "" << "Dec : 0 \nHex : 0x0 " << qint64(-1) << "0";
        QTest::newRow("not a number") << true << "12g" << "Dec : error \nHex : error " << qint64(-1) << "0";
        // A minus sign is kept, not wrapped to two's complement: -5 reads 0x-5 in the browser, -5
        // in the hex field, and is emitted as -5.
        QTest::newRow("negative") << false << "-5" << "Dec : -5 \nHex : 0x-5 " << qint64(-5) << "-5";
    }

    void gotoAddress()
    {
        QFETCH(bool, hex);
        QFETCH(QString, typed);
        HexFileGoto window;
        auto* dec = window.findChild<QLineEdit*>("lineEditDecAddr");
        auto* hexField = window.findChild<QLineEdit*>("lineEditHexAddr");
        (hex ? window.findChild<QRadioButton*>("radioButtonHex") : window.findChild<QRadioButton*>("radioButtonDec"))
            ->setChecked(true);
        // The other field holds something else first: typing refreshes the browser.
        (hex ? dec : hexField)->setText("1");
        // Sent as key events because QLineEdit emits textEdited for user input but not for
        // setText.
        QTest::keyClicks(hex ? hexField : dec, typed);
        // keyClicks sends nothing for an empty string, so the field is emptied explicitly.
        if (typed.isEmpty())
            (hex ? hexField : dec)->setText(typed);
        auto* browser = window.findChild<QTextBrowser*>("textBrowser");
        QSignalSpy go(&window, &HexFileGoto::gotoClick);
        // Typed input must already be converted here, before Go to is clicked.
        if (!typed.isEmpty())
            QTEST(browser->toPlainText(), "shown");
        window.findChild<QPushButton*>("pushButtonOk")->click();
        // An empty field shows the other field's conversion, set by Go to.
        if (typed.isEmpty())
            QTEST(browser->toPlainText(), "shown");
        QCOMPARE(go.count(), 1);
        QTEST(go.at(0).at(0).toLongLong(), "emitted");
        QTEST((hex ? dec : hexField)->text(), "other");
    }

    void fieldLengths()
    {
        // The largest 12-digit hex address, FFFFFFFFFFFF, is 281474976710655, exactly 15 decimal
        // digits, so it fits both fields. The reverse does not hold: 999999999999999 needs 13 hex
        // digits.
        HexFileGoto window;
        QCOMPARE(window.findChild<QLineEdit*>("lineEditDecAddr")->maxLength(), 15);
        QCOMPARE(window.findChild<QLineEdit*>("lineEditHexAddr")->maxLength(), 12);
    }

    void textTool_data()
    {
        QTest::addColumn<bool>("gbk");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        // U+4E2D takes three bytes in UTF-8 and two in GBK. The expected output is lower case with
        // single spaces and no trailing one.
        QTest::newRow("utf8") << false << QString::fromUtf8("中") << "e4 b8 ad";
        QTest::newRow("gbk") << true << QString::fromUtf8("中") << "d6 d0";
    }

    // Text to hex and back in either encoding.
    void textTool()
    {
        QFETCH(bool, gbk);
        QFETCH(QString, text);
        HexTextTools tools;
        tools.findChild<QRadioButton*>(gbk ? "gbkCode" : "uftCode")->setChecked(true);
        auto* textField = tools.findChild<QPlainTextEdit*>("textEdit");
        auto* hexField = tools.findChild<QPlainTextEdit*>("hexEdit");
        textField->setPlainText(text);
        tools.on_toHex();
        QTEST(hexField->toPlainText(), "hex");
        // Cleared so that the comparison below proves the decoding and cannot pass on the text
        // left from before.
        textField->clear();
        tools.on_toText();
        QCOMPARE(textField->toPlainText(), text);
    }

    // UTF-8 stops at a zero byte, GB18030 decodes every byte.
    void zeroByte()
    {
        HexTextTools tools;
        auto* textField = tools.findChild<QPlainTextEdit*>("textEdit");
        tools.findChild<QPlainTextEdit*>("hexEdit")->setPlainText("41\r\n00\t42");
        tools.findChild<QRadioButton*>("gbkCode")->setChecked(true);
        // Set up before the call, since a modal box holds on_toText until it is closed.
        ModalAnswer ok("OK");
        tools.on_toText();
        // A tab joins 00 and 42: one part of four digits.
        QVERIFY(ok.answered());
        QVERIFY2(ok.seenText().contains("sub string '0042' is invalid, please check !"), qPrintable(ok.seenText()));
        // The hex field is rewritten in normalised form even though the conversion is refused: the
        // line break becomes one space, the tab vanishes.
        QCOMPARE(tools.findChild<QPlainTextEdit*>("hexEdit")->toPlainText(), QString("41 0042"));

        tools.findChild<QPlainTextEdit*>("hexEdit")->setPlainText("41 00 42");
        tools.on_toText();
        QCOMPARE(textField->toPlainText(), QString("A") + QChar(0) + "B");
        tools.findChild<QRadioButton*>("uftCode")->setChecked(true);
        tools.on_toText();
        QCOMPARE(textField->toPlainText(), QString("A"));
    }

    void formatWarnings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Parts are split at single spaces, so a run of three leaves empty parts between AB and
        // CD.
        QTest::newRow("three spaces") << "AB   CD" << "sub string '' is invalid, please check !";
        QTest::newRow("three digits") << "414" << "sub string '414' is invalid, please check !";
        // The message repeats the input up to the first bad character and quotes that character;
        // the second Z is not reported.
        QTest::newRow("bad letter") << "AB ZZ" << "AB 'Z' the char 'Z' is invalid, please check !";
        QTest::newRow("bad lower letter") << "4g" << "4'g' the char 'g' is invalid, please check !";
    }

    // The length-changing edit keeps its dialog open on a fault.
    void formatWarnings()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        HexComplexModifyEdit dialog;
        QString source("41 42");
        dialog.setSrcHexText(source);
        dialog.findChild<QPlainTextEdit*>("dstPlainTextEdit")->setPlainText(typed);
        ModalAnswer ok("OK");
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.on_modify();
        QVERIFY(ok.answered());
        QVERIFY2(ok.seenText().contains(message), qPrintable(ok.seenText()));
        QCOMPARE(accepted.count(), 0);

        // The same dialog is corrected and accepted: outer spaces go, the line break becomes a
        // space, and letter case stays as typed.
        dialog.findChild<QPlainTextEdit*>("dstPlainTextEdit")->setPlainText(" ab\ncd ");
        dialog.on_modify();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.getModifyText(), QString("ab cd"));
    }

    // 20 bytes from column 5: two rows, cells outside the selection not editable.
    void modifyTable()
    {
        // Row 0 takes 11 tokens in columns 5 to 15, row 1 the other 9 in columns 0 to 8. The last
        // token is 0x40 + 19 = 0x53, hence the final check at column 8.
        HexModifyEdit dialog;
        QStringList tokens;
        for (int i = 0; i < 20; ++i)
            tokens << QString::asprintf("%02X", 0x40 + i);
        dialog.setHexCharList(5, tokens);
        auto* dst = dialog.findChild<QTableWidget*>("dstTableWidget");
        QCOMPARE(dst->rowCount(), 2);
        for (int column = 0; column < 16; ++column) {
            const bool inFirst = column >= 5;
            const bool inSecond = column < 9;
            // QTableWidget::item returns null for a cell never set, so the cells outside the
            // selection need items too.
            QCOMPARE(bool(dst->item(0, column)->flags() & Qt::ItemIsEditable), inFirst);
            QCOMPARE(bool(dst->item(1, column)->flags() & Qt::ItemIsEditable), inSecond);
        }
        QCOMPARE(dst->item(1, 8)->text(), QString("53"));
    }

    void modifyCells_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("same in lower case") << "4a" << "No change, no need to modify !";
        // Messages count rows from 1 but columns from 0: the edited cell is item(0, 3).
        QTest::newRow("empty") << "" << "Error: Item row 1 column 3 value is inlegal '' !";
        QTest::newRow("one digit") << "1" << "Error: Item row 1 column 3 value is inlegal '1' !";
        QTest::newRow("letter G") << "4G" << "Error: Item row 1 column 3 value is inlegal '4G' !";
        QTest::newRow("three digits") << "100" << "Error: Item row 1 column 3 value is inlegal '100' !";
        // Surrounding spaces are accepted and the result is upper case, so this comes back as 7F.
        QTest::newRow("changed") << " 7f " << "";
    }

    void modifyCells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        HexModifyEdit dialog;
        QStringList tokens{"4A", "00"};
        dialog.setHexCharList(3, tokens);
        dialog.findChild<QTableWidget*>("dstTableWidget")->item(0, 3)->setText(typed);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.on_modify();
        if (message.isEmpty()) {
            QCOMPARE(accepted.count(), 1);
            QStringList out;
            dialog.getNewModifyChars(out);
            // The untouched 00 is returned as well: the list covers the whole selection, not just
            // the changed cells.
            QCOMPARE(out, (QStringList{"7F", "00"}));
        } else {
            QCOMPARE(accepted.count(), 0);
            // Faults appear inside the dialog here, so no modal box has to be answered.
            QCOMPARE(dialog.findChild<QPlainTextEdit*>("infoTextEdit")->toPlainText(), message);
        }
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TstHexDialogs)
#include "tst_hexdialogs.moc"
