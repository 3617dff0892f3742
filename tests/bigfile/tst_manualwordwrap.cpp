// engine-test
// The word wrap of quick-text blocks, in widths of the letter "M".
#include "bigfile/manualwordwrap.h"

#include <QtTest>

namespace {

constexpr int M = 10; // advance of "M"; an ASCII character counts M + 1

// One expected row: its text with the line end included, its break kind and its file line. Start
// and length are left out, since wrap() derives both from the texts.
struct Row {
    QString text;
    int kind;
    int line;
};

} // namespace
// QFETCH and addColumn need the list known to Qt's metatype system, and the macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Row>)

class TstManualWordWrap : public QObject {
    Q_OBJECT
private slots:
    // File lines begin at 7 because wrap() passes 7. A CR, LF or CR LF raises the number for the
    // next row; soft and hard breaks keep it.
    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<Row>>("rows");
        QTest::newRow("CR LF and a last row without line end")
            << "abc\r\ndef" << 1000 << QList<Row>{{"abc\r\n", BREAK_CRLF, 7}, {"def", BREAK_HARD, 8}};
        QTest::newRow("lone CR inside and at the end")
            << "a\rb\r" << 1000 << QList<Row>{{"a\r", BREAK_CR, 7}, {"b\r", BREAK_CR, 8}};
        QTest::newRow("LF") << "ab\ncd\n" << 1000 << QList<Row>{{"ab\n", BREAK_LF, 7}, {"cd\n", BREAK_LF, 8}};
        // 20 letters fit in 220 pixels; the 21st overflows.
        QTest::newRow("soft break 8 after a space")
            << QString(12, 'a') + " " + QString(13, 'b') << 220
            << QList<Row>{{QString(12, 'a') + " ", BREAK_SOFT, 7}, {QString(13, 'b'), BREAK_HARD, 7}};
        // The overflowing letter is the 11th after the space, against the 8th in the row above, so
        // the space is too far back and the row is cut at 20 letters.
        QTest::newRow("hard break 11 after a space")
            << QString(9, 'a') + " " + QString(15, 'b') << 220
            << QList<Row>{{QString(9, 'a') + " " + QString(10, 'b'), BREAK_HARD, 7}, {QString(5, 'b'), BREAK_HARD, 7}};
        // A CJK character counts 2 M; overflowing on one never breaks at a space.
        QTest::newRow("CJK overflow breaks hard")
            << QString::fromUtf8(u8"a 中文中") << 60 << QList<Row>{{QString::fromUtf8(u8"a 中"), BREAK_HARD, 7},
                                                                  {QString::fromUtf8(u8"文中"), BREAK_HARD, 7}};
        QTest::newRow("a space at the row start is no break point")
            << " " + QString(24, 'a') << 220
            << QList<Row>{{" " + QString(19, 'a'), BREAK_HARD, 7}, {QString(5, 'a'), BREAK_HARD, 7}};
        QTest::newRow("narrower than a character")
            << "ab\ncd" << 3
            << QList<Row>{{"a", BREAK_HARD, 7}, {"b", BREAK_HARD, 7}, {"\n", BREAK_LF, 7}, {"c", BREAK_HARD, 8},
                          {"d", BREAK_HARD, 8}};
        QTest::newRow("surrogate pair stays whole")
            << QString::fromUtf8(u8"ab😀") << 23
            << QList<Row>{{"ab", BREAK_HARD, 7}, {QString::fromUtf8(u8"😀"), BREAK_HARD, 7}};
        // 1.1 M for Latin-1, 1.5 M for CJK punctuation and others, 1.8 M for full width.
        QTest::newRow("Latin-1, full-width and other classes")
            << QString::fromUtf8(u8"éé、、ＡＡжж") << 60
            << QList<Row>{{QString::fromUtf8(u8"éé、、"), BREAK_HARD, 7}, {QString::fromUtf8(u8"ＡＡж"), BREAK_HARD, 7},
                          {QString::fromUtf8(u8"ж"), BREAK_HARD, 7}};
        QTest::newRow("empty") << "" << 100 << QList<Row>{};
        // Without a width even a non-empty text gives no rows, which is why wrap() then expects an
        // empty joined text.
        QTest::newRow("no width") << "abc" << 0 << QList<Row>{};
    }
    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QList<Row>, rows);
        QList<ManualLine_> got;
        manualWordWrap(text, 7, 60, width, M, got);
        QStringList seen, wanted;
        for (const ManualLine_& r : got)
            seen << QString("%1|%2|%3").arg(r.text).arg(r.breakKind).arg(r.fileLine);
        for (const Row& r : rows)
            wanted << QString("%1|%2|%3").arg(r.text).arg(r.kind).arg(r.line);
        QCOMPARE(seen, wanted);
        // The rows must tile the text: each starts where the lengths before it end, so "abc\r\n"
        // has length 5 and "def" starts at 5.
        QString back;
        int at = 0;
        for (const ManualLine_& r : got) {
            QCOMPARE(r.start, at);
            QCOMPARE(r.length, r.text.size());
            at += r.length;
            back += r.text;
        }
        QCOMPARE(back, width > 0 ? text : QString());
    }

    // The count is of line-end characters inside the row's text; soft and hard breaks add none.
    void tails()
    {
        QCOMPARE(ManualLine_::tailBreakCharNum(BREAK_HARD), 0);
        QCOMPARE(ManualLine_::tailBreakCharNum(BREAK_CR), 1);
        QCOMPARE(ManualLine_::tailBreakCharNum(BREAK_CRLF), 2);
        QCOMPARE(ManualLine_::tailBreakCharNum(BREAK_LF), 1);
        QCOMPARE(ManualLine_::tailBreakCharNum(BREAK_SOFT), 0);
    }
};

QTEST_GUILESS_MAIN(TstManualWordWrap)
#include "tst_manualwordwrap.moc"
