#include "files/encode.h"

#include "files/iconvtextcodec.h"
#include "files/icutextcodec.h"

#include <QCoreApplication>
#include <QTextCodec>

std::atomic<CODE_ID> Encode::s_firstCheckCode{UTF8_NOBOM};
std::atomic<CODE_ID> Encode::s_secondCheckCode{GBK};
std::atomic<CODE_ID> Encode::s_openFileDefCode{UTF8_NOBOM};

namespace {

struct CodeInfo {
    const char* shortName;
    const char* commentName;
    bool translated;       // the display name goes through the catalogue (context "QObject")
    const char* readName;  // codec that reads the encoding; "unknown" reads as UTF-8
    const char* writeName; // codec that writes it
};

constexpr int kFirstCode = CODE_NONE;
constexpr int kLastCode = IBM_866;

// One row per value from -3 to 14.
const CodeInfo kCodes[] = {
    {"unknown", QT_TRANSLATE_NOOP("QObject", "Ignore"), true, "UTF-8", "UTF-8"},
    {"unknown", QT_TRANSLATE_NOOP("QObject", "UTF8"), true, "unknown", "UTF-8"},
    {"unknown", "unknown", false, "unknown", "UTF-8"},
    {"UTF8", "UTF8", false, "UTF-8", "UTF-8"},
    {"UTF8-BOM", "UTF8-BOM", false, "UTF-8", "UTF-8"},
    {"UTF16-LE", "UTF16-LE", false, "UTF16-LE", "UTF-16LE"},
    {"UTF16-BE", "UTF16-BE", false, "UTF16-BE", "UTF-16BE"},
    // GB18030 writes GBK text byte for byte and also holds what GBK cannot.
    {"GBK", QT_TRANSLATE_NOOP("QObject", "GB18030 (Simplified Chinese)"), true, "GB18030", "GB18030"},
    {"EUC-JP", QT_TRANSLATE_NOOP("QObject", "JISX0208 (Japan)"), true, "EUC-JP", "EUC-JP"},
    {"Shift-JIS", QT_TRANSLATE_NOOP("QObject", "Shift-JIS (Japan)"), true, "Shift-JIS", "Shift-JIS"},
    {"EUC-KR", QT_TRANSLATE_NOOP("QObject", "EUC-KR (Korea)"), true, "EUC-KR", "EUC-KR"},
    {"KOI8-R", QT_TRANSLATE_NOOP("QObject", "KOI8-R (Russia)"), true, "KOI8-R", "KOI8-R"},
    {"TSCII", "TSCII", false, "TSCII", "TSCII"},
    {"TIS-620", QT_TRANSLATE_NOOP("QObject", "TIS-620 (Thailand)"), true, "TIS-620", "TIS-620"},
    {"BIG5-HKSCS", QT_TRANSLATE_NOOP("QObject", "Big5 (Traditional Chinese)"), true, "Big5-HKSCS", "BIG5-HKSCS"},
    // Named "unknown" as a detection result, but its bytes are UTF-16LE without a mark.
    {"unknown", "unknown", false, "UTF16-LE", "UTF-16LE"},
    {"Windows-1250", QT_TRANSLATE_NOOP("QObject", "Latin (Europe)"), true, "Windows-1250", "Windows-1250"},
    {"IBM 866", QT_TRANSLATE_NOOP("QObject", "(OEM 866)"), true, "IBM866", "IBM 866"},
};
constexpr int kCodeCount = kLastCode - kFirstCode + 1;
static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == kCodeCount, "one row per CODE_ID");

const CodeInfo kOutside = {"unknown", "unknown", false, "UTF-8", "UTF-8"};

const CodeInfo& info(CODE_ID code)
{
    return code < kFirstCode || code > kLastCode ? kOutside : kCodes[code - kFirstCode];
}

QTextCodec* lookup(const char* name)
{
    return QTextCodec::codecForName(qstrcmp(name, "unknown") == 0 ? "UTF-8" : name);
}

// Codecs resolved once; the registry keeps them for the life of the process.
struct Codecs {
    QTextCodec* read[kCodeCount];
    QTextCodec* write[kCodeCount];
    QTextCodec* utf8;
    QTextCodec* gbk;
};

const Codecs& codecs()
{
    static const Codecs c = [] {
        IcuTextCodec::registerAll();
        IconvTextCodec::registerAll();
        Codecs r;
        for (int i = 0; i < kCodeCount; ++i) {
            r.read[i] = lookup(kCodes[i].readName);
            r.write[i] = lookup(kCodes[i].writeName);
        }
        r.utf8 = lookup("UTF-8");
        r.gbk = lookup("GBK");
        return r;
    }();
    return c;
}

QTextCodec* readCodec(CODE_ID code)
{
    return code < kFirstCode || code > kLastCode ? codecs().utf8 : codecs().read[code - kFirstCode];
}

// Decodes with a fresh converter state; returns the number of invalid characters.
// A U+FEFF at the start is text like any other (the toolkit's UTF decoders
// would drop it): only callers that know a byte-order mark is there skip it.
int decode(QTextCodec* codec, const char* bytes, int length, QString& text, bool toEnd)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    text = codec->toUnicode(bytes, length, &state);
    int invalid = state.invalidChars;
    if (toEnd && state.remainingChars > 0) {
        ++invalid;
        text.append(QChar(QChar::ReplacementCharacter));
    }
    return invalid;
}

// Encodings in which every character has its own bytes: their codecs count
// what they cannot write (a lone surrogate), and nothing else is lost.
bool holdsAllOfUnicode(const QTextCodec* codec)
{
    constexpr int kUtf8 = 106, kUtf16Be = 1013, kUtf16Le = 1014, kGb18030 = 114;
    const int mib = codec->mibEnum();
    return mib == kUtf8 || mib == kUtf16Be || mib == kUtf16Le || mib == kGb18030;
}

bool decodeCounting(QTextCodec* codec, const char* bytes, int length, QString& text, int* invalid, bool toEnd)
{
    if (length < 0 || !codec)
        return false;
    const int count = decode(codec, bytes, length, text, toEnd);
    if (count <= 0)
        return true;
    if (invalid)
        *invalid = count;
    return false;
}

} // namespace

CODE_ID Encode::getCodeByName(const QString& name)
{
    struct Entry {
        const char* name;
        CODE_ID code;
    };
    static const Entry kNames[] = {
        {"UTF8", UTF8_NOBOM}, {"UTF-8", UTF8_NOBOM}, {"UTF8-BOM", UTF8_BOM}, {"UTF16-LE", UNICODE_LE},
        {"UTF16-BE", UNICODE_BE}, {"GBK", GBK}, {"GB18030", GBK}, {"EUC-JP", EUC_JP},
        {"Shift-JIS", SHIFT_JIS}, {"EUC-KR", EUC_KR}, {"KOI8-R", KOI8_R}, {"TSCII", TSCII},
        {"TIS-620", TIS_620}, {"BIG5", BIG5}, {"Big5-HKSCS", BIG5}, {"IBM866", IBM_866},
    };
    for (const Entry& e : kNames)
        if (name == QLatin1String(e.name))
            return e.code;
    return CODE_DETECT;
}

QString Encode::getCodeNameById(CODE_ID code)
{
    return QString::fromLatin1(info(code).shortName);
}

QString Encode::getCodeCommentNameById(CODE_ID code)
{
    const CodeInfo& i = info(code);
    return i.translated ? QCoreApplication::translate("QObject", i.commentName) : QString::fromLatin1(i.commentName);
}

QByteArray Encode::getQtCodecNameById(CODE_ID code)
{
    return QByteArray(info(code).readName);
}

QString Encode::getLineEndById(PX_LINE_FORM form)
{
    switch (form) {
    case UNIX_LINE:
        return QStringLiteral("Unix(LF)");
    case DOS_LINE:
        return QStringLiteral("Windows(CR LF)");
    case MAC_LINE:
        return QStringLiteral("Mac(CR)");
    }
    // No name matches an entry of the line-end box, which then keeps its entry.
    return QString();
}

PX_LINE_FORM Encode::getLineEndFormByText(const QString& text)
{
    const int lf = text.indexOf(QLatin1Char('\n'), 1);
    if (lf >= 1)
        return text.at(lf - 1) == QLatin1Char('\r') ? DOS_LINE : UNIX_LINE;
    return text.contains(QLatin1Char('\r')) ? MAC_LINE : UNIX_LINE;
}

QByteArray Encode::getEncodeStartFlagByte(CODE_ID code)
{
    switch (code) {
    case UTF8_BOM:
        return QByteArray("\xEF\xBB\xBF", 3);
    case UNICODE_LE:
        return QByteArray("\xFF\xFE", 2);
    case UNICODE_BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

CODE_ID Encode::DetectEncode(const unsigned char* bytes, int length, int& skip)
{
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        skip = 3;
        return UTF8_BOM;
    }
    if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        skip = 2;
        return UNICODE_BE;
    }
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        skip = 2;
        return UNICODE_LE;
    }
    skip = 0;
    return CheckUnicodeWithoutBOM(bytes, length);
}

CODE_ID Encode::CheckUnicodeWithoutBOM(const unsigned char* bytes, int length)
{
    QString text;
    return CheckUnicodeWithoutBOM(bytes, length, text);
}

CODE_ID Encode::CheckUnicodeWithoutBOM(const unsigned char* bytes, int length, QString& text)
{
    const char* b = reinterpret_cast<const char*>(bytes);
    // The buffer is a whole line or file: a character cut by its end is invalid.
    const CODE_ID first = s_firstCheckCode.load();
    if (tranWholeStrToUNICODE(first, b, length, text))
        return first;
    const CODE_ID second = s_secondCheckCode.load();
    QString secondText;
    if (tranWholeStrToUNICODE(second, b, length, secondText)) {
        text = secondText;
        return second;
    }
    return CODE_UNKNOWN;
}

bool Encode::tranStrToUNICODE(CODE_ID code, const char* bytes, int length, QString& text, int* invalid)
{
    return decodeCounting(readCodec(code), bytes, length, text, invalid, false);
}

bool Encode::tranWholeStrToUNICODE(CODE_ID code, const char* bytes, int length, QString& text, int* invalid)
{
    return decodeCounting(readCodec(code), bytes, length, text, invalid, true);
}

bool Encode::tranGbkToUNICODE(const char* bytes, int length, QString& text)
{
    return decodeCounting(codecs().gbk, bytes, length, text, nullptr, false);
}

bool Encode::tranUtf8ToUNICODE(const char* bytes, int length, QString& text)
{
    return decodeCounting(codecs().utf8, bytes, length, text, nullptr, false);
}

bool Encode::tranUNICODEToStr(CODE_ID code, const QString& text, QByteArray& bytes, bool withMark, int* lossy)
{
    // The header flag keeps the UTF codecs from writing a mark of their own.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray encoded = getTextCodeByCode(code)->fromUnicode(text.constData(), text.size(), &state);
    // A high surrogate at the very end waits in the state for its other half: it is lost too.
    int count = state.invalidChars + (state.remainingChars > 0 ? 1 : 0);
    // Some codecs write a character they cannot hold as the bytes of another
    // one, or as nothing, without counting it: only reading the bytes back tells.
    if (count <= 0 && !holdsAllOfUnicode(getTextCodeByCode(code))) {
        QString back;
        decode(readCodec(code), encoded.constData(), encoded.size(), back, true);
        if (back != text)
            count = 1;
    }
    bytes = withMark ? getEncodeStartFlagByte(code) + encoded : encoded;
    if (count <= 0)
        return true;
    if (lossy)
        *lossy = count;
    return false;
}

bool Encode::CheckTextIsAllAscii(const unsigned char* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        if (bytes[i] >= 0x80)
            return false;
    return true;
}

CODE_ID Encode::unitCode(CODE_ID code)
{
    return code == UNICODE_LE_NOBOM ? UNICODE_LE : code;
}

QTextCodec* getTextCodeByCode(CODE_ID code)
{
    QTextCodec* c = code < kFirstCode || code > kLastCode ? nullptr : codecs().write[code - kFirstCode];
    return c ? c : codecs().utf8;
}
