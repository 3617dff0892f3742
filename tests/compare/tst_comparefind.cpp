// The find window of the text compare: wrap-around and its status, backward
// search without wrap, the regular-expression mode and the boxes it turns
// off, empty matches, a start between CR and LF, bad input, and the side it
// searches while the halves are swapped.
#include "app/vlxsetting.h"
#include "compare/text/findcmpwin.h"
#include "comparewindow.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace comparewindow;

namespace {

// A pane with a text and a find window searching it.
struct Finder {
    // The text goes in as raw bytes, so a lone CR, LF or CR LF in a test string stays as written
    // and byte offsets can be counted from the literal.
    explicit Finder(const QByteArray& text)
    {
        pane.setRawText(text);
        find.setWorkEdit(&pane);
        find.show();
    }
    // Names must match the find window's object names exactly: findChild gives null when no child
    // has both this name and the type T.
    template <typename T>
    T* child(const char* name)
    {
        return find.findChild<T*>(name);
    }
    // Sets the widgets as a user would, then has the window read them, because next() calls the
    // search directly and does not go through a button. The mode is chosen before the boxes, since
    // switching to regular expressions clears and disables the backward box.
    void options(const QString& text, bool backward, bool wrap, bool regex = false)
    {
        child<QComboBox>("findComboBox")->setEditText(text);
        (regex ? child<QRadioButton>("findModeRegularBt") : child<QRadioButton>("findModeNormalBt"))->setChecked(true);
        child<QCheckBox>("findBackwardBox")->setChecked(backward);
        child<QCheckBox>("findWrapBox")->setChecked(wrap);
        find.updateParameterFromUI();
    }
    // Searches from the end of the current selection, so repeated calls move on from the last
    // match. The result tells whether there was a match; status tells how it came about, for
    // example by wrapping.
    bool next(FindStatus& status)
    {
        return find.processFindNext(&pane, SEARCH_FROM_SEL_END, child<QComboBox>("findComboBox")->currentText(), status,
                                    FIND_NEXT_TYPE_FIND, true);
    }
    QString message() { return find.statusBar()->currentMessage(); }
    QPair<long, long> selection() const { return pane.getSelection(); }
    // Equal ends only place the caret, with nothing selected.
    void select(long from, long to) { pane.execute(QsciScintillaBase::SCI_SETSEL, from, to); }

    // Declared before find, so that it is built first and destroyed last: find is given a pointer
    // to it.
    QsciDisplayWindow pane;
    FindCmpWin find{PX_LEFT};
};

} // namespace

// Each test builds its own Finder or Window, so caret, options and status line start fresh; only
// the settings and the temporary files are shared.
class TestCompareFind : public QObject {
    Q_OBJECT
    TestFiles m_files;

private slots:
    void initTestCase() { VlxSetting::init(); }
    void cleanupTestCase() { VlxSetting::close(); }
    void wrapAndNotFound_data();
    void wrapAndNotFound();
    void regularExpressionTurnsBoxesOff();
    void startBetweenCrAndLf_data();
    void startBetweenCrAndLf();
    void emptyMatchShowsTheTipAndMovesOn();
    void badInput_data();
    void badInput();
    void searchInRightWithTheHalvesSwapped();
    void escapeClosesTheFindWindow_data();
    void escapeClosesTheFindWindow();
};

void TestCompareFind::wrapAndNotFound_data()
{
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("found");
    // Carried as an int, so that FindStatus needs no metatype declaration to be a test column.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // The caret stands after the only match: forward, it is found again from the top.
    QTest::newRow("forward with wrap") << false << true << true << int(FIND_STATUS_WRAP_TO_START)
                                       << "start wrap find text 'foo'";
    QTest::newRow("forward without wrap") << false << false << false << int(FIND_STATUS_NOT_FOUND)
                                          << "cant't find next text 'foo'";
    // From the end at 11, the match at 0 to 3 lies before the caret, so it is a plain hit with no
    // message.
    QTest::newRow("backward without wrap") << true << false << true << int(FIND_STATUS_FOUND) << "";
}

void TestCompareFind::wrapAndNotFound()
{
    QFETCH(bool, backward);
    QFETCH(bool, wrap);
    QFETCH(bool, found);
    QFETCH(int, status);
    QFETCH(QString, message);
    Finder f("foo bar baz");
    f.select(11, 11);
    f.options("foo", backward, wrap);
    FindStatus got = FIND_STATUS_FOUND;
    QCOMPARE(f.next(got), found);
    QCOMPARE(int(got), status);
    QCOMPARE(f.message(), message);
    if (found)
        QCOMPARE(f.selection(), qMakePair(0L, 3L));
    // Backward from the start, without wrap, nothing is before the caret.
    if (backward) {
        // The options set above still hold, so this searches backward again, now with nothing to
        // the left; the message says "prev" instead of "next".
        f.select(0, 0);
        QVERIFY(!f.next(got));
        QCOMPARE(int(got), int(FIND_STATUS_NOT_FOUND));
        QCOMPARE(f.message(), QString("cant't find prev text 'foo'"));
    }
}

void TestCompareFind::regularExpressionTurnsBoxesOff()
{
    Finder f("text");
    auto* backward = f.child<QCheckBox>("findBackwardBox");
    auto* whole = f.child<QCheckBox>("findMatchWholeBox");
    // Both boxes are checked first, so that the switch of mode has something to clear.
    backward->setChecked(true);
    whole->setChecked(true);
    f.child<QRadioButton>("findModeRegularBt")->setChecked(true);
    QVERIFY(!backward->isChecked() && !backward->isEnabled());
    QVERIFY(!whole->isChecked() && !whole->isEnabled());
    f.child<QRadioButton>("findModeNormalBt")->setChecked(true);
    // Going back to normal mode enables the boxes again but does not bring back their checks.
    QVERIFY(!backward->isChecked() && backward->isEnabled());
    QVERIFY(!whole->isChecked() && whole->isEnabled());
}

void TestCompareFind::startBetweenCrAndLf_data()
{
    QTest::addColumn<long>("start");
    QTest::addColumn<bool>("found");
    // An empty match is taken anywhere but at the start, except from between CR and LF.
    QTest::newRow("after the a") << 1L << true;
    // In "a\r\nb" the CR is at 1 and the LF at 2, so position 2 splits the line end, while 1 lies
    // in front of it.
    QTest::newRow("between CR and LF") << 2L << false;
}

void TestCompareFind::startBetweenCrAndLf()
{
    QFETCH(long, start);
    QFETCH(bool, found);
    Finder f("a\r\nb");
    f.select(start, start);
    // Makes sure the caret really stands at the asked position; had it been moved out of the line
    // end, the second row would test something else.
    QCOMPARE(f.selection().first, start);
    // The text has no x, so "x*" can match only emptily.
    f.options("x*", false, false, true);
    FindStatus status = FIND_STATUS_FOUND;
    QCOMPARE(f.next(status), found);
    if (found)
        QCOMPARE(f.selection().first, f.selection().second);
}

void TestCompareFind::emptyMatchShowsTheTipAndMovesOn()
{
    Finder f("ab\ncd\nef");
    f.select(0, 0);
    f.options("^", false, false, true);
    auto* next = f.child<QPushButton>("findTextNext");
    // The lines start at 0, 3 and 6, as each of the first two takes two letters and an LF. The
    // first click accepts the match at the caret itself; later ones must get past the empty match
    // they stand on. An empty selection shows nothing, hence the check for the call tip.
    for (long at : {0L, 3L, 6L}) {
        next->click();
        QCOMPARE(f.selection(), qMakePair(at, at));
        QVERIFY(f.pane.execute(QsciScintillaBase::SCI_CALLTIPACTIVE));
    }
}

void TestCompareFind::badInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << false << "what find is null !";
    QTest::newRow("invalid regular expression")
        << "(ab" << true << "Find: Invalid regular expression '(ab' or regular search failed";
}

void TestCompareFind::badInput()
{
    QFETCH(QString, text);
    QFETCH(bool, regex);
    QFETCH(QString, message);
    Finder f("ab(ab");
    // The text holds "(ab" literally at 2 to 5, so falling back to a plain search would find it
    // and change the selection checked below.
    f.select(2, 2);
    f.options(text, false, true, regex);
    f.child<QPushButton>("findTextNext")->click();
    QCOMPARE(f.message(), message);
    QCOMPARE(f.selection(), qMakePair(2L, 2L));
    // Nothing typed into the box is kept in its list.
    QCOMPARE(f.child<QComboBox>("findComboBox")->count(), 0);
}

// While the halves are swapped, the right half shows the left file: "Search
// In Right" searches it.
void TestCompareFind::searchInRightWithTheHalvesSwapped()
{
    Window w(compareFiles(m_files.make("l.txt", "only in the left file\nsame\n"),
                          m_files.make("r.txt", "only right\nsame\n")));
    w->slot_swapBt();
    w->slot_findFile();
    auto* find = qobject_cast<FindCmpWin*>(w->m_findWin.data());
    QVERIFY(find);
    // Checking the other button first makes the next line a real change, whichever side was chosen
    // when the window opened.
    find->findChild<QRadioButton*>("leftSearch")->setChecked(true);
    find->findChild<QRadioButton*>("rightSearch")->setChecked(true);
    find->findChild<QComboBox*>("findComboBox")->setEditText("left file");
    find->findChild<QPushButton*>("findTextNext")->click();
    // Pane 0 belongs to the left file wherever it is displayed, so the hit is expected there
    // although the right half is searched.
    QCOMPARE(pane(w.get(), 0)->selectedText(), QString("left file"));
    find->findChild<QRadioButton*>("leftSearch")->setChecked(true);
    find->findChild<QComboBox*>("findComboBox")->setEditText("right");
    find->findChild<QPushButton*>("findTextNext")->click();
    QCOMPARE(pane(w.get(), 1)->selectedText(), QString("right"));
}

void TestCompareFind::escapeClosesTheFindWindow_data()
{
    QTest::addColumn<bool>("inFindBox");
    QTest::newRow("Esc in the find box") << true;
    QTest::newRow("Esc in a compare pane") << false;
}

void TestCompareFind::escapeClosesTheFindWindow()
{
    QFETCH(bool, inFindBox);
    Window w(compareFiles(m_files.make("l.txt", "a\n"), m_files.make("r.txt", "b\n")));
    w->show();
    w->slot_findFile();
    // A QPointer becomes null when its widget is destroyed, so the final check waits for deletion,
    // not just for hiding.
    QPointer<QWidget> find = w->m_findWin.data();
    QVERIFY(find);
    QWidget* target = find->findChild<QComboBox*>("findComboBox")->lineEdit();
    if (!inFindBox) {
        target = pane(w.get(), 0);
        w->activateWindow();
    }
    // Focus takes effect only in an active window, and activation comes asynchronously from the
    // window system.
    QVERIFY(QTest::qWaitForWindowActive(target->window()));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(!find);
}

// The tests create widgets, so they need the QApplication this macro sets up.
QTEST_MAIN(TestCompareFind)
#include "tst_comparefind.moc"
