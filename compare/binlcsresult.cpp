/*
 * Returns the record to its starting state between compares and at its end: the LCS arrays are
 * owned and freed, the data pointers only forgotten.
 */
#include "compare/binlcsresult.h"

BinLcsResult_::~BinLcsResult_()
{
    release();
}

void BinLcsResult_::release()
{
    delete[] lcsBytes;
    lcsBytes = nullptr;
    leftData = nullptr;
    rightData = nullptr;
    leftCmpLen = 0;
    rightCmpLen = 0;
    leftStartPos = -1;
    rightStartPos = -1;
    leftKnownSize = 0;
    rightKnownSize = 0;
    isStop.store(false, std::memory_order_relaxed);
    equalSize = 0;
    isBlockCmp = false;
    blockSize = 8192;
    leftBinOut.clear();
    rightBinOut.clear();
    leftHexPos.clear();
    rightHexPos.clear();
    leftAsciiPos.clear();
    rightAsciiPos.clear();
    leftHexText = QString();
    rightHexText = QString();
    // The list holds plain pointers; clearing it would not free the arrays.
    for (unsigned char* b : blockLcsBytes)
        delete[] b;
    blockLcsBytes.clear();
    blockLcsLens.clear();
}
