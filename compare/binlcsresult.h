#pragma once
// Job and result record of one binary compare, and the pieces of its hex dumps.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>

// One run of equal or unequal bytes of one side.
struct BinSectionNode_ {
    bool isEqual = false;
    QByteArray bytes;
};

// Character offsets of a dump text; end is just past the range.
struct BinUnequalPos_ {
    int start = 0;
    int end = 0;
};

inline bool operator==(const BinUnequalPos_& a, const BinUnequalPos_& b)
{
    return a.start == b.start && a.end == b.end;
}

// Owned by the binary compare window and reused for every compare.
struct BinLcsResult_ {
    BinLcsResult_() = default;
    ~BinLcsResult_();
    BinLcsResult_(const BinLcsResult_&) = delete;
    BinLcsResult_& operator=(const BinLcsResult_&) = delete;

    // Frees the buffers and clears the results; keeps mode and the two sizes.
    void release();

    std::atomic<bool> isStop{false};  // set by the window, polled by the engine's threads
    int mode = 0;                     // 0 longest common subsequence, 1 byte by byte
    int equalSize = 0;
    unsigned char* lcsBytes = nullptr; // whole-file LCS, equalSize bytes
    bool isBlockCmp = false;
    int blockSize = 8192;
    QList<unsigned char*> blockLcsBytes; // one per block, then the remainder pass
    QList<int> blockLcsLens;
    const unsigned char* leftData = nullptr;  // not owned
    const unsigned char* rightData = nullptr;
    qint64 leftSize = 0;  // of the files, as the job found them
    qint64 rightSize = 0;
    // Sizes a range stepped on from the previous one expects, those that compare
    // found; 0 expects none. A file of another size was changed on disk meanwhile.
    qint64 leftKnownSize = 0;
    qint64 rightKnownSize = 0;
    QList<BinSectionNode_> leftBinOut;
    QList<BinSectionNode_> rightBinOut;
    QList<BinUnequalPos_> leftHexPos;   // unequal runs, style 1
    QList<BinUnequalPos_> rightHexPos;
    QList<BinUnequalPos_> leftAsciiPos; // character columns they cross, style 2
    QList<BinUnequalPos_> rightAsciiPos;
    QString leftHexText;
    QString rightHexText;
    qint64 leftStartPos = -1;  // range of a byte-by-byte compare; -1 for none
    int leftCmpLen = 0;
    qint64 rightStartPos = -1;
    int rightCmpLen = 0;
};
