#pragma once
// Block comparer of a text comparison: how a pair of gap blocks or of equal runs
// becomes display rows, and the output nodes it produces.
#include "compare/cmparemode.h"

#include <QList>
#include <QString>
#include <QVector>
#include <atomic>

// One piece of a line's text.
struct SectionNode_ {
    bool equal = false;       // the characters are common to both lines
    quint8 tailKind = 0;      // 1: an equal line end merged into this unequal piece; 2: the reverse
    quint8 tailLength = 0;    // characters of that line end
    QString text;
};

// One line of a side in the output; its sections make up its text.
struct LineNode_ {
    int lineNum = 0;
    bool equal = false;
    QVector<SectionNode_> sections;
};

// Real lines (kind 1) or filler rows (kind 2) of one side.
struct BlockNode_ {
    int kind = 1;
    int count = 0;            // filler rows of a kind-2 node
    QVector<LineNode_> lines; // lines of a kind-1 node, in display order
};

class AbstractCompare {
public:
    virtual ~AbstractCompare() = default;

    // Rows of one pair of gap blocks.
    virtual void blockCmpLcs(BlocksInfo_ left, QList<lineFileInfo_>& leftLines, BlocksInfo_ right,
                             QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                             QVector<BlockNode_>& rightOut) = 0;
    // One row per side: the two lines compared by characters.
    virtual void createBlockWithOneLine(int leftLine, int rightLine, QList<lineFileInfo_>& leftLines,
                                        QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                                        QVector<BlockNode_>& rightOut) = 0;

    // A comparer of the same kind with the cancel flag and the rules as they are
    // now: a job runs on it, so a rule changed meanwhile waits for the next job.
    virtual AbstractCompare* snapshot() const = 0;

    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    std::atomic<bool>* m_cancel = nullptr;   // owned by the caller; null: the job cannot be cancelled
    // The owner may set these while a job of another thread runs.
    std::atomic<bool> m_blankLineMatch{true};  // blank lines take part in the pairing
    std::atomic<int> m_result{0};              // sides without lines when a job stopped early
    std::atomic<int> m_level{50};              // similarity needed to pair two lines: 50, 70 or 90

protected:
    void copyRulesTo(AbstractCompare& other) const
    {
        other.m_cancel = m_cancel;
        other.m_blankLineMatch = m_blankLineMatch.load();
        other.m_level = m_level.load();
    }
};
