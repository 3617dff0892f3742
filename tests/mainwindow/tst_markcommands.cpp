// The window's marking commands: the Bookmark menu on the current document,
// the five mark colours with the word highlight that toggles them, and the
// clearing of one marked word or of every mark.
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findrecords.h"
#include "langs/styleset.h"
#include "testfiles.h"
#include "testwindows.h"

#include <QClipboard>
#include <QMenu>
#include <QtTest>

using Sci = QsciScintillaBase;

namespace {

// The lookup compares the visible text exactly, so it finds an entry only while the window shows
// that text, such as "Color 3" in the English interface. `menu` is the menu's object name and must
// exist, as the result of findChild is used directly.
QAction* menuEntry(MwVellox* window, const char* menu, const QString& text)
{
    for (QAction* action : window->findChild<QMenu*>(menu)->actions())
        if (action->text() == text)
            return action;
    // qFatal ends the whole test program, which is why callers can chain trigger() onto the result
    // without testing for null.
    qFatal("no entry %s in %s", qPrintable(text), menu);
    return nullptr;
}

void bookmarkCommand(MwVellox* window, const QString& text)
{
    // Going through the menu entry rather than a window slot also tests that the entry is wired to
    // its command.
    menuEntry(window, "menuBook_Mark", text)->trigger();
}

QList<int> bookmarkedLines(ScintillaEditView* view)
{
    QList<int> lines;
    for (int line = 0; line < view->lines(); ++line)
        if (view->bookmarkPresent(line))
            lines << line;
    return lines;
}

int caretLine(ScintillaEditView* view)
{
    // The line counts from 0, like the numbers from bookmarkedLines, so the two can be compared
    // directly.
    int line = 0;
    int index = 0;
    view->getCursorPosition(&line, &index);
    return line;
}

// The mark colours (indicators 21 to 25) on the character at pos, as 1 to 5.
QList<int> colours(ScintillaEditView* view, int pos)
{
    // Scintilla answers with a bitmap in which bit n stands for indicator n. Colour 1 is therefore
    // tested at bit 21, colour 5 at bit 25, and bits of other indicators are ignored.
    const long on = view->SendScintilla(Sci::SCI_INDICATORALLONFOR, pos);
    QList<int> found;
    for (int colour = 1; colour <= 5; ++colour)
        if (on & (1L << (20 + colour)))
            found << colour;
    return found;
}

// Every position that carries a mark colour.
QList<int> markedPositions(ScintillaEditView* view)
{
    // Scintilla positions are byte offsets. The texts marked in these tests are plain ASCII, so a
    // position is also the index of the character in the string.
    QList<int> found;
    for (int pos = 0; pos < view->length(); ++pos)
        if (!colours(view, pos).isEmpty())
            found << pos;
    return found;
}

// Reads the view's own list of marks, not the indicators drawn in the text. The tests check both,
// because a clear could remove one and leave the other. Each record gives the text and its colour
// as 1 to 5: "cat" marked with indicator 23 reads "cat|3".
QStringList markedTexts(ScintillaEditView* view)
{
    QStringList texts;
    for (FindRecords* record : *view->getCurMarkRecord())
        texts << QString("%1|%2").arg(record->findText).arg(record->markIndicator - 20);
    return texts;
}

QColor iconColour(QAction* entry)
{
    // The entry's icon is a plain square, so the pixel in the middle of its 36 by 36 picture is
    // enough to tell its colour.
    return entry->icon().pixmap(36, 36).toImage().pixelColor(18, 18);
}

} // namespace

// Each test builds its own window, but the current mark colour is a static member of MwVellox and
// the style table is global. Both outlive the window, so a test that changes them affects later
// tests unless they are put back.
class TstMarkCommands : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

    // Opens the text from a file of its own and returns the editor of the tab that is then
    // current. The result is null when openFile fails or the current tab is not a
    // ScintillaEditView. The static counter gives doc1.txt, doc2.txt and so on across all tests,
    // so two calls never ask for the same file name.
    ScintillaEditView* openText(MwVellox* window, const QByteArray& text)
    {
        static int number = 0;
        if (!window->openFile(m_files.make(QString("doc%1.txt").arg(++number), text), -1, -1, -1))
            return nullptr;
        return qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
    }

private slots:
    void initTestCase()
    {
        // The skin is set before the first window exists, so the windows and the colours read from
        // s_global_style in markColourMenu go by the same skin.
        StyleSet::setSkin(0);
        // A failure here makes QtTest skip all the tests, since openText would have no place to
        // write its documents.
        QVERIFY(m_files.isValid());
    }

    // QtTest calls this after every test function and after every data row, also when the row
    // failed.
    void cleanup()
    {
        deleteWindows();
        // Back to colour 1. clearAllMarks ends with colour 5 chosen, and without this line a
        // following test that expects "cat|1" would get "cat|5".
        MwVellox::s_curMarkColorId = 21;
    }

    // Built once; each entry carries its code and key.
    void bookmarkMenu()
    {
        MwVellox* window = makeWindow(true);
        // Other tests trigger bookmark entries without this call, so the window has already filled
        // the menu. Loading it again here must add nothing: a second set of entries would make the
        // list longer than the ten expected.
        window->slot_loadBookMarkMenu();
        QStringList entries;
        for (QAction* action : window->findChild<QMenu*>("menuBook_Mark")->actions())
            entries << QString("%1|%2|%3").arg(action->data().toString(), action->text(),
                                               action->shortcut().toString(QKeySequence::PortableText));
        QCOMPARE(entries, QStringList({"1|Set/Remove BookMark|Ctrl+F2", "2|Next BookMark|F2",
                                       "3|Prev BookMark|Shift+F2", "4|ClearAll BookMark|", "5|Cut BookMark Lines|",
                                       "6|Copy BookMark Lines|", "7|Paste BookMark Lines|",
                                       "8|Delete BookMark Lines|", "9|Delete UnBookMark Lines|", "10|Clip BookMark|"}));
    }

    // Toggling at the caret, and the walk in both directions with wrapping.
    void bookmarkToggleAndWalk()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "l0\nl1\nl2\nl3\nl4\n");
        for (int line : {1, 3, 4}) {
            view->setCursorPosition(line, 1);
            bookmarkCommand(window, "Set/Remove BookMark");
        }
        bookmarkCommand(window, "Set/Remove BookMark");
        QCOMPARE(bookmarkedLines(view), QList<int>({1, 3}));

        view->setCursorPosition(0, 0);
        QList<int> visited;
        for (int step = 0; step < 3; ++step) {
            bookmarkCommand(window, "Next BookMark");
            visited << caretLine(view);
        }
        for (int step = 0; step < 3; ++step) {
            bookmarkCommand(window, "Prev BookMark");
            visited << caretLine(view);
        }
        QCOMPARE(visited, QList<int>({1, 3, 1, 3, 1, 3}));
    }

    // Each row names a menu entry and the state expected after it: the text, the lines still
    // bookmarked and the clipboard. An "X" in the last column means that the command left the
    // clipboard alone.
    void bookmarkLines_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("clipboard");

        const QString all = "l0\nl1\nl2\nl3\nl4\n";
        QTest::newRow("clear all") << "ClearAll BookMark" << all << QList<int>() << "X";
        QTest::newRow("cut") << "Cut BookMark Lines" << "l0\nl2\nl4\n" << QList<int>() << "l1\nl3\n";
        QTest::newRow("copy") << "Copy BookMark Lines" << all << QList<int>({1, 3}) << "l1\nl3\n";
        // The clipboard replaces the content of each bookmarked line, while the line ends and the
        // bookmarks stay.
        QTest::newRow("paste") << "Paste BookMark Lines" << "l0\nX\nl2\nX\nl4\n" << QList<int>({1, 3}) << "X";
        QTest::newRow("delete marked") << "Delete BookMark Lines" << "l0\nl2\nl4\n" << QList<int>() << "X";
        QTest::newRow("delete unmarked") << "Delete UnBookMark Lines" << "l1\nl3\n" << QList<int>({0, 1}) << "X";
        QTest::newRow("invert") << "Clip BookMark" << all << QList<int>({0, 2, 4, 5}) << "X";
    }

    // Lines 1 and 3 bookmarked, "X" on the clipboard.
    void bookmarkLines()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QList<int>, marks);
        QFETCH(QString, clipboard);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "l0\nl1\nl2\nl3\nl4\n");
        view->bookmarkAdd(1);
        view->bookmarkAdd(3);
        QApplication::clipboard()->setText("X");

        bookmarkCommand(window, entry);
        QCOMPARE(view->text(), text);
        QCOMPARE(bookmarkedLines(view), marks);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    // A block page's editor is a text view too, but not a text tab.
    void bookmarksOnlyInTextTabs()
    {
        MwVellox* window = makeWindow(true);
        // Made without a parent; addTab hands the page to the tab widget, which then owns it and
        // deletes it with the window.
        auto* blocks = new BigTextRwEdit(nullptr);
        ScintillaEditView* inner = blocks->getTextEdit();
        inner->setText("a\nb\n");
        // The type is set before the page becomes the current tab, so that anything reacting to
        // the tab change already finds it.
        setDocTypeProperty(blocks, BIG_TEXT_BLOCK_TYPE);
        tabsOf(window)->addTab(blocks, "blocks");
        tabsOf(window)->setCurrentWidget(blocks);

        // Each of these would leave a trace if it reached the inner editor: a bookmark on the
        // caret's line, bookmarks on all the lines, or deleted lines.
        for (const char* entry : {"Set/Remove BookMark", "Clip BookMark", "Delete UnBookMark Lines"})
            bookmarkCommand(window, entry);
        QCOMPARE(inner->text(), QString("a\nb\n"));
        QCOMPARE(bookmarkedLines(inner), QList<int>());
    }

    // Five entries, each an indicator and a square of its colour; the icon
    // follows a changed colour.
    void markColourMenu()
    {
        MwVellox* window = makeWindow(true);
        window->slot_loadMarkColor();
        const QList<QAction*> entries = window->findChild<QMenu*>("menuMark_Color")->actions();
        QStringList shown;
        for (QAction* entry : entries) {
            shown << QString("%1|%2").arg(entry->text(), entry->data().toString());
            QCOMPARE(entry->icon().availableSizes().value(0), QSize(36, 36));
        }
        QCOMPARE(shown, QStringList({"Color 1|21", "Color 2|22", "Color 3|23", "Color 4|24", "Color 5|25"}));
        // The styles of the mark colours stand at 17 to 21 of the global table, in menu order:
        // Color 1 has indicator 21 and style 17, Color 5 has indicator 25 and style 21.
        for (int index = 0; index < 5; ++index)
            QCOMPARE(iconColour(entries.at(index)), StyleSet::s_global_style[17 + index].bgColor);

        // The style table is shared by the whole program, so the changed colour is put back at the
        // end of the test.
        const QColor saved = StyleSet::s_global_style[19].bgColor;
        StyleSet::s_global_style[19].bgColor = QColor(Qt::red);
        // The argument is an index from 0, so 2 means Color 3, whose style is number 19.
        window->changeMarkColor(2);
        // Valid indexes run from 0 to 4. An index past the end must leave the menu as it is, which
        // the unchanged icon of Color 4 helps to show.
        window->changeMarkColor(5);
        QCOMPARE(iconColour(entries.at(2)), QColor(Qt::red));
        QCOMPARE(iconColour(entries.at(3)), StyleSet::s_global_style[20].bgColor);
        StyleSet::s_global_style[19].bgColor = saved;
    }

    // F8 marks every occurrence in the current colour and a second F8 unmarks.
    void wordHighlightToggles()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "cat dog cat\ncat");
        view->setCursorPosition(0, 1);
        window->slot_wordHighlight();
        // The caret is in the first "cat", yet all three are marked: bytes 0 to 2, 8 to 10, and 12
        // to 14 after the newline at 11. They share one record, as the next lines check.
        QCOMPARE(markedPositions(view), QList<int>({0, 1, 2, 8, 9, 10, 12, 13, 14}));
        QCOMPARE(colours(view, 12), QList<int>({1}));
        QCOMPARE(markedTexts(view), QStringList({"cat|1"}));

        window->slot_wordHighlight();
        QCOMPARE(markedPositions(view), QList<int>());
        QCOMPARE(markedTexts(view), QStringList());
    }

    // Choosing another colour with the caret on a marked word re-marks it;
    // choosing the same colour again unmarks it.
    void colourChoiceRemarks()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "cat dog cat");
        // The caret is in the second "cat" this time; the check at position 0 shows that
        // occurrences before it are marked as well.
        view->setCursorPosition(0, 9);
        window->slot_wordHighlight();
        QCOMPARE(colours(view, 0), QList<int>({1}));

        QAction* colour3 = menuEntry(window, "menuMark_Color", "Color 3");
        // Triggering the entry does two things: it makes 23 the current indicator and marks the
        // word at the caret again. The old colour must go, so position 0 carries only 3 and there
        // is still a single record.
        colour3->trigger();
        QCOMPARE(MwVellox::s_curMarkColorId, 23);
        QCOMPARE(colours(view, 0), QList<int>({3}));
        QCOMPARE(colours(view, 8), QList<int>({3}));
        QCOMPARE(markedTexts(view), QStringList({"cat|3"}));

        colour3->trigger();
        QCOMPARE(markedPositions(view), QList<int>());
        QCOMPARE(markedTexts(view), QStringList());
    }

    void wordChoice_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd"); // equal: the caret alone
        QTest::addColumn<QStringList>("marked");
        // Positions 0 to 7 select "cat dog". The selection is marked as it stands, including its
        // space, instead of the single word at the caret.
        QTest::newRow("selection of several words") << 0 << 7 << QStringList({"cat dog|1"});
        QTest::newRow("word at the caret") << 5 << 5 << QStringList({"dog|1"});
        // Position 16 lies within the four spaces before "x", with a blank on either side, so
        // there is no word to take.
        QTest::newRow("caret on blank space") << 16 << 16 << QStringList();
    }

    void wordChoice()
    {
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QFETCH(QStringList, marked);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "cat dog cat dog    x");
        // With equal start and end SCI_SETSEL selects nothing and only places the caret.
        view->SendScintilla(Sci::SCI_SETSEL, selStart, selEnd);
        window->slot_wordHighlight();
        QCOMPARE(markedTexts(view), marked);
        if (marked.isEmpty())
            QCOMPARE(markedPositions(view), QList<int>());
    }

    // F7 clears all five colours and forgets the records; bookmarks stay,
    // and the next F8 marks again.
    void clearAllMarks()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "cat dog cat dog\n");
        view->bookmarkAdd(0);
        view->setCursorPosition(0, 1);
        window->slot_wordHighlight();
        // The caret is now in "dog", which has no mark yet. Choosing Color 5 there marks it at
        // once, without a call of slot_wordHighlight, and leaves the record of "cat" alone.
        view->setCursorPosition(0, 5);
        menuEntry(window, "menuMark_Color", "Color 5")->trigger();
        QCOMPARE(markedTexts(view), QStringList({"cat|1", "dog|5"}));

        window->slot_clearMark();
        QCOMPARE(markedPositions(view), QList<int>());
        QCOMPARE(markedTexts(view), QStringList());
        QCOMPARE(bookmarkedLines(view), QList<int>({0}));

        // The clear leaves the caret in "dog" and Color 5 as the current colour, so this marks
        // "dog" with 5. Position 12 is the start of its second occurrence.
        window->slot_wordHighlight();
        QCOMPARE(markedTexts(view), QStringList({"dog|5"}));
        QCOMPARE(colours(view, 12), QList<int>({5}));
    }

    // One word's mark goes; the others stay.
    void clearOneWord()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = openText(window, "cat dog cat dog\n");
        view->setCursorPosition(0, 1);
        window->slot_wordHighlight();
        view->setCursorPosition(0, 5);
        window->slot_wordHighlight();

        // The word is taken from the caret, which is still in "dog". Position 4 is the start of
        // that word and position 8 the start of the second "cat".
        window->clearWordHighlight(view);
        QCOMPARE(markedTexts(view), QStringList({"cat|1"}));
        QCOMPARE(colours(view, 4), QList<int>());
        QCOMPARE(colours(view, 8), QList<int>({1}));

        // A null view stands for the current tab; an unknown text does nothing.
        window->clearHighlightWord("bird", nullptr);
        QCOMPARE(markedTexts(view), QStringList({"cat|1"}));
        window->clearHighlightWord("cat", nullptr);
        QCOMPARE(markedPositions(view), QList<int>());
        QCOMPARE(markedTexts(view), QStringList());
    }

    // A block page is marked and cleared in its editor; the clear of one text
    // by the find window knows text tabs only.
    void blockPageMarks()
    {
        MwVellox* window = makeWindow(true);
        auto* blocks = new BigTextRwEdit(nullptr);
        ScintillaEditView* inner = blocks->getTextEdit();
        inner->setText("cat dog cat");
        setDocTypeProperty(blocks, BIG_TEXT_BLOCK_TYPE);
        tabsOf(window)->addTab(blocks, "blocks");
        tabsOf(window)->setCurrentWidget(blocks);

        // After setText the caret is at the start of the text, so the word marked is "cat".
        window->slot_wordHighlight();
        QCOMPARE(markedTexts(inner), QStringList({"cat|1"}));
        window->clearHighlightWord("cat", nullptr);
        QCOMPARE(markedTexts(inner), QStringList({"cat|1"}));
        window->slot_clearMark();
        QCOMPARE(markedPositions(inner), QList<int>());
        QCOMPARE(markedTexts(inner), QStringList());
    }
};

// The macro creates the QApplication that the widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMarkCommands)
#include "tst_markcommands.moc"
