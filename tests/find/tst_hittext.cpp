// The shown text of a find-all hit: the part of a long line around the
// match, cut at character boundaries, and the whole line without its end;
// and the lines of the file a find-all writes.
// engine-test
#include "find/hittext.h"
#include "find/resulttext.h"

#include <QtTest>

class TstHitText : public QObject {
    Q_OBJECT

private slots:
    // Context 260, a match at byte 1000 of a 5000-byte line that starts at 100.
    void partOfALongLine()
    {
        const HitTextRange range = hitTextRange(100, 5000, 1100, 1103, 260);
        QCOMPARE(range.start, 840L);
        QCOMPARE(range.end, 1103L + 264);
        QVERIFY(range.cut);
        QByteArray bytes(int(range.end - range.start), 'w');
        bytes[0] = char(0xA9); // the tail of a character: left out
        bytes[1] = char(0x80);
        int skip = 0;
        const QString text = hitPartText(bytes, range.cut, &skip);
        QCOMPARE(skip, 2);
        QCOMPARE(text, QString(bytes.size() - 2 - 2, 'w') + " ...");
    }

    void wholeShortLine()
    {
        const HitTextRange range = hitTextRange(10, 11, 13, 19, 260); // "ab needle\r\n"
        QCOMPARE(range.start, 10L);
        QCOMPARE(range.end, 21L);
        QVERIFY(!range.cut);
        int skip = 0;
        QCOMPARE(hitPartText("ab needle\r\n", range.cut, &skip), QString("ab needle"));
        QCOMPARE(skip, 0);
    }

    // The last line has no line end: it shows whole, followed by " ...".
    void lastLineWithoutLineEnd()
    {
        const HitTextRange range = hitTextRange(0, 7, 2, 4, 260);
        QVERIFY(!range.cut);
        int skip = 0;
        QCOMPARE(hitPartText("a needle", range.cut, &skip), QString("a needle ..."));
    }

    void cutKeepsSurrogatePairsWhole()
    {
        int skip = 0;
        QCOMPARE(hitPartText("ab\xf0\x9f\x98\x80" "cd", true, &skip), QString::fromUtf8("ab\xf0\x9f\x98\x80 ..."));
    }

    void wholeLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << QByteArray("a b\r\n") << "a b";
        QTest::newRow("CR") << QByteArray("a b\r") << "a b";
        QTest::newRow("no line end") << QByteArray("a b") << "a b";
        QTest::newRow("up to NUL") << QByteArray("a\0b\n", 4) << "a";
    }

    void wholeLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        QCOMPARE(hitLineText(line), shown);
    }

    // One document with hits on its first and third lines, one without hits.
    void findAllFile()
    {
        FindRecords hits;
        hits.filePath = "/d/a.txt";
        FindRecord first;
        first.lineNum = 0;
        first.lineContents = "one";
        FindRecord third;
        third.lineNum = 2;
        third.lineContents = "three";
        hits.records = {first, third};
        FindRecords none;
        none.filePath = "/d/b.txt";
        const QByteArray text = findAllFileText({&hits, &none}, [](const FindRecords&, int) { return 0L; });
        QCOMPARE(text, QByteArray("fount 2 times in file /d/a.txt\nline 1 : one\nline 3 : three\n"
                                  "fount 0 times in file /d/b.txt\n"));
    }

    void numbering()
    {
        FindRecords set;
        FindRecord last;
        last.lineNum = 98;
        set.records = {last};
        QCOMPARE(resultNumberWidth(set), 2);
        QCOMPARE(resultHitPrefix(5, 3), QString("    Line   5: "));
        QCOMPARE(resultHeaderText("x", 0, 0, 0, 0), QString("Search \"x\" (0 hits in 0 files)\n"));
    }
};

QTEST_GUILESS_MAIN(TstHitText)
#include "tst_hittext.moc"
