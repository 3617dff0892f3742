#pragma once
// The rows a re-compare after edits takes, from the pending edits alone.
//
// Rows are display rows; both panes had the same rows before the edits. The
// region starts at row `first` of both panes: `oldRows` records of each side
// are replaced, and the new rows are made from rows first .. first +
// newRows + extraRows - 1 of the edited pane against rows first .. first +
// otherRows - 1 of the other pane.
#include "compare/text/modifyrecords.h"

#include <QList>

struct RecompareRegion {
    int first = 0;
    int oldRows = 0;
    int newRows = 0;    // rows of the edited pane that hold the edits
    int extraRows = 0;  // rows after them taken as context
    int otherRows = 0;

    bool operator==(const RecompareRegion& o) const
    {
        return first == o.first && oldRows == o.oldRows && newRows == o.newRows && extraRows == o.extraRows
               && otherRows == o.otherRows;
    }
};

// The edit whose row anchors a contiguous region: the first when all edits are
// insertions, else the last.
const ModifyRecords_* anchorEdit(const QList<ModifyRecords_*>& edits);

// edited: the pending edits of the side being re-compared (not empty), in
// arrival order; other: those of the other side. anchorRow is the row, in the
// edited pane now, of the first edit when all are insertions, else of the
// last one; rows is the number of records of each side.
//
// One contiguous edit (a typed run, one Enter, one deletion, the deletion and
// insertion of a paste) gets a region of its few rows and their context.
// Edits apart, or edits on both sides, get one region covering all of them.
RecompareRegion recompareRegion(const QList<ModifyRecords_*>& edited, const QList<ModifyRecords_*>& other,
                                int anchorRow, int rows);
