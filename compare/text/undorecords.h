#pragma once
// What the undo entries of the text compare window keep: one pane edit, one
// replaced byte range, the row records of a run of rows, and one block copy.
#include "compare/blockuserdata.h"
#include "compare/text/noequalblock.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One edit of a pane, as its notification told it.
struct ModifyOperRecords {
    int side = 0;
    int position = 0;
    int type = 0;        // 1 inserted, 2 deleted
    int length = 0;
    int linesAdded = 0;
    QByteArray text;     // the bytes inserted or deleted
};

// One replacement of a byte range of a pane.
struct ReplaceOperRecords {
    int side = 0;
    int start = 0;
    int end = 0;         // end of the range before the replacement
    QByteArray oldText;  // the replaced bytes
    QByteArray newText;  // what was put in their place
};

// The records of a run of rows of one side: the ones taken out (kind 1) or
// copies of the ones put in (kind 2). Owns its records.
struct UserDataOperRecords {
    enum Kind { REMOVED = 1, INSERTED = 2 };
    UserDataOperRecords(int s, int k)
        : side(s)
        , kind(k)
    {
    }
    ~UserDataOperRecords() { qDeleteAll(records); }
    UserDataOperRecords(const UserDataOperRecords&) = delete;
    UserDataOperRecords& operator=(const UserDataOperRecords&) = delete;

    int side = 0;
    int kind = REMOVED;
    QList<BlockUserData*> records;  // in row order; each record's row says where it stood
    bool reMark = false;            // the rows are styled and shown again after their return
};

// One side of a block copy.
struct OperatorInfo {
    int startRow = 0;
    int rows = 0;
    int status = 0;              // the block's status on this side: 2 lines, 3 filler rows
    QList<QByteArray> texts;     // the side's bytes of the block that the copy removed or replaced
    QList<BlockUserData*> records;
    noequalblock_ block;
    int blockIndex = 0;
};

// A block copy from side `side` onto the other one. Owns its records.
struct OperatorRecord {
    OperatorRecord() = default;
    ~OperatorRecord()
    {
        qDeleteAll(left.records);
        qDeleteAll(right.records);
    }
    OperatorRecord(const OperatorRecord&) = delete;
    OperatorRecord& operator=(const OperatorRecord&) = delete;
    OperatorInfo& info(int s) { return s == 0 ? left : right; }

    int side = 0;
    int type = 1;  // a block copy
    OperatorInfo left;
    OperatorInfo right;
    QString text;
};
