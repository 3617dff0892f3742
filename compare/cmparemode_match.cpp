// Line matching of a text comparison: LCS of the content-line hashes, with anchor
// lines cutting very long files into segments, then equal runs and gap blocks.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"
#include "compare/lcsline.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kAnchorFrom = 10000;      // content lines on both sides that call for anchors
constexpr int kFirstThreshold = 200;    // characters of an anchor line, lowered step by step
constexpr int kThresholdStep = 20;
constexpr int kMaxAnchorGap = 10000;    // left lines between anchors before the threshold drops
constexpr int kCancelCheckLines = 1000; // lines between two looks at the cancel flag
constexpr size_t kFetchAhead = 16;      // lines between fetching a slot of the numbering and using it
constexpr size_t kParallelNumbering = 1 << 18; // lines of both sides from which threads number them
constexpr int kNumberingParts = 4;

// Numbers the content lines of both sides by their digests: equal digests,
// equal numbers; returns how many numbers there are. A right line whose digest
// the left side lacks gets a number no left line has. After a cancel every
// line gets one of two numbers that neither side shares: nothing is common.
//
// A big table of digests is met in no order, which waits on memory for most
// lines: big sides are numbered by several threads at once, the left side
// split by digest, each part with a table of its own, and the right side in
// stretches that look first at the left line after the one matched last,
// where alike files have it, and at the tables only when it is not there.
int numberDigests(const AbstractCompare* cmp, const std::vector<Md4Digest>& left,
                  const std::vector<Md4Digest>& right, std::vector<int>& leftNumbers, std::vector<int>& rightNumbers)
{
    const int parts = left.size() + right.size() >= kParallelNumbering ? kNumberingParts : 1;
    // A slot holds a part of its digest beside the first left line with it, so
    // a probe reads a whole digest only when the parts agree.
    struct Slot {
        quint32 key;
        int first;
    };
    struct Part {
        std::vector<Slot> table;
        size_t mask = 0;
    };
    std::vector<Part> part(static_cast<size_t>(parts));
    auto partOf = [parts](const Md4Digest& d) { return size_t(d.high % quint64(parts)); };
    auto keyOf = [](const Md4Digest& d) { return quint32(d.low >> 32); };
    auto slotOf = [&](const Part& p, const Md4Digest& d) {
        size_t at = size_t(d.low) & p.mask;
        while (p.table[at].first >= 0 && (p.table[at].key != keyOf(d) || left[size_t(p.table[at].first)] != d))
            at = (at + 1) & p.mask;
        return at;
    };
    auto stopped = [cmp](size_t i) { return i % kCancelCheckLines == 0 && cmp->cancelled(); };
    leftNumbers.resize(left.size());
    rightNumbers.resize(right.size());
    // A digest's number is the left line where it first occurs: numbers
    // follow the lines, as the matching's later lookups by number do.
    auto numberLeft = [&](size_t t) {
        Part& p = part[t];
        size_t own = 0;
        for (const Md4Digest& d : left)
            own += partOf(d) == t;
        size_t capacity = 16;
        while (capacity < own * 2)
            capacity *= 2;
        p.table.assign(capacity, Slot{0, -1});
        p.mask = capacity - 1;
        for (size_t i = 0; i < left.size() && !stopped(i); ++i) {
            // The slots are met in no order: the one a few lines ahead is fetched
            // early, so that the wait for memory overlaps the work on the lines before.
            if (i + kFetchAhead < left.size() && partOf(left[i + kFetchAhead]) == t)
                __builtin_prefetch(&p.table[size_t(left[i + kFetchAhead].low) & p.mask]);
            if (partOf(left[i]) != t)
                continue;
            Slot& slot = p.table[slotOf(p, left[i])];
            if (slot.first < 0) {
                slot = Slot{keyOf(left[i]), int(i)};
                leftNumbers[i] = int(i);
            } else {
                leftNumbers[i] = leftNumbers[size_t(slot.first)];
            }
        }
    };
    const int distinct = int(left.size()); // the number of right lines the left side lacks
    auto numberRight = [&](size_t from, size_t to) {
        size_t next = left.size(); // the left line after the one matched last
        bool missed = true;
        for (size_t j = from; j < to && !stopped(j - from); ++j) {
            const Md4Digest& d = right[j];
            if (next < left.size() && left[next] == d) {
                rightNumbers[j] = leftNumbers[next++];
                missed = false;
                continue;
            }
            // While the guess fails, the tables are probed ahead as on the left.
            if (missed && j + kFetchAhead < to) {
                const Md4Digest& ahead = right[j + kFetchAhead];
                const Part& p = part[partOf(ahead)];
                __builtin_prefetch(&p.table[size_t(ahead.low) & p.mask]);
            }
            missed = true;
            const Part& p = part[partOf(d)];
            const Slot& slot = p.table[slotOf(p, d)];
            if (slot.first < 0) {
                rightNumbers[j] = distinct;
            } else {
                rightNumbers[j] = leftNumbers[size_t(slot.first)];
                next = size_t(slot.first) + 1;
            }
        }
    };
    auto inParts = [parts](const std::function<void(size_t)>& work) {
        std::vector<std::thread> threads;
        for (size_t t = 1; t < size_t(parts); ++t)
            threads.emplace_back(work, t);
        work(0);
        for (std::thread& thread : threads)
            thread.join();
    };
    inParts(numberLeft);
    if (!cmp->cancelled()) {
        inParts([&](size_t t) {
            numberRight(right.size() * t / size_t(parts), right.size() * (t + 1) / size_t(parts));
        });
    }
    if (cmp->cancelled()) {
        std::fill(leftNumbers.begin(), leftNumbers.end(), distinct + 1);
        std::fill(rightNumbers.begin(), rightNumbers.end(), distinct);
    }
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
