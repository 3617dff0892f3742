// Keyword lists over a whole text: counts without overlaps, with and without
// case, the positions to mark, replacements that later keywords see, and the
// positions that follow the text through them.
// engine-test
#include "find/keywordbatch.h"

#include <QtTest>

class TstKeywordBatch : public QObject {
    Q_OBJECT

private slots:
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<int>("count");
        QTest::newRow("no overlaps") << "aaa" << "aa" << false << 1;
        QTest::newRow("case kept") << "Ab ab AB" << "ab" << false << 1;
        QTest::newRow("case ignored") << "Ab ab AB" << "ab" << true << 3;
        QTest::newRow("multibyte") << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << QString::fromUtf8("\xc3\xa9") << false << 2;
        QTest::newRow("empty keyword") << "abc" << "" << false << 0;
        QTest::newRow("empty keyword, case ignored") << "abc" << "" << true << 0;
    }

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
        QCOMPARE(KeywordBatch::positions("xaaax aa", "aa"), (QVector<int>{1, 6}));
        QVERIFY(KeywordBatch::positions("abc", QByteArray()).isEmpty());
    }

    // x becomes y, then every y (the new ones too) z; positions follow.
    void chain()
    {
        QString text = "x1 y2 x3";
        std::vector<long> tracked{0, 1, 3, 8};
        QVERIFY(KeywordBatch::replace(text, "x", "yy", false, &tracked));
        QCOMPARE(text, QString("yy1 y2 yy3"));
        QCOMPARE(tracked, (std::vector<long>{0, 2, 4, 10}));
        QVERIFY(KeywordBatch::replace(text, "y", "z", false, &tracked));
        QCOMPARE(text, QString("zz1 z2 zz3"));
        QCOMPARE(tracked, (std::vector<long>{0, 2, 4, 10}));
        QVERIFY(!KeywordBatch::replace(text, "q", "w", false, &tracked));
        QVERIFY(!KeywordBatch::replace(text, "", "w", false, &tracked));
        QVERIFY(KeywordBatch::replace(text, "Z", "", true, nullptr));
        QCOMPARE(text, QString("1 2 3"));
    }

    void charAndBytePositions()
    {
        // "a", "é" (2 bytes), "😀" (4 bytes, two units), "b"
        const QString text = QString::fromUtf8("a\xc3\xa9\xf0\x9f\x98\x80" "b");
        const std::vector<long> bytes{0, 1, 2, 3, 7, 8};
        QCOMPARE(KeywordBatch::charPositions(text, bytes), (std::vector<long>{0, 1, 1, 2, 4, 5}));
        QCOMPARE(KeywordBatch::bytePositions(text, {0, 1, 2, 4, 5}), (std::vector<long>{0, 1, 3, 7, 8}));
    }
};

QTEST_GUILESS_MAIN(TstKeywordBatch)
#include "tst_keywordbatch.moc"
