// The line, case, tab and space, sort and column commands of the main window
// on a small document: the resulting bytes, one undo step restoring every
// byte, the refusals by document kind, and the steps added to a recording.
#include "app/vlxsetting.h"
#include "testsupport.h"
#include "testdocuments.h"
#include "testfiles.h"
#include "tools/columnedit.h"

#include <QRandomGenerator>
#include <QShortcut>
#include <QtTest>

using namespace testsupport;
using B = QsciScintillaBase;

namespace {

// How the table's selection columns are applied.
enum SelectionKind { CaretAt = 0, Stream = 1, Rectangle = 2, TwoStreams = 3 };

// Sets tab stops every four columns, which the expected texts of the tab and space tests are based
// on. The line end mode does not convert the text; it decides which line end a command inserts, so
// documents with CR LF need it set.
ScintillaEditView* newDocument(MwVellox* window, const QByteArray& bytes)
{
    ScintillaEditView* view = newTextDocument(window, bytes);
    view->execute(B::SCI_SETTABWIDTH, 4);
    if (bytes.contains("\r\n"))
        view->execute(B::SCI_SETEOLMODE, B::SC_EOL_CRLF);
    return view;
}

// Positions are byte offsets, not characters. The anchor is ignored for CaretAt, and TwoStreams
// adds a second selection of the same length six bytes further on: 0 to 3 also selects 6 to 9.
void select(ScintillaEditView* view, int kind, long anchor, long caret)
{
    switch (kind) {
    case CaretAt:
        view->execute(B::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        break;
    case Stream:
        view->execute(B::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
        break;
    case Rectangle:
        view->execute(B::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
        view->execute(B::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret));
        break;
    case TwoStreams:
        // These two messages take the caret before the anchor, the reverse of SCI_SETSEL above.
        view->execute(B::SCI_SETSELECTION, static_cast<unsigned long>(caret), anchor);
        view->execute(B::SCI_ADDSELECTION, static_cast<unsigned long>(caret + 6), anchor + 6);
        break;
    }
}

} // namespace

// Most tests create a window and a document, set a selection, run a slot and compare the bytes,
// and many of them go on to check undo. The tables name slots as text and the tests invoke them by
// that name, so one test body serves many commands.
class TstEditCommands : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:

    void cleanup()
    {
        deleteWindows();
    }

    // Each row gives a slot, the text, a selection and the bytes expected after the command. A row
    // whose expected bytes equal its text also states that the command leaves no undo step.
    // Offsets count bytes: 0 to 8 in the first row covers "abc d", the two-byte é and f, and stops
    // before the line end.
    void commands_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("expected");

        // Case, on the selection only; bytes that are no UTF-8 stay as they are.
        QTest::newRow("upper, selection") << QByteArray("slot_uppercase") << QByteArray("abc d\xc3\xa9" "f\nxyz") << 1
                                          << 0 << 8 << QByteArray("ABC D\xc3\x89" "F\nxyz");
        QTest::newRow("lower, nothing selected") << QByteArray("slot_lowercase") << QByteArray("ABC") << 0 << 0 << 1
                                                 << QByteArray("ABC");
        QTest::newRow("proper") << QByteArray("slot_properCase") << QByteArray("hello wORLD") << 1 << 0 << 11
                                << QByteArray("Hello World");
        // The length is given because a byte array built from a plain literal would end at the
        // NUL.
        QTest::newRow("invert, NUL inside") << QByteArray("slot_invertCase") << QByteArray("aB\0cD", 5) << 1 << 0
                                            << 5 << QByteArray("Ab\0Cd", 5);

        // Tabs and spaces, tab width 4.
        QTest::newRow("tab to space") << QByteArray("slot_tabToSpace") << QByteArray("a\tb") << 0 << 0 << 0
                                      << QByteArray("a   b");
        // Two é fill columns 0 and 1, so the tab becomes two spaces up to column 4. Counted as
        // bytes they would already fill four columns and the tab would become four spaces. The tab
        // on the second line starts at column 0 and gives four.
        QTest::newRow("tab to space counts characters")
            << QByteArray("slot_tabToSpace") << QByteArray("\xc3\xa9\xc3\xa9\tb\n\t") << 0 << 0 << 0
            << QByteArray("\xc3\xa9\xc3\xa9  b\n    ");
        // The NUL counts as one character, so the first tab starts at column 3 and becomes one
        // space. The second starts after c at column 5 and becomes three, up to column 8.
        QTest::newRow("tab to space after NUL") << QByteArray("slot_tabToSpace") << QByteArray("ab\0\tc\td", 7) << 0
                                                << 0 << 0 << QByteArray("ab\0 c   d", 9);
        QTest::newRow("tab to space without tabs") << QByteArray("slot_tabToSpace") << QByteArray("a  b") << 0 << 0
                                                   << 0 << QByteArray("a  b");
        QTest::newRow("all: four spaces") << QByteArray("slot_spaceToTabAll") << QByteArray("    x") << 0 << 0 << 0
                                          << QByteArray("\tx");
        // The first four spaces reach the stop at column 4 and become a tab; the fifth stays.
        QTest::newRow("all: five spaces") << QByteArray("slot_spaceToTabAll") << QByteArray("     x") << 0 << 0 << 0
                                          << QByteArray("\t x");
        // The two spaces after ab run from column 2 to the stop at 4 and become a tab. The tab
        // that was there follows unchanged, so c keeps its column.
        QTest::newRow("all: spaces before a tab")
            << QByteArray("slot_spaceToTabAll") << QByteArray("ab  \tc\r\n    y") << 0 << 0 << 0
            << QByteArray("ab\t\tc\r\n\ty");
        // A single space that just reaches the stop stays a space. With a second space behind it,
        // the first becomes a tab and the second stays.
        QTest::newRow("all: one space at the stop") << QByteArray("slot_spaceToTabAll") << QByteArray("abc x\nabc  x")
                                                    << 0 << 0 << 0 << QByteArray("abc x\nabc\t x");
        // The first run ends at column 2, before the stop. The four spaces after x are not
        // leading, so they stay too.
        QTest::newRow("leading: first run short") << QByteArray("slot_spaceToTabLeading")
                                                  << QByteArray("  x    y") << 0 << 0 << 0 << QByteArray("  x    y");
        // A line that begins with a tab is left alone, even with four spaces behind the tab.
        QTest::newRow("leading: after a tab") << QByteArray("slot_spaceToTabLeading") << QByteArray("\t    x") << 0
                                              << 0 << 0 << QByteArray("\t    x");
        // Here the line begins with spaces: two spaces and the tab reach column 4, the next four
        // spaces reach column 8, so the indent becomes two tabs. The spaces between x and y stay.
        QTest::newRow("leading: spaces, tab, spaces")
            << QByteArray("slot_spaceToTabLeading") << QByteArray("  \t    x    y\n    z") << 0 << 0 << 0
            << QByteArray("\t\tx    y\n\tz");

        // Lines.
        QTest::newRow("remove duplicates") << QByteArray("slot_removeDupLine") << QByteArray("a\nb\na\nc\nb") << 0
                                           << 0 << 0 << QByteArray("a\nb\nc");
        QTest::newRow("duplicate line") << QByteArray("slot_dupCurLine") << QByteArray("one\ntwo") << 0 << 0 << 1
                                        << QByteArray("one\none\ntwo");
        // The selection of five bytes ends after c, so three lines are joined with one space
        // between them and d keeps its own line.
        QTest::newRow("join three lines") << QByteArray("slot_joinLines") << QByteArray("a\nb\nc\nd") << 1 << 0 << 5
                                          << QByteArray("a b c\nd");
        QTest::newRow("join one line") << QByteArray("slot_joinLines") << QByteArray("a\nb") << 0 << 0 << 1
                                       << QByteArray("a\nb");
        QTest::newRow("move down") << QByteArray("slot_moveDownCurLine") << QByteArray("1\n2\n3") << 0 << 0 << 0
                                   << QByteArray("2\n1\n3");
        QTest::newRow("move up") << QByteArray("slot_moveUpCurLine") << QByteArray("1\n2\n3") << 0 << 0 << 4
                                 << QByteArray("1\n3\n2");
        // The caret is on the second line, and the inserted line end is CR LF because
        // newDocument() set that mode.
        QTest::newRow("blank above, CR LF") << QByteArray("slot_insertBlankAbvCur") << QByteArray("a\r\nb") << 0 << 0
                                            << 3 << QByteArray("a\r\n\r\nb");
        // The last line has no line end, so the blank line below it is made by adding one at the
        // end of the text.
        QTest::newRow("blank below") << QByteArray("slot_insertBlankBelCur") << QByteArray("a\nb") << 0 << 0 << 3
                                     << QByteArray("a\nb\n");

        // Sorting: the whole document, a selection of lines, a rectangle.
        const QByteArray lines("b\nC\na");
        // Capital letters have lower codes than small ones, so C comes before a. With case
        // ignored, in the next row, C comes last.
        QTest::newRow("ascending") << QByteArray("slot_sortLexAsc") << lines << 0 << 0 << 0 << QByteArray("C\na\nb");
        QTest::newRow("ascending, case ignored") << QByteArray("slot_sortLexAscIgnCase") << lines << 0 << 0 << 0
                                                 << QByteArray("a\nb\nC");
        QTest::newRow("descending") << QByteArray("slot_sortLexDesc") << lines << 0 << 0 << 0
                                    << QByteArray("b\na\nC");
        QTest::newRow("descending, case ignored") << QByteArray("slot_sortLexDescIngCase") << lines << 0 << 0 << 0
                                                  << QByteArray("C\nb\na");
        QTest::newRow("reverse") << QByteArray("slot_reverseLineOrder") << lines << 0 << 0 << 0
                                 << QByteArray("a\nC\nb");
        // The selection starts after the c, yet the whole line of c is sorted along with the
        // others.
        QTest::newRow("sort three selected lines") << QByteArray("slot_sortLexAsc") << QByteArray("z\nc\nb\na") << 1
                                                   << 3 << 7 << QByteArray("z\na\nb\nc");
        QTest::newRow("sort inside one line") << QByteArray("slot_sortLexAsc") << QByteArray("z\nc\nb") << 1 << 2
                                              << 3 << QByteArray("z\nc\nb");
        // The rectangle covers column 2 on three lines, so the keys are 3, 1 and 2. Whole lines
        // move, not just the selected column.
        QTest::newRow("sort a rectangle") << QByteArray("slot_sortLexAsc") << QByteArray("ab3x\ncd1y\nef2z") << 2
                                          << 2 << 13 << QByteArray("cd1y\nef2z\nab3x");
        // Columns are characters: the rectangle keys on the digits after two é.
        const QByteArray ee("\xc3\xa9\xc3\xa9");
        // Each line is seven bytes long with its line end, so offset 4 is the first digit and 19
        // lies just after the last one. Both edges are at columns 2 and 3, as in the row above.
        QTest::newRow("sort a rectangle after multi-byte characters")
            << QByteArray("slot_sortLexAsc") << ee + "3a\n" + ee + "1b\n" + ee + "2c" << 2 << 4 << 19
            << ee + "1b\n" + ee + "2c\n" + ee + "3a";
        QTest::newRow("two selections are not sorted") << QByteArray("slot_sortLexAsc")
                                                       << QByteArray("c\nb\na\nf\ne\nd") << 3 << 0 << 3
                                                       << QByteArray("c\nb\na\nf\ne\nd");
    }

    void commands()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QByteArray, expected);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, text);
        select(view, kind, anchor, caret);

        // The lookup by name fails for a slot that does not exist, so a misspelt row stops here.
        QVERIFY(QMetaObject::invokeMethod(window, slot.constData()));
        QCOMPARE(bytesOf(view), expected);
        // An unchanged text must not leave an empty undo step behind either.
        if (expected == text) {
            QVERIFY(!view->isUndoAvailable());
            return;
        }
        // One undo has to restore every byte and leave nothing more to undo, which shows that the
        // command was a single step.
        window->slot_undo();
        QCOMPARE(bytesOf(view), text);
        QVERIFY(!view->isUndoAvailable());
    }

    // Lines are split no wider than the long-line edge, wrapped or not;
    // only line ends are added, as one undo step.
    void splitAtEdge_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("not wrapped") << false;
        QTest::newRow("wrapped") << true;
    }

    void splitAtEdge()
    {
        QFETCH(bool, wrapped);
        MwVellox* window = makeWindow(true);
        const QByteArray text("aaaa bbbb cccc dddd eeee ffff\nee ff");
        ScintillaEditView* view = newDocument(window, text);
        // Without a lexer the text uses the editor's own styles. SCI_STYLECLEARALL copies the
        // default style to the others, so the font must be set before it. A fixed-width font makes
        // the edge column correspond to a number of characters.
        view->setLexer(nullptr);
        view->setWrapMode(wrapped ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
        view->execute(B::SCI_STYLESETFONT, B::STYLE_DEFAULT, reinterpret_cast<long>("DejaVu Sans Mono"));
        view->execute(B::SCI_STYLECLEARALL);
        view->execute(B::SCI_SETEDGEMODE, B::EDGE_LINE);
        view->execute(B::SCI_SETEDGECOLUMN, 11);
        // The selection lies inside the first line, so only that line is split.
        select(view, Stream, 2, 3);
        window->slot_splitLines();

        const QList<QByteArray> lines = bytesOf(view).split('\n');
        // The first line has 29 characters and needs at least three pieces of up to 12; with the
        // untouched second line that makes at least four lines.
        QVERIFY2(lines.size() > 3, bytesOf(view).constData());
        // Spaces at the break are not counted, and one character beyond the edge column of 11 is
        // allowed.
        for (const QByteArray& line : lines)
            QVERIFY2(line.trimmed().size() <= 12, line.constData());
        // Joined without separators, the pieces must give back the first line with its spaces, so
        // no byte was replaced by a line end.
        QCOMPARE(lines.mid(0, lines.size() - 1).join(), text.left(text.indexOf('\n')));
        QCOMPARE(lines.last(), QByteArray("ee ff"));
        // The wrap mode must be the same after the command as before it.
        QCOMPARE(int(view->execute(B::SCI_GETWRAPMODE)), wrapped ? int(B::SC_WRAP_WORD) : int(B::SC_WRAP_NONE));
        window->slot_undo();
        QCOMPARE(bytesOf(view), text);

        // Several selections are not split.
        select(view, TwoStreams, 0, 2);
        window->slot_splitLines();
        QCOMPARE(bytesOf(view), text);
    }

    void bookmarkDuplicates()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, "a\nb\na\nc\nb");
        window->on_bookmark_duplines();
        QList<int> marked;
        for (int line = 0; line < 5; ++line)
            if (view->bookmarkPresent(line))
                marked << line;
        QCOMPARE(marked, (QList<int>{2, 4}));
        QCOMPARE(bytesOf(view), QByteArray("a\nb\na\nc\nb"));
    }

    // The sorted lines stay selected as whole lines.
    void sortKeepsSelection()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, "z\ncc\nb\naa\ny");
        // The selection runs from inside cc to the end of aa. After sorting it starts at 2, the
        // start of the first sorted line, and ends at 9, just before that block's final line end.
        select(view, Stream, 3, 9);
        window->slot_sortLexAsc();
        QCOMPARE(bytesOf(view), QByteArray("z\naa\nb\ncc\ny"));
        QCOMPARE(view->execute(B::SCI_GETSELECTIONSTART), 2);
        QCOMPARE(view->execute(B::SCI_GETSELECTIONEND), 9);
    }

    // Over generated ASCII lines the result is what expand(1) makes of them.
    void tabToSpaceMatchesExpand()
    {
        // The fixed seed gives the same text on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        QByteArray text;
        const char pieces[] = {'\t', ' ', 'a', 'b', 'c', '\n'};
        for (int i = 0; i < 4000; ++i)
            text += pieces[random.bounded(int(sizeof pieces))];
        TestFiles files;
        const QString path = files.make("tabs.txt", text);
        QByteArray expanded;
        // The tab width passed here must match the one set by newDocument(). The pieces are all
        // ASCII, so bytes and characters count the same in both programs.
        QCOMPARE(run("expand", {"-t", "4", path}, &expanded), 0);

        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, text);
        window->slot_tabToSpace();
        QCOMPARE(bytesOf(view), expanded);
    }

    void tabToSpaceCaret_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("after");
        QTest::newRow("after the a") << 1 << 1;
        // The tab of one byte becomes three spaces, so a caret behind it moves two bytes to the
        // right. A caret before the tab keeps its position.
        QTest::newRow("after the tab") << 2 << 4;
        QTest::newRow("at the end") << 3 << 5;
    }

    void tabToSpaceCaret()
    {
        QFETCH(int, caret);
        QFETCH(int, after);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, "a\tb");
        view->execute(B::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        window->slot_tabToSpace();
        QCOMPARE(view->execute(B::SCI_GETCURRENTPOS), after);
    }

    // A caret inside a run of spaces that becomes a tab goes before the tab.
    void spaceToTabCaretInsideRun()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, "x   yz");
        // The three spaces from column 1 to the stop at 4 become one tab. Offset 2 lies between
        // them, so the caret goes back to offset 1, before the tab.
        view->execute(B::SCI_GOTOPOS, 2);
        window->slot_spaceToTabAll();
        QCOMPARE(bytesOf(view), QByteArray("x\tyz"));
        QCOMPARE(view->execute(B::SCI_GETCURRENTPOS), 1);
    }

    // The steps column lists the numbers that the command adds to the recording. A step does not
    // depend on a change of the text in every case: joining a single line and converting absent
    // leading spaces are still recorded, while tab to space without a tab is not.
    void macroSteps_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("join on one line") << QByteArray("slot_joinLines") << QByteArray("a b") << QList<int>{4};
        QTest::newRow("tab to space") << QByteArray("slot_tabToSpace") << QByteArray("\ta") << QList<int>{1};
        QTest::newRow("tab to space, no tab") << QByteArray("slot_tabToSpace") << QByteArray("a") << QList<int>{};
        QTest::newRow("leading spaces") << QByteArray("slot_spaceToTabLeading") << QByteArray("a")
                                        << QList<int>{2};
        QTest::newRow("all spaces") << QByteArray("slot_spaceToTabAll") << QByteArray("    a") << QList<int>{3};
    }

    void macroSteps()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, steps);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window, text);
        QList<int> recorded;
        // The signal also reports the editor's own recordable messages, such as text edits, so
        // only message 5003 is collected.
        connect(view, &B::SCN_MACRORECORD, this, [&recorded](unsigned int msg, unsigned long wParam, void*) {
            if (msg == 5003)
                recorded << int(wParam);
        });
        view->execute(B::SCI_STARTRECORD);
        QVERIFY(QMetaObject::invokeMethod(window, slot.constData()));
        view->execute(B::SCI_STOPRECORD);
        QCOMPARE(recorded, steps);
        // Not recording: nothing is added.
        recorded.clear();
        // The same slot runs again after recording was stopped, and the list must stay empty.
        QVERIFY(QMetaObject::invokeMethod(window, slot.constData()));
        QCOMPARE(recorded, QList<int>{});
    }

    // The line commands refuse with the notice in each row. The others do so only for a read-only
    // text document and stay silent for the two other kinds.
    void refusals_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<bool>("notice");
        const QList<QByteArray> lineCommands = {"slot_dupCurLine",       "slot_splitLines",      "slot_joinLines",
                                                "slot_moveDownCurLine",  "slot_insertBlankAbvCur", "slot_sortLexAsc",
                                                "slot_removeDupLine"};
        const QList<QByteArray> ownCheck = {"slot_uppercase", "slot_randomCase", "slot_tabToSpace",
                                            "slot_spaceToTabLeading"};
        // Two kinds with 11 commands each give 22 rows, and the read-only loop below adds 11 more.
        for (VlxDocType type : {HEX_TYPE, QUICK_TEXT_TYPE}) {
            for (const QByteArray& slot : lineCommands)
                QTest::addRow("%s in kind %d", slot.constData(), int(type)) << int(type) << slot << true;
            for (const QByteArray& slot : ownCheck)
                QTest::addRow("%s in kind %d", slot.constData(), int(type)) << int(type) << slot << false;
        }
        // A read-only text document refuses every command with the notice.
        for (const QByteArray& slot : lineCommands + ownCheck)
            QTest::addRow("%s read-only", slot.constData()) << int(TXT_TYPE) << slot << true;
    }

    void refusals()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, slot);
        QFETCH(bool, notice);
        MwVellox* window = makeWindow(true);
        const QByteArray text("b\ta\nb\ta\n    c");
        // The text has tabs, leading spaces and a repeated line, so the commands would find
        // something to change if they were not refused.
        ScintillaEditView* view = newDocument(window, text);
        // For the other kinds the text document stays open behind the current tab. The checks at
        // the end then show that the command did not reach it either.
        view->execute(B::SCI_SELECTALL);
        if (type == TXT_TYPE)
            view->setReadOnly(true);
        else
            tabsOf(window)->setCurrentWidget(addKindTab(window, VlxDocType(type), "/tmp/other"));
        // Clears the status bar, so that a message from setting up the window is not taken for the
        // notice.
        window->showMessage(QString(), 0);

        QVERIFY(QMetaObject::invokeMethod(window, slot.constData()));
        QCOMPARE(statusMessage(window),
                 notice ? QString("The ReadOnly document does not allow this operation.") : QString());
        QCOMPARE(bytesOf(view), text);
        QVERIFY(!view->isUndoAvailable());
    }

    // One column editor per window; shown again at its place, and Esc still closes it.
    void columnEditorReused()
    {
        MwVellox* window = makeWindow(true);
        newDocument(window, "a\nb");
        window->show();
        window->slot_columnBlockEdit();
        auto* editor = window->findChild<ColumnEdit*>();
        QVERIFY(editor && editor->isVisible() && editor->isWindow());
        // The editor is expected 480 pixels right of and 100 below the top left corner of the
        // window's contents, in screen coordinates.
        const QPoint place = window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100);
        QCOMPARE(editor->pos(), place);
        // Moved and hidden first, so the second call has to both show the editor and put it back
        // in place.
        editor->move(place + QPoint(30, 30));
        editor->hide();

        window->slot_columnBlockEdit();
        QCOMPARE(window->findChildren<ColumnEdit*>().size(), 1);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->pos(), place);
        // Opening it again must not add a second shortcut to the same editor.
        QCOMPARE(editor->findChildren<QShortcut*>().size(), 1);

        // The pointer becomes null when the editor is destroyed, which may happen only after
        // close() has returned, hence the wait. The plain pointer must not be used after this.
        QPointer<ColumnEdit> guard(editor);
        editor->close();
        QVERIFY(waitFor([&] { return guard.isNull(); }));
        // With the old editor gone, the command has to create a new one.
        window->slot_columnBlockEdit();
        QVERIFY(window->findChild<ColumnEdit*>());
    }

    void columnModeTips()
    {
        MwVellox* window = makeWindow(true);
        QString title;
        // The answer is set up before the command, because the modal box holds up the call until
        // it is closed. The title is read while the box is still open.
        ModalAnswer answer("OK", [&title](QWidget* box) { title = box->windowTitle(); });
        window->slot_column_mode();
        QVERIFY(answer.answered());
        QCOMPARE(title, QString("Column Edit Mode Tips"));
        // White space around the message is not compared.
        QCOMPARE(answer.seenText().trimmed(),
                 QString("\"ALT+Mouse Click\" or \"Alt+Shift+Arrow keys\" Switch to mode!"));
    }
};

QTEST_MAIN(TstEditCommands)
#include "tst_editcommands.moc"
