#pragma once
// MD4 digests of short texts, the line hashes of the text comparison: the
// same digest as the toolkit's, without its allocations and bookkeeping per call.
#include <QByteArray>

// The 16-byte digest of length bytes.
QByteArray md4Digest(const char* data, int length);
