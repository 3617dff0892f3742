#pragma once
// Longest common subsequence of two arrays in linear memory: Hirschberg's
// splits taken from an explicit stack, left halves first so results come in order.
#include <QtGlobal>
#include <algorithm>
#include <thread>
#include <climits>
#include <memory>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace lcs {

// What a computation does between its steps; the character comparison needs nothing.
struct NoHooks {
    bool cancelled() const { return false; }
    void pass(int /*pending*/) {}
    void row(int /*i*/, int /*u*/, int /*v*/) {}
};

// Row of LCS lengths of x[0..u) against y[0..v), or of the reversed ranges ending
// at x and y when backward. A cancel leaves the row of the rows already done.
template <typename T, typename Hooks>
void findRow(int u, int v, const T* x, const T* y, bool backward, std::vector<int>& row, Hooks& hooks)
{
    row.assign(size_t(v) + 1, 0);
    std::vector<int> prev(size_t(v) + 1, 0);
    for (int i = 1; i <= u; ++i) {
        if (hooks.cancelled())
            return;
        hooks.row(i, u, v);
        prev.swap(row);
        const T& p = backward ? *(x - (i - 1)) : x[i - 1];
        int* r = row.data();
        const int* q0 = prev.data();
        for (int j = 1; j <= v; ++j) {
            const T& q = backward ? *(y - (j - 1)) : y[j - 1];
            r[j] = p == q ? q0[j - 1] + 1 : std::max(q0[j], r[j - 1]);
        }
    }
}

// Rows by the recurrence itself, one cell at a time, always whole.
struct PlainRows {
    static constexpr bool kBands = false;
    template <typename T, typename Hooks>
    void row(int u, int v, const T* x, const T* y, bool backward, std::vector<int>& out, Hooks& hooks,
             int /*band*/ = -1, int /*above*/ = -1)
    {
        findRow(u, v, x, y, backward, out, hooks);
    }
    template <typename T>
    bool contains(const T* y, int v, const T& value) const
    {
        return std::find(y, y + v, value) != y + v;
    }
};

// Rows by bits, exactly those of the recurrence: one bit per element of the
// second sequence, one element of the first per step. Bit j of V is clear where
// row[j + 1] = row[j] + 1, and each step is V = (V + (V & M)) | (V & ~M), M
// having the bits of the elements equal to the step's element. M is built from
// that element's positions, so no mask is ever kept per distinct value.
// Elements are ids: the second sequence's ids below 0 occur in no first one.
// A step changes only the words from M's lowest bit up to where its carry
// stops, and a carry that runs into words holding no clear bit falls off the
// end unseen: the words above are not visited. When the sequences are alike,
// each step's matches lie just above the bits already cleared, and a step
// costs a word or two instead of the whole row.
//
// A row may also be asked for within a band: step i then changes only the
// words holding columns i - band to i + band (or to i + above, when the band
// reaches further one way than the other), and the columns outside keep
// what they had. Every length found so is at most the true one, and it is the
// true one wherever a common subsequence as long lies inside the band, which
// holds for every split point of a subproblem whose distance u + v - 2 LCS is
// at most the band: such rows choose the very split that whole rows choose.
// The elements met very often have their bits kept whole, for the bands.
class BitRows {
public:
    static constexpr bool kBands = true;

    BitRows(const int* second, int length)
        : m_base(second)
        , m_length(length)
    {
        int ids = 0;
        for (int i = 0; i < length; ++i)
            ids = std::max(ids, second[i] + 1);
        m_start.assign(size_t(ids) + 1, 0);
        for (int i = 0; i < length; ++i)
            if (second[i] >= 0)
                ++m_start[size_t(second[i]) + 1];
        for (size_t id = 1; id < m_start.size(); ++id)
            m_start[id] += m_start[id - 1];
        m_positions.resize(size_t(m_start.back()));
        std::vector<int> next(m_start.begin(), m_start.end() - 1);
        for (int i = 0; i < length; ++i)
            if (second[i] >= 0)
                m_positions[size_t(next[size_t(second[i])]++)] = i;
        // At most 64 elements are this common, so their bits take at most
        // twice the bits of the sequence.
        const int common = std::max(kDenseFrom, length / 64);
        const size_t wholeWords = (size_t(length) + 63) / 64;
        m_denseOf.assign(size_t(ids), -1);
        for (int id = 0; id < ids; ++id) {
            if (m_start[size_t(id) + 1] - m_start[size_t(id)] < common)
                continue;
            m_denseOf[size_t(id)] = int(m_dense.size());
            Dense d{std::vector<quint64>(wholeWords, 0), std::vector<quint64>(wholeWords, 0)};
            for (int k = m_start[size_t(id)]; k < m_start[size_t(id) + 1]; ++k) {
                const int p = m_positions[size_t(k)];
                d.forward[size_t(p) / 64] |= quint64(1) << (p % 64);
                d.reversed[size_t(length - 1 - p) / 64] |= quint64(1) << ((length - 1 - p) % 64);
            }
            m_dense.push_back(std::move(d));
        }
    }

    // The row of the LCS lengths; band -1 for the whole row, else the band
    // described above (columns from 1, counted from the range's start), with
    // `above` columns above the diagonal instead of band when it is given.
    template <typename Hooks>
    void row(int u, int v, const int* x, const int* y, bool backward, std::vector<int>& out, Hooks& hooks,
             int band = -1, int above = -1)
    {
        const size_t words = (size_t(v) + 63) / 64;
        m_bits.assign(words, ~quint64(0));
        m_mask.assign(words, 0);
        // The second range as positions of the whole second sequence.
        const int lo = int((backward ? y - (v - 1) : y) - m_base);
        const int hi = lo + v - 1;
        if (band >= 0)
            bandRows(u, v, x, backward, lo, hi, band, above < 0 ? band : above, hooks);
        else
            wholeRows(u, v, x, backward, lo, hi, hooks);
        out.assign(size_t(v) + 1, 0);
        for (int j = 1; j <= v; ++j)
            out[size_t(j)] = out[size_t(j - 1)] + int(((m_bits[size_t(j - 1) / 64] >> ((j - 1) % 64)) & 1) == 0);
    }

    // A distance (u + v - 2 LCS) of x[0..u) and the whole second sequence can
    // have at least: an element kept by both is kept as often as the rarer side has it.
    int distanceAtLeast(const int* x, int u) const
    {
        const size_t ids = m_start.size() - 1;
        std::vector<int> inFirst(ids, 0);
        long long d = m_length - m_start.back(); // elements of the second in no first one
        for (int i = 0; i < u; ++i) {
            if (x[i] >= 0 && size_t(x[i]) < ids)
                ++inFirst[size_t(x[i])];
            else
                ++d;
        }
        for (size_t id = 0; id < ids; ++id)
            d += std::abs(inFirst[id] - (m_start[id + 1] - m_start[id]));
        return int(std::min<long long>(d, INT_MAX));
    }

    // The common subsequence of x[0..u) and y[0..v), forward ranges, appended
    // to found as the splits would find it: one pass of rows that keeps the
    // words each step changed, then the walk back from the ends undoing them
    // row by row. The band is as for row; a band narrower than the distance
    // of the two ranges is widened. False, with nothing found, when the pass
    // changes more than budget words in all, or was cancelled.
    template <typename Hooks>
    bool walk(int u, int v, const int* x, const int* y, int band, size_t budget, std::vector<int>& found,
              Hooks& hooks)
    {
        const size_t words = (size_t(v) + 63) / 64;
        const int lo = int(y - m_base);
        const int hi = lo + v - 1;
        std::vector<unsigned> rowStart; // by row from 0, where its changes begin in the log
        Logged<Hooks> logged{hooks, m_log, rowStart, budget};
        for (;;) {
            const int used = band >= 0 && band < std::max(u, v) ? band : -1;
            m_log.clear();
            rowStart.clear();
            rowStart.reserve(size_t(u));
            m_bits.assign(words, ~quint64(0));
            m_mask.assign(words, 0);
            m_logging = true;
            if (used >= 0)
                bandRows(u, v, x, false, lo, hi, below(used, u, v), above(used, u, v), logged);
            else
                wholeRows(u, v, x, false, lo, hi, logged);
            m_logging = false;
            if (logged.cancelled())
                return false;
            long long common = 64 * (long long)words;
            for (quint64 w : m_bits)
                common -= __builtin_popcountll(w);
            if (used < 0 || u + v - 2 * common <= used)
                break;
            band = std::max(1, band * 2);
        }
        // Equal last elements are taken at once; otherwise the second's last
        // element is dropped whenever that loses nothing (its bit is set).
        const size_t before = found.size();
        int i = u, j = v;
        auto undoRow = [&](int row) {
            const size_t from = size_t(row - 1) < rowStart.size() ? rowStart[size_t(row - 1)] : m_log.size();
            const size_t to = size_t(row) < rowStart.size() ? rowStart[size_t(row)] : m_log.size();
            for (size_t k = to; k > from; --k)
                m_bits[m_log[k - 1].word] = m_log[k - 1].before;
        };
        while (i > 0 && j > 0) {
            if (x[i - 1] == y[j - 1]) {
                found.push_back(x[i - 1]);
                undoRow(i--);
                --j;
            } else if ((m_bits[size_t(j - 1) / 64] >> ((j - 1) % 64)) & 1) {
                --j;
            } else {
                undoRow(i--);
            }
        }
        std::reverse(found.begin() + long(before), found.end());
        m_log.clear();
        return true;
    }

    // A common subsequence of distance d (u + v - 2 LCS) has at most
    // (d - (v - u)) / 2 elements of the first left out, and (d + (v - u)) / 2
    // of the second: so far from the diagonal it strays below and above, from
    // either end. For a band of `band` columns whose distance is at most band.
    static int below(int band, int u, int v) { return std::max(0, (band - (v - u)) / 2); }
    static int above(int band, int u, int v) { return std::max(0, (band + (v - u)) / 2); }

    bool contains(const int* y, int v, int value) const
    {
        if (value < 0 || size_t(value) + 1 >= m_start.size())
            return false;
        const int lo = int(y - m_base);
        const int* first = m_positions.data() + m_start[size_t(value)];
        const int* last = m_positions.data() + m_start[size_t(value) + 1];
        const int* at = std::lower_bound(first, last, lo);
        return at != last && *at < lo + v;
    }

private:
    static constexpr int kDenseFrom = 256;

    // A word as it was before a step of a logged pass changed it.
    struct Change {
        unsigned word;
        quint64 before;
    };

    // The hooks of a logged pass: they note where each row's changes begin,
    // and stop the pass once the log is over its budget.
    template <typename Hooks>
    struct Logged {
        Hooks& hooks;
        const std::vector<Change>& log;
        std::vector<unsigned>& rowStart;
        size_t budget;
        bool cancelled() const { return log.size() > budget || hooks.cancelled(); }
        void row(int i, int u, int v)
        {
            rowStart.push_back(unsigned(log.size()));
            hooks.row(i, u, v);
        }
    };

    struct Dense {
        std::vector<quint64> forward;  // bit p: the element is at position p
        std::vector<quint64> reversed; // bit length - 1 - p
    };

    // One step over the words from `from` on, for the mask whose word w is maskAt(w):
    // up to `top`, then on while a carry may still change a word, never past `last`.
    // From m_clearEnd on every bit is set: a carry passes such words unchanged, and
    // without one only the first word with a mask bit changes, handing on a carry.
    template <typename MaskAt>
    void step(size_t from, size_t top, size_t last, MaskAt maskAt)
    {
        quint64 carry = 0;
        for (size_t w = from; w <= last && (w <= top || (carry && w < m_clearEnd)); ++w) {
            const bool allSet = w >= m_clearEnd;
            if (allSet && carry)
                break;
            const quint64 mask = maskAt(w);
            const quint64 vw = m_bits[w];
            const quint64 matched = vw & mask;
            if (!matched && !carry)
                continue;  // the word stays as it is
            quint64 sum = vw + matched;
            const quint64 c1 = sum < vw;
            sum += carry;
            const quint64 c2 = sum < carry;
            carry = c1 | c2;
            m_bits[w] = sum | (vw & ~mask);
            if (m_logging && m_bits[w] != vw)
                m_log.push_back({unsigned(w), vw});
            if (m_bits[w] != ~quint64(0))
                m_clearEnd = std::max(m_clearEnd, w + 1);
            if (allSet)
                break;
        }
    }

    void step(size_t from, size_t top, size_t last)
    {
        step(from, top, last, [this](size_t w) { return m_mask[w]; });
    }

    template <typename Hooks>
    void wholeRows(int u, int v, const int* x, bool backward, int lo, int hi, Hooks& hooks)
    {
        const size_t words = m_bits.size();
        m_clearEnd = 0;
        auto bitOf = [&](int position) { return size_t(backward ? hi - position : position - lo); };
        const int* setFrom = nullptr;
        const int* setTo = nullptr;
        int current = -1;
        for (int i = 1; i <= u; ++i) {
            if (hooks.cancelled())
                break;
            hooks.row(i, u, v);
            const int id = backward ? *(x - (i - 1)) : x[i - 1];
            if (id != current) {
                for (const int* p = setFrom; p != setTo; ++p)
                    m_mask[bitOf(*p) / 64] = 0;
                current = id;
                setFrom = setTo = nullptr;
                if (id >= 0 && size_t(id) + 1 < m_start.size()) {
                    const int* first = m_positions.data() + m_start[size_t(id)];
                    const int* last = m_positions.data() + m_start[size_t(id) + 1];
                    setFrom = std::lower_bound(first, last, lo);
                    setTo = std::upper_bound(setFrom, last, hi);
                    for (const int* p = setFrom; p != setTo; ++p)
                        m_mask[bitOf(*p) / 64] |= quint64(1) << (bitOf(*p) % 64);
                }
            }
            if (setFrom == setTo)
                continue;  // no equal element: the row stays as it is
            // Below the lowest match bit nothing changes and no carry starts.
            step(std::min(bitOf(*setFrom), bitOf(*(setTo - 1))) / 64, std::max(bitOf(*setFrom), bitOf(*(setTo - 1))) / 64,
                 words - 1);
        }
    }

    // The 64 mask bits from bit `at` of a whole mask.
    static quint64 bitsAt(const std::vector<quint64>& bits, size_t at)
    {
        const size_t w = at / 64;
        const unsigned s = unsigned(at % 64);
        if (w >= bits.size())
            return 0;
        quint64 out = bits[w] >> s;
        if (s && w + 1 < bits.size())
            out |= bits[w + 1] << (64 - s);
        return out;
    }

    template <typename Hooks>
    void bandRows(int u, int v, const int* x, bool backward, int lo, int hi, int below, int above, Hooks& hooks)
    {
        m_clearEnd = 0;
        const size_t lastWord = m_bits.size() - 1;
        for (int i = 1; i <= u; ++i) {
            if (hooks.cancelled())
                break;
            hooks.row(i, u, v);
            if (i - 1 - below > v - 1)
                break;  // the band has left the row: nothing changes any more
            const int id = backward ? *(x - (i - 1)) : x[i - 1];
            if (id < 0 || size_t(id) + 1 >= m_start.size())
                continue;
            const size_t wLow = size_t(std::max(0, i - 1 - below)) / 64;
            const size_t wHigh = std::min(lastWord, size_t(i - 1 + above) / 64);
            const int dense = m_denseOf[size_t(id)];
            if (dense >= 0) {
                // The mask's words are read from the element's whole bits as the step goes.
                const std::vector<quint64>& bits = backward ? m_dense[size_t(dense)].reversed : m_dense[size_t(dense)].forward;
                const size_t origin = size_t(backward ? m_length - 1 - hi : lo);
                auto maskAt = [&bits, origin](size_t w) { return bitsAt(bits, origin + 64 * w); };
                size_t low = wLow;
                while (low <= wHigh && !maskAt(low))
                    ++low;
                if (low > wHigh)
                    continue;
                size_t high = wHigh;
                while (!maskAt(high))
                    --high;
                step(low, high, wHigh, maskAt);
                continue;
            }
            // The positions whose bits lie in the band's words.
            const int bitFrom = int(64 * wLow);
            const int bitTo = std::min(v - 1, int(64 * wHigh + 63));
            const int* first = m_positions.data() + m_start[size_t(id)];
            const int* last = m_positions.data() + m_start[size_t(id) + 1];
            const int* setFrom = std::lower_bound(first, last, backward ? hi - bitTo : lo + bitFrom);
            const int* setTo = std::upper_bound(setFrom, last, backward ? hi - bitFrom : lo + bitTo);
            size_t lowest = wHigh + 1;
            size_t top = 0;
            for (const int* p = setFrom; p != setTo; ++p) {
                const size_t bit = size_t(backward ? hi - *p : *p - lo);
                m_mask[bit / 64] |= quint64(1) << (bit % 64);
                lowest = std::min(lowest, bit / 64);
                top = std::max(top, bit / 64);
            }
            if (lowest <= wHigh)
                step(lowest, top, wHigh);
            for (const int* p = setFrom; p != setTo; ++p)
                m_mask[size_t(backward ? hi - *p : *p - lo) / 64] = 0;
        }
    }

    const int* m_base;
    int m_length;
    std::vector<int> m_start;      // where the positions of each id begin
    std::vector<int> m_positions;  // positions in the second sequence, by id, ascending
    std::vector<int> m_denseOf;    // by id, its entry in m_dense, or -1
    std::vector<Dense> m_dense;
    std::vector<quint64> m_bits;
    std::vector<quint64> m_mask;
    size_t m_clearEnd = 0; // words from here on have every bit set
    bool m_logging = false;  // steps note the words they change in m_log
    std::vector<Change> m_log;
};

// The split of every subproblem at the middle of its first range, at the
// smallest index of the second where the forward and backward rows together
// are largest; left halves are taken first, so the results come in order.
//
// The subsequence so found is the one a walk back from the ends takes when it
// takes equal last elements at once and otherwise drops the second's last
// element whenever that loses nothing. So equal elements at the start or the
// end of a subproblem are taken before it is split, without changing what is
// found, and alike sequences cost little more than their differences: a
// subproblem's distance (u + v - 2 LCS) is known from its parent's split and
// bounds the band its rows need; the whole problem's is found by doubling a
// band, from what the counts of its elements allow, until the rows show it
// was wide enough.
// The hooks of a part of a computation run on a thread of its own: it only
// looks at the cancel flag, the rest is the caller's.
template <typename Hooks>
struct QuietHooks {
    const Hooks& hooks;
    bool cancelled() const { return hooks.cancelled(); }
    void pass(int /*pending*/) {}
    void row(int /*i*/, int /*u*/, int /*v*/) {}
};

// Quiet hooks of quiet hooks are the first ones.
template <typename Hooks>
QuietHooks<Hooks> quietOf(const Hooks& hooks)
{
    return QuietHooks<Hooks>{hooks};
}
template <typename Hooks>
QuietHooks<Hooks> quietOf(const QuietHooks<Hooks>& hooks)
{
    return hooks;
}

template <typename T>
struct HirschbergSub {
    int u, v;
    const T* x;
    const T* y;
    int distance; // u + v - 2 LCS, -1 while not known
    bool tail;    // not a subproblem: x[0..u) are found, after the subproblem before it
};

constexpr int kParallelFrom = 1 << 16;  // elements of a first range whose two halves are solved at once
constexpr int kParallelDepth = 2;       // halvings done so: at most four threads
constexpr size_t kWalkBudget = 2;       // words a walk's pass may change per element of both ranges

// Appends the subsequence of root to found. The two halves of a big enough
// problem are solved at once, the later one by a thread with rows of its own;
// they are independent, so what is found stays the same.
template <typename T, typename Hooks, typename Rows>
void solveSub(HirschbergSub<T> root, int n, const T* a, Hooks& hooks, Rows& rows, std::vector<T>& found, int depth)
{
    using Sub = HirschbergSub<T>;
    constexpr int kFirstBand = 64;
    std::vector<Sub> pending{root};
    std::vector<int> forward, backward;
    std::unique_ptr<Rows> backRows;  // of the thread making backward rows, made once
    while (!pending.empty()) {
        hooks.pass(int(pending.size()));
        if (hooks.cancelled())
            break;
        Sub s = pending.back();
        pending.pop_back();
        if (s.tail) {
            found.insert(found.end(), s.x, s.x + s.u);
            continue;
        }
        while (s.u > 0 && s.v > 0 && s.x[0] == s.y[0]) {
            found.push_back(s.x[0]);
            ++s.x;
            ++s.y;
            --s.u;
            --s.v;
        }
        int same = 0;
        while (same < s.u && same < s.v && s.x[s.u - 1 - same] == s.y[s.v - 1 - same])
            ++same;
        if (same) {
            s.u -= same;
            s.v -= same;
            pending.push_back({same, same, s.x + s.u, s.y + s.v, 0, true});
        }
        if (s.v == 0 || s.u == 0)
            continue;
        if (s.u == 1) {
            if (rows.contains(s.y, s.v, s.x[0]))
                found.push_back(s.x[0]);
            continue;
        }
        const int h = s.u / 2;
        int band = -1;
        if constexpr (Rows::kBands)
            band = s.distance >= 0 ? s.distance : std::max(kFirstBand, rows.distanceAtLeast(a, n));
        // Below the parts solved on threads of their own, one logged pass and
        // a walk back find what the splits below would, in time linear in the
        // rows, unless the rows change too many words to keep.
        const bool parallel = Rows::kBands && depth < kParallelDepth && s.u >= kParallelFrom;
        if constexpr (Rows::kBands) {
            if (!parallel
                && rows.walk(s.u, s.v, s.x, s.y, band, kWalkBudget * (size_t(s.u) + size_t(s.v)) + 1024, found, hooks))
                continue;
        }
        int k = 0, best = -1;
        // The two rows of a big problem are made at once, the backward one by a
        // thread with rows of its own.
        const bool together = Rows::kBands && s.u >= kParallelFrom;
        if (together && !backRows)
            backRows.reset(new Rows(rows));
        for (;;) {
            const int used = band < std::max(s.u, s.v) ? band : -1;
            int under = used, over = used;
            if constexpr (Rows::kBands) {
                if (used >= 0) {
                    under = Rows::below(used, s.u, s.v);
                    over = Rows::above(used, s.u, s.v);
                }
            }
            auto backwardRow = [&](Rows& by, auto& withHooks) {
                by.row(s.u - h, s.v, s.x + s.u - 1, s.y + s.v - 1, true, backward, withHooks, under, over);
            };
            if (together) {
                auto quiet = quietOf(hooks);
                std::thread back([&] { backwardRow(*backRows, quiet); });
                rows.row(h, s.v, s.x, s.y, false, forward, hooks, under, over);
                back.join();
            } else {
                rows.row(h, s.v, s.x, s.y, false, forward, hooks, under, over);
                backwardRow(rows, hooks);
            }
            k = 0;
            best = -1;
            for (int j = 0; j <= s.v; ++j) {
                const int total = forward[size_t(j)] + backward[size_t(s.v - j)];
                if (total > best) {
                    best = total;
                    k = j;
                }
            }
            if (used < 0 || s.u + s.v - 2 * best <= used || hooks.cancelled())
                break;
            band *= 2;
        }
        const Sub first{h, k, s.x, s.y, h + k - 2 * forward[size_t(k)], false};
        const Sub later{s.u - h, s.v - k, s.x + h, s.y + k, (s.u - h) + (s.v - k) - 2 * backward[size_t(s.v - k)],
                        false};
        if (parallel) {
            std::vector<T> laterFound;
            Rows laterRows(rows);
            auto quiet = quietOf(hooks);
            std::thread worker([&] { solveSub(later, n, a, quiet, laterRows, laterFound, depth + 1); });
            solveSub(first, n, a, hooks, rows, found, depth + 1);
            worker.join();
            found.insert(found.end(), laterFound.begin(), laterFound.end());
            continue;
        }
        pending.push_back(later);
        pending.push_back(first);
    }
}

template <typename T, typename Hooks, typename Rows = PlainRows>
std::vector<T> hirschberg(int n, int m, const T* a, const T* b, Hooks& hooks, Rows&& rows = Rows())
{
    std::vector<T> found;
    solveSub(HirschbergSub<T>{n, m, a, b, -1, false}, n, a, hooks, rows, found, 0);
    return found;
}

} // namespace lcs

namespace lcs {

// Dense ids of two sequences for BitRows, numbered over the distinct values of
// the shorter one (in order of value): an element of the first that the second
// lacks gets -1, one of the second that the first lacks an id below 0 of its own.
template <typename T>
struct DenseIds {
    DenseIds(int n, int m, const T* a, const T* b)
        : x(size_t(n))
        , y(size_t(m))
    {
        const bool bySecond = m <= n;
        values.assign(bySecond ? b : a, bySecond ? b + m : a + n);
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        auto idOf = [this](const T& value) {
            const auto at = std::lower_bound(values.begin(), values.end(), value);
            return at != values.end() && *at == value ? int(at - values.begin()) : -1;
        };
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = idOf(a[i]);
        for (int j = 0; j < m; ++j) {
            const int id = idOf(b[j]);
            y[size_t(j)] = id >= 0 ? id : -1 - j;
        }
    }
    std::vector<T> values;  // by id
    std::vector<int> x, y;
};

} // namespace lcs

template <typename T>
class LcsTemplate {
public:
    virtual ~LcsTemplate() = default;

    // Larger products of the two lengths are never compared.
    static constexpr long long kMaxCells = 100000000;

    // Length of the LCS alone; 0 when a side is empty or n * m exceeds kMaxCells.
    static int getLcsLength(int n, int m, const T* a, const T* b)
    {
        if (n <= 0 || m <= 0 || static_cast<long long>(n) * m > kMaxCells)
            return 0;
        const lcs::DenseIds<T> ids(n, m, a, b);
        lcs::BitRows rows(ids.y.data(), m);
        std::vector<int> row;
        lcs::NoHooks hooks;
        rows.row(n, m, ids.x.data(), ids.y.data(), false, row, hooks);
        return row[size_t(m)];
    }

    // The common elements in order, made with new[]; null when there are none.
    T* H_LCS1(int n, int m, const T* a, const T* b, int& length)
    {
        length = 0;
        if (n <= 0 || m <= 0)
            return nullptr;
        const lcs::DenseIds<T> ids(n, m, a, b);
        lcs::NoHooks hooks;
        lcs::BitRows rows(ids.y.data(), m);
        const std::vector<int> found = lcs::hirschberg(n, m, ids.x.data(), ids.y.data(), hooks, rows);
        length = int(found.size());
        if (found.empty())
            return nullptr;
        T* result = new T[found.size()];
        for (size_t i = 0; i < found.size(); ++i)
            result[i] = ids.values[size_t(found[i])];
        return result;
    }
};
