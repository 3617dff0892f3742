#pragma once
// Searching the blocks of a quick-text document: one block's decoded text at
// a time, with a separate look at the few characters on both sides of each
// block end for a hit that runs across it. Find next and previous walk the
// blocks on the calling thread; count, find all and replace all search the
// blocks on every core and take the results in file order. Qt Core only.
#include "find/findrecords.h"

#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <functional>

class BlockStartLines;
class CoreEditMode;

// A hit: its block, and where it starts in that block's text; a hit that
// runs across the block's end is longer than the rest of its block.
struct QuickHit {
    int block = -1;
    int start = 0;
    int length = 0;
    bool found() const { return block >= 0; }
};

class QuickTextSearch {
public:
    enum Outcome { FOUND, NOT_FOUND, CANCELLED };

    // Told at each change of block, with the block reached; false cancels.
    using Step = std::function<bool(int block)>;

    // Regular expressions are multi-line, so ^ and $ hold at every line of a
    // block; matching ignores case unless matchCase.
    QuickTextSearch(CoreEditMode* model, const QString& text, bool regex, bool matchCase);

    bool isValid() const { return !m_regex || m_pattern.isValid(); }
    QString errorString() const { return m_pattern.errorString(); }
    int errorOffset() const { return m_pattern.patternErrorOffset(); }

    // From offset (-1: the block's start) forward, never past the last block.
    Outcome findNext(int block, int offset, QuickHit& hit, const Step& step) const;
    // Before offset backward, never before the first block.
    Outcome findPrev(int block, int offset, QuickHit& hit, const Step& step) const;

    // Told in file order about each finished block with the count so far, and
    // about each hit across a block end; false cancels.
    struct CountSteps {
        std::function<bool(int block, int count)> blockDone;
        std::function<bool(int count)> crossHit;
        std::function<bool()> idle;
    };
    // The number of hits; cancelled set when a step stopped it.
    int count(const CountSteps& steps, bool* cancelled) const;

    // How find all shows a hit: the whole line up to this many characters, or
    // partLength characters around the hit.
    struct ShownText {
        bool wholeLine = false;
        int partLength = 50;
    };
    // Every hit as a record, in file order, to hit(), which returns false to
    // stop; blockDone(block) after each block, false to stop. lines gives the
    // first line of each block as the view counts it (null: the model's).
    bool findAll(const ShownText& shown, BlockStartLines* lines, const std::function<bool(const FindRecord&)>& hit,
                 const std::function<bool(int block)>& blockDone, const std::function<bool()>& idle) const;

    // Replaces every hit by the replacement (in regular-expression mode \N
    // names a group, also across a block end) and marks the changed blocks
    // modified, in the order first changed. blockDone(block, count) after each
    // block; false stops there, keeping every block already changed. Returns
    // the replacements kept.
    int replaceAll(const QString& replacement, QList<int>& changed,
                   const std::function<bool(int block, int count)>& blockDone,
                   const std::function<bool()>& idle) const;

    // The one hit that is exactly the text of the selection, for replace one.
    bool isWholeMatch(const QString& selected) const;
    // The first hit in text from offset: its start, or -1; length set.
    int matchIn(const QString& text, int offset, int& length) const;
    // A hit across the end of text into next (the text replace one looks at):
    // its start in text, or -1. The tail is the last window characters of
    // text from `from` on; a hit may start right at the end of the tail.
    int crossAt(const QString& text, int from, const QString& next, int window, int& length) const;

    // Expands \N in a regular-expression replacement from a match.
    static QString expandReplacement(const QString& replacement, const QRegularExpressionMatch& match);

    // Characters taken from each side of a block end.
    int window() const;
    const QString& text() const { return m_text; }
    bool isRegex() const { return m_regex; }

private:
    struct BlockHits;
    struct Pending;
    // A hit across a block end: its start in the block before, or -1.
    struct Cross {
        int at = -1;
        int length = 0;
        QRegularExpressionMatch match;
    };
    Cross crossMatch(const QString& text, int from, const QString& next, int window) const;
    Cross crossForward(const QString& text, int from, const QString& next) const;
    // text with every hit from `from` on replaced: count, and the end of the last replacement.
    QString replaced(const QString& text, int from, bool lastBlock, const QString& replacement,
                     const QRegularExpression& pattern, int& count, int& lastEnd) const;
    BlockHits searchBlock(int block, const QRegularExpression& pattern, bool lines) const;
    QVector<QPair<int, int>> hitsIn(const QString& text, int from, bool lastBlock,
                                    const QRegularExpression& pattern) const;
    int lastBefore(const QString& text, int end, int& length) const;
    int crossBackward(const QString& previous, const QString& text, int& length) const;
    // Walks the blocks in order on every core: hits of each block after the
    // head a hit across the previous end took, and the hit across each end;
    // with lines, the line ends of the blocks with hits too.
    using Take = std::function<bool(int block, const QString& text, const QVector<QPair<int, int>>& hits,
                                    const QuickHit& cross, const QString& next, const QVector<int>& lineEnds)>;
    bool walk(const Take& take, const std::function<bool()>& idle, bool lines) const;
    QString blockText(int block) const;
    Qt::CaseSensitivity caseRule() const { return m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

    CoreEditMode* m_model;
    QString m_text;
    bool m_regex;
    bool m_matchCase;
    QRegularExpression m_pattern;
};
