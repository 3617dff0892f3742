#pragma once
// The selection of a quick-text view: two positions over the blocks' wrapped
// rows (row inside the block, column, block), start and end in either order.
#include <QColor>

class TextSelection {
public:
    int startRow = 0;
    int startColumn = 0;
    int startBlock = 0;
    int endRow = 0;
    int endColumn = 0;
    int endBlock = 0;
    bool active = false;
    QColor color{153, 201, 239, 150};

    void setRange(int sRow, int sColumn, int sBlock, int eRow, int eColumn, int eBlock)
    {
        startRow = sRow;
        startColumn = sColumn;
        startBlock = sBlock;
        endRow = eRow;
        endColumn = eColumn;
        endBlock = eBlock;
        active = true;
    }
    void clear()
    {
        startRow = startColumn = startBlock = endRow = endColumn = endBlock = 0;
        active = false;
    }
    bool isEmpty() const { return startRow == endRow && startColumn == endColumn && startBlock == endBlock; }
    bool isActive() const { return active && !isEmpty(); }
};
