// engine-test
// The per-file tasks of the batch encoding conversion: the encoding a scan
// finds, and the conversion of one file: exactly the bytes iconv writes, one
// mark where the target has one, and a failure (the file as it was) for
// whatever cannot be converted without loss.
#include "testfiles.h"
#include "testsupport.h"

#include "tools/encodefiletask.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Writes a source file into a folder, runs the scan or the conversion on it, and compares the
// resulting bytes with rows of test data. A conversion that works returns the target code and one
// that fails returns CODE_DETECT, so one return value tells both outcomes apart. Expected bytes
// come from the iconv helper or from literals, which keeps them independent of the converter under
// test. After the conversions of small files the folder is listed too, so a leftover temporary
// fails the test.
const QString kText = QString::fromUtf8(u8"中文 text\r\nsecond line\n");

CODE_ID scanned(const QString& path)
{
    // The record lives on this stack frame, so the code is read through the returned pointer
    // before the function ends.
    EncodeThreadParameter_ record;
    record.path = path;
    return EncodeFileTask::scan(&record)->code;
}

} // namespace

class TestEncodeFileTask : public QObject {
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void convert_data();
    void convert();
    void failuresLeaveTheFile_data();
    void failuresLeaveTheFile();
    void tooLarge();
};

void TestEncodeFileTask::scan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    // Two bytes are too few to judge, and the answer is CODE_DETECT, the value that convert()
    // refuses as a source encoding.
    QTest::newRow("too short") << QByteArray("ab") << int(CODE_DETECT);
    QTest::newRow("mark and UTF-8") << QByteArray("\xEF\xBB\xBF") + kText.toUtf8() << int(UTF8_BOM);
    QTest::newRow("ASCII") << QByteArray("plain ascii text\n") << int(UTF8_NOBOM);
    // The explicit length 8 is needed: built from the bare literal, the array would end at the
    // first zero byte and hold only "A".
    QTest::newRow("UTF-16LE without a mark") << QByteArray("A\0B\0C\0D\0", 8) << int(UNICODE_LE_NOBOM);
}

void TestEncodeFileTask::scan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    TestFiles dir;
    QCOMPARE(int(scanned(dir.make("f.txt", bytes))), code);
}

void TestEncodeFileTask::convert_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray utf8 = kText.toUtf8();
    QTest::newRow("UTF-8 mark dropped") << int(UTF8_BOM) << "\xEF\xBB\xBF" + utf8 << int(UTF8_NOBOM) << utf8;
    QTest::newRow("to UTF-8 with mark") << int(UTF8_NOBOM) << utf8 << int(UTF8_BOM) << "\xEF\xBB\xBF" + utf8;
    // An empty source still gets its mark, so the result is three bytes long and not empty.
    QTest::newRow("empty to UTF-8 with mark") << int(UTF8_NOBOM) << QByteArray() << int(UTF8_BOM)
                                              << QByteArray("\xEF\xBB\xBF");
    // iconv writes no mark when the byte order is part of the name, so FF FE is put in front by
    // hand.
    QTest::newRow("to UTF-16LE") << int(UTF8_NOBOM) << utf8 << int(UNICODE_LE)
                                 << "\xFF\xFE" + iconv(utf8, "UTF-8", "UTF-16LE");
    QTest::newRow("UTF-16BE to GBK") << int(UNICODE_BE) << "\xFE\xFF" + iconv(utf8, "UTF-8", "UTF-16BE") << int(GBK)
                                     << iconv(utf8, "UTF-8", "GBK");
    QTest::newRow("12 to UTF-8") << int(UNICODE_LE_NOBOM) << iconv(utf8, "UTF-8", "UTF-16LE") << int(UTF8_NOBOM)
                                 << utf8;
    QTest::newRow("to Big5") << int(UTF8_NOBOM) << utf8 << int(BIG5) << iconv(utf8, "UTF-8", "BIG5-HKSCS");
    // Controls that an IBM table of ICU would rotate come out as iconv writes them.
    const QByteArray controls("A\x7F\x1A\x1C" "B");
    // The literal above is split before "B" because a hex escape takes every hex digit that
    // follows, and \x1CB would be read as one value too large for a char.
    QTest::newRow("IBM866 controls to UTF-8") << int(IBM_866) << controls << int(UTF8_NOBOM)
                                              << iconv(controls, "CP866", "UTF-8");
    QTest::newRow("controls to Shift-JIS") << int(UTF8_NOBOM) << controls << int(SHIFT_JIS)
                                           << iconv(controls, "UTF-8", "SHIFT_JIS");
}

void TestEncodeFileTask::convert()
{
    QFETCH(int, from);
    QFETCH(QByteArray, source);
    QFETCH(int, to);
    QFETCH(QByteArray, expected);
    TestFiles dir;
    const QString file = dir.make("f.txt", source);
    int flag = 0;
    QString error;
    QCOMPARE(int(EncodeFileTask::convert(file, CODE_ID(from), CODE_ID(to), flag, &error)), to);
    // Compared as spaced hex so that a mismatch in UTF-16 text, with its zero bytes, can be read
    // in the log.
    QCOMPARE(readBytes(file).toHex(' '), expected.toHex(' '));
    QCOMPARE(flag, 0);
    QCOMPARE(folderEntries(dir.folder()), QStringList{"f.txt"});
}

void TestEncodeFileTask::failuresLeaveTheFile_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not detected") << int(CODE_DETECT) << QByteArray("x") << int(UTF8_NOBOM) << false
                                  << "not known";
    // C3 opens a two-byte sequence, but "(" is 28, outside the continuation range 80 to BF, so the
    // source fails as UTF-8 before GBK matters.
    QTest::newRow("stray invalid bytes") << int(UTF8_NOBOM) << QByteArray("ok \xC3( end\n") << int(GBK) << false
                                         << "not valid UTF8";
    // The source is valid UTF-8 here, so only the writing side can fail: Shift-JIS has no Hangul.
    QTest::newRow("Hangul to Shift-JIS") << int(UTF8_NOBOM) << QString::fromUtf8(u8"한국어\n").toUtf8()
                                         << int(SHIFT_JIS) << false << "cannot be written in Shift-JIS";
    QTest::newRow("read-only") << int(UTF8_NOBOM) << QByteArray("abc\n") << int(UNICODE_LE) << true
                               << "may not write";
}

void TestEncodeFileTask::failuresLeaveTheFile()
{
    QFETCH(int, from);
    QFETCH(QByteArray, source);
    QFETCH(int, to);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    TestFiles dir;
    const QString file = dir.make("f.txt", source);
    // Held by pointer because only the read-only row needs it, and declared at function level so
    // that it outlives the conversion and the checks after it.
    std::unique_ptr<PermissionsBind> permissions;
    if (readOnly) {
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
        permissions = std::make_unique<PermissionsBind>();
        if (!permissions->bound())
            QSKIP("file permissions cannot be made to bind here");
    }
    int flag = 0;
    QString error;
    QCOMPARE(int(EncodeFileTask::convert(file, CODE_ID(from), CODE_ID(to), flag, &error)), int(CODE_DETECT));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(flag, 0);
    QCOMPARE(readBytes(file), source);
    QCOMPARE(folderEntries(dir.folder()), QStringList{"f.txt"});
}

void TestEncodeFileTask::tooLarge()
{
    TestFiles dir;
    // Text at the start, then extended: the size alone decides.
    const QString file = dir.make("big.txt", "text at the start\n");
    // One byte past the limit; the extension leaves the 18 bytes of text at the start as they
    // were.
    QVERIFY(QFile::resize(file, EncodeFileTask::kMaxConvertSize + 1));
    int flag = 0;
    QCOMPARE(int(EncodeFileTask::convert(file, UTF8_NOBOM, UNICODE_LE, flag)), int(CODE_DETECT));
    // The size refusal sets the flag to -1, unlike the failures above, which leave it at 0.
    QCOMPARE(flag, -1);
    QCOMPARE(QFileInfo(file).size(), EncodeFileTask::kMaxConvertSize + 1);
    QFile head(file);
    QVERIFY(head.open(QIODevice::ReadOnly));
    QCOMPARE(head.read(18), QByteArray("text at the start\n"));
}

QTEST_GUILESS_MAIN(TestEncodeFileTask)
#include "tst_encodefiletask.moc"
