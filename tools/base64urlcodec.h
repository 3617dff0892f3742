#pragma once
// Base64, Base64Url and URL percent-coding of bytes, in both directions.
#include <QByteArray>

class Base64UrlCodec {
public:
    enum Method { Base64Encode, Base64Decode, Base64UrlEncode, Base64UrlDecode, UrlEncode, UrlDecode };

    // The bytes converted by the method; false when a decoding meets bytes
    // that are no valid coding (the result is then empty).
    static bool convert(int method, const QByteArray& input, QByteArray& output);
};
