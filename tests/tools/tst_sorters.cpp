// engine-test
// Keys and orders of the line sorters: column ranges, empty keys, code-unit
// order, case folding and reversal.
#include "tools/sorters.h"

#include <QtTest>

#include <algorithm>

// Each row of sorterKeys_data() is run through two sorters: the lexicographic one against the
// expected list, and the reversing one against the input turned round.
class TestSorters : public QObject {
    Q_OBJECT

private slots:
    void sorterKeys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Columns count from 0: from column 2 the keys are "b", "a" and "c".
        QTest::newRow("columns 2 to 4") << 2 << 4 << false << QStringList{"xxb", "yya", "zzc"}
                                        << QStringList{"yya", "xxb", "zzc"};
        // Equal bounds do not mean an empty key. From column 1 the keys are "b2", "b1" and, for
        // "c", nothing, which sorts first.
        QTest::newRow("zero width: rest of the line") << 1 << 1 << false << QStringList{"zb2", "ab1", "c"}
                                                      << QStringList{"c", "ab1", "zb2"};
        QTest::newRow("short lines have the empty key first") << 3 << 5 << false
                                                              << QStringList{"abcz", "ab", "abcy"}
                                                              << QStringList{"ab", "abcy", "abcz"};
        QTest::newRow("and last descending") << 3 << 5 << true << QStringList{"ab", "abcy", "abcz"}
                                             << QStringList{"abcz", "abcy", "ab"};
        // By code unit é (U+00E9) follows z (U+007A); a locale-aware comparison would put it near
        // e.
        QTest::newRow("e acute after z") << 0 << 0 << false << QStringList{QString::fromUtf8("é"), "z", "a"}
                                         << QStringList{"a", "z", QString::fromUtf8("é")};
    }

    void sorterKeys()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, descending);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        LexicographicSorter sorter(descending, quint64(from), quint64(to));
        QCOMPARE(QStringList(sorter.sort(lines)), expected);
        // The reverse order ignores the flag and the columns.
        ReverseSorter reverse(descending, quint64(from), quint64(to));
        QStringList reversed = lines;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(QStringList(reverse.sort(lines)), reversed);
    }

    void ignoringCase()
    {
        LexicographicCaseInsensitiveSorter ascending(false, 0, 0);
        const QList<QString> out = ascending.sort({"b", "C", "a", "B"});
        QCOMPARE(out.first(), QString("a"));
        QCOMPARE(out.last(), QString("C"));
        // "b" and "B" have equal keys, and the test leaves their order open by checking only that
        // both stand in the middle.
        QCOMPARE(QString(out[1]).toLower() + QString(out[2]).toLower(), QString("bb"));
        LexicographicCaseInsensitiveSorter columns(true, 1, 2);
        // The keys are "A", "b" and "C". Descending with case folded gives C, b, A; by plain code
        // units "b" would come first.
        QCOMPARE(QStringList(columns.sort({"xA1", "yb2", "zC3"})), (QStringList{"zC3", "yb2", "xA1"}));
    }
};

QTEST_MAIN(TestSorters)
#include "tst_sorters.moc"
