/*
 * Converts pieces of a big file between bytes and text, treating an undetected encoding as UTF-8
 * throughout. UTF-8 pieces can take a path without conversion: they are validated byte by byte and
 * handed on as a view, while other encodings and invalid bytes are refused there and need the
 * decoding function. Both reading paths skip a byte-order mark only in the piece that starts the
 * file.
 */
#include "files/bigpagecodec.h"

#include <cstring>

namespace {

// UTF-16LE read without a mark is still UTF-16LE.
CODE_ID pieceCode(CODE_ID code)
{
    return code == CODE_DETECT ? UTF8_NOBOM : Encode::unitCode(code);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(const unsigned char* p, const unsigned char* end)
{
    while (p < end) {
        // Runs of ASCII eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            memcpy(&word, p, sizeof(word));
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // n counts the continuation bytes; low and high bound the first of them. E0 80 80 would be
        // overlong, ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000.
        int n;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The length test comes first so that p[1] is inside the piece. A character cut by the
        // piece's end fails: E2 82 leaves 2 bytes with n = 2.
        if (end - p <= n || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += n + 1;
    }
    return true;
}

} // namespace

int fileMarkLength(CODE_ID code, const char* bytes, qint64 length)
{
    QByteArray mark;
    switch (pieceCode(code)) {
    // Either UTF-8 code finds the mark, so a file opened as UTF8_NOBOM does not show it as text.
    case UTF8_NOBOM:
    case UTF8_BOM:
        mark = Encode::getEncodeStartFlagByte(UTF8_BOM);
        break;
    case UNICODE_LE:
    case UNICODE_BE:
        mark = Encode::getEncodeStartFlagByte(pieceCode(code));
        break;
    default:
        return 0;
    }
    if (length < mark.size() || memcmp(bytes, mark.constData(), size_t(mark.size())) != 0)
        return 0;
    return mark.size();
}

bool decodeBigPiece(CODE_ID code, const char* bytes, int length, bool fileStart, QString& text)
{
    const CODE_ID c = pieceCode(code);
    const int skip = fileStart ? fileMarkLength(c, bytes, length) : 0;
    // The mark is skipped here, so a U+FEFF that follows is text.
    return Encode::tranWholeStrToUNICODE(c, bytes + skip, length - skip, text);
}

bool utf8BigPiece(CODE_ID code, const char* bytes, int length, bool fileStart, QByteArray& utf8)
{
    const CODE_ID c = pieceCode(code);
    if (c != UTF8_NOBOM && c != UTF8_BOM)
        return false;
    const int skip = fileStart ? fileMarkLength(c, bytes, length) : 0;
    const auto* start = reinterpret_cast<const unsigned char*>(bytes) + skip;
    if (!isValidUtf8(start, start + (length - skip)))
        return false;
    // The result points into bytes, which must outlive it unchanged.
    utf8 = QByteArray::fromRawData(bytes + skip, length - skip);
    return true;
}

bool encodeBigPiece(CODE_ID code, const QString& text, QByteArray& bytes, int& lost)
{
    lost = 0;
    return Encode::tranUNICODEToStr(pieceCode(code), text, bytes, false, &lost);
}
