#pragma once
// The hits of a search in the text of one file, as the final search of find
// in folders records them: the search continues at each match end, a match
// on an empty line is left out, positions and lines are those of the UTF-8
// text. Qt Core only.
#include "find/findrecords.h"

#include <QByteArray>

class TextSearcher;

// Outcomes of searching one file of a folder search.
enum FileSearchResult : int {
    FILE_HITS = 0,
    FILE_NO_HIT = 1,
    FILE_UNREADABLE = -1,        // cannot be opened, or too big for a text
    FILE_CANCELLED = -2,         // the user cancelled while it was searched
    FILE_UNKNOWN_ENCODING = -3,
    FILE_SEARCH_FAILED = -4,     // invalid regular expression, or a limit of the engine
    FILE_NOT_OPENED = -5,        // a big file that could not be opened in blocks
};

// How a hit's line is shown (the find options "frlen" and the whole-line mode).
struct HitLineOptions {
    bool wholeLine = false;
    int partLength = 50;
};

// Searches text with searcher and appends a record per hit to set:
// FILE_HITS, FILE_NO_HIT or FILE_SEARCH_FAILED (records found before the
// failure stay).
int collectFileHits(TextSearcher& searcher, const QByteArray& text, const QByteArray& pattern, int flags,
                    const HitLineOptions& shown, FindRecords& set);
