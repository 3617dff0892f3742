// Replace all in one pass through the widget: the same bytes and count as one
// target replacement per match (whose later searches see the text already
// replaced), one undo step back, and lines, marks and folds kept.
#include "qsciscintillaext.h"
#include "rangereplace.h"

#include <QtTest>

#include <Qsci/qscilexercpp.h>

namespace {

using Sci = QsciScintillaBase;

QByteArray bytesOf(const QsciScintillaExt& view)
{
    // Compares raw bytes over the document's length, so neither decoding nor a null byte can hide
    // a difference.
    return view.rawBytes(0, view.SendScintilla(Sci::SCI_GETLENGTH));
}

// Puts in the starting text and then empties the undo history. The order matters: the tests take
// SCI_CANUNDO as proof of what the replacement recorded, so loading must not leave a step of its
// own.
void load(QsciScintillaExt& view, const QByteArray& bytes)
{
    view.SendScintilla(Sci::SCI_CLEARALL);
    view.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    view.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
}

// Matches as "start-end", in order.
QString spans(const std::vector<std::pair<long, long>>& matches)
{
    // Matches 0 to 0 and 1 to 4 give "0-0 1-4", and no matches give an empty string, the form in
    // which the data rows write their expectations.
    QStringList out;
    for (const auto& m : matches)
        out << QString("%1-%2").arg(m.first).arg(m.second);
    return out.join(' ');
}

// The loop the one pass stands for: replace each match in the document and
// search on after the inserted text.
long perMatch(QsciScintillaExt& view, QByteArray pattern, const QByteArray& replacement, bool regex, long from,
              long to)
{
    long count = 0;
    long p = from;
    for (;;) {
        // Searches the current document, not the original text, so look-behinds and word edges see
        // earlier replacements. A negative result covers both no match and an invalid pattern.
        const long r = view.searchInTarget(pattern, static_cast<unsigned long>(p), static_cast<unsigned long>(to));
        if (r < 0)
            break;
        // The match end has to be read before replacing, because the replacement changes the
        // target.
        const long t = view.SendScintilla(Sci::SCI_GETTARGETEND);
        const unsigned msg = regex ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET;
        // Returns the length of what was inserted. With groups this is the expanded text, so it
        // can differ from replacement.size().
        const long n = view.SendScintilla(msg, static_cast<unsigned long>(replacement.size()), replacement.constData());
        ++count;
        // A match that reached the end of the range is the last one. Without this, a pattern that
        // matches empty could match again at the end without limit.
        if (t == to)
            break;
        // The range end moves with the growth of the text. In "a.b.c" with "--" for ".", the first
        // match is 1-2 and n is 2, so the end goes from 5 to 6 and the search goes on at 3.
        to += n - (t - r);
        p = r + n;
    }
    return count;
}

} // namespace

// The widget's one-pass replacement is checked against perMatch, against a pass that only finds,
// and for what it leaves in undo, change history, markers, folds and selection.
class TestRangeReplace : public QObject
{
    Q_OBJECT

private slots:
    void sameAsPerMatch_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QByteArray>("expected");
        // The two values differ in 0x600000. The test reads the 0x200000 bit to decide whether
        // groups in the replacement are expanded.
        const unsigned re = 0x28600004;
        const unsigned lit = 0x28000004;
        QTest::newRow("literal") << QByteArray("a.b.c") << QByteArray(".") << QByteArray("--") << lit
                                 << QByteArray("a--b--c");
        // Inserted text must not be searched again: each "a" becomes "aa" once, which gives four
        // letters and an end.
        QTest::newRow("replacement holds the pattern") << QByteArray("aa") << QByteArray("a") << QByteArray("aa")
                                                       << lit << QByteArray("aaaa");
        QTest::newRow("groups") << QByteArray("k1=v1;k2=v2") << QByteArray("(\\w+)=(\\w+)") << QByteArray("\\2:\\1")
                                << re << QByteArray("v1:k1;v2:k2");
        // The look-behind and the word start see the replaced text.
        QTest::newRow("look-behind after a replacement") << QByteArray("xaa") << QByteArray("(?<=x)a")
                                                         << QByteArray("x") << re << QByteArray("xxx");
        // The first letter becomes "W", and the edge between "W" and "-" must not start another
        // match. The "b" still stands at a word start, so both letters are replaced once.
        QTest::newRow("word start after a replacement") << QByteArray("a-b") << QByteArray("\\b\\w") << QByteArray("W")
                                                        << re << QByteArray("W-W");
        QTest::newRow("line start after a removed line") << QByteArray("x\ny\nz") << QByteArray("^y\\n")
                                                         << QByteArray() << re << QByteArray("x\nz");
        // The bytes do not change here, so this row depends on the count, which must still agree
        // with the loop.
        QTest::newRow("empty matches, empty replacement") << QByteArray("ab") << QByteArray("x*") << QByteArray()
                                                          << re << QByteArray("ab");
        QTest::newRow("empty matches") << QByteArray("ab") << QByteArray("x*") << QByteArray("-") << re
                                       << QByteArray("-a-b-");
        // CR LF counts as one line end, so no ">" goes between its two bytes, while a lone CR
        // starts a new line. The empty line after the final LF gets none either.
        QTest::newRow("line starts") << QByteArray("a\r\nb\rc\n") << QByteArray("^") << QByteArray(">") << re
                                     << QByteArray(">a\r\n>b\r>c\n");
        QTest::newRow("whole word") << QByteArray("foo foobar foo") << QByteArray("foo") << QByteArray("x")
                                    << (lit | 2) << QByteArray("x foobar x");
        // Positions count bytes: the text has 5 of them and the result 3, so each replacement
        // shortens the range by one.
        QTest::newRow("multibyte") << QByteArray("\xc3\xa9t\xc3\xa9") << QByteArray("\xc3\xa9")
                                   << QByteArray("e") << lit << QByteArray("ete");
        QTest::newRow("invalid pattern") << QByteArray("abc") << QByteArray("(") << QByteArray("x") << re
                                         << QByteArray("abc");
    }

    void sameAsPerMatch()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, replacement);
        QFETCH(unsigned, flags);
        QFETCH(QByteArray, expected);
        const bool regex = flags & 0x200000;
        // Runs each row at the start of the document and again behind 1500 line ends, so a
        // position taken relative to the range instead of the document shows up.
        for (long context : {0L, 1500L}) {
            // Text before the range must not change what is found in it.
            const QByteArray before(static_cast<int>(context), '\n');
            QsciScintillaExt reference;
            load(reference, before + text);
            reference.SendScintilla(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
            const long referenceCount = perMatch(reference, pattern, replacement, regex, context, context + text.size());

            QsciScintillaExt view;
            load(view, before + text);
            view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
            const auto result = view.replaceAllInRange(pattern, replacement, regex, context, context + text.size(), {});
            QCOMPARE(bytesOf(view), before + expected);
            QCOMPARE(bytesOf(view), bytesOf(reference));
            QCOMPARE(result.count, referenceCount);
            // newEnd is a document position. For the literal row behind 1500 bytes it is 1500 + 7
            // = 1507.
            QCOMPARE(result.newEnd, context + expected.size());
            // An invalid pattern is reported as -2, which tells it apart from a valid one without
            // matches, although both leave the text and a count of 0.
            QCOMPARE(result.status, pattern == "(" ? -2L : 0L);
            // One undo must bring back the whole text and leave nothing more to undo, which shows
            // that all the replacements form a single step. Without a match, no undo step may
            // appear at all.
            if (result.count) {
                view.SendScintilla(Sci::SCI_UNDO);
                QCOMPARE(bytesOf(view), before + text);
                QVERIFY(!view.SendScintilla(Sci::SCI_CANUNDO));
            } else {
                QVERIFY(!view.SendScintilla(Sci::SCI_CANUNDO));
            }
        }
    }

    // Every combination of the empty-match bits: replace all ends, and it
    // replaces exactly the matches that a pass without replacing takes. In a
    // pass an empty match is never taken where the previous match ended.
    void everyEmptyMatchRule_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QString>("anywhere");    // with "all" or "not after a match"
        QTest::addColumn<QString>("atStartOnly"); // with "at start" alone
        QTest::addColumn<QString>("none");
        QTest::newRow("x* over ab") << QByteArray("ab") << QByteArray("x*") << "0-0 1-1 2-2" << "0-0" << "";
        // The run ends at 4, so no empty match is taken there, before the "c". The next one is at
        // 5, the end of the text.
        QTest::newRow("a run") << QByteArray("baaac") << QByteArray("a*") << "0-0 1-4 5-5" << "0-0 1-4" << "1-4";
        QTest::newRow("line starts") << QByteArray("a\nb\n") << QByteArray("^") << "0-0 2-2" << "0-0" << "";
        // The end of the first line is before the CR. Position 2, between CR and LF, is not a line
        // end, and position 0 is none either, so the "at start" rule finds nothing.
        QTest::newRow("line ends, CR LF as one") << QByteArray("a\r\nb") << QByteArray("$") << "1-1 4-4" << "" << "";
        QTest::newRow("word edges") << QByteArray("ab cd") << QByteArray("\\b") << "0-0 2-2 3-3 5-5" << "0-0" << "";
        // The pattern prefers the empty match. At 1 it first takes 1-1. Another empty match may
        // not follow there, so "b" is taken as 1-2, and 2-2 is then ruled out because that match
        // ended at 2.
        QTest::newRow("empty or a letter") << QByteArray("ab") << QByteArray("|b") << "0-0 1-1 1-2" << "0-0 1-2" << "1-2";
    }

    void everyEmptyMatchRule()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(QString, anywhere);
        QFETCH(QString, atStartOnly);
        QFETCH(QString, none);
        QsciScintillaExt view;
        load(view, text);
        // The three low bits stand for the three empty-match flags, so 0 to 7 covers each
        // combination.
        for (unsigned bits = 0; bits < 8; ++bits) {
            const unsigned flags = SearchEngine::RegExp | SearchEngine::MatchCase | SearchEngine::CrLfAsOne
                | (bits & 1 ? SearchEngine::EmptyNotAfterMatch : 0u) | (bits & 2 ? SearchEngine::EmptyAll : 0u)
                | (bits & 4 ? SearchEngine::EmptyAtStart : 0u);
            // Either of the first two flags allows empty matches anywhere and outweighs "at
            // start": 5 expects the "anywhere" column, 4 "at start" alone, and 0 no empty matches.
            const QString expected = (bits & 3) ? anywhere : (bits & 4) ? atStartOnly : none;
            const QByteArray rule = QByteArray::number(flags, 16);

            view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
            std::vector<std::pair<long, long>> found;
            // Returning false ends the pass. The limit of 100 turns a pass that does not advance
            // into a failed check instead of a hang.
            const long end = view.forEachMatchInRange(pattern, 0, text.size(), [&](long s, long e) {
                found.emplace_back(s, e);
                return found.size() < 100;
            });
            QVERIFY2(end == SearchEngine::NoMatch, rule);
            QCOMPARE(spans(found), expected);

            int calls = 0;
            // Runs the replacement on the plain bytes without the widget. Its changes carry
            // positions in the old text, so they can be compared directly with what the finding
            // pass reported.
            const RangeReplace::Result pass = RangeReplace::run(
                {text.constData(), 0, text.size(), text.size()}, 0, text.size(), pattern, flags, "y", false, {},
                nullptr, true, [&](long) { return ++calls < 100; });
            QVERIFY2(!pass.stopped, rule);
            std::vector<std::pair<long, long>> replaced;
            for (const RangeReplace::Change& c : pass.changes)
                replaced.emplace_back(c.oldStart, c.oldEnd);
            QCOMPARE(spans(replaced), expected);
        }
    }

    // Stopped part-way: what was replaced stays, the rest of the range as it was.
    void stops()
    {
        QsciScintillaExt view;
        load(view, "a a a a");
        view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0x28000004UL);
        int calls = 0;
        // The callback agrees twice and refuses the third time, so exactly two of the four matches
        // are replaced. The range end 7 is the length of the text.
        const auto result = view.replaceAllInRange("a", "bb", false, 0, 7, [&](long) { return ++calls <= 2; });
        QVERIFY(result.stopped);
        QCOMPARE(result.count, 2L);
        QCOMPARE(bytesOf(view), QByteArray("bb bb a a"));
    }

    // A change of the text while the pass lets events run writes nothing.
    void textChangedMeanwhile()
    {
        QsciScintillaExt view;
        load(view, "a a a");
        view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0x28000004UL);
        // The callback first clears the read-only state, because a read-only document would ignore
        // the append. It returns true, so the pass is given up because of the changed text and not
        // by request.
        const auto result = view.replaceAllInRange("a", "b", false, 0, 5, [&](long) {
            view.SendScintilla(Sci::SCI_SETREADONLY, 0UL);
            view.SendScintilla(Sci::SCI_APPENDTEXT, 1UL, "z");
            return true;
        });
        QCOMPARE(result.count, 0L);
        QCOMPARE(result.status, -3L);
        // Only the callback's own "z" is new. It lies behind the range 0 to 5, yet the whole
        // result is still dropped, with status -3 and a count of 0.
        QCOMPARE(bytesOf(view), QByteArray("a a az"));
        QVERIFY(!view.isReadOnly());
    }

    // The change history marks the lines of the matches only (a line with
    // several or with removed text too), and an undo brings them back as they were.
    void changeHistoryOfMatchesOnly()
    {
        const struct {
            const char* replacement;
            QByteArray replaced;
        } cases[] = {{"X", "a\nXX\nc\nX\n"}, {"", "a\n\nc\n\n"}};
        for (const auto& c : cases) {
            QsciScintillaExt view;
            load(view, "a\nbb\nc\nb\n");
            // Switched on after loading, with the undo history empty, so the loaded lines count as
            // original and not as changed.
            view.SendScintilla(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3UL);
            view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0x28000004UL);
            QCOMPARE(view.replaceAllInRange("b", c.replacement, false, 0, view.length(), {}).count, 3L);
            QCOMPARE(bytesOf(view), c.replaced);
            auto historyMarkers = [&view] {
                QList<long> lines;
                // The text has four line ends and so five lines. The mask keeps marker bits 21 to
                // 24, which Scintilla uses for the change history, and leaves out other markers.
                for (int line = 0; line < 5; ++line)
                    lines << (view.SendScintilla(Sci::SCI_MARKERGET, static_cast<unsigned long>(line)) & 0x1E00000L);
                return lines;
            };
            const long modified = 1L << 23;
            QCOMPARE(historyMarkers(), (QList<long>{0, modified, 0, modified, 0}));
            view.SendScintilla(Sci::SCI_UNDO);
            QCOMPARE(bytesOf(view), QByteArray("a\nbb\nc\nb\n"));
            // Bit 21 is the marker for a line reverted to its original text. Undo swaps it in for
            // the modified marker, bit 23, on the same two lines, and redo swaps it back.
            const long reverted = 1L << 21;
            QCOMPARE(historyMarkers(), (QList<long>{0, reverted, 0, reverted, 0}));
            view.SendScintilla(Sci::SCI_REDO);
            QCOMPARE(historyMarkers(), (QList<long>{0, modified, 0, modified, 0}));
        }
    }

    // Bookmarks, mark colours, a folded block and the selection stay with their
    // text when lines before them go.
    void keepsLineState()
    {
        QsciScintillaExt view;
        view.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        // The lexer provides the fold levels, without which the block in braces could not be
        // folded.
        QsciLexerCPP lexer;
        view.setLexer(&lexer);
        load(view, "//x\n//x\nint f()\n{\n  return 1;\n}\nint g;\nint h;\n");
        view.SendScintilla(Sci::SCI_MARKERADD, 6UL, 1L);
        const int indicator = 22;
        view.SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        view.SendScintilla(Sci::SCI_INDICATORFILLRANGE, view.positionFromLineIndex(7, 4), 1L); // "h"
        view.setSelection(6, 4, 7, 4);
        view.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        view.SendScintilla(Sci::SCI_FOLDLINE, 3UL, static_cast<long>(Sci::SC_FOLDACTION_CONTRACT));
        QVERIFY(!view.SendScintilla(Sci::SCI_GETLINEVISIBLE, 4UL));

        view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0x28600004UL);
        const auto result = view.replaceAllInRange("^//x\\n", "", true, 0, view.length(), {});

        QCOMPARE(result.count, 2L);
        QCOMPARE(bytesOf(view), QByteArray("int f()\n{\n  return 1;\n}\nint g;\nint h;\n"));
        QCOMPARE(view.SendScintilla(Sci::SCI_MARKERNEXT, 0UL, 1L << 1), 4L);
        QCOMPARE(view.SendScintilla(Sci::SCI_MARKERNEXT, 5UL, 1L << 1), -1L);
        const long h = view.positionFromLineIndex(5, 4);
        // The mark must still cover exactly the "h": set at its position, ending one byte later,
        // and absent one byte before.
        QCOMPARE(view.SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), h), 1L);
        QCOMPARE(view.SendScintilla(Sci::SCI_INDICATOREND, static_cast<unsigned long>(indicator), h), h + 1);
        QCOMPARE(view.SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), h - 1), 0L);
        int lineFrom, indexFrom, lineTo, indexTo;
        view.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo, indexTo}), QList<int>({4, 4, 5, 4}));
        QVERIFY(!view.SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
        QVERIFY(view.SendScintilla(Sci::SCI_GETLINEVISIBLE, 4UL));
        // The lexer is declared after the view and so is destroyed first. Detaching it keeps the
        // view from holding a lexer that no longer exists.
        view.setLexer(nullptr);
    }
};

QTEST_MAIN(TestRangeReplace)
#include "tst_rangereplace.moc"
