/*
 * Turns two gap blocks into display rows. blockCmpLcs() settles the simple cases; otherwise
 * lessCmpMore() pairs similar lines in order, hands each pair to createBlockWithOneLine() and the
 * lines between pairs to createBlockWithMultiNoEqualLines(). For a pair, cmpLine() cuts both texts
 * into equal and unequal sections. Ranges include start and exclude end. Each step adds the same
 * number of rows to both outputs, which keeps the panes aligned, and when the inputs are swapped
 * the outputs are swapped with them.
 */
#include "compare/blockcompare.h"

#include "compare/lcstemplate.h"

#include <QMap>
#include <memory>

namespace {

// Line ends count too, as they are part of a line's text; 0 means that the block has no character
// at all.
int charTotal(const BlocksInfo_& block, const QList<lineFileInfo_>& lines)
{
    int total = 0;
    for (int i = block.start; i < block.end; ++i)
        total += lines.at(i).text.size();
    return total;
}

int lineEndChars(const lineFileInfo_& line)
{
    switch (line.lineEnd) {
    case 2:
        return 2;
    case 1:
    case 3:
        return 1;
    default:
        return 0;
    }
}

BlocksInfo_ range(int start, int end)
{
    BlocksInfo_ b;
    b.start = start;
    b.end = end;
    b.count = end - start;
    return b;
}

LineNode_ wholeLine(const lineFileInfo_& line, bool equal)
{
    LineNode_ node;
    node.lineNum = line.lineNum;
    node.equal = equal;
    SectionNode_ s;
    s.equal = equal;
    s.text = line.text;
    node.sections.append(s);
    return node;
}

BlockNode_ fillers(int count)
{
    BlockNode_ node;
    node.kind = 2;
    node.count = count;
    return node;
}

// Both lines must reach the share, so a short line contained in a long one does not pair by
// itself. With lengths 5 and 9 and 4 common characters, level 50 accepts (integer halves 2 and 4),
// while level 70 refuses because 4 is below 6.3.
bool similarEnough(int level, int c, int lenS, int lenL)
{
    if (level == 90 || level == 70) {
        const float f = level == 90 ? 0.9f : 0.7f;
        return float(c) >= f * float(lenS) && float(c) >= f * float(lenL);
    }
    return c >= lenS / 2 && c >= lenL / 2;
}

// A boundary between a high and a low surrogate would split one character over two
// ranges whose UTF-8 lengths no longer add up: the whole character goes to the unequal side.
void keepSurrogatePairs(QVector<SectionNode_>& sections)
{
    for (int i = 0; i + 1 < sections.size(); ++i) {
        SectionNode_& a = sections[i];
        SectionNode_& b = sections[i + 1];
        if (a.text.isEmpty() || b.text.isEmpty() || !a.text.at(a.text.size() - 1).isHighSurrogate()
            || !b.text.at(0).isLowSurrogate())
            continue;
        // Neighbouring sections differ in kind here, so if a is equal, b is the unequal one and
        // takes the high half; otherwise a takes the low half.
        if (a.equal) {
            b.text.prepend(a.text.at(a.text.size() - 1));
            a.text.chop(1);
        } else {
            a.text.append(b.text.at(0));
            b.text.remove(0, 1);
        }
    }
    // Moving a half can empty a section and leave two of the same kind side by side. Empty ones
    // are dropped and such neighbours joined, so the kinds alternate again.
    QVector<SectionNode_> kept;
    for (const SectionNode_& s : sections) {
        if (s.text.isEmpty())
            continue;
        if (!kept.isEmpty() && kept.back().equal == s.equal)
            kept.back().text += s.text;
        else
            kept.append(s);
    }
    sections = kept;
}

} // namespace

AbstractCompare* BlockCompare::snapshot() const
{
    // m_result is not copied and starts at 0. The caller owns the copy.
    auto* copy = new BlockCompare;
    copyRulesTo(*copy);
    return copy;
}

void BlockCompare::blockCmpLcs(BlocksInfo_ left, QList<lineFileInfo_>& leftLines, BlocksInfo_ right,
                               QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                               QVector<BlockNode_>& rightOut)
{
    const int leftTotal = charTotal(left, leftLines);
    const int rightTotal = charTotal(right, rightLines);
    if (leftTotal == 0 && rightTotal == 0)
        return;
    const BlocksInfo_ none = range(0, 0);
    // The empty range stands in for the side without characters, so only the other side's lines
    // get rows, each against a filler.
    if (leftTotal == 0) {
        createBlockWithMultiNoEqualLines(none, leftLines, right, rightLines, leftOut, rightOut);
        return;
    }
    if (rightTotal == 0) {
        createBlockWithMultiNoEqualLines(none, rightLines, left, leftLines, rightOut, leftOut);
        return;
    }
    if (left.count == 1 && right.count == 1) {
        createBlockWithOneLine(left.start, right.start, leftLines, rightLines, leftOut, rightOut);
        return;
    }
    // Blocks with equal counts take the second branch, where the right side plays the small one.
    if (left.count < right.count)
        lessCmpMore(left, leftLines, right, rightLines, leftOut, rightOut);
    else
        lessCmpMore(right, rightLines, left, leftLines, rightOut, leftOut);
}

void BlockCompare::createBlockWithOneLine(int leftLine, int rightLine, QList<lineFileInfo_>& leftLines,
                                          QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                                          QVector<BlockNode_>& rightOut)
{
    LineNode_ left, right;
    left.lineNum = leftLine;
    right.lineNum = rightLine;
    if (cmpLine(leftLine, rightLine, leftLines, rightLines, left, right)) {
        left.equal = true;
        right.equal = true;
    }
    BlockNode_ l, r;
    l.lines.append(left);
    r.lines.append(right);
    leftOut.append(l);
    rightOut.append(r);
}

void BlockCompare::lessCmpMore(BlocksInfo_ small, QList<lineFileInfo_>& smallLines, BlocksInfo_ large,
                               QList<lineFileInfo_>& largeLines, QVector<BlockNode_>& smallOut,
                               QVector<BlockNode_>& largeOut)
{
    // Small line to large line. The map iterates by small line, and since j0 has moved past every
    // paired large line, the large lines ascend as well: pairs never cross.
    QMap<int, int> pairs;
    int j0 = large.start;
    for (int i = small.start; i < small.end && !cancelled(); ++i) {
        const lineFileInfo_& si = smallLines.at(i);
        const int lenS = si.text.size() - lineEndChars(si);
        // The ratio is the common length over the sum of both lengths, so identical lines reach
        // 0.5. Only a candidate that beats the best ratio so far is examined further, and the
        // search ends at the first one that also passes the level.
        float best = 0.001f;
        for (int j = j0; j < large.end; ++j) {
            if (cancelled())
                break;
            const lineFileInfo_& lj = largeLines.at(j);
            const int lenL = lj.text.size() - lineEndChars(lj);
            if (lenS == 0 && lenL == 0) {
                pairs.insert(i, j);
                j0 = j + 1;
                break;
            }
            if (lenS == 0) {
                // With the rule on, the search for a blank partner goes on past lines with text;
                // with it off, the search ends at the first such line.
                if (m_blankLineMatch)
                    continue;
                break;
            }
            if (lenL == 0)
                continue;
            // The lengths leave out the line ends, so lines that differ only there still pair;
            // cmpLine() shows that difference afterwards.
            const int c = LcsTemplate<QChar>::getLcsLength(lenS, lenL, si.text.constData(), lj.text.constData());
            const float ratio = float(c) / float(lenS + lenL);
            if (!(ratio > best))
                continue;
            j0 = j + 1;
            if (c == lenS && c == lenL) {
                pairs.insert(i, j);
                break;
            }
            best = ratio;
            if (similarEnough(m_level, c, lenS, lenL)) {
                pairs.insert(i, j);
                break;
            }
        }
    }

    if (pairs.isEmpty()) {
        createBlockWithMultiNoEqualLines(small, smallLines, large, largeLines, smallOut, largeOut);
        return;
    }
    int s0 = small.start, l0 = large.start;
    for (auto it = pairs.constBegin(); it != pairs.constEnd() && !cancelled(); ++it) {
        createBlockWithMultiNoEqualLines(range(s0, it.key()), smallLines, range(l0, it.value()), largeLines,
                                         smallOut, largeOut);
        createBlockWithOneLine(it.key(), it.value(), smallLines, largeLines, smallOut, largeOut);
        s0 = it.key() + 1;
        l0 = it.value() + 1;
    }
    // Also runs after a cancel has ended the loop: the lines not reached are then shown as unequal
    // instead of being lost.
    createBlockWithMultiNoEqualLines(range(s0, small.end), smallLines, range(l0, large.end), largeLines, smallOut,
                                     largeOut);
}

void BlockCompare::createBlockWithMultiNoEqualLines(BlocksInfo_ a, QList<lineFileInfo_>& aLines, BlocksInfo_ b,
                                                    QList<lineFileInfo_>& bLines, QVector<BlockNode_>& aOut,
                                                    QVector<BlockNode_>& bOut)
{
    auto lines = [](const BlocksInfo_& block, const QList<lineFileInfo_>& all) {
        BlockNode_ node;
        node.lines.reserve(block.end - block.start);
        for (int i = block.start; i < block.end; ++i)
            node.lines.append(wholeLine(all.at(i), false));
        return node;
    };
    if (a.end > a.start) {
        aOut.append(lines(a, aLines));
        bOut.append(fillers(a.end - a.start));
    }
    if (b.end > b.start) {
        aOut.append(fillers(b.end - b.start));
        bOut.append(lines(b, bLines));
    }
}

bool BlockCompare::cmpLine(int leftLine, int rightLine, QList<lineFileInfo_>& leftLines,
                           QList<lineFileInfo_>& rightLines, LineNode_& left, LineNode_& right)
{
    const lineFileInfo_& l = leftLines.at(leftLine);
    const lineFileInfo_& r = rightLines.at(rightLine);
    // Two lines flagged blank count as equal even if their texts differ; each side keeps its own
    // text. Identical texts of at most two characters skip the LCS.
    if ((l.blank && r.blank) || (l.text.size() <= 2 && r.text.size() <= 2 && l.text == r.text)) {
        fillCmpLineResutl(true, l.text, r.text, left, right);
        return true;
    }
    if (!l.blank && !r.blank) {
        const int n = l.text.size(), m = r.text.size();
        const int c = LcsTemplate<QChar>::getLcsLength(n, m, l.text.constData(), r.text.constData());
        // A common subsequence as long as both texts means that they are identical, line ends
        // included.
        if (c == n && c == m) {
            fillCmpLineResutl(true, l.text, r.text, left, right);
            return true;
        }
        if (c > 0) {
            int length = 0;
            LcsTemplate<QChar> lcs;
            // The length alone was enough until here; the characters are computed only for lines
            // that differ but share something. The array is released with delete[] through the
            // unique_ptr.
            std::unique_ptr<QChar[]> common(lcs.H_LCS1(n, m, l.text.constData(), r.text.constData(), length));
            lineCmpLcs(n, l.text.constData(), common.get(), length, left.sections);
            lineCmpLcs(m, r.text.constData(), common.get(), length, right.sections);
            return false;
        }
    }
    fillCmpLineResutl(false, l.text, r.text, left, right);
    return false;
}

void BlockCompare::fillCmpLineResutl(bool equal, const QString& left, const QString& right, LineNode_& leftNode,
                                     LineNode_& rightNode)
{
    SectionNode_ s;
    s.equal = equal;
    s.text = left;
    leftNode.sections.append(s);
    s.text = right;
    rightNode.sections.append(s);
}

// Takes each common character at its first possible place, which uses up the whole subsequence.
// Text "abcd" with common "bd" gives a unequal, b equal, c unequal, d equal.
void BlockCompare::lineCmpLcs(int n, const QChar* text, const QChar* lcs, int lcsLength,
                              QVector<SectionNode_>& sections)
{
    int k = 0;
    int pieceStart = 0;
    // If the first character is unequal, close(0) adds nothing because the piece is still empty.
    bool pieceEqual = true;
    auto close = [&](int end) {
        if (end > pieceStart) {
            SectionNode_ s;
            s.equal = pieceEqual;
            s.text = QString(text + pieceStart, end - pieceStart);
            sections.append(s);
        }
        pieceStart = end;
    };
    for (int t = 0; t < n; ++t) {
        const bool common = k < lcsLength && text[t] == lcs[k];
        if (common)
            ++k;
        if (common != pieceEqual) {
            close(t);
            pieceEqual = common;
        }
    }
    close(n);
    keepSurrogatePairs(sections);
    dealLineTail(sections);
}

void BlockCompare::dealLineTail(QVector<SectionNode_>& sections)
{
    if (sections.size() < 2)
        return;
    // A copy, because removeLast() destroys the element.
    const SectionNode_ last = sections.back();
    if (last.text != QLatin1String("\r\n") && last.text != QLatin1String("\n") && last.text != QLatin1String("\r"))
        return;
    sections.removeLast();
    SectionNode_& into = sections.back();
    into.text += last.text;
    // The joined piece keeps its own kind, and the tail fields record that its end differs:
    // unequal "foo" followed by an equal LF becomes unequal "foo" plus LF, with tailKind 1 and
    // tailLength 1.
    if (into.equal != last.equal) {
        into.tailKind = last.equal ? 1 : 2;
        into.tailLength = quint8(last.text.size());
    }
}
