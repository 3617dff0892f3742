/*
 * Finds a longest common subsequence of two byte ranges by divide and conquer: H_LCS1 halves the
 * first range, uses two score rows from findRow to choose where to cut the second, and joins the
 * partial results in order. One cmp hands it both ranges whole. The other runs it on block pairs
 * in OpenMP threads and then on what follows them. The threads share the input bytes and the stop
 * flag, which they only read. After a stop the buffers hold just what had been joined by then.
 */
#include "compare/lcs.h"

#include "compare/binlcsresult.h"

#include <QThread>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

void freeResult(const lcs_result_& r)
{
    if (r.needFree)
        delete[] r.data;
}

} // namespace

// Stores the pointers without copying, so both ranges must outlive the computation.
Lcs::Lcs(const unsigned char* left, const unsigned char* right, int leftLength, int rightLength)
    : leftLen(leftLength), rightLen(rightLength), leftData(left), rightData(right)
{
}

// The record is not owned. Set it before cmp starts, because the block workers read the pointer
// without a lock.
void Lcs::setParameter(BinLcsResult_* p)
{
    parameter = p;
}

bool Lcs::stopped() const
{
    // Relaxed order is enough: the flag only asks the loops to end and no other data is read on
    // the strength of it.
    return parameter && parameter->isStop.load(std::memory_order_relaxed);
}

// Counts by the shorter side and is at least 1: sizes 20000 and 9000 give 9000 / 8192 + 1 = 2.
int Lcs::getCmpTotalStep(int leftSize, int rightSize)
{
    return std::min(leftSize, rightSize) / 8192 + 1;
}

bool Lcs::find(const unsigned char* begin, const unsigned char* end, unsigned char byte)
{
    return std::find(begin, end, byte) != end;
}

int Lcs::getLcsLength(int len1, int len2, const unsigned char* data1, const unsigned char* data2)
{
    // Two rows suffice because a cell needs only its left, upper and upper-left neighbours. Column
    // 0 is never written, so it stays 0 in both.
    std::vector<int> prev(size_t(len2) + 1, 0), cur(size_t(len2) + 1, 0);
    for (int r = 0; r < len1; ++r) {
        prev.swap(cur);
        for (int c = 0; c < len2; ++c)
            cur[c + 1] = data1[r] == data2[c] ? prev[c] + 1 : std::max(cur[c], prev[c + 1]);
    }
    return cur[len2];
}

int* Lcs::findRow(int rows, int columns, const unsigned char* data1, const unsigned char* data2, bool backwards)
{
    // The zeroed row is the answer for no rows at all; prev needs no initial values because it is
    // filled before it is read.
    int* cur = new int[size_t(columns) + 1]();
    int* prev = new int[size_t(columns) + 1];
    const int step = backwards ? -1 : 1;
    for (int r = 0; r < rows; ++r) {
        // A stop leaves the row of the bytes handled so far, still of full length, so the caller
        // can index it as usual.
        if (stopped())
            break;
        std::memcpy(prev, cur, (size_t(columns) + 1) * sizeof(int));
        const unsigned char a = data1[r * step];
        const unsigned char* q = data2;
        for (int c = 0; c < columns; ++c, q += step)
            cur[c + 1] = a == *q ? prev[c] + 1 : std::max(cur[c], prev[c + 1]);
    }
    delete[] prev;
    return cur;
}

unsigned char* Lcs::H_LCS1(int len1, int len2, const unsigned char* data1, const unsigned char* data2, int& length)
{
    length = 0;
    // Progress lines are only delivered on the job's thread, which runs no event loop of
    // its own; posting them from the block workers would only pile up events.
    const bool report = QThread::currentThread() == thread();
    QVector<lcs_para_> work{{len1, len2, data1, data2}};
    QVector<lcs_result_> results;
    for (int i = 0; !work.isEmpty(); ++i) {
        if (report && i % 1000 == 0)
            emit reportStep(0, QStringLiteral("The comparison is in progress, currently %1 iterations.").arg(i));
        // Taking from the end makes this a stack. After a stop the loop only empties it.
        const lcs_para_ t = work.takeLast();
        if (!stopped()) {
            // An empty side on either hand has nothing in common; an empty first side
            // would otherwise split into itself for ever.
            if (t.len1 == 0 || t.len2 == 0) {
                results.append({nullptr, 0, false});
            } else if (t.len1 == 1) {
                const bool found = find(t.data2, t.data2 + t.len2, t.data1[0]);
                results.append({found ? const_cast<unsigned char*>(t.data1) : nullptr, found ? 1 : 0, false});
            } else {
                const int mid = t.len1 / 2;
                int* f = findRow(mid, t.len2, t.data1, t.data2, false);
                int* g = findRow(t.len1 - mid, t.len2, t.data1 + t.len1 - 1, t.data2 + t.len2 - 1, true);
                int k = 0;
                int best = 0;
                // f[j] scores the first half against the first j bytes, g[len2 - j] the second
                // half against the others. The strict comparison keeps the smallest best j. For
                // "AB" against "BA", j = 0 and j = 2 both give 1, so k is 0 and the result is "B".
                for (int j = 0; j <= t.len2; ++j) {
                    const int sum = f[j] + g[t.len2 - j];
                    if (sum > best) {
                        best = sum;
                        k = j;
                    }
                }
                delete[] f;
                delete[] g;
                // The later half goes in first so that the earlier one is solved first; the
                // joining below relies on results arriving in sequence order.
                work.append({t.len1 - mid, t.len2 - k, t.data1 + mid, t.data2 + k});
                work.append({mid, k, t.data1, t.data2});
            }
        }
        // Joining as soon as there are two keeps at most one result between rounds. Two empty ones
        // are both dropped, which loses no memory as neither owns a buffer.
        if (results.size() == 2) {
            const lcs_result_ later = results.takeLast();
            const lcs_result_ earlier = results.takeLast();
            if (earlier.len >= 1 && later.len >= 1) {
                auto* merged = new unsigned char[size_t(earlier.len) + size_t(later.len)];
                std::memcpy(merged, earlier.data, size_t(earlier.len));
                std::memcpy(merged + earlier.len, later.data, size_t(later.len));
                freeResult(earlier);
                freeResult(later);
                results.append({merged, earlier.len + later.len, true});
            } else if (earlier.len >= 1) {
                results.append(earlier);
            } else if (later.len >= 1) {
                results.append(later);
            }
        }
    }
    // A stop can leave two partial results unmerged.
    while (results.size() > 1)
        freeResult(results.takeLast());
    if (results.isEmpty())
        return nullptr;
    const lcs_result_ r = results.takeLast();
    length = r.len;
    // A single matched byte still points into the input, so it is copied below to give the caller
    // a buffer that delete[] accepts.
    if (r.needFree || r.len == 0)
        return r.data;
    auto* copy = new unsigned char[size_t(r.len)];
    std::memcpy(copy, r.data, size_t(r.len));
    return copy;
}

unsigned char* Lcs::cmp(int& length)
{
    return H_LCS1(leftLen, rightLen, leftData, rightData, length);
}

void Lcs::cmp(int block, QList<unsigned char*>& buffers, QList<int>& lengths)
{
    // Only whole blocks of the shorter side are paired, and block must be above 0. Lengths 10 and
    // 7 with block 3 give two pairs, leaving 4 and 1 bytes from offset 6.
    const int m = std::min(leftLen, rightLen);
    const int n = m / block;
    if (n >= 1) {
        std::vector<unsigned char*> blockBytes(size_t(n), nullptr);
        std::vector<int> blockLens(size_t(n), 0);
        std::atomic<int> finished{0};
        QThread* const jobThread = thread();
        // Each block writes only its own slots; the loop's end joins the workers
        // before the lists are filled on this thread.
#pragma omp parallel for schedule(static)
        for (int i = 0; i < n; ++i) {
            const qint64 offset = qint64(i) * block;
            blockBytes[size_t(i)] = H_LCS1(block, block, leftData + offset, rightData + offset, blockLens[size_t(i)]);
            // The count covers the blocks of all workers, but only the job's thread reports it, so
            // the reported numbers can skip values.
            const int done = finished.fetch_add(1) + 1;
            if (QThread::currentThread() == jobThread)
                emit reportStep(3, QString::number(done));
        }
        for (int i = 0; i < n; ++i) {
            // Blocks without a common byte add a null buffer and length 0, so entry i still
            // belongs to offset i * block.
            buffers.append(blockBytes[size_t(i)]);
            lengths.append(blockLens[size_t(i)]);
        }
    }
    // The rest of the longer side joins this pass too, so that a tail after a last
    // whole block is still compared and shown.
    const int g = n * block;
    if (leftLen > g || rightLen > g) {
        int length = 0;
        // Each side is capped at two blocks here, which bounds the cost when one range is much
        // longer than the other.
        unsigned char* bytes = H_LCS1(std::min(leftLen - g, 2 * block), std::min(rightLen - g, 2 * block),
                                      leftData + g, rightData + g, length);
        buffers.append(bytes);
        lengths.append(length);
        emit reportStep(1, QString());
    }
    emit reportStep(2, QString());
}
