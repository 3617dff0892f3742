// engine-test
// Positions of the hex and text panes and the bytes a hex selection stands for.
#include "compare/hex/hexranges.h"

#include <QTest>

using Conversion = void (*)(int, int, int&, int&);
Q_DECLARE_METATYPE(Conversion)

namespace {

// The hex pane of the shown bytes 40, 41, ... as the main window writes it.
QString hexPane(int bytes)
{
    QString text;
    const int lines = (bytes + 15) / 16;
    for (int i = 0; i < lines * 16; ++i) {
        text += i < bytes ? QString::asprintf("%02X ", 0x40 + i) : QString("-- ");
        if (i % 16 == 15)
            text += "\r\n";
    }
    return text;
}

} // namespace

class TstHexRanges : public QObject {
    Q_OBJECT

private slots:
    void conversions_data()
    {
        QTest::addColumn<Conversion>("conversion");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("wantStart");
        QTest::addColumn<int>("wantEnd");
        const Conversion hexToText = tranHexRangeToTextRange;
        const Conversion textToHex = tranTextRangeToHexRange;
        const Conversion hexToBytes = tranHexRangeToFilePos;
        const Conversion bytesToHex = tranBytesRangeToHexRange;
        // Inside the first token to inside the second: no whole byte.
        QTest::newRow("hex half tokens") << hexToText << 1 << 4 << 1 << 1;
        QTest::newRow("hex after second digits") << hexToText << 2 << 5 << 1 << 2;
        QTest::newRow("hex whole line with CR LF") << hexToText << 0 << 50 << 0 << 18;
        // On the CR of line 2 the caret stays on the CR of the text line.
        QTest::newRow("hex caret on CR") << hexToText << 148 << 148 << 52 << 52;
        QTest::newRow("text first line") << textToHex << 0 << 16 << 0 << 48;
        QTest::newRow("text on LF") << textToHex << 17 << 35 << 48 << 98;
        QTest::newRow("text second line") << textToHex << 19 << 20 << 53 << 56;
        QTest::newRow("bytes half tokens") << hexToBytes << 1 << 7 << 1 << 2;
        QTest::newRow("bytes after second digit") << hexToBytes << 1 << 8 << 1 << 3;
        // The CR of a line is the first byte of the next.
        QTest::newRow("bytes across a line") << hexToBytes << 45 << 48 << 15 << 16;
        QTest::newRow("bytes second line") << hexToBytes << 50 << 56 << 16 << 18;
        QTest::newRow("bytes to hex") << bytesToHex << 4094 << 4096 << 12792 << 12800;
        QTest::newRow("bytes line start") << bytesToHex << 15 << 16 << 45 << 50;
    }

    void conversions()
    {
        QFETCH(Conversion, conversion);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, wantStart);
        QFETCH(int, wantEnd);
        int outStart = -1;
        int outEnd = -1;
        conversion(start, end, outStart, outEnd);
        QCOMPARE(outStart, wantStart);
        QCOMPARE(outEnd, wantEnd);
    }

    void selection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("hexText");
        QTest::newRow("half tokens at both ends") << 1 << 8 << 1 << 3 << "41 42";
        QTest::newRow("end after a first digit") << 1 << 7 << 1 << 2 << "41";
        QTest::newRow("start after a second digit") << 2 << 9 << 1 << 3 << "41 42";
        QTest::newRow("over a line end") << 45 << 56 << 15 << 18 << "4F 50 51";
        QTest::newRow("into the filler") << 59 << 80 << 19 << 20 << "53";
        QTest::newRow("filler only") << 62 << 80 << 20 << 20 << "";
        QTest::newRow("everything") << 0 << 100 << 0 << 20
                                    << "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53";
    }

    // A 20-byte file: the selection gives whole shown bytes only.
    void selection()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        const QString pane = hexPane(20);
        const HexSelection_ sel = cutHexSelection(pane.mid(start, end - start), start, end, 20);
        QTEST(sel.first, "first");
        QTEST(sel.last, "last");
        QTEST(sel.hexText, "hexText");
        if (!sel.hexText.isEmpty())
            QCOMPARE(sel.tokens.size(), sel.last - sel.first);
    }
};

QTEST_APPLESS_MAIN(TstHexRanges)
#include "tst_hexranges.moc"
