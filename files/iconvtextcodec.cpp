#include "files/iconvtextcodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

const char kCharset[] = "TSCII";
const char* const kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

// Converters carry state, so each thread keeps its own pair, reset per call.
struct Converters {
    iconv_t toUnicode = kNone;
    iconv_t fromUnicode = kNone;
    ~Converters()
    {
        if (toUnicode != kNone)
            iconv_close(toUnicode);
        if (fromUnicode != kNone)
            iconv_close(fromUnicode);
    }
};
thread_local Converters t_converters;

iconv_t converter(iconv_t& slot, const char* to, const char* from)
{
    if (slot == kNone)
        slot = iconv_open(to, from);
    else
        iconv(slot, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// Runs the converter over the whole input; at each unconvertible unit `onInvalid`
// appends a replacement and returns how many input bytes to pass over.
template <typename OnInvalid>
QByteArray convert(iconv_t cd, const char* in, size_t length, size_t capacity, OnInvalid onInvalid)
{
    QByteArray out(int(capacity), Qt::Uninitialized);
    size_t used = 0;
    char* src = const_cast<char*>(in);
    size_t left = length;
    bool flushing = false;
    for (;;) {
        char* dst = out.data() + used;
        size_t room = size_t(out.size()) - used;
        const size_t r = flushing ? iconv(cd, nullptr, nullptr, &dst, &room) : iconv(cd, &src, &left, &dst, &room);
        used = size_t(dst - out.data());
        if (r != size_t(-1)) {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if (flushing)
            break;
        // An invalid unit, or one cut by the end (EINVAL): replace it and go on.
        out.resize(int(used));
        const size_t skip = std::min(left, onInvalid(out, src, left));
        used = size_t(out.size());
        out.resize(int(std::max(capacity, used * 2)));
        src += skip;
        left -= skip;
    }
    out.resize(int(used));
    return out;
}

} // namespace

void IconvTextCodec::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        iconv_t probe = iconv_open(kUtf16, kCharset);
        if (probe == kNone)
            return; // the lookup then finds the toolkit's codec, which the codec test reports
        iconv_close(probe);
        new IconvTextCodec; // owned by the registry
    });
}

static void registerIconvTextCodecs()
{
    IconvTextCodec::registerAll();
}
Q_CONSTRUCTOR_FUNCTION(registerIconvTextCodecs)

QByteArray IconvTextCodec::name() const
{
    return kCharset;
}

int IconvTextCodec::mibEnum() const
{
    return 2107; // IANA's number for TSCII
}

QString IconvTextCodec::convertToUnicode(const char* in, int length, ConverterState* state) const
{
    const ushort replacement = state && (state->flags & ConvertInvalidToNull) ? 0 : 0xFFFD;
    int invalid = 0;
    QByteArray units;
    iconv_t cd = converter(t_converters.toUnicode, kUtf16, kCharset);
    if (cd == kNone) {
        invalid = length;
        units = QByteArray(reinterpret_cast<const char*>(&replacement), 2).repeated(length);
    } else {
        units = convert(cd, in, size_t(length), size_t(length) * 4 + 16, [&](QByteArray& out, const char*, size_t) {
            ++invalid;
            out.append(reinterpret_cast<const char*>(&replacement), 2);
            return size_t(1);
        });
    }
    if (state)
        state->invalidChars += invalid;
    return QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
}

QByteArray IconvTextCodec::convertFromUnicode(const QChar* in, int length, ConverterState* state) const
{
    const char replacement = state && (state->flags & ConvertInvalidToNull) ? '\0' : '?';
    int invalid = 0;
    QByteArray bytes;
    iconv_t cd = converter(t_converters.fromUnicode, kCharset, kUtf16);
    if (cd == kNone) {
        invalid = length;
        bytes = QByteArray(length, replacement);
    } else {
        bytes = convert(cd, reinterpret_cast<const char*>(in), size_t(length) * 2, size_t(length) * 2 + 16,
                        [&](QByteArray& out, const char* src, size_t left) {
                            ++invalid;
                            out.append(replacement);
                            // A character outside the BMP is passed over with both of its halves.
                            const QChar first = *reinterpret_cast<const QChar*>(src);
                            return left >= 4 && first.isHighSurrogate() ? size_t(4) : size_t(2);
                        });
    }
    if (state)
        state->invalidChars += invalid;
    return bytes;
}
