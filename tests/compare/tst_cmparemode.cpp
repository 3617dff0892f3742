// engine-test
// Encoding detection (mark, charset detector, UTF-16LE guess) and whole-file decoding
// with its fall-backs, over real text converted by iconv.
#include "compare/blockcompare.h"
#include "compare/cmparemode.h"
#include "sampletexts.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Makes the enum usable as a data column and by QFETCH.
Q_DECLARE_METATYPE(CODE_ID)

namespace {

// The pointer belongs to b and is valid only while b exists unchanged. Callers pass the size
// along, since UTF-16 samples contain NUL bytes.
const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

QString fixture(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::tempPath() + "/" + name;
    if (!testsupport::writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

struct Decoded {
    // The defaults are values the tests do not expect from a decoding, so a result that was never
    // filled in does not pass for a good one. An empty file, for instance, must give 0 invalid
    // characters, not -1.
    CODE_ID code = CODE_UNKNOWN;
    QString text;
    bool hasErrors = false;
    int invalid = -1;
};

// Passing CODE_DETECT asks for detection, any other code names the encoding. The code in the
// result is the one finally used, which can differ from the one passed in.
Decoded decodeFile(const QString& path, CODE_ID code)
{
    Decoded d;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    d.code = CmpareMode::scanFileOutPut(file, code, path, d.text, d.hasErrors, &d.invalid);
    return d;
}

QByteArray conv(const char* text, const char* to)
{
    return testsupport::iconv(text, "UTF-8", to);
}

// Repeats bytes to at least `size` bytes, whole copies only.
QByteArray repeated(const QByteArray& bytes, int size)
{
    return bytes.repeated(size / bytes.size() + 1);
}

} // namespace

class TestCmpareMode : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void detectsRealText_data();
    void detectsRealText();
    void smallAndOddFiles_data();
    void smallAndOddFiles();
    void emptyFileWhateverTheEncoding();
    void namedEncodingKeepsEveryByte_data();
    void namedEncodingKeepsEveryByte();
    void manyInvalidFallBackToGbk();
    void fewInvalidGiveTheDefault();
    void invalidUtf8StaysWithItsErrors();
    void cutLastCharacterIsReported();
    void nothingDetectedUsesTheDefault();
    void detectionReadsOnlyItsSample();
    void compareSides();
    void fileCutShortDuringTheCompare();
    void utf16LeBlocks();
    void recognizesLines_data();
    void recognizesLines();
};

// QTest runs this after every test function and data row, also after a failed one. The three
// settings are static, so a value changed in fewInvalidGiveTheDefault,
// nothingDetectedUsesTheDefault or recognizesLines would otherwise affect the tests that follow.
void TestCmpareMode::cleanup()
{
    Encode::s_openFileDefCode = UTF8_NOBOM;
    Encode::s_firstCheckCode = UTF8_NOBOM;
    Encode::s_secondCheckCode = GBK;
}

void TestCmpareMode::detectsRealText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CODE_ID>("code");
    struct Row {
        const char* tag;
        const char* text;
        const char* charset;
        const char* mark;
        CODE_ID code;
    };
    // Some rows expect a relative of the charset used for writing: GB18030 text is reported as GBK
    // and BIG5-HKSCS as BIG5. The marks are given separately because iconv adds none for the names
    // that state a byte order.
    const Row rows[] = {
        {"simplified utf-8", kSimplifiedChinese, "UTF-8", "", UTF8_NOBOM},
        {"simplified utf-8 mark", kSimplifiedChinese, "UTF-8", "\xEF\xBB\xBF", UTF8_BOM},
        {"simplified gbk", kSimplifiedChinese, "GBK", "", GBK},
        {"simplified gb18030", kSimplifiedChinese, "GB18030", "", GBK},
        {"simplified utf-16le mark", kSimplifiedChinese, "UTF-16LE", "\xFF\xFE", UNICODE_LE},
        {"simplified utf-16be mark", kSimplifiedChinese, "UTF-16BE", "\xFE\xFF", UNICODE_BE},
        {"traditional big5", kTraditionalChinese, "BIG5", "", BIG5},
        {"traditional big5-hkscs", kTraditionalChinese, "BIG5-HKSCS", "", BIG5},
        {"traditional utf-8", kTraditionalChinese, "UTF-8", "", UTF8_NOBOM},
        {"japanese shift-jis", kJapanese, "SHIFT_JIS", "", SHIFT_JIS},
        {"japanese euc-jp", kJapanese, "EUC-JP", "", EUC_JP},
        {"japanese utf-8", kJapanese, "UTF-8", "", UTF8_NOBOM},
        {"korean euc-kr", kKorean, "EUC-KR", "", EUC_KR},
        {"korean utf-8", kKorean, "UTF-8", "", UTF8_NOBOM},
        {"russian koi8-r", kRussian, "KOI8-R", "", KOI8_R},
        {"russian ibm 866", kRussian, "CP866", "", IBM_866},
        {"russian utf-8", kRussian, "UTF-8", "", UTF8_NOBOM},
        {"thai tis-620", kThai, "TIS-620", "", TIS_620},
        {"czech windows-1250", kCzech, "CP1250", "", WINDOWS_1250},
        {"polish windows-1250", kPolish, "CP1250", "", WINDOWS_1250},
        {"ascii", kEnglish, "ASCII", "", UTF8_NOBOM},
        // Short UTF-8 that the detector alone names IBM852 and ISO-8859-1.
        {"short german utf-8", "Straße", "UTF-8", "", UTF8_NOBOM},
        {"short german utf-8, one word", "schön", "UTF-8", "", UTF8_NOBOM},
        // The detector calls this "ASCII"; its NUL bytes leave it to the UTF-16LE guess.
        {"english utf-16le without mark", kEnglish, "UTF-16LE", "", UNICODE_LE_NOBOM},
    };
    // The text column holds the text without the mark, so the decoding has to remove it. No mark
    // contains a NUL byte, so building it from a C string loses nothing.
    for (const Row& r : rows)
        QTest::newRow(r.tag) << QString::fromUtf8(r.text) << QByteArray(r.mark) + conv(r.text, r.charset) << r.code;
}

void TestCmpareMode::detectsRealText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(CODE_ID, code);
    // Records and the decoding read UTF-16LE without a mark as UTF-16LE.
    const CODE_ID read = code == UNICODE_LE_NOBOM ? UNICODE_LE : code;
    const QString path = fixture("sample", bytes);

    QCOMPARE(CmpareMode::getFileEncodeType(u(bytes), bytes.size()), code);
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, 200), code);
    QCOMPARE(CmpareMode::getTextFileEncodeType(u(bytes), bytes.size(), path, true), read);
    QCOMPARE(CmpareMode::getTextFileEncodeTypePrecise(u(bytes), bytes.size(), path, true), read);

    const Decoded d = decodeFile(path, CODE_DETECT);
    QCOMPARE(d.code, read);
    // A wrong encoding could still decode to something, so the text must also match the original
    // exactly and without errors.
    QVERIFY(!d.hasErrors);
    QCOMPARE(d.text, text);
}

void TestCmpareMode::smallAndOddFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CODE_ID>("inMemory"); // getFileEncodeType
    QTest::addColumn<CODE_ID>("byPath");   // getTextFileEncodeType, path form
    QTest::addColumn<CODE_ID>("decodedAs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasErrors");
    // The three ways of asking differ on tiny input: the buffer form names an encoding for a
    // single byte, the path form answers CODE_DETECT, and the decoding settles on UTF8_NOBOM.
    QTest::newRow("one byte") << QByteArray("A") << UTF8_NOBOM << CODE_DETECT << UTF8_NOBOM << "A" << false;
    QTest::newRow("mark FF FE only") << QByteArray("\xFF\xFE") << UNICODE_LE << CODE_DETECT << UNICODE_LE << "" << false;
    // The length is passed explicitly because a C string would end at the first NUL byte.
    QTest::newRow("utf-16le guess") << QByteArray("A\0B\0", 4) << UNICODE_LE_NOBOM << UNICODE_LE_NOBOM << UNICODE_LE
                                    << "AB" << false;
    // The guess covers only the little-endian order. With the NUL bytes first nothing is named,
    // and the default UTF-8 decoding keeps each NUL as a character, without an error.
    QTest::newRow("utf-16be shape") << QByteArray("\0A\0B", 4) << CODE_DETECT << CODE_DETECT << UTF8_NOBOM
                                    << QString::fromLatin1("\0A\0B", 4) << false;
    // Five bytes cannot be whole UTF-16 units, so the trailing C prevents the UTF-16LE guess that
    // the same first four bytes get above.
    QTest::newRow("odd length") << QByteArray("A\0B\0C", 5) << CODE_DETECT << CODE_DETECT << UTF8_NOBOM
                                << QString::fromLatin1("A\0B\0C", 5) << false;
    // Longer than the detector's first sample of a buffer, which names nothing for it.
    const QString chinese = QStringLiteral("Beijing\n") + QString::fromUtf8(kSimplifiedChinese).repeated(40);
    QTest::newRow("long utf-16le without mark")
        << conv(chinese.toUtf8().constData(), "UTF-16LE") << UNICODE_LE_NOBOM << UNICODE_LE_NOBOM << UNICODE_LE
        << chinese << false;
    // NUL bytes only after an ASCII first sample: that sample decides.
    const QByteArray asciiThenNul = QByteArray(12000, 'a') + QByteArray("b\0c\0", 4);
    QTest::newRow("nul after an ascii sample") << asciiThenNul << UTF8_NOBOM << UTF8_NOBOM << UTF8_NOBOM
                                               << QString::fromLatin1(asciiThenNul.constData(), asciiThenNul.size()) << false;
}

void TestCmpareMode::smallAndOddFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CODE_ID, inMemory);
    QFETCH(CODE_ID, byPath);
    QFETCH(CODE_ID, decodedAs);
    QFETCH(QString, text);
    QFETCH(bool, hasErrors);
    const QString path = fixture("small", bytes);
    QCOMPARE(CmpareMode::getFileEncodeType(u(bytes), bytes.size()), inMemory);
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, 1), byPath);
    const Decoded d = decodeFile(path, CODE_DETECT);
    QCOMPARE(d.code, decodedAs);
    QCOMPARE(d.text, text);
    QCOMPARE(d.hasErrors, hasErrors);
}

// With nothing to decode, a named encoding is not kept either: every request comes back as
// UTF8_NOBOM, with no errors and a count of 0.
void TestCmpareMode::emptyFileWhateverTheEncoding()
{
    const QString path = fixture("empty", QByteArray());
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, 200), CODE_DETECT);
    for (CODE_ID c : {CODE_DETECT, UTF8_BOM, UNICODE_LE, GBK}) {
        const Decoded d = decodeFile(path, c);
        QCOMPARE(d.code, UTF8_NOBOM);
        QVERIFY(d.text.isEmpty());
        QVERIFY(!d.hasErrors);
        QCOMPARE(d.invalid, 0);
    }
}

void TestCmpareMode::namedEncodingKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasErrors");
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and a, b and c are hex digits.
    QTest::newRow("utf-8 mark skipped") << QByteArray("\xEF\xBB\xBF" "abc") << UTF8_BOM << "abc" << false;
    // A first character whose encoding begins with the mark's first byte is not a mark.
    QTest::newRow("utf-8 without mark") << QByteArray("\xEF\xBC\x88" "abc") << UTF8_BOM
                                        << QString::fromUtf8(u8"（abc") << false;
    QTest::newRow("utf-16le mark skipped") << QByteArray("\xFF\xFE" "A\0", 4) << UNICODE_LE << "A" << false;
    // Only the mark goes: a U+FEFF after it is text.
    QTest::newRow("utf-8 mark, then U+FEFF") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a") << UTF8_BOM
                                             << QString(QChar(0xFEFF)) + "a" << false;
    QTest::newRow("utf-16le mark, then U+FEFF") << QByteArray("\xFF\xFE\xFF\xFE" "A\0", 6) << UNICODE_LE
                                                << QString(QChar(0xFEFF)) + "A" << false;
    // Naming the encoding without a mark makes the same three bytes text, so U+FEFF stays as the
    // first character. Under UTF8_BOM they would be skipped.
    QTest::newRow("utf-8 without mark, U+FEFF first") << QByteArray("\xEF\xBB\xBF" "a") << UTF8_NOBOM
                                                      << QString(QChar(0xFEFF)) + "a" << false;
    QTest::newRow("utf-16le without mark") << QByteArray("A\0B\0", 4) << UNICODE_LE << "AB" << false;
    QTest::newRow("two-byte utf-16le") << QByteArray("A\0", 2) << UNICODE_LE << "A" << false;
    // FE 01 starts with the same byte as the big-endian mark FE FF but is the character U+FE01, so
    // both bytes have to be checked before anything is skipped.
    QTest::newRow("utf-16be without mark") << QByteArray("\xFE\x01\0A", 4) << UNICODE_BE
                                           << QString::fromUtf8(u8"\uFE01A") << false;
    // A single byte is half a UTF-16 unit. It shows as one replacement character and sets the
    // error flag instead of disappearing.
    QTest::newRow("one byte as utf-16le") << QByteArray("A") << UNICODE_LE << QString(QChar(QChar::ReplacementCharacter))
                                          << true;
    // A named encoding is kept even when the bytes do not fit it.
    QTest::newRow("utf-8 read as gbk") << conv(kSimplifiedChinese, "UTF-8").left(9) << GBK
                                       << QString::fromUtf8(u8"鍖椾含鏄\uFFFD") << true;
}

void TestCmpareMode::namedEncodingKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CODE_ID, code);
    QFETCH(QString, text);
    QFETCH(bool, hasErrors);
    const Decoded d = decodeFile(fixture("named", bytes), code);
    // Unlike detection, a named encoding has no fall-back: the code must come back unchanged even
    // in the rows with errors.
    QCOMPARE(d.code, code);
    QCOMPARE(d.text, text);
    QCOMPARE(d.hasErrors, hasErrors);
}

// Detected as ASCII from the head, the GBK text further on is read as GBK.
void TestCmpareMode::manyInvalidFallBackToGbk()
{
    // At least 10000 bytes of ASCII fill the whole detection sample, so nothing of the GBK part is
    // seen before the decoding.
    const QByteArray head = repeated(kEnglish, 10000);
    const QString tail = QString::fromUtf8(kSimplifiedChinese).repeated(1000);
    const QString path = fixture("late-gbk", head + testsupport::iconv(tail.toUtf8(), "UTF-8", "GBK"));
    // Confirms the starting point: detection names UTF-8, so the GBK result below can come only
    // from the decoding step.
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, 200), UTF8_NOBOM);
    const Decoded d = decodeFile(path, CODE_DETECT);
    QCOMPARE(d.code, GBK);
    QVERIFY(!d.hasErrors);
    QCOMPARE(d.text, QString::fromLatin1(head) + tail);
}

void TestCmpareMode::fewInvalidGiveTheDefault()
{
    // Shift-JIS text with three bytes that are not Shift-JIS.
    QByteArray sjis = conv(kJapanese, "SHIFT_JIS");
    // The bad bytes stand between whole copies of the text, so each one is a single error. The
    // clean copies after them keep the errors few compared with the size.
    sjis = (sjis + "\xFF") + (sjis + "\xFF") + (sjis + "\xFF") + repeated(sjis, 9000);
    const QString path = fixture("sjis-3-invalid", sjis);
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, 200), SHIFT_JIS);

    Decoded d = decodeFile(path, CODE_DETECT);
    // Detection named Shift-JIS, but three errors in a file of this size make the decoding turn to
    // s_openFileDefCode.
    QCOMPARE(d.code, UTF8_NOBOM);
    QVERIFY(d.hasErrors);

    // With Shift-JIS as the default, the same fall-back leads back to it, and the count shows that
    // exactly the three inserted bytes were invalid.
    Encode::s_openFileDefCode = SHIFT_JIS;
    d = decodeFile(path, CODE_DETECT);
    QCOMPARE(d.code, SHIFT_JIS);
    QVERIFY(d.hasErrors);
    QCOMPARE(d.invalid, 3);
    // The default has to be UTF-8 again, or the Shift-JIS result for the big file could come from
    // the default instead of from detection.
    Encode::s_openFileDefCode = UTF8_NOBOM;

    // From 500000 bytes the detected encoding stays.
    const QString big = fixture("sjis-3-invalid-big", sjis + repeated(conv(kJapanese, "SHIFT_JIS"), 600000));
    d = decodeFile(big, CODE_DETECT);
    QCOMPARE(d.code, SHIFT_JIS);
    QVERIFY(d.hasErrors);
    QCOMPARE(d.invalid, 3);
}

void TestCmpareMode::invalidUtf8StaysWithItsErrors()
{
    const QByteArray utf8 = conv(kSimplifiedChinese, "UTF-8");
    // Inserting right after a newline keeps the bad byte between two whole characters. It becomes
    // one replacement character and the text on both sides is unchanged.
    const int at = utf8.indexOf('\n') + 1;
    const QString path = fixture("bad-utf8", utf8.left(at) + "\xFF" + utf8.mid(at));
    const Decoded d = decodeFile(path, CODE_DETECT);
    QCOMPARE(d.code, UTF8_NOBOM);
    QVERIFY(d.hasErrors);
    QCOMPARE(d.invalid, 1);
    QCOMPARE(d.text, QString::fromUtf8(utf8.left(at)) + QChar(QChar::ReplacementCharacter) + QString::fromUtf8(utf8.mid(at)));
}

// The file ends inside a character: it is not silently shortened.
void TestCmpareMode::cutLastCharacterIsReported()
{
    // E4 B8 are the first two bytes of a three-byte character. Together they count as one invalid
    // character and show as one replacement character, not two.
    const QByteArray utf8 = conv(kSimplifiedChinese, "UTF-8") + "\xE4\xB8";
    const Decoded d = decodeFile(fixture("cut", utf8), UTF8_NOBOM);
    QVERIFY(d.hasErrors);
    QCOMPARE(d.invalid, 1);
    QCOMPARE(d.text, QString::fromUtf8(kSimplifiedChinese) + QChar(QChar::ReplacementCharacter));
}

void TestCmpareMode::nothingDetectedUsesTheDefault()
{
    // UTF-16BE Chinese without a mark: the detector names nothing and the guess does not fit.
    const QByteArray bytes = conv(kSimplifiedChinese, "UTF-16BE");
    const QString path = fixture("nothing", bytes);
    // CODE_DETECT as an answer means that no encoding was recognized. The decoding then takes
    // s_openFileDefCode, set to UTF-16BE below so that the text can come out right.
    QCOMPARE(CmpareMode::getFileEncodeType(u(bytes), bytes.size()), CODE_DETECT);
    Encode::s_openFileDefCode = UNICODE_BE;
    const Decoded d = decodeFile(path, CODE_DETECT);
    QCOMPARE(d.code, UNICODE_BE);
    QVERIFY(!d.hasErrors);
    QCOMPARE(d.text, QString::fromUtf8(kSimplifiedChinese));
}

// Detection sees the first 10000 bytes of a file (500000 when asked), however big it is.
void TestCmpareMode::detectionReadsOnlyItsSample()
{
    const QByteArray head = repeated(kEnglish, 10000).left(10000);
    // More than 2 MiB of Shift-JIS follow the ASCII head, so an answer of UTF-8 shows that the
    // later part did not decide.
    const QByteArray bytes = head + repeated(conv(kJapanese, "SHIFT_JIS"), 2 << 20);
    const QString path = fixture("ascii-then-sjis", bytes);
    QByteArray got;
    QCOMPARE(CmpareMode::scanFileRealCode(path, 200, &got), UTF8_NOBOM);
    QCOMPARE(got, head);
    // With 1000 the sample grows to 500000 bytes and already contains Shift-JIS, yet the answer is
    // still that of the ASCII head. Of the calls in this test, only the one with -1 finds the
    // Shift-JIS.
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, 1000, &got), UTF8_NOBOM);
    QCOMPARE(got, bytes.left(500000));
    QCOMPARE(CmpareMode::getTextFileEncodeType(path, -1), SHIFT_JIS);
    // Passing the whole buffer changes nothing: both buffer forms still answer from its ASCII
    // beginning.
    QCOMPARE(CmpareMode::scanFileRealCode(u(bytes), bytes.size()), UTF8_NOBOM);
    QCOMPARE(CmpareMode::getTextFileEncodeType(u(bytes), bytes.size(), path, true), UTF8_NOBOM);
    QCOMPARE(CmpareMode::getTextFileEncodeType(QDir::tempPath() + "/missing", 200), CODE_DETECT);
}

void TestCmpareMode::compareSides()
{
    const QString left = fixture("left", conv(kEnglish, "UTF-16LE"));
    const QString right = fixture("right", conv(kSimplifiedChinese, "GB18030"));
    CmpareMode job(left, right);
    QCOMPARE(job.getTextFileEncodeType(PX_LEFT), UNICODE_LE);
    QCOMPARE(job.getTextFileEncodeType(PX_RIGHT), GBK);
    // A named code replaces the detection for that side, although the left file is really
    // UTF-16LE. CODE_DETECT leaves the right side to be detected as before.
    job.setCmpTextCode(EUC_JP, CODE_DETECT);
    QCOMPARE(job.getTextFileEncodeType(PX_LEFT), EUC_JP);
    QCOMPARE(job.getTextFileEncodeType(PX_RIGHT), GBK);

    // A missing and an empty file both give CODE_DETECT, so the answer does not tell them apart.
    CmpareMode missing(QDir::tempPath() + "/none", fixture("empty-side", QByteArray()));
    QCOMPARE(missing.getTextFileEncodeType(PX_LEFT), CODE_DETECT);
    QCOMPARE(missing.getTextFileEncodeType(PX_RIGHT), CODE_DETECT);
}

void TestCmpareMode::fileCutShortDuringTheCompare()
{
    // Another program empties a file between the start of a compare and its reading:
    // the compare goes on with what it read, instead of the process dying on a bus error.
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    const QString left = fixture("cut-left", text);
    const QString right = fixture("cut-right", text);
    // The order matters: the job is created while the left file is still full, the file is emptied
    // next, and only then does work() run.
    CmpareMode job(left, right);
    QFile cut(left);
    QVERIFY(cut.resize(0));
    BlockCompare cmp;
    job.work(&cmp);
    QStringList *l, *r;
    // getResult sets the two pointers to the line lists of the sides. Equal and non-empty lists
    // show that the left side kept its lines although its file now has 0 bytes.
    job.getResult(l, r);
    QCOMPARE(*l, *r);
    QVERIFY(!l->isEmpty());
}

void TestCmpareMode::utf16LeBlocks()
{
    QString text;
    const QByteArray marked("\xFF\xFE" "A\0B\0", 6);
    QVERIFY(CmpareMode::isUnicodeLeBomFile(u(marked), marked.size()));
    // The last argument asks for the mark to be skipped, so the six bytes give two characters.
    QVERIFY(CmpareMode::tranUnicodeLeToUtf8Bytes(u(marked), marked.size(), text, true));
    QCOMPARE(text, QString("AB"));
    // A block without a mark keeps its first character even when asked to skip one.
    const QByteArray plain("A\0B\0C", 5);
    QVERIFY(!CmpareMode::isUnicodeLeBomFile(u(plain), plain.size()));
    QVERIFY(CmpareMode::tranUnicodeLeToUtf8Bytes(u(plain), plain.size(), text, true));
    QCOMPARE(text, QString("AB"));
    // The byte is the first half of the mark, but with a length of 1 the second one must not be
    // read or assumed.
    QVERIFY(!CmpareMode::isUnicodeLeBomFile(u(marked), 1));
}

void TestCmpareMode::recognizesLines_data()
{
    QTest::addColumn<int>("lineNum");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CODE_ID>("first");   // first choice of the trials
    QTest::addColumn<bool>("clean");
    QTest::addColumn<CODE_ID>("code");    // the line's encoding afterwards (-2 before)
    QTest::addColumn<QByteArray>("left"); // the line's bytes afterwards
    QTest::addColumn<QString>("text");
    const QByteArray gbk = conv(u8"中文行\n", "GBK");
    QTest::newRow("line 0 with mark") << 0 << QByteArray("\xEF\xBB\xBF" "ab\n") << UTF8_NOBOM << true << UTF8_BOM
                                      << QByteArray("ab\n") << "ab\n";
    QTest::newRow("line 0 with mark, then U+FEFF") << 0 << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "ab\n") << UTF8_NOBOM
                                                   << true << UTF8_BOM << QByteArray("\xEF\xBB\xBF" "ab\n")
                                                   << QString(QChar(0xFEFF)) + "ab\n";
    QTest::newRow("later line beginning with U+FEFF") << 3 << QByteArray("\xEF\xBB\xBF" "ab\n") << UTF8_NOBOM << true
                                                      << UTF8_NOBOM << QByteArray("\xEF\xBB\xBF" "ab\n")
                                                      << QString(QChar(0xFEFF)) + "ab\n";
    // These bytes are not valid UTF-8, the first choice, so the second choice set in cleanup, GBK,
    // is tried and fits.
    QTest::newRow("line 0 gbk") << 0 << gbk << UTF8_NOBOM << true << GBK << gbk << QString::fromUtf8(u8"中文行\n");
    QTest::newRow("utf-8 line") << 3 << QByteArray(u8"é\n") << UTF8_NOBOM << true << UTF8_NOBOM
                                << QByteArray(u8"é\n") << QString::fromUtf8(u8"é\n");
    QTest::newRow("gbk line") << 3 << gbk << UTF8_NOBOM << true << GBK << gbk << QString::fromUtf8(u8"中文行\n");
    // FF fits neither UTF-8 nor GBK. The line is reported as not clean with CODE_DETECT, but it
    // still gets a text, with a replacement character for the bad byte.
    QTest::newRow("neither") << 3 << QByteArray("a\xFF\n") << UTF8_NOBOM << false << CODE_DETECT
                             << QByteArray("a\xFF\n") << QString("a") + QChar(QChar::ReplacementCharacter) + "\n";
    // Plain ASCII with Shift-JIS as first choice is also reported as not clean and without a code,
    // although its text comes out complete.
    QTest::newRow("other first choice") << 3 << QByteArray("ab\n") << SHIFT_JIS << false << CODE_DETECT
                                        << QByteArray("ab\n") << "ab\n";
}

void TestCmpareMode::recognizesLines()
{
    QFETCH(int, lineNum);
    QFETCH(QByteArray, bytes);
    QFETCH(CODE_ID, first);
    QFETCH(bool, clean);
    QFETCH(CODE_ID, code);
    QFETCH(QByteArray, left);
    QFETCH(QString, text);
    Encode::s_firstCheckCode = first;
    lineFileInfo_ line;
    line.lineNum = lineNum;
    QString got;
    // bytes is both input and output: the call may take a mark off its front, which is why it is
    // compared with the left column afterwards. QFETCH made a copy, so the data row itself is not
    // touched.
    QCOMPARE(CmpareMode::recognizeTextCode(bytes, line, got), clean);
    QCOMPARE(line.code, code);
    QCOMPARE(bytes, left);
    QCOMPARE(got, text);
}

QTEST_GUILESS_MAIN(TestCmpareMode)
#include "tst_cmparemode.moc"
