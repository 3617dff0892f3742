#include "searchengine.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// PCRE2 10.42 rules out start positions it should try for some patterns that
// open with a look-around (so "(?=b)x?b" missed "b"); those patterns run
// without that shortcut. Spelled-out assertions such as (*pla:...) count
// too; a false alarm only costs speed.
bool holdsLookAround(const QByteArray& pattern)
{
    for (int i = 0; i + 2 < pattern.size(); ++i) {
        if (pattern[i] != '(')
            continue;
        const QByteArray opening = pattern.mid(i + 1, 3);
        if ((opening[0] == '*' && opening[1] >= 'a' && opening[1] <= 'z') || opening.startsWith("?=")
            || opening.startsWith("?!") || opening.startsWith("?<=") || opening.startsWith("?<!"))
            return true;
    }
    return false;
}

// Bounds of one regular-expression match. The match limit counts backtracking
// steps from one start position, the depth and heap limits bound the
// interpreter's backtracking memory, the stack bounds the JIT's.
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 250000;
constexpr uint32_t kHeapLimitKiB = 128 * 1024;
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 8 * 1024 * 1024;

// Start positions tried by one pcre2_match call. The budget is looked at
// between calls, so a call must stay short however costly each start is; but
// each call costs a little, so quick calls grow the run.
constexpr long kFirstStarts = 4096;
constexpr long kFewestStarts = 64;
constexpr long kMostStarts = 1L << 16;
constexpr qint64 kSlowCallNs = 20000000;
// The interpreter checks the UTF-8 of the whole subject after the start at
// every call, so it sees the subject only this far past the last start; a
// match that needs more is a partial match and is tried again on all of it.
constexpr long kInterpreterLookahead = 64 * 1024;

enum CharClass { Space, NewLine, Word, Punctuation };

CharClass classOf(unsigned char c)
{
    if (c == '\r' || c == '\n')
        return NewLine;
    if (c < 0x20 || c == ' ')
        return Space;
    if (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
        || c == '_')
        return Word;
    return Punctuation;
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

unsigned char byteAt(const SearchEngine::Text& t, long pos)
{
    if (pos < t.base || pos >= t.base + t.size)
        return 0;
    return static_cast<unsigned char>(t.data[pos - t.base]);
}

// The word tests of the component's editing widget: a start is a word or
// punctuation character whose class differs from the one before it.
bool isWordStartAt(const SearchEngine::Text& t, long pos)
{
    if (pos >= t.docLength)
        return false;
    if (pos <= 0)
        return true;
    const CharClass at = classOf(byteAt(t, pos));
    return (at == Word || at == Punctuation) && at != classOf(byteAt(t, pos - 1));
}

bool isWordEndAt(const SearchEngine::Text& t, long pos)
{
    if (pos <= 0)
        return false;
    if (pos >= t.docLength)
        return true;
    const CharClass before = classOf(byteAt(t, pos - 1));
    return (before == Word || before == Punctuation) && before != classOf(byteAt(t, pos));
}

// Moves a position off the middle of a UTF-8 sequence, towards the end.
long alignForward(const SearchEngine::Text& t, long pos, long limit)
{
    for (int i = 0; i < 3 && pos < limit && isContinuation(byteAt(t, pos)); ++i)
        ++pos;
    return pos;
}

long alignBackward(const SearchEngine::Text& t, long pos, long lowest)
{
    for (int i = 0; i < 3 && pos > lowest && isContinuation(byteAt(t, pos)); ++i)
        --pos;
    return pos;
}

long nextChar(const SearchEngine::Text& t, long pos, long limit)
{
    return alignForward(t, pos + 1, limit);
}

// The first place of needle in haystack, or null. memmem sets up tables at
// every call, which costs more than the scan between two close matches; this
// tests the needle's first and last bytes at sixteen places at a time.
const char* findBytes(const char* haystack, long size, const char* needle, long n)
{
    if (n > size)
        return nullptr;
    if (n == 1)
        return static_cast<const char*>(std::memchr(haystack, needle[0], static_cast<size_t>(size)));
    long i = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    for (; i + n - 1 + 16 <= size; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haystack + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haystack + i + n - 1));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        for (; mask; mask &= mask - 1) {
            const long at = i + __builtin_ctz(mask);
            if (std::memcmp(haystack + at + 1, needle + 1, static_cast<size_t>(n - 2)) == 0)
                return haystack + at;
        }
    }
#endif
    const void* hit = memmem(haystack + i, static_cast<size_t>(size - i), needle, static_cast<size_t>(n));
    return static_cast<const char*>(hit);
}

bool isLineEnd(unsigned char c)
{
    return c == '\r' || c == '\n';
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Well-formed UTF-8 as PCRE2 requires it: no overlong forms, surrogates or
// values above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int n = bytes.size();
    for (int i = 0; i < n;) {
        const unsigned char c = b[i];
        int more = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n || !isContinuation(b[i + k]))
                return false;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// The word-boundary escapes of the editing component's classic syntax,
// \< (start of a word) and \>, which PCRE2 would read as literal < and >;
// and, with crLfAsOne, ^, which PCRE2 also finds between the CR and the LF
// of a line end (a CR alone is a line end too): no line starts there.
QByteArray translatePattern(const QByteArray& pattern, bool crLfAsOne)
{
    const bool anchors = crLfAsOne && pattern.contains('^');
    if (!pattern.contains("\\<") && !pattern.contains("\\>") && !anchors)
        return pattern;
    QByteArray out;
    bool inClass = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const char c = pattern.at(i);
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern.at(i + 1);
            if (next == 'Q') { // quoted up to \E: copied as it is
                const int end = pattern.indexOf("\\E", i + 2);
                const int stop = end < 0 ? pattern.size() : end + 2;
                out.append(pattern.mid(i, stop - i));
                i = stop - 1;
            } else if (!inClass && next == '<') {
                out.append("\\b(?=\\w)");
                ++i;
            } else if (!inClass && next == '>') {
                out.append("\\b(?<=\\w)");
                ++i;
            } else {
                out.append(c).append(next);
                ++i;
            }
            continue;
        }
        if (anchors && !inClass && c == '^') {
            out.append("(?:^(?<!\\r(?=\\n)))");
            continue;
        }
        out.append(c);
        if (!inClass && c == '[') {
            inClass = true;
            // A ']' right after '[' or '[^' belongs to the class.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == '^')
                out.append(pattern.at(++i));
            if (i + 1 < pattern.size() && pattern.at(i + 1) == ']')
                out.append(pattern.at(++i));
        } else if (inClass && c == '[' && i + 1 < pattern.size() && pattern.at(i + 1) == ':') {
            const int end = pattern.indexOf(":]", i + 2);
            if (end > 0) {
                out.append(pattern.mid(i + 1, end + 2 - (i + 1)));
                i = end + 1;
            }
        } else if (inClass && c == ']') {
            inClass = false;
        }
    }
    return out;
}

} // namespace

struct SearchEngine::Compiled {
    QByteArray pattern;
    uint32_t options = 0;
    bool crLfAsOne = false; // no line start between CR and LF
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    bool jit = false;

    ~Compiled()
    {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

SearchEngine::SearchEngine() = default;

SearchEngine::~SearchEngine()
{
    delete m_compiled;
}

SearchEngine::Compiled* SearchEngine::compile(const QByteArray& pattern, unsigned flags, bool literal,
                                              long* error)
{
    // Invalid UTF-8 in a document only keeps matches from crossing it.
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_USE_OFFSET_LIMIT;
    if (!(flags & MatchCase))
        options |= PCRE2_CASELESS;
    if (literal) {
        options |= PCRE2_LITERAL;
    } else {
        options |= PCRE2_UCP | PCRE2_MULTILINE;
        if (flags & DotMatchesNewline)
            options |= PCRE2_DOTALL;
        if (holdsLookAround(pattern))
            options |= PCRE2_NO_START_OPTIMIZE;
    }
    const bool crLfAsOne = !literal && (flags & CrLfAsOne);
    if (m_compiled && m_compiled->options == options && m_compiled->crLfAsOne == crLfAsOne
        && m_compiled->pattern == pattern)
        return m_compiled;

    delete m_compiled;
    m_compiled = nullptr;
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    if (!context) {
        *error = SearchFailed;
        return nullptr;
    }
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    pcre2_set_bsr(context, PCRE2_BSR_ANYCRLF);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const QByteArray source = literal ? pattern : translatePattern(pattern, crLfAsOne);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.constData()),
                                     static_cast<PCRE2_SIZE>(source.size()), options, &errorCode,
                                     &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!code) {
        *error = InvalidPattern;
        return nullptr;
    }
    const bool jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0; // else the interpreter runs
    auto* c = new Compiled;
    c->pattern = QByteArray(pattern.constData(), pattern.size()); // the caller's bytes may be borrowed
    c->options = options;
    c->crLfAsOne = crLfAsOne;
    c->code = code;
    c->matchData = pcre2_match_data_create_from_pattern(code, nullptr);
    c->context = pcre2_match_context_create(nullptr);
    if (!c->matchData || !c->context) {
        delete c;
        *error = SearchFailed;
        return nullptr;
    }
    pcre2_set_match_limit(c->context, kMatchLimit);
    pcre2_set_depth_limit(c->context, kDepthLimit);
    pcre2_set_heap_limit(c->context, kHeapLimitKiB);
    c->jit = jit;
    if (jit) {
        // Without a stack of its own the JIT has 32 KiB, too little for long repeated groups.
        c->jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
        if (c->jitStack)
            pcre2_jit_stack_assign(c->context, nullptr, c->jitStack);
    }
    m_compiled = c;
    return c;
}

long SearchEngine::find(const Text& text, long from, long to, const QByteArray& pattern, unsigned flags,
                        long* matchEnd)
{
    from = std::clamp(from, 0L, text.docLength);
    to = std::clamp(to, 0L, text.docLength);
    long end = 0;
    long start;
    const bool regex = flags & RegExp;
    if (!regex && (flags & MatchCase)) {
        start = findLiteral(text, from, to, pattern, flags, false, &end);
    } else if (!regex && !isValidUtf8(pattern)) {
        // PCRE2 refuses such a pattern in UTF mode; it can still be met byte for byte.
        start = findLiteral(text, from, to, pattern, flags, true, &end);
    } else if (!regex && pattern.isEmpty()) {
        start = NoMatch;
    } else {
        long error = 0;
        Compiled* c = compile(pattern, flags, !regex, &error);
        start = c ? findRegex(text, c, from, to, flags, &end) : error;
    }
    if (start < 0)
        return start;
    bool atStart = false;
    acceptMatch(text, start, end, from, flags, &atStart);
    m_previous = {true, start, end, from, atStart};
    if (matchEnd)
        *matchEnd = end;
    return start;
}

unsigned SearchEngine::flagsAfterMatch(unsigned flags)
{
    // Empty matches elsewhere stay allowed; one allowed only at a search's
    // start position could only be found where the previous match ended.
    if (flags & (EmptyAll | EmptyNotAfterMatch))
        return (flags & ~(EmptyAll | EmptyAtStart)) | EmptyNotAfterMatch;
    return flags & ~EmptyAtStart;
}

bool SearchEngine::emptyAllowed(const Text& t, long at, long from, unsigned flags, bool* atStart) const
{
    const bool anywhere = flags & (EmptyAll | EmptyNotAfterMatch);
    const bool atStartOk = (flags & EmptyAtStart) && at == from;
    *atStart = false;
    if (!anywhere && !atStartOk)
        return false;
    if ((flags & CrLfAsOne) && byteAt(t, at - 1) == '\r' && byteAt(t, at) == '\n' && at > 0)
        return false;
    if (m_previous.valid && at == m_previous.end) {
        const bool previousEmpty = m_previous.start == m_previous.end;
        // The start-position allowance finds the previous empty match again once
        // (a replace checks the match at the caret), never twice in a row.
        const bool looping = m_previous.atStart && previousEmpty && m_previous.searchFrom == from;
        if (atStartOk && !looping) {
            *atStart = true;
            return true;
        }
        if (!anywhere || (flags & EmptyNotAfterMatch) || previousEmpty)
            return false;
        return true;
    }
    *atStart = !anywhere;
    return true;
}

bool SearchEngine::acceptMatch(const Text& t, long start, long end, long from, unsigned flags,
                               bool* atStart) const
{
    *atStart = false;
    if (start == end && !emptyAllowed(t, start, from, flags, atStart))
        return false;
    if ((flags & (WholeWord | WordStart)) && !isWordStartAt(t, start))
        return false;
    if ((flags & WholeWord) && !isWordEndAt(t, end))
        return false;
    return true;
}

long SearchEngine::findRegex(const Text& t, Compiled* c, long from, long to, unsigned flags,
                             long* matchEnd)
{
    const bool backward = to < from;
    const long lo = backward ? to : from;
    const long hi = backward ? from : to;
    // The subject ends at the range end, so matches stay inside it; "$" still
    // matches there when a line end or the document end follows.
    uint32_t options = 0;
    if (t.base > 0)
        options |= PCRE2_NOTBOL;
    if (hi < t.docLength && !isLineEnd(byteAt(t, hi)))
        options |= PCRE2_NOTEOL;
    if (!(flags & (EmptyAll | EmptyNotAfterMatch | EmptyAtStart)))
        options |= PCRE2_NOTEMPTY;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(t.data);
    const PCRE2_SIZE subjectLength = static_cast<PCRE2_SIZE>(hi - t.base);
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(c->matchData);

    QElapsedTimer clock;
    clock.start();
    const qint64 budgetNs = m_timeBudget > 0 ? qint64(m_timeBudget) * 1000000 : -1;
    long starts = kFirstStarts;
    qint64 lastReading = 0; // one reading of the clock per call: a count makes a find per match

    // The first match starting within [pos, lastStart]: 1 found, 0 none,
    // SearchFailed when a limit or the budget stopped it. Calls cover a bounded
    // run of start positions each, so the budget is looked at between them.
    auto matchFrom = [&](long pos, long lastStart, uint32_t extra, long* ms, long* me, int* groups) -> long {
        while (pos <= lastStart) {
            if (budgetNs >= 0 && lastReading > budgetNs)
                return SearchFailed;
            const long limit = std::min(lastStart, pos + starts - 1);
            pcre2_set_offset_limit(c->context, static_cast<PCRE2_SIZE>(limit - t.base));
            const long cut = c->jit ? hi : alignBackward(t, std::min(hi, limit + kInterpreterLookahead), limit);
            int rc = PCRE2_ERROR_PARTIAL;
            if (cut < hi) {
                // "$" and lookarounds at the cut report a partial match instead of deciding.
                rc = pcre2_match(c->code, subject, static_cast<PCRE2_SIZE>(cut - t.base),
                                 static_cast<PCRE2_SIZE>(pos - t.base),
                                 ((options | extra) & ~PCRE2_NOTEOL) | PCRE2_PARTIAL_HARD, c->matchData, c->context);
            }
            if (rc == PCRE2_ERROR_PARTIAL) {
                rc = pcre2_match(c->code, subject, subjectLength, static_cast<PCRE2_SIZE>(pos - t.base),
                                 options | extra, c->matchData, c->context);
            }
            const qint64 now = clock.nsecsElapsed();
            const qint64 took = now - lastReading;
            lastReading = now;
            starts = took < kSlowCallNs ? std::min(kMostStarts, starts * 4) : std::max(kFewestStarts, starts / 4);
            if (rc > 0) {
                *ms = static_cast<long>(ovector[0]) + t.base;
                *me = static_cast<long>(ovector[1]) + t.base;
                *groups = rc;
                return 1;
            }
            if (rc != PCRE2_ERROR_NOMATCH)
                return SearchFailed;
            pos = alignForward(t, limit + 1, lastStart + 1);
            extra = 0;
        }
        return 0;
    };

    // Scans starts [windowStart, stopAt) for accepted matches; forward stops at
    // the first, backward keeps the last one.
    auto scan = [&](long windowStart, long stopAt, long* bestStart, long* bestEnd, int* bestGroups) -> long {
        long pos = alignForward(t, windowStart, hi);
        uint32_t extra = 0;
        long found = NoMatch;
        while (pos <= hi && pos < stopAt) {
            long ms = 0;
            long me = 0;
            int groups = 0;
            const long rc = matchFrom(pos, std::min(hi, stopAt - 1), extra, &ms, &me, &groups);
            if (rc < 0)
                return SearchFailed;
            if (rc == 0)
                break;
            bool atStart = false;
            if (acceptMatch(t, ms, me, from, flags, &atStart)) {
                *bestStart = ms;
                *bestEnd = me;
                *bestGroups = groups;
                found = ms;
                if (!backward)
                    return found;
                keepGroups(t, c, groups);
                pos = nextChar(t, ms, hi + 1);
                extra = 0;
            } else if (ms == me && !(pos == ms && extra)) {
                pos = ms; // a longer match may start here
                extra = PCRE2_NOTEMPTY_ATSTART;
            } else {
                pos = nextChar(t, ms, hi + 1);
                extra = 0;
            }
        }
        return found;
    };

    long start = 0;
    long end = 0;
    int groups = 0;
    if (!backward) {
        const long r = scan(lo, hi + 1, &start, &end, &groups);
        if (r < 0)
            return r;
        keepGroups(t, c, groups);
        *matchEnd = end;
        return start;
    }
    // Backward: widen a window down from hi until it holds a match. Its starts
    // are bounded to the window; its match may still end anywhere up to hi.
    long stopAt = hi + 1;
    long window = 4096;
    long windowStart = std::max(lo, hi - window);
    for (;;) {
        windowStart = alignBackward(t, windowStart, lo);
        const long r = scan(windowStart, stopAt, &start, &end, &groups);
        if (r == SearchFailed)
            return r;
        if (r >= 0) {
            *matchEnd = end;
            return start;
        }
        if (windowStart <= lo)
            return NoMatch;
        stopAt = windowStart;
        window *= 2;
        windowStart = std::max(lo, windowStart - window);
    }
}

long SearchEngine::findLiteral(const Text& t, long from, long to, const QByteArray& pattern, unsigned flags,
                               bool foldAscii, long* matchEnd)
{
    const long n = pattern.size();
    if (n == 0)
        return NoMatch;
    const char* needle = pattern.constData();
    const auto equalAt = [&](long ms) {
        const char* at = t.data + (ms - t.base);
        if (!foldAscii)
            return std::memcmp(at, needle, static_cast<size_t>(n)) == 0;
        for (long i = 0; i < n; ++i)
            if (foldedAscii(at[i]) != foldedAscii(needle[i]))
                return false;
        return true;
    };
    const auto accept = [&](long ms) {
        bool atStart = false;
        if (!acceptMatch(t, ms, ms + n, from, flags, &atStart))
            return false;
        m_groups.resize(1);
        setGroup(0, t.data + (ms - t.base), n);
        *matchEnd = ms + n;
        return true;
    };
    if (to >= from) {
        if (foldAscii) {
            for (long ms = from; ms + n <= to; ++ms)
                if (equalAt(ms) && accept(ms))
                    return ms;
            return NoMatch;
        }
        long pos = from;
        while (pos + n <= to) {
            const char* base = t.data + (pos - t.base);
            const char* hit = findBytes(base, to - pos, needle, n);
            if (!hit)
                return NoMatch;
            const long ms = hit - t.data + t.base;
            if (accept(ms))
                return ms;
            pos = ms + 1;
        }
        return NoMatch;
    }
    if (foldAscii) {
        for (long ms = from - n; ms >= to; --ms)
            if (equalAt(ms) && accept(ms))
                return ms;
        return NoMatch;
    }
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    long last = from - n; // greatest start that still ends inside the range
    while (last >= to) {
        const char* base = t.data + (to - t.base);
        const void* hit = memrchr(base, first, static_cast<size_t>(last - to + 1));
        if (!hit)
            return NoMatch;
        const long ms = static_cast<const char*>(hit) - t.data + t.base;
        if (equalAt(ms) && accept(ms))
            return ms;
        last = ms - 1;
    }
    return NoMatch;
}

void SearchEngine::keepGroups(const Text& t, Compiled* c, int count)
{
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(c->matchData);
    const int kept = std::min(count, 10);
    m_groups.resize(kept);
    for (int i = 0; i < kept; ++i) {
        const PCRE2_SIZE s = ovector[2 * i];
        const PCRE2_SIZE e = ovector[2 * i + 1];
        if (s == PCRE2_UNSET || e < s)
            m_groups[i].clear();
        else
            setGroup(i, t.data + s, static_cast<long>(e - s));
    }
}

void SearchEngine::setGroup(int i, const char* bytes, long length)
{
    // Written over the group's own bytes: a count keeps a group per match, and
    // a new array each time would cost more than its search.
    QByteArray& group = m_groups[i];
    group.resize(static_cast<int>(length));
    if (length > 0)
        std::memcpy(group.data(), bytes, static_cast<size_t>(length));
}

QByteArray SearchEngine::expandReplacement(const QByteArray& replacement) const
{
    QByteArray out;
    out.reserve(replacement.size());
    for (int i = 0; i < replacement.size(); ++i) {
        const char c = replacement.at(i);
        if (c != '\\' || i + 1 >= replacement.size()) {
            out.append(c);
            continue;
        }
        const char next = replacement.at(++i);
        if (next >= '0' && next <= '9') {
            const int group = next - '0';
            if (group < m_groups.size())
                out.append(m_groups.at(group));
            continue;
        }
        switch (next) {
        case 'a': out.append('\a'); break;
        case 'b': out.append('\b'); break;
        case 'f': out.append('\f'); break;
        case 'n': out.append('\n'); break;
        case 'r': out.append('\r'); break;
        case 't': out.append('\t'); break;
        case 'v': out.append('\v'); break;
        case '\\': out.append('\\'); break;
        default:
            out.append('\\');
            out.append(next);
        }
    }
    return out;
}

void SearchEngine::textInserted(long pos, long length)
{
    Previous& p = m_previous;
    if (!p.valid)
        return;
    if (p.start == p.end && pos == p.start)
        p.end += length; // the match was replaced
    else if (pos <= p.start) {
        p.start += length;
        p.end += length;
        p.searchFrom += length;
    } else if (pos < p.end)
        p.valid = false;
}

void SearchEngine::textDeleted(long pos, long length)
{
    Previous& p = m_previous;
    if (!p.valid)
        return;
    if (pos == p.start && length == p.end - p.start)
        p.end = p.start; // first half of a replacement
    else if (pos + length <= p.start) {
        p.start -= length;
        p.end -= length;
        p.searchFrom = std::max(0L, p.searchFrom - length);
    } else if (pos < p.end)
        p.valid = false;
}
