/*
 * Builds the search-flag word of the editing component: typeFlags gives the empty-match bits for
 * the kind of search, and buildSearchFlags adds the bits of the chosen options.
 */
#include "app/searchflags.h"

namespace {

int typeFlags(FindNextType type)
{
    switch (type) {
    case FIND_NEXT_TYPE_FIND:
        return SEARCH_FLAG_FIND;
    case FIND_NEXT_TYPE_REPLACE_NEXT:
        return SEARCH_FLAG_REPLACE_NEXT;
    case FIND_NEXT_TYPE_FIND_FOR_REPLACE:
        return SEARCH_FLAG_FIND_FOR_REPLACE;
    }
    return 0;
}

} // namespace

int buildSearchFlags(bool regex, bool matchCase, bool wholeWord, FindNextType type, bool flag5, bool flag6,
                     bool dotMatchesNewline)
{
    int flags = typeFlags(type);
    if (wholeWord)
        flags |= SEARCH_FLAG_WHOLE_WORD;
    if (matchCase)
        flags |= SEARCH_FLAG_MATCH_CASE;
    if (regex)
        flags |= SEARCH_FLAG_REGEX;
    // The regex value 0x600000 already contains this bit, 0x400000, so flag5 changes nothing when
    // regex is set.
    if (flag5)
        flags |= SEARCH_FLAG_FIFTH;
    if (flag6)
        flags |= SEARCH_FLAG_SIXTH;
    if (regex && dotMatchesNewline)
        flags |= SEARCH_FLAG_DOT_MATCHES_NEWLINE;
    return flags;
}
