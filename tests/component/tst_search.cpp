// Target search of the editing widget and of the search document: literal and
// PCRE2 searches with every flag, empty matches, ranges and both directions.
#include "document.h"
#include "qsciscintillaext.h"
#include "searchengine.h"

#include "fuzzsupport.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Engine = SearchEngine;

// Line starts 0, 17, 30, 32, 36; CR LF at 15, 28, 30; 39 bytes.
const QByteArray fixture = QByteArray("\xC3\x9C" "n\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9" " foo\r\nfoo_bar Foo\r\n\r\nxxa\nend");

// Every match met when a caller searches again from the end of each match;
// search(pos, &end) gives a match start or a negative result.
QString loop(const std::function<long(long, long*)>& search, long from)
{
    // Hits are written as "start-end" byte positions, so one string compare checks both their
    // order and their extent.
    QStringList hits;
    long pos = from;
    // The cap of 200 rounds turns a search that stops advancing into a long list that fails the
    // comparison, instead of a test that hangs.
    for (int guard = 0; guard < 200; ++guard) {
        long end = 0;
        const long r = search(pos, &end);
        if (r < 0) {
            // A plain miss, -1, ends the list silently. Another negative result is kept as text,
            // so a row can expect "-2" for a pattern that does not compile.
            if (r != -1)
                hits << QString::number(r);
            break;
        }
        // The end is exclusive: the first "foo" of the fixture, bytes 12, 13 and 14, is written
        // "12-15".
        hits << QStringLiteral("%1-%2").arg(r).arg(end);
        // The next search starts exactly at the match end, with no extra step after an empty
        // match. For "0-0,17-17" the second search again starts at 0, so the component itself has
        // to move past the empty match it has just returned.
        pos = end;
    }
    // With no hits and a final -1 the result is an empty string, which is what rows without
    // matches expect.
    return hits.join(',');
}

// Drives the widget. The flags are set once, since the widget keeps them between searches, and the
// match end is read back from the target that the search leaves behind.
QString loop(QsciScintillaExt& w, QByteArray pattern, unsigned flags, long from, long to)
{
    w.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    return loop([&](long pos, long* end) {
        // The target end is read right after the search, before another message could move it.
        // After a failed search that value is meaningless, but the caller tests the result first
        // and drops it.
        const long r = w.searchInTarget(pattern, static_cast<unsigned long>(pos), static_cast<unsigned long>(to));
        *end = w.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
        return r;
    }, from);
}

// Drives the search document with the same positions as the widget overload. Flags travel with
// each call here, and the match end is computed from the start and the returned length.
QString loop(Scintilla::Internal::Document& doc, QByteArray pattern, unsigned flags, long from, long to)
{
    return loop([&](long pos, long* end) {
        // The length goes in as the pattern's size and comes out as the match's, so it is set
        // afresh for each search. For "x*" 2 goes in, and the match at 32-34 also happens to be 2
        // long, while "fo+" and "^" show the two values apart.
        Sci::Position length = pattern.size();
        const long r = doc.FindText(pos, to, pattern.constData(), static_cast<int>(flags), &length);
        *end = r + length;
        return r;
    }, from);
}

} // namespace

// Runs the same searches through the widget and the search document and expects equal answers. Qt
// Test calls init() before each data row, so rows cannot affect each other through flags, targets
// or remembered matches; tests that need other text replace it or build objects of their own.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    // Loads the fixture into both objects. The document takes an explicit size, while SCI_SETTEXT
    // reads up to the terminating NUL, which works because the fixture holds no NUL byte.
    void init()
    {
        m_view.reset(new QsciScintillaExt);
        m_view->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, fixture.constData());
        m_doc.reset(Scintilla::Internal::Document::createDefaultDocForSearch());
        m_doc->InsertString(0, fixture.constData(), fixture.size());
        // The positions in the tables are byte offsets into this text, so a changed fixture should
        // fail here and not in dozens of rows.
        QCOMPARE(m_view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 39L);
    }

    void forward_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<long>("from");
        QTest::addColumn<long>("to");
        QTest::addColumn<QString>("hits");
        const unsigned re = Engine::RegExp | 0x400000; // the program's regular-expression bits
        // The three bits choose which empty matches are reported. With none of them set an empty
        // match is passed over, as the first "^" row shows.
        const unsigned all = Engine::EmptyAll, after = Engine::EmptyNotAfterMatch, start = Engine::EmptyAtStart;
        // The "foo" at 17 belongs to "foo_bar" and still counts, as no word flag is set. "Foo" at
        // 25 differs in case and is left out.
        QTest::newRow("literal, match case") << QByteArray("foo") << unsigned(Engine::MatchCase) << 0L << 39L << "12-15,17-20";
        QTest::newRow("literal, any case") << QByteArray("foo") << 0u << 0L << 39L << "12-15,17-20,25-28";
        // The underscore counts as a word character, so 17-20 inside "foo_bar" is not a whole
        // word.
        QTest::newRow("whole word") << QByteArray("foo") << unsigned(Engine::MatchCase | Engine::WholeWord) << 0L << 39L << "12-15";
        // In the fixture "oo" follows an f or F each time, so none of its places begins a word.
        QTest::newRow("word start") << QByteArray("oo") << unsigned(Engine::WordStart) << 0L << 39L << "";
        // The pattern is a two-byte letter and a capital D. The text has the letter at 6-8 and a
        // small d at 8, so ignoring case gives 6-9 and the next row, with case, gives nothing.
        QTest::newRow("multi-byte, any case") << QByteArray("\xC3\xB6" "D") << 0u << 0L << 39L << "6-9";
        QTest::newRow("multi-byte, match case") << QByteArray("\xC3\xB6" "D") << unsigned(Engine::MatchCase) << 0L << 39L << "";
        // The pattern's bytes are C3 BC and the text's are C3 9C: case is folded by character, not
        // by ASCII byte.
        QTest::newRow("multi-byte upper case") << QByteArray("\xC3\xBC") << 0u << 0L << 39L << "0-2";
        // The match at 12-15 begins inside the range but ends one byte past 14. A match has to lie
        // wholly inside the range.
        QTest::newRow("range end cuts a match") << QByteArray("foo") << unsigned(Engine::MatchCase) << 0L << 14L << "";
        QTest::newRow("regex, any case") << QByteArray("f.o") << re << 0L << 39L << "12-15,17-20,25-28";
        // The regular expression could match "foo" at 17, but the word test refuses it because of
        // the underscore that follows.
        QTest::newRow("regex, whole word") << QByteArray("fo+") << (re | Engine::WholeWord) << 0L << 39L << "12-15,25-28";
        // Three letters, two CR LF pairs and "xx" make 9 bytes, from 25 to 34, so a match may span
        // several lines.
        QTest::newRow("regex over lines") << QByteArray("Foo\\r\\n\\r\\nxx") << re << 0L << 39L << "25-34";
        // The text has "a" at 34, LF at 35 and "e" at 36. The dot refuses the LF here, and the
        // next row allows it with the flag.
        QTest::newRow("dot stops at line end") << QByteArray("a.e") << re << 0L << 39L << "";
        QTest::newRow("dot matches newline") << QByteArray("a.e") << (re | Engine::DotMatchesNewline) << 0L << 39L << "34-37";
        // The first hit covers the accented letters too, 11 bytes for 7 characters. The empty line
        // at 30 gives no hit because \w+ needs at least one character.
        QTest::newRow("regex unicode class") << QByteArray("^\\w+") << re << 0L << 39L << "0-11,17-24,32-35,36-39";
        QTest::newRow("word start escape") << QByteArray("\\<f\\w+") << re << 0L << 39L << "12-15,17-24,25-28";
        // Of the letters "o" that end a run, the one at 19 is followed by an underscore and so
        // does not end a word.
        QTest::newRow("word end escape") << QByteArray("o\\>") << re << 0L << 39L << "14-15,27-28";
        // The negated class takes what follows "fo" up to a blank, line end or listed sign: it
        // stops at the CR at 15 and at the blank at 24.
        QTest::newRow("word completion pattern")
            << QByteArray("\\<fo[^ \\t\\n\\r\".,;:(){}=<>'+!?\\[\\]]+") << 0x700004u << 0L << 39L << "12-15,17-24";
        // A pattern that does not compile gives -2, which a caller can tell from -1 for no match.
        QTest::newRow("invalid regex") << QByteArray("(foo") << re << 0L << 39L << "-2";
        QTest::newRow("invalid class") << QByteArray("[a-") << re << 0L << 39L << "-2";
        // Empty matches, looping from match end to match end.
        QTest::newRow("^ without empty matches") << QByteArray("^") << re << 0L << 39L << "";
        // One empty match for each of the five line starts, including the empty line at 30.
        // Position 39 is the end of the text but not a line start.
        QTest::newRow("^ all") << QByteArray("^") << (re | all) << 0L << 39L << "0-0,17-17,30-30,32-32,36-36";
        QTest::newRow("^ not after match") << QByteArray("^") << (re | after) << 0L << 39L << "0-0,17-17,30-30,32-32,36-36";
        // Just the empty match at the start of the search is allowed. The repeated search from 0
        // does not return it again and finds nothing further on.
        QTest::newRow("^ at start only") << QByteArray("^") << (re | start) << 0L << 39L << "0-0";
        // After "xx" at 32-34 the empty match at 34 counts too, as do 35 and the range end 36.
        QTest::newRow("x* all") << QByteArray("x*") << (re | all) << 32L << 36L << "32-34,34-34,35-35,36-36";
        // The empty match at 34 touches the end of the match just found and is dropped. Those at
        // 35 and 36 remain, since they follow no match with text.
        QTest::newRow("x* not after match") << QByteArray("x*") << (re | after) << 32L << 36L << "32-34,35-35,36-36";
        QTest::newRow("x* no empty") << QByteArray("x*") << re << 0L << 39L << "32-34";
        // Without the pairing flag CR and LF each end a line, so "$" also matches between them, at
        // 16 and at 29.
        QTest::newRow("$ between CR and LF") << QByteArray("$") << (re | all) << 16L << 29L << "16-16,28-28,29-29";
        // With CR LF taken as one line end, 16 and 29 lie inside a pair and drop out. Position 28,
        // before the second pair, stays.
        QTest::newRow("$ CR LF as one") << QByteArray("$") << (re | all | Engine::CrLfAsOne) << 16L << 29L << "28-28";
        // The empty line at 30 satisfies "^$", but the next byte is CR and not LF. Position 31
        // lies inside the pair and is no line start, so nothing matches.
        QTest::newRow("^$ line end CR LF as one") << QByteArray("^$\\n") << (re | Engine::CrLfAsOne) << 0L << 39L << "";
        // Here an empty match may directly follow a match with text: 34-35 is the "a", and 35-35
        // comes right after it.
        QTest::newRow("find-next word") << QByteArray("a?") << (re | 0x48000000) << 33L << 37L << "33-33,34-35,35-35,36-36,37-37";
    }

    // One expected string serves both objects, so a row fails when either is wrong and not just
    // when they disagree.
    void forward()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(unsigned, flags);
        QFETCH(long, from);
        QFETCH(long, to);
        QFETCH(QString, hits);
        QCOMPARE(loop(*m_view, pattern, flags, from, to), hits);
        QCOMPARE(loop(*m_doc, pattern, flags, from, to), hits);
    }

    // A start above the end asks for a backward search, which returns the match nearest below
    // "from". In rows that find nothing the "end" column is a filler that is not compared.
    void backward_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<long>("from");
        QTest::addColumn<long>("to");
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        const unsigned re = Engine::RegExp;
        QTest::newRow("literal from the end") << QByteArray("foo") << 0u << 39L << 0L << 25L << 28L;
        // A match may end exactly at "from", as 17-20 does for a search from 20.
        QTest::newRow("literal ending at from") << QByteArray("foo") << 0u << 20L << 0L << 17L << 20L;
        // From 14 the "foo" at 12-15 would reach past the starting point, so it does not count.
        QTest::newRow("literal not before") << QByteArray("foo") << 0u << 14L << 0L << -1L << -1L;
        // The match at 25 begins below the lower bound 26 and is refused, though most of it lies
        // inside the range.
        QTest::newRow("literal above to") << QByteArray("foo") << 0u << 39L << 26L << -1L << -1L;
        // The greatest start wins, not the longest match: of "oo" at 26-28 only the last letter,
        // 27-28, is returned.
        QTest::newRow("regex greatest start") << QByteArray("o+") << re << 39L << 0L << 27L << 28L;
        // The run "xx" goes on to 34, but the text beyond "from" is not part of the match, which
        // ends at 33.
        QTest::newRow("regex cut at from") << QByteArray("x+") << re << 33L << 0L << 32L << 33L;
        // Position 31 is between CR and LF and is not a line start, so the nearest one below it is
        // 30.
        QTest::newRow("regex line start") << QByteArray("^") << (re | Engine::EmptyAll) << 31L << 0L << 30L << 30L;
        QTest::newRow("regex far back") << QByteArray("\xC3\x9C") << re << 39L << 0L << 0L << 2L;
        QTest::newRow("invalid regex") << QByteArray(")") << re << 39L << 0L << -2L << -1L;
    }

    // Checks start and length for both objects. After a hit the widget's target must be the match
    // and no longer the range that was searched.
    void backward()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(unsigned, flags);
        QFETCH(long, from);
        QFETCH(long, to);
        QFETCH(long, start);
        QFETCH(long, end);
        m_view->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
        QCOMPARE(m_view->searchInTarget(pattern, static_cast<unsigned long>(from), static_cast<unsigned long>(to)), start);
        if (start >= 0) {
            QCOMPARE(m_view->SendScintilla(QsciScintillaBase::SCI_GETTARGETSTART), start);
            QCOMPARE(m_view->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND), end);
        }
        // In and out value again: the pattern's size before the call, the match's length after a
        // hit.
        Sci::Position length = pattern.size();
        QCOMPARE(long(m_doc->FindText(from, to, pattern.constData(), static_cast<int>(flags), &length)), start);
        if (start >= 0)
            QCOMPARE(long(length), end - start);
    }

    // Patterns that open with a look-around, beside what Python's re finds in
    // the same bytes: the start-of-match shortcut of PCRE2 10.42 skipped
    // start positions where some of them match.
    void lookAroundsAtTheStart_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("hits");
        // One text and pattern with two expected hit lists. The strings are plain C strings in
        // UTF-8, so a text here cannot hold a NUL byte.
        struct Row {
            const char* text;
            const char* pattern;
            const char* anyCase;
            const char* matchCase;
        };
        const Row rows[] = {
            {"b", "(?=b)x?b", "0-1", "0-1"},
            {"bb", "(?=b)x?b", "0-1,1-2", "0-1,1-2"},
            {"aBb", "(?=b)x?b", "1-2,2-3", "2-3"},
            {"b\xC3\xA9", "(?=b)x*?b\xC3\xA9", "0-3", "0-3"},
            {"B\xC3\xA9 b", "(?=b)x*?b\xC3\xA9", "0-3", ""},
            {"bb", "(*pla:b)x?b", "0-1,1-2", "0-1,1-2"},
            {"ab", "(?=ab)a", "0-1", "0-1"},
            {"xbab", "(?!a)b", "1-2,3-4", "1-2,3-4"},
            {"abAb", "(?<=a)b", "1-2,3-4", "1-2"},
            {"ab cb", "(?<!a)b", "4-5", "4-5"},
            {"xb\nb", "(?<=\\n)b|(?=b)x?b", "1-2,3-4", "1-2,3-4"},
        };
        // Each entry becomes two rows, one for each case mode. A line feed in the text is shown
        // escaped so that the row's name stays on one line.
        for (const Row& r : rows) {
            for (bool matchCase : {false, true})
                QTest::newRow(qPrintable(QString("%1 in %2, %3")
                                             .arg(QString::fromUtf8(r.pattern), QString::fromUtf8(r.text).replace('\n', "\\n"),
                                                  matchCase ? "match case" : "any case")))
                    << QByteArray(r.text) << QByteArray(r.pattern) << matchCase
                    << QString(matchCase ? r.matchCase : r.anyCase);
        }
    }

    void lookAroundsAtTheStart()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(bool, matchCase);
        const unsigned flags = Engine::RegExp | 0x400000 | (matchCase ? Engine::MatchCase : 0u);
        // A document of its own, since the row's text replaces the fixture. The unique_ptr owns
        // what the factory returns and frees it at the end of the row.
        std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
        doc->InsertString(0, text.constData(), text.size());
        QTEST(loop(*doc, pattern, flags, 0, text.size()), "hits");
    }

    // Whatever the empty-match bits, a caller that continues at each match end
    // (forward) or match start (backward) reaches the end.
    void everyEmptyCombinationTerminates()
    {
        // Each of these can match without consuming text, which is where a caller that continues
        // at the match end could get stuck.
        const QByteArray patterns[] = {"", "^", "$", "x*", "\\b", "(?=o)", "a?", "\\R?", "(?<=\\r)"};
        const unsigned bits[] = {Engine::EmptyAll, Engine::EmptyNotAfterMatch, Engine::EmptyAtStart,
                                 Engine::CrLfAsOne, Engine::DotMatchesNewline};
        for (const QByteArray& p : patterns) {
            // The five bits below give 32 combinations, and mask bit b switches bits[b] on.
            // Contradictory sets are included on purpose, since a caller may pass them.
            for (unsigned mask = 0; mask < 32; ++mask) {
                unsigned flags = Engine::RegExp;
                for (int b = 0; b < 5; ++b)
                    if (mask & (1u << b))
                        flags |= bits[b];
                m_view->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
                QByteArray pattern = p;
                long pos = 0;
                int steps = 0;
                for (; steps < 200; ++steps) {
                    const long r = m_view->searchInTarget(pattern, static_cast<unsigned long>(pos), 39);
                    if (r < 0)
                        break;
                    const long end = m_view->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
                    // A result behind the starting point would let the loop run in circles even
                    // though the matches keep changing.
                    QVERIFY(r >= pos && end >= r);
                    pos = end;
                }
                // The 39 bytes have 40 positions. One empty match at each and at most 39 matches
                // with text make 79, which is below the bound of 82; a search that is stuck runs
                // to 200 and fails.
                QVERIFY2(steps < 2 * 39 + 4, qPrintable(p + " forward " + QByteArray::number(flags, 16)));
                // The same walk downwards: each search continues at the start of the last match,
                // so an empty match at "from" must not be returned for ever.
                pos = 39;
                for (steps = 0; steps < 200; ++steps) {
                    const long r = m_view->searchInTarget(pattern, static_cast<unsigned long>(pos), 0);
                    if (r < 0)
                        break;
                    QVERIFY(r <= pos);
                    pos = r;
                }
                QVERIFY2(steps < 2 * 39 + 4, qPrintable(p + " backward " + QByteArray::number(flags, 16)));
            }
        }
    }

    // The find-for-replace search finds the empty match at the caret again once;
    // the search after the replacement does not find an empty match right there.
    void replaceFlowOnEmptyMatches()
    {
        QByteArray pattern("^");
        // Starts at a chosen position and ends at 39. The flags are set for each search because
        // the three steps of the flow differ in them.
        auto search = [&](unsigned flags, long from) {
            m_view->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
            return m_view->searchInTarget(pattern, static_cast<unsigned long>(from), 39);
        };
        // The order of the calls matters: the second search is allowed to return the empty match
        // that the first has already returned, and the target it leaves is what the replacement
        // fills.
        QCOMPARE(search(Engine::RegExp | 0x48000000, 0), 0L);  // find next selects the line start
        QCOMPARE(search(Engine::RegExp | 0xC8000000, 0), 0L);  // the replace finds it again
        const QByteArray mark("> ");
        // The target is the empty match 0-0, so this inserts two bytes and removes none. Later
        // line starts move by 2, and 17 becomes 19.
        m_view->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(mark.size()), mark.constData());
        QCOMPARE(search(Engine::RegExp | 0x28000000, 2), 19L); // not right after the replacement
    }

    // Calls the component through its function pointer and so bypasses SendScintilla. The search
    // has to leave its groups where the replacing message finds them.
    void directMessagesSearchAndReplaceWithGroups()
    {
        using Direct = std::intptr_t (*)(std::intptr_t, unsigned int, std::uintptr_t, std::intptr_t);
        const auto fn = reinterpret_cast<Direct>(m_view->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTFUNCTION));
        const auto ptr = reinterpret_cast<std::intptr_t>(m_view->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTPOINTER));
        QVERIFY(fn && ptr);
        const QByteArray pattern("(\\w+)_(\\w+)");
        fn(ptr, QsciScintillaBase::SCI_SETSEARCHFLAGS, Engine::RegExp | Engine::MatchCase, 0);
        // SCI_SEARCHINTARGET takes its range from the target, so the range has to be set first.
        // The search then narrows the target to the match at 17-24.
        fn(ptr, QsciScintillaBase::SCI_SETTARGETRANGE, 0, 39);
        QCOMPARE(long(fn(ptr, QsciScintillaBase::SCI_SEARCHINTARGET, pattern.size(), reinterpret_cast<std::intptr_t>(pattern.constData()))), 17L);
        const QByteArray replacement("\\2-\\1\\t\\\\");
        // The template swaps the groups and expands \t and a doubled backslash: "bar-foo" is 7
        // bytes, the tab and one backslash make 9. They replace the 7 bytes of "foo_bar", so the
        // text grows from 39 to 41.
        QCOMPARE(long(fn(ptr, QsciScintillaBase::SCI_REPLACETARGETRE, replacement.size(), reinterpret_cast<std::intptr_t>(replacement.constData()))), 9L);
        QCOMPARE(m_view->text(1), QString("bar-foo\t\\ Foo\r\n"));
        // The stock path: a message the component does not change.
        QCOMPARE(long(fn(ptr, QsciScintillaBase::SCI_GETLENGTH, 0, 0)), 41L);
    }

    // Expressions that backtrack without end on some texts: one find gives up
    // with -3 (a limit or the time budget), never "no match", and the engine
    // searches normally afterwards.
    void runawayExpressionsFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<bool>("backward");
        // The "b" keeps "$" from matching after the run of a's, so each way to split the run into
        // "a" and "aa" can be tried in vain. The last two bytes, "b ", occur once and serve the
        // search afterwards.
        const QByteArray as = QByteArray(64 * 1024, 'a') + "b ";
        QByteArray words;
        while (words.size() < 100 * 1000)
            words += "word ";
        // The final "!" is neither a word character nor a blank, so the repeated group cannot
        // reach the end of the text and "$" fails.
        words += "!";
        const unsigned re = Engine::RegExp | 0x400000;
        // Each start backtracks past the match limit.
        QTest::newRow("nested alternation before $") << as << QByteArray("(a|aa)+$") << re << false;
        QTest::newRow("nested repeat, backward whole word") << words << QByteArray("(\\w+\\s?)+$")
                                                            << (re | Engine::WholeWord) << true;
        // Each start stays under the limit, but every one of them runs to the
        // end of the run and is refused: only the budget ends it.
        QTest::newRow("refused matches at every start") << as << QByteArray("(a|aa)+") << (re | Engine::WholeWord)
                                                        << false;
    }

    void runawayExpressionsFail()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(unsigned, flags);
        QFETCH(bool, backward);
        const long length = text.size();
        // Swapping the two ends is all that makes the search run backward.
        const long from = backward ? length : 0;
        const long to = backward ? 0 : length;
        QsciScintillaExt view;
        view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(length), text.constData());
        // Both objects get the same small budget before their search, so the rows stay short even
        // when no single attempt reaches a limit.
        view.setSearchTimeBudget(100);
        view.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
        QCOMPARE(view.searchInTarget(pattern, static_cast<unsigned long>(from), static_cast<unsigned long>(to)), -3L);
        std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
        doc->InsertString(0, text.constData(), length);
        doc->SetSearchTimeBudget(100);
        Sci::Position patternLength = pattern.size();
        QCOMPARE(long(doc->FindText(from, to, pattern.constData(), static_cast<int>(flags), &patternLength)), -3L);

        // The last two bytes, "b " or " !", occur nowhere else. Finding them at length - 2 shows
        // that the same widget, with the same budget, still searches the whole text after giving
        // up.
        QByteArray last = text.right(2);
        view.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(Engine::RegExp));
        QCOMPARE(view.searchInTarget(last, 0, static_cast<unsigned long>(length)), length - 2);
    }

    // Long repeated groups that end in a match are not mistaken for runaways.
    void longRepeatedGroupMatches()
    {
        // The group is repeated 262144 times before the "c", and the expected match is the whole
        // text of 262145 bytes.
        const QByteArray text = QByteArray(256 * 1024, 'a') + "c";
        std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
        doc->InsertString(0, text.constData(), text.size());
        // The size of the pattern "(?:a|b)+c", which is passed as a literal below. The match
        // length replaces it.
        Sci::Position length = 9;
        QCOMPARE(long(doc->FindText(0, doc->Length(), "(?:a|b)+c", Engine::RegExp, &length)), 0L);
        QCOMPARE(long(length), long(text.size()));
    }

    // A caseless literal that is not UTF-8 is met byte for byte, ASCII letters
    // folded; other bytes must be equal.
    void caselessLiteralOfInvalidUtf8()
    {
        // The bytes at 1-4 are E9 T E9, at 5-8 C9 t E9 and at 9-12 E9 t E9. Folding the ASCII "T"
        // makes the first one a match, while C9 against E9 stays a mismatch.
        const QByteArray text("x\xE9T\xE9 \xC9t\xE9 \xE9t\xE9z");
        m_view->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        m_view->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        m_doc->DeleteChars(0, m_doc->Length());
        m_doc->InsertString(0, text.constData(), text.size());
        const long n = text.size();
        QByteArray pattern("\xE9t\xE9");
        QCOMPARE(loop(*m_view, pattern, 0u, 0, n), QString("1-4,9-12"));
        QCOMPARE(loop(*m_doc, pattern, 0u, 0, n), QString("1-4,9-12"));
        // The two matches touch the letters "x" before 1 and "z" after 12, so neither is a whole
        // word.
        QCOMPARE(loop(*m_view, pattern, Engine::WholeWord, 0, n), QString(""));
        m_view->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, 0UL);
        QCOMPARE(m_view->searchInTarget(pattern, static_cast<unsigned long>(n), 0), 9L);
        // Backward from 8, the candidate at 5-8 ends in range but begins with C9, so the search
        // goes on down to 1.
        QCOMPARE(m_view->searchInTarget(pattern, 8, 0), 1L);
    }

    // A literal with its case is scanned sixteen places at a time: matches on
    // either side of those steps, at the range end, and places whose first and
    // last bytes agree but not the middle.
    void literalAcrossScanSteps_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<long>("to"); // -1: the whole text
        QTest::addColumn<QString>("hits");
        // Each decoy starts with "n" and ends with "e" like "needle", and "neexle" differs in a
        // single byte. Three times 6 plus 6 makes 24 bytes, hence the first match at 24.
        const QByteArray decoys = QByteArray("nxxxxe").repeated(3) + "neexle";
        // Position 15 is the last place of the first sixteen and 32 the first place of the third.
        QTest::newRow("one byte") << QByteArray(15, '.') + "n" + QByteArray(16, '.') + "n" << QByteArray("n") << -1L
                                  << "15-16,32-33";
        // The match at 15-17 has its bytes on both sides of the first step's edge.
        QTest::newRow("two bytes at a step") << QByteArray(15, '.') + "ne" + QByteArray(15, '.') + "ne"
                                             << QByteArray("ne") << -1L << "15-17,32-34";
        QTest::newRow("decoys, then a match") << decoys + "needle" + decoys + "needle" << QByteArray("needle") << -1L
                                              << "24-30,54-60";
        QTest::newRow("match ends the text") << QByteArray(40, '.') + "needle" << QByteArray("needle") << -1L << "40-46";
        // The needle ends at 46, one past the range end 45, although its start and most of its
        // bytes are inside.
        QTest::newRow("range ends inside a match") << QByteArray(40, '.') + "needle" << QByteArray("needle") << 45L << "";
        // The pattern has 19 bytes, more than one step covers, and the second match begins one
        // byte after the first one ends.
        QTest::newRow("longer than a step") << QByteArray(7, '.') + QByteArray("abcdefghijklmnopqrs") + "."
                                                   + QByteArray("abcdefghijklmnopqrs")
                                            << QByteArray("abcdefghijklmnopqrs") << -1L << "7-26,27-46";
        QTest::newRow("pattern longer than the text") << QByteArray("needl") << QByteArray("needle") << -1L << "";
    }

    void literalAcrossScanSteps()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(long, to);
        QFETCH(QString, hits);
        m_view->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        m_view->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        const long end = to < 0 ? text.size() : to;
        QCOMPARE(loop(*m_view, pattern, unsigned(Engine::MatchCase), 0, end), hits);
        // Steps of 5 shift the scan's starting place against the matches. The flags set by the
        // loop above are still in force, and these searches rely on that.
        for (long from = 0; from < end; from += 5) { // every start finds what a plain scan finds
            const int at = text.indexOf(pattern, int(from));
            // If the first occurrence reaches past the end, later ones do too, so testing that one
            // is enough.
            const long expected = at >= 0 && at + pattern.size() <= end ? at : -1;
            QCOMPARE(m_view->searchInTarget(pattern, static_cast<unsigned long>(from), static_cast<unsigned long>(end)),
                     expected);
        }
    }

    // The group of a literal match is the document's bytes of the latest match,
    // also when an earlier match of other bytes is still kept.
    void literalGroupFollowsTheMatch()
    {
        const QByteArray text("x\xE9T\xE9 \xC9t\xE9 \xE9t\xE9z");
        m_view->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        m_view->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        m_view->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, 0UL);
        QByteArray pattern("\xE9t\xE9");
        // First match: E9 T E9 at 1, with a capital letter. The next search starts at 4 and has to
        // replace what was remembered of it.
        QCOMPARE(m_view->searchInTarget(pattern, 0, static_cast<unsigned long>(text.size())), 1L);
        QCOMPARE(m_view->searchInTarget(pattern, 4, static_cast<unsigned long>(text.size())), 9L);
        // \0 stands for the whole match. The expected text has a small "t" between the brackets;
        // bytes kept from the first match would put a capital there.
        const QByteArray replacement("<\\0>");
        m_view->SendScintilla(QsciScintillaBase::SCI_REPLACETARGETRE, static_cast<unsigned long>(replacement.size()),
                              replacement.constData());
        QCOMPARE(m_view->rawBytes(0, m_view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)),
                 QByteArray("x\xE9T\xE9 \xC9t\xE9 <\xE9t\xE9>z"));
    }

    // Seeded texts and patterns built from the stored runaway patterns and
    // small pieces of syntax. Every result is a match inside the range, -1,
    // -2 or -3; the widget (which sees the text through a window of context)
    // and the search document agree; a literal agrees with a plain scan.
    void fuzzedSearches()
    {
        QList<QByteArray> patterns = fuzz::corpusLines("patterns.txt");
        // The generator below picks from this list by index, which needs at least one entry.
        QVERIFY(!patterns.isEmpty());
        const QList<QByteArray> pieces = {"a", "b", "aa", " ", "\\s", "\\w", "+", "*", "?", "|", "(", ")", "(?:", "[ab]",
                                          "[^a]", "^", "$", ".", "\\b", "\\<", "\\>", "{2}", "{1,3}", "(?=a)",
                                          "(?<=b)", "\xC3\xA9", "\xE4\xB8\xAD", "\\r?\\n", "\xE9"};
        // "a" is listed twice to make runs of it likelier. FF is not valid UTF-8, so some texts
        // are not either.
        const QByteArray alphabet[] = {"a", "a", "b", " ", "\n", "\r\n", "_", "\xC3\xA9", "\xE4\xB8\xAD", "A", "\xFF"};
        const unsigned flagChoices[] = {0, Engine::MatchCase, Engine::WholeWord, Engine::WordStart,
                                        Engine::RegExp, Engine::RegExp | Engine::MatchCase,
                                        Engine::RegExp | Engine::WholeWord, Engine::RegExp | Engine::EmptyAll,
                                        Engine::RegExp | Engine::DotMatchesNewline | Engine::EmptyNotAfterMatch};
        // A fixed seed makes a failing round reproducible.
        QRandomGenerator gen(fuzz::kSeed);
        for (int i = 0; i < 600; ++i) {
            QByteArray text;
            for (int n = int(gen.bounded(3000)); n > 0; --n)
                text += alphabet[gen.bounded(int(std::size(alphabet)))];
            // The stored patterns are each taken as they are first, one per round, and changed
            // copies of them follow.
            QByteArray pattern = i < patterns.size() ? patterns.at(i)
                                                     : fuzz::mutate(gen, patterns.at(int(gen.bounded(patterns.size()))), pieces);
            // About one round in three uses 1 to 4 bytes cut from the text instead. The cut may
            // split a multi-byte character, and it is empty when it starts at the end of the text.
            if (gen.bounded(3) == 0) // plain words too
                pattern = text.mid(int(gen.bounded(text.size() + 1)), 1 + int(gen.bounded(4)));
            const unsigned flags = flagChoices[gen.bounded(int(std::size(flagChoices)))];
            const long length = text.size();
            // Both ends are drawn independently and may equal the length, so backward and empty
            // ranges occur as well as forward ones.
            long from = long(gen.bounded(int(length + 1)));
            long to = long(gen.bounded(int(length + 1)));
            // Names the round, the pattern in hex and the flags, enough to rebuild a failing case
            // even if the pattern is not printable.
            const QByteArray what = QByteArray::number(i) + " " + pattern.toHex() + " " + QByteArray::number(flags, 16);

            QsciScintillaExt view;
            view.setSearchTimeBudget(50);
            view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(length), text.constData());
            view.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
            std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
            doc->InsertString(0, text.constData(), length);
            doc->SetSearchTimeBudget(50);

            // Either search can run out of its time budget while the other finishes, so results
            // are compared just when neither is -3.
            const long r = view.searchInTarget(pattern, static_cast<unsigned long>(from), static_cast<unsigned long>(to));
            Sci::Position matched = pattern.size();
            const long d = doc->FindText(from, to, pattern.constData(), static_cast<int>(flags), &matched);
            QVERIFY2(r >= -3, what.constData());
            if (r >= 0) {
                const long end = view.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
                // The bounds are ordered first because "from" is the larger one in a backward
                // search.
                QVERIFY2(r >= std::min(from, to) && end >= r && end <= std::max(from, to), what.constData());
                if (d != -3)
                    QVERIFY2(d == r && long(matched) == end - r, what.constData());
            } else if (r != -3 && d != -3) {
                QVERIFY2(d == r, what.constData());
            }
            // This check makes no exception for -3: a literal search has to give the exact answer
            // within its budget.
            if (flags == Engine::MatchCase && !pattern.isEmpty()) {
                // A literal with its case: the first match at or after from, or
                // the last one before it, by a plain scan.
                long expected = -1;
                if (to >= from) {
                    const int at = text.indexOf(pattern, int(from));
                    expected = at >= 0 && at + pattern.size() <= to ? at : -1;
                } else {
                    // A backward match must end at or before "from", so the highest possible start
                    // is "from" minus the pattern's size. Going down from there, the first hit is
                    // the one with the greatest start.
                    for (long at = from - pattern.size(); at >= to && expected < 0; --at)
                        if (text.mid(int(at), pattern.size()) == pattern)
                            expected = at;
                }
                QVERIFY2(r == expected, what.constData());
            }
        }
    }

private:
    // Replaced by init() before each row, so pointers into the old widget must not be kept across
    // rows.
    std::unique_ptr<QsciScintillaExt> m_view;
    std::unique_ptr<Scintilla::Internal::Document> m_doc;
};

// Widgets need a QApplication, which this main function creates before it runs the tests.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
