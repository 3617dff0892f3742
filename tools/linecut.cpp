#include "tools/linecut.h"

#include <cstring>

namespace {

const unsigned char* bytesOf(const char* buffer)
{
    return reinterpret_cast<const unsigned char*>(buffer);
}

// Index of the last unit equal to value, counted in whole two-byte units; -1 when none.
int lastUtf16Unit(const unsigned char* b, int length, unsigned char value, bool littleEndian)
{
    for (int i = (length & ~1) - 2; i >= 0; i -= 2) {
        const bool match = littleEndian ? (b[i] == value && b[i + 1] == 0) : (b[i] == 0 && b[i + 1] == value);
        if (match)
            return i;
    }
    return -1;
}

int lastByte(const unsigned char* b, int length, unsigned char value)
{
    const void* found = ::memrchr(b, value, size_t(length));
    return found ? int(static_cast<const unsigned char*>(found) - b) : -1;
}

// Bytes from before the last character beyond ASCII to the end.
int utf8Fallback(const unsigned char* b, int length)
{
    const unsigned char last = b[length - 1];
    if (last < 0x80)
        return 0;
    if (last >= 0xC0)
        return 1;
    constexpr int kMaxExamined = 5;
    for (int back = 2; back <= kMaxExamined && back <= length; ++back) {
        const unsigned char c = b[length - back];
        if (c < 0x80)
            return back - 1;
        if (c >= 0xC0)
            return back;
    }
    return -1;
}

// GB18030 read from the buffer's start, which is a character boundary: the
// place after the last character whose last byte is below 0x40 (ASCII, or the
// end of a four-byte sequence, whose second and fourth bytes are digits).
int gbkFallback(const unsigned char* b, int length)
{
    int cut = -1;
    int pos = 0;
    while (pos < length) {
        const unsigned char c = b[pos];
        if (c < 0x80) {
            ++pos;
            if (c < 0x40)
                cut = pos;
        } else if (c >= 0x81 && c <= 0xFE && pos + 1 < length) {
            const unsigned char second = b[pos + 1];
            if (second >= 0x30 && second <= 0x39) {
                if (pos + 3 >= length)
                    break;
                pos += 4;
                cut = pos;
            } else {
                pos += 2;
            }
        } else {
            ++pos;
        }
    }
    return cut < 0 ? -1 : length - cut;
}

} // namespace

int findLastLfPos(const char* buffer, int length, CODE_ID encoding)
{
    if (length <= 0)
        return -1;
    const unsigned char* b = bytesOf(buffer);
    const CODE_ID code = Encode::unitCode(encoding);
    const bool utf16 = code == UNICODE_LE || code == UNICODE_BE;

    if (utf16) {
        const int at = lastUtf16Unit(b, length, 0x0A, code == UNICODE_LE);
        if (at >= 0)
            return length - (at + 2);
        const int space = lastUtf16Unit(b, length, 0x20, code == UNICODE_LE);
        return space < 0 ? -1 : length - (space + 2);
    }
    const int lf = lastByte(b, length, 0x0A);
    if (lf >= 0)
        return length - (lf + 1);
    if (code == UTF8_NOBOM || code == UTF8_BOM)
        return utf8Fallback(b, length);
    if (code == GBK)
        return gbkFallback(b, length);
    const int space = lastByte(b, length, 0x20);
    return space < 0 ? -1 : length - (space + 1);
}
