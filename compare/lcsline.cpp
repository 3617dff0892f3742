#include "compare/lcsline.h"

#include "compare/lcstemplate.h"

#include <QHash>
#include <vector>

namespace {
constexpr int kChattyLength = 3000;  // longer sequences report their progress
constexpr int kRowReportEvery = 1000;
} // namespace

struct LcsLineHooks {
    LcsLine& lcs;
    bool chatty;

    bool cancelled() const { return lcs.m_cancel && lcs.m_cancel->load(std::memory_order_relaxed); }
    void pass(int pending)
    {
        ++lcs.m_loops;
        lcs.m_pending = pending;
        if (chatty)
            emit lcs.outMsg(1, LcsLine::tr("Compare loop %1 times, %2 times left ...").arg(lcs.m_loops).arg(pending));
    }
    void row(int i, int u, int v)
    {
        if ((u > kChattyLength || v > kChattyLength) && i % kRowReportEvery == 0)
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

QByteArray* LcsLine::cmp(int& length)
{
    length = 0;
    if (m_n == 0 || m_m == 0)
        return nullptr;
    return H_LCS1(m_n, m_m, m_a, m_b, length);
}

QByteArray* LcsLine::H_LCS1(int n, int m, QByteArray* a, QByteArray* b, int& length)
{
    // Equal hashes get equal numbers, so the quadratic part compares integers.
    QHash<QByteArray, int> ids;
    ids.reserve(n + m);
    std::vector<int> x(static_cast<size_t>(n)), y(static_cast<size_t>(m));
    for (int i = 0; i < n; ++i) {
        auto it = ids.find(a[i]);
        if (it == ids.end())
            it = ids.insert(a[i], ids.size());
        x[size_t(i)] = it.value();
    }
    for (int j = 0; j < m; ++j) {
        auto it = ids.constFind(b[j]);
        y[size_t(j)] = it == ids.constEnd() ? -1 - j : it.value();
    }
    std::vector<QByteArray> byId(size_t(ids.size()));
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it)
        byId[size_t(it.value())] = it.key();

    LcsLineHooks hooks{*this, n > kChattyLength || m > kChattyLength};
    const std::vector<int> found = lcs::hirschberg(n, m, x.data(), y.data(), hooks);
    length = int(found.size());
    if (found.empty())
        return nullptr;
    auto* result = new QByteArray[found.size()];
    for (size_t i = 0; i < found.size(); ++i)
        result[i] = byId[size_t(found[i])];
    return result;
}
