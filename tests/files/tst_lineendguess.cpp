// engine-test
// The line-end form a big file's first decoded block suggests.
#include "files/lineendguess.h"

#include <QtTest>

class TstLineEndGuess : public QObject {
    Q_OBJECT
private slots:
    void guess_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::newRow("empty") << "" << int(DOS_LINE);
        QTest::newRow("no line end") << "abc" << int(DOS_LINE);
        QTest::newRow("LF") << "ab\ncd" << int(UNIX_LINE);
        QTest::newRow("CR LF") << "ab\r\ncd" << int(DOS_LINE);
        // The LF at position 0 has nothing before it to look at, so the second one, with its CR,
        // decides.
        QTest::newRow("LF first, then CR LF") << "\nabc\r\n" << int(DOS_LINE);
        QTest::newRow("LF second, then LF") << "a\nb\nc" << int(UNIX_LINE);
        QTest::newRow("CR LF at the start decides nothing") << "\r\nab\nc" << int(UNIX_LINE);
        QTest::newRow("lone CR") << "ab\rcd" << int(MAC_LINE);
        // A CR with nothing after it may be half of a CR LF, and gives the same DOS_LINE as a text
        // without line ends.
        QTest::newRow("CR as the last character") << "abc\r" << int(DOS_LINE);
        // The CR at position 1 is followed by "b", so it decides before the LF is reached.
        QTest::newRow("CR before the first LF") << "a\rb\nc" << int(MAC_LINE);
    }
    void guess()
    {
        QFETCH(QString, text);
        QFETCH(int, form);
        QCOMPARE(int(getLineEndTypeFromBigText(text)), form);
    }
};

QTEST_GUILESS_MAIN(TstLineEndGuess)
#include "tst_lineendguess.moc"
