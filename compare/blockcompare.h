#pragma once
// The block comparer of every text comparison: pairs similar lines of two gap
// blocks and finds the character differences of each pair.
#include "compare/abstractcompare.h"

class BlockCompare : public AbstractCompare {
public:
    AbstractCompare* snapshot() const override;
    void blockCmpLcs(BlocksInfo_ left, QList<lineFileInfo_>& leftLines, BlocksInfo_ right,
                     QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                     QVector<BlockNode_>& rightOut) override;
    void createBlockWithOneLine(int leftLine, int rightLine, QList<lineFileInfo_>& leftLines,
                                QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                                QVector<BlockNode_>& rightOut) override;

    // Pairs lines of the smaller block with similar lines of the larger one.
    void lessCmpMore(BlocksInfo_ small, QList<lineFileInfo_>& smallLines, BlocksInfo_ large,
                     QList<lineFileInfo_>& largeLines, QVector<BlockNode_>& smallOut, QVector<BlockNode_>& largeOut);
    // a's lines against filler rows, then b's lines against filler rows.
    void createBlockWithMultiNoEqualLines(BlocksInfo_ a, QList<lineFileInfo_>& aLines, BlocksInfo_ b,
                                          QList<lineFileInfo_>& bLines, QVector<BlockNode_>& aOut,
                                          QVector<BlockNode_>& bOut);
    // Sections of two lines; true when they count as equal.
    bool cmpLine(int leftLine, int rightLine, QList<lineFileInfo_>& leftLines, QList<lineFileInfo_>& rightLines,
                 LineNode_& left, LineNode_& right);
    static void fillCmpLineResutl(bool equal, const QString& left, const QString& right, LineNode_& leftNode,
                                  LineNode_& rightNode);
    // Splits a text into equal and unequal sections against the characters it shares.
    void lineCmpLcs(int n, const QChar* text, const QChar* lcs, int lcsLength, QVector<SectionNode_>& sections);
    // A trailing line-end section joins the section before it.
    void dealLineTail(QVector<SectionNode_>& sections);
};
