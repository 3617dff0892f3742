#pragma once
// Replace-all over a byte range in one pass. The new bytes of the range are
// the kept bytes and each replacement in order; every search after a
// replacement sees the text already replaced before it (for ^, $, word tests
// and look-behind), exactly as if each match had been replaced in the document
// on its own, but the tail of the range is never moved. The matches are the
// ones a pass without replacing takes (SearchEngine::flagsAfterMatch). Qt
// Core only; any thread.
#include "searchengine.h"

#include <QByteArray>
#include <functional>
#include <vector>

class RangeReplace
{
public:
    // Bytes [dataStart, dataEnd) of a document of docLength bytes: at least the
    // range and the search engine's context around it.
    struct Source {
        const char* data;
        long dataStart;
        long dataEnd;
        long docLength;
        int timeBudget = SearchEngine::defaultTimeBudget; // of each search, as SearchEngine takes it
    };

    // Called before each replacement with the match start (a position of the
    // old text); false stops there, keeping what was replaced so far.
    using Progress = std::function<bool(long matchStart)>;

    // One replaced match: its old bytes and the new bytes of its replacement.
    struct Change {
        long oldStart;
        long oldEnd;
        long newStart;
        long newEnd;
    };

    struct Result {
        long count = 0;      // replacements made
        long status = 0;     // 0, or the engine's InvalidPattern or SearchFailed that ended the pass
        bool stopped = false; // the progress callback asked to stop
        QByteArray text;     // the new bytes of the range
        std::vector<Change> changes; // when asked for, in order
    };

    // Replaces the matches within [from, to) of pattern (flags as the search
    // engine takes them) by replacement, with the groups of each match expanded
    // when expand is set. positions (sorted, each within [from, to]) are old
    // positions whose new place the caller needs: mapped receives one entry
    // per position. A position inside a replaced match goes to the start of its
    // replacement, one at a match end to the replacement's end.
    static Result run(const Source& source, long from, long to, const QByteArray& pattern, unsigned flags,
                      const QByteArray& replacement, bool expand, const std::vector<long>& positions,
                      std::vector<long>* mapped, bool keepChanges, const Progress& progress);
};
