// Find next and previous: the direction from the buttons and the backward
// box, wrap around and its message, a start between CR and LF, empty matches,
// a look-ahead at the start, F3 with its own options, messages of a hidden dialog, and the backward
// search inside a block.
#include "findfixture.h"

#include <QLineEdit>

// Most tests drive the dialog by its buttons and read the outcome from the view's selection and
// the message. document() has to come first in each test, as it sets m_window and m_win.
class TstFindNext : public QObject {
    Q_OBJECT

    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;

    // Whether the dialog shows decides where messages appear: in the dialog itself, or in the main
    // window's status bar when it is hidden. Tests of call tips or status messages pass false.
    ScintillaEditView* document(const QByteArray& bytes, bool dialogShown = true)
    {
        const FindSetup s = windowWithDocument(bytes);
        m_window = s.window;
        m_win = s.win;
        if (dialogShown)
            m_win->show();
        return s.view;
    }

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }

    void cleanup()
    {
        deleteWindows();
        // The F3 options are static and outlive the window, so f3Literal would otherwise hand its
        // last value to later tests.
        FindWin::s_f3findPropery = 3;
    }

    void direction_data()
    {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("backwardBox");
        QTest::addColumn<long>("start");
        // The search starts from the middle "ab", 3 to 5, so forward ends at 6 and backward at 0.
        // The backward box reverses both buttons; with it checked, the previous button goes
        // forward.
        QTest::newRow("next") << false << false << 6L;
        QTest::newRow("prev") << true << false << 0L;
        QTest::newRow("next, backward box") << false << true << 0L;
        QTest::newRow("prev, backward box") << true << true << 6L;
    }

    void direction()
    {
        QFETCH(bool, previous);
        QFETCH(bool, backwardBox);
        QFETCH(long, start);
        ScintillaEditView* view = document("ab ab ab");
        box(m_win, "findComboBox")->setCurrentText("ab");
        check(m_win, "findBackwardBox", backwardBox);
        check(m_win, "findWrapBox", false);
        select(view, 3, 5);
        click(m_win, previous ? "findTextPrev" : "findTextNext");
        QCOMPARE(selectionOf(view), qMakePair(start, start + 2));
    }

    // Return in the find box finds the next; Ctrl+Return finds all.
    void returnKeys()
    {
        ScintillaEditView* view = document("ab ab");
        QLineEdit* edit = box(m_win, "findComboBox")->lineEdit();
        edit->setText("ab");
        select(view, 0, 0);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(selectionOf(view), qMakePair(0L, 2L));
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(dialogMessage(m_win), QString("find finished, total 2 found!"));
    }

    void wrapAround()
    {
        ScintillaEditView* view = document("x ab y");
        box(m_win, "findComboBox")->setCurrentText("ab");
        // The caret stands at the end of the text, so the match at 2 can be reached only by
        // wrapping.
        select(view, 6, 6);
        // processFindNext is called directly here, not through a button, so the state of the boxes
        // has to be read first. The same is needed again after the wrap box is unchecked.
        m_win->updateParameterFromUI();
        // Starts with a value other than the expected one, so that the check sees what the search
        // wrote.
        FindStatus status = FIND_STATUS_FOUND;
        QVERIFY(m_win->processFindNext(view, SEARCH_FROM_SEL_END, "ab", status, FIND_NEXT_TYPE_FIND, false));
        QCOMPARE(status, FIND_STATUS_WRAP_TO_START);
        QCOMPARE(dialogMessage(m_win), QString("start wrap find text 'ab'"));
        QCOMPARE(selectionOf(view), qMakePair(2L, 4L));

        check(m_win, "findWrapBox", false);
        m_win->updateParameterFromUI();
        // The selection is now 2 to 4; from its end only " y" is left, and without wrapping the
        // search fails.
        QVERIFY(!m_win->processFindNext(view, SEARCH_FROM_SEL_END, "ab", status, FIND_NEXT_TYPE_FIND, false));
        QCOMPARE(status, FIND_STATUS_NOT_FOUND);
        QCOMPARE(dialogMessage(m_win), QString("cant't find next text 'ab'"));
    }

    // The empty-match bits would refuse a match right at the LF of the line end.
    void startBetweenCrAndLf()
    {
        ScintillaEditView* view = document("a\r\nb\r\nb");
        box(m_win, "findComboBox")->setCurrentText("b");
        // Position 2 is between the CR at 1 and the LF at 2, and the wanted "b" starts right after
        // that LF, at 3.
        select(view, 2, 2);
        click(m_win, "findTextNext");
        QCOMPARE(selectionOf(view), qMakePair(3L, 4L));
        // The mask keeps the top three bits of the flags. They are all clear for the start inside
        // the line end; the second search starts at 4, before a whole CR LF, and has its usual
        // 0x40000000 again.
        QCOMPARE(view->execute(Sci::SCI_GETSEARCHFLAGS) & 0xE0000000L, 0L);
        click(m_win, "findTextNext");
        QCOMPARE(view->execute(Sci::SCI_GETSEARCHFLAGS) & 0xE0000000L, 0x40000000L);
    }

    // An empty match is selected with the call tip, and the next search moves on.
    // (The offscreen platform cannot place a call tip while a second window shows.)
    void emptyMatchesMoveOn()
    {
        ScintillaEditView* view = document("ab\ncd", false);
        box(m_win, "findComboBox")->setCurrentText("^");
        check(m_win, "findModeRegularBt");
        select(view, 0, 0);
        QList<long> starts;
        // The line starts are 0 and 3. The first search may take the empty match at the caret, the
        // second has to leave it, and the third wraps back to 0. Without the step onwards the list
        // would be 0, 0, 0.
        for (int i = 0; i < 3; ++i) {
            click(m_win, "findTextNext");
            QCOMPARE(view->execute(Sci::SCI_GETSELECTIONSTART), view->execute(Sci::SCI_GETSELECTIONEND));
            QVERIFY(view->execute(Sci::SCI_CALLTIPACTIVE));
            starts << view->execute(Sci::SCI_GETSELECTIONSTART);
        }
        QCOMPARE(starts, (QList<long>{0, 3, 0}));
    }

    // The regex library's start-of-match shortcut once ruled this match out.
    void lookAheadAtTheStart_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::newRow("any case") << false;
        QTest::newRow("match case") << true;
    }

    void lookAheadAtTheStart()
    {
        QFETCH(bool, matchCase);
        ScintillaEditView* view = document("b");
        // The look-ahead sees the "b" without consuming it, "x?" matches nothing and the last "b"
        // takes 0 to 1. The only possible match thus begins at the very start of the text.
        box(m_win, "findComboBox")->setCurrentText("(?=b)x?b");
        check(m_win, "findModeRegularBt");
        check(m_win, "findMatchCaseBox", matchCase);
        select(view, 0, 0);
        click(m_win, "findTextNext");
        QCOMPARE(selectionOf(view), qMakePair(0L, 1L));
    }

    // F3 searches the text literally with its own whole-word and case bits.
    void f3Literal_data()
    {
        QTest::addColumn<int>("f3pro");
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("start");
        // In the property, bit 1 stands for whole word and bit 2 for match case, so 3 sets both
        // and 0 neither. A start of -1 means that no match is expected.
        QTest::newRow("whole word and case") << 3 << "a.c" << 4L;
        QTest::newRow("ignoring case") << 0 << "A.C" << 4L;
        QTest::newRow("case refuses") << 2 << "A.C" << -1L;
    }

    void f3Literal()
    {
        QFETCH(int, f3pro);
        QFETCH(QString, text);
        QFETCH(long, start);
        ScintillaEditView* view = document("abc a.c");
        // Regular mode is switched on so that F3 has something to ignore: as an expression "a.c"
        // would match "abc" at 0, while the literal text is found only at 4.
        check(m_win, "findModeRegularBt");
        box(m_win, "findComboBox")->setCurrentText(text);
        FindWin::s_f3findPropery = f3pro;
        select(view, 0, 0);
        m_win->findByF3F4ShortCut(0);
        if (start < 0) {
            // A failed search leaves the caret where it was.
            QCOMPARE(selectionOf(view), qMakePair(0L, 0L));
            QCOMPARE(dialogMessage(m_win), QString("cant't find next text '%1'").arg(text));
        } else {
            QCOMPARE(selectionOf(view), qMakePair(start, start + 3));
        }
    }

    void hiddenDialogReportsInMainWindow()
    {
        ScintillaEditView* view = document("x ab", false);
        box(m_win, "findComboBox")->setCurrentText("zz");
        m_win->findNext();
        QCOMPARE(statusMessage(m_window), QString("cant't find next text 'zz'"));
        box(m_win, "findComboBox")->setCurrentText("x");
        // From the end of the text "x" is found only by wrapping, so the wrap message must show up
        // in the status bar too.
        select(view, 4, 4);
        m_win->findNext();
        QCOMPARE(statusMessage(m_window), QString("start wrap find text 'x'"));
        QCOMPARE(selectionOf(view), qMakePair(0L, 1L));
    }

    void invalidRegularExpression()
    {
        ScintillaEditView* view = document("abc");
        check(m_win, "findModeRegularBt");
        box(m_win, "findComboBox")->setCurrentText("a(");
        // A caret away from 0 shows that the failed search did not reset the selection.
        select(view, 1, 1);
        click(m_win, "findTextNext");
        QCOMPARE(dialogMessage(m_win), QString("Find: Invalid regular expression 'a(' or regular search failed"));
        QCOMPARE(selectionOf(view), qMakePair(1L, 1L));
    }

    // Backward inside a block goes on from the match start: both of "abab".
    void backwardInBlock()
    {
        ScintillaEditView* view = document("abab");
        // The position is passed in and updated by the call: backward it becomes the start of the
        // match, so the first call moves it from 4 to 2 and the second looks before 2.
        qint64 position = 4;
        QString text = "ab";
        QCOMPARE(findPrevInCurBlockEdit(view, position, text, 0, false), 0);
        QCOMPARE(position, qint64(2));
        QCOMPARE(findPrevInCurBlockEdit(view, position, text, 0, false), -2);
        // The second call selected the match at 0 to 2 although it returned -2, so that value must
        // not be read as "nothing found".
        QCOMPARE(selectionOf(view), qMakePair(0L, 2L));
        // The forward search starts over from 0. It moves the position to the end of the match, 2,
        // when it returns 0, and leaves it there when it returns -2.
        position = 0;
        QCOMPARE(findInCurBlockEdit(view, position, text, 0, false), 0);
        QCOMPARE(position, qint64(2));
        QCOMPARE(findInCurBlockEdit(view, position, text, 0, false), -2);
        QCOMPARE(position, qint64(2));
    }
};

QTEST_MAIN(TstFindNext)
#include "tst_findnext.moc"
