// ctest-labels: threads
// The text compare window: a comparison taken into the panes with its blocks,
// markers and margins, navigation with F3 and F4, the overview strip, the
// character differences of the caret's row, typed texts, the rule buttons,
// swapping the halves, drops, and a close in the middle of a long comparison.
#include "app/vlxsetting.h"
#include "compare/blockuserdata.h"
#include "compare/text/diffstatuswin.h"
#include "comparewindow.h"
#include "testfiles.h"

#include <QDropEvent>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QThreadPool>
#include <QUrl>

using namespace comparewindow;

namespace {

QByteArray numbered(int count, const QList<int>& changed = {}, const char* end = "\n")
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "line " + QByteArray::number(i) + (changed.contains(i) ? " changed" : "") + end;
    return text;
}

QList<int> statuses(QList<BlockUserData*>* records)
{
    QList<int> s;
    for (const BlockUserData* r : *records)
        s << r->m_status;
    return s;
}

QString blocks(const QList<noequalblock_>& list)
{
    QStringList out;
    for (const noequalblock_& b : list)
        out << QString("%1+%2:%3").arg(b.startBlockNums).arg(b.lineNums).arg(b.type);
    return out.join(' ');
}

// Records of rows with the given statuses, rows numbered from 0.
struct Records {
    explicit Records(const QList<int>& list)
    {
        for (int status : list) {
            auto* r = new BlockUserData(status);
            r->m_row = records.size();
            records.append(r);
        }
    }
    ~Records() { qDeleteAll(records); }
    QList<BlockUserData*> records;
};

constexpr int kArrow = 1 << MARKER_BLOCK_ARROW;
constexpr int kBar = 1 << MARKER_BLOCK_BAR;
constexpr int kFiller = 1 << MARKER_FILLER;
constexpr int kUnequal = 1 << MARKER_UNEQUAL;
constexpr int kPadding = 1 << MARKER_PADDING;
constexpr int kEqual = 1 << MARKER_EQUAL;

} // namespace

class TestCompareWin : public QObject {
    Q_OBJECT
    TestFiles m_files;
    // A pair whose result takes the panes many turns of the event loop: over
    // a MiB of text each, CR LF lines against CR-only lines, a block of 3,000
    // rows and edits spread over 150,000 rows.
    QString m_longLeft;
    QString m_longRight;
    void makeLongPair();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void resultInThePanes();
    void blocksMergeOnlyInKind();
    void paddingAndSurplusRows();
    void crOnlyAgainstLf();
    void awkwardBytesCompare_data();
    void awkwardBytesCompare();
    void sideBeyondTheLimit();
    void previousAndNext_data();
    void previousAndNext();
    void stepsInTheLastScreen_data();
    void stepsInTheLastScreen();
    void stripGeometry();
    void stripRedrawnAfterChanges();
    void diffViewRanges_data();
    void diffViewRanges();
    void typedTextsCompareOnce();
    void notATextFile();
    void ruleChangesCompareAgainOnlyOnAChange();
    void swapTwiceAndDrop();
    void oneSideShownAsItIs();
    void closeDuringALongComparison();
    void longResultFillsInSlices();
    void duringTheFilling_data();
    void duringTheFilling();
    void compareAgainGivesTheSameRows_data();
    void compareAgainGivesTheSameRows();
};

void TestCompareWin::initTestCase()
{
    VlxSetting::init();
    QVERIFY(m_files.isValid());
}

void TestCompareWin::cleanupTestCase()
{
    VlxSetting::close();
}

// Two files with a changed, a deleted and an inserted line: rows, records,
// ranges styled in the panes, blocks with their markers, and the messages.
void TestCompareWin::resultInThePanes()
{
    const QString left = m_files.make("l.txt", "same\nold\nonly left\nsame 2\n");
    const QString right = m_files.make("r.txt", "same\nolx\nsame 2\nonly right\n");
    Window w(compareFiles(left, right));
    QCOMPARE(status(w.get()), QString("current has 3 differents"));
    QCOMPARE(statuses(w->m_leftExternBlockInfo), (QList<int>{1, 2, 2, 1, 3}));
    QCOMPARE(statuses(w->m_rightExternBlockInfo), (QList<int>{1, 2, 3, 1, 2}));
    QCOMPARE(blocks(w->m_leftNoEqualBlocks), QString("1+1:2 2+1:2 4+1:3"));
    QCOMPARE(blocks(w->m_rightNoEqualBlocks), QString("1+1:2 2+1:3 4+1:2"));
    QsciDisplayWindow* l = pane(w.get(), 0);
    QsciDisplayWindow* r = pane(w.get(), 1);
    QCOMPARE(l->text(), QString("same\nold\nonly left\nsame 2\n\n"));
    QCOMPARE(r->text(), QString("same\nolx\n\nsame 2\nonly right\n"));
    // "old" against "olx": the d is unequal on the left, the x on the right, each
    // with the line end merged into it; lines without a partner wholly.
    QCOMPARE(styledRuns(l), QStringList{"7:12"});
    QCOMPARE(styledRuns(r), (QStringList{"7:2", "17:11"}));
    QCOMPARE(markers(l, 0), kEqual);
    QCOMPARE(markers(l, 1), kArrow | kUnequal);
    QCOMPARE(markers(r, 2), kArrow | kFiller);
    QCOMPARE(markers(l, 4), kArrow | kFiller);
    QCOMPARE(w->m_leftExternBlockInfo->at(1)->m_marginKind, 1);
    QCOMPARE(w->m_leftExternBlockInfo->at(1)->m_blockLines, 1);
    QCOMPARE(w->m_leftCode, UTF8_NOBOM);
    QCOMPARE(box(w.get(), "leftCodeBox")->currentIndex(), 0);
    // A shown result takes edits.
    QVERIFY(!l->isReadOnly() && !r->isReadOnly());
    QVERIFY(w->m_isMemoryMode == 0);
}

void TestCompareWin::blocksMergeOnlyInKind()
{
    Window w(new CompareWin(nullptr));
    pane(w.get(), 0)->setText(QString("x\n").repeated(10));
    pane(w.get(), 1)->setText(QString("x\n").repeated(10));
    // Rows 5, 6, 7: unequal, unequal, filler against three unequal rows; row 9 apart.
    Records left({1, 1, 1, 1, 1, 2, 2, 3, 1, 2});
    Records right({1, 1, 1, 1, 1, 2, 2, 2, 1, 2});
    w->m_leftExternBlockInfo = &left.records;
    w->m_rightExternBlockInfo = &right.records;
    w->createNonEqualBlock(&left.records, &right.records, w->m_leftNoEqualBlocks, w->m_rightNoEqualBlocks);
    w->megreUnEqualBlock();
    QVERIFY(w->createMargins(&left.records, &right.records));
    QCOMPARE(blocks(w->m_leftNoEqualBlocks), QString("5+2:2 7+1:3 9+1:2"));
    QCOMPARE(blocks(w->m_rightNoEqualBlocks), QString("5+2:2 7+1:2 9+1:2"));
    QCOMPARE(status(w.get()), QString("has 3 differents"));
    for (Records* side : {&left, &right}) {
        QCOMPARE(side->records.at(5)->m_marginKind, 1);
        QCOMPARE(side->records.at(5)->m_blockLines, 2);
        QCOMPARE(side->records.at(6)->m_marginKind, 2);
        QCOMPARE(side->records.at(6)->m_blockLines, 1);
        QCOMPARE(side->records.at(8)->m_marginKind, 0);
    }
    for (int side = 0; side < 2; ++side) {
        QCOMPARE(markers(pane(w.get(), side), 5), kArrow);
        QCOMPARE(markers(pane(w.get(), side), 6), kBar);
        QCOMPARE(markers(pane(w.get(), side), 7), kArrow);
    }
    // "break" shows every differing row as a block of its own.
    w->slot_breakBt(true);
    QCOMPARE(blocks(w->m_leftNoEqualBlocks), QString("5+1:2 6+1:2 7+1:3 9+1:2"));
    QCOMPARE(markers(pane(w.get(), 0), 6), kArrow);
    w->m_leftExternBlockInfo = w->m_rightExternBlockInfo = nullptr;

    // No differing row: no block, and the status bar is left as it was.
    Records same({1, 1});
    w->statusBar()->showMessage("before");
    w->createNonEqualBlock(&same.records, &same.records, w->m_leftNoEqualBlocks, w->m_rightNoEqualBlocks);
    w->megreUnEqualBlock();
    QVERIFY(w->m_leftNoEqualBlocks.isEmpty());
    QCOMPARE(status(w.get()), QString("before"));
}

void TestCompareWin::paddingAndSurplusRows()
{
    // Equal last lines, one without its line end: the right pane is evened out.
    Window w(compareFiles(m_files.make("pl.txt", "a\nb\n"), m_files.make("pr.txt", "a\nb")));
    QsciDisplayWindow* r = pane(w.get(), 1);
    QCOMPARE(lines(pane(w.get(), 0)), 3);
    QCOMPARE(lines(r), 3);
    QCOMPARE(markers(r, 2), kPadding);
    QCOMPARE(markers(r, 1), kEqual);
    QCOMPARE(w->m_rightExternBlockInfo->last()->m_lineEnd, 0);

    // Three rows more than the records: they lose their markers and text.
    Window s(new CompareWin(nullptr));
    QsciDisplayWindow* p = pane(s.get(), 0);
    p->setText("a\nb\nsurplus 1\nsurplus 2\nsurplus 3\n");
    p->execute(QsciScintillaBase::SCI_MARKERADD, 3, MARKER_UNEQUAL);
    pane(s.get(), 1)->setText("a\nb\n");
    Records two({1, 1});
    QVERIFY(s->setLastBlockFormat(&two.records, &two.records));
    QCOMPARE(p->text(), QString("a\nb\n"));
    QCOMPARE(markers(p, 2), 0);
}

// A CR-only file and an LF file align row by row, fillers included: a filler
// after a CR row is a CR, so it stays a row of its own.
void TestCompareWin::crOnlyAgainstLf()
{
    Window w(compareFiles(m_files.make("cr.txt", "a\rb\rc\r"), m_files.make("lf.txt", "a\nx\ny\nc\n")));
    QsciDisplayWindow* l = pane(w.get(), 0);
    QsciDisplayWindow* r = pane(w.get(), 1);
    QVERIFY(w->isVisible());
    QCOMPARE(lines(l), lines(r));
    QCOMPARE(w->m_leftExternBlockInfo->size(), w->m_rightExternBlockInfo->size());
    for (int k = 0; k < w->m_leftExternBlockInfo->size(); ++k) {
        const BlockUserData* record = w->m_leftExternBlockInfo->at(k);
        QCOMPARE(row(l, k).endsWith('\r'), true);
        QCOMPARE(record->m_lineEnd, record->m_status == 3 ? 0 : 3);
    }
}

void TestCompareWin::awkwardBytesCompare_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::newRow("NUL bytes") << QByteArray("a\0b\nsame\n", 9) << QByteArray("a\0c\nsame\n", 9);
    QTest::newRow("invalid UTF-8") << QByteArray("ok\n\xff\xfe bad\nend\n") << QByteArray("ok\n\xc3 bad\nend\n");
    QTest::newRow("a 10 MB line") << QByteArray(10 * 1024 * 1024, 'q') + "\nend\n" << QByteArray("short\nend\n");
}

// Any bytes compare: the rows stay one pane line each, the window stays open.
void TestCompareWin::awkwardBytesCompare()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    Window w(compareFiles(m_files.make("al.txt", left), m_files.make("ar.txt", right), UTF8_NOBOM, UTF8_NOBOM));
    QVERIFY(w->isVisible());
    QVERIFY(w->m_leftExternBlockInfo);
    QCOMPARE(lines(pane(w.get(), 0)), lines(pane(w.get(), 1)));
    QCOMPARE(lines(pane(w.get(), 0)), w->m_leftExternBlockInfo->size() + 1);
    QCOMPARE(row(pane(w.get(), 0), 0), left.left(left.indexOf('\n') + 1));
}

// A side the engine cannot take is reported and never loaded into a pane.
void TestCompareWin::sideBeyondTheLimit()
{
    const QString huge = m_files.path("huge.txt");
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 31));  // sparse: no disk taken
    file.close();
    const QString small = m_files.make("small.txt", "a\n");
    ModalAct ok([](QWidget* box) { ModalAct::click(box, "OK"); });
    Window w(compareFiles(small, huge));
    QVERIFY(ok.done());
    QVERIFY(ok.text().contains("is too big to compare"));
    QCOMPARE(w->m_leftExternBlockInfo, nullptr);
    QCOMPARE(pane(w.get(), 1)->length(), 0);

    // Shown as it is, with the other path field empty, it is not loaded either.
    w->findChild<QLineEdit*>("leftPath")->clear();
    ModalAct again([](QWidget* box) { ModalAct::click(box, "OK"); });
    w->slot_doCmp();
    QVERIFY(again.done());
    QCOMPARE(pane(w.get(), 1)->length(), 0);
    QCOMPARE(box(w.get(), "rightCodeBox")->currentText(), QString("UNKNOWN"));
}

void TestCompareWin::previousAndNext_data()
{
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<int>("previous");
    QTest::addColumn<QString>("previousStatus");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("nextStatus");
    const QString untouched = "untouched";
    QTest::newRow("5") << 5 << 10 << "the 1 diff, total 3 diff" << 10 << untouched;
    QTest::newRow("10") << 10 << 10 << "the 1 diff, total 3 diff" << 20 << "the 2 diff, total 3 diff";
    QTest::newRow("15") << 15 << 10 << "the 1 diff, total 3 diff" << 20 << "the 2 diff, total 3 diff";
    QTest::newRow("20") << 20 << 10 << "the 1 diff, total 3 diff" << 30 << "the 3 diff, total 3 diff";
    QTest::newRow("25") << 25 << 20 << "the 2 diff, total 3 diff" << 30 << "the 3 diff, total 3 diff";
    QTest::newRow("30") << 30 << 20 << "the 2 diff, total 3 diff" << 30 << "the 3 diff, total 3 diff";
    QTest::newRow("35") << 35 << 30 << untouched << 30 << "the 3 diff, total 3 diff";
}

// Blocks at rows 10, 20 and 30; F3 and F4 from a first visible line.
void TestCompareWin::previousAndNext()
{
    QFETCH(int, firstVisible);
    QFETCH(int, previous);
    QFETCH(QString, previousStatus);
    QFETCH(int, next);
    QFETCH(QString, nextStatus);
    Window w(compareFiles(m_files.make("n1.txt", numbered(2000)), m_files.make("n2.txt", numbered(2000, {10, 20, 30}))));
    QCOMPARE(blocks(w->m_leftNoEqualBlocks), QString("10+1:2 20+1:2 30+1:2"));
    QsciDisplayWindow* l = pane(w.get(), 0);
    auto step = [&](bool forward, int expected, const QString& message) {
        l->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, firstVisible);
        w->statusBar()->showMessage("untouched");
        forward ? w->slot_nextBt() : w->slot_preBt();
        QCOMPARE(int(l->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)), expected);
        QCOMPARE(int(pane(w.get(), 1)->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)), expected);
        QCOMPARE(w->m_leftNoEqualBlocks.at(w->m_curBlockIndex).startBlockNums, expected);
        QCOMPARE(status(w.get()), message);
    };
    step(false, previous, previousStatus);
    step(true, next, nextStatus);
}

void TestCompareWin::stepsInTheLastScreen_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("changed");
    QTest::newRow("whole file in view") << 12 << QList<int>{3, 6, 9};
    QTest::newRow("end of a long file") << 2000 << QList<int>{1000, 1990, 1993, 1996};
}

// The view cannot bring the blocks near the end to its top: F4 still reaches
// each of them in turn, and F3 goes back the same way.
void TestCompareWin::stepsInTheLastScreen()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, changed);
    Window w(compareFiles(m_files.make("s1.txt", numbered(lines)), m_files.make("s2.txt", numbered(lines, changed))));
    QCOMPARE(w->m_leftNoEqualBlocks.size(), changed.size());
    auto current = [&] { return w->m_leftNoEqualBlocks.at(w->m_curBlockIndex).startBlockNums; };
    w->slot_preBt();
    QList<int> seen{current()};
    for (int k = 1; k < changed.size(); ++k) {
        w->slot_nextBt();
        seen << current();
    }
    QCOMPARE(seen, changed);
    seen.clear();
    for (int k = 1; k < changed.size(); ++k) {
        w->slot_preBt();
        seen << current();
    }
    QList<int> back(changed.rbegin() + 1, changed.rend());
    QCOMPARE(seen, back);
}

void TestCompareWin::stripGeometry()
{
    DiffStatusWin strip;
    strip.resize(50, 330);  // 300 pixels stand for the text
    strip.show();
    QList<noequalblock_> list{noequalblock_{150, 1, false, 2}};
    strip.updateDiffStatus(600, list);
    auto* scene = strip.findChild<QGraphicsView*>()->scene();
    QCOMPARE(scene->items().size(), 1);
    QCOMPARE(scene->items().first()->boundingRect().center().y(), 75.0);
    strip.updateDiffWinCurView(300, 40);
    QRectF view;
    for (QGraphicsItem* item : scene->items())
        if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item))
            view = rect->rect();
    QCOMPARE(view, QRectF(0, 150, 90, 20));
    QSignalSpy jumps(&strip, &DiffStatusWin::gotoLine);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(20, 100));
    QCOMPARE(jumps.takeFirst().at(0).toInt(), 200);
    // Rows times pixels beyond 32 bits.
    list = {noequalblock_{1999999999, 1, false, 2}};
    strip.updateDiffStatus(2000000000, list);
    QCOMPARE(strip.lineToHeigthPix(1999999999), 299);
    QCOMPARE(strip.yPixToLine(150), 1000000000);
    // A line count below 1 changes nothing.
    strip.updateDiffStatus(0, list);
    QCOMPARE(strip.yPixToLine(150), 1000000000);
}

// The strip keeps the lines that stay where they were; the others must go.
void TestCompareWin::stripRedrawnAfterChanges()
{
    DiffStatusWin strip;
    strip.resize(50, 330); // 300 pixels stand for the text
    strip.show();
    QGraphicsScene* scene = strip.findChild<QGraphicsView*>()->scene();
    auto drawn = [scene] {
        QList<qreal> lines;
        int views = 0;
        for (QGraphicsItem* item : scene->items()) {
            if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item))
                lines << line->line().y1();
            else if (qgraphicsitem_cast<QGraphicsRectItem*>(item))
                ++views;
        }
        std::sort(lines.begin(), lines.end());
        return qMakePair(lines, views);
    };
    // Rows 0 and 1 fall on one pixel row.
    QList<noequalblock_> list{{0, 1, false, 2}, {1, 1, false, 2}, {300, 1, false, 2}, {450, 1, false, 3}};
    strip.updateDiffStatus(600, list);
    strip.updateDiffWinCurView(0, 40);
    QCOMPARE(drawn(), qMakePair(QList<qreal>{0, 150, 225}, 1));
    // Twice the lines: the block at row 300 moves, the others stay or go.
    list = {{0, 1, false, 2}, {300, 1, false, 2}};
    strip.updateDiffStatus(1200, list);
    QCOMPARE(drawn(), qMakePair(QList<qreal>{0, 75}, 0));
    strip.updateDiffWinCurView(0, 40);
    strip.resize(50, 630);
    QTRY_COMPARE(drawn(), qMakePair(QList<qreal>{0, 150}, 0));
    list.clear();
    strip.updateDiffStatus(1200, list);
    QCOMPARE(drawn(), qMakePair(QList<qreal>{}, 0));
}

void TestCompareWin::diffViewRanges_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("leftRuns");
    QTest::addColumn<QStringList>("rightRuns");
    QTest::newRow("one letter") << QByteArray("x\nabc\n") << QByteArray("x\naxc\n") << 1 << QStringList{"1:1"}
                                << QStringList{"1:1"};
    QTest::newRow("against a filler") << QByteArray("x\nabc\ny\n") << QByteArray("x\ny\n") << 1
                                      << QStringList{"0:3"} << QStringList{};
    QTest::newRow("CR LF against LF") << QByteArray("x\nabc\r\n") << QByteArray("x\nabd\n") << 1
                                      << QStringList{"2:2"} << QStringList{"2:1"};
    // é is two UTF-8 bytes: the difference after it starts one byte later.
    QTest::newRow("two-byte character first") << QByteArray("x\n\xc3\xa9" "bc\n") << QByteArray("x\n\xc3\xa9" "xc\n")
                                              << 1 << QStringList{"2:1"} << QStringList{"2:1"};
    QTest::newRow("equal row") << QByteArray("x\nabc\n") << QByteArray("x\naxc\n") << 0 << QStringList{}
                               << QStringList{};
}

void TestCompareWin::diffViewRanges()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(int, row);
    QFETCH(QStringList, leftRuns);
    QFETCH(QStringList, rightRuns);
    Window w(compareFiles(m_files.make("dl.txt", left), m_files.make("dr.txt", right)));
    w->on_updateDiffView(row, 0);
    QCOMPARE(diffView(w.get(), 0)->rawBytes(0, diffView(w.get(), 0)->length()),
             comparewindow::row(pane(w.get(), 0), row));
    QCOMPARE(styledRuns(diffView(w.get(), 0)), leftRuns);
    QCOMPARE(styledRuns(diffView(w.get(), 1)), rightRuns);
}

// Text typed into both panes of an empty window is compared once, as soon as
// both hold text; the panes then show the aligned texts.
void TestCompareWin::typedTextsCompareOnce()
{
    Window w(new CompareWin(nullptr));
    w->show();
    QSignalSpy messages(w->statusBar(), &QStatusBar::messageChanged);
    pane(w.get(), 0)->setText("one\ntwo\n");
    QTest::qWait(50);
    QVERIFY(w->m_leftExternBlockInfo == nullptr);
    pane(w.get(), 1)->setText("one\n2\n");
    QTRY_VERIFY(w->m_leftExternBlockInfo != nullptr && idle(w.get()));
    QTest::qWait(50);
    int results = 0;
    for (const QList<QVariant>& m : messages)
        results += m.at(0).toString().startsWith("current has");
    QCOMPARE(results, 1);
    QCOMPARE(pane(w.get(), 0)->text(), QString("one\ntwo\n"));
    QCOMPARE(w->m_isMemoryMode, 1);
    // "compare again" compares the pane texts, asking nothing.
    w->slot_reloadBt();
    QTRY_VERIFY(idle(w.get()) && w->m_leftExternBlockInfo != nullptr);
    QCOMPARE(pane(w.get(), 1)->text(), QString("one\n2\n"));
}

void TestCompareWin::notATextFile()
{
    const QString binary = m_files.make("data.bin", QByteArray("\x00\x01\x02\x03\xff\xfe", 6).repeated(50));
    const QString text = m_files.make("t.txt", "a\n");
    {
        auto* w = new CompareWin(binary, text, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<CompareWin> guard(w);
        w->show();
        ModalAct no([](QWidget* box) { ModalAct::click(box, "No"); });
        w->slot_doCmp();
        QVERIFY(no.done());
        QVERIFY(no.text().contains("maybe not a text file"));
        QTRY_VERIFY(guard.isNull());
    }
    ModalAct yes([](QWidget* box) { ModalAct::click(box, "Yes"); });
    Window w(compareFiles(binary, text));
    QVERIFY(yes.done());
    QVERIFY(w->m_leftExternBlockInfo != nullptr);
}

// Strict, ignore and the rule dialog compare again only when the rule changes.
void TestCompareWin::compareAgainGivesTheSameRows_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("short") << 6;
    // Long enough for the line numbers to come in slices.
    QTest::newRow("long") << 60000;
}

// Markers and line numbers of every row, after a first comparison and after
// comparing again, where the panes held the earlier rows' markers.
void TestCompareWin::compareAgainGivesTheSameRows()
{
    QFETCH(int, count);
    QByteArray left = numbered(count, {1, count - 2});
    QByteArray right = numbered(count, {1});
    left.insert(0, "only left\n");
    right += "only right\n";
    Window w(compareFiles(m_files.make("al.txt", left), m_files.make("ar.txt", right)));
    auto marginText = [](QsciDisplayWindow* p, int line) {
        QByteArray text(int(p->execute(QsciScintillaBase::SCI_MARGINGETTEXT, line, 0)), '\0');
        p->execute(QsciScintillaBase::SCI_MARGINGETTEXT, line, reinterpret_cast<long>(text.data()));
        return text;
    };
    QList<int> first[2];
    // A whole comparison of the long pair: seconds under the sanitizers on a loaded machine.
    constexpr int kWholeRunMs = 120000;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            w->slot_doCmp();
            QTRY_VERIFY_WITH_TIMEOUT(idle(w.get()), kWholeRunMs);
        }
        for (int side = 0; side < 2; ++side) {
            QsciDisplayWindow* p = pane(w.get(), side);
            QTRY_VERIFY_WITH_TIMEOUT(p->linesNumbered(), kWholeRunMs);
            QList<int> rowMarkers;
            int number = 1;
            for (int line = 0; line < lines(p); ++line) {
                rowMarkers << markers(p, line);
                const bool noLine = markers(p, line) & (kFiller | kPadding);
                QCOMPARE(marginText(p, line), noLine ? QByteArray() : QByteArray::number(number++));
            }
            QVERIFY(rowMarkers.first() & kArrow);
            if (round == 0)
                first[side] = rowMarkers;
            else
                QCOMPARE(rowMarkers, first[side]);
        }
    }
}

void TestCompareWin::ruleChangesCompareAgainOnlyOnAChange()
{
    Window w(compareFiles(m_files.make("rl.txt", "a b\n"), m_files.make("rr.txt", "ab\n")));
    QSignalSpy compares(w.get(), &CompareWin::receneFilePath);
    QCOMPARE(w->m_cmpMode, 2);
    w->slot_tolerantBt(true);  // already ignoring all white space
    QCOMPARE(compares.count(), 0);
    w->slot_strictBt(true);
    QTRY_VERIFY(idle(w.get()));
    QCOMPARE(compares.count(), 1);
    QCOMPARE(w->m_cmpMode, 1);
    QCOMPARE(w->m_blockCompare->m_level.load(), 90);
    w->slot_strictBt(false);
    QTRY_VERIFY(idle(w.get()));
    QCOMPARE(compares.count(), 2);
    QCOMPARE(w->m_cmpMode, 0);
    QCOMPARE(w->m_equalRate, 50);
    w->slot_cmpModeChange(0, true, 50);
    QCOMPARE(compares.count(), 2);
    w->slot_cmpModeChange(0, false, 70);
    QTRY_VERIFY(idle(w.get()));
    QCOMPARE(compares.count(), 3);
    QCOMPARE(w->m_blockCompare->m_blankLineMatch.load(), false);
    QCOMPARE(w->m_blockCompare->m_level.load(), 70);
    w->m_cmpMode = w->m_initCmpMode;  // the other tests keep the stored rule
}

void TestCompareWin::swapTwiceAndDrop()
{
    const QString dropped = m_files.make("dropped.txt", "dropped\n");
    Window w(compareFiles(m_files.make("sl.txt", "l\n"), m_files.make("sr.txt", "r\n")));
    auto* leftLabel = w->findChild<QLabel*>("leftLabel");
    auto* rightLabel = w->findChild<QLabel*>("rightLabel");
    auto* leftChild = w->findChild<QWidget*>("leftChildWidget");
    auto* rightChild = w->findChild<QWidget*>("rightChildWidget");
    QWidget* leftHalf = leftChild->parentWidget();
    QWidget* rightHalf = rightChild->parentWidget();
    w->slot_swapBt();
    QCOMPARE(rightChild->parentWidget(), leftHalf);
    QCOMPARE(leftLabel->text(), QString("right text code"));
    w->slot_swapBt();
    QCOMPARE(leftChild->parentWidget(), leftHalf);
    QCOMPARE(rightChild->parentWidget(), rightHalf);
    QCOMPARE(leftLabel->text(), QString("left text code"));
    QCOMPARE(rightLabel->text(), QString("right text code"));
    QCOMPARE(w->m_isSwap, 0);

    // A drop onto the right file's pane, shown on the left, fills the right side.
    w->slot_swapBt();
    QsciDisplayWindow* target = pane(w.get(), 1);
    QTRY_VERIFY(target->mapToGlobal(QPoint(0, 0)).x() < pane(w.get(), 0)->mapToGlobal(QPoint(0, 0)).x());
    const QPoint at = target->mapToGlobal(target->rect().center());
    QCursor::setPos(at);
    if (QCursor::pos() != at)
        QSKIP("the platform does not move the cursor");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    // A drop reaches the window that took the drag in.
    QDragEnterEvent enter(w->mapFromGlobal(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(w->mapFromGlobal(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    QCOMPARE(w->findChild<QLineEdit*>("rightPath")->text(), dropped);
    QTRY_VERIFY(idle(w.get()));
    QCOMPARE(pane(w.get(), 1)->text(), QString("dropped\n"));
}

// One path field empty: the other file is shown as it is, the comparer's
// result counting the empty field; an unreadable file is shown empty.
void TestCompareWin::oneSideShownAsItIs()
{
    Window w(new CompareWin(nullptr));
    w->findChild<QLineEdit*>("rightPath")->setText(m_files.make("only.txt", "only\nfile\n"));
    w->slot_doCmp();
    QCOMPARE(pane(w.get(), 1)->text(), QString("only\nfile\n"));
    QCOMPARE(w->m_blockCompare->m_result.load(), 1);
    QCOMPARE(w->m_leftExternBlockInfo, nullptr);

    const QString locked = m_files.make("locked.txt", "secret\n");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    testsupport::PermissionsBind permissions;
    if (!permissions.bound())
        QSKIP("file permissions do not bind here");
    w->findChild<QLineEdit*>("leftPath")->setText(locked);
    w->findChild<QLineEdit*>("rightPath")->clear();
    w->slot_doCmp();
    QCOMPARE(int(w->m_leftCode), CODE_UNREADABLE);
    QCOMPARE(box(w.get(), "leftCodeBox")->currentText(), QString("UNKNOWN"));
    QCOMPARE(pane(w.get(), 0)->text(), QString());
}

// The window goes while its job runs: the close takes no time, and the job
// ends on its own and frees what it held (the sanitizers watch it).
void TestCompareWin::closeDuringALongComparison()
{
    QByteArray left, right;
    for (int i = 0; i < 150000; ++i) {
        left += "l" + QByteArray::number(i) + "\n";
        right += "r" + QByteArray::number(i) + "\n";
    }
    auto* w = new CompareWin(m_files.make("long-l.txt", left), m_files.make("long-r.txt", right), nullptr);
    w->show();
    w->slot_doCmp();
    QVERIFY(w->m_isBusy);
    QTest::qWait(200);
    QElapsedTimer closing;
    closing.start();
    QVERIFY(w->close());
    delete w;
    qInfo("closed in %lld ms", closing.elapsed());
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
}

void TestCompareWin::makeLongPair()
{
    if (!m_longLeft.isEmpty())
        return;
    QByteArray left, right;
    for (int i = 0; i < 150000; ++i) {
        const QByteArray n = QByteArray::number(i);
        left += "row " + n + "\r\n";
        if (i >= 20000 && i < 23000)
            right += "other " + n + "\r";
        else if (i % 997 == 0)
            continue;
        else if (i % 1009 == 0)
            right += "row " + n + " changed\r";
        else
            right += "row " + n + "\r";
    }
    right += "inserted at the end\r";
    m_longLeft = m_files.make("fill-l.txt", left);
    m_longRight = m_files.make("fill-r.txt", right);
}

// The result comes in over many turns and ends as one fill would leave it:
// every row's text, markers, block margin and line number as its records say.
void TestCompareWin::longResultFillsInSlices()
{
    makeLongPair();
    auto* w = new CompareWin(m_longLeft, m_longRight, nullptr);
    Window owner(w);
    w->resize(1000, 600);
    w->show();
    int turnsWhileFilling = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, [&] { turnsWhileFilling += w->m_isBusy && pane(w, 0)->length() > 0; });
    turn.start(0);
    w->slot_doCmp();
    QVERIFY(testsupport::waitFor([w] { return idle(w); }, testsupport::workTimeout(60000)));
    turn.stop();
    QVERIFY2(turnsWhileFilling > 1, "the panes filled in one go");

    QFile leftFile(m_longLeft), rightFile(m_longRight);
    QVERIFY(leftFile.open(QIODevice::ReadOnly) && rightFile.open(QIODevice::ReadOnly));
    QCOMPARE(sideText(w, 0), leftFile.readAll());
    QCOMPARE(sideText(w, 1), rightFile.readAll());
    QList<BlockUserData*>* list[2] = {records(w, 0), records(w, 1)};
    QCOMPARE(list[0]->size(), list[1]->size());
    const int rows = list[0]->size();
    QVERIFY(rows > 150000);
    auto differs = [&](int k) { return list[0]->at(k)->m_status != ROW_EQUAL; };
    auto sameKind = [&](int a, int b) {
        return list[0]->at(a)->m_status == list[0]->at(b)->m_status
               && list[1]->at(a)->m_status == list[1]->at(b)->m_status;
    };
    const int statusMarker[] = {0, kEqual, kUnequal, kFiller};
    QVERIFY(testsupport::waitFor([w] { return pane(w, 0)->linesNumbered() && pane(w, 1)->linesNumbered(); },
                                 testsupport::workTimeout(30000)));
    int blockCount = 0;
    for (int side = 0; side < 2; ++side) {
        QsciDisplayWindow* p = pane(w, side);
        QCOMPARE(lines(p), rows + 1);
        int number = 0;
        QByteArray text(32, '\0');
        for (int k = 0; k < rows; ++k) {
            const bool starts = differs(k) && (k == 0 || !differs(k - 1) || !sameKind(k - 1, k));
            blockCount += side == 0 && starts;
            const int margin = !differs(k) ? 0 : starts ? kArrow : kBar;
            const int expected = statusMarker[list[side]->at(k)->m_status] | margin;
            if (markers(p, k) != expected)
                QFAIL(qPrintable(QString("side %1 row %2: markers %3, expected %4").arg(side).arg(k)
                                     .arg(markers(p, k)).arg(expected)));
            const long length = p->execute(QsciScintillaBase::SCI_MARGINGETTEXT, k, reinterpret_cast<long>(text.data()));
            const QByteArray shown = text.left(int(length));
            const QByteArray wanted = list[side]->at(k)->m_status == ROW_FILLER ? QByteArray() : QByteArray::number(++number);
            if (shown != wanted)
                QFAIL(qPrintable(QString("side %1 row %2: number '%3', expected '%4'").arg(side).arg(k)
                                     .arg(QString(shown), QString(wanted))));
        }
        QCOMPARE(markers(p, rows), 0);
    }
    QCOMPARE(w->m_leftNoEqualBlocks.size(), blockCount);
    QCOMPARE(status(w), QString("current has %1 differents").arg(blockCount));
    QVERIFY(pane(w, 0)->isEnabled() && pane(w, 1)->isEnabled());
}

void TestCompareWin::duringTheFilling_data()
{
    QTest::addColumn<QString>("act");
    QTest::newRow("close") << "close";
    QTest::newRow("delete") << "delete";
    QTest::newRow("compare again") << "compare again";
    QTest::newRow("reload") << "reload";
}

// While the result goes into the panes the window answers: a close or a
// delete leaves nothing that touches what was freed (the sanitizers watch
// it), a new comparison waits, and the result still comes whole.
void TestCompareWin::duringTheFilling()
{
    QFETCH(QString, act);
    makeLongPair();
    auto* w = new CompareWin(m_longLeft, m_longRight, nullptr);
    w->resize(1000, 600);
    w->show();
    w->slot_doCmp();
    QVERIFY(testsupport::waitFor([w] { return pane(w, 0)->length() > 0; }, testsupport::workTimeout(60000)));
    QVERIFY2(w->m_isBusy, "the filling ended before the test saw it");
    QVERIFY(!pane(w, 0)->isEnabled() && !pane(w, 1)->isEnabled());
    if (act == "delete" || act == "close") {
        if (act == "close") {
            QVERIFY(w->close());
            QVERIFY(idle(w));
            const long length = pane(w, 1)->length();
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(pane(w, 1)->length(), length);
            QVERIFY(!w->m_leftExternBlockInfo);
        }
        WindowDeleter()(w);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(testsupport::workTimeout(60000)));
        return;
    }
    Window owner(w);
    if (act == "reload")
        w->slot_reloadBt();
    else
        w->slot_doCmp();
    QCOMPARE(status(w), QString("Comparison in progress, please wait ..."));
    QVERIFY(testsupport::waitFor([w] { return idle(w); }, testsupport::workTimeout(60000)));
    const QString shown = status(w);
    QVERIFY2(shown.startsWith("current has "), qPrintable(shown));
    QCOMPARE(lines(pane(w, 0)), records(w, 0)->size() + 1);
    QCOMPARE(markers(pane(w, 1), records(w, 1)->size() - 1), kArrow | kUnequal);
    // Once it is shown, a new comparison runs.
    w->slot_doCmp();
    QVERIFY(w->m_isBusy);
    QVERIFY(testsupport::waitFor([w] { return idle(w); }, testsupport::workTimeout(60000)));
    QCOMPARE(status(w), shown);
}

QTEST_MAIN(TestCompareWin)
#include "tst_comparewin.moc"
