#include "compare/lcsline.h"

#include "compare/lcstemplate.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr int kChattyLength = 3000;  // longer sequences report their progress
constexpr int kRowReportEvery = 1000;
constexpr int kCancelCheckEvery = 1000;  // elements numbered between two looks at the cancel flag
constexpr qint64 kMessageGapMs = 100;
} // namespace

bool MessageThrottle::due()
{
    if (m_clock.isValid() && m_clock.elapsed() < kMessageGapMs)
        return false;
    m_clock.start();
    return true;
}

bool LcsLine::reports(int n, int m)
{
    return n > kChattyLength || m > kChattyLength;
}

struct LcsLineHooks {
    LcsLine& lcs;
    bool chatty;

    bool cancelled() const { return lcs.m_cancel && lcs.m_cancel->load(std::memory_order_relaxed); }
    bool due() const { return !lcs.m_throttle || lcs.m_throttle->due(); }
    void pass(int pending)
    {
        ++lcs.m_loops;
        lcs.m_pending = pending;
        if (chatty && due())
            emit lcs.outMsg(1, LcsLine::tr("Compare loop %1 times, %2 times left ...").arg(lcs.m_loops).arg(pending));
    }
    void row(int i, int u, int v)
    {
        if ((u > kChattyLength || v > kChattyLength) && i % kRowReportEvery == 0 && due())
            emit lcs.outMsg(1, LcsLine::tr("left Big Step %1, dealed %2 Step, compute %3 step, total %4 steps ...")
                                   .arg(lcs.m_pending)
                                   .arg(lcs.m_loops)
                                   .arg(i)
                                   .arg(u));
    }
};

LcsLine::LcsLine(QByteArray* a, QByteArray* b, int n, int m)
    : m_n(n)
    , m_m(m)
    , m_a(a)
    , m_b(b)
{
}

LcsLine::LcsLine(const int* a, const int* b, int n, int m)
    : m_n(n)
    , m_m(m)
    , m_a(nullptr)
    , m_b(nullptr)
    , m_numbersA(a)
    , m_numbersB(b)
{
}

QByteArray* LcsLine::cmp(int& length)
{
    length = 0;
    if (m_n == 0 || m_m == 0)
        return nullptr;
    return H_LCS1(m_n, m_m, m_a, m_b, length);
}

namespace {

// Equal elements get equal ids, so the quadratic part compares integers. The
// first sequence's ids count from 0 in order of first appearance; an element of
// the second that is in no first one gets an id below 0 of its own.
// A cancel ends the numbering early; the computation that follows then stops at once.
struct Ids {
    // The hashes are digests, so their first bytes already spread them over the table.
    Ids(int n, int m, const QByteArray* a, const QByteArray* b, const std::atomic<bool>* cancel)
        : x(size_t(n))
        , y(size_t(m))
    {
        size_t capacity = 16;
        while (capacity < size_t(n) * 2)
            capacity *= 2;
        // Each slot keeps its hash's key beside the first element of a holding
        // it, so a probe reads the hash itself only when the keys agree.
        struct Slot {
            size_t key;
            int first;
        };
        std::vector<Slot> table(capacity, Slot{0, -1});
        const size_t mask = capacity - 1;
        auto slotOf = [&](const QByteArray& h) {
            size_t key = 0;
            if (h.size() >= int(sizeof(key)))
                memcpy(&key, h.constData(), sizeof(key));
            else
                key = qHash(h);
            size_t at = key & mask;
            while (table[at].first >= 0 && (table[at].key != key || a[table[at].first] != h))
                at = (at + 1) & mask;
            table[at].key = key;
            return at;
        };
        number(n, m, cancel, [&](int i) -> int& { return table[slotOf(a[i])].first; },
               [&](int j) { return table[slotOf(b[j])].first; });
    }

    // Numbers of elements already numbered: each gets its first appearance in a
    // as its place in `renumber`, which is left as it was given.
    Ids(int n, int m, const int* a, const int* b, const std::atomic<bool>* cancel, std::vector<int>& renumber)
        : x(size_t(n))
        , y(size_t(m))
    {
        number(n, m, cancel, [&](int i) -> int& { return renumber[size_t(a[i])]; },
               [&](int j) { return renumber[size_t(b[j])]; });
        for (int i : firstOf)
            renumber[size_t(a[i])] = -1;
    }

    std::vector<int> x, y;
    std::vector<int> firstOf;  // by id, the position in a of its first element

private:
    // firstInA(i): the place holding the first position in a of a[i]'s element, -1 while none;
    // firstOfB(j): that position for b[j]'s element.
    template <typename FirstInA, typename FirstOfB>
    void number(int n, int m, const std::atomic<bool>* cancel, FirstInA firstInA, FirstOfB firstOfB)
    {
        auto stopped = [cancel](int i) { return i % kCancelCheckEvery == 0 && cancel && cancel->load(); };
        for (int i = 0; i < n && !stopped(i); ++i) {
            int& first = firstInA(i);
            if (first < 0) {
                first = i;
                x[size_t(i)] = int(firstOf.size());
                firstOf.push_back(i);
            } else {
                x[size_t(i)] = x[size_t(first)];
            }
        }
        for (int j = 0; j < m && !stopped(j); ++j) {
            const int first = firstOfB(j);
            y[size_t(j)] = first < 0 ? -1 - j : x[size_t(first)];
        }
    }
};

// The common ids, in order.
std::vector<int> commonIds(const Ids& ids, LcsLineHooks& hooks)
{
    const int n = int(ids.x.size()), m = int(ids.y.size());
    lcs::BitRows rows(ids.y.data(), m);
    return lcs::hirschberg(n, m, ids.x.data(), ids.y.data(), hooks, rows);
}

} // namespace

QByteArray* LcsLine::H_LCS1(int n, int m, QByteArray* a, QByteArray* b, int& length)
{
    const Ids ids(n, m, a, b, m_cancel);
    LcsLineHooks hooks{*this, reports(n, m)};
    const std::vector<int> found = commonIds(ids, hooks);
    length = int(found.size());
    if (found.empty())
        return nullptr;
    auto* result = new QByteArray[found.size()];
    for (size_t i = 0; i < found.size(); ++i)
        result[i] = a[ids.firstOf[size_t(found[i])]];
    return result;
}

std::vector<int> LcsLine::cmpNumbers()
{
    if (m_n == 0 || m_m == 0)
        return {};
    std::vector<int> own;
    std::vector<int>* renumber = m_renumber;
    if (!renumber) {
        int most = -1;
        for (int i = 0; i < m_n; ++i)
            most = std::max(most, m_numbersA[i]);
        for (int j = 0; j < m_m; ++j)
            most = std::max(most, m_numbersB[j]);
        own.assign(size_t(most) + 1, -1);
        renumber = &own;
    }
    const Ids ids(m_n, m_m, m_numbersA, m_numbersB, m_cancel, *renumber);
    LcsLineHooks hooks{*this, reports(m_n, m_m)};
    std::vector<int> found = commonIds(ids, hooks);
    for (int& id : found)
        id = m_numbersA[ids.firstOf[size_t(id)]];
    return found;
}

int* LcsLine::findRow(int n, int m, QByteArray* a, QByteArray* b, bool backward)
{
    // Backward, a and b point at the last elements of their ranges.
    const Ids ids(n, m, backward ? a - (n - 1) : a, backward ? b - (m - 1) : b, m_cancel);
    LcsLineHooks hooks{*this, false};
    lcs::BitRows rows(ids.y.data(), m);
    std::vector<int> row;
    rows.row(n, m, backward ? ids.x.data() + n - 1 : ids.x.data(), backward ? ids.y.data() + m - 1 : ids.y.data(),
             backward, row, hooks);
    auto* out = new int[row.size()];
    std::copy(row.begin(), row.end(), out);
    return out;
}
