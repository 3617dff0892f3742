// Count, mark, bookmark and the copies of regular-expression results, and
// the keyword lists counted, replaced and marked in one pass.
#include "findfixture.h"

#include "app/progresswin.h"
#include "find/findrecords.h"

#include <QClipboard>
#include <QTimer>

namespace {

// The mark colours (indicators 21 to 25) over [start, end) of the view, as 1 to 5.
QList<int> coloursAt(ScintillaEditView* view, long pos)
{
    // SCI_INDICATORALLONFOR returns one bit for each indicator set at the position, so indicator
    // 21 (colour 1) is bit 21 and indicator 25 is bit 25. With bits 21 and 22 set the result is
    // {1, 2}, in ascending order whatever the order of marking.
    QList<int> found;
    const long on = view->execute(Sci::SCI_INDICATORALLONFOR, static_cast<unsigned long>(pos));
    for (int colour = 1; colour <= 5; ++colour)
        if (on & (1L << (20 + colour)))
            found << colour;
    return found;
}

// Walks the lines upwards, so the zero-based numbers come out sorted and can be compared with a
// literal list.
QList<int> bookmarks(ScintillaEditView* view)
{
    QList<int> lines;
    for (int line = 0; line < view->lines(); ++line)
        if (view->bookmarkPresent(line))
            lines << line;
    return lines;
}

// Whether a progress window shows while the call runs.
bool progressShownDuring(const std::function<void()>& call)
{
    bool shown = false;
    // A zero timer fires as soon as events are handled. If the call handles events itself while
    // its progress window is up, the lambda sees that window.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            shown |= qobject_cast<ProgressWin*>(w) && w->isVisible();
    });
    call();
    // If the call handled no events, the timer fires here, after the call, and finds no progress
    // window. It also keeps the lambda from staying queued with a reference to a local that is
    // gone.
    QCoreApplication::processEvents();
    return shown;
}

} // namespace

// Each test opens its own window through document(), which sets m_window and m_win, and so has to
// call it before using either. cleanup() then deletes the windows and resets the static settings
// the tests change.
class TstFindMarks : public QObject {
    Q_OBJECT

    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;

    ScintillaEditView* document(const QByteArray& bytes, FindTabIndex tab = MARK_TAB)
    {
        const FindSetup s = windowWithDocument(bytes, tab);
        m_window = s.window;
        m_win = s.win;
        return s.view;
    }

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }

    void cleanup()
    {
        // Runs after each test and data row, even one that stopped at a failed check. The settings
        // below are static, so without the reset a colour of 23 or a hidden bookmark margin would
        // carry over into the next test.
        deleteWindows();
        MwVellox::s_curMarkColorId = 21;
        MwVellox::s_showBookmark = true;
        ScintillaEditView::s_selectWordHighlightMode = 0;
    }

    void countWholeDocument()
    {
        ScintillaEditView* view = document("ab\nab ab\n", FIND_TAB);
        box(m_win, "findComboBox")->setCurrentText("ab");
        // Position 7 lies inside the last "ab", so a count of 3 shows that the caret does not
        // limit the range.
        select(view, 7, 7);
        click(m_win, "countBt");
        QCOMPARE(dialogMessage(m_win), QString("count 3 times with 'ab'"));
        // The caret stays, with an empty selection.
        QCOMPARE(selectionOf(view), qMakePair(7L, 7L));
        check(m_win, "findModeRegularBt");
        // The "a"s at 0, 3 and 6 and the empty matches at 2, 5, 8 and the end, 9, make 7.
        // Positions 1, 4 and 7 come right after an "a" and are left out.
        box(m_win, "findComboBox")->setCurrentText("a*");
        click(m_win, "countBt");
        // No empty match right after an "a", as replace all takes them.
        QCOMPARE(dialogMessage(m_win), QString("count 7 times with 'a*'"));
        box(m_win, "findComboBox")->setCurrentText("(");
        click(m_win, "countBt");
        QCOMPARE(dialogMessage(m_win), QString("Find: Invalid regular expression '(' or regular search failed"));
        // Counting is refused for a read-only document although it changes no text. The broken
        // pattern is still in the box, yet this message is the one shown.
        view->setReadOnly(true);
        click(m_win, "countBt");
        QCOMPARE(dialogMessage(m_win), QString("The ReadOnly document does not allow this operation."));
    }

    // Two colours, two records; Clear Mark takes the older one first.
    void twoColoursAndClearMark()
    {
        ScintillaEditView* view = document("ab x ab");
        box(m_win, "markTextBox")->setCurrentText("ab");
        click(m_win, "markAllBox");
        QCOMPARE(dialogMessage(m_win), QString("mark finished, total 2 found!"));
        // Choosing the second colour affects only the next marking; the first record keeps
        // indicator 21. Both cover the same text, so position 5 then carries two indicators at
        // once.
        check(m_win, "selC2");
        click(m_win, "markAllBox");
        QCOMPARE(view->getCurMarkRecord()->size(), 2);
        QCOMPARE(view->getCurMarkRecord()->at(1)->markIndicator, 22);
        QCOMPARE(MwVellox::s_curMarkColorId, 22);
        QCOMPARE(coloursAt(view, 5), (QList<int>{1, 2}));
        // One click takes a whole record with its ranges: colour 1 goes from both 0 and 5, while
        // colour 2 stays on both.
        click(m_win, "markClearBox");
        QCOMPARE(coloursAt(view, 5), QList<int>{2});
        QCOMPARE(coloursAt(view, 0), QList<int>{2});
        click(m_win, "markClearBox");
        QVERIFY(coloursAt(view, 5).isEmpty());
        QVERIFY(view->getCurMarkRecord()->isEmpty());
        // A marking without hits reports 0 and leaves no record, so Clear Mark has no empty step
        // to go through.
        box(m_win, "markTextBox")->setCurrentText("zz");
        click(m_win, "markAllBox");
        QCOMPARE(dialogMessage(m_win), QString("mark finished, total 0 found!"));
        QVERIFY(view->getCurMarkRecord()->isEmpty());
    }

    void wordHighlightMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<long>>("marked");
        // In "Ab ab abc" the words start at 0, 3 and 6. Mode 1 refuses "Ab" for its case and "abc"
        // as a longer word, which leaves 3; mode 2 takes all three.
        QTest::newRow("1: whole word, case") << 1 << QList<long>{3};
        QTest::newRow("2: ignoring case, inside words") << 2 << QList<long>{0, 3, 6};
    }

    void wordHighlightMode()
    {
        QFETCH(int, mode);
        QFETCH(QList<long>, marked);
        ScintillaEditView* view = document("Ab ab abc");
        ScintillaEditView::s_selectWordHighlightMode = mode;
        QString word = "ab";
        m_win->markAllWord(word, view, true);
        QList<long> found;
        for (long pos : {0L, 3L, 6L})
            if (!coloursAt(view, pos).isEmpty())
                found << pos;
        QCOMPARE(found, marked);
    }

    // Empty matches are counted and bookmarked but carry no mark; with the
    // bookmark margin hidden the marks come without bookmarks.
    void markAndBookmark()
    {
        ScintillaEditView* view = document("a\n\nb a");
        MwVellox::s_showBookmark = true;
        // "^" matches at the start of each of the three lines, the empty one included. Each match
        // has length zero, so there is no text to colour, but its line still gets a bookmark.
        box(m_win, "markTextBox")->setCurrentText("^");
        check(m_win, "markModeRegularBt");
        click(m_win, "markBookBox");
        QCOMPARE(dialogMessage(m_win), QString("mark finished, total 3 found!"));
        QCOMPARE(bookmarks(view), (QList<int>{0, 1, 2}));
        QVERIFY(coloursAt(view, 0).isEmpty());

        // The bookmarks of the first half have to go, or the check for none below would find them.
        view->bookmarkClearAll();
        MwVellox::s_showBookmark = false;
        check(m_win, "markModeNormalBox");
        box(m_win, "markTextBox")->setCurrentText("a");
        click(m_win, "markBookBox");
        QCOMPARE(dialogMessage(m_win), QString("Please first display the bookmark bar in the view."));
        QVERIFY(bookmarks(view).isEmpty());
        QCOMPARE(coloursAt(view, 5), QList<int>{1});
    }

    void copyRegularResults()
    {
        ScintillaEditView* view = document("a1 B22 b3", FIND_TAB);
        // A known text in the clipboard shows later whether a search without hits left it alone.
        QApplication::clipboard()->setText("before");
        box(m_win, "findComboBox")->setCurrentText("[0-9]+");
        click(m_win, "copyReResultBt");
        QCOMPARE(dialogMessage(m_win), QString("Only regular lookup mode can be used!"));
        check(m_win, "findModeRegularBt");
        click(m_win, "copyReResultBt");
        QCOMPARE(QApplication::clipboard()->text(), QString("1\n22\n3"));
        QCOMPARE(dialogMessage(m_win), QString("find finished, total 3 found! Result in clipboard."));
        box(m_win, "findComboBox")->setCurrentText("q+");
        QApplication::clipboard()->setText("before");
        click(m_win, "copyReResultBt");
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));

        // The Mark tab's options decide, though the text goes through the Find box.
        m_win->setCurrentTab(MARK_TAB);
        // With case ignored "B22" would match as well, so "b3" alone shows that match case was
        // applied.
        box(m_win, "markTextBox")->setCurrentText("b[0-9]+");
        check(m_win, "markModeRegularBt");
        check(m_win, "markMatchCaseBox");
        click(m_win, "copyReMarkResult");
        QCOMPARE(QApplication::clipboard()->text(), QString("b3"));
        QCOMPARE(box(m_win, "findComboBox")->currentText(), QString("b[0-9]+"));
        Q_UNUSED(view);
    }

    void batchCount()
    {
        document("aaa Ab ab");
        // With false, "aa" is taken once from "aaa" and "ab" matches only the last word, 2 in all.
        // With true "Ab" counts too, which makes 3.
        QStringList keys{"aa", "ab"};
        QCOMPARE(m_win->findAtBack(keys, false), 2);
        QCOMPARE(m_win->findAtBack(keys, true), 3);
        QStringList none;
        QCOMPARE(m_win->findAtBack(none, false), 0);
    }

    // Later pairs see what earlier ones wrote; one undo step; bookmarks stay
    // on their lines; a list that changes nothing writes nothing.
    void batchReplace()
    {
        const QByteArray input("x\nline x\nend");
        ScintillaEditView* view = document(input);
        view->bookmarkAdd(2);
        QStringList finds{"x", "y"};
        QStringList replaces{"y", "zz\nzz"};
        m_win->replaceAtBack(finds, replaces, false);
        QCOMPARE(bytesOf(view), QByteArray("zz\nzz\nline zz\nzz\nend"));
        QCOMPARE(bookmarks(view), QList<int>{4});
        view->execute(Sci::SCI_UNDO);
        QCOMPARE(bytesOf(view), input);
        // Nothing is left to undo after one step, so both pairs were in the same undo action.
        QVERIFY(!view->execute(Sci::SCI_CANUNDO));

        QStringList absent{"q"};
        QStringList other{"w"};
        // Makes the present text the unmodified state, so that SCI_GETMODIFY below tells of the
        // next replacement alone.
        view->execute(Sci::SCI_SETSAVEPOINT);
        m_win->replaceAtBack(absent, other, false);
        QVERIFY(!view->execute(Sci::SCI_CANUNDO));
        QVERIFY(!view->execute(Sci::SCI_GETMODIFY));

        view->setReadOnly(true);
        m_win->replaceAtBack(finds, replaces, false);
        QCOMPARE(bytesOf(view), input);
        QCOMPARE(dialogMessage(m_win), QString("The ReadOnly document does not allow replacement."));
    }

    // A keyword listed twice counts twice and marks once, in the current colour.
    void batchMark()
    {
        ScintillaEditView* view = document("ab cd ab");
        MwVellox::s_curMarkColorId = 23;
        // "ab" occurs twice and is listed twice, "zz" is absent: 2 + 2 + 0 = 4.
        QStringList keys{"ab", "ab", "zz"};
        QCOMPARE(m_win->markAtBack(keys), 4);
        QCOMPARE(coloursAt(view, 0), QList<int>{3});
        QCOMPARE(coloursAt(view, 6), QList<int>{3});
        QVERIFY(coloursAt(view, 3).isEmpty());
        // Unlike marking from the dialog, the batch adds nothing to the view's mark records.
        QVERIFY(view->getCurMarkRecord()->isEmpty());
    }

    void batchProgressAbove1000Keywords_data()
    {
        QTest::addColumn<int>("keywords");
        QTest::addColumn<bool>("shown");
        // The limit is exclusive: exactly 1000 keywords run without a progress window, one more
        // brings it up.
        QTest::newRow("1000") << 1000 << false;
        QTest::newRow("1001") << 1001 << true;
    }

    void batchProgressAbove1000Keywords()
    {
        QFETCH(int, keywords);
        QFETCH(bool, shown);
        document("k1 k2 k3");
        QStringList keys;
        // The keywords run from k0 upwards, but only k1, k2 and k3 occur in the text, so the total
        // is 3 for either list length.
        for (int i = 0; i < keywords; ++i)
            keys << QString("k%1").arg(i);
        int total = 0;
        QCOMPARE(progressShownDuring([&] { total = m_win->findAtBack(keys, false); }), shown);
        QCOMPARE(total, 3);
    }
};

QTEST_MAIN(TstFindMarks)
#include "tst_findmarks.moc"
