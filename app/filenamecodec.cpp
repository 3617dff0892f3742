/*
 * Converts file names between bytes and QString without losing any byte. Decoding checks each
 * UTF-8 sequence strictly and maps bytes outside one to private characters; encoding turns those
 * characters back into single bytes before any UTF-8 is produced. Input may come in chunks: an
 * unfinished sequence or a lone high surrogate is parked in the ConverterState and joined with the
 * next call's data. shown works apart from this round trip and makes text for display only.
 */
#include "app/filenamecodec.h"

#include <cstring>

namespace {

// Byte 0xE9 becomes U+EFE9, and subtracting the base gives 0xE9 back.
constexpr ushort kByteBase = 0xEF00;  // a byte b that is not UTF-8 reads as U+EF00 + b
constexpr ushort kFirstByteChar = 0xEF80;
constexpr ushort kLastByteChar = 0xEFFF;
constexpr int kMibAscii = 3;
constexpr int kMibUtf8 = 106;
// The longest sequence has 4 bytes, so an unfinished one has at most 3.
constexpr int kHeldBytes = 3;  // at most this many bytes of a sequence wait for the next chunk

bool isByteChar(uint u)
{
    return u >= kFirstByteChar && u <= kLastByteChar;
}

// The length of the well-formed UTF-8 sequence at b (shortest form, no
// surrogates, up to U+10FFFF) with its code point; 0 when there is none.
// `cut` tells that the bytes end inside a sequence well-formed so far.
int sequenceAt(const uchar* b, int length, uint& point, bool& cut)
{
    cut = false;
    const uchar lead = b[0];
    int follow = 0;
    // Bounds for the next byte. Some leads narrow them for the first following byte alone; the
    // loop then widens them again.
    uchar low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        point = lead & 0x0F;
        // After 0xE0 a second byte below 0xA0 would spell a shorter character the long way: E0 82
        // A9 would be U+00A9, and 0x82 fails the test.
        low = lead == 0xE0 ? 0xA0 : low;
        // After 0xED, second bytes from 0xA0 up would encode surrogates.
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        point = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    for (int k = 1; k <= follow; ++k) {
        // Reached only when every byte so far was valid, so cut never marks a sequence that is
        // already broken.
        if (k >= length) {
            cut = true;
            return 0;
        }
        if (b[k] < low || b[k] > high)
            return 0;
        low = 0x80;
        high = 0xBF;
        // Each following byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives 0xE9.
        point = (point << 6) | (b[k] & 0x3F);
    }
    return follow + 1;
}

void appendUtf8(QByteArray& out, uint point)
{
    if (point < 0x80) {
        out.append(char(point));
    } else if (point < 0x800) {
        out.append(char(0xC0 | (point >> 6)));
        out.append(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.append(char(0xE0 | (point >> 12)));
        out.append(char(0x80 | ((point >> 6) & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    } else {
        out.append(char(0xF0 | (point >> 18)));
        out.append(char(0x80 | ((point >> 12) & 0x3F)));
        out.append(char(0x80 | ((point >> 6) & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    }
}

} // namespace

void FileNameCodec::install()
{
    // Codecs register themselves with the toolkit, which keeps them to the end.
    static FileNameCodec* const codec = new FileNameCodec;
    const QTextCodec* system = QTextCodec::codecForLocale();
    // A repeated call finds the codec in place and leaves.
    if (system == codec)
        return;
    const int mib = system ? system->mibEnum() : kMibUtf8;
    if (mib == kMibUtf8 || mib == kMibAscii)
        setCodecForLocale(codec);
}

QString FileNameCodec::shown(const QString& name)
{
    const QChar* c = name.constData();
    const int n = name.size();
    int i = 0;
    while (i < n && !isByteChar(c[i].unicode()))
        ++i;
    // A name without such characters is returned as it is, sharing its data.
    if (i == n)
        return name;
    QString text = name.left(i);
    for (; i < n; ++i) {
        const uint u = c[i].unicode();
        // U+EFE9 less the base is E9, shown as "\xE9"; the range always gives two digits. The
        // result no longer names the file, since the codec would write the escape as four plain
        // characters.
        if (isByteChar(u))
            text += QLatin1String("\\x") + QString::number(u - kByteBase, 16).toUpper();
        else
            text += c[i];
    }
    return text;
}

QByteArray FileNameCodec::name() const
{
    return "x-parivex-file-names";
}

int FileNameCodec::mibEnum() const
{
    return -28002;
}

QString FileNameCodec::convertToUnicode(const char* in, int length, ConverterState* state) const
{
    const uchar* b = reinterpret_cast<const uchar*>(in);
    QByteArray joined;
    // Puts the bytes kept from the last chunk in front of the new ones. joined must live as long
    // as b, which points into it. Here remainingChars counts bytes.
    if (state && state->remainingChars > 0) {
        joined = QByteArray(reinterpret_cast<const char*>(state->state_data), state->remainingChars);
        joined.append(in, length);
        b = reinterpret_cast<const uchar*>(joined.constData());
        length = joined.size();
        state->remainingChars = 0;
    }
    QString text;
    text.reserve(length);
    int i = 0;
    while (i < length) {
        if (b[i] < 0x80) {
            text += QChar(b[i++]);
            continue;
        }
        uint point = 0;
        bool cut = false;
        const int n = sequenceAt(b + i, length - i, point, cut);
        // Without a state no later chunk can complete the sequence; n is then 0 and its bytes are
        // mapped singly below.
        if (cut && state) {
            // Read with the next chunk.
            state->remainingChars = length - i;
            std::memcpy(state->state_data, b + i, size_t(qMin(length - i, kHeldBytes)));
            break;
        }
        // Valid UTF-8 for U+EF80 is EE BE 80. Read normally it would equal the mapping of a lone
        // byte 80, so it becomes U+EFEE, U+EFBE, U+EF80 instead, and encoding restores the three
        // bytes.
        if (n == 0 || isByteChar(point)) {
            // Its bytes one by one, the rest of a character that would read
            // as such bytes included.
            text += QChar(ushort(kByteBase + b[i++]));
        } else if (point > 0xFFFF) {
            text += QChar(QChar::highSurrogate(point));
            text += QChar(QChar::lowSurrogate(point));
            i += n;
        } else {
            text += QChar(ushort(point));
            i += n;
        }
    }
    return text;
}

QByteArray FileNameCodec::convertFromUnicode(const QChar* in, int length, ConverterState* state) const
{
    const char replacement = state && (state->flags & ConvertInvalidToNull) ? 0 : '?';
    int invalid = 0;
    QByteArray out;
    // Three bytes for each UTF-16 unit are enough: a surrogate pair is two units but only four
    // bytes.
    out.reserve(length * 3);
    int i = 0;
    if (state && state->remainingChars > 0) {
        // The high half of a pair that ended the last chunk.
        const ushort held = ushort(state->state_data[0]);
        state->remainingChars = 0;
        if (length > 0 && in[0].isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(held, in[0].unicode()));
            i = 1;
        } else {
            out.append(replacement);
            ++invalid;
        }
    }
    for (; i < length; ++i) {
        const ushort u = in[i].unicode();
        // Tested before the general case, which would write three UTF-8 bytes instead of the one
        // original byte.
        if (isByteChar(u)) {
            out.append(char(u - kByteBase));
        } else if (QChar::isHighSurrogate(u)) {
            if (i + 1 < length && in[i + 1].isLowSurrogate()) {
                appendUtf8(out, QChar::surrogateToUcs4(u, in[i + 1].unicode()));
                // The low half was consumed with the high one, so it is skipped.
                ++i;
            } else if (i + 1 == length && state) {
                // The pair may be split between chunks, so the high half waits; without a state it
                // counts as invalid.
                state->remainingChars = 1;
                state->state_data[0] = u;
            } else {
                out.append(replacement);
                ++invalid;
            }
        } else if (QChar::isLowSurrogate(u)) {
            out.append(replacement);
            ++invalid;
        } else {
            appendUtf8(out, u);
        }
    }
    if (state)
        state->invalidChars += invalid;
    return out;
}
