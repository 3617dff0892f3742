#pragma once
// The numbers behind a search of the find window: the search property that
// recorded macro steps carry, the three codings of a search mode, and the
// extended escapes. The search flags and the stepwise search's own types are
// in app/searchflags.h, which the compare window shares.
// Qt Core only.
#include "app/searchflags.h"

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

// A search mode as the history file stores it, and as a property or the
// plug-in entry gives it (the tabs' own coding is SearchTabMode).
enum SearchHistoryMode : int { HISTORY_MODE_NORMAL = 1, HISTORY_MODE_EXTENDED = 2, HISTORY_MODE_REGEX = 3 };
enum SearchPropertyMode : int { PROPERTY_MODE_NORMAL = 0, PROPERTY_MODE_EXTENDED = 1, PROPERTY_MODE_REGEX = 2 };

// The property mode of a search property.
int searchMode(int property);

int buildSearchProperty(bool regex, bool extended, bool matchCase, bool wholeWord, bool wrap, bool forward);

// The flags of a property (its regular-expression, whole-word and match-case
// bits) for a kind of search.
int buildSearchFlags(int property, FindNextType type);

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
