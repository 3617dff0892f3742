// The rows of the line matching computed by bits against the recurrence
// computed cell by cell: the same rows forwards and backwards on random and
// tie-heavy sequences, the same row left by a cancel, and the same common
// subsequence from the whole divide and conquer.
#include "compare/lcsline.h"
#include "compare/lcstemplate.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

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

} // namespace

class TestLcsRows : public QObject {
    Q_OBJECT
private slots:
    void rowsEqualTheRecurrence_data();
    void rowsEqualTheRecurrence();
    void cancelLeavesTheSameRow();
    void commonSubsequenceUnchanged_data();
    void commonSubsequenceUnchanged();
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

void TestLcsRows::commonSubsequenceUnchanged_data()
{
    QTest::addColumn<int>("alphabet");
    QTest::newRow("random") << 40;
    QTest::newRow("tie-heavy") << 3;
}

// The splits and their tie-break decide which subsequence is found among
// equally long ones: rows by bits must lead to the very same one.
void TestLcsRows::commonSubsequenceUnchanged()
{
    QFETCH(int, alphabet);
    QRandomGenerator rng{quint32(alphabet)};
    for (int round = 0; round < 100; ++round) {
        const std::vector<int> a = sequence(rng, 1 + int(rng.bounded(400)), alphabet);
        const std::vector<int> b = sequence(rng, 1 + int(rng.bounded(400)), alphabet);
        lcs::NoHooks hooks;
        const std::vector<int> plain = lcs::hirschberg(int(a.size()), int(b.size()), a.data(), b.data(), hooks);
        lcs::BitRows bits(b.data(), int(b.size()));
        const std::vector<int> fast = lcs::hirschberg(int(a.size()), int(b.size()), a.data(), b.data(), hooks, bits);
        QCOMPARE(fast, plain);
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
