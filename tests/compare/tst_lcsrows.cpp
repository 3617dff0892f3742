// The rows of the line matching computed by bits against the recurrence
// computed cell by cell: the same rows forwards and backwards on random and
// tie-heavy sequences, the same row left by a cancel, rows within a band never
// above the whole ones, and the same common subsequence from the whole divide
// and conquer as its plain form finds, also on alike sequences and long runs
// of one element, where it takes equal ends at once and works within bands.
#include "compare/lcsline.h"
#include "compare/lcstemplate.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>
#include <atomic>

namespace {

// Cancels after a number of rows; counts the rows it saw.
struct CancelAfter {
    int rows;
    int seen = 0;
    bool cancelled() const { return seen >= rows; }
    void pass(int) {}
    void row(int, int, int) { ++seen; }
};

std::vector<int> sequence(QRandomGenerator& rng, int length, int alphabet)
{
    std::vector<int> s(static_cast<size_t>(length));
    for (int& e : s)
        e = int(rng.bounded(alphabet));
    return s;
}

// A copy of a with an edit (change, removal or insertion) at about one
// element in `every`.
std::vector<int> edited(QRandomGenerator& rng, const std::vector<int>& a, int every, int alphabet)
{
    std::vector<int> b;
    for (int e : a) {
        switch (rng.bounded(3 * every)) {
        case 0:
            b.push_back(int(rng.bounded(alphabet)));
            break;
        case 1:
            break;
        case 2:
            b.push_back(int(rng.bounded(alphabet)));
            b.push_back(e);
            break;
        default:
            b.push_back(e);
        }
    }
    return b;
}

// The divide and conquer in its first form: every subproblem split as it
// comes, by whole rows cell by cell.
std::vector<int> plainSplits(const std::vector<int>& a, const std::vector<int>& b)
{
    struct Sub {
        int u, v;
        const int* x;
        const int* y;
    };
    std::vector<int> found, forward, backward;
    std::vector<Sub> pending{{int(a.size()), int(b.size()), a.data(), b.data()}};
    lcs::NoHooks hooks;
    while (!pending.empty()) {
        const Sub s = pending.back();
        pending.pop_back();
        if (s.u == 0 || s.v == 0)
            continue;
        if (s.u == 1) {
            if (std::find(s.y, s.y + s.v, s.x[0]) != s.y + s.v)
                found.push_back(s.x[0]);
            continue;
        }
        const int h = s.u / 2;
        lcs::findRow(h, s.v, s.x, s.y, false, forward, hooks);
        lcs::findRow(s.u - h, s.v, s.x + s.u - 1, s.y + s.v - 1, true, backward, hooks);
        int k = 0, best = -1;
        for (int j = 0; j <= s.v; ++j)
            if (forward[size_t(j)] + backward[size_t(s.v - j)] > best) {
                best = forward[size_t(j)] + backward[size_t(s.v - j)];
                k = j;
            }
        pending.push_back({s.u - h, s.v - k, s.x + h, s.y + k});
        pending.push_back({h, k, s.x, s.y});
    }
    return found;
}

} // namespace

class TestLcsRows : public QObject {
    Q_OBJECT
private slots:
    void rowsEqualTheRecurrence_data();
    void rowsEqualTheRecurrence();
    void cancelLeavesTheSameRow();
    void bandedRowsNeverExceedTheWholeRows();
    void commonSubsequenceUnchanged_data();
    void commonSubsequenceUnchanged();
    void longSequencesSolvedInParts();
    void rowsOfLineHashes();
    void charactersUnchanged();
};

void TestLcsRows::rowsEqualTheRecurrence_data()
{
    QTest::addColumn<int>("alphabet");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("random") << 50 << 300;
    QTest::newRow("tie-heavy") << 2 << 300;
    QTest::newRow("one value") << 1 << 200;
    QTest::newRow("across words") << 4 << 700;
}

// Random sub-ranges of two sequences, as the splits hand them over.
void TestLcsRows::rowsEqualTheRecurrence()
{
    QFETCH(int, alphabet);
    QFETCH(int, maxLength);
    QRandomGenerator rng(quint32(alphabet * 1000 + maxLength));
    for (int round = 0; round < 200; ++round) {
        const std::vector<int> a = sequence(rng, 1 + int(rng.bounded(maxLength)), alphabet);
        std::vector<int> b = sequence(rng, 1 + int(rng.bounded(maxLength)), alphabet);
        // Elements of the second sequence in no first one have ids below 0.
        for (size_t j = 0; j < b.size(); j += 7)
            b[j] = -1 - int(j);
        lcs::BitRows bits(b.data(), int(b.size()));
        const int u = 1 + int(rng.bounded(int(a.size())));
        const int v = 1 + int(rng.bounded(int(b.size())));
        const int x0 = int(rng.bounded(int(a.size()) - u + 1));
        const int y0 = int(rng.bounded(int(b.size()) - v + 1));
        for (bool backward : {false, true}) {
            const int* x = backward ? a.data() + x0 + u - 1 : a.data() + x0;
            const int* y = backward ? b.data() + y0 + v - 1 : b.data() + y0;
            std::vector<int> plain, fast;
            lcs::NoHooks hooks;
            lcs::findRow(u, v, x, y, backward, plain, hooks);
            bits.row(u, v, x, y, backward, fast, hooks);
            QCOMPARE(fast, plain);
        }
        QCOMPARE(bits.contains(b.data() + y0, v, a[size_t(x0)]),
                 std::find(b.begin() + y0, b.begin() + y0 + v, a[size_t(x0)]) != b.begin() + y0 + v);
    }
}

void TestLcsRows::cancelLeavesTheSameRow()
{
    QRandomGenerator rng(7);
    const std::vector<int> a = sequence(rng, 400, 5);
    const std::vector<int> b = sequence(rng, 500, 5);
    lcs::BitRows bits(b.data(), int(b.size()));
    for (int stop : {0, 1, 63, 64, 65, 250}) {
        for (bool backward : {false, true}) {
            const int* x = backward ? a.data() + a.size() - 1 : a.data();
            const int* y = backward ? b.data() + b.size() - 1 : b.data();
            CancelAfter plainHooks{stop}, fastHooks{stop};
            std::vector<int> plain, fast;
            lcs::findRow(int(a.size()), int(b.size()), x, y, backward, plain, plainHooks);
            bits.row(int(a.size()), int(b.size()), x, y, backward, fast, fastHooks);
            QCOMPARE(fastHooks.seen, stop);
            QCOMPARE(fast, plain);
        }
    }
}

// Within a band a row may fall short of the whole row, never pass it.
void TestLcsRows::bandedRowsNeverExceedTheWholeRows()
{
    QRandomGenerator rng(17);
    for (int round = 0; round < 60; ++round) {
        const int alphabet = round % 2 ? 3 : 200;
        const std::vector<int> a = sequence(rng, 200 + int(rng.bounded(600)), alphabet);
        const std::vector<int> b = edited(rng, a, 20, alphabet);
        lcs::BitRows bits(b.data(), int(b.size()));
        const int band = 1 + int(rng.bounded(200));
        const int above = round % 3 ? band : int(rng.bounded(200));  // a band reaching further one way
        for (bool backward : {false, true}) {
            const int* x = backward ? a.data() + a.size() - 1 : a.data();
            const int* y = backward ? b.data() + b.size() - 1 : b.data();
            std::vector<int> whole, banded;
            lcs::NoHooks hooks;
            bits.row(int(a.size()), int(b.size()), x, y, backward, whole, hooks);
            bits.row(int(a.size()), int(b.size()), x, y, backward, banded, hooks, band, above);
            for (size_t j = 0; j < whole.size(); ++j)
                QVERIFY2(banded[j] <= whole[j], qPrintable(QString("round %1 column %2").arg(round).arg(j)));
        }
    }
}

void TestLcsRows::commonSubsequenceUnchanged_data()
{
    QTest::addColumn<int>("alphabet");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("editEvery"); // 0: two unrelated sequences
    QTest::addColumn<int>("run");       // > 0: runs of element 0 this long between the others
    QTest::newRow("random") << 40 << 400 << 0 << 0;
    QTest::newRow("tie-heavy") << 3 << 400 << 0 << 0;
    // Rows that change too many words for one pass to keep: split further instead.
    QTest::newRow("unrelated, long") << 2 << 2000 << 0 << 0;
    QTest::newRow("alike") << 1000 << 3000 << 100 << 0;
    QTest::newRow("alike, tie-heavy") << 3 << 1500 << 50 << 0;
    QTest::newRow("runs of one element") << 1000 << 3000 << 100 << 300;
}

// The splits and their tie-break decide which subsequence is found among
// equally long ones: the bits, the equal ends taken at once and the bands
// must lead to the very same one as the first form.
void TestLcsRows::commonSubsequenceUnchanged()
{
    QFETCH(int, alphabet);
    QFETCH(int, length);
    QFETCH(int, editEvery);
    QFETCH(int, run);
    QRandomGenerator rng{quint32(alphabet + length)};
    for (int round = 0; round < (editEvery ? 8 : 100); ++round) {
        std::vector<int> a = sequence(rng, 1 + int(rng.bounded(length)), alphabet);
        if (run > 0)
            for (size_t i = 0; i < a.size(); ++i)
                if ((i / size_t(run)) % 2)
                    a[i] = 0;
        const std::vector<int> b =
            editEvery ? edited(rng, a, editEvery, alphabet) : sequence(rng, 1 + int(rng.bounded(length)), alphabet);
        if (b.empty())
            continue;
        const std::vector<int> first = plainSplits(a, b);
        lcs::NoHooks hooks;
        const std::vector<int> plain = lcs::hirschberg(int(a.size()), int(b.size()), a.data(), b.data(), hooks);
        QCOMPARE(plain, first);
        lcs::BitRows bits(b.data(), int(b.size()));
        const std::vector<int> fast = lcs::hirschberg(int(a.size()), int(b.size()), a.data(), b.data(), hooks, bits);
        QCOMPARE(fast, first);
    }
}

// Sequences long enough to be solved in parts on several threads: blocks of
// their own elements between elements that occur once on each side, so that
// the subsequence found is that of each block in turn, which the first form
// finds block by block. Tie-heavy blocks and blocks with runs of one element;
// after a cancel, what is found is still common to both, in order.
void TestLcsRows::longSequencesSolvedInParts()
{
    QRandomGenerator rng(2024);
    std::vector<int> a, b, expected;
    for (int block = 0; block < 1100; ++block) {
        std::vector<int> x = sequence(rng, 100 + int(rng.bounded(40)), 4);
        if (block % 3 == 0)
            for (size_t i = 0; i < x.size(); ++i)
                if ((i / 30) % 2)
                    x[i] = 4;
        std::vector<int> y = edited(rng, x, 20, 4);
        std::vector<int> common = plainSplits(x, y);
        const int base = 8 * block;
        for (std::vector<int>* v : {&x, &y, &common}) {
            for (int& e : *v)
                e += base;
            v->push_back(base + 7);
        }
        a.insert(a.end(), x.begin(), x.end());
        b.insert(b.end(), y.begin(), y.end());
        expected.insert(expected.end(), common.begin(), common.end());
    }
    QVERIFY(a.size() > 2 * size_t(lcs::kParallelFrom));
    lcs::NoHooks hooks;
    lcs::BitRows bits(b.data(), int(b.size()));
    QCOMPARE(lcs::hirschberg(int(a.size()), int(b.size()), a.data(), b.data(), hooks, bits), expected);

    auto inOrderIn = [](const std::vector<int>& part, const std::vector<int>& whole) {
        size_t at = 0;
        for (int e : part) {
            while (at < whole.size() && whole[at] != e)
                ++at;
            if (at++ >= whole.size())
                return false;
        }
        return true;
    };
    // The parts on other threads only look at the flag.
    struct CancelAfterRows {
        int rows;
        std::atomic<int> seen{0};
        bool cancelled() const { return seen.load() >= rows; }
        void pass(int) {}
        void row(int, int, int) { ++seen; }
    };
    // Before the first split, and while parts run on other threads.
    for (int rows : {10, 180000}) {
        CancelAfterRows cancel{rows};
        lcs::BitRows own(b.data(), int(b.size()));
        const std::vector<int> part = lcs::hirschberg(int(a.size()), int(b.size()), a.data(), b.data(), cancel, own);
        QVERIFY(part.size() < expected.size());
        QVERIFY(inOrderIn(part, a) && inOrderIn(part, b));
    }
}

// The line matching's own row: hashes of lines, forwards and from the end.
void TestLcsRows::rowsOfLineHashes()
{
    QRandomGenerator rng(11);
    auto hashes = [&](int n) {
        std::vector<QByteArray> h;
        for (int i = 0; i < n; ++i)
            h.push_back(QCryptographicHash::hash(QByteArray::number(rng.bounded(6)), QCryptographicHash::Md4));
        return h;
    };
    std::vector<QByteArray> a = hashes(130), b = hashes(170);
    LcsLine lcs(a.data(), b.data(), int(a.size()), int(b.size()));
    for (bool backward : {false, true}) {
        QByteArray* x = backward ? a.data() + a.size() - 1 : a.data();
        QByteArray* y = backward ? b.data() + b.size() - 1 : b.data();
        std::unique_ptr<int[]> row(lcs.findRow(int(a.size()), int(b.size()), x, y, backward));
        std::vector<int> plain;
        lcs::NoHooks hooks;
        lcs::findRow(int(a.size()), int(b.size()), x, y, backward, plain, hooks);
        QCOMPARE(std::vector<int>(row.get(), row.get() + b.size() + 1), plain);
    }
}

// The character comparison of paired lines takes the same path.
void TestLcsRows::charactersUnchanged()
{
    QRandomGenerator rng(13);
    for (int round = 0; round < 200; ++round) {
        auto text = [&] {
            QString t;
            for (int i = 0, n = int(rng.bounded(120)); i < n; ++i)
                t += QChar(round % 2 ? 'a' + int(rng.bounded(3)) : 0x4E00 + int(rng.bounded(40)));
            return t;
        };
        const QString a = text(), b = text();
        lcs::NoHooks hooks;
        const std::vector<QChar> plain = a.isEmpty() || b.isEmpty()
                                             ? std::vector<QChar>()
                                             : lcs::hirschberg(a.size(), b.size(), a.constData(), b.constData(), hooks);
        LcsTemplate<QChar> lcs;
        int length = -1;
        std::unique_ptr<QChar[]> fast(lcs.H_LCS1(a.size(), b.size(), a.constData(), b.constData(), length));
        QCOMPARE(std::vector<QChar>(fast.get(), fast.get() + length), plain);
        QCOMPARE(LcsTemplate<QChar>::getLcsLength(a.size(), b.size(), a.constData(), b.constData()), length);
    }
}

QTEST_GUILESS_MAIN(TestLcsRows)
#include "tst_lcsrows.moc"
