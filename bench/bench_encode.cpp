// engine-bench
// Whole-file decoding and encoding of 200 MiB of UTF-8 and of GB18030 beside iconv
// on the same bytes, each side's result checked against the other's, and the
// time of each encoding detection with the size of the sample it reads.
#include "benchsupport.h"
#include "compare/cmparemode.h"
#include "../tests/support/sampletexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <cstdio>

namespace {

constexpr qint64 kSize = 200LL << 20;
// The detector's samples, as CmpareMode documents them.
constexpr qint64 kFileSample = 10000;
constexpr qint64 kRetrySample = 50000;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// Decodes the file to text and encodes it back, each beside iconv doing the
// same; both sides must give the same text and the same bytes.
void convertBeside(CODE_ID code, const char* charset, const QString& path, double goal)
{
    QString text;
    const double decode = bench::timeIt([&] {
        const QByteArray bytes = readAll(path);
        Encode::tranWholeStrToUNICODE(code, bytes.constData(), bytes.size(), text);
    });
    const QString decodeCommand = QString("iconv -f %1 -t UTF-16LE '%2'").arg(charset, path);
    const QByteArray asUtf16(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
    bench::expectSame(QString("text decoded from %1").arg(charset), bench::sha256(asUtf16),
                      bench::runShell(decodeCommand + " | sha256sum").left(64));
    const double iconvDecode = bench::timeShell(decodeCommand + " > /dev/null");
    bench::report(QString("decode 200 MiB %1").arg(charset), decode, iconvDecode, goal);

    // iconv encodes from the same text, held as UTF-16LE.
    const QString utf16 = path + ".utf16le";
    if (!writeAll(utf16, asUtf16))
        bench::fail(QString("cannot write %1").arg(utf16));
    QByteArray bytes;
    const double encode = bench::timeIt([&] { Encode::tranUNICODEToStr(code, text, bytes, false); });
    const QString encodeCommand = QString("iconv -f UTF-16LE -t %1 '%2'").arg(charset, utf16);
    const QByteArray original = bench::sha256(readAll(path));
    bench::expectSame(QString("bytes encoded to %1").arg(charset), bench::sha256(bytes), original);
    bench::expectSame(QString("bytes iconv encoded to %1").arg(charset),
                      bench::runShell(encodeCommand + " | sha256sum").left(64), original);
    const double iconvEncode = bench::timeShell(encodeCommand + " > /dev/null");
    bench::report(QString("encode 200 MiB %1").arg(charset), encode, iconvEncode, goal);
    QFile::remove(utf16);
}

// The worst of 20 calls of one detection, in milliseconds.
double worstMs(const std::function<void()>& detect)
{
    double worst = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        detect();
        worst = qMax(worst, t.nsecsElapsed() / 1e6);
    }
    return worst;
}

// Each detection reads a sample of its input, the size of which the label
// gives: of a file its first 10000 bytes; of a buffer its first 10000, and
// 50000 when those give the detector no name.
void detectionTime(const QString& path, qint64 size, bool named)
{
    const QByteArray head = readAll(path).left(int(qMin<qint64>(size, 1 << 20)));
    const qint64 fileSample = qMin<qint64>(size, kFileSample);
    const qint64 bufferSample = qMin<qint64>(head.size(), named ? kFileSample : kRetrySample);
    const double fromFile = worstMs([&] { CmpareMode::getTextFileEncodeType(path, 200); });
    const double fromBuffer = worstMs([&] {
        CmpareMode::getFileEncodeType(reinterpret_cast<const unsigned char*>(head.constData()), head.size());
    });
    std::printf("detect from a file, %lld-byte sample of %lld bytes: worst %.3f ms per call (goal under 5 ms)\n",
                fileSample, size, fromFile);
    std::printf("detect in memory, %lld-byte sample: worst %.3f ms per call (goal under 5 ms)\n", bufferSample,
                fromBuffer);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = bench::workDir();
    const QString text = QString::fromUtf8(kSimplifiedChinese) + QString::fromUtf8(kEnglish)
                         + QString::fromUtf8(kTraditionalChinese) + QString::fromUtf8(u8"😀𠀀\n");
    const QString utf8 = dir + "/bench-encode.utf8";
    const QString gb18030 = dir + "/bench-encode.gb18030";
    QByteArray gbPattern;
    Encode::tranUNICODEToStr(GBK, text, gbPattern, false);
    if (!bench::makeFile(utf8, text.toUtf8(), kSize) || !bench::makeFile(gb18030, gbPattern, kSize)) {
        std::fprintf(stderr, "cannot write the inputs in %s\n", qPrintable(dir));
        return 1;
    }
    convertBeside(UTF8_NOBOM, "UTF-8", utf8, 1.5);
    convertBeside(GBK, "GB18030", gb18030, 2.0);

    // UTF-16 text without a mark, which the detector does not name, makes the
    // in-memory detection read its larger sample.
    const QString noName = dir + "/bench-detect.utf16";
    for (qint64 size : {qint64(1000), qint64(1 << 20), kSize}) {
        const QString path = dir + QString("/bench-detect-%1").arg(size);
        if (!bench::makeFile(path, gbPattern, size))
            bench::fail(QString("cannot write %1").arg(path));
        detectionTime(path, QFileInfo(path).size(), true);
        bench::removeMade(path);
    }
    if (!bench::makeFile(noName, QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2), 1 << 20))
        bench::fail(QString("cannot write %1").arg(noName));
    detectionTime(noName, QFileInfo(noName).size(), false);
    for (const QString& p : {utf8, gb18030, noName})
        bench::removeMade(p);
    return 0;
}
