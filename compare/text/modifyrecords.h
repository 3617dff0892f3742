#pragma once
// One pending edit of a compare pane, kept until the re-compare of its side.
struct ModifyRecords_ {
    int position = 0;      // byte position of the change
    int type = 0;          // 1 text inserted, 2 text deleted
    int length = 0;        // bytes inserted or deleted
    int linesAdded = 0;    // negative when lines were removed
    bool inPaste = false;  // made while the pane was pasting
    int line = 0;          // row of position right after the edit: edits far apart are told apart by it
};
