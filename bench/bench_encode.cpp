// engine-bench
// Whole-file decoding and encoding of 200 MiB of UTF-8 and of GB18030 beside iconv
// on the same bytes, and the time of encoding detection at several file sizes.
#include "benchsupport.h"
#include "compare/cmparemode.h"
#include "../tests/support/sampletexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

constexpr qint64 kSize = 200LL << 20;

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

// Decodes the file to text and encodes it back, each beside iconv doing the same.
bool convertBeside(CODE_ID code, const char* charset, const QString& path, double goal)
{
    QString text;
    const double decode = bench::timeIt([&] {
        const QByteArray bytes = readAll(path);
        Encode::tranWholeStrToUNICODE(code, bytes.constData(), bytes.size(), text);
    });
    const double iconvDecode = bench::timeShell(QString("iconv -f %1 -t UTF-16LE '%2' > /dev/null").arg(charset, path));
    bench::report(QString("decode 200 MiB %1").arg(charset), decode, iconvDecode, goal);

    // iconv encodes from the same text, held as UTF-16LE.
    const QString utf16 = path + ".utf16le";
    if (!writeAll(utf16, QByteArray(reinterpret_cast<const char*>(text.constData()), text.size() * 2)))
        return false;
    QByteArray bytes;
    const double encode = bench::timeIt([&] { Encode::tranUNICODEToStr(code, text, bytes, false); });
    const double iconvEncode = bench::timeShell(QString("iconv -f UTF-16LE -t %1 '%2' > /dev/null").arg(charset, utf16));
    bench::report(QString("encode 200 MiB %1").arg(charset), encode, iconvEncode, goal);
    QFile::remove(utf16);
    return bytes == readAll(path);
}

void detectionTime(const QString& path, qint64 size)
{
    const QByteArray head = readAll(path).left(int(qMin<qint64>(size, 1 << 20)));
    double worst = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        CmpareMode::getTextFileEncodeType(path, 200);
        CmpareMode::getFileEncodeType(reinterpret_cast<const unsigned char*>(head.constData()), head.size());
        worst = qMax(worst, t.nsecsElapsed() / 1e6 / 2);
    }
    std::printf("detect %lld bytes: worst %.3f ms per call (goal under 5 ms)\n", size, worst);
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
    bool ok = convertBeside(UTF8_NOBOM, "UTF-8", utf8, 1.5);
    ok = convertBeside(GBK, "GB18030", gb18030, 2.0) && ok;

    // Detection reads its sample only; UTF-16 text without a mark, which the detector does
    // not name, makes it read the most.
    const QString noName = dir + "/bench-detect.utf16";
    for (qint64 size : {qint64(1000), qint64(1 << 20), kSize}) {
        const QString path = dir + QString("/bench-detect-%1").arg(size);
        bench::makeFile(path, gbPattern, size);
        detectionTime(path, size);
        QFile::remove(path);
    }
    bench::makeFile(noName, QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2), 1 << 20);
    detectionTime(noName, 1 << 20);
    for (const QString& p : {utf8, gb18030, noName})
        QFile::remove(p);
    if (!ok)
        std::fprintf(stderr, "encoding back did not give the original bytes\n");
    return ok ? 0 : 1;
}
