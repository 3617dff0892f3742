#pragma once
// Longest common subsequence of two arrays in linear memory: Hirschberg's
// splits taken from an explicit stack, left halves first so results come in order.
#include <QtGlobal>
#include <algorithm>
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

// Rows by the recurrence itself, one cell at a time.
struct PlainRows {
    template <typename T, typename Hooks>
    void row(int u, int v, const T* x, const T* y, bool backward, std::vector<int>& out, Hooks& hooks)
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
class BitRows {
public:
    BitRows(const int* second, int length)
        : m_base(second)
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
    }

    template <typename Hooks>
    void row(int u, int v, const int* x, const int* y, bool backward, std::vector<int>& out, Hooks& hooks)
    {
        const size_t words = (size_t(v) + 63) / 64;
        m_bits.assign(words, ~quint64(0));
        m_mask.assign(words, 0);
        // The second range as positions of the whole second sequence.
        const int lo = int((backward ? y - (v - 1) : y) - m_base);
        const int hi = lo + v - 1;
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
            size_t w = std::min(bitOf(*setFrom), bitOf(*(setTo - 1))) / 64;
            quint64 carry = 0;
            for (; w < words; ++w) {
                const quint64 vw = m_bits[w];
                const quint64 matched = vw & m_mask[w];
                quint64 sum = vw + matched;
                const quint64 c1 = sum < vw;
                sum += carry;
                const quint64 c2 = sum < carry;
                carry = c1 | c2;
                m_bits[w] = sum | (vw & ~m_mask[w]);
            }
        }
        out.assign(size_t(v) + 1, 0);
        for (int j = 1; j <= v; ++j)
            out[size_t(j)] = out[size_t(j - 1)] + int(((m_bits[size_t(j - 1) / 64] >> ((j - 1) % 64)) & 1) == 0);
    }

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
    const int* m_base;
    std::vector<int> m_start;      // where the positions of each id begin
    std::vector<int> m_positions;  // positions in the second sequence, by id, ascending
    std::vector<quint64> m_bits;
    std::vector<quint64> m_mask;
};

// The split of every subproblem at the middle of its first range, at the
// smallest index of the second where the forward and backward rows together
// are largest; left halves are taken first, so the results come in order.
template <typename T, typename Hooks, typename Rows = PlainRows>
std::vector<T> hirschberg(int n, int m, const T* a, const T* b, Hooks& hooks, Rows&& rows = Rows())
{
    struct Sub {
        int u, v;
        const T* x;
        const T* y;
    };
    std::vector<T> found;
    std::vector<Sub> pending{{n, m, a, b}};
    std::vector<int> forward, backward;
    while (!pending.empty()) {
        hooks.pass(int(pending.size()));
        if (hooks.cancelled())
            break;
        const Sub s = pending.back();
        pending.pop_back();
        if (s.v == 0 || s.u == 0)
            continue;
        if (s.u == 1) {
            if (rows.contains(s.y, s.v, s.x[0]))
                found.push_back(s.x[0]);
            continue;
        }
        const int h = s.u / 2;
        rows.row(h, s.v, s.x, s.y, false, forward, hooks);
        rows.row(s.u - h, s.v, s.x + s.u - 1, s.y + s.v - 1, true, backward, hooks);
        int k = 0, best = -1;
        for (int j = 0; j <= s.v; ++j) {
            const int total = forward[size_t(j)] + backward[size_t(s.v - j)];
            if (total > best) {
                best = total;
                k = j;
            }
        }
        pending.push_back({s.u - h, s.v - k, s.x + h, s.y + k});
        pending.push_back({h, k, s.x, s.y});
    }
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
