// Line matching of a text comparison: LCS of the content-line hashes, with anchor
// lines cutting very long files into segments, then equal runs and gap blocks.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"
#include "compare/lcsline.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kAnchorFrom = 10000;      // content lines on both sides that call for anchors
constexpr int kFirstThreshold = 200;    // characters of an anchor line, lowered step by step
constexpr int kThresholdStep = 20;
constexpr int kMaxAnchorGap = 10000;    // left lines between anchors before the threshold drops
constexpr int kCancelCheckLines = 1000; // lines between two looks at the cancel flag

// A cancel ends the copy early: the matching that follows stops at once.
std::vector<QByteArray> hashes(const AbstractCompare* cmp, const QList<lineFileInfo_>& lines, int from, int to)
{
    std::vector<QByteArray> out;
    out.reserve(size_t(qMax(0, to - from)));
    for (int i = from; i < to && !((i - from) % kCancelCheckLines == 0 && cmp->cancelled()); ++i)
        out.push_back(lines.at(i).hash);
    return out;
}

// Position in the content list of the line with that number.
int positionOf(const QList<lineFileInfo_>& lines, int lineNum)
{
    const auto it = std::lower_bound(lines.begin(), lines.end(), lineNum,
                                     [](const lineFileInfo_& l, int n) { return l.lineNum < n; });
    return int(it - lines.begin());
}

} // namespace

void CmpareMode::cmpDateAndLcsLine(QList<lineFileInfo_>& lines, int start, QByteArray* lcs, int length,
                                   PX_DIRECTION side, QMap<int, equalLineInfo_>& table)
{
    int p = start;
    for (int i = 0; i < length; ++i) {
        while (p < lines.size() && lines.at(p).hash != lcs[i]) {
            lines[p].matched = false;
            ++p;
        }
        if (p >= lines.size())
            return;  // cannot happen for a common subsequence; never read past the list
        lines[p].matched = true;
        auto it = table.find(i);
        if (it == table.end()) {
            equalLineInfo_ info;
            info.index = i;
            it = table.insert(i, info);
        }
        (side == PX_LEFT ? it->leftLine : it->rightLine) = lines.at(p).lineNum;
        ++p;
    }
}

QByteArray* CmpareMode::rangeLcs(AbstractCompare* cmp, int leftFrom, int leftTo, int rightFrom, int rightTo,
                                  int& length)
{
    std::vector<QByteArray> a = hashes(cmp, m_side[PX_LEFT].content, leftFrom, leftTo);
    std::vector<QByteArray> b = hashes(cmp, m_side[PX_RIGHT].content, rightFrom, rightTo);
    LcsLine lcs(a.data(), b.data(), int(a.size()), int(b.size()));
    lcs.m_cancel = cmp->m_cancel;
    lcs.m_throttle = &m_throttle;
    // Only long sequences report; relayed on the job's own thread, wherever the engine was made.
    if (LcsLine::reports(int(a.size()), int(b.size())))
        connect(&lcs, &LcsLine::outMsg, this, &CmpareMode::outputMsg, Qt::DirectConnection);
    return lcs.cmp(length);
}

void CmpareMode::appendMatches(const QByteArray* lcs, int length, int leftFrom, int rightFrom)
{
    // As cmpDateAndLcsLine into a table of their own whose keys then follow the
    // engine's: both sides in one pass, appended after the last key.
    std::vector<equalLineInfo_> pairs(static_cast<size_t>(length));
    const int from[2] = {leftFrom, rightFrom};
    for (int side = 0; side < 2; ++side) {
        QList<lineFileInfo_>& lines = m_side[side].content;
        int p = from[side];
        for (int i = 0; i < length; ++i) {
            while (p < lines.size() && lines.at(p).hash != lcs[i]) {
                lines[p].matched = false;
                ++p;
            }
            if (p >= lines.size())
                break;  // cannot happen for a common subsequence; never read past the list
            lines[p].matched = true;
            (side == PX_LEFT ? pairs[size_t(i)].leftLine : pairs[size_t(i)].rightLine) = lines.at(p).lineNum;
            ++p;
        }
    }
    for (int i = 0; i < length; ++i) {
        pairs[size_t(i)].index = i;
        m_lineMatch.push_back(pairs[size_t(i)]);
    }
}

void CmpareMode::cmpByLine(AbstractCompare* cmp)
{
    const int n = m_side[PX_LEFT].content.size();
    const int m = m_side[PX_RIGHT].content.size();
    if (n >= kAnchorFrom && m >= kAnchorFrom && anchorMatching(cmp))
        return;
    int length = 0;
    std::unique_ptr<QByteArray[]> common(rangeLcs(cmp, 0, n, 0, m, length));
    appendMatches(common.get(), length, 0, 0);
}

bool CmpareMode::anchorMatching(AbstractCompare* cmp)
{
    Side& l = m_side[PX_LEFT];
    Side& r = m_side[PX_RIGHT];
    auto anchorsOf = [cmp](const QList<lineFileInfo_>& lines, int threshold) {
        std::vector<QByteArray> out;
        for (int i = 0; i < lines.size() && !(i % kCancelCheckLines == 0 && cmp->cancelled()); ++i)
            if (lines.at(i).text.size() >= threshold)
                out.push_back(lines.at(i).hash);
        return out;
    };
    // A threshold above a side's longest line finds no anchor there: such
    // thresholds are passed over without looking at every line again.
    auto longest = [cmp](const QList<lineFileInfo_>& lines) {
        int most = 0;
        for (int i = 0; i < lines.size() && !(i % kCancelCheckLines == 0 && cmp->cancelled()); ++i)
            most = std::max(most, lines.at(i).text.size());
        return most;
    };
    const int reach = std::min(longest(l.content), longest(r.content));
    QMap<int, equalLineInfo_> anchors;
    for (int t = kFirstThreshold;; t -= kThresholdStep) {
        const bool none = t > reach;
        std::vector<QByteArray> a = none ? std::vector<QByteArray>() : anchorsOf(l.content, t);
        std::vector<QByteArray> b = none ? std::vector<QByteArray>() : anchorsOf(r.content, t);
        if ((a.empty() || b.empty()) && t > kThresholdStep)
            continue;
        LcsLine lcs(a.data(), b.data(), int(a.size()), int(b.size()));
        lcs.m_cancel = cmp->m_cancel;
        lcs.m_throttle = &m_throttle;
        connect(&lcs, &LcsLine::outMsg, this, &CmpareMode::outputMsg, Qt::DirectConnection);
        int length = 0;
        std::unique_ptr<QByteArray[]> common(lcs.cmp(length));
        if (length == 0)
            return false;
        anchors.clear();
        cmpDateAndLcsLine(l.content, 0, common.get(), length, PX_LEFT, anchors);
        cmpDateAndLcsLine(r.content, 0, common.get(), length, PX_RIGHT, anchors);
        int previous = 0;
        bool tooFar = false;
        for (const equalLineInfo_& e : qAsConst(anchors)) {
            tooFar |= e.leftLine - previous >= kMaxAnchorGap;
            previous = e.leftLine;
        }
        if (!tooFar || t <= kThresholdStep)
            break;
        for (Side* s : {&l, &r})
            for (lineFileInfo_& line : s->content)
                line.matched = false;
    }

    m_lineMatch.clear();
    int leftFrom = 0, rightFrom = 0;
    auto segment = [&](int leftTo, int rightTo) {
        int length = 0;
        std::unique_ptr<QByteArray[]> common(rangeLcs(cmp, leftFrom, leftTo, rightFrom, rightTo, length));
        appendMatches(common.get(), length, leftFrom, rightFrom);
    };
    for (const equalLineInfo_& e : qAsConst(anchors)) {
        const int leftAt = positionOf(l.content, e.leftLine);
        const int rightAt = positionOf(r.content, e.rightLine);
        segment(leftAt + 1, rightAt + 1);
        leftFrom = leftAt + 1;
        rightFrom = rightAt + 1;
    }
    if (leftFrom < l.content.size())
        segment(l.content.size(), r.content.size());
    return true;
}

void CmpareMode::mergeBlockFromLine()
{
    if (m_lineMatch.empty())
        return;
    auto addRun = [this](const equalLineInfo_& first, const equalLineInfo_& last) {
        const int starts[2] = {first.leftLine, first.rightLine};
        const int ends[2] = {last.leftLine + 1, last.rightLine + 1};
        for (int i = 0; i < 2; ++i) {
            BlocksInfo_ run;
            run.equal = true;
            run.start = starts[i];
            run.end = ends[i];
            run.count = run.end - run.start;
            m_side[i].equalRuns.append(run);
        }
    };
    auto it = m_lineMatch.cbegin();
    equalLineInfo_ first = *it, last = *it;
    for (++it; it != m_lineMatch.cend(); ++it) {
        if (it->leftLine == last.leftLine + 1 && it->rightLine == last.rightLine + 1) {
            last = *it;
            continue;
        }
        addRun(first, last);
        first = last = *it;
    }
    addRun(first, last);
}

void CmpareMode::cmpAllBlockInfo()
{
    mergeBlockFromLine();
    for (Side& s : m_side) {
        int from = 0;
        auto addGap = [&](int to) {
            BlocksInfo_ gap;
            gap.start = from;
            gap.end = to;
            gap.count = to - from;
            s.gaps.append(gap);
        };
        for (const BlocksInfo_& run : qAsConst(s.equalRuns)) {
            addGap(run.start);
            from = run.end;
        }
        addGap(s.totalLines);
    }
}
