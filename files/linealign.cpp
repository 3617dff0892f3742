#include "files/linealign.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool isUtf16(CODE_ID code)
{
    return code == UNICODE_LE || code == UNICODE_BE;
}

// Kept length after the last candidate byte `want` (or a CR that is not among the
// last two bytes when lineEnd is set) in the window; -1 when there is none. UTF-16
// candidates are whole code units: the low byte of an LE unit sits at an even
// offset, that of a BE unit at an odd one, and the other byte of the unit is 0.
int keptAfterLast(const unsigned char* b, int length, int first, CODE_ID code, bool lineEnd, unsigned char want)
{
    auto isCandidate = [&](int p) {
        const unsigned char c = b[p];
        return c == want || (lineEnd && c == 0x0D && p < length - 2);
    };
    if (code == UNICODE_LE) {
        for (int p = (length - 1) & ~1; p >= first; p -= 2) {
            if (!isCandidate(p))
                continue;
            if (p + 1 == length)
                return length + 1; // its high byte lies beyond the buffer
            if (b[p + 1] == 0)
                return p + 2;
        }
        return -1;
    }
    if (code == UNICODE_BE) {
        for (int p = (length - 1) | 1; p >= first && p >= 1; p -= 2)
            if (p < length && isCandidate(p) && b[p - 1] == 0)
                return p + 1;
        return -1;
    }
    for (int p = length - 1; p >= first; --p)
        if (isCandidate(p))
            return p + 1;
    return -1;
}

// UTF-8: drop a character cut by the end; -1 when the end gives no answer.
int utf8Kept(const unsigned char* b, int length)
{
    const unsigned char last = b[length - 1];
    if (last < 0x80)
        return length;
    if (last >= 0xC0)
        return length - 1;
    int run = 0;
    int p = length - 1;
    while (p >= 0 && run <= 4 && b[p] >= 0x80 && b[p] < 0xC0) {
        ++run;
        --p;
    }
    if (run > 4 || p < 0)
        return -1;
    return b[p] < 0x80 ? length - run : length - run - 1;
}

// GBK: a byte below 0x81 is never a lead byte, so a character ends after it; the
// run of higher bytes after it pairs up from there.
int gbkKept(const unsigned char* b, int length, int first)
{
    int p = length - 1;
    while (p >= first && b[p] >= 0x81)
        --p;
    if (p < first)
        return length; // no anchor in the window
    return (length - 1 - p) % 2 ? length - 1 : length;
}

// A cut found without a line end must not separate a CR from an LF that may
// follow, nor a UTF-16 surrogate pair or code unit.
// Only bytes of the window are judged, so that the end cut of one super-big page
// and the start cut of the next, which see the window in buffers of different
// lengths, agree.
int keepWholeUnits(const unsigned char* b, int kept, int first, CODE_ID code)
{
    if (code == UNICODE_LE || code == UNICODE_BE) {
        kept &= ~1;
        const int lo = code == UNICODE_LE ? 0 : 1;
        if (kept - 2 > first && b[kept - 2 + lo] == 0x0D && b[kept - 1 - lo] == 0)
            kept -= 2;
        if (kept - 2 > first && b[kept - 1 - lo] >= 0xD8 && b[kept - 1 - lo] <= 0xDB)
            kept -= 2;
        return kept;
    }
    if (kept - 1 > first && b[kept - 1] == 0x0D)
        --kept;
    return kept;
}

typedef unsigned char Bytes16 __attribute__((vector_size(16)));
typedef unsigned char Bytes32 __attribute__((vector_size(32)));

// Line ends of single-byte-view text: every CR, and every LF not right after a CR,
// W bytes at a time. One-byte lane counters are folded into the total before
// they can wrap.
template <class Bytes, int W>
inline int countLineEnds8(const unsigned char* b, int length)
{
    long long count = 0;
    int i = 0;
    if (length > 0) {
        count += b[0] == 0x0D || b[0] == 0x0A;
        i = 1;
    }
    while (length - i >= W) {
        Bytes acc = {};
        const int rounds = std::min(255, (length - i) / W);
        for (int r = 0; r < rounds; ++r, i += W) {
            Bytes cur, prev;
            std::memcpy(&cur, b + i, W);
            std::memcpy(&prev, b + i - 1, W);
            acc -= (Bytes)(cur == 0x0D) | ((Bytes)(cur == 0x0A) & ~(Bytes)(prev == 0x0D));
        }
        for (int k = 0; k < W; ++k)
            count += acc[k];
    }
    for (; i < length; ++i)
        count += b[i] == 0x0D || (b[i] == 0x0A && b[i - 1] != 0x0D);
    return int(count);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) int countLineEnds8Avx2(const unsigned char* b, int length)
{
    return countLineEnds8<Bytes32, 32>(b, length);
}
#endif

// The block indexer reads every byte of a file here: the widest vectors the
// processor has.
int countLineEnds8(const unsigned char* b, int length)
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return countLineEnds8Avx2(b, length);
#endif
    return countLineEnds8<Bytes16, 16>(b, length);
}

int countLineEnds16(const unsigned char* b, int length, bool littleEndian)
{
    int count = 0;
    const int lo = littleEndian ? 0 : 1;
    const int hi = 1 - lo;
    // A lone last byte is half a code unit, never a line end.
    for (int u = 0; u + 1 < length; u += 2) {
        const unsigned char c = b[u + lo];
        if (c != 0x0A && c != 0x0D)
            continue;
        if (b[u + hi] != 0)
            continue;
        if (c == 0x0A && u >= 2 && b[u - 2 + lo] == 0x0D && b[u - 2 + hi] == 0)
            continue; // the LF of a CR LF
        ++count;
    }
    return count;
}

} // namespace

int findLineEndPosAlign(const char* bytes, int length, short& kind, CODE_ID code)
{
    kind = 5;
    if (length <= 0)
        return 0;
    code = Encode::unitCode(code);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    const int first = length - std::min(length, kCutWindow);

    int kept = keptAfterLast(b, length, first, code, true, 0x0A);
    if (kept >= 0) {
        kind = 1;
        return length - kept;
    }
    if (code == UTF8_NOBOM || code == UTF8_BOM) {
        kept = utf8Kept(b, length);
        if (kept >= 0)
            kind = 2;
    } else if (code == GBK) {
        for (int p = length - 1; p >= first && kept < 0; --p)
            if (b[p] <= 0x3F)
                kept = p + 1;
        kind = kept >= 0 ? 0 : 3;
        if (kept < 0)
            kept = gbkKept(b, length, first);
    }
    if (kept < 0) {
        kept = keptAfterLast(b, length, first, code, false, 0x20);
        if (kept >= 0)
            kind = 0;
        else
            kept = length;
    }
    if (kept > length)
        return length - kept;
    return length - keepWholeUnits(b, kept, first, code);
}

int getLineNumInBuf(const char* bytes, int length, CODE_ID code)
{
    if (length <= 0)
        return 0;
    code = Encode::unitCode(code);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (isUtf16(code))
        return countLineEnds16(b, length, code == UNICODE_LE);
    return countLineEnds8(b, length);
}

int findLineStartPosAglin(long long address, const char* bytes, int length, short& kind, CODE_ID code)
{
    // The boundary may lie past the bytes read (the end of the file): only those are judged.
    const int distance = int((kSuperBigPageSize - address % kSuperBigPageSize) % kSuperBigPageSize);
    const int judged = std::min(distance, std::max(length, 0));
    return judged - findLineEndPosAlign(bytes, judged, kind, code);
}

int detectionLength(qint64 size)
{
    constexpr int kHead = 65536;
    const int whole = size <= INT_MAX ? int(size) : INT_MAX - 1;
    return whole <= kHead ? whole : kHead - whole % 2;
}
