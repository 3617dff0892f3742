#pragma once
// MD4 digests of short texts, the line hashes of the text comparison: the
// same digest as the toolkit's, without its allocations and bookkeeping per call.
#include <QByteArray>
#include <QtGlobal>

// A digest as two words, to keep and compare without a buffer of its own.
struct Md4Digest {
    quint64 low = 0;   // bytes 0 to 7 of the digest, little-endian
    quint64 high = 0;  // bytes 8 to 15
    bool operator==(const Md4Digest& other) const { return low == other.low && high == other.high; }
    bool operator!=(const Md4Digest& other) const { return !(*this == other); }
};

// The 16-byte digest of length bytes.
QByteArray md4Digest(const char* data, int length);
Md4Digest md4Words(const char* data, int length);
