// engine-test
// The operations of the universal file process, each run over one file with
// LF, CR LF and no final line end: the bytes it writes back, every operation
// and sub-mode; operations that change nothing leave the file as it was.
#include "linefixture.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Seven lines: a word, an empty line, blanks, a number twice, indentation, a last word.
const QByteArray kLf = "one\n\n  \t\ntwo 12  \ntwo 12  \n  three\nfour\n";

// The number of the value is part of each test file's name and of the failure message: Lf is 0,
// CrLf 1 and NoFinalLf 2, so operation N run with CR LF works on "N-1.txt".
enum Variant { Lf, CrLf, NoFinalLf };

// Works on its own copy of the text, so the caller's bytes stay as they are. NoFinalLf takes off
// one LF at most: "a\n\n" gives "a\n", and a text that doesn't end in LF comes back unchanged.
QByteArray variant(QByteArray text, Variant v)
{
    if (v == CrLf)
        return text.replace("\n", "\r\n");
    if (v == NoFinalLf && text.endsWith('\n'))
        text.chop(1);
    return text;
}

struct Row {
    const char* tag;
    int operation;
    // May be empty, for operations that need no settings; the loop tests it before the call.
    std::function<void(Work_Para&)> setup;
    // Expected for LF; CR LF expects the same with CR LF, no final LF expects
    // the same without the last line end, unless given apart.
    QByteArray lf;
    // Null means "not given", which is not the same as empty: a row writes {} here when it gives
    // only the third text.
    QByteArray crlf = QByteArray();
    QByteArray noFinal = QByteArray();
};

QRegularExpression pattern(const char* text, QRegularExpression::PatternOptions options = {})
{
    return QRegularExpression(QString::fromUtf8(text), options);
}

// The search goes into the settings and into the scanner as well, so both have to be set from the
// same text. With MultilineOption "^" and "$" match at each line, not just at the ends of the
// text. The pattern has to be stored before the scanner takes it.
void textMode(Work_Para& w, int subMode, const QString& find, bool usePattern, const QString& replacement = {})
{
    w.mode = LINE_TEXT;
    w.text.subMode = subMode;
    w.text.find = find;
    w.text.replacement = replacement;
    w.text.usePattern = usePattern;
    if (usePattern) {
        w.text.pattern = QRegularExpression(find, QRegularExpression::MultilineOption);
        w.scanner.setPattern(w.text.pattern);
    } else {
        w.scanner.setText(find);
    }
}

// Sets the mode to LINE_TEXT, although the row runs under its own operation number, which the loop
// hands to the run separately. Neither the scanner nor the sub-mode is set here.
void backPattern(Work_Para& w, const char* text)
{
    w.mode = LINE_TEXT;
    w.text.pattern = pattern(text);
    w.text.usePattern = true;
}

} // namespace

class TestLineOperations : public QObject {
    Q_OBJECT

    TestFiles m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void everyOperation();
    void frontAndBackLines_data();
    void frontAndBackLines();
    void duplicatesAcrossFiles();
    void mergeWithNamesAndText();
    void extractionIntoOneResult();
};

void TestLineOperations::everyOperation()
{
    const QList<Row> rows = {
        {"3 delete lines 1 to 3", LINE_DEL_RANGE,
         [](Work_Para& w) {
             // The range counts from 0 and includes both ends: 1 to 3 takes the empty line, the
             // blanks and the first "two 12  ", and leaves "one".
             w.range.from = 1;
             w.range.to = 3;
         },
         "one\ntwo 12  \n  three\nfour\n"},
        {"3 from equal to deletes that line", LINE_DEL_RANGE,
         [](Work_Para& w) {
             w.range.from = 6;
             w.range.to = 6;
         },
         "one\n\n  \t\ntwo 12  \ntwo 12  \n  three\n", {}, "one\n\n  \t\ntwo 12  \ntwo 12  \n  three\n"},
        {"4 odd lines", LINE_DEL_ODD, {}, "\ntwo 12  \n  three\n", {}, "\ntwo 12  \n  three\n"},
        {"5 even lines", LINE_DEL_EVEN, {}, "one\n  \t\ntwo 12  \nfour\n"},
        {"6 blank lines", LINE_DEL_BLANK, {}, "one\ntwo 12  \ntwo 12  \n  three\nfour\n"},
        {"7 duplicate lines", LINE_DEL_DUPLICATE, {}, "one\n\n  \t\ntwo 12  \n  three\nfour\n"},
        {"8 keyword", LINE_DEL_KEYWORD,
         [](Work_Para& w) { w.keyword.keyword = "two"; }, "one\n\n  \t\n  three\nfour\n"},
        {"8 keyword pattern", LINE_DEL_KEYWORD,
         [](Work_Para& w) {
             // Compiled without MultilineOption, unlike the patterns of textMode.
             w.keyword.usePattern = true;
             w.keyword.pattern = pattern("e$");
         },
         // Lines are matched with their line end: "$" stands before a LF, not before CR LF.
         "\n  \t\ntwo 12  \ntwo 12  \nfour\n", variant(kLf, CrLf)},
        {"9 number at line end", LINE_DEL_BACK_NUM, [](Work_Para& w) { backPattern(w, "\\d+\\s*\\r?\\n"); },
         "one\n\n  \t\ntwo \ntwo \n  three\nfour\n"},
        {"10 blanks at line end", LINE_DEL_BACK_BLANK, [](Work_Para& w) { backPattern(w, "\\s+\\r?\\n"); },
         "one\n\n\ntwo 12\ntwo 12\n  three\nfour\n"},
        {"11 to CR LF", LINE_TO_CRLF, {}, "one\r\n\r\n  \t\r\ntwo 12  \r\ntwo 12  \r\n  three\r\nfour\r\n",
         "one\r\n\r\n  \t\r\ntwo 12  \r\ntwo 12  \r\n  three\r\nfour\r\n",
         "one\r\n\r\n  \t\r\ntwo 12  \r\ntwo 12  \r\n  three\r\nfour\r\n"},
        {"12 to LF", LINE_TO_LF, {}, kLf, kLf, kLf},
        {"13 delete text", LINE_TEXT, [](Work_Para& w) { textMode(w, TEXT_DELETE, "two", false); },
         "one\n\n  \t\n 12  \n 12  \n  three\nfour\n"},
        {"13 delete a.b literally", LINE_TEXT, [](Work_Para& w) { textMode(w, TEXT_DELETE, "o.", false); }, kLf},
        {"13 replace text", LINE_TEXT, [](Work_Para& w) { textMode(w, TEXT_REPLACE, "o", false, "0"); },
         "0ne\n\n  \t\ntw0 12  \ntw0 12  \n  three\nf0ur\n"},
        {"13 replace pattern with groups", LINE_TEXT,
         [](Work_Para& w) { textMode(w, TEXT_REPLACE, "(\\w+) (\\d+)", true, "\\2-\\1"); },
         "one\n\n  \t\n12-two  \n12-two  \n  three\nfour\n"},
        {"13 pattern anchored at line ends", LINE_TEXT,
         [](Work_Para& w) { textMode(w, TEXT_REPLACE, " +$", true, "|"); },
         "one\n\n  \t\ntwo 12|\ntwo 12|\n  three\nfour\n", variant(kLf, CrLf)},
        {"16 number at line front", LINE_TEXT, [](Work_Para& w) { textMode(w, TEXT_DEL_FRONT_NUM, "^\\d*", true); },
         kLf},
        {"17 blanks at line front", LINE_TEXT,
         [](Work_Para& w) { textMode(w, TEXT_DEL_FRONT_BLANK, "^\\s+", true); },
         // Empty lines go with the indentation of the line after them.
         "one\ntwo 12  \ntwo 12  \nthree\nfour\n"},
        {"24 file start and end", LINE_ADD_FILE,
         [](Work_Para& w) {
             // The text is put in bare, with no line end added around it. The expected text then
             // ends in "#", where variant() finds no LF to take off, so the case without a final
             // LF must be spelled out.
             w.addFile.atStart = true;
             w.addFile.atEnd = true;
             w.addFile.text = "#";
         },
         "#" + kLf + "#", "#" + variant(kLf, CrLf) + "#", "#" + variant(kLf, NoFinalLf) + "#"},
        {"24 skip when present", LINE_ADD_FILE,
         [](Work_Para& w) {
             w.addFile.atStart = true;
             w.addFile.atEnd = true;
             // Start and end are judged separately: the file begins with "one", so nothing goes in
             // front, but it doesn't end with it, so the text is still added there.
             w.addFile.skipIfPresent = true;
             w.addFile.text = "one";
         },
         kLf + "one", variant(kLf, CrLf) + "one", variant(kLf, NoFinalLf) + "one"},
        {"25 numbered line start and end", LINE_ADD_LINE,
         [](Work_Para& w) {
             w.addLine.atStart = true;
             w.addLine.atEnd = true;
             // A blank follows the number and another the start text, while the end text goes
             // before the line end: "one" becomes "1 N one;" and the empty line "2 N ;".
             w.addLine.numbered = true;
             w.addLine.startNumber = 1;
             w.addLine.startText = "N";
             w.addLine.endText = ";";
         },
         "1 N one;\n2 N ;\n3 N   \t;\n4 N two 12  ;\n5 N two 12  ;\n6 N   three;\n7 N four;\n"},
    };
    for (const Row& row : rows) {
        for (Variant v : {Lf, CrLf, NoFinalLf}) {
            const QByteArray input = variant(kLf, v);
            // The usual case: the expected LF text goes through the same change as the input. A
            // text given apart replaces it below.
            QByteArray expected = variant(row.lf, v);
            // Tests for null, not for empty, so a row could also ask for an empty result.
            if (v == CrLf && !row.crlf.isNull())
                expected = row.crlf;
            if (v == NoFinalLf && !row.noFinal.isNull())
                expected = row.noFinal;
            // Rows with the same operation number use the same file names, so each run writes its
            // input anew.
            const QString file = m_dir.make(QString("%1-%2.txt").arg(row.operation).arg(int(v)), input);
            // Made anew for each run, so that no setting or scanner state is carried over from the
            // row before.
            Work_Para work;
            // Has to come before setup, which may choose another mode, as backPattern does.
            work.mode = row.operation;
            if (row.setup)
                row.setup(work);
            LineFixture fixture;
            fixture.run(work, row.operation, {{file, UTF8_NOBOM}});
            const QByteArray got = readBytes(file);
            // The bytes are shown in hex, since a wrong line end or blank could not be seen in the
            // plain text.
            QVERIFY2(got == expected, qPrintable(QString("%1 (variant %2): %3\n%4")
                                                      .arg(row.tag)
                                                      .arg(int(v))
                                                      .arg(QString::fromLatin1(got.toHex(' ')),
                                                           fixture.logText())));
            // The folder is shared by all rows, so a temporary file left by an earlier run would
            // show up here too.
            QVERIFY2(folderEntries(m_dir.folder()).filter(".tmp").isEmpty(), row.tag);
        }
    }
}

void TestLineOperations::frontAndBackLines_data()
{
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("back");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("2 front 1 back") << 2 << 1 << QByteArray("c\nd\n");
    // The front count alone covers all five lines and leaves nothing for the back count. The file
    // is emptied but stays in the folder; a null QByteArray compares equal to an empty one.
    QTest::newRow("all by the front") << 5 << 1 << QByteArray();
    QTest::newRow("front only") << 1 << 0 << QByteArray("b\nc\nd\ne\n");
    QTest::newRow("back only") << 0 << 2 << QByteArray("a\nb\nc\n");
}

void TestLineOperations::frontAndBackLines()
{
    QFETCH(int, front);
    QFETCH(int, back);
    QFETCH(QByteArray, expected);
    // A folder of its own for each data row, so that the list of entries below can be exact.
    TestFiles dir;
    const QString file = dir.make("fb.txt", "a\nb\nc\nd\ne\n");
    LineFixture fixture;
    fixture.runFrontBack(front, back, {{file, UTF8_NOBOM}});
    QCOMPARE(readBytes(file), expected);
    QCOMPARE(folderEntries(dir.folder()), QStringList{"fb.txt"});
}

void TestLineOperations::duplicatesAcrossFiles()
{
    TestFiles dir;
    // An empty line and the fixed text that stands for it are one key; CR LF and LF are one line end.
    const QString a = dir.make("a.txt", "x\r\n\nvlx-nullptr-string-0x43b7\ny \n");
    const QString b = dir.make("b.txt", "x\ny\ny \n\n");
    Work_Para work;
    LineFixture fixture;
    // The lines seen in a.txt still count while b.txt is read, so the order of the files decides
    // which copy stays.
    fixture.run(work, LINE_DEL_DUPLICATE, {{a, UTF8_NOBOM}, {b, UTF8_NOBOM}});
    // The first copy stays with its own line end, here CR LF. The third line goes, as its key was
    // already taken by the empty line.
    QCOMPARE(readBytes(a), QByteArray("x\r\n\ny \n"));
    // Blanks count: "y" differs from the "y " of a.txt and stays, while "x", "y " and the empty
    // line were all seen there.
    QCOMPARE(readBytes(b), QByteArray("y\n"));
}

void TestLineOperations::mergeWithNamesAndText()
{
    TestFiles dir;
    const QString a = dir.make("a.txt", "first");
    const QString b = dir.make("b.txt", QByteArray::fromHex("d6d0cec40a")); // GBK
    Work_Para work;
    work.mode = MERGE_ADD_TEXT;
    work.merge.addFileNames = true;
    work.merge.addLineBreak = true;
    work.merge.between = "----";
    LineFixture fixture;
    fixture.run(work, LINE_MERGE, {{a, UTF8_NOBOM}, {b, GBK}});
    // The result is named after the first file. "first" has no line end and gets one; b.txt ends
    // in LF already and gets no second one. The text between also follows the last file, and the
    // GBK bytes arrive unchanged.
    QCOMPARE(readBytes(a + "-merge.txt"),
             QByteArray("a.txt\nfirst\n----\nb.txt\n") + QByteArray::fromHex("d6d0cec40a") + "----\n");
    QVERIFY(fixture.logText().contains("The output result file is " + a + "-merge.txt ."));
    QCOMPARE(readBytes(a), QByteArray("first"));
}

void TestLineOperations::extractionIntoOneResult()
{
    TestFiles dir;
    const QString a = dir.make("a.txt", "mail bob@example.org or 13912345678\n");
    const QString b = dir.make("b.txt", "none here\nann@host.cn\n");
    const QString result = dir.path("out.txt");
    Work_Para work;
    work.mode = LINE_EXTRACT;
    // The same pattern goes into the settings and into the scanner, so the two must be kept in
    // step.
    work.extractPattern = QRegularExpression(LineOperations::extractionPattern(true, false, false, false, true, {}),
                                             QRegularExpression::MultilineOption);
    work.scanner.setPattern(work.extractPattern);
    work.resultPath = result;
    LineFixture fixture;
    fixture.run(work, LINE_EXTRACT, {{a, UTF8_NOBOM}, {b, UTF8_NOBOM}});
    // The matches stand in the order they were found, one to a line, though two of them shared a
    // line in a.txt. The line without a match adds nothing, not even an empty line.
    QCOMPARE(readBytes(result), QByteArray("bob@example.org\n13912345678\nann@host.cn\n"));
}

QTEST_GUILESS_MAIN(TestLineOperations)
#include "tst_lineoperations.moc"
