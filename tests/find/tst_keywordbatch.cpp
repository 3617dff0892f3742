// Keyword lists over a whole text: counts without overlaps, with and without
// case, the positions to mark, replacements that later keywords see, and the
// positions that follow the text through them; lists cut at each separator.
// engine-test
#include "find/keywordbatch.h"

#include <QtTest>

// Each test hands literal texts to the functions of KeywordBatch and compares the results. No
// state is kept between tests, so they can run in any order.
class TstKeywordBatch : public QObject {
    Q_OBJECT

private slots:
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<int>("count");
        // The search goes on behind a hit: after the one at 0 a single a is left, which is too
        // short for a second.
        QTest::newRow("no overlaps") << "aaa" << "aa" << false << 1;
        QTest::newRow("case kept") << "Ab ab AB" << "ab" << false << 1;
        QTest::newRow("case ignored") << "Ab ab AB" << "ab" << true << 3;
        QTest::newRow("multibyte") << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << QString::fromUtf8("\xc3\xa9") << false << 2;
        // An empty keyword would match at every position, so it has to count as no hit in both
        // case modes.
        QTest::newRow("empty keyword") << "abc" << "" << false << 0;
        QTest::newRow("empty keyword, case ignored") << "abc" << "" << true << 0;
    }

    // count() takes the text twice, as a QString and as its UTF-8 bytes; both have to be the same
    // text.
    void count()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(bool, ignoreCase);
        QFETCH(int, count);
        QCOMPARE(KeywordBatch::count(text, text.toUtf8(), keyword, ignoreCase), count);
    }

    void positions()
    {
        // After the hit at 1 the search resumes at 3, where "ax" does not match, so the next hit
        // is at 6.
        QCOMPARE(KeywordBatch::positions("xaaax aa", "aa"), (QVector<int>{1, 6}));
        QVERIFY(KeywordBatch::positions("abc", QByteArray()).isEmpty());
    }

    // x becomes y, then every y (the new ones too) z; positions follow.
    void chain()
    {
        QString text = "x1 y2 x3";
        // The start, the place right behind the first x, the y, and the end of the text.
        std::vector<long> tracked{0, 1, 3, 8};
        QVERIFY(KeywordBatch::replace(text, "x", "yy", false, &tracked));
        QCOMPARE(text, QString("yy1 y2 yy3"));
        // Each x replaced before a position moves it by one: 1 and 3 have one x before them, 8 has
        // two and becomes 10.
        QCOMPARE(tracked, (std::vector<long>{0, 2, 4, 10}));
        QVERIFY(KeywordBatch::replace(text, "y", "z", false, &tracked));
        QCOMPARE(text, QString("zz1 z2 zz3"));
        QCOMPARE(tracked, (std::vector<long>{0, 2, 4, 10}));
        // False means that nothing was replaced, be it for want of a hit or because the keyword is
        // empty.
        QVERIFY(!KeywordBatch::replace(text, "q", "w", false, &tracked));
        QVERIFY(!KeywordBatch::replace(text, "", "w", false, &tracked));
        // Ignoring case, Z hits every z, and an empty replacement deletes them. The positions are
        // optional, so null is accepted.
        QVERIFY(KeywordBatch::replace(text, "Z", "", true, nullptr));
        QCOMPARE(text, QString("1 2 3"));
    }

    void charAndBytePositions()
    {
        // "a", "é" (2 bytes), "😀" (4 bytes, two units), "b"
        const QString text = QString::fromUtf8("a\xc3\xa9\xf0\x9f\x98\x80" "b");
        // Byte 2 lies inside the é and maps to the character's start, 1, as byte 1 does. The emoji
        // fills bytes 3 to 6 but two units, so the b at byte 7 is unit 4.
        const std::vector<long> bytes{0, 1, 2, 3, 7, 8};
        QCOMPARE(KeywordBatch::charPositions(text, bytes), (std::vector<long>{0, 1, 1, 2, 4, 5}));
        // The way back leaves out unit 3, the middle of the surrogate pair.
        QCOMPARE(KeywordBatch::bytePositions(text, {0, 1, 2, 4, 5}), (std::vector<long>{0, 1, 3, 7, 8}));
    }

    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("separator");
        QTest::addColumn<QStringList>("keywords");
        QTest::newRow("blanks") << "one  two\tthree\r\nfour" << int(KeywordBatch::SPLIT_BLANKS)
                                << QStringList{"one", "two", "three", "four"};
        QTest::newRow("blanks only") << " \t\n " << int(KeywordBatch::SPLIT_BLANKS) << QStringList();
        QTest::newRow("space keeps a tab") << "a\tb c" << int(KeywordBatch::SPLIT_SPACE) << QStringList{"a\tb", "c"};
        QTest::newRow("tab keeps a space") << "a b\tc" << int(KeywordBatch::SPLIT_TAB) << QStringList{"a b", "c"};
        QTest::newRow("space or tab, and the bar") << "a|b c\td" << int(KeywordBatch::SPLIT_SPACE_TAB)
                                                   << QStringList{"a", "b", "c", "d"};
        QTest::newRow("lines, and the bar") << "a b\r\nc|d\ne" << int(KeywordBatch::SPLIT_LINES)
                                            << QStringList{"a b", "c", "d", "e"};
        // The empty piece between the two blanks is dropped, but a repeated keyword is not merged.
        QTest::newRow("kept as they are, twice too") << "x  x" << int(KeywordBatch::SPLIT_SPACE)
                                                     << QStringList{"x", "x"};
    }

    void split()
    {
        QFETCH(QString, text);
        QFETCH(int, separator);
        QFETCH(QStringList, keywords);
        QStringList out;
        // Starts as true so that the last check proves that split() itself sets it to false.
        bool tooMany = true;
        // The return value tells whether there is a keyword at all: blanks alone give false, yet
        // not too many.
        QCOMPARE(KeywordBatch::split(text, separator, out, &tooMany), !keywords.isEmpty());
        QCOMPARE(out, keywords);
        QVERIFY(!tooMany);
    }

    // 20000 pieces, empty ones counted, pass; one more is refused.
    void pieceLimit()
    {
        QStringList out;
        bool tooMany = true;
        // 19999 blanks cut the text into 20000 pieces, all but the first empty. The limit counts
        // them although only k is kept.
        QVERIFY(KeywordBatch::split("k" + QString(19999, ' '), KeywordBatch::SPLIT_SPACE, out, &tooMany));
        QCOMPARE(out, QStringList{"k"});
        QVERIFY(!tooMany);
        QVERIFY(!KeywordBatch::split("k" + QString(20000, ' '), KeywordBatch::SPLIT_SPACE, out, &tooMany));
        QVERIFY(tooMany);
        // out still held k from the call before, so a refused text has to empty the list.
        QVERIFY(out.isEmpty());
    }
};

// Plain text functions need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstKeywordBatch)
#include "tst_keywordbatch.moc"
