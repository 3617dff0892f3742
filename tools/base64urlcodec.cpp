#include "tools/base64urlcodec.h"

namespace {

// Line breaks and blanks are allowed between the characters, as in wrapped
// Base64; anything else outside the alphabet makes the input invalid.
bool decodeBase64(const QByteArray& input, QByteArray::Base64Options alphabet, QByteArray& output)
{
    QByteArray compact;
    compact.reserve(input.size());
    for (const char c : input)
        if (!QByteArray(" \t\r\n\f\v").contains(c))
            compact.append(c);
    int unpadded = compact.size();
    while (unpadded > 0 && compact.at(unpadded - 1) == '=')
        --unpadded;
    // One character alone after full groups carries no whole byte.
    if (unpadded % 4 == 1)
        return false;
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(compact, alphabet | QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    output = result.decoded;
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hexadecimal digits is copied as it stands (the
// toolkit's decoder turns "%zz" into a byte of its own making).
QByteArray decodePercent(const QByteArray& input)
{
    QByteArray output;
    output.reserve(input.size());
    for (int i = 0; i < input.size(); ++i) {
        const bool escape = input.at(i) == '%' && i + 2 < input.size();
        const int high = escape ? hexValue(input.at(i + 1)) : -1;
        const int low = high >= 0 ? hexValue(input.at(i + 2)) : -1;
        if (low >= 0) {
            output.append(char(high * 16 + low));
            i += 2;
        } else {
            output.append(input.at(i));
        }
    }
    return output;
}

} // namespace

bool Base64UrlCodec::convert(int method, const QByteArray& input, QByteArray& output)
{
    output.clear();
    if (input.isEmpty())
        return true;
    switch (method) {
    case Base64Encode:
        output = input.toBase64();
        return true;
    case Base64Decode:
        return decodeBase64(input, QByteArray::Base64Encoding, output);
    case Base64UrlEncode:
        output = input.toBase64(QByteArray::Base64UrlEncoding);
        return true;
    case Base64UrlDecode:
        return decodeBase64(input, QByteArray::Base64UrlEncoding, output);
    case UrlEncode:
        output = input.toPercentEncoding();
        return true;
    case UrlDecode:
        output = decodePercent(input);
        return true;
    default:
        return false;
    }
}
