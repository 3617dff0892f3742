// engine-test
// Encoding identifiers, names, marks, trial decoding and the conversions of Encode.
#include "files/charsetdetector.h"
#include "files/encode.h"
#include "files/iconvtextcodec.h"
#include "files/icutextcodec.h"
#include "fuzzsupport.h"
#include "sampletexts.h"
#include "testsupport.h"

#include <QTest>
#include <QTextCodec>
#include <QTranslator>

// Checks Encode against fixed tables and against the bytes iconv produces. For a data-driven test,
// the _data method adds columns and rows, and the method of the same name runs once per row. The
// two declarations here let the enums travel as column values. Conversions return false on loss
// and report its size through an optional counter, which success leaves untouched, so tests preset
// it to a recognisable value. The trial encodings are static members of Encode, and the test that
// changes them puts them back.
Q_DECLARE_METATYPE(CODE_ID)
Q_DECLARE_METATYPE(PX_LINE_FORM)

static const unsigned char* u(const QByteArray& b)
{
    // The detection calls take unsigned bytes. The pointer is valid only while the array lives
    // unchanged.
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// Rows of a name and the code it gives.
static void addNameRows(std::initializer_list<std::pair<const char*, int>> rows)
{
    // Columns have to exist before the first row is added. The empty name is tagged "empty" so
    // that its row can be told apart in the test output.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    for (const auto& r : rows)
        QTest::newRow(r.first[0] ? r.first : "empty") << QString(r.first) << r.second;
}

// Text that GBK cannot hold: an emoji, CJK Extension B and Uyghur, all four bytes in GB18030.
static const char kBeyondGbk[] = u8"😀𠀀ئۇيغۇرچە";

class TestEncode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void invalidInputIsCounted_data();
    void invalidInputIsCounted();
    void names_data();
    void names();
    void codeByName_data();
    void codeByName();
    void displayNamesAreTranslated();
    void roundTrip_data();
    void roundTrip();
    void lossyEncoding_data();
    void lossyEncoding();
    void controlBytesKept_data();
    void controlBytesKept();
    void fuzzedTextsAreNeverLostSilently();
    void gb18030WritesGbkTextAsGbk();
    void decodingEdges();
    void markDetectionAndTrials_data();
    void markDetectionAndTrials();
    void trialsFollowTheChoices();
    void allAscii();
    void lineEndForms_data();
    void lineEndForms();
    void charsetNames_data();
    void charsetNames();

private:
    // Not a slot, so Qt Test does not run it as a test of its own.
    void restoreChoices();
};

// Every codec name the tables hand to the registry must resolve in this toolkit:
// a missing one would quietly read and write as UTF-8.
void TestEncode::initTestCase()
{
    const char* names[] = {"TSCII", "TIS-620", "Big5-HKSCS", "BIG5-HKSCS", "IBM866", "IBM 866", "Windows-1250",
                           "UTF16-LE", "UTF16-BE", "UTF-16LE", "UTF-16BE", "UTF-8", "GB18030", "GBK", "EUC-JP",
                           "Shift-JIS", "EUC-KR", "KOI8-R"};
    // Collects the names first, so that one run reports all missing codecs instead of stopping at
    // the first.
    QStringList missing;
    for (const char* n : names)
        if (!QTextCodec::codecForName(n))
            missing << n;
    QVERIFY2(missing.isEmpty(), qPrintable("codecs missing: " + missing.join(", ")));
    // Comparing pointers shows that both spellings lead to one codec object, not merely to two
    // that behave alike.
    QCOMPARE(QTextCodec::codecForName("IBM 866"), QTextCodec::codecForName("IBM866"));
    QCOMPARE(QTextCodec::codecForName("UTF16-LE"), QTextCodec::codecForName("UTF-16LE"));
    QCOMPARE(QTextCodec::codecForName("UTF16-BE"), QTextCodec::codecForName("UTF-16BE"));
    // These must come from our counting codecs, not the toolkit's own ones.
    for (const char* n : {"GB18030", "GBK", "EUC-JP", "Shift-JIS", "EUC-KR", "Big5-HKSCS"})
        QVERIFY2(dynamic_cast<IcuTextCodec*>(QTextCodec::codecForName(n)), n);
    QVERIFY(dynamic_cast<IconvTextCodec*>(QTextCodec::codecForName("TSCII")));
}

void TestEncode::invalidInputIsCounted_data()
{
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("invalid");
    // The two counts differ only for a character cut off at the end: a piece of a file may be
    // continued by the next piece, while the end of the file makes it invalid.
    QTest::addColumn<int>("invalidToEnd"); // when the bytes run to the end of their file
    // C3 opens a two-byte character, but 28 cannot continue it. Only C3 is invalid, and 28 stays
    // as "(".
    QTest::newRow("utf8 bad trail") << UTF8_NOBOM << QByteArray("\xC3\x28") << 1 << 1;
    // E4 B8 are the first two bytes of a three-byte character, hence 0 for a piece and 1 for a
    // whole file.
    QTest::newRow("utf8 cut character") << UTF8_NOBOM << QByteArray("a\xE4\xB8") << 0 << 1;
    // 81 is a lead byte that 20 cannot follow, and FF is no lead byte at all, which makes two
    // errors with the space between them kept.
    QTest::newRow("gb18030 bad trail") << GBK << QByteArray("\x81\x20\xFF") << 2 << 2;
    // Three bytes of a four-byte character are missing only their last one, so together they count
    // as one error at the end of the file.
    QTest::newRow("gb18030 cut four-byte") << GBK << QByteArray("a\x95\x32\x82") << 0 << 1;
    QTest::newRow("euc-jp") << EUC_JP << QByteArray("\xA1\x20") << 1 << 1;
    QTest::newRow("shift-jis") << SHIFT_JIS << QByteArray("\x81\x20\xA0") << 2 << 2;
    QTest::newRow("euc-kr") << EUC_KR << QByteArray("\xA1\x20") << 1 << 1;
    QTest::newRow("big5-hkscs") << BIG5 << QByteArray("\xFF\xFF") << 2 << 2;
    QTest::newRow("tscii") << TSCII << QByteArray("a\xFF") << 1 << 1;
}

void TestEncode::invalidInputIsCounted()
{
    QFETCH(CODE_ID, code);
    QFETCH(QByteArray, bytes);
    QFETCH(int, invalid);
    QFETCH(int, invalidToEnd);
    QString text;
    int count = 0;
    // The result is true exactly when nothing was counted, which here includes the rows with an
    // unfinished character.
    QCOMPARE(Encode::tranStrToUNICODE(code, bytes.constData(), bytes.size(), text, &count), invalid == 0);
    QCOMPARE(count, invalid);
    count = 0;
    // Each row holds something invalid once its bytes are the whole file, so this call fails for
    // all of them.
    QVERIFY(!Encode::tranWholeStrToUNICODE(code, bytes.constData(), bytes.size(), text, &count));
    QCOMPARE(count, invalidToEnd);
    // One replacement character stands for each counted error, so the text and the counter have to
    // agree.
    QCOMPARE(text.count(QChar(QChar::ReplacementCharacter)), invalidToEnd);
}

void TestEncode::names_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("comment");
    // The name the codec is looked up by, which can differ from the one shown: 4 is shown as GBK
    // but read as GB18030, and 14 is "IBM 866" in one and "IBM866" in the other.
    QTest::addColumn<QByteArray>("readName");
    QTest::addColumn<QByteArray>("mark");
    QTest::newRow("-3") << -3 << "unknown" << "Ignore" << QByteArray("UTF-8") << QByteArray();
    QTest::newRow("-2") << -2 << "unknown" << "UTF8" << QByteArray("unknown") << QByteArray();
    QTest::newRow("-1") << -1 << "unknown" << "unknown" << QByteArray("unknown") << QByteArray();
    QTest::newRow("0") << 0 << "UTF8" << "UTF8" << QByteArray("UTF-8") << QByteArray();
    QTest::newRow("1") << 1 << "UTF8-BOM" << "UTF8-BOM" << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("2") << 2 << "UTF16-LE" << "UTF16-LE" << QByteArray("UTF16-LE") << QByteArray("\xFF\xFE");
    QTest::newRow("3") << 3 << "UTF16-BE" << "UTF16-BE" << QByteArray("UTF16-BE") << QByteArray("\xFE\xFF");
    QTest::newRow("4") << 4 << "GBK" << "GB18030 (Simplified Chinese)" << QByteArray("GB18030") << QByteArray();
    QTest::newRow("5") << 5 << "EUC-JP" << "JISX0208 (Japan)" << QByteArray("EUC-JP") << QByteArray();
    QTest::newRow("6") << 6 << "Shift-JIS" << "Shift-JIS (Japan)" << QByteArray("Shift-JIS") << QByteArray();
    QTest::newRow("7") << 7 << "EUC-KR" << "EUC-KR (Korea)" << QByteArray("EUC-KR") << QByteArray();
    QTest::newRow("8") << 8 << "KOI8-R" << "KOI8-R (Russia)" << QByteArray("KOI8-R") << QByteArray();
    QTest::newRow("9") << 9 << "TSCII" << "TSCII" << QByteArray("TSCII") << QByteArray();
    QTest::newRow("10") << 10 << "TIS-620" << "TIS-620 (Thailand)" << QByteArray("TIS-620") << QByteArray();
    QTest::newRow("11") << 11 << "BIG5-HKSCS" << "Big5 (Traditional Chinese)" << QByteArray("Big5-HKSCS") << QByteArray();
    // 12 has no name to show, yet it has a codec of its own, UTF16-LE, and no mark.
    QTest::newRow("12") << 12 << "unknown" << "unknown" << QByteArray("UTF16-LE") << QByteArray();
    QTest::newRow("13") << 13 << "Windows-1250" << "Latin (Europe)" << QByteArray("Windows-1250") << QByteArray();
    QTest::newRow("14") << 14 << "IBM 866" << "(OEM 866)" << QByteArray("IBM866") << QByteArray();
    // 15 and -4 lie just outside the known values on either side and fall back to UTF-8.
    QTest::newRow("15") << 15 << "unknown" << "unknown" << QByteArray("UTF-8") << QByteArray();
    QTest::newRow("-4") << -4 << "unknown" << "unknown" << QByteArray("UTF-8") << QByteArray();
}

void TestEncode::names()
{
    QFETCH(int, code);
    QFETCH(QString, shortName);
    QFETCH(QString, comment);
    QFETCH(QByteArray, readName);
    QFETCH(QByteArray, mark);
    const CODE_ID c = CODE_ID(code);
    QCOMPARE(Encode::getCodeNameById(c), shortName);
    QCOMPARE(Encode::getCodeCommentNameById(c), comment);
    QCOMPARE(Encode::getQtCodecNameById(c), readName);
    QCOMPARE(Encode::getEncodeStartFlagByte(c), mark);
    // A codec comes back for each value in the table, even those whose codec name is "unknown", so
    // callers with such a value still get something to decode with.
    QVERIFY(getTextCodeByCode(c));
}

void TestEncode::codeByName_data()
{
    // The match is exact and case-sensitive: "UTF8" gives 0 but "utf8" gives -2. It is not the
    // inverse of getCodeNameById either: 11, 13 and 14 are shown as "BIG5-HKSCS", "Windows-1250"
    // and "IBM 866", and those spellings give -2 here.
    addNameRows({
        {"UTF8", 0}, {"UTF-8", 0}, {"UTF8-BOM", 1}, {"UTF16-LE", 2}, {"UTF16-BE", 3}, {"GBK", 4},
        {"GB18030", 4}, {"EUC-JP", 5}, {"Shift-JIS", 6}, {"EUC-KR", 7}, {"KOI8-R", 8}, {"TSCII", 9},
        {"TIS-620", 10}, {"BIG5", 11}, {"Big5-HKSCS", 11}, {"IBM866", 14},
        // Names outside the table ask for detection.
        {"IBM 866", -2}, {"BIG5-HKSCS", -2}, {"Windows-1250", -2}, {"utf8", -2}, {"unknown", -2}, {"", -2},
    });
}

void TestEncode::codeByName()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(int(Encode::getCodeByName(name)), code);
}

void TestEncode::displayNamesAreTranslated()
{
    QTranslator translator;
    QVERIFY(translator.load(":/parivex_zh.qm"));
    // The names are translated when they are asked for, not once at start, so installing a
    // translator changes the result of the very next call.
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(Encode::getCodeCommentNameById(CODE_NONE), QString::fromUtf8("忽略"));
    QCOMPARE(Encode::getCodeCommentNameById(GBK), QString::fromUtf8("GB18030（简体中文）"));
    QCOMPARE(Encode::getCodeCommentNameById(BIG5), QString::fromUtf8("Big5（繁体中文）"));
    // Technical names such as this one stay the same in the Chinese translation.
    QCOMPARE(Encode::getCodeCommentNameById(UTF8_BOM), QString("UTF8-BOM"));
    // Removed before the last check, which expects the English name again and so shows that no
    // translated name was kept.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(Encode::getCodeCommentNameById(GBK), QString("GB18030 (Simplified Chinese)"));
}

void TestEncode::roundTrip_data()
{
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<QByteArray>("iconvName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withMark");
    // Plain Chinese goes to encodings that may lack the emoji text; the latter is added where the
    // encoding covers all of Unicode.
    const QString zh = QString::fromUtf8(kSimplifiedChinese);
    const QString emoji = QString::fromUtf8(kBeyondGbk);
    struct Row {
        const char* tag;
        CODE_ID code;
        const char* iconvName;
        QString text;
        bool withMark;
    };
    // The rows cover values -3 to 15. The negative ones and 15 are compared with UTF-8, their
    // fallback. UTF8_BOM and the UTF-16 values come with and without a mark, because the caller's
    // flag, not the value alone, decides whether one is written.
    const Row rows[] = {
        {"-3 none", CODE_NONE, "UTF-8", zh, false},
        {"-2 detect", CODE_DETECT, "UTF-8", zh, false},
        {"-1 unknown", CODE_UNKNOWN, "UTF-8", zh, false},
        {"0 utf8", UTF8_NOBOM, "UTF-8", zh + emoji, false},
        {"1 utf8 with mark", UTF8_BOM, "UTF-8", zh + emoji, true},
        {"1 utf8 without mark", UTF8_BOM, "UTF-8", zh, false},
        {"2 utf16le with mark", UNICODE_LE, "UTF-16LE", zh + emoji, true},
        {"2 utf16le without mark", UNICODE_LE, "UTF-16LE", zh + emoji, false},
        {"3 utf16be with mark", UNICODE_BE, "UTF-16BE", zh + emoji, true},
        {"3 utf16be without mark", UNICODE_BE, "UTF-16BE", zh, false},
        {"4 gb18030", GBK, "GB18030", zh + emoji, false},
        {"5 euc-jp", EUC_JP, "EUC-JP", QString::fromUtf8(kJapanese), false},
        {"6 shift-jis", SHIFT_JIS, "SHIFT_JIS", QString::fromUtf8(kJapanese), false},
        {"7 euc-kr", EUC_KR, "EUC-KR", QString::fromUtf8(kKorean), false},
        {"8 koi8-r", KOI8_R, "KOI8-R", QString::fromUtf8(kRussian), false},
        {"9 tscii", TSCII, "TSCII", QString::fromUtf8(u8"தமிழ் ஒரு செம்மொழி ஆகும்.\n"), false},
        {"10 tis-620", TIS_620, "TIS-620", QString::fromUtf8(kThai), false},
        {"11 big5-hkscs", BIG5, "BIG5-HKSCS", QString::fromUtf8(kTraditionalChinese), false},
        {"12 utf16le guess", UNICODE_LE_NOBOM, "UTF-16LE", zh + emoji, false},
        {"13 windows-1250", WINDOWS_1250, "CP1250", QString::fromUtf8(kCzech) + QString::fromUtf8(kPolish), false},
        {"14 ibm 866", IBM_866, "CP866", QString::fromUtf8(kRussian), false},
        {"15 outside", CODE_ID(15), "UTF-8", zh, false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.tag) << r.code << QByteArray(r.iconvName) << r.text << r.withMark;
}

// Encoding then decoding gives the text; decoding the bytes iconv makes and encoding
// them again gives those bytes.
void TestEncode::roundTrip()
{
    QFETCH(CODE_ID, code);
    QFETCH(QByteArray, iconvName);
    QFETCH(QString, text);
    QFETCH(bool, withMark);
    const QByteArray mark = withMark ? Encode::getEncodeStartFlagByte(code) : QByteArray();
    // Guards the table itself: a row asking for a mark from an encoding that has none would fail
    // here instead of testing nothing.
    QCOMPARE(mark.isEmpty(), !withMark);
    const QByteArray expected = mark + testsupport::iconv(text.toUtf8(), "UTF-8", iconvName.constData());

    QByteArray bytes;
    // A lossless conversion leaves the counter alone, so -1 has to survive the call.
    int lossy = -1;
    QVERIFY(Encode::tranUNICODEToStr(code, text, bytes, withMark, &lossy));
    QCOMPARE(lossy, -1);
    // Compared as hex so that a failure prints readable bytes. Since both sides are equal,
    // decoding the expected bytes below also covers those Encode wrote.
    QCOMPARE(bytes.toHex(), expected.toHex());

    // The readers skip the mark themselves; decoding keeps a U+FEFF as text.
    QString decoded;
    // The part after the mark: with the three-byte UTF-8 mark the body starts at index 3, and
    // without a mark it is all the bytes.
    const QByteArray body = expected.mid(mark.size());
    QVERIFY(Encode::tranWholeStrToUNICODE(code, body.constData(), body.size(), decoded));
    QCOMPARE(decoded, text);
    if (withMark) {
        QVERIFY(Encode::tranWholeStrToUNICODE(code, expected.constData(), expected.size(), decoded));
        QCOMPARE(decoded, QChar(0xFEFF) + text);
    }
}

void TestEncode::controlBytesKept_data()
{
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<QByteArray>("iconvName");
    QTest::addColumn<bool>("decode");
    // UTF-16 is left out, since a control character takes two bytes there and would not equal its
    // ASCII byte. The second member is the name iconv knows.
    const std::pair<CODE_ID, const char*> codes[] = {
        {UTF8_NOBOM, "UTF-8"}, {GBK, "GB18030"}, {EUC_JP, "EUC-JP"}, {SHIFT_JIS, "SHIFT_JIS"},
        {EUC_KR, "EUC-KR"}, {KOI8_R, "KOI8-R"}, {TSCII, "TSCII"}, {TIS_620, "TIS-620"},
        {BIG5, "BIG5-HKSCS"}, {WINDOWS_1250, "CP1250"}, {IBM_866, "CP866"},
    };
    for (const auto& c : codes) {
        // Both directions are separate rows, because a table may be right one way and swapped the
        // other; eleven encodings give 22 rows.
        for (bool decode : {true, false})
            QTest::newRow(qPrintable(QString("%1 %2").arg(c.second, decode ? "to text" : "from text")))
                << c.first << QByteArray(c.second) << decode;
    }
}

// ASCII control bytes are themselves in every encoding whose lower half is
// ASCII, as iconv has them; some IBM tables of ICU rotate 1A, 1C and 7F.
void TestEncode::controlBytesKept()
{
    QFETCH(CODE_ID, code);
    QFETCH(QByteArray, iconvName);
    QFETCH(bool, decode);
    QByteArray controls;
    // The first byte is zero, so all the calls below pass the length along with the pointer; a C
    // string would end before it began.
    for (int c = 0; c < 0x20; ++c)
        controls.append(char(c));
    controls.append('\x7F');
    // Puts the bytes that are easily swapped between letters too. The literal is split before B,
    // because \x7FB would be read as one hex escape.
    controls.append("A\x1A\x1C\x7F" "B");
    const QString text = QString::fromLatin1(controls.constData(), controls.size());
    if (decode) {
        // Confirms first that iconv keeps these bytes, so the expectation rests on the reference
        // and not just on the test.
        QCOMPARE(testsupport::iconv(controls, iconvName.constData(), "UTF-8").toHex(' '), controls.toHex(' '));
        QString decoded;
        QVERIFY(Encode::tranWholeStrToUNICODE(code, controls.constData(), controls.size(), decoded));
        QCOMPARE(decoded.toUtf8().toHex(' '), controls.toHex(' '));
    } else {
        const QByteArray expected = testsupport::iconv(controls, "UTF-8", iconvName.constData());
        QCOMPARE(expected.toHex(' '), controls.toHex(' '));
        QByteArray bytes;
        int lossy = -1;
        QVERIFY(Encode::tranUNICODEToStr(code, text, bytes, false, &lossy));
        QCOMPARE(lossy, -1);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }
}

void TestEncode::lossyEncoding_data()
{
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lossy");
    // Four characters, of which the last two take a surrogate pair each. Losses count characters,
    // not UTF-16 units: KOI8-R holds only the "a", which makes 3 and not 5.
    const QString s = QString::fromUtf8(u8"a€😀𠀀");
    QTest::newRow("koi8-r") << KOI8_R << s << 3;
    QTest::newRow("ibm 866") << IBM_866 << s << 3;
    QTest::newRow("shift-jis") << SHIFT_JIS << s << 3;
    QTest::newRow("euc-jp") << EUC_JP << s << 3;
    QTest::newRow("big5-hkscs") << BIG5 << s << 2;
    // Windows-1250 has the euro sign, so only the last two characters are lost.
    QTest::newRow("windows-1250") << WINDOWS_1250 << s << 2;
    QTest::newRow("gb18030 holds it all") << GBK << s << 0;
    QTest::newRow("utf-16 holds it all") << UNICODE_LE << s << 0;
    // Half a surrogate pair is no character, so even encodings that cover all of Unicode have to
    // report it.
    QTest::newRow("utf-8 lone surrogate") << UTF8_NOBOM << (QString("x") + QChar(0xDC00) + "y") << 1;
    QTest::newRow("gb18030 lone surrogate") << GBK << (QString("x") + QChar(0xDC00) + "y") << 1;
    // With no text after it, the waiting high half has to be counted when the conversion ends, not
    // silently dropped.
    QTest::newRow("utf-8 high surrogate at the end") << UTF8_NOBOM << (QString("x") + QChar(0xD83D)) << 1;
    // Characters a codec writes without counting them, as bytes that read
    // back as something else or as nothing: found only by reading back.
    QTest::newRow("big5-hkscs private use") << BIG5 << QString::fromUtf8(u8"a\uE000b") << 1;
    QTest::newRow("shift-jis U+F86F") << SHIFT_JIS << QString::fromUtf8(u8"No\uF86F") << 1;
    // Two tag characters are affected, but the expected count is 1, so such a count tells that
    // there was a loss rather than how many characters it hit.
    QTest::newRow("tscii tag characters") << TSCII << QString::fromUtf8(u8"a\U000E0041\U000E007Fb") << 1;
    // TSCII stores this vowel sign ahead of its consonant. Text already in that order therefore
    // reads back with the two swapped; the "tscii text" row has them in the Unicode order and
    // survives.
    QTest::newRow("tscii vowel sign before its consonant") << TSCII << QString::fromUtf8(u8"\u0BC6\u0B95") << 1;
    // The same scripts that survive the trip.
    QTest::newRow("big5-hkscs text") << BIG5 << QString::fromUtf8(kTraditionalChinese) << 0;
    QTest::newRow("shift-jis text") << SHIFT_JIS << QString::fromUtf8(u8"\u65E5\u672C\u2116") << 0;
    QTest::newRow("tscii text") << TSCII << QString::fromUtf8(u8"\u0B95\u0BC6\u0B9F") << 0;
}

void TestEncode::lossyEncoding()
{
    QFETCH(CODE_ID, code);
    QFETCH(QString, text);
    QFETCH(int, lossy);
    QByteArray bytes;
    int count = 0;
    QCOMPARE(Encode::tranUNICODEToStr(code, text, bytes, false, &count), lossy == 0);
    QCOMPARE(count, lossy);
    // The same call without a counter: the result alone has to reveal the loss to a caller that
    // passes none.
    QCOMPARE(Encode::tranUNICODEToStr(code, text, bytes, false), lossy == 0);
}

// Seeded texts of characters from many scripts, private use, tags, lone
// surrogates, marks and the characters that once went silently wrong: in
// every encoding a save either reports a loss or the bytes read back as
// the text; and random bytes decode without harm.
void TestEncode::fuzzedTextsAreNeverLostSilently()
{
    QVector<uint> seeds;
    for (const QByteArray& line : fuzz::corpusLines("lossy.txt")) {
        const QList<QByteArray> fields = line.split(' ');
        // Starts at 1 because the first field of a corpus line is not a code point; the others are
        // read as hex.
        for (int i = 1; i < fields.size(); ++i)
            seeds << fields.at(i).toUInt(nullptr, 16);
    }
    // An empty corpus would leave nothing to draw from below, where an index is chosen within the
    // size of this list.
    QVERIFY(!seeds.isEmpty());
    // Each pool covers first up to, but not including, first + count: 0x20 with 0x5F gives 20 to
    // 7E, and the last pool is exactly the surrogates D800 to DFFF.
    const struct {
        uint first;
        uint count;
    } pools[] = {{0x20, 0x5F}, {0xA0, 0x160}, {0x400, 0x60}, {0xB80, 0x80}, {0xE00, 0x60}, {0x3000, 0x100},
                 {0x4E00, 0x5200}, {0xAC00, 0x2BA4}, {0xE000, 0x1900}, {0xF900, 0x200}, {0xFE00, 0x200},
                 {0x1F600, 0x50}, {0x20000, 0x800}, {0xE0000, 0x80}, {0xD800, 0x800}};
    // The fixed seed makes each run draw the same texts, so the case number in a failure message
    // can be reproduced.
    QRandomGenerator gen(fuzz::kSeed);
    for (int i = 0; i < 300; ++i) {
        // Mostly one script a text, so that the encodings of that script hold it.
        QString text;
        const int script = int(gen.bounded(int(std::size(pools))));
        // Gives 1 to 12 characters, so a text is never empty.
        for (int n = 1 + int(gen.bounded(12)); n > 0; --n) {
            uint cp;
            // Of eight outcomes, 0 takes a corpus character, 1 takes any pool, and the other six
            // stay with the script chosen for this text.
            const int roll = int(gen.bounded(8));
            if (roll == 0) {
                cp = seeds.at(int(gen.bounded(seeds.size())));
            } else {
                const auto& pool = pools[roll == 1 ? gen.bounded(int(std::size(pools))) : script];
                cp = pool.first + gen.bounded(pool.count);
            }
            // fromUcs4 expects whole code points, so a surrogate is appended as a single UTF-16
            // unit.
            if (cp >= 0xD800 && cp < 0xE000)
                text += QChar(ushort(cp)); // a lone surrogate
            else
                text += QString::fromUcs4(&cp, 1);
        }
        for (int code = UTF8_NOBOM; code <= IBM_866; ++code) {
            QByteArray bytes;
            // A reported loss is an allowed outcome. Only a claimed success is held to the promise
            // that the bytes read back unchanged.
            if (!Encode::tranUNICODEToStr(CODE_ID(code), text, bytes, false))
                continue;
            QString back;
            // The result is not looked at, since the comparison with the original text decides.
            Encode::tranWholeStrToUNICODE(CODE_ID(code), bytes.constData(), bytes.size(), back);
            QVERIFY2(back == text, qPrintable(QString("case %1, code %2: %3").arg(i).arg(code)
                                                  .arg(QString(text.toUtf8().toHex()))));
        }
        QByteArray noise(int(gen.bounded(64)), Qt::Uninitialized);
        for (char& c : noise)
            c = char(gen.bounded(256));
        // Goes from -3 to 15, wider than the loop above, so the special values and one past the
        // end also meet random bytes.
        for (int code = CODE_NONE; code <= IBM_866 + 1; ++code) {
            QString decoded;
            int invalid = 0;
            // Success has to leave the counter at 0; failure has to be explained by a positive
            // count or by no text at all.
            if (Encode::tranWholeStrToUNICODE(CODE_ID(code), noise.constData(), noise.size(), decoded, &invalid))
                QCOMPARE(invalid, 0);
            else
                QVERIFY(invalid > 0 || decoded.isEmpty());
        }
    }
}

// Value 4 is written with GB18030: GBK text keeps its GBK bytes, the rest round-trips.
void TestEncode::gb18030WritesGbkTextAsGbk()
{
    const QString zh = QString::fromUtf8(kSimplifiedChinese);
    QByteArray bytes;
    QVERIFY(Encode::tranUNICODEToStr(GBK, zh, bytes, false));
    // GB18030 extends GBK and keeps its two-byte codes, so for text GBK can hold the two outputs
    // have to be identical.
    QCOMPARE(bytes, testsupport::iconv(zh.toUtf8(), "UTF-8", "GBK"));

    const QString beyond = QString::fromUtf8(kBeyondGbk);
    // A mark is asked for, but this encoding has none, so the output still begins with the first
    // character.
    QVERIFY(Encode::tranUNICODEToStr(GBK, beyond, bytes, true));
    QCOMPARE(bytes.left(8).toHex(), QByteArray("9439fc3695328236")); // 😀 and 𠀀, four bytes each
    QString back;
    QVERIFY(Encode::tranStrToUNICODE(GBK, bytes.constData(), bytes.size(), back));
    QCOMPARE(back, beyond);
}

void TestEncode::decodingEdges()
{
    QString text = "kept";
    int count = 7;
    // A negative length is refused before anything is written: the text and the counter both keep
    // their old values.
    QVERIFY(!Encode::tranStrToUNICODE(UTF8_NOBOM, "abc", -1, text, &count));
    QCOMPARE(text, QString("kept"));
    QCOMPARE(count, 7);
    // Empty input is a success, unlike a negative length: it clears the text and leaves the
    // counter at 7.
    QVERIFY(Encode::tranStrToUNICODE(GBK, "", 0, text, &count));
    QVERIFY(text.isEmpty());
    QCOMPARE(count, 7);
    // The counter may be null, and a failed decode still delivers text, with the bad byte replaced
    // and the good one kept.
    QVERIFY(!Encode::tranStrToUNICODE(UTF8_NOBOM, "\xC3\x28", 2, text, nullptr));
    QCOMPARE(text, QString(QChar(QChar::ReplacementCharacter)) + "(");

    // Unknown values and -2 read as UTF-8, 12 as UTF-16LE; 13 reads as Windows-1250.
    for (CODE_ID c : {CODE_DETECT, CODE_UNKNOWN, CODE_ID(40)}) {
        QVERIFY(Encode::tranStrToUNICODE(c, "\xC3\xA9", 2, text));
        QCOMPARE(text, QString::fromUtf8(u8"é"));
    }
    // The length is given because the second byte is zero. Low byte first, E9 00 is U+00E9 and 2D
    // 4E is U+4E2D.
    QVERIFY(Encode::tranStrToUNICODE(UNICODE_LE_NOBOM, "\xE9\x00\x2D\x4E", 4, text));
    QCOMPARE(text, QString::fromUtf8(u8"é中"));
    QVERIFY(Encode::tranStrToUNICODE(WINDOWS_1250, "\x9A\xE8", 2, text));
    QCOMPARE(text, QString::fromUtf8(u8"šč"));

    // The same two bytes are one character in GBK but invalid in UTF-8, where D0 cannot continue
    // the character D6 opens.
    QVERIFY(Encode::tranGbkToUNICODE("\xD6\xD0", 2, text));
    QCOMPARE(text, QString::fromUtf8(u8"中"));
    QVERIFY(!Encode::tranUtf8ToUNICODE("\xD6\xD0", 2, text));
}

void TestEncode::markDetectionAndTrials_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("text"); // the trial decoding, when there is one
    const QString zh = QString::fromUtf8(kSimplifiedChinese);
    // An empty text column means that no decoded text is compared. Rows with a mark never reach
    // the trials, so they have none.
    QTest::newRow("utf8 mark only") << QByteArray("\xEF\xBB\xBF") << 1 << 3 << QString();
    // The explicit length keeps the zero byte, at which a C string would end.
    QTest::newRow("utf16le mark") << QByteArray("\xFF\xFE\x41\x00", 4) << 2 << 2 << QString();
    QTest::newRow("utf16be mark") << QByteArray("\xFE\xFF\x00\x41", 4) << 3 << 2 << QString();
    // Half a mark is not skipped: the byte stays part of the data, and as FF fits neither UTF-8
    // nor GBK the answer is -1.
    QTest::newRow("cut utf16le mark") << QByteArray("\xFF") << -1 << 0 << QString();
    QTest::newRow("ascii") << QByteArray("abc") << 0 << 0 << QString("abc");
    QTest::newRow("gbk chinese") << testsupport::iconv(zh.toUtf8(), "UTF-8", "GBK") << 4 << 0 << zh;
    // Even when both trials fail the text is filled, with a replacement character for the bad
    // byte.
    QTest::newRow("neither") << QByteArray("a\xFF") << -1 << 0
                             << QString("a") + QChar(QChar::ReplacementCharacter);
}

void TestEncode::markDetectionAndTrials()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(int, skip);
    QFETCH(QString, text);
    // Starts at -1 so that the comparison also proves that the call writes 0 when there is no
    // mark.
    int gotSkip = -1;
    QCOMPARE(int(Encode::DetectEncode(u(bytes), bytes.size(), gotSkip)), code);
    QCOMPARE(gotSkip, skip);
    // Without a mark both functions have to name the same encoding, so the same column serves for
    // either.
    if (skip == 0) {
        QString got;
        QCOMPARE(int(Encode::CheckUnicodeWithoutBOM(u(bytes), bytes.size(), got)), code);
        if (!text.isEmpty())
            QCOMPARE(got, text);
    }
}

void TestEncode::trialsFollowTheChoices()
{
    const QByteArray sjis = testsupport::iconv(kJapanese, "UTF-8", "SHIFT_JIS");
    // The Japanese bytes have to fail as Big5 for the second choice to be reached, so the result
    // shows that both settings are used and in which order.
    Encode::s_firstCheckCode = BIG5;
    Encode::s_secondCheckCode = SHIFT_JIS;
    QString text;
    QCOMPARE(Encode::CheckUnicodeWithoutBOM(u(sjis), sjis.size(), text), SHIFT_JIS);
    QCOMPARE(text, QString::fromUtf8(kJapanese));
    // The choices outlive this test, so they are put back for anything that runs later in the same
    // program.
    restoreChoices();
}

void TestEncode::restoreChoices()
{
    // UTF-8 before GBK is the pair markDetectionAndTrials counts on: plain ASCII fits both, and
    // the first choice gives it the value 0.
    Encode::s_firstCheckCode = UTF8_NOBOM;
    Encode::s_secondCheckCode = GBK;
}

void TestEncode::allAscii()
{
    // 7F is the last ASCII value and 80 the first beyond it, so lengths 3 and 4 fall on either
    // side of the limit.
    const unsigned char text[] = {'a', 'b', 0x7F, 0x80};
    QVERIFY(Encode::CheckTextIsAllAscii(text, 0));
    // A length of zero or less leaves nothing to object to, and so counts as all ASCII.
    QVERIFY(Encode::CheckTextIsAllAscii(text, -5));
    QVERIFY(Encode::CheckTextIsAllAscii(text, 3));
    QVERIFY(!Encode::CheckTextIsAllAscii(text, 4));
}

void TestEncode::lineEndForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PX_LINE_FORM>("form");
    QTest::newRow("lf") << "a\nb\n" << UNIX_LINE;
    QTest::newRow("cr lf") << "a\r\nb\r\n" << DOS_LINE;
    QTest::newRow("cr only") << "a\rb\rc" << MAC_LINE;
    // A CR decides only when the text has no LF at all; here the one LF outweighs the CR before
    // it.
    QTest::newRow("lf decides over cr") << "a\rb\nc" << UNIX_LINE;
    // The LF is at index 0, where no character comes before it that could be a CR.
    QTest::newRow("leading lf alone") << "\nabc" << UNIX_LINE;
    // Text without any line end, like empty text, gets the Unix form as its default.
    QTest::newRow("no line end") << "abc" << UNIX_LINE;
    QTest::newRow("empty") << "" << UNIX_LINE;
}

void TestEncode::lineEndForms()
{
    QFETCH(QString, text);
    QFETCH(PX_LINE_FORM, form);
    QCOMPARE(Encode::getLineEndFormByText(text), form);
    QCOMPARE(Encode::getLineEndById(form), QString(form == UNIX_LINE ? "Unix(LF)" : form == DOS_LINE ? "Windows(CR LF)" : "Mac(CR)"));
    // Values that are none of the three forms give an empty name instead of falling back to one of
    // them.
    QVERIFY(Encode::getLineEndById(PX_LINE_FORM(0)).isEmpty());
    QVERIFY(Encode::getLineEndById(PX_LINE_FORM(-1)).isEmpty());
}

void TestEncode::charsetNames_data()
{
    // Several detector names share one value: the Windows code pages listed all become 13, IBM865
    // and IBM866 both become 14, and UHC joins EUC-KR at 7. A charset without a counterpart gives
    // -2, the value for detection. The spelling differs from that of getCodeByName: "UTF-16LE"
    // here, "UTF16-LE" there.
    addNameRows({
        {"UTF-8", 0}, {"ascii", 0}, {"GB18030", 4}, {"HZ-GB-2312", 4}, {"Big5", 11}, {"UTF-16BE", 3},
        {"UTF-16LE", 2}, {"WINDOWS-1250", 13}, {"windows-1251", 13}, {"WINDOWS-1258", 13}, {"SHIFT_JIS", 6},
        {"IBM865", 14}, {"IBM866", 14}, {"KOI8-R", 8}, {"EUC-KR", 7}, {"UHC", 7}, {"EUC-JP", 5},
        {"TIS-620", 10}, {"ISO-8859-2", -2}, {"", -2},
    });
}

void TestEncode::charsetNames()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(int(CharsetDetector::codeOfCharset(name.toLatin1())), code);
}

// Starts a QCoreApplication without a GUI, which is enough for the translator test. The moc file
// is included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestEncode)
#include "tst_encode.moc"
