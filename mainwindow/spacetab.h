#pragma once
// Conversion between tabs and spaces over the bytes of a whole document.
#include <QByteArray>

enum SpaceTab {
    TAB_TO_SPACE = 0,
    LEADING_SPACE_TO_TAB = 1,
    ALL_SPACE_TO_TAB = 2,
};

// The text with tabs turned into spaces or runs of spaces into tabs, tab
// stops every tabWidth characters (a character is any byte but a UTF-8
// continuation byte; CR and LF start a line). caret is a byte position of
// text; *newCaret receives its place in the result, a replaced tab or run of
// spaces counting as before it only when it lay wholly before it.
QByteArray convertSpaceTab(const QByteArray& text, SpaceTab mode, int tabWidth, long caret, long* newCaret);
