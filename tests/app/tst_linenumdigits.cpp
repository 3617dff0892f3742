// engine-test
// Decimal digits of a line count, up to the largest 64-bit count.
#include "app/linenumdigits.h"

#include <QtTest>

#include <limits>

// Feeds nbDigitsFromNbLines a table of counts, most of them just below or on a power of ten, where
// a digit is gained: 999999 has 6, 1000000 has 7. Zero still takes one digit.
class TestLineNumDigits : public QObject {
    Q_OBJECT

private slots:
    void digits_data()
    {
        QTest::addColumn<quint64>("count");
        QTest::addColumn<int>("digits");
        QTest::newRow("0") << quint64(0) << 1;
        QTest::newRow("9") << quint64(9) << 1;
        QTest::newRow("10") << quint64(10) << 2;
        QTest::newRow("999999") << quint64(999999) << 6;
        QTest::newRow("1000000") << quint64(1000000) << 7;
        QTest::newRow("9999999") << quint64(9999999) << 7;
        QTest::newRow("10000000") << quint64(10000000) << 8;
        // Twenty digits hold where unsigned long has 64 bits: 18446744073709551615.
        QTest::newRow("largest") << quint64(std::numeric_limits<unsigned long>::max()) << 20;
    }

    void digits()
    {
        QFETCH(quint64, count);
        QFETCH(int, digits);
        QCOMPARE(nbDigitsFromNbLines(static_cast<unsigned long>(count)), digits);
    }
};

QTEST_MAIN(TestLineNumDigits)
#include "tst_linenumdigits.moc"
