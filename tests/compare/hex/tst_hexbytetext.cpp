// engine-test
// Byte texts typed by the user: the search pattern check, the edited-text
// check, and the conversions between bytes and text.
#include "compare/hex/hexbytetext.h"

#include <QTest>

// Runs tables of user-typed byte texts through two checks, then tries the conversions between text
// and bytes directly. Both checks rewrite the text they are given, so each table holds the
// expected verdict and the text left behind, and the verdict must be taken before the text is
// compared. The search pattern check turns letters to upper case, while the edited-text check
// keeps their case.
class TstHexByteText : public QObject {
    Q_OBJECT

private slots:
    void whatFindFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("normalised");
        // Trimming drops the last space, leaving 128 two-digit tokens and 127 separators, 383
        // characters.
        const QString tokens128 = QString("AB ").repeated(128).trimmed();
        QTest::newRow("empty") << "" << int(HEX_FORMAT_OK) << "";
        QTest::newRow("line break") << "41 42\r\n43" << int(HEX_FORMAT_OK) << "41 42 43";
        QTest::newRow("two spaces") << "41 42  43" << int(HEX_FORMAT_OK) << "41 42 43";
        // Doubled spaces are halved once, not repeatedly: three become two, and the remaining pair
        // is an error.
        QTest::newRow("three spaces") << "41 42   43" << int(HEX_FORMAT_ERROR) << "41 42  43";
        QTest::newRow("lower case") << " 4a\n" << int(HEX_FORMAT_OK) << "4A";
        QTest::newRow("single digit") << "4" << int(HEX_FORMAT_SHORT) << "4";
        QTest::newRow("three digits") << "414" << int(HEX_FORMAT_ERROR) << "414";
        // The colon follows 9 in ASCII as G follows F, so these two rows probe just past the ends
        // of the digit ranges.
        QTest::newRow("colon") << "4:" << int(HEX_FORMAT_ERROR) << "4:";
        QTest::newRow("letter G") << "41 4G" << int(HEX_FORMAT_ERROR) << "41 4G";
        QTest::newRow("128 bytes") << tokens128 << int(HEX_FORMAT_OK) << tokens128;
        QTest::newRow("129 bytes") << tokens128 + " CD" << int(HEX_FORMAT_TOO_LONG) << tokens128 + " CD";
        // A malformed text is a format error whatever its length.
        QTest::newRow("long and malformed") << tokens128 + " C" << int(HEX_FORMAT_ERROR) << tokens128 + " C";
    }

    void whatFindFormat()
    {
        QFETCH(QString, text);
        QTEST(checkWhatFindFormat(text), "result");
        QTEST(text, "normalised");
    }

    void hexStrFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("ch");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("empty") << "  " << int(HexTextFault_::NoFault) << "" << "" << "" << "";
        QTest::newRow("lower case kept") << "ab cd" << int(HexTextFault_::NoFault) << "" << "" << "" << "ab cd";
        QTest::newRow("lines and doubled spaces")
            << " 41\r\n42\n43  44 " << int(HexTextFault_::NoFault) << "" << "" << "" << "41 42 43 44";
        // A tab vanishes without leaving a separator, unlike a line break, so two good bytes merge
        // into one bad part of four digits.
        QTest::newRow("tab joins") << "AB\tCD" << int(HexTextFault_::BadPart) << "ABCD" << "" << "" << "ABCD";
        // The part is empty because two spaces remain, with nothing between them.
        QTest::newRow("three spaces") << "AB   CD" << int(HexTextFault_::BadPart) << "" << "" << "" << "AB  CD";
        QTest::newRow("three digits") << "414" << int(HexTextFault_::BadPart) << "414" << "" << "" << "414";
        // The fault names the first bad character and the text in front of it, including the
        // space.
        QTest::newRow("bad letter") << "AB ZZ" << int(HexTextFault_::BadChar) << "" << "AB " << "Z" << "AB ZZ";
        QTest::newRow("bad lower letter") << "4g" << int(HexTextFault_::BadChar) << "" << "4" << "g" << "4g";
    }

    void hexStrFormat()
    {
        QFETCH(QString, text);
        const HexTextFault_ fault = checkHexStrText(text);
        QTEST(int(fault.kind), "kind");
        QTEST(fault.part, "part");
        QTEST(fault.before, "before");
        // A null character would make a string of length one, which differs from the empty text in
        // the table, so it is mapped to an empty string.
        QTEST(fault.ch.isNull() ? QString() : QString(fault.ch), "ch");
        QTEST(text, "normalised");
    }

    void bytes()
    {
        // The length is given because the zero byte would otherwise end the literal after two
        // bytes.
        QCOMPARE(hexTextToBytes("ab CD 00"), QByteArray("\xAB\xCD\x00", 3));
        QCOMPARE(hexTextToBytes(""), QByteArray());
        // Tokens that do not read are skipped.
        QCOMPARE(hexTokensToBytes({"41", "", "zz", "42"}), QByteArray("AB"));
        QCOMPARE(bytesToHexText(QByteArray("\xE4\xB8\xAD", 3)), QString("e4 b8 ad"));
        QCOMPARE(bytesToHexText(QByteArray()), QString());
    }
};

QTEST_APPLESS_MAIN(TstHexByteText)
#include "tst_hexbytetext.moc"
