#pragma once
// Literal and PCRE2 searches over a document's UTF-8 bytes, driven by the
// component's search-flag word. Positions are byte positions of the document.
// One engine serves one document on one thread at a time.
//
// A regular expression cannot hold the thread: PCRE2 runs with match, depth
// and heap limits, and one find is cut into calls over bounded runs of start
// positions, checking a time budget between them. A find that hits a limit or
// the budget returns SearchFailed, never NoMatch.
#include <QByteArray>
#include <QVector>

class SearchEngine
{
public:
    enum Flag : unsigned {
        WholeWord = 0x2,
        MatchCase = 0x4,
        WordStart = 0x100000,
        RegExp = 0x200000,
        CrLfAsOne = 0x08000000,          // no empty match, and no ^, between CR and LF
        DotMatchesNewline = 0x10000000,
        EmptyNotAfterMatch = 0x20000000, // empty matches, but not right after the previous match
        EmptyAll = 0x40000000,           // empty matches anywhere
        EmptyAtStart = 0x80000000,       // an empty match also at the start position
    };
    static constexpr long NoMatch = -1;
    static constexpr long InvalidPattern = -2;
    static constexpr long SearchFailed = -3;

    // Bytes [base, base + size) of a document of docLength bytes. The caller
    // gives contextBefore bytes before and contextAfter bytes after the range
    // searched (less at the document ends): lookbehinds, word tests and line
    // ends look at them.
    struct Text {
        const char* data;
        long base;
        long size;
        long docLength;
    };
    static constexpr long contextBefore = 1024;
    static constexpr long contextAfter = 4;
    // Time one find may take before it gives up, in milliseconds.
    static constexpr int defaultTimeBudget = 3000;

    SearchEngine();
    ~SearchEngine();
    SearchEngine(const SearchEngine&) = delete;
    SearchEngine& operator=(const SearchEngine&) = delete;

    // First match lying within [from, to], or the last one (greatest start)
    // within [to, from] when to < from. Returns the match start and sets
    // *matchEnd, or NoMatch, InvalidPattern or SearchFailed.
    long find(const Text& text, long from, long to, const QByteArray& pattern, unsigned flags,
              long* matchEnd);

    // The replacement with \0 to \9 taken from the last match and the escapes
    // \a \b \f \n \r \t \v \\ expanded.
    QByteArray expandReplacement(const QByteArray& replacement) const;

    // Milliseconds one find may run; 0 or less: no budget (the limits still hold).
    void setTimeBudget(int milliseconds) { m_timeBudget = milliseconds; }
    int timeBudget() const { return m_timeBudget; }

    // The flags of the searches of a pass that takes every match of a range
    // in turn, after its first match: each search starts where the previous
    // match ended, and an empty match is never taken there, whatever the
    // empty-match bits ask. Counting, marking, finding all and replacing all
    // thus take the same matches, and a pass always moves on.
    static unsigned flagsAfterMatch(unsigned flags);

    // Keeps the previous match in step with the document: replacing it keeps
    // it (so that an empty match right after it can be refused), any other
    // change that touches it forgets it.
    void textInserted(long pos, long length);
    void textDeleted(long pos, long length);

private:
    struct Compiled;
    struct Previous {
        bool valid = false;
        long start = 0;
        long end = 0;
        long searchFrom = 0;
        bool atStart = false; // an empty match accepted only through EmptyAtStart
    };

    Compiled* compile(const QByteArray& pattern, unsigned flags, bool literal, long* error);
    long findRegex(const Text& t, Compiled* c, long from, long to, unsigned flags, long* matchEnd);
    // Byte for byte, ASCII letters folded when foldAscii is set.
    long findLiteral(const Text& t, long from, long to, const QByteArray& pattern, unsigned flags, bool foldAscii,
                     long* matchEnd);
    bool acceptMatch(const Text& t, long start, long end, long from, unsigned flags, bool* atStart) const;
    bool emptyAllowed(const Text& t, long at, long from, unsigned flags, bool* atStart) const;
    void keepGroups(const Text& t, Compiled* c, int count);
    void setGroup(int i, const char* bytes, long length);

    Compiled* m_compiled = nullptr;
    Previous m_previous;
    QVector<QByteArray> m_groups;
    int m_timeBudget = defaultTimeBudget;
};
