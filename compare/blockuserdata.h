#pragma once
// Records of the aligned output of a text comparison: one per display row, and
// one per character range to highlight.

// One display row of a compare pane.
class BlockUserData {
public:
    explicit BlockUserData(int status);
    BlockUserData(const BlockUserData& other) = default;
    virtual ~BlockUserData() = default;

    void setParam(int marginKind, int blockLines);

    int m_marginKind = 0;   // set by the window: 1 first row of a difference block, 2 the others
    int m_status = 1;       // 1 equal, 2 unequal, 3 filler row
    int m_blockLines = 0;   // set by the window: rows from this one to the end of its block
    int m_row = -1;         // index in its side's display list
    int m_lineEnd = 0;      // 0 none, 1 LF, 2 CR LF, 3 CR; 0 for filler rows
};

// A range of a side's whole display text, in UTF-8 bytes (a filler row counts one byte).
struct UnequalCharsPosInfo_ {
    int start = 0;
    int length = 0;
};
