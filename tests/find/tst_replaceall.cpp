// Replace all over a document or a selection: the bytes and the count, one
// undo back to the input, refusals that change nothing, a long run cancelled
// part-way; the blank and empty-line commands; replace one; recorded find and
// replace steps played in another document.
#include "findfixture.h"

#include "app/progresswin.h"

#include <QTimer>

namespace {

// The values index the button names in setMode(), so both lists must keep the same order.
enum Mode { NORMAL, REGEX, EXTENDED };

void setMode(FindWin* win, int mode)
{
    const char* buttons[] = {"replaceModeNormalBox", "replaceModeRegularBt", "replaceModeExtendBox"};
    check(win, buttons[mode]);
}

} // namespace

// The tests fill in the dialog's own controls, run a command by a button or a method, and check
// the document's bytes, with the dialog's message, the selection or the undo state where these
// matter. document() opens a window on the given bytes and sets m_window and m_win; cleanup()
// deletes the windows after each test and data row, so a test has to call document() before it
// uses either pointer.
class TstReplaceAll : public QObject {
    Q_OBJECT

    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;

    ScintillaEditView* document(const QByteArray& bytes)
    {
        const FindSetup s = windowWithDocument(bytes, REPLACE_TAB);
        m_window = s.window;
        m_win = s.win;
        return s.view;
    }

    // Only fills in the dialog's Replace tab and its mode; the replacing itself is started by the
    // caller.
    void replaceTexts(const QString& find, const QString& replacement, int mode)
    {
        box(m_win, "replaceTextBox")->setCurrentText(find);
        box(m_win, "replaceWithBox")->setCurrentText(replacement);
        setMode(m_win, mode);
    }

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }
    void cleanup() { deleteWindows(); }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("mode");
        // rangeType 0 takes the whole document, 1 only the selection, and 2 falls back to the
        // document when nothing is selected.
        QTest::addColumn<int>("rangeType");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        const QString done = "replace finished, total %1 replaced!";
        QTest::newRow("groups") << "(\\w+)=(\\d+)" << "\\2=\\1" << int(REGEX) << 0 << 0 << 0
                                << QByteArray("a=1 b=22") << QByteArray("1=a 22=b") << 2 << done;
        QTest::newRow("empty matches") << "x*" << "-" << int(REGEX) << 0 << 0 << 0 << QByteArray("ab")
                                       << QByteArray("-a-b-") << 3 << done;
        // Matches are counted, not changes: the bytes stay as they were and the count is still 3,
        // for the empty matches at 0, 1 and 2.
        QTest::newRow("empty matches, empty replacement") << "x*" << "" << int(REGEX) << 0 << 0 << 0
                                                          << QByteArray("ab") << QByteArray("ab") << 3 << done;
        // CR LF, CR and LF each end a line. The empty line after the last LF gets no replacement,
        // so the count is 3, not 4.
        QTest::newRow("line starts") << "^" << "> " << int(REGEX) << 0 << 0 << 0 << QByteArray("a\r\nb\rc\n")
                                     << QByteArray("> a\r\n> b\r> c\n") << 3 << done;
        QTest::newRow("word boundaries") << "\\b" << "|" << int(REGEX) << 0 << 0 << 0 << QByteArray("ab cd")
                                         << QByteArray("|ab| |cd|") << 4 << done;
        // The text put in is not searched again; otherwise aa would keep giving new matches.
        QTest::newRow("replacement holds the find text") << "a" << "aa" << int(NORMAL) << 0 << 0 << 0
                                                         << QByteArray("aXa") << QByteArray("aaXaa") << 2 << done;
        // The range ends at 3, exactly where the first match ends, so that match counts as inside;
        // the second is outside and stays.
        QTest::newRow("match ending at the range end") << "abc" << "X" << int(NORMAL) << 1 << 0 << 3
                                                       << QByteArray("abcabc") << QByteArray("Xabc") << 1 << done;
        QTest::newRow("selection") << "a" << "b" << int(NORMAL) << 1 << 2 << 5 << QByteArray("aaaaaaa")
                                   << QByteArray("aabbbaa") << 3 << done;
        QTest::newRow("no selection falls back to the document") << "a" << "b" << int(NORMAL) << 2 << 1 << 1
                                                                 << QByteArray("aa") << QByteArray("bb") << 2 << done;
        QTest::newRow("CR LF to LF, extended") << "\\r\\n" << "\\n" << int(EXTENDED) << 0 << 0 << 0
                                               << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n") << 2 << done;
        QTest::newRow("CR alone") << "\\r" << "|" << int(REGEX) << 0 << 0 << 0 << QByteArray("a\rb\r")
                                  << QByteArray("a|b|") << 2 << done;
        QTest::newRow("multibyte") << "\xc3\xa9" << "e" << int(NORMAL) << 0 << 0 << 0
                                   << QByteArray("\xc3\xa9t\xc3\xa9") << QByteArray("ete") << 2 << done;
        QTest::newRow("Replace Select Range without a selection") << "a" << "b" << int(NORMAL) << 1 << 1 << 1
                                                                  << QByteArray("aa") << QByteArray("aa") << 0
                                                                  << "No Select Text Range To Replace !";
        // A search cut by the engine's limits ends the run; what was replaced stays.
        QTest::newRow("search failed after a replacement")
            << "c|(a|aa)+$x" << "C" << int(REGEX) << 0 << 0 << 0 << "c" + QByteArray(30, 'a') + "c x"
            << "C" + QByteArray(30, 'a') + "c x" << 1 << "Find: Search failed";
        QTest::newRow("invalid expression") << "a(" << "b" << int(REGEX) << 0 << 0 << 0 << QByteArray("aa")
                                            << QByteArray("aa") << 0
                                            << "Find: Invalid regular expression 'a(' or regular search failed";
    }

    void replaceAll()
    {
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(int, mode);
        QFETCH(int, rangeType);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QFETCH(int, count);
        QFETCH(QString, message);
        ScintillaEditView* view = document(input);
        replaceTexts(QString::fromUtf8(find.toUtf8()), replacement, mode);
        select(view, selStart, selEnd);
        QCOMPARE(m_win->replaceAll(rangeType), count);
        QCOMPARE(bytesOf(view), output);
        QCOMPARE(dialogMessage(m_win), message.contains("%1") ? message.arg(count) : message);
        // A run without replacements must not leave even an empty undo step.
        if (count == 0) {
            QVERIFY(!view->execute(Sci::SCI_CANUNDO));
            return;
        }
        // The selection must grow or shrink with its text. For abcabc to Xabc with 0 to 3
        // selected, the end is 0 + 4 - 6 + 3 = 1, just after the X.
        if (rangeType == 1)
            QCOMPARE(selectionOf(view), qMakePair(long(selStart), long(selStart + output.size() - input.size() + (selEnd - selStart))));
        // One undo takes back all replacements, and nothing is left to undo after it, so they
        // formed a single step.
        view->execute(Sci::SCI_UNDO);
        QCOMPARE(bytesOf(view), input);
        QVERIFY(!view->execute(Sci::SCI_CANUNDO));
    }

    // Count, Find All, Mark and Replace All take the same matches, empty ones
    // included: none where the previous match ended, as sed takes them.
    void sameMatchesAsCountFindAllAndMark_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("matches");
        // The offsets are b 0, aaa 1 to 3, c 4, LF 5, aa 6 to 7, LF 8. No empty match is taken at
        // 4 or 8, where the runs of a have just ended, but 5 and the end at 9 count.
        QTest::newRow("runs of a") << QByteArray("baaac\naa\n") << "a*" << "0-0 1-4 5-5 6-8 9-9";
        QTest::newRow("x* between letters") << QByteArray("ab") << "x*" << "0-0 1-1 2-2";
        // $ matches before the CR of each pair, not between CR and LF, and once more at the end of
        // the text.
        QTest::newRow("line ends, CR LF") << QByteArray("a\r\nb\r\n") << "$" << "1-1 4-4 6-6";
        // The empty alternative comes first, so 1-1 is taken and then the b at the same place as
        // 1-2. At 2 the previous match has just ended, so there is no empty one.
        QTest::newRow("empty or a letter") << QByteArray("ab") << "|b" << "0-0 1-1 1-2";
        QTest::newRow("no empty match") << QByteArray("abab") << "ab" << "0-2 2-4";
        // Opening with a look-around, as Python's re finds them.
        QTest::newRow("look-ahead, optional x") << QByteArray("b") << "(?=b)x?b" << "0-1";
        QTest::newRow("look-ahead, any case") << QByteArray("aBb") << "(?=b)x?b" << "1-2 2-3";
        // Offsets are bytes: é takes two in UTF-8, so b and é span 0 to 3.
        QTest::newRow("look-ahead, lazy x") << QByteArray("b\xC3\xA9") << QString::fromUtf8("(?=b)x*?b\xC3\xA9") << "0-3";
        QTest::newRow("look-behind") << QByteArray("abab") << "(?<=a)b" << "1-2 3-4";
    }

    void sameMatchesAsCountFindAllAndMark()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, find);
        QFETCH(QString, matches);
        ScintillaEditView* view = document(input);
        auto spans = [](const QVector<FindRecord>& records) {
            QStringList out;
            for (const FindRecord& r : records)
                out << QString("%1-%2").arg(r.matchStart).arg(r.matchEnd);
            return out.join(' ');
        };
        const int count = matches.split(' ').size();

        m_win->setCurrentTab(FIND_TAB);
        box(m_win, "findComboBox")->setCurrentText(find);
        check(m_win, "findModeRegularBt");
        click(m_win, "countBt");
        QCOMPARE(dialogMessage(m_win), QString("count %1 times with '%2'").arg(count).arg(find));

        QString found;
        connect(m_win, &FindWin::sign_findAllInCurDoc, this, [&](FindRecords* set) { found = spans(set->records); });
        QCOMPARE(m_win->findAllInCurDoc(nullptr), count);
        // The empty line after a final line end has no row to show its match in.
        const QString atEnd = QString(" %1-%1").arg(input.size());
        // For a* on 9 bytes of input, 9-9 is dropped from this comparison, while the returned
        // count still includes it and stays 5.
        QCOMPARE(found, input.endsWith('\n') && matches.endsWith(atEnd) ? matches.chopped(atEnd.size()) : matches);

        m_win->setCurrentTab(MARK_TAB);
        box(m_win, "markTextBox")->setCurrentText(find);
        check(m_win, "markModeRegularBt");
        click(m_win, "markAllBox");
        QCOMPARE(spans(view->getCurMarkRecord()->last()->records), matches);

        // Replacing comes last, since the three steps before it need the input unchanged.
        m_win->setCurrentTab(REPLACE_TAB);
        replaceTexts(find, "-", REGEX);
        QCOMPARE(m_win->replaceAll(0), count);
        QByteArray replaced = input;
        // Going from the last span to the first keeps the earlier offsets valid. For |b on ab, 1-2
        // gives a-, the empty 1-1 inserts a dash to give a--, and 0-0 gives -a--.
        for (int i = count - 1; i >= 0; --i) {
            const QStringList span = matches.split(' ')[i].split('-');
            replaced.replace(span[0].toInt(), span[1].toInt() - span[0].toInt(), "-");
        }
        QCOMPARE(bytesOf(view), replaced);
    }

    // More than 2,000,001 bytes show the progress window; a cancel keeps the
    // replacements made so far, counted, in the one undo step.
    void cancelledPartWay()
    {
        // Long lines: a million short ones would make the document itself
        // take minutes under the sanitizers.
        const QByteArray line = "a" + QByteArray(96, 'b') + "\n";
        QByteArray input;
        // A line is 98 bytes with a single a, so 30613 lines make 3000074 bytes, enough for the
        // progress window to show.
        while (input.size() < 3000000)
            input += line;
        ScintillaEditView* view = document(input);
        replaceTexts("a", "xyz", NORMAL);
        bool cancelled = false;
        // replaceAll() below does not return until the run is over, so the cancel is queued
        // beforehand. It fires when the run lets events be handled, by which time the progress
        // window must exist.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<ProgressWin*>(w)) {
                    progress->setCancel();
                    cancelled = true;
                }
        });
        const int count = m_win->replaceAll(0);
        QVERIFY(cancelled);
        // Both bounds matter: some replacements were made and some were left out, so the cancel
        // really fell in the middle.
        QVERIFY(count > 0 && count < input.count('a'));
        const QByteArray bytes = bytesOf(view);
        QCOMPARE(bytes.count("xyz"), count);
        QCOMPARE(bytes.mid(count * (line.size() + 2)), input.mid(count * line.size()));
        QCOMPARE(dialogMessage(m_win), QString("replace finished, total %1 replaced!").arg(count));
        view->execute(Sci::SCI_UNDO);
        QCOMPARE(bytesOf(view), input);
    }

    void refusedInReadOnlyDocument()
    {
        ScintillaEditView* view = document("aa");
        view->setReadOnly(true);
        replaceTexts("a", "b", NORMAL);
        QCOMPARE(m_win->replaceAll(0), 0);
        QCOMPARE(dialogMessage(m_win), QString("The ReadOnly document does not allow replacement."));
        QCOMPARE(bytesOf(view), QByteArray("aa"));
    }

    // Replace one: the first click only selects the next match, later clicks
    // replace the selected match and select the following one.
    void replaceOne()
    {
        ScintillaEditView* view = document("x a a");
        replaceTexts("(a)", "[\\1]", REGEX);
        // Without wrapping, the last click runs out of matches. With it the search could go on to
        // an a inside the brackets already put in.
        check(m_win, "replaceWrapBox", false);
        select(view, 0, 0);
        click(m_win, "replaceBt");
        QCOMPARE(bytesOf(view), QByteArray("x a a"));
        QCOMPARE(selectionOf(view), qMakePair(2L, 3L));
        click(m_win, "replaceBt");
        QCOMPARE(bytesOf(view), QByteArray("x [a] a"));
        QCOMPARE(selectionOf(view), qMakePair(6L, 7L));
        QCOMPARE(dialogMessage(m_win), QString("Replace: 1 occurrence was replaced. The next occurrence found."));
        click(m_win, "replaceBt");
        QCOMPARE(bytesOf(view), QByteArray("x [a] [a]"));
        QCOMPARE(dialogMessage(m_win), QString("Replace: 1 occurrence was replaced. No more occurrences were found."));
    }

    void blankCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::addColumn<QByteArray>("output");
        // The lines start at 0, 6, 12, 16 and 17: a and b with blanks around them, one of blanks
        // alone, one empty, and c without a line end.
        const QByteArray lf("  a  \n\t b \t\n   \n\nc  ");
        const QByteArray cr("a \r\r  \rb");
        // No line here is made of blanks alone, so the two empty-line commands give the same
        // output.
        const QByteArray crlf(" x\r\n\r\ny \r\n");
        const struct {
            const char* name;
            QByteArray input;
            QByteArray outputs[5]; // head, end, head and end, empty, empty and blank
        } inputs[] = {
            {"LF, last line without a line end", lf,
             {"a  \nb \t\n\n\nc  ", "  a\n\t b\n\n\nc", "a\nb\n\n\nc", "  a  \n\t b \t\n   \nc  ", "  a  \n\t b \t\nc  "}},
            {"CR only", cr, {"a \r\r\rb", "a\r\r\rb", "a\r\r\rb", "a \r  \rb", "a \rb"}},
            {"CR LF", crlf, {"x\r\n\r\ny \r\n", " x\r\n\r\ny\r\n", "x\r\n\r\ny\r\n", " x\r\ny \r\n", " x\r\ny \r\n"}},
        };
        const char* commands[] = {"head", "end", "head end", "empty", "empty blank"};
        for (const auto& in : inputs)
            for (int c = 0; c < 5; ++c)
                QTest::newRow(qPrintable(QString("%1, %2").arg(commands[c], in.name)))
                    << commands[c] << in.input << 0 << 0 << in.outputs[c];
        // A selection of the second and third lines limits the blank removals,
        // not the empty-line ones.
        QTest::newRow("head, selection") << "head" << lf << 6 << 15 << QByteArray("  a  \nb \t\n\n\nc  ");
        // 6 to 15 covers the line of b and the one of blanks; a before them and c after them keep
        // their trailing blanks.
        QTest::newRow("end, selection") << "end" << lf << 6 << 15 << QByteArray("  a  \n\t b\n\n\nc  ");
        // The empty line at 16 lies outside the selection and goes all the same.
        QTest::newRow("empty blank, selection") << "empty blank" << lf << 6 << 15 << QByteArray("  a  \n\t b \t\nc  ");
    }

    void blankCommands()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, input);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QFETCH(QByteArray, output);
        ScintillaEditView* view = document(input);
        select(view, selStart, selEnd);
        // The user's Replace tab comes back as it was.
        setMode(m_win, EXTENDED);
        box(m_win, "replaceWithBox")->setCurrentText("kept?");
        if (command == "head")
            m_window->slot_removeHeadBlank();
        else if (command == "end")
            m_window->slot_removeEndBlank();
        else if (command == "head end")
            m_window->slot_removeHeadEndBlank();
        else if (command == "empty")
            m_window->slot_removeEmptyLine();
        else
            m_window->slot_removeEmptyLineCbc();
        QCOMPARE(bytesOf(view), output);
        // The mode set above must still be chosen after the command, and none of the command's own
        // search text may be left in the find box.
        QVERIFY(control<QRadioButton>(m_win, "replaceModeExtendBox")->isChecked());
        QCOMPARE(box(m_win, "replaceTextBox")->currentText(), QString());
        // The history is a static member, so an empty entry would outlast this window.
        QVERIFY(!FindWin::s_replaceHistroy.contains(QString()));
    }

    void blankCommandsRefuseReadOnly()
    {
        ScintillaEditView* view = document("  a");
        view->setReadOnly(true);
        m_window->slot_removeHeadBlank();
        QCOMPARE(bytesOf(view), QByteArray("  a"));
        QCOMPARE(dialogMessage(m_win), QString("The ReadOnly document does not allow this operation."));
    }

    // Find next, replace one, replace all with an empty replacement and the
    // window's TAB to Space, recorded in one document and played in another.
    void macroSteps()
    {
        const QByteArray input("a1 b1\tb2 a1\n");
        ScintillaEditView* recorded = document(input);
        // Find next starts from the caret, so the caret is set to 0 here and in the second
        // document; otherwise the played steps could meet other matches.
        select(recorded, 0, 0);
        m_window->on_startMacroRecord();
        box(m_win, "findComboBox")->setCurrentText("b");
        m_win->setCurrentTab(FIND_TAB);
        click(m_win, "findTextNext");
        m_win->setCurrentTab(REPLACE_TAB);
        replaceTexts("b", "B", NORMAL);
        click(m_win, "replaceBt");
        replaceTexts("1", "", NORMAL);
        click(m_win, "replaceAllBt");
        m_window->slot_tabToSpace();
        m_window->on_endMacroRecord();
        const QByteArray expected = bytesOf(recorded);
        // The steps turn a1 b1 into a B: find selects the first b, replace makes it B, and replace
        // all drops every 1. The tab after these three columns then becomes one space. Checking
        // the bytes here keeps two equal but wrong documents from passing.
        QCOMPARE(expected, QByteArray("a B b2 a\n"));

        ScintillaEditView* other = newTextDocument(m_window, input);
        select(other, 0, 0);
        // The dialog's settings since then play no part.
        replaceTexts("a", "zz", REGEX);
        m_window->on_playMacroRecord();
        QCOMPARE(bytesOf(other), expected);
    }

    void macroStepWithSeparatorPlaysNothing()
    {
        ScintillaEditView* view = document("a_|_b");
        // The find text a_|_b holds the separator itself, so cutting the step at _|_ gives a, b
        // and [x], three parts where a find text and a replacement make two.
        const QString step = QString("5001:0:%1").arg(QString(QByteArray("a_|_b_|_[x]").toPercentEncoding()));
        m_window->on_runMacro(step);
        QCOMPARE(bytesOf(view), QByteArray("a_|_b"));
    }
};

QTEST_MAIN(TstReplaceAll)
#include "tst_replaceall.moc"
