// Moving selected lines on column and multiple selections: the whole lines
// covered move as one block, whoever sends the command.
#include "qscimacroext.h"
#include "qsciscintillaext.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QtTest>

namespace {

using Base = QsciScintillaBase;

// How a case makes its selection over lines first to last.
enum class Pick {
    // The picks differ in where anchor and caret lie and how wide the selection is, yet each
    // touches lines first to last, so a move must give the same text for all of them.
    Stream,          // an ordinary selection of the whole lines
    ColumnKeys,      // Alt+Shift+Down from the start of the first line
    ColumnKeysWide,  // Alt+Shift+Right first, then Alt+Shift+Down
    ColumnPageDown,  // Alt+Shift+PageDown from the start of the first line
    ColumnMessages,  // rectangle anchor on the last line, caret on the first
    Multiple,        // one character selected on the first and on the last line
    Carets,          // empty selections on the first and the last line
};

// The ways a move command can reach the widget. Each takes a different path into Scintilla, and
// the block must move the same way on every one.
enum class Sender { Message, DirectFunction, Key, Macro };

// One selection to try in both directions. Lines count from 0 and last is included; width is the
// number of characters in each line.
struct Case {
    const char* name;
    int lines;
    int width;
    Pick pick;
    int first;
    int last;
};

// Line i is one letter repeated, so makeLines(3, 2) gives "aa", "bb", "cc". Distinct letters show
// in a failed comparison which line went where.
QList<QByteArray> makeLines(int count, int width)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines << QByteArray(width, char('a' + i));
    return lines;
}

// What moving lines first..last one step gives, and where the block starts then.
QList<QByteArray> moved(QList<QByteArray> lines, int first, int last, bool up, int* newFirst)
{
    *newFirst = first;
    if (up && first > 0) {
        lines.insert(last, lines.takeAt(first - 1));
        *newFirst = first - 1;
    } else if (!up && last + 1 < lines.size()) {
        lines.insert(first, lines.takeAt(last + 1));
        *newFirst = first + 1;
    }
    return lines;
}

long lineStart(const QsciScintillaExt& view, int line)
{
    return view.SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

// The position before the line-end characters, so a selection up to here doesn't include the line
// break.
long lineEnd(const QsciScintillaExt& view, int line)
{
    return view.SendScintilla(Base::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

// Compares the document's bytes themselves, without a conversion through QString.
QByteArray allBytes(const QsciScintillaExt& view)
{
    return view.rawBytes(0, view.SendScintilla(Base::SCI_GETLENGTH));
}

// Leaves the view with the selection that pick asks for. The key cases go through real key events,
// so they depend on the caret position set first.
void select(QsciScintillaExt& view, Pick pick, int first, int last)
{
    const Qt::KeyboardModifiers column = Qt::AltModifier | Qt::ShiftModifier;
    // Drops any earlier selection and puts the caret in column 0 of the first line, where the
    // column keys start to extend.
    view.SendScintilla(Base::SCI_GOTOPOS, static_cast<unsigned long>(lineStart(view, first)));
    switch (pick) {
    case Pick::Stream:
        // SCI_SETSELECTION takes the caret first and the anchor second, so this selects forwards
        // from the start of the block.
        view.SendScintilla(Base::SCI_SETSELECTION, static_cast<unsigned long>(lineEnd(view, last)),
                           lineStart(view, first));
        break;
    case Pick::ColumnKeysWide:
        // One step right makes the rectangle a character wide before it grows down. Without it, as
        // in ColumnKeys, the rectangle has no width and holds no text, but still covers the lines.
        QTest::keyClick(&view, Qt::Key_Right, column);
        Q_FALLTHROUGH();
    case Pick::ColumnKeys:
        for (int i = first; i < last; ++i)
            QTest::keyClick(&view, Qt::Key_Down, column);
        break;
    case Pick::ColumnPageDown:
        // A single page down runs to the end of these short texts, so cases with this pick must
        // have the last line of the text as last.
        QTest::keyClick(&view, Qt::Key_PageDown, column);
        break;
    case Pick::ColumnMessages:
        // Built from the bottom up, with the caret above the anchor, so a move can't rely on the
        // anchor being on the first line.
        view.SendScintilla(Base::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(lineEnd(view, last)));
        view.SendScintilla(Base::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(lineStart(view, first) + 1));
        break;
    case Pick::Multiple:
    case Pick::Carets: {
        // The two picks differ in this width alone: with 0 both selections are bare carets.
        const long width = pick == Pick::Multiple ? 1 : 0;
        view.SendScintilla(Base::SCI_SETMULTIPLESELECTION, 1UL);
        // SCI_SETSELECTION replaces whatever is selected, so it has to come before the selection
        // that is added.
        view.SendScintilla(Base::SCI_SETSELECTION, static_cast<unsigned long>(lineStart(view, first) + width),
                           lineStart(view, first));
        // Starts in column 1 rather than 0, so the selections don't line up as a column. Reaching
        // column 2 needs lines of at least two characters.
        view.SendScintilla(Base::SCI_ADDSELECTION, static_cast<unsigned long>(lineStart(view, last) + 1 + width),
                           lineStart(view, last) + 1);
        break;
    }
    }
}

// Sends msg, one of the two move commands, by the given route. The key route treats anything other
// than the move up as the move down.
void send(QsciScintillaExt& view, Sender sender, unsigned int msg)
{
    switch (sender) {
    case Sender::Message:
        view.SendScintilla(msg);
        break;
    case Sender::DirectFunction: {
        // Scintilla hands out a function and an object pointer for calls that don't go through
        // SendScintilla. The two belong together and must come from the same view.
        const auto fn = reinterpret_cast<QsciScintillaExt::DirectFunction>(
            view.SendScintillaPtrResult(Base::SCI_GETDIRECTFUNCTION));
        fn(reinterpret_cast<std::intptr_t>(view.SendScintillaPtrResult(Base::SCI_GETDIRECTPOINTER)), msg, 0, 0);
        break;
    }
    case Sender::Key: {
        // A user's own key for the command, as the shortcut settings give one.
        const auto command = msg == Base::SCI_MOVESELECTEDLINESUP ? QsciCommand::MoveSelectedLinesUp
                                                                   : QsciCommand::MoveSelectedLinesDown;
        const int key = msg == Base::SCI_MOVESELECTEDLINESUP ? Qt::Key_Up : Qt::Key_Down;
        // Binds the key first, so the test doesn't depend on which default key, if any, the
        // command has.
        view.standardCommands()->find(command)->setKey(key | Qt::CTRL | Qt::SHIFT);
        QTest::keyClick(&view, Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
        break;
    }
    case Sender::Macro: {
        // A macro of one recorded command: the message number, then ":0".
        QsciMacroExt macro(QString::number(msg) + QStringLiteral(":0"), &view);
        // A failed comparison here returns from this helper but not from the test, which goes on
        // and is still reported as failed.
        QCOMPARE(macro.play(), 0);
        break;
    }
    }
}

} // namespace

// One test tries many selections through a single sender, the other tries each sender on a single
// selection.
class TestLineCommands : public QObject
{
    Q_OBJECT

private slots:
    void moveCoversWholeLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("up");
        // Top, middle and end matter because a block at an edge has no line to change places with
        // in one direction. Those cases expect unchanged text.
        const Case cases[] = {
            {"ordinary selection, middle", 5, 2, Pick::Stream, 1, 2},
            {"ordinary selection, top", 5, 2, Pick::Stream, 0, 1},
            {"ordinary selection, end", 5, 2, Pick::Stream, 3, 4},
            {"two-line column, whole text", 2, 1, Pick::ColumnKeys, 0, 1},
            {"two-line column, top", 5, 2, Pick::ColumnKeys, 0, 1},
            {"two-line column, middle", 5, 2, Pick::ColumnKeys, 2, 3},
            {"two-line column, end", 5, 2, Pick::ColumnKeys, 3, 4},
            {"three-line column, top", 6, 2, Pick::ColumnKeys, 0, 2},
            {"three-line column, middle", 6, 2, Pick::ColumnKeys, 1, 3},
            {"three-line column, end", 6, 2, Pick::ColumnKeys, 3, 5},
            {"wide column, top", 5, 2, Pick::ColumnKeysWide, 0, 1},
            {"wide column, middle", 5, 2, Pick::ColumnKeysWide, 1, 3},
            {"wide column, end", 5, 2, Pick::ColumnKeysWide, 3, 4},
            {"column to the page end", 2, 2, Pick::ColumnPageDown, 0, 1},
            {"column to the page end, middle", 5, 2, Pick::ColumnPageDown, 2, 4},
            {"column by messages, middle", 5, 3, Pick::ColumnMessages, 1, 3},
            {"column by messages, end", 5, 3, Pick::ColumnMessages, 2, 4},
            {"multiple selections, top", 5, 2, Pick::Multiple, 0, 1},
            {"multiple selections apart, middle", 6, 2, Pick::Multiple, 1, 4},
            {"multiple selections, end", 5, 2, Pick::Multiple, 3, 4},
            {"multiple carets, middle", 5, 2, Pick::Carets, 1, 3},
            {"long lines column, top", 4, 10000, Pick::ColumnKeys, 0, 1},
            {"long lines column, middle", 4, 10000, Pick::ColumnKeysWide, 1, 2},
            {"long lines column, end", 4, 10000, Pick::ColumnKeys, 2, 3},
            {"long lines multiple, middle", 4, 10000, Pick::Multiple, 1, 2},
        };
        for (const Case& c : cases) {
            for (const bool up : {true, false}) {
                // The pick is stored as an int because the enum isn't registered with Qt's
                // meta-type system; the test casts it back.
                QTest::addRow("%s, %s", c.name, up ? "up" : "down")
                    << c.lines << c.width << int(c.pick) << c.first << c.last << up;
            }
        }
    }

    void moveCoversWholeLines()
    {
        QFETCH(int, lines);
        QFETCH(int, width);
        QFETCH(int, pick);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, up);
        const QList<QByteArray> original = makeLines(lines, width);
        const QByteArray text = original.join('\n');
        QsciScintillaExt view;
        // The height decides how far the page-down cases reach.
        view.resize(600, 400);
        view.setRawText(text);
        select(view, Pick(pick), first, last);
        view.SendScintilla(up ? Base::SCI_MOVESELECTEDLINESUP : Base::SCI_MOVESELECTEDLINESDOWN);

        int newFirst = 0;
        const QList<QByteArray> expected = moved(original, first, last, up, &newFirst);
        QCOMPARE(allBytes(view), expected.join('\n'));
        // The moved lines are selected, as after the same move of an ordinary
        // selection of those whole lines.
        QsciScintillaExt ordinary;
        // The expected selection comes from a second view that moves the same lines as an ordinary
        // selection, so Scintilla's own rule is the measure.
        ordinary.setRawText(text);
        ordinary.SendScintilla(Base::SCI_SETSELECTION, static_cast<unsigned long>(lineEnd(ordinary, last)),
                               lineStart(ordinary, first));
        ordinary.SendScintilla(up ? Base::SCI_MOVESELECTEDLINESUP : Base::SCI_MOVESELECTEDLINESDOWN);
        // Several carets or a rectangle must end as one ordinary selection.
        QCOMPARE(view.SendScintilla(Base::SCI_GETSELECTIONS), 1L);
        QCOMPARE(view.getSelection(), ordinary.getSelection());
        QCOMPARE(view.SendScintilla(Base::SCI_GETSELECTIONSTART), lineStart(view, newFirst));
        // Compares the beginning only, since the selection may also hold the line break after the
        // block.
        QVERIFY(view.selectedRawBytes().startsWith(expected.mid(newFirst, last - first + 1).join('\n')));

        // One undo must take back the whole move. Where nothing moved there is nothing to undo,
        // because setRawText leaves no undo step, and the text must still be there.
        view.SendScintilla(Base::SCI_UNDO);
        QCOMPARE(allBytes(view), text);
    }

    void everySenderMovesTheBlock_data()
    {
        QTest::addColumn<int>("sender");
        QTest::addColumn<bool>("up");
        const struct {
            const char* name;
            Sender sender;
        } senders[] = {
            {"message", Sender::Message},
            {"direct function", Sender::DirectFunction},
            {"key", Sender::Key},
            {"macro replay", Sender::Macro},
        };
        for (const auto& s : senders) {
            for (const bool up : {true, false})
                QTest::addRow("%s, %s", s.name, up ? "up" : "down") << int(s.sender) << up;
        }
    }

    void everySenderMovesTheBlock()
    {
        QFETCH(int, sender);
        QFETCH(bool, up);
        QsciScintillaExt view;
        view.setRawText("ab\ncd\nef\ngh");
        // Selects across "cd" and "ef", which have a line above and one below, so both directions
        // really move the block.
        select(view, Pick::ColumnKeysWide, 1, 2);
        send(view, Sender(sender), up ? Base::SCI_MOVESELECTEDLINESUP : Base::SCI_MOVESELECTEDLINESDOWN);
        QCOMPARE(allBytes(view), QByteArray(up ? "cd\nef\nab\ngh" : "ab\ngh\ncd\nef"));
        // Stock takes the line end after the block into the selection when there is one.
        QCOMPARE(view.selectedRawBytes(), QByteArray(up ? "cd\nef\n" : "cd\nef"));
        view.SendScintilla(Base::SCI_UNDO);
        QCOMPARE(allBytes(view), QByteArray("ab\ncd\nef\ngh"));
    }
};

// The included moc output below holds the meta-object code for the class, which is needed because
// the class is declared in this source file.
QTEST_MAIN(TestLineCommands)
#include "tst_linecommands.moc"
