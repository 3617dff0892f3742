#pragma once
// One difference block of one side of a text compare window.
struct noequalblock_ {
    int startBlockNums = 0;  // first display row, the same on both sides
    int lineNums = 1;        // display rows of the block
    bool isSkip = false;     // navigation passes over it; nothing sets it yet
    int type = 2;            // status of every row of the block on this side: 2 unequal, 3 filler
};
