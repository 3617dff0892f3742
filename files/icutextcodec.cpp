#include "files/icutextcodec.h"

#include <QVector>
#include <cstring>
#include <mutex>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

namespace {

struct CodecName {
    const char* icuName;
    int mib;
};

// The names the registry resolves our encodings to (for "EUC-KR" it is windows-949).
const CodecName kCodecs[] = {
    {"GB18030", 114}, {"GBK", 113}, {"EUC-JP", 18}, {"Shift_JIS", 17}, {"windows-949", -949},
    {"KOI8-R", 2084}, {"TIS-620", 2259}, {"Big5-HKSCS", 2101}, {"windows-1250", 2250}, {"IBM866", 2086},
};
constexpr int kCodecCount = int(sizeof(kCodecs) / sizeof(kCodecs[0]));

// Converters carry conversion state, so each thread keeps its own, reset per call.
struct ConverterCache {
    UConverter* converters[kCodecCount] = {};
    ~ConverterCache()
    {
        for (UConverter* c : converters)
            if (c)
                ucnv_close(c);
    }
};
thread_local ConverterCache t_cache;

UConverter* converterFor(int slot, const char* icuName)
{
    UConverter*& c = t_cache.converters[slot];
    if (c) {
        ucnv_reset(c);
        return c;
    }
    UErrorCode err = U_ZERO_ERROR;
    c = ucnv_open(icuName, &err);
    if (U_FAILURE(err)) {
        c = nullptr;
    }
    return c;
}

bool isAsciiControl(unsigned c)
{
    return c < 0x20 || c == 0x7F;
}

struct ToUContext {
    int invalid;
    UChar replacement;
};

void countToU(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
              UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    auto* ctx = static_cast<ToUContext*>(const_cast<void*>(context));
    ++ctx->invalid;
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &ctx->replacement, 1, 0, err);
}

void countFromU(const void* context, UConverterFromUnicodeArgs* args, const UChar* units, int32_t length,
                UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    ++*static_cast<int*>(const_cast<void*>(context));
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, err);
}

} // namespace

void IcuTextCodec::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kCodecCount; ++i) {
            UErrorCode err = U_ZERO_ERROR;
            UConverter* probe = ucnv_open(kCodecs[i].icuName, &err);
            if (U_FAILURE(err))
                continue; // the lookup then finds nothing, which the codec test reports
            // The registry owns registered codecs and deletes them at exit.
            new IcuTextCodec(i, kCodecs[i].icuName, kCodecs[i].mib, probe);
            ucnv_close(probe);
        }
    });
}

// Registered at load, before anything can look these names up and make the
// registry cache its own codecs for them.
static void registerIcuTextCodecs()
{
    IcuTextCodec::registerAll();
}
Q_CONSTRUCTOR_FUNCTION(registerIcuTextCodecs)

IcuTextCodec::IcuTextCodec(int slot, const char* name, int mib, UConverter* probe)
    : m_slot(slot), m_name(name), m_mib(mib)
{
    for (int c = 0; c < 0x80; ++c) {
        m_unitOfControl[size_t(c)] = char16_t(c);
        m_byteOfControl[size_t(c)] = char(c);
    }
    // In these encodings a control byte is a character of its own, never
    // part of a longer one, so each is tried alone.
    for (int c = 0; c < 0x80; ++c) {
        if (!isAsciiControl(c))
            continue;
        const char byte = char(c);
        UChar unit = 0;
        UErrorCode err = U_ZERO_ERROR;
        if (ucnv_toUChars(probe, &unit, 1, &byte, 1, &err) == 1 && U_SUCCESS(err) && isAsciiControl(unit)
            && unit != c) {
            m_unitOfControl[unit] = char16_t(c);
            m_swapsControls = true;
        }
        const UChar from = UChar(c);
        char out[UCNV_GET_MAX_BYTES_FOR_STRING(1, 4)];
        err = U_ZERO_ERROR;
        if (ucnv_fromUChars(probe, out, int32_t(sizeof out), &from, 1, &err) == 1 && U_SUCCESS(err)
            && isAsciiControl(static_cast<unsigned char>(out[0])) && out[0] != byte) {
            m_byteOfControl[static_cast<unsigned char>(out[0])] = byte;
            m_swapsControls = true;
        }
    }
}

QByteArray IcuTextCodec::name() const
{
    return m_name;
}

int IcuTextCodec::mibEnum() const
{
    return m_mib;
}

// A converter state keeps the bytes of a character cut by the end of the input
// (at most 4) in state_data, and their number in remainingChars, so that chunked
// decoding joins them to the next chunk.
QString IcuTextCodec::convertToUnicode(const char* in, int length, ConverterState* state) const
{
    QByteArray joined;
    const char* src = in;
    int n = length;
    if (state && state->remainingChars > 0) {
        joined = QByteArray(reinterpret_cast<const char*>(state->state_data), state->remainingChars);
        joined.append(in, length);
        src = joined.constData();
        n = joined.size();
    }
    ToUContext ctx{0, UChar(state && (state->flags & ConvertInvalidToNull) ? 0 : 0xFFFD)};
    UConverter* conv = converterFor(m_slot, m_name.constData());
    if (!conv) {
        if (state)
            state->invalidChars += n;
        return QString(n, QChar(ctx.replacement));
    }
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv, countToU, &ctx, nullptr, nullptr, &err);

    // A byte rarely gives more than one UTF-16 unit; the buffer grows when one does.
    QString out(n + 1, Qt::Uninitialized);
    const char* source = src;
    int written = 0;
    for (;;) {
        UChar* begin = reinterpret_cast<UChar*>(out.data());
        UChar* target = begin + written;
        err = U_ZERO_ERROR;
        ucnv_toUnicode(conv, &target, begin + out.size(), &source, src + n, nullptr, state == nullptr, &err);
        written = int(target - begin);
        if (err != U_BUFFER_OVERFLOW_ERROR)
            break;
        out.resize(out.size() * 2);
    }
    out.resize(written);
    if (m_swapsControls) {
        for (QChar& c : out)
            if (c.unicode() < 0x80)
                c = QChar(m_unitOfControl[c.unicode()]);
    }

    if (state) {
        err = U_ZERO_ERROR;
        int pending = ucnv_toUCountPending(conv, &err);
        if (U_FAILURE(err) || pending < 0 || pending > int(sizeof(state->state_data)) || pending > n)
            pending = 0;
        memcpy(state->state_data, src + n - pending, size_t(pending));
        state->remainingChars = pending;
        state->invalidChars += ctx.invalid;
    }
    return out;
}

// A converter state keeps a high surrogate cut from its low half by the end of the input.
QByteArray IcuTextCodec::convertFromUnicode(const QChar* in, int length, ConverterState* state) const
{
    QVector<UChar> joined;
    const UChar* src = reinterpret_cast<const UChar*>(in);
    int n = length;
    if (state && state->remainingChars > 0) {
        joined.reserve(length + 1);
        joined.append(UChar(state->state_data[0]));
        joined.append(QVector<UChar>(src, src + length));
        src = joined.constData();
        n = joined.size();
    }
    const bool toNull = state && (state->flags & ConvertInvalidToNull);
    UConverter* conv = converterFor(m_slot, m_name.constData());
    if (!conv) {
        if (state)
            state->invalidChars += n;
        return QByteArray(n, toNull ? '\0' : '?');
    }
    int invalid = 0;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setSubstChars(conv, toNull ? "\0" : "?", 1, &err);
    err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(conv, countFromU, &invalid, nullptr, nullptr, &err);

    QByteArray out(UCNV_GET_MAX_BYTES_FOR_STRING(n, ucnv_getMaxCharSize(conv)), Qt::Uninitialized);
    char* target = out.data();
    const UChar* source = src;
    err = U_ZERO_ERROR;
    ucnv_fromUnicode(conv, &target, out.data() + out.size(), &source, src + n, nullptr, state == nullptr, &err);
    out.resize(int(target - out.data()));
    if (m_swapsControls) {
        for (char& c : out)
            if (static_cast<unsigned char>(c) < 0x80)
                c = m_byteOfControl[static_cast<unsigned char>(c)];
    }

    if (state) {
        err = U_ZERO_ERROR;
        const bool pending = ucnv_fromUCountPending(conv, &err) > 0 && U_SUCCESS(err) && n > 0;
        state->remainingChars = pending ? 1 : 0;
        state->state_data[0] = pending ? src[n - 1] : 0;
        state->invalidChars += invalid;
    }
    return out;
}
