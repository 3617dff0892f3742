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
constexpr size_t kFetchAhead = 16;      // lines between fetching a slot of the numbering and using it

// Numbers the content lines of both sides by their digests: equal digests,
// equal numbers; returns how many numbers there are. The left side's count
// from 0; a right line whose digest the left side lacks gets the number after
// them, which no left line has. After a cancel, right lines not reached get
// that number too, and left ones the last number, which no right line has.
int numberDigests(const AbstractCompare* cmp, const std::vector<Md4Digest>& left,
                  const std::vector<Md4Digest>& right, std::vector<int>& leftNumbers, std::vector<int>& rightNumbers)
{
    size_t capacity = 16;
    while (capacity < left.size() * 2)
        capacity *= 2;
    // A slot holds a part of its digest beside the first left line with it, so
    // a probe reads a whole digest only when the parts agree.
    struct Slot {
        quint32 key;
        int first;
    };
    auto keyOf = [](const Md4Digest& d) { return quint32(d.low >> 32); };
    std::vector<Slot> table(capacity, Slot{0, -1});
    const size_t mask = capacity - 1;
    auto slotOf = [&](const Md4Digest& d) {
        size_t at = size_t(d.low) & mask;
        while (table[at].first >= 0 && (table[at].key != keyOf(d) || left[size_t(table[at].first)] != d))
            at = (at + 1) & mask;
        return at;
    };
    // The slots are met in no order: the one a few lines ahead is fetched early,
    // so that the wait for memory overlaps the work on the lines before.
    auto fetchAhead = [&](const std::vector<Md4Digest>& digests, size_t i) {
        if (i + kFetchAhead < digests.size())
            __builtin_prefetch(&table[size_t(digests[i + kFetchAhead].low) & mask]);
    };
    int distinct = 0;
    leftNumbers.resize(left.size());
    rightNumbers.resize(right.size());
    size_t i = 0;
    for (; i < left.size() && !(i % kCancelCheckLines == 0 && cmp->cancelled()); ++i) {
        fetchAhead(left, i);
        Slot& slot = table[slotOf(left[i])];
        if (slot.first < 0) {
            slot = Slot{keyOf(left[i]), int(i)};
            leftNumbers[i] = distinct++;
        } else {
            leftNumbers[i] = leftNumbers[size_t(slot.first)];
        }
    }
    const size_t leftDone = i;
    for (i = 0; i < right.size() && leftDone == left.size() && !(i % kCancelCheckLines == 0 && cmp->cancelled()); ++i) {
        fetchAhead(right, i);
        const Slot& slot = table[slotOf(right[i])];
        rightNumbers[i] = slot.first < 0 ? distinct : leftNumbers[size_t(slot.first)];
    }
    std::fill(leftNumbers.begin() + long(leftDone), leftNumbers.end(), distinct + 1);
    std::fill(rightNumbers.begin() + long(i), rightNumbers.end(), distinct);
    return distinct + 2;
}

// Position in the content list of the line with that number.
int positionOf(const QList<lineFileInfo_>& lines, int lineNum)
{
    const auto it = std::lower_bound(lines.begin(), lines.end(), lineNum,
                                     [](const lineFileInfo_& l, int n) { return l.lineNum < n; });
    return int(it - lines.begin());
}

} // namespace

void CmpareMode::cmpDateAndLcsLine(QList<lineFileInfo_>& lines, const std::vector<int>& numbers, int start,
                                   const std::vector<int>& lcs, PX_DIRECTION side, QMap<int, equalLineInfo_>& table)
{
    int p = start;
    for (int i = 0; i < int(lcs.size()); ++i) {
        while (p < lines.size() && numbers[size_t(p)] != lcs[size_t(i)]) {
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

std::vector<int> CmpareMode::lcsOf(AbstractCompare* cmp, const int* a, int n, const int* b, int m, bool chatty)
{
    LcsLine lcs(a, b, n, m);
    lcs.m_cancel = cmp->m_cancel;
    lcs.m_throttle = &m_throttle;
    lcs.m_renumber = &m_renumber;
    // Relayed on the job's own thread, wherever the engine was made.
    if (chatty)
        connect(&lcs, &LcsLine::outMsg, this, &CmpareMode::outputMsg, Qt::DirectConnection);
    return lcs.cmpNumbers();
}

std::vector<int> CmpareMode::rangeLcs(AbstractCompare* cmp, int leftFrom, int leftTo, int rightFrom, int rightTo)
{
    const int n = qMax(0, leftTo - leftFrom), m = qMax(0, rightTo - rightFrom);
    // Only long sequences report.
    return lcsOf(cmp, m_side[PX_LEFT].numbers.data() + leftFrom, n, m_side[PX_RIGHT].numbers.data() + rightFrom, m,
                 LcsLine::reports(n, m));
}

void CmpareMode::appendMatches(const std::vector<int>& lcs, int leftFrom, int rightFrom)
{
    // As cmpDateAndLcsLine into a table of their own whose keys then follow the
    // engine's: both sides in one pass, appended after the last key.
    const size_t length = lcs.size();
    std::vector<equalLineInfo_> pairs(length);
    const int from[2] = {leftFrom, rightFrom};
    for (int side = 0; side < 2; ++side) {
        QList<lineFileInfo_>& lines = m_side[side].content;
        const std::vector<int>& numbers = m_side[side].numbers;
        int p = from[side];
        for (size_t i = 0; i < length; ++i) {
            while (p < lines.size() && numbers[size_t(p)] != lcs[i]) {
                lines[p].matched = false;
                ++p;
            }
            if (p >= lines.size())
                break;  // cannot happen for a common subsequence; never read past the list
            lines[p].matched = true;
            (side == PX_LEFT ? pairs[i].leftLine : pairs[i].rightLine) = lines.at(p).lineNum;
            ++p;
        }
    }
    for (size_t i = 0; i < length; ++i) {
        pairs[i].index = int(i);
        m_lineMatch.push_back(pairs[i]);
    }
}

void CmpareMode::cmpByLine(AbstractCompare* cmp)
{
    Side& l = m_side[PX_LEFT];
    Side& r = m_side[PX_RIGHT];
    const int numbers = numberDigests(cmp, l.digests.words, r.digests.words, l.numbers, r.numbers);
    // The digests are numbered: only the numbers are compared from here on.
    for (Side* s : {&l, &r})
        std::vector<Md4Digest>().swap(s->digests.words);
    m_renumber.assign(size_t(numbers), -1);
    const int n = l.content.size();
    const int m = r.content.size();
    if (n >= kAnchorFrom && m >= kAnchorFrom && anchorMatching(cmp))
        return;
    appendMatches(rangeLcs(cmp, 0, n, 0, m), 0, 0);
}

bool CmpareMode::anchorMatching(AbstractCompare* cmp)
{
    Side& l = m_side[PX_LEFT];
    Side& r = m_side[PX_RIGHT];
    auto anchorsOf = [cmp](const Side& s, int threshold) {
        std::vector<int> out;
        for (int i = 0; i < s.content.size() && !(i % kCancelCheckLines == 0 && cmp->cancelled()); ++i)
            if (s.content.at(i).text.size() >= threshold)
                out.push_back(s.numbers[size_t(i)]);
        return out;
    };
    // A threshold above a side's longest line finds no anchor there: such
    // thresholds are passed over without looking at every line again.
    const int reach = std::min(l.digests.longest, r.digests.longest);
    QMap<int, equalLineInfo_> anchors;
    for (int t = kFirstThreshold;; t -= kThresholdStep) {
        const bool none = t > reach;
        const std::vector<int> a = none ? std::vector<int>() : anchorsOf(l, t);
        const std::vector<int> b = none ? std::vector<int>() : anchorsOf(r, t);
        if ((a.empty() || b.empty()) && t > kThresholdStep)
            continue;
        const std::vector<int> common = lcsOf(cmp, a.data(), int(a.size()), b.data(), int(b.size()), true);
        if (common.empty())
            return false;
        anchors.clear();
        cmpDateAndLcsLine(l.content, l.numbers, 0, common, PX_LEFT, anchors);
        cmpDateAndLcsLine(r.content, r.numbers, 0, common, PX_RIGHT, anchors);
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
        appendMatches(rangeLcs(cmp, leftFrom, leftTo, rightFrom, rightTo), leftFrom, rightFrom);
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
