#pragma once
// The numbers behind a search of the find window: the search property that
// recorded macro steps carry, the search flags handed to the editing
// component, the three codings of a search mode, and the extended escapes.
// Qt Core only.
#include <QString>

// Bits of the search property of a recorded find or replace step.
enum SearchPropertyBit : int {
    SEARCH_PROPERTY_BACKWARD = 0x01,
    SEARCH_PROPERTY_WHOLE_WORD = 0x02,
    SEARCH_PROPERTY_MATCH_CASE = 0x04,
    SEARCH_PROPERTY_WRAP = 0x08,
    SEARCH_PROPERTY_REGEX = 0x10,
    SEARCH_PROPERTY_EXTENDED = 0x20,
};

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

// A search mode as the tabs keep it, as the history file stores it, and as a
// property or the plug-in entry gives it.
enum SearchTabMode : int { TAB_MODE_NONE = 0, TAB_MODE_NORMAL = 1, TAB_MODE_REGEX = 2, TAB_MODE_EXTENDED = 3 };
enum SearchHistoryMode : int { HISTORY_MODE_NORMAL = 1, HISTORY_MODE_EXTENDED = 2, HISTORY_MODE_REGEX = 3 };
enum SearchPropertyMode : int { PROPERTY_MODE_NORMAL = 0, PROPERTY_MODE_EXTENDED = 1, PROPERTY_MODE_REGEX = 2 };

// The property mode of a search property.
int searchMode(int property);

int buildSearchProperty(bool regex, bool extended, bool matchCase, bool wholeWord, bool wrap, bool forward);

// The flags of a property (its regular-expression, whole-word and match-case
// bits) for a kind of search.
int buildSearchFlags(int property, FindNextType type);
int buildSearchFlags(bool regex, bool matchCase, bool wholeWord, FindNextType type, bool flag5, bool flag6,
                     bool dotMatchesNewline);

// Writes the expansion of the extended escapes of in into out from position
// 0, growing it as needed; returns the number of characters written.
int convertExtendedToString(QString& in, QString& out);
// The expansion as a new text.
QString expandExtended(const QString& text);

// A regular-expression replacement with its escapes made characters, in this
// order: \n a line feed, \r a carriage return, \t a tab, \\ a backslash.
QString convertReplaceEscapes(const QString& replacement);

// Exactly count digits of base from digits; *value 0 when they are not.
bool readBase(const QChar* digits, int* value, int base, int count);

// A regular expression with each \uXXXX rewritten as \x{XXXX}, the form the
// engine reads.
QString rewriteUnicodeEscapes(const QString& pattern);
