/*
 * Computes MD4 over a byte range and hands out the 16-byte digest either as a QByteArray or as two
 * 64-bit words. Both public functions go through digestInto, which feeds whole 64-byte blocks
 * straight from the caller's memory to block, then builds the padded end in a buffer of its own.
 * The four state words carry the result from one block to the next, so the blocks must be taken in
 * order.
 */
#include "compare/md4.h"

#include <cstdint>
#include <cstring>

namespace {

inline uint32_t rotl(uint32_t x, int s)
{
    return (x << s) | (x >> (32 - s));
}

inline uint32_t load32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Mixes 64 bytes of data into state in three rounds of 16 steps; a, b, c and d are working copies,
// added to the old state at the end.
void block(uint32_t state[4], const unsigned char* data)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = load32(data + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    auto f = [](uint32_t u, uint32_t v, uint32_t w) { return (u & v) | (~u & w); };
    auto g = [](uint32_t u, uint32_t v, uint32_t w) { return (u & v) | (u & w) | (v & w); };
    auto h = [](uint32_t u, uint32_t v, uint32_t w) { return u ^ v ^ w; };

    static const int r1[4] = {3, 7, 11, 19};
    for (int i = 0; i < 16; i += 4) {
        a = rotl(a + f(b, c, d) + x[i], r1[0]);
        d = rotl(d + f(a, b, c) + x[i + 1], r1[1]);
        c = rotl(c + f(d, a, b) + x[i + 2], r1[2]);
        b = rotl(b + f(c, d, a) + x[i + 3], r1[3]);
    }
    static const int r2[4] = {3, 5, 9, 13};
    constexpr uint32_t k2 = 0x5A827999;
    for (int i = 0; i < 4; ++i) {
        a = rotl(a + g(b, c, d) + x[i] + k2, r2[0]);
        d = rotl(d + g(a, b, c) + x[i + 4] + k2, r2[1]);
        c = rotl(c + g(d, a, b) + x[i + 8] + k2, r2[2]);
        b = rotl(b + g(c, d, a) + x[i + 12] + k2, r2[3]);
    }
    static const int r3[4] = {3, 9, 11, 15};
    // With these starts round three takes the words as 0, 8, 4, 12, then 2, 10, 6, 14, then 1, 9,
    // 5, 13 and last 3, 11, 7, 15.
    static const int order3[4] = {0, 2, 1, 3};
    constexpr uint32_t k3 = 0x6ED9EBA1;
    for (int i : order3) {
        a = rotl(a + h(b, c, d) + x[i] + k3, r3[0]);
        d = rotl(d + h(a, b, c) + x[i + 8] + k3, r3[1]);
        c = rotl(c + h(d, a, b) + x[i + 4] + k3, r3[2]);
        b = rotl(b + h(c, d, a) + x[i + 12] + k3, r3[3]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void digestInto(const char* data, int length, unsigned char out[16])
{
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    int done = 0;
    for (; length - done >= 64; done += 64)
        block(state, bytes + done);
    // The rest, a 1 bit, zeros and the length in bits make one or two last blocks.
    unsigned char tail[128] = {};
    const int rest = length - done;
    std::memcpy(tail, bytes + done, size_t(rest));
    tail[rest] = 0x80;
    // The 0x80 byte and 8 length bytes must fit behind the rest: 55 bytes give 55 + 1 + 8 = 64,
    // one block, while 56 need a second.
    const int tailLength = rest < 56 ? 64 : 128;
    const uint64_t bits = uint64_t(length) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    block(state, tail);
    if (tailLength == 128)
        block(state, tail + 64);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            out[4 * i + k] = static_cast<unsigned char>(state[i] >> (8 * k));
}

} // namespace

QByteArray md4Digest(const char* data, int length)
{
    QByteArray digest(16, Qt::Uninitialized);
    digestInto(data, length, reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

Md4Digest md4Words(const char* data, int length)
{
    unsigned char bytes[16];
    digestInto(data, length, bytes);
    Md4Digest d;
    // Running down from 7 leaves bytes 0 and 8 in the lowest bits of the two words.
    for (int i = 7; i >= 0; --i) {
        d.low = (d.low << 8) | bytes[i];
        d.high = (d.high << 8) | bytes[8 + i];
    }
    return d;
}
