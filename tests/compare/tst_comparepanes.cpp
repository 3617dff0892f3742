// The panes of the compare windows: their scroll relay, the line-number margin,
// the word highlight, copying without filler rows, their find bar and the rows
// they hand to a save.
#include "compare/blockuserdata.h"
#include "compare/panes/mediatordisplay.h"
#include "compare/panes/qscidisplaywindow.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// A pane on screen with text and, per row, the markers of a mask.
struct Pane {
    // The masks go by row, and bit n of a mask puts marker n on that row, so {0, kFiller} leaves
    // row 0 bare and marks row 1. Rows past the end of the list get no marker. The text goes in
    // first because a marker can only be put on a line that exists.
    explicit Pane(const QByteArray& text, const QList<int>& masks = {})
    {
        view.resize(600, 400);
        view.show();
        view.setText(QString::fromUtf8(text.constData(), text.size()));
        for (int row = 0; row < masks.size(); ++row)
            for (int marker = 1; marker <= 6; ++marker)
                if (masks[row] & (1 << marker))
                    view.execute(QsciScintillaBase::SCI_MARKERADD, row, marker);
    }
    QString marginText(int line)
    {
        // Called with a null buffer, the message returns only the length, which sizes the buffer
        // for the second call.
        const long length = view.execute(QsciScintillaBase::SCI_MARGINGETTEXT, line, 0);
        QByteArray text(int(length), '\0');
        view.execute(QsciScintillaBase::SCI_MARGINGETTEXT, line, reinterpret_cast<long>(text.data()));
        return QString::fromUtf8(text);
    }
    QsciDisplayWindow view;
};

// Each line ends in LF, so the view shows one more row than count, the empty one after the last
// line end.
QByteArray lines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    return text;
}

using RecordRows = QList<QPair<int, int>>;

// The records of rows with the given statuses and line-end kinds.
struct Records {
    // The first number of a pair is the status, the second the line-end kind. m_row is taken
    // before the append, so it equals the record's own index, starting at 0.
    explicit Records(const QList<QPair<int, int>>& rows)
    {
        for (const auto& r : rows) {
            auto* record = new BlockUserData(r.first);
            record->m_lineEnd = r.second;
            record->m_row = list.size();
            list.append(record);
        }
    }
    // The records are freed here, so a view given the list must not delete them.
    ~Records() { qDeleteAll(list); }
    QList<BlockUserData*> list;
};

// As masks for Pane these work only while the marker numbers lie between 1 and 6, the range its
// constructor tests.
constexpr int kFiller = 1 << MARKER_FILLER;
constexpr int kPadding = 1 << MARKER_PADDING;

} // namespace

class TestComparePanes : public QObject {
    Q_OBJECT
private slots:
    void mediatorSignalsOnlyADifference();
    void lineNumbersSkipFillerRows();
    void marginWidthFollowsTheView();
    void wordHighlightIsLiteral();
    void copyLeavesFillerRowsOut_data();
    void copyLeavesFillerRowsOut();
    void findBarBothWays();
    void rowsHandedToASave_data();
    void rowsHandedToASave();
    void rowWithoutRecordStopsTheSave();
};

void TestComparePanes::mediatorSignalsOnlyADifference()
{
    MediatorDisplay relay;
    QSignalSpy vertical(&relay, &MediatorDisplay::syncCurScrollValue);
    QSignalSpy horizontal(&relay, &MediatorDisplay::syncCurScrollXValue);
    relay.setLeftScrollValue(0); // the right side holds 0 too
    QCOMPARE(vertical.count(), 0);
    // Right holds 120 and left still 0, so the relay signals once, with 1 for the right side; 0
    // stands for the left.
    relay.setRightScrollValue(120);
    QCOMPARE(vertical.count(), 1);
    QCOMPARE(vertical.takeFirst().at(0).toInt(), 1);
    // The values now agree and no signal follows. Without this rule two panes would answer each
    // other's scrolls without end.
    relay.setLeftScrollValue(120); // the window's answer: nothing is sent back
    QCOMPARE(vertical.count(), 0);
    // Horizontal values are kept apart from the vertical ones: left 7 against right 0 signals,
    // though both vertical values are 120.
    relay.setLeftScrollXValue(7);
    QCOMPARE(horizontal.count(), 1);
    QCOMPARE(horizontal.takeFirst().at(0).toInt(), 0);
    QCOMPARE(relay.getLeftScrollXValue(), 7);
    QCOMPARE(relay.getRightScrollValue(), 120);

    // Two panes on one relay: a scroll of one is told with its side.
    Pane left(lines(300)), right(lines(300));
    MediatorDisplay shared;
    left.view.setMediator(&shared);
    // Only this view is told its side, and the argument 1 expected below depends on it.
    right.view.setDirection(PX_RIGHT);
    right.view.setMediator(&shared);
    QSignalSpy moved(&shared, &MediatorDisplay::syncCurScrollValue);
    right.view.execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 120);
    // The scroll may be reported only once events are processed, so the check retries instead of
    // reading the count at once.
    QTRY_COMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 1);
    QCOMPARE(shared.getRightScrollValue(), 120);
}

void TestComparePanes::lineNumbersSkipFillerRows()
{
    // The text makes six rows, the last one empty after the final line end. Rows 1 and 3 are
    // fillers and row 5 is padding, so "c" on the fifth row is numbered 3, its place in the real
    // file.
    Pane pane("a\n\nb\n\nc\n", {0, kFiller, 0, kFiller, 0, kPadding});
    // Pane adds the markers after the text, so the numbers have to be made again once the markers
    // are in.
    pane.view.refreshTextLine();
    const QStringList expected = {"1", "", "2", "", "3", ""};
    for (int line = 0; line < expected.size(); ++line)
        QCOMPARE(pane.marginText(line), expected[line]);
}

void TestComparePanes::marginWidthFollowsTheView()
{
    Pane pane(lines(200000));
    // The width is read from the view on each call, so the same lambda serves before and after
    // every change.
    auto width = [&] { return pane.view.execute(QsciScintillaBase::SCI_GETMARGINWIDTHN, MARGIN_LINE_NUMBERS); };
    const long digit = pane.view.execute(QsciScintillaBase::SCI_TEXTWIDTH, 33, reinterpret_cast<long>("8"));
    pane.view.updateLineNumberWidth();
    // The document has six-digit line numbers, but the first screen decides the width, not the
    // line count.
    QCOMPARE(width(), 4 * digit + 8); // three digits on screen take the width of four
    pane.view.execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 123456);
    pane.view.autoAdjustLineWidth(400); // moved exactly 400 lines: unchanged
    QCOMPARE(width(), 4 * digit + 8);
    pane.view.autoAdjustLineWidth(123456);
    QCOMPARE(width(), 6 * digit + 8);
}

void TestComparePanes::wordHighlightIsLiteral()
{
    // By position, "a.c" stands at 0, 8 and 14, and "abc" at 4. Read as a pattern, the dot would
    // match "abc" as well.
    Pane pane("a.c abc a.c\nx a.c");
    auto highlighted = [&](int position) {
        return pane.view.execute(QsciScintillaBase::SCI_INDICATORVALUEAT, kWordHighlightIndicator, position) != 0;
    };
    QString word = "a.c";
    pane.view.highlightViewWithWord(word);
    QVERIFY(highlighted(0));
    QVERIFY(!highlighted(4)); // "abc" is no match of the selection taken literally
    QVERIFY(highlighted(8));
    // The document's last character is outside the search of the last line.
    QVERIFY(!highlighted(14));
    pane.view.slot_clearHightWord();
    QVERIFY(!highlighted(0));
}

void TestComparePanes::copyLeavesFillerRowsOut_data()
{
    // The columns from and to are document positions. In "one\n\nthree\n" the filler row is the
    // single line end at 4 and "three" covers 5 to 9, so 0 to 10 selects everything but the last
    // line end.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("masks");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("copied");
    QTest::newRow("filler in the middle") << QByteArray("one\n\nthree\n") << QList<int>{0, kFiller, 0} << 0 << 10
                                          << "one\nthree";
    QTest::newRow("CR rows") << QByteArray("one\r\rthree\r") << QList<int>{0, kFiller, 0} << 0 << 10 << "one\rthree";
    // Positions 1 to 4 hold "ne" and its line end, and the selection stops at the start of the
    // filler row. The line end before the dropped row goes too, leaving "ne".
    QTest::newRow("ends on a filler row") << QByteArray("one\n\nthree\n") << QList<int>{0, kFiller, 0} << 1 << 4
                                          << "ne";
    QTest::newRow("one line unchanged") << QByteArray("one\n\n") << QList<int>{0, kFiller} << 1 << 3 << "ne";
}

void TestComparePanes::copyLeavesFillerRowsOut()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, masks);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, copied);
    Pane pane(text, masks);
    // The message takes the caret first and the anchor second, so the caret ends up at to, as
    // after a drag from left to right.
    pane.view.execute(QsciScintillaBase::SCI_SETSELECTION, to, from);
    pane.view.on_copy();
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TestComparePanes::findBarBothWays()
{
    // "beta" stands at 6 to 10 and at 11 to 15, "alpha" at 0 to 5; the end positions are
    // exclusive.
    Pane pane("alpha beta\nbeta gamma\n");
    pane.view.slot_findText();
    {
        // The answer is set up before the search because the message box holds up the call until
        // it is closed. The inner scope ends this answer before the one for "delta" is made.
        testsupport::ModalAnswer answer("OK");
        pane.view.slot_FindTextWithPara(0, "beta"); // from position 0 backwards
        QVERIFY(answer.answered());
        QCOMPARE(answer.seenText().trimmed(), QString("Not Find Prev!"));
    }
    pane.view.slot_FindTextWithPara(1, "beta");
    QCOMPARE(pane.view.getSelection(), qMakePair(6L, 10L));
    // The search goes on from the selection, so the same word now gives the second match, not 6 to
    // 10 again.
    pane.view.slot_FindTextWithPara(1, "beta");
    QCOMPARE(pane.view.getSelection(), qMakePair(11L, 15L));
    pane.view.slot_FindTextWithPara(0, "alpha");
    QCOMPARE(pane.view.getSelection(), qMakePair(0L, 5L));
    testsupport::ModalAnswer answer("OK");
    pane.view.slot_FindTextWithPara(1, "delta");
    QVERIFY(answer.answered());
    QCOMPARE(answer.seenText().trimmed(), QString("Not Find Next!"));
}

void TestComparePanes::rowsHandedToASave_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("masks");
    QTest::addColumn<RecordRows>("records");
    QTest::addColumn<QStringList>("handed");
    using R = RecordRows;
    // Each handed entry is the row's text without its line end, then the kind from its record: 1
    // for LF, 2 for CR LF, 3 for CR and 0 for none. The filler has a record too, {3, 0}, which is
    // passed over with its row, so "b" still meets {2, 2}.
    QTest::newRow("fillers left out") << QByteArray("a\n\nb\r\nc") << QList<int>{0, kFiller, 0, 0}
                                      << R{{1, 1}, {3, 0}, {2, 2}, {1, 0}} << QStringList{"a:1", "b:2", "c:0"};
    QTest::newRow("CR rows") << QByteArray("a\r\rb\r") << QList<int>{0, kFiller, 0} << R{{1, 3}, {3, 0}, {2, 3}}
                             << QStringList{"a:3", "b:3"};
    // The lengths 6 and 5 are given because a plain C string would end at the NUL.
    QTest::newRow("NUL bytes kept") << QByteArray("a\0b\nc\n", 6) << QList<int>{} << R{{2, 1}, {2, 1}}
                                    << QStringList{QString::fromUtf8("a\0b:1", 5), "c:1"};
    // The third row is padding and needs no record. The record of "b" says 0 although LF follows
    // it in the view, and 0 is handed on: the kind comes from the record, not from the text.
    QTest::newRow("padding row") << QByteArray("a\nb\n") << QList<int>{0, 0, kPadding} << R{{1, 1}, {1, 0}}
                                 << QStringList{"a:1", "b:0"};
}

void TestComparePanes::rowsHandedToASave()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, masks);
    QFETCH(RecordRows, records);
    QFETCH(QStringList, handed);
    Pane pane(text, masks);
    Records list(records);
    QStringList seen;
    QVERIFY(pane.view.travEveryBlockToSave(
        [&seen](QString& row, int lineEnd) { seen << QString("%1:%2").arg(row).arg(lineEnd); }, &list.list));
    QCOMPARE(seen, handed);
}

void TestComparePanes::rowWithoutRecordStopsTheSave()
{
    Pane pane("a\nb\nc\n");
    Records list({{1, 1}, {1, 1}});
    int calls = 0;
    QVERIFY(!pane.view.travEveryBlockToSave([&calls](QString&, int) { ++calls; }, &list.list));
    // "c" has no record, and the shortage must be found before "a" is handed over. Otherwise a
    // save could already have taken in part of the text when it is refused.
    QCOMPARE(calls, 0);
}

// The panes are widgets and the copy test uses the clipboard, so this program needs the
// application object the macro creates.
QTEST_MAIN(TestComparePanes)
#include "tst_comparepanes.moc"
