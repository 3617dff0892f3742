#pragma once
// One selection of a rectangular or multiple selection, as the column
// operations of the editing view read, rewrite and restore it.
#include <QtGlobal>

struct ColumnModeInfo {
    qint64 leftPos = -1;    // the smaller end (document byte position)
    qint64 rightPos = -1;   // the larger end
    qint64 order = -1;      // index of the selection, from 0
    bool direction = false; // true when the anchor is the smaller end
    qint64 caretVirtualSpaces = 0;
    qint64 anchorVirtualSpaces = 0;

    ColumnModeInfo() = default;
    ColumnModeInfo(qint64 left, qint64 right, qint64 index, bool anchorLeft, qint64 caretSpaces, qint64 anchorSpaces)
        : leftPos(left)
        , rightPos(right)
        , order(index)
        , direction(anchorLeft)
        , caretVirtualSpaces(caretSpaces)
        , anchorVirtualSpaces(anchorSpaces)
    {
    }

    bool isValid() const { return order >= 0 && leftPos >= 0 && rightPos >= 0 && leftPos <= rightPos; }
};
