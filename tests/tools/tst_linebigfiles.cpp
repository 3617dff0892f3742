// engine-test
// Files over one 10 MiB chunk in every encoding the cuts treat apart, run
// through the universal file process and compared with the same work done by
// iconv and perl on the whole text: patterns anchored at line ends, a match
// astride the first cut, UTF-16 units whose bytes look like a line feed at
// the cut, GB18030 four-byte sequences in a line longer than a chunk, and one
// byte-order mark at the start.
#include "linefixture.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QTextCodec>
#include <QtTest>

using namespace testsupport;

namespace {

constexpr qint64 kChunk = 10485760;

struct Encoding {
    const char* tag;
    CODE_ID code;
    const char* iconvName;
    QByteArray mark;
};

const QList<Encoding> kEncodings = {
    {"utf-8", UTF8_NOBOM, "UTF-8", {}},
    {"utf-8 with mark", UTF8_BOM, "UTF-8", "\xEF\xBB\xBF"},
    {"utf-16le", UNICODE_LE, "UTF-16LE", "\xFF\xFE"},
    {"utf-16be", UNICODE_BE, "UTF-16BE", "\xFE\xFF"},
    {"gb18030", GBK, "GB18030", {}},
    {"utf-16le without mark", UNICODE_LE_NOBOM, "UTF-16LE", {}},
};

// U+0A41 then U+4E00 is 41 0A 00 4E in UTF-16LE, and U+4E00 then U+0A41 is
// 4E 00 0A 41 in UTF-16BE: a line feed's bytes at an odd offset. U+0A41 is
// four bytes in GB18030.
const QString kTrapPair = QString(QChar(0x0A41)) + QChar(0x4E00);

qint64 encodedLength(const QString& text, const char* codecName)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForName(codecName)->fromUnicode(text.constData(), text.size(), &state).size();
}

QString filler(int i)
{
    switch (i % 7) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("   ");
    case 2:
        return QString(" indented %1 %2 ").arg(i).arg(kTrapPair);
    case 3:
        return QString::fromUtf8(u8"word%1 \U0001F600 end x").arg(i);
    case 4:
        return QString("y starts %1").arg(i);
    case 5:
        return QString("crlf %1\r").arg(i);
    default:
        return QString::fromUtf8(u8"中文 %1 ").arg(i) + kTrapPair + kTrapPair;
    }
}

// Lines up to the first cut of the encoded file, a line ending in "x" just
// before it, a line starting with "y" and full of trap pairs across it, then
// lines to a megabyte past it, the last one without a line end.
QString textAstrideTheCut(const Encoding& e)
{
    const qint64 cut = kChunk - e.mark.size();
    QString text;
    qint64 bytes = 0;
    int i = 0;
    while (bytes < cut - 30000) {
        const QString line = filler(i++) + "\n";
        text += line;
        bytes += encodedLength(line, e.iconvName);
    }
    text += "end x\ny";
    for (int n = 0; n < 20000; ++n)
        text += kTrapPair;
    text += "\n";
    while (bytes < cut + 1048576) {
        const QString line = filler(i++) + "\n";
        text += line;
        bytes += encodedLength(line, e.iconvName);
    }
    text += "last line x";
    return text;
}

QByteArray encoded(const QByteArray& utf8, const Encoding& e)
{
    return e.mark + (qstrcmp(e.iconvName, "UTF-8") == 0 ? utf8 : iconv(utf8, "UTF-8", e.iconvName));
}

// What perl makes of the whole text, in the file's encoding.
QByteArray reference(const QString& dir, const QByteArray& utf8, const QStringList& perl, const Encoding& e)
{
    const QString in = dir + "/reference-in.txt";
    writeBytes(in, utf8);
    QByteArray out;
    if (run("perl", QStringList{"-CSD"} + perl + QStringList{in}, &out) != 0)
        qFatal("perl failed");
    return encoded(out, e);
}

struct Operation {
    const char* tag;
    int code;
    QStringList perl;
    std::function<void(Work_Para&)> setup;
};

void pattern(Work_Para& w, const QString& find, const QString& replacement)
{
    w.mode = LINE_TEXT;
    w.text.subMode = TEXT_REPLACE;
    w.text.usePattern = true;
    w.text.replacement = replacement;
    w.text.pattern = QRegularExpression(find, QRegularExpression::MultilineOption);
    w.scanner.setPattern(w.text.pattern);
}

const QList<Operation> kOperations = {
    {"line starts", LINE_TEXT, {"-0pe", "s/^(\\S)/<$1>/mg"}, [](Work_Para& w) { pattern(w, "^(\\S)", "<\\1>"); }},
    {"across a line end", LINE_TEXT, {"-0pe", "s/x\\r?\\ny/X-Y/g"},
     [](Work_Para& w) { pattern(w, "x\\r?\\ny", "X-Y"); }},
    {"before line ends", LINE_TEXT, {"-0pe", "s/ +$//mg"}, [](Work_Para& w) { pattern(w, " +$", ""); }},
    {"blank lines", LINE_DEL_BLANK, {"-ne", "print unless /^\\s*$/"}, {}},
    {"to CR LF", LINE_TO_CRLF, {"-0pe", "s/\\r?\\n/\\r\\n/g; $_ .= \"\\r\\n\" if length && !/\\n\\z/"}, {}},
};

} // namespace

class TestLineBigFiles : public QObject {
    Q_OBJECT

private slots:
    void matchesTheWholeText_data();
    void matchesTheWholeText();
    void gb18030LineLongerThanAChunk();
};

void TestLineBigFiles::matchesTheWholeText_data()
{
    QTest::addColumn<int>("encoding");
    for (int i = 0; i < kEncodings.size(); ++i)
        QTest::newRow(kEncodings.at(i).tag) << i;
}

void TestLineBigFiles::matchesTheWholeText()
{
    QFETCH(int, encoding);
    const Encoding& e = kEncodings.at(encoding);
    TestFiles dir;
    const QByteArray utf8 = textAstrideTheCut(e).toUtf8();
    const QByteArray input = encoded(utf8, e);
    QVERIFY(input.size() > kChunk + 1048576);
    for (const Operation& op : kOperations) {
        const QString file = dir.make("big.txt", input);
        Work_Para work;
        work.mode = op.code;
        if (op.setup)
            op.setup(work);
        LineFixture fixture;
        fixture.run(work, op.code, {{file, e.code}});
        const QByteArray got = readBytes(file);
        const QByteArray expected = reference(dir.folder(), utf8, op.perl, e);
        QVERIFY2(got.size() == expected.size() && got == expected,
                 qPrintable(QString("%1: %2 bytes, expected %3\n%4")
                                .arg(op.tag)
                                .arg(got.size())
                                .arg(expected.size())
                                .arg(fixture.logText())));
        // One mark, at the start, and none after it.
        QVERIFY(got.startsWith(e.mark));
        if (!e.mark.isEmpty())
            QCOMPARE(got.indexOf(e.mark, 1), -1);
        QCOMPARE(folderEntries(dir.folder()), QStringList({"big.txt", "reference-in.txt"}));
    }
}

void TestLineBigFiles::gb18030LineLongerThanAChunk()
{
    TestFiles dir;
    QString line;
    for (int i = 0; line.size() < 11000000; ++i)
        line += kTrapPair + (i % 3 == 0 ? QString("ab") : QString("a"));
    const QByteArray utf8 = line.toUtf8();
    const Encoding gb = kEncodings.at(4);
    const QByteArray input = encoded(utf8, gb);
    QVERIFY(input.size() > 2 * kChunk);
    const QString file = dir.make("line.gb", input);

    Work_Para work;
    work.mode = LINE_TEXT;
    work.text.subMode = TEXT_REPLACE;
    work.text.find = kTrapPair + "ab";
    work.text.replacement = "=";
    work.scanner.setText(work.text.find);
    LineFixture fixture;
    fixture.run(work, LINE_TEXT, {{file, GBK}});
    QCOMPARE(readBytes(file), reference(dir.folder(), utf8, {"-Mutf8", "-0pe", QString::fromUtf8(u8"s/ੁ一ab/=/g")}, gb));

    // A line-by-line operation cannot take a line longer than a chunk.
    writeBytes(file, input);
    Work_Para blank;
    blank.mode = LINE_DEL_BLANK;
    LineFixture refused;
    refused.run(blank, LINE_DEL_BLANK, {{file, GBK}});
    QVERIFY(refused.logText().contains("is not a regular line feed file"));
    QCOMPARE(readBytes(file), input);
}

QTEST_GUILESS_MAIN(TestLineBigFiles)
#include "tst_linebigfiles.moc"
