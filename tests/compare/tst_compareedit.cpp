// ctest-labels: threads
// Editing in the text compare window: typing, Enter, deleting and pasting
// lines re-align the rows around them at once; block copies both ways,
// pull-open, and one undo per operation; saves and closes that come before
// the queued re-compare.
#include "app/vlxsetting.h"
#include "compare/text/command.h"
#include "comparewindow.h"
#include "testfiles.h"

#include <QClipboard>
#include <QPointer>
#include <QSignalSpy>

using namespace comparewindow;

namespace {

constexpr int kArrow = 1 << MARKER_BLOCK_ARROW;
constexpr int kBar = 1 << MARKER_BLOCK_BAR;
constexpr int kFiller = 1 << MARKER_FILLER;
constexpr int kUnequal = 1 << MARKER_UNEQUAL;
constexpr int kEqual = 1 << MARKER_EQUAL;

QList<int> statuses(CompareWin* w, int side)
{
    QList<int> s;
    for (const BlockUserData* r : *records(w, side))
        s << r->m_status;
    return s;
}

QString blocks(CompareWin* w)
{
    QStringList out;
    for (int i = 0; i < w->m_leftNoEqualBlocks.size(); ++i)
        out << QString("%1+%2:%3%4")
                   .arg(w->m_leftNoEqualBlocks[i].startBlockNums)
                   .arg(w->m_leftNoEqualBlocks[i].lineNums)
                   .arg(w->m_leftNoEqualBlocks[i].type)
                   .arg(w->m_rightNoEqualBlocks[i].type);
    return out.join(' ');
}

long rowStart(QsciDisplayWindow* p, int r)
{
    return p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, r);
}

void caretAt(QsciDisplayWindow* p, long pos)
{
    p->execute(QsciScintillaBase::SCI_GOTOPOS, pos);
}

// Selects whole rows first .. last.
void selectRows(QsciDisplayWindow* p, int first, int last)
{
    p->execute(QsciScintillaBase::SCI_SETSEL, rowStart(p, first), rowStart(p, last + 1));
}

QString numbered(int count, const char* prefix)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString("%1 %2\n").arg(prefix).arg(i);
    return text;
}

} // namespace

class TestCompareEdit : public QObject {
    Q_OBJECT
    TestFiles m_files;
    int m_made = 0;

    Window open(const QByteArray& left, const QByteArray& right)
    {
        ++m_made;
        Window w(compareFiles(m_files.make(QString("l%1.txt").arg(m_made), left),
                              m_files.make(QString("r%1.txt").arg(m_made), right)));
        return w;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedCharacterReAlignsItsRowPair();
    void enterInTheMiddleOfARow_data();
    void enterInTheMiddleOfARow();
    void deletingThreeWholeLines();
    void pastingThreeLinesOverTwo();
    void editsOnBothSidesAndFarApart();
    void blockCopies_data();
    void blockCopies();
    void clicksThatCopyNothing_data();
    void clicksThatCopyNothing();
    void arrowClickedWithTheMouse_data();
    void arrowClickedWithTheMouse();
    void pullOpen_data();
    void pullOpen();
    void pullOpenWithoutLinesOnOneSide();
    void undoUntilNothingIsLeft();
    void saveRightAfterAnEdit();
    void typedIntoThePaddingRow_data();
    void typedIntoThePaddingRow();
    void closeWhileReComparesAreQueued();
    void editsBeforeALongResultHasAllItsMarkers();
};

void TestCompareEdit::initTestCase()
{
    VlxSetting::init();
    QVERIFY(m_files.isValid());
}

void TestCompareEdit::cleanupTestCase()
{
    VlxSetting::close();
}

// One typed character: only its row pair is compared again, the pane texts
// stay, and one undo brings back text, records, markers and styles.
void TestCompareEdit::typedCharacterReAlignsItsRowPair()
{
    Window w = open("one\nabc\nthree\nfour\n", "one\naxc\nthree\nfour\n");
    QCOMPARE(blocks(w.get()), QString("1+1:22"));
    const Snapshot before = Snapshot::of(w.get());
    QsciDisplayWindow* l = pane(w.get(), 0);
    const QList<BlockUserData*> kept = *records(w.get(), 0);
    const int entries = w->m_undoCommands.size();

    caretAt(l, rowStart(l, 2));
    QTest::keyClicks(l, "Q");
    QVERIFY(waitRealigned(w.get()));
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(l->text(), QString("one\nabc\nQthree\nfour\n"));
    QCOMPARE(statuses(w.get(), 0), (QList<int>{1, 2, 2, 1}));
    // The new unequal row joins the block above it.
    QCOMPARE(blocks(w.get()), QString("1+2:22"));
    QCOMPARE(markers(l, 1), kArrow | kUnequal);
    QCOMPARE(markers(l, 2), kBar | kUnequal);
    QCOMPARE(styledRuns(l), (QStringList{"5:1", "8:1"}));
    // Rows outside the pair keep their records; no pane text was replaced.
    for (int k : {0, 1, 3})
        QCOMPARE(records(w.get(), 0)->at(k), kept.at(k));
    QCOMPARE(w->m_undoCommands.size(), entries + 2);
    QVERIFY(dynamic_cast<UserDataCommand*>(w->m_undoCommands.at(entries)));
    QVERIFY(dynamic_cast<EditCommand*>(w->m_undoCommands.at(entries + 1)));
    QCOMPARE(l->execute(QsciScintillaBase::SCI_GETCURRENTPOS), rowStart(l, 2) + 1);
    QVERIFY(w->m_leftNeedSave && !w->m_rightNeedSave);

    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
    QCOMPARE(faultOf(w.get()), QString());
    QVERIFY(w->m_leftNeedSave);
    // The caret stayed on its row: the diff view must still show the row as it is now.
    QCOMPARE(diffView(w.get(), 0)->text().trimmed(), QString("three"));
}

void TestCompareEdit::enterInTheMiddleOfARow_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
}

// Enter splits the row with the line end its side's file uses.
void TestCompareEdit::enterInTheMiddleOfARow()
{
    QFETCH(QByteArray, end);
    const QByteArray text = QByteArray("one\ntwo words\nthree\nfour\n").replace("\n", end);
    Window w = open(text, text);
    const Snapshot before = Snapshot::of(w.get());
    QsciDisplayWindow* l = pane(w.get(), 0);
    QsciDisplayWindow* r = pane(w.get(), 1);
    caretAt(l, rowStart(l, 1) + 3);
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(waitRealigned(w.get()));
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(sideText(w.get(), 0), QByteArray("one\ntwo\n words\nthree\nfour\n").replace("\n", end));
    QCOMPARE(sideText(w.get(), 1), text);
    // One filler row on the right evens the rows out.
    QCOMPARE(lines(l), lines(r));
    QCOMPARE(statuses(w.get(), 1).count(3), 1);
    QCOMPARE(statuses(w.get(), 0).count(3), 0);
    QCOMPARE(l->execute(QsciScintillaBase::SCI_GETCURRENTPOS), rowStart(l, 2));
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
}

void TestCompareEdit::deletingThreeWholeLines()
{
    Window w = open("a\nb\nc\nd\ne\nf\ng\n", "a\nb\nc\nd\ne\nf\ng\n");
    const Snapshot before = Snapshot::of(w.get());
    QsciDisplayWindow* l = pane(w.get(), 0);
    selectRows(l, 2, 4);
    QTest::keyClick(l, Qt::Key_Delete);
    QVERIFY(waitRealigned(w.get()));
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(sideText(w.get(), 0), QByteArray("a\nb\nf\ng\n"));
    // The three lines stand against three filler rows; the rows below keep their pairs.
    QCOMPARE(statuses(w.get(), 0), (QList<int>{1, 1, 3, 3, 3, 1, 1}));
    QCOMPARE(statuses(w.get(), 1), (QList<int>{1, 1, 2, 2, 2, 1, 1}));
    QCOMPARE(blocks(w.get()), QString("2+3:32"));
    QCOMPARE(row(l, 5), QByteArray("f\n"));
    QCOMPARE(l->execute(QsciScintillaBase::SCI_GETCURRENTPOS), rowStart(l, 5));
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
}

// The paste deletes the selection, then inserts: two records, both made in
// the paste; only the insertion starts the re-compare, which takes both.
void TestCompareEdit::pastingThreeLinesOverTwo()
{
    Window w = open("head\nkeep 1\nkeep 2\ntail\n", "head\nkeep 1x\nkeep 2x\ntail\n");
    QCOMPARE(statuses(w.get(), 1), (QList<int>{1, 2, 2, 1}));
    const Snapshot before = Snapshot::of(w.get());
    QsciDisplayWindow* r = pane(w.get(), 1);
    QSignalSpy decided(w.get(), &CompareWin::sendModify);
    selectRows(r, 1, 2);
    QApplication::clipboard()->setText("keep 1\nkeep 2\nnew 3\n");
    r->paste();
    QCOMPARE(decided.size(), 2);
    QCOMPARE(decided.at(0).at(1).toInt(), 2);
    QCOMPARE(decided.at(1).at(1).toInt(), 1);
    QVERIFY(decided.at(0).at(2).toBool() && decided.at(1).at(2).toBool());
    QVERIFY(waitRealigned(w.get()));
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(sideText(w.get(), 1), QByteArray("head\nkeep 1\nkeep 2\nnew 3\ntail\n"));
    QCOMPARE(statuses(w.get(), 0), (QList<int>{1, 1, 1, 3, 1}));
    QCOMPARE(statuses(w.get(), 1), (QList<int>{1, 1, 1, 2, 1}));
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
}

// Edits on both sides, and edits far apart on one side, before their
// re-compare runs: one region takes them all, as one undo step.
void TestCompareEdit::editsOnBothSidesAndFarApart()
{
    const QByteArray text = numbered(40, "line").toUtf8();
    Window w = open(text, text);
    const Snapshot before = Snapshot::of(w.get());
    QsciDisplayWindow* l = pane(w.get(), 0);
    QsciDisplayWindow* r = pane(w.get(), 1);
    caretAt(l, rowStart(l, 5) + 2);
    QTest::keyClick(l, Qt::Key_Return);
    caretAt(l, rowStart(l, 31));
    QTest::keyClicks(l, "x");
    QTest::keyClick(l, Qt::Key_Return);
    caretAt(r, rowStart(r, 20) + 4);
    QTest::keyClicks(r, "Z");
    QVERIFY(!realigned(w.get()));
    QVERIFY(waitRealigned(w.get()));
    QCOMPARE(faultOf(w.get()), QString());
    QString left = numbered(40, "line");
    left.replace("line 30\n", "x\nline 30\n").replace("line 5\n", "li\nne 5\n");
    QCOMPARE(sideText(w.get(), 0), left.toUtf8());
    QCOMPARE(sideText(w.get(), 1), QString(numbered(40, "line")).replace("line 20", "lineZ 20").toUtf8());
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
    QCOMPARE(status(w.get()), QString("current has 0 differents"));
}

void TestCompareEdit::blockCopies_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QString>("blocksAfter");
    QTest::newRow("from the side with the lines") << 0 << QByteArray("a\nL1\nL2\nL3\nb\ncat\n")
                                                  << QByteArray("a\nL1\nL2\nL3\nb\ncab\n") << QString("5+1:22");
    QTest::newRow("from the side with the filler rows") << 1 << QByteArray("a\nb\ncat\n")
                                                         << QByteArray("a\nb\ncab\n") << QString("2+1:22");
}

// Three left lines against three right filler rows, then a changed row. A
// copy from the side with lines fills the other side's rows with them; a
// copy from the side with filler rows takes the other side's lines out.
// Either way the block goes and the other side is modified; typing after
// it is an undo step of its own, and one more undo brings everything back.
void TestCompareEdit::blockCopies()
{
    QFETCH(int, clicked);
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QString, blocksAfter);
    Window w = open("a\nL1\nL2\nL3\nb\ncat\n", "a\nb\ncab\n");
    QCOMPARE(blocks(w.get()), QString("1+3:23 5+1:22"));
    const Snapshot before = Snapshot::of(w.get());
    if (clicked == 0)
        w->slot_leftMarginClicked(MARGIN_BLOCKS, 1, Qt::NoModifier);
    else
        w->slot_rightMarginClicked(MARGIN_BLOCKS, 1, Qt::NoModifier);
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(sideText(w.get(), 0), left);
    QCOMPARE(sideText(w.get(), 1), right);
    QCOMPARE(blocks(w.get()), blocksAfter);
    QCOMPARE(w->m_leftNeedSave, clicked == 1);
    QCOMPARE(w->m_rightNeedSave, clicked == 0);
    QCOMPARE(w->m_curBlockIndex, 0);
    if (clicked == 0)
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(markers(pane(w.get(), 1), k), kEqual);

    const Snapshot copied = Snapshot::of(w.get());
    QsciDisplayWindow* l = pane(w.get(), 0);
    caretAt(l, 0);
    QTest::keyClicks(l, "z");
    QVERIFY(waitRealigned(w.get()));
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(copied), QString());
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(markers(pane(w.get(), 1), 1), kArrow | kFiller);
    QCOMPARE(markers(pane(w.get(), 0), 2), kBar | kUnequal);
}

void TestCompareEdit::clicksThatCopyNothing_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("onArrow");
    QTest::newRow("inside a block") << QByteArray("a\nL1\nL2\nb\n") << QByteArray("a\nb\n") << 2 << false;
    QTest::newRow("beside an equal row") << QByteArray("a\nL1\nL2\nb\n") << QByteArray("a\nb\n") << 0 << false;
    // The copied empty line's LF would meet the lone CR that ends the row above it.
    QTest::newRow("a lone CR would join the copy")
        << QByteArray("a\n\nc\n") << QByteArray("a\rX\nc\n") << 1 << true;
}

void TestCompareEdit::clicksThatCopyNothing()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(int, row);
    QFETCH(bool, onArrow);
    Window w = open(left, right);
    QCOMPARE(bool(markers(pane(w.get(), 0), row) & kArrow), onArrow);
    const Snapshot before = Snapshot::of(w.get());
    w->slot_leftMarginClicked(MARGIN_BLOCKS, row, Qt::NoModifier);
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
    QCOMPARE(sideText(w.get(), 1), right);
    QVERIFY(w->m_undoCommands.isEmpty());
}

void TestCompareEdit::arrowClickedWithTheMouse_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("left arrow") << 0 << QByteArray("a\nb\nc\n");
    QTest::newRow("right arrow") << 1 << QByteArray("a\nB\nc\n");
}

// The arrows are clicked where they are drawn, in either pane.
void TestCompareEdit::arrowClickedWithTheMouse()
{
    QFETCH(int, clicked);
    QFETCH(QByteArray, left);
    Window w = open("a\nb\nc\n", "a\nB\nc\n");
    QsciDisplayWindow* p = pane(w.get(), clicked);
    QCOMPARE(markers(p, 1) & kArrow, kArrow);
    int x = 0;
    for (int m = 0; m < MARGIN_BLOCKS; ++m)
        x += int(p->execute(QsciScintillaBase::SCI_GETMARGINWIDTHN, m));
    x += int(p->execute(QsciScintillaBase::SCI_GETMARGINWIDTHN, MARGIN_BLOCKS)) / 2;
    const int y = int(p->execute(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, rowStart(p, 1)))
                  + int(p->execute(QsciScintillaBase::SCI_TEXTHEIGHT, 1)) / 2;
    QTest::mouseClick(p->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QTRY_COMPARE(sideText(w.get(), 0), left);
    QCOMPARE(sideText(w.get(), 1), left);
    QCOMPARE(blocks(w.get()), QString());
}

void TestCompareEdit::pullOpen_data()
{
    QTest::addColumn<int>("rightOnTop");
    QTest::newRow("right side on top") << 1;
    QTest::newRow("left side on top") << 0;
}

// Rows 10 to 14: three changed left lines against five right ones, two of
// them facing filler rows. Pulled open, the side on top shows its lines
// first, the other side's follow, and nothing in the range is paired.
void TestCompareEdit::pullOpen()
{
    QFETCH(int, rightOnTop);
    const QString common = numbered(10, "same");
    const QString tail = numbered(5, "end");
    const QString leftMiddle = "alpha one\nbeta two\ngamma three\n";
    const QString rightMiddle = "alpha one!\nbeta two!\ngamma three!\nzz 1\nzz 2\n";
    Window w = open((common + leftMiddle + tail).toUtf8(), (common + rightMiddle + tail).toUtf8());
    QCOMPARE(statuses(w.get(), 0).mid(10, 5), (QList<int>{2, 2, 2, 3, 3}));
    QCOMPARE(statuses(w.get(), 1).mid(10, 5), (QList<int>{2, 2, 2, 2, 2}));
    const Snapshot before = Snapshot::of(w.get());
    const int rowsBefore = records(w.get(), 0)->size();
    const int needSave = w->m_leftNeedSave + w->m_rightNeedSave;

    w->slot_alignWork(rightOnTop, 10, 14);
    QCOMPARE(faultOf(w.get()), QString());
    const int top = rightOnTop ? 1 : 0;
    const QList<int> topRows = rightOnTop ? QList<int>{2, 2, 2, 2, 2, 3, 3, 3} : QList<int>{2, 2, 2, 3, 3, 3, 3, 3};
    const QList<int> lowRows = rightOnTop ? QList<int>{3, 3, 3, 3, 3, 2, 2, 2} : QList<int>{3, 3, 3, 2, 2, 2, 2, 2};
    QCOMPARE(statuses(w.get(), top).mid(10, 8), topRows);
    QCOMPARE(statuses(w.get(), 1 - top).mid(10, 8), lowRows);
    QCOMPARE(records(w.get(), 0)->size(), rowsBefore + 3);
    QCOMPARE(records(w.get(), 0)->last()->m_row, rowsBefore + 2);
    QCOMPARE(row(pane(w.get(), 1 - top), 10), QByteArray("\n"));
    QCOMPARE(blocks(w.get()), rightOnTop ? QString("10+5:32 15+3:23") : QString("10+3:23 13+5:32"));
    // The texts of the sides did not change.
    QCOMPARE(sideText(w.get(), 0), (common + leftMiddle + tail).toUtf8());
    QCOMPARE(sideText(w.get(), 1), (common + rightMiddle + tail).toUtf8());
    QCOMPARE(w->m_leftNeedSave + w->m_rightNeedSave, needSave);
    w->slot_undoBt();
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
}

void TestCompareEdit::pullOpenWithoutLinesOnOneSide()
{
    Window w = open("a\nL1\nL2\nb\n", "a\nb\n");
    const Snapshot before = Snapshot::of(w.get());
    // Rows 1 and 2 hold filler rows only on the right, whichever side is on top.
    w->slot_alignWork(0, 1, 2);
    w->slot_alignWork(1, 1, 2);
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(before), QString());
    QVERIFY(w->m_undoCommands.isEmpty());
    QVERIFY(w->m_textChangeSignalOn);
    // A last row past the pane is its last row; the equal row b is pulled apart too.
    w->slot_alignWork(0, 2, 99);
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(statuses(w.get(), 0), (QList<int>{1, 2, 2, 2, 3}));
    QCOMPARE(statuses(w.get(), 1), (QList<int>{1, 3, 3, 3, 2}));
    // One block became two.
    QCOMPARE(status(w.get()), QString("has 2 differents"));
    QCOMPARE(sideText(w.get(), 0), QByteArray("a\nL1\nL2\nb\n"));
    QCOMPARE(sideText(w.get(), 1), QByteArray("a\nb\n"));
}

// Each click takes back one operation, newest first, until nothing is left.
void TestCompareEdit::undoUntilNothingIsLeft()
{
    Window w = open("a\nL1\nb\nc\n", "a\nb\nc\nd\n");
    const Snapshot first = Snapshot::of(w.get());
    QsciDisplayWindow* l = pane(w.get(), 0);
    QList<Snapshot> states{first};
    auto step = [&](const std::function<void()>& operation) {
        operation();
        QVERIFY(waitRealigned(w.get()));
        QCOMPARE(faultOf(w.get()), QString());
        states << Snapshot::of(w.get());
    };
    step([&] {
        caretAt(l, 0);
        QTest::keyClicks(l, "a");
    });
    step([&] { w->slot_rightMarginClicked(MARGIN_BLOCKS, 1, Qt::NoModifier); });
    step([&] {
        caretAt(l, rowStart(l, 2));
        QTest::keyClick(l, Qt::Key_Return);
    });
    step([&] { w->slot_alignWork(1, 0, 2); });
    for (int i = states.size() - 2; i >= 0; --i) {
        w->slot_undoBt();
        QCOMPARE(Snapshot::of(w.get()).differenceFrom(states.at(i)), QString());
    }
    QVERIFY(w->m_undoCommands.isEmpty());
    w->slot_undoBt();
    QCOMPARE(status(w.get()), QString("no more undo operator!"));
    QCOMPARE(Snapshot::of(w.get()).differenceFrom(first), QString());
}

// The edit is only posted to the worker when the save runs: the save
// re-aligns it first and writes it.
void TestCompareEdit::saveRightAfterAnEdit()
{
    const QString left = m_files.make("save-l.txt", "one\ntwo\nthree\n");
    const QString right = m_files.make("save-r.txt", "one\n2\nthree\n");
    Window w(compareFiles(left, right));
    QsciDisplayWindow* l = pane(w.get(), 0);
    caretAt(l, rowStart(l, 1) + 3);
    l->execute(QsciScintillaBase::SCI_ADDTEXT, 3, reinterpret_cast<long>(" 2\n"));
    QVERIFY(!realigned(w.get()));
    w->slot_saveLeftFile();
    QVERIFY(realigned(w.get()));
    QCOMPARE(testsupport::readBytes(left), QByteArray("one\ntwo 2\n\nthree\n"));
    QVERIFY(!w->m_leftNeedSave);
    QCOMPARE(faultOf(w.get()), QString());
}

// The padding row stands below a last line without a line end of its own,
// which shows the line end the padding lends it. Typed into the padding row,
// that line end becomes the line's and the typed text a new last line;
// typed into the last line, or Enter after it, the line still ends the side.
void TestCompareEdit::typedIntoThePaddingRow_data()
{
    QTest::addColumn<int>("at");  // -1 the end of the pane, else a position in row 1
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("into the padding row") << -1 << QString("x") << QByteArray("a\nb\nx");
    QTest::newRow("into the last line") << 1 << QString("y") << QByteArray("a\nby");
    QTest::newRow("Enter after the last line") << 1 << QString("\n") << QByteArray("a\nb\n");
}

void TestCompareEdit::typedIntoThePaddingRow()
{
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    const QString left = m_files.make("pad-l.txt", "a\nb");
    Window w(compareFiles(left, m_files.make("pad-r.txt", "a\nb\n")));
    QsciDisplayWindow* l = pane(w.get(), 0);
    QCOMPARE(markers(l, 2), 1 << MARKER_PADDING);
    caretAt(l, at < 0 ? l->execute(QsciScintillaBase::SCI_GETLENGTH) : rowStart(l, 1) + at);
    if (typed == "\n")
        QTest::keyClick(l, Qt::Key_Return);
    else
        QTest::keyClicks(l, typed);
    QVERIFY(waitRealigned(w.get()));
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(sideText(w.get(), 0), saved);
    w->slot_saveLeftFile();
    QCOMPARE(testsupport::readBytes(left), saved);
}

// Closing runs what is queued first; a re-compare that arrives once the
// close has begun does nothing; a window deleted with re-compares queued
// goes without a fault.
void TestCompareEdit::closeWhileReComparesAreQueued()
{
    const QString left = m_files.make("close-l.txt", "one\ntwo\n");
    const QString right = m_files.make("close-r.txt", "one\n2\n");
    Window w(compareFiles(left, right));
    QsciDisplayWindow* l = pane(w.get(), 0);
    caretAt(l, 0);
    for (int i = 0; i < 3; ++i)
        l->execute(QsciScintillaBase::SCI_ADDTEXT, 1, reinterpret_cast<long>("x"));
    {
        ModalAct discard([](QWidget* box) { ModalAct::click(box, "Discard"); });
        QVERIFY(w->close());
        QVERIFY(discard.done());
    }
    QCOMPARE(sideText(w.get(), 0), QByteArray("xxxone\ntwo\n"));
    const int index = w->m_operIndex;
    l->execute(QsciScintillaBase::SCI_ADDTEXT, 1, reinterpret_cast<long>("y"));
    w->slot_doCmpAfterEdit(PX_LEFT);
    QCOMPARE(w->m_leftModifyRecords.size(), 1);
    QCOMPARE(w->m_operIndex, index);
    QCOMPARE(testsupport::readBytes(left), QByteArray("one\ntwo\n"));

    QPointer<CompareWin> other = compareFiles(left, right);
    other->setAttribute(Qt::WA_DeleteOnClose);
    QsciDisplayWindow* o = pane(other, 1);
    ModalAct discard([](QWidget* box) { ModalAct::click(box, "Discard"); });
    QVERIFY(other->close());
    for (int i = 0; i < 50; ++i)
        o->execute(QsciScintillaBase::SCI_ADDTEXT, 2, reinterpret_cast<long>("z\n"));
    QTRY_VERIFY(other.isNull());
    QCoreApplication::processEvents();
}

// A long result gives its equal rows their markers after it is shown: rows
// deleted and added meanwhile must not leave a row with the markers of another.
void TestCompareEdit::editsBeforeALongResultHasAllItsMarkers()
{
    const QByteArray left = numbered(60000, "row").toUtf8();
    QByteArray right = left;
    right.replace("row 50000\n", "row 50000 changed\n");
    Window w = open(left, right);
    QsciDisplayWindow* l = pane(w.get(), 0);
    selectRows(l, 10, 12);
    QTest::keyClick(l, Qt::Key_Delete);
    caretAt(l, rowStart(l, 3) + 2);
    QTest::keyClick(l, Qt::Key_Return);
    QVERIFY(waitRealigned(w.get()));
    QVERIFY(testsupport::waitFor([&] { return l->linesNumbered() && pane(w.get(), 1)->linesNumbered(); },
                                 testsupport::workTimeout(30000)));
    QCOMPARE(faultOf(w.get()), QString());
    QCOMPARE(markers(l, 59990), kEqual);
}

QTEST_MAIN(TestCompareEdit)
#include "tst_compareedit.moc"
