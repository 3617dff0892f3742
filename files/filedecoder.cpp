#include "files/filedecoder.h"

#include "files/charsetdetector.h"

#include "app/fdio.h"
#include "component/hugepageadvice.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentMap>
#include <atomic>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int kDetectSample = 10000;       // bytes the detector sees of a file or buffer
constexpr int kWideDetectSample = 500000;  // of a file when the sample argument is -1
constexpr int kRetryDetectSample = 50000;  // of a buffer whose first sample gave no name
constexpr int kHeadSize = 500000;          // head of a file handed back to callers
constexpr int kTrialSample = 10000;        // bytes of the fall-back trial decodings
constexpr int kPreciseMinSample = 100;     // precise detection checks only longer samples
constexpr int kKeepDetectedFrom = 500000;  // files this big keep a detected encoding

CODE_ID markCode(const unsigned char* b, qint64 length)
{
    if (length >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return UNICODE_BE;
    if (length >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return UNICODE_LE;
    if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return UTF8_BOM;
    return CODE_DETECT;
}

// Bytes that look like UTF-16LE without a mark: even, at least 3 long, first byte set, second 0.
CODE_ID utf16LeGuess(const unsigned char* b, qint64 length)
{
    return length >= 3 && length % 2 == 0 && b[0] != 0 && b[1] == 0 ? UNICODE_LE_NOBOM : CODE_DETECT;
}

// Length of the mark of code when the bytes begin with all of it, else 0.
int markLength(CODE_ID code, const unsigned char* b, int length)
{
    const QByteArray mark = Encode::getEncodeStartFlagByte(code);
    return length >= mark.size() && memcmp(b, mark.constData(), size_t(mark.size())) == 0 ? mark.size() : 0;
}

bool manyInvalid(int bytes, int invalid)
{
    return invalid > 1000 || (invalid > 0 && bytes / invalid <= 19);
}

// The detector names short UTF-8 text a single-byte code ("Straße" IBM852,
// "schön" ISO-8859-1); a sample that is valid UTF-8 beyond ASCII is UTF-8.
// A character cut by the end of the sample does not count against it.
bool isUtf8BeyondAscii(const unsigned char* bytes, int length)
{
    QString decoded;
    return !Encode::CheckTextIsAllAscii(bytes, length)
        && Encode::tranStrToUNICODE(UTF8_NOBOM, reinterpret_cast<const char*>(bytes), length, decoded);
}

const char* chars(const unsigned char* b)
{
    return reinterpret_cast<const char*>(b);
}

bool decodesCleanly(CODE_ID code, const char* bytes, int length, int* invalid = nullptr)
{
    QString text;
    return Encode::tranStrToUNICODE(code, bytes, length, text, invalid);
}

qint64 readFully(QFile& file, char* buffer, qint64 length)
{
    qint64 total = 0;
    while (total < length) {
        const qint64 n = file.read(buffer + total, length - total);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

// The first length bytes of a big file, read in stretches on several threads
// at once: copying from the page cache and faulting in the buffer's pages
// then run side by side. False when a stretch could not be read whole; the
// caller reads again the plain way, which tells how far the file goes.
bool readStretches(QFile& file, char* buffer, qint64 length)
{
    constexpr qint64 kStretch = qint64(32) << 20;
    constexpr qint64 kMinimum = qint64(kHugePageMinimumBlock);
    const int fd = file.handle();
    if (length < kMinimum || fd < 0 || file.isSequential())
        return false;
    std::vector<qint64> starts;
    for (qint64 at = 0; at < length; at += kStretch)
        starts.push_back(at);
    std::atomic<bool> whole{true};
    QtConcurrent::blockingMap(starts, [&](qint64 at) {
        if (readAllAt(fd, buffer + at, std::min(kStretch, length - at), at) != 0)
            whole = false;
    });
    return whole && file.seek(length);
}

} // namespace

CODE_ID FileDecoder::scanFileRealCode(const QString& path, int sample, QByteArray* head)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CODE_DETECT;
    QByteArray bytes(sample == -1 ? kWideDetectSample : kDetectSample, Qt::Uninitialized);
    bytes.resize(int(readFully(file, bytes.data(), bytes.size())));
    file.close();
    if (head)
        *head = bytes;
    if (isUtf8BeyondAscii(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()))
        return UTF8_NOBOM;
    CharsetDetector detector;
    if (!detector.feed(bytes.constData(), bytes.size()))
        return CODE_DETECT;
    return detector.code(detector.charset());
}

CODE_ID FileDecoder::scanFileRealCode(const unsigned char* bytes, int length)
{
    const int first = qMin(length, kDetectSample);
    if (isUtf8BeyondAscii(bytes, first))
        return UTF8_NOBOM;
    CharsetDetector detector;
    if (!detector.feed(chars(bytes), first))
        return CODE_DETECT;
    QByteArray name = detector.charset();
    if (name.isEmpty() && length > kDetectSample) {
        // The detector has seen the first sample; it goes on with the rest of the wider one.
        if (!detector.feed(chars(bytes) + first, qMin(length, kRetryDetectSample) - first))
            return CODE_DETECT;
        name = detector.charset();
    }
    return detector.code(name);
}

CODE_ID FileDecoder::getFileEncodeType(const unsigned char* bytes, int length)
{
    if (length > 1) {
        const CODE_ID mark = markCode(bytes, qMin(length, 2));
        if (mark != CODE_DETECT)
            return mark;
    }
    if (length > 2) {
        if (markCode(bytes, length) == UTF8_BOM)
            return UTF8_BOM;
        const CODE_ID code = scanFileRealCode(bytes, length);
        return code != CODE_DETECT ? code : utf16LeGuess(bytes, length);
    }
    return scanFileRealCode(bytes, length);
}

CODE_ID FileDecoder::getTextFileEncodeType(const QString& path, int sample, QByteArray* head)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 2)
        return CODE_DETECT;
    const qint64 size = file.size();
    unsigned char start[5];
    const qint64 n = readFully(file, reinterpret_cast<char*>(start), sizeof(start));
    if (head) {
        head->resize(int(qMin<qint64>(size, kHeadSize)));
        file.seek(0);
        head->resize(int(readFully(file, head->data(), head->size())));
    }
    file.close();
    const CODE_ID mark = markCode(start, n);
    if (mark != CODE_DETECT)
        return mark;
    const CODE_ID code = scanFileRealCode(path, sample);
    return code != CODE_DETECT || n < 2 ? code : utf16LeGuess(start, size);
}

CODE_ID FileDecoder::getTextFileEncodeType(const unsigned char* bytes, int length, const QString& path, bool testMark)
{
    CODE_ID code = testMark ? markCode(bytes, length) : CODE_DETECT;
    if (code == CODE_DETECT && !path.isEmpty())
        code = scanFileRealCode(path, 200);
    if (code == CODE_DETECT)
        code = Encode::unitCode(utf16LeGuess(bytes, length));
    return code;
}

CODE_ID FileDecoder::getTextFileEncodeTypePrecise(const unsigned char* bytes, int length, const QString& path,
                                                 bool testMark)
{
    CODE_ID code = testMark ? markCode(bytes, length) : CODE_DETECT;
    if (code == CODE_DETECT && !path.isEmpty()) {
        QByteArray sample;
        code = scanFileRealCode(path, 1, &sample);
        int invalid = 0;
        if (code != CODE_DETECT && sample.size() > kPreciseMinSample
            && !decodesCleanly(code, sample.constData(), sample.size(), &invalid)
            && manyInvalid(sample.size(), invalid)) {
            const bool utf8 = decodesCleanly(UTF8_NOBOM, sample.constData(), sample.size());
            if (code == GBK)
                code = utf8 ? UTF8_NOBOM : GBK;
            else if (decodesCleanly(GBK, sample.constData(), sample.size()))
                code = GBK;
            else if (code == UTF8_NOBOM || utf8)
                code = UTF8_NOBOM;
        }
    }
    if (code == CODE_DETECT)
        code = Encode::unitCode(utf16LeGuess(bytes, length));
    return code;
}

bool FileDecoder::isUnicodeLeBomFile(const unsigned char* bytes, int length)
{
    return length > 1 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

bool FileDecoder::tranUnicodeLeToUtf8Bytes(const unsigned char* bytes, int length, QString& text, bool skipMark)
{
    // Only a mark that is there is skipped: a file without one keeps its first character.
    const int skip = skipMark && isUnicodeLeBomFile(bytes, length) ? 2 : 0;
    return Encode::tranStrToUNICODE(UNICODE_LE, chars(bytes) + skip, length - skip, text);
}

bool FileDecoder::readWholeFile(QFile& file, QByteArray& bytes)
{
    bytes.clear();
    const qint64 fileSize = file.size();
    // Callers keep whole-file reads well below what one buffer can hold.
    if (fileSize <= 0 || fileSize >= qint64(INT_MAX) - 64 || !file.seek(0))
        return false;
    bytes.resize(int(fileSize));
    // Before the read touches the pages; a fresh block of this size is untouched.
    adviseHugePages(bytes.data(), size_t(bytes.size()));
    if (!readStretches(file, bytes.data(), bytes.size()))
        bytes.resize(file.seek(0) ? int(readFully(file, bytes.data(), bytes.size())) : 0);
    return !bytes.isEmpty();
}

CODE_ID FileDecoder::scanFileOutPut(QFile& file, CODE_ID code, const QString& path, QString& text, bool& hasErrors,
                                   int* invalidCount, QByteArray* utf8)
{
    Q_UNUSED(path)
    if (invalidCount)
        *invalidCount = 0;
    if (utf8)
        utf8->clear();
    const qint64 fileSize = file.size();
    QByteArray buffer;
    if (!readWholeFile(file, buffer)) {
        // An empty file is clean; one that could not be read is not.
        text.clear();
        hasErrors = fileSize > 0;
        return UTF8_NOBOM;
    }
    // A file that ended early for a read error gives a text that must not pass for the whole file.
    const bool readShort = buffer.size() < fileSize;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData());
    const int size = buffer.size();
    const CODE_ID fallback = Encode::s_openFileDefCode;

    bool detected = false;
    if (code == CODE_DETECT) {
        code = getFileEncodeType(bytes, size);
        detected = code != CODE_DETECT;
        if (!detected)
            code = fallback;
    }
    // A mark is skipped only where it is: a named encoding on a file without its mark
    // keeps every byte.
    const CODE_ID chosen = Encode::unitCode(code);
    const int skip = markLength(chosen, bytes, size);
    const char* body = buffer.constData() + skip;
    const int bodySize = size - skip;
    const int trialSize = qMin(size, kTrialSample) - skip;

    // Decodes the whole body; the count of the last decoding that met invalid characters
    // is the one reported.
    auto decodeAll = [&](CODE_ID c, int* count = nullptr) {
        int invalid = 0;
        const bool clean = Encode::tranWholeStrToUNICODE(c, body, bodySize, text, &invalid);
        if (!clean && invalidCount)
            *invalidCount = invalid;
        if (count)
            *count = clean ? 0 : invalid;
        hasErrors = !clean || readShort;
        return c;
    };
    // Clean UTF-8 is the text's UTF-8 already: handing it on saves converting the text back.
    auto done = [&](CODE_ID c) {
        if (utf8 && !hasErrors && (c == UTF8_NOBOM || c == UTF8_BOM)) {
            buffer.remove(0, skip);
            *utf8 = buffer;
        }
        return c;
    };

    int invalid = 0;
    decodeAll(chosen, &invalid);
    if (invalid == 0 || !detected)
        return done(chosen);

    if (manyInvalid(size, invalid)) {
        int earlier = invalid;
        if (chosen != GBK) {
            int gbkInvalid = 0;
            if (decodesCleanly(GBK, body, trialSize, &gbkInvalid) || chosen == UTF8_NOBOM)
                return decodeAll(GBK);
            earlier = gbkInvalid;
        }
        int utf8Invalid = 0;
        if (decodesCleanly(UTF8_NOBOM, body, trialSize, &utf8Invalid))
            return done(decodeAll(UTF8_NOBOM));
        return done(decodeAll(earlier > utf8Invalid ? UTF8_NOBOM : GBK));
    }
    // Few invalid characters: a small file is read with the user's default instead.
    if (chosen == fallback || size >= kKeepDetectedFrom)
        return chosen;
    return done(decodeAll(fallback));
}
