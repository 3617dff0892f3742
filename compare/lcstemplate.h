#pragma once
// Longest common subsequence of two arrays in linear memory: Hirschberg's
// splits taken from an explicit stack, left halves first so results come in order.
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

template <typename T, typename Hooks>
std::vector<T> hirschberg(int n, int m, const T* a, const T* b, Hooks& hooks)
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
            if (std::find(s.y, s.y + s.v, s.x[0]) != s.y + s.v)
                found.push_back(s.x[0]);
            continue;
        }
        const int h = s.u / 2;
        findRow(h, s.v, s.x, s.y, false, forward, hooks);
        findRow(s.u - h, s.v, s.x + s.u - 1, s.y + s.v - 1, true, backward, hooks);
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
        std::vector<int> row;
        lcs::NoHooks hooks;
        lcs::findRow(n, m, a, b, false, row, hooks);
        return row[size_t(m)];
    }

    // The common elements in order, made with new[]; null when there are none.
    T* H_LCS1(int n, int m, const T* a, const T* b, int& length)
    {
        lcs::NoHooks hooks;
        const std::vector<T> found = lcs::hirschberg(n, m, a, b, hooks);
        length = int(found.size());
        if (found.empty())
            return nullptr;
        T* result = new T[found.size()];
        std::copy(found.begin(), found.end(), result);
        return result;
    }
};
