#pragma once
// What every stepwise search over an editing view shares, the main find
// window's and the compare window's alike: the component's search-flag bits,
// the kinds of empty match a search takes, its mode, its outcome and where it
// starts.
// Qt Core only.

// Bits of the editing component's search-flag word.
enum SearchFlagBit : int {
    SEARCH_FLAG_WHOLE_WORD = 0x2,
    SEARCH_FLAG_MATCH_CASE = 0x4,
    SEARCH_FLAG_REGEX = 0x600000,
    SEARCH_FLAG_FIFTH = 0x400000,
    SEARCH_FLAG_SIXTH = 0x800000,
    SEARCH_FLAG_DOT_MATCHES_NEWLINE = 0x10000000,
    // The empty-match bits of the three kinds of search.
    SEARCH_FLAG_FIND = 0x48000000,
    SEARCH_FLAG_REPLACE_NEXT = 0x28000000,
    SEARCH_FLAG_FIND_FOR_REPLACE = static_cast<int>(0xC8000000),
    // Cleared when a search starts between the CR and the LF of a line end.
    SEARCH_FLAG_KEEP_AT_CR_LF = 0x1FFFFFFF,
};

// Which empty matches a search takes: an ordinary search, the search after a
// replacement, and the search for the match at the caret before a replacement.
enum FindNextType : int {
    FIND_NEXT_TYPE_FIND = 0,
    FIND_NEXT_TYPE_REPLACE_NEXT = 1,
    FIND_NEXT_TYPE_FIND_FOR_REPLACE = 2,
};

// The searching tabs of a find window; the Settings tab (index 4) has no value.
enum FindTabIndex : int { FIND_TAB = 0, REPLACE_TAB = 1, DIR_FIND_TAB = 2, MARK_TAB = 3 };

// The outcome of one stepwise search.
enum FindStatus : int { FIND_STATUS_FOUND = 0, FIND_STATUS_NOT_FOUND = 1, FIND_STATUS_WRAP_TO_END = 2,
                        FIND_STATUS_WRAP_TO_START = 3 };

// Where a search starts relative to the selection s..e: 0 forward from e
// (backward from s), 1 forward from s (backward from e), 2 from s + 1 (e - 1).
enum SearchIncrementalType : int { SEARCH_FROM_SEL_END = 0, SEARCH_FROM_SEL_START = 1, SEARCH_INSIDE_SEL = 2 };

// A search mode as the find windows' tabs keep it.
enum SearchTabMode : int { TAB_MODE_NONE = 0, TAB_MODE_NORMAL = 1, TAB_MODE_REGEX = 2, TAB_MODE_EXTENDED = 3 };

// The flag word of a search with these options for a kind of search.
int buildSearchFlags(bool regex, bool matchCase, bool wholeWord, FindNextType type, bool flag5, bool flag6,
                     bool dotMatchesNewline);
