// engine-test
// The text compare engine: lines read per encoding and rule, aligned rows with
// their records and highlight ranges, character differences of paired lines,
// whole-file equality, and the equal lines checked against diff.
#include "comparefixture.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace comparefixture;

// Lets a CODE_ID sit in a QVariant, which the CODE_ID columns and their QFETCH calls need. The
// macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(CODE_ID)

namespace {

// An empty list gives an empty string, which is what a data row with no lines expects in its
// "blank" and "lineEnds" columns.
QString joined(const QList<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(',');
}

// The pointer goes into the array's own buffer: it is good only while that array lives and stays
// unchanged, so don't pass a temporary whose bytes are needed after the statement.
const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// Writes a line's sections as one string for comparing: "=" or "!" for equal or not, the text in
// brackets, then "t" with tail kind and length when the kind is not zero. An equal "a" followed by
// an unequal "b\n" with tail kind 1 and length 1 reads "=[a] ![b\n]t1/1", the line feed being
// spelt as backslash and n.
QString sections(const LineNode_& line)
{
    QStringList parts;
    for (const SectionNode_& s : line.sections) {
        QString text = s.text;
        text.replace("\r", "\\r").replace("\n", "\\n");
        parts << QString("%1[%2]%3").arg(s.equal ? "=" : "!").arg(text).arg(s.tailKind ? QString("t%1/%2").arg(s.tailKind).arg(s.tailLength) : QString());
    }
    return parts.join(' ');
}

// The texts of the two sides' rows without fillers, and the equal rows, which
// are equal on both sides.
void pairedRows(const Outcome& o, QByteArray (&rebuilt)[2], int& equalRows)
{
    // A failing QCOMPARE returns from this helper only, not from the test that called it. Callers
    // therefore ask QTest::currentTestFailed() afterwards, before they use the rebuilt texts.
    QCOMPARE(o.rows[0].size(), o.rows[1].size());
    for (int k = 0; k < o.rows[0].size(); ++k) {
        // Status 3 marks a filler, a row put in to keep the sides level. Leaving those out, the
        // rows joined in order must give back the side's input.
        for (int side = 0; side < 2; ++side)
            if (o.status[side][k] != 3)
                rebuilt[side] += o.rows[side][k].toUtf8();
        QCOMPARE(o.status[0][k] == 1, o.status[1][k] == 1);
        if (o.status[0][k] == 1) {
            // Compares the full texts, white space and line ends included. The helper therefore
            // suits only inputs whose matching lines are identical: in mode 0 "a \n" and "a\n" are
            // an equal row too, and would fail here.
            QCOMPARE(o.rows[0][k], o.rows[1][k]);
            ++equalRows;
        }
    }
}

// Builds a line record by hand for calling cmpLine without the reader. Blank is judged as in modes
// 0 and 2, by white space of any kind, and no hash is filled in.
lineFileInfo_ line(const QString& text, int number = 0)
{
    lineFileInfo_ l;
    l.lineNum = number;
    l.text = text;
    l.lineEnd = getLineEndType(text);
    l.blank = text.trimmed().isEmpty();
    return l;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named with "_data" fills the table for the
// slot of the same name, which then runs once per row. A renamed test needs its data slot renamed
// with it.
class TestTextCompare : public QObject {
    Q_OBJECT
private slots:
    void readsLines_data();
    void readsLines();
    void fuzzedLinesKeepTheText();
    void hashFollowsTheRule();
    void alignedOutput_data();
    void alignedOutput();
    void sidesInTheirEncodings_data();
    void sidesInTheirEncodings();
    void sidesWithoutLines_data();
    void sidesWithoutLines();
    void memoryTextsAreUtf8();
    void bigFileMessage();
    void characterDifferences_data();
    void characterDifferences();
    void wholeFileEquality_data();
    void wholeFileEquality();
    void cancelledBeforeOutput();
    void cancelStopsTheLineMatching();
    void cancelAtAnyPointLeavesConsistentRows();
    void displayDecodeOfAFile();
    void equalLinesAgreeWithDiff_data();
    void equalLinesAgreeWithDiff();
    void bigSidesKeepEveryLine();
    void bigSidesOutputInParts();
};

void TestTextCompare::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("blank");    // per line: 1 blank, 0 content
    // 1 is LF, 2 is CR LF, 3 is a lone CR and 0 is no line end, so "a\r\nb\rc" gives "2,3,0".
    QTest::addColumn<QString>("lineEnds");

    QTest::newRow("blank line in mode 0") << QByteArray("a\n\nb\n") << UTF8_NOBOM << 0
                                          << QStringList{"a\n", "\n", "b\n"} << "0,1,0" << "1,1,1";
    QTest::newRow("spaces and tab, mode 0") << QByteArray("  \t\n") << UTF8_NOBOM << 0 << QStringList{"  \t\n"}
                                            << "1" << "1";
    // Mode 1 counts white space as content, so only a line with nothing before its line end is
    // blank there. The same bytes are blank in modes 0 and 2.
    QTest::newRow("spaces and tab, mode 1") << QByteArray("  \t\n") << UTF8_NOBOM << 1 << QStringList{"  \t\n"}
                                            << "0" << "1";
    // Blank for the matching, but shown (and saved from a pane) as it stands.
    QTest::newRow("spaces and tab, mode 2") << QByteArray("  \t\n") << UTF8_NOBOM << 2 << QStringList{"  \t\n"}
                                            << "1" << "1";
    QTest::newRow("CR LF, CR and none") << QByteArray("a\r\nb\rc") << UTF8_NOBOM << 0
                                        << QStringList{"a\r\n", "b\r", "c"} << "0,0,0" << "2,3,0";
    QTest::newRow("UTF-8 mark skipped") << QByteArray("\xEF\xBB\xBFx\n") << UTF8_BOM << 0 << QStringList{"x\n"}
                                        << "0" << "1";
    // Only one mark is taken off. The second run of the same three bytes is a character of the
    // text and has to survive reading.
    QTest::newRow("UTF-8 mark, then U+FEFF") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\n") << UTF8_BOM << 0
                                             << QStringList{QString(QChar(0xFEFF)) + "x\n"} << "0" << "1";
    // The literal is split before "b" because a hex escape takes in every hex digit that follows:
    // \xBFb would be one escape.
    QTest::newRow("a line beginning with U+FEFF") << QByteArray("a\n\xEF\xBB\xBF" "b\n") << UTF8_NOBOM << 0
                                                  << QStringList{"a\n", QString(QChar(0xFEFF)) + "b\n"} << "0,0"
                                                  << "1,1";
    // The length is given since the bytes hold NULs, at the first of which a plain
    // QByteArray(const char*) would stop: 2 for the mark, 4 for "a\n", 2 for U+FEFF and 2 for "b"
    // make 10.
    QTest::newRow("UTF-16LE line beginning with U+FEFF") << QByteArray("\xFF\xFE" "a\0\n\0\xFF\xFE" "b\0", 10)
                                                         << UNICODE_LE << 0
                                                         << QStringList{"a\n", QString(QChar(0xFEFF)) + "b"}
                                                         << "0,0" << "1,0";
    // The content is as long as the mark, three bytes. A reader that skipped them without looking
    // would leave only the line feed.
    QTest::newRow("UTF-8 code without its mark keeps the first byte")
        << QByteArray("xyz\n") << UTF8_BOM << 0 << QStringList{"xyz\n"} << "0" << "1";
    QTest::newRow("UTF-16LE: no empty line after the last") << QByteArray("\xFF\xFE" "a\0\n\0", 6) << UNICODE_LE << 0
                                                            << QStringList{"a\n"} << "0" << "1";
    // A pane shows a lone CR as a line end: a row holding one would be two pane lines.
    QTest::newRow("UTF-16LE: CR alone ends a line")
        << QByteArray("\xFF\xFE" "a\0\r\0b\0\r\0", 10) << UNICODE_LE << 0 << QStringList{"a\r", "b\r"} << "0,0"
        << "3,3";
    // Without a mark the first two bytes are the letter "a" and must not be skipped on the
    // strength of the encoding alone.
    QTest::newRow("UTF-16LE without mark keeps its first character")
        << QByteArray("a\0b\0\n\0c\0", 8) << UNICODE_LE << 0 << QStringList{"ab\n", "c"} << "0,0" << "1,0";
    // U+0A05 U+4E00 hold the bytes 0A 00 across two characters.
    QTest::newRow("UTF-16LE cut at whole units only")
        << QByteArray("\xFF\xFE\x05\x0A\x00\x4E\n\0", 8) << UNICODE_LE << 0 << QStringList{QString::fromUtf8("ਅ一\n")}
        << "0" << "1";
    // U+4E0A ends in the byte 0A; U+0D05 begins with 0D.
    QTest::newRow("UTF-16BE cut at whole units only")
        << QByteArray("\xFE\xFF\x4E\x0A\x0D\x05\0\n\0x\0\r\0y\0\r\0\n", 18) << UNICODE_BE << 0
        << QStringList{QString::fromUtf8("上അ\n"), "x\r", "y\r\n"} << "0,0,0" << "1,3,2";
    // A mark is not a line: nothing may come back, not even an empty line.
    QTest::newRow("only a mark") << QByteArray("\xFF\xFE", 2) << UNICODE_LE << 0 << QStringList{} << "" << "";
    QTest::newRow("GBK") << testsupport::iconv("中文\n第二行\n", "UTF-8", "GBK") << GBK << 0
                         << QStringList{QString::fromUtf8("中文\n"), QString::fromUtf8("第二行\n")} << "0,0" << "1,1";
}

void TestTextCompare::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CODE_ID, code);
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    QFETCH(QString, blank);
    QFETCH(QString, lineEnds);

    // The reader sorts lines into two lists, those with content and the blank ones. The line
    // number is what ties them together again.
    QList<lineFileInfo_> content, blanks;
    int maxLine = 0;
    const CODE_ID read = CmpareMode::readLineFromFile(u(bytes), bytes.size(), code, content, blanks, mode, maxLine);
    // The reader gives back the code it was asked for, even for the UTF-16LE row without a mark.
    // It is the whole job that reports UNICODE_LE_NOBOM, as sidesInTheirEncodings checks.
    QCOMPARE(read, code);
    QList<lineFileInfo_> all = content + blanks;
    // Neither list alone has the file's order, so the merged list is sorted by line number before
    // it is compared with the expected texts.
    std::sort(all.begin(), all.end(), [](const lineFileInfo_& a, const lineFileInfo_& b) { return a.lineNum < b.lineNum; });
    QStringList gotTexts;
    QList<int> gotBlank, gotEnds;
    for (int i = 0; i < all.size(); ++i) {
        // After sorting, numbers must run 0, 1, 2 without gap or repeat. That catches a line
        // missing from both lists as well as one put in both.
        QCOMPARE(all[i].lineNum, i);
        // A blank line carries no hash and a line with content must have one.
        QCOMPARE(all[i].hash.isEmpty(), all[i].blank);
        gotTexts << all[i].text;
        gotBlank << all[i].blank;
        gotEnds << all[i].lineEnd;
    }
    for (const lineFileInfo_& l : blanks)
        QVERIFY(l.blank);
    QCOMPARE(gotTexts, texts);
    QCOMPARE(joined(gotBlank), blank);
    QCOMPARE(joined(gotEnds), lineEnds);
}

// Seeded texts of words, blanks, tabs, every line end, U+FEFF and wide
// characters: in every mode and in the display reader the lines, in order,
// give back the whole text, and a line is blank exactly when the mode's
// white space is all it holds.
void TestTextCompare::fuzzedLinesKeepTheText()
{
    // The pieces are chosen to collide: "\r" drawn before "\n" joins into one CR LF, and "\r\r\n"
    // is a lone CR followed by CR LF. U+3000 and U+00A0 are white space to QString but several
    // bytes in UTF-8, so a byte-wise test for blanks would get them wrong.
    const QString pieces[] = {"a", "word", " ", "  ", "\t", "\n", "\r\n", "\r", "\r\r\n", QString(QChar(0xFEFF)),
                              QString::fromUtf8("é"), QString::fromUtf8("中文"), QString(QChar(0x3000)),
                              QString(QChar(0xA0))};
    // One generator serves the 400 cases in turn. To see a failing case again, run from the start
    // with the same seed, since its text depends on the draws before it.
    QRandomGenerator gen(fuzz::kSeed);
    for (int i = 0; i < 400; ++i) {
        QString text;
        // The count is drawn once, when the loop starts, and runs from 0 to 39. Zero gives an
        // empty text, which the readers must take as well.
        for (int n = int(gen.bounded(40)); n > 0; --n)
            text += pieces[gen.bounded(int(std::size(pieces)))];
        if (text.startsWith(QChar(0xFEFF)))
            text.prepend('x'); // a first line that begins with the mark's bytes is read as marked
        const QByteArray bytes = text.toUtf8();
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        // Detection has to settle on UTF-8 for the same bytes, otherwise the joined lines would
        // not give back the text.
        for (const CODE_ID code : {UTF8_NOBOM, CODE_DETECT}) {
            for (int mode = 0; mode <= 2; ++mode) {
                QList<lineFileInfo_> content, blanks;
                int maxLine = 0;
                CmpareMode::readLineFromFile(b, bytes.size(), code, content, blanks, mode, maxLine);
                QList<lineFileInfo_> all = content + blanks;
                std::sort(all.begin(), all.end(),
                          [](const lineFileInfo_& x, const lineFileInfo_& y) { return x.lineNum < y.lineNum; });
                QString joined;
                for (const lineFileInfo_& l : all) {
                    joined += l.text;
                    QString body = l.text;
                    // Mode 1 takes off the line end alone, one character at a time so that CR LF
                    // goes in two steps. A line of one space then keeps the space and counts as
                    // content.
                    if (mode == 1)
                        while (body.endsWith('\n') || body.endsWith('\r'))
                            body.chop(1);
                    // For modes 0 and 2 trimmed() removes line ends together with other white
                    // space, so the body needs no cutting beforehand.
                    const bool empty = mode == 1 ? body.isEmpty() : body.trimmed().isEmpty();
                    QVERIFY2(l.blank == empty, qPrintable(QString("case %1 mode %2 line %3").arg(i).arg(mode).arg(l.lineNum)));
                }
                QVERIFY2(joined == text, qPrintable(QString("case %1 mode %2 code %3").arg(i).arg(mode).arg(code)));
            }
        }
        QList<lineFileInfo_> lines;
        int maxLine = 0, characters = 0;
        bool garbled = false;
        // This overload serves the display: it has no mode and puts blank lines in the same list
        // as the others, so no merging is needed. Its character count is in UTF-16 units with line
        // ends included, the same measure as QString::size().
        CmpareMode::readLineFromFile(b, bytes.size(), UTF8_NOBOM, lines, maxLine, characters, garbled);
        QString joined;
        for (const lineFileInfo_& l : lines)
            joined += l.text;
        QCOMPARE(joined, text);
        QCOMPARE(characters, text.size());
    }
}

void TestTextCompare::hashFollowsTheRule()
{
    // Reads a single line and returns its hash. value(0) yields a default record when the content
    // list is empty, so a blank text would give an empty hash instead of an access out of range.
    auto hashOf = [](const char* text, int mode) {
        QList<lineFileInfo_> content, blanks;
        int maxLine = 0;
        const QByteArray b(text);
        CmpareMode::readLineFromFile(u(b), b.size(), UTF8_NOBOM, content, blanks, mode, maxLine);
        return content.value(0).hash;
    };
    QCOMPARE(hashOf("a \n", 0), hashOf("a\n", 0));
    // Mode 2 drops white space anywhere in the line: " a b" and "ab" hash alike.
    QCOMPARE(hashOf(" a b\r\n", 2), hashOf("ab\n", 2));
    QVERIFY(hashOf("a \n", 1) != hashOf("a\n", 1));
    // The kind of line end stays out of the hash even in mode 1, while the space before it counts,
    // as the check above shows.
    QCOMPARE(hashOf("a \r\n", 1), hashOf("a \n", 1));
    // Two empty hashes would also compare equal. The length proves that a hash was made for "a\n"
    // in mode 0.
    QCOMPARE(hashOf("a\n", 0).size(), 16);
}

void TestTextCompare::alignedOutput_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("blankMatch");
    // The similarity in percent that two unequal lines need to share a row; the last two rows of
    // the table try the same lines at 90 and at 70.
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("leftRows");
    QTest::addColumn<QStringList>("rightRows");
    // 1 is an equal row, 2 a line that differs or has no partner, 3 a filler.
    QTest::addColumn<QString>("leftStatus");
    QTest::addColumn<QString>("rightStatus");
    // A range is "start:length" in UTF-8 bytes of that side's output text, fillers included. In
    // "changed", "a\n" takes bytes 0 and 1, so the row "b\n" is "2:2".
    QTest::addColumn<QStringList>("leftRanges");
    QTest::addColumn<QStringList>("rightRanges");

    QTest::newRow("equal") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << 0 << true << 50
                           << QStringList{"a\n", "b\n"} << QStringList{"a\n", "b\n"} << "1,1" << "1,1"
                           << QStringList{} << QStringList{};
    QTest::newRow("changed") << QByteArray("a\nb\nc\n") << QByteArray("a\nx\nc\n") << 0 << true << 50
                             << QStringList{"a\n", "b\n", "c\n"} << QStringList{"a\n", "x\n", "c\n"} << "1,2,1"
                             << "1,2,1" << QStringList{"2:2"} << QStringList{"2:2"};
    // The side with the line gets status 2 and a range over the whole row; the other side gets a
    // filler, which has status 3 and no range.
    QTest::newRow("deleted") << QByteArray("a\nb\n") << QByteArray("a\n") << 0 << true << 50
                             << QStringList{"a\n", "b\n"} << QStringList{"a\n", "\n"} << "1,2" << "1,3"
                             << QStringList{"2:2"} << QStringList{};
    QTest::newRow("inserted") << QByteArray("a\nc\n") << QByteArray("a\nb\nc\n") << 0 << true << 50
                              << QStringList{"a\n", "\n", "c\n"} << QStringList{"a\n", "b\n", "c\n"} << "1,3,1"
                              << "1,2,1" << QStringList{} << QStringList{"2:2"};
    // The second "a" is the inserted one: a line that could pair with either copy takes the first.
    QTest::newRow("repeated line pairs with the first") << QByteArray("a\n") << QByteArray("a\na\n") << 0 << true << 50
                                                        << QStringList{"a\n", "\n"} << QStringList{"a\n", "a\n"}
                                                        << "1,3" << "1,2" << QStringList{} << QStringList{"2:2"};
    QTest::newRow("blank line on both sides") << QByteArray("a\n\nb\n") << QByteArray("a\n\nb\n") << 0 << true << 50
                                              << QStringList{"a\n", "\n", "b\n"} << QStringList{"a\n", "\n", "b\n"}
                                              << "1,1,1" << "1,1,1" << QStringList{} << QStringList{};
    QTest::newRow("blank line on the left only") << QByteArray("a\n\nb\n") << QByteArray("a\nb\n") << 0 << true << 50
                                                 << QStringList{"a\n", "\n", "b\n"} << QStringList{"a\n", "\n", "b\n"}
                                                 << "1,2,1" << "1,3,1" << QStringList{"2:1"} << QStringList{};
    QTest::newRow("empty line pairs with an empty line, blank lines match")
        << QByteArray("s\n\ne\n") << QByteArray("s\nfoo\n\ne\n") << 0 << true << 50
        << QStringList{"s\n", "\n", "\n", "e\n"} << QStringList{"s\n", "foo\n", "\n", "e\n"} << "1,3,1,1"
        << "1,2,1,1" << QStringList{} << QStringList{"2:4"};
    // Without blank matching the two empty lines stay apart, although they are identical. On the
    // right the filler's line feed is counted as well: "s\n" and the filler make 3, so "foo\n" is
    // "3:4" and the empty line after it "7:1".
    QTest::newRow("empty line stays alone, blank lines do not match")
        << QByteArray("s\n\ne\n") << QByteArray("s\nfoo\n\ne\n") << 0 << false << 50
        << QStringList{"s\n", "\n", "\n", "\n", "e\n"} << QStringList{"s\n", "\n", "foo\n", "\n", "e\n"}
        << "1,2,3,3,1" << "1,3,2,2,1" << QStringList{"2:1"} << QStringList{"3:4", "7:1"};
    QTest::newRow("trailing space is equal in mode 0") << QByteArray("a \nb\n") << QByteArray("a\nb\n") << 0 << true
                                                       << 50 << QStringList{"a \n", "b\n"} << QStringList{"a\n", "b\n"}
                                                       << "1,1" << "1,1" << QStringList{} << QStringList{};
    // The left range "1:2" covers the extra space and the line feed. The right line has nothing
    // the left lacks, so it has status 2 but no range.
    QTest::newRow("trailing space differs in mode 1") << QByteArray("a \nb\n") << QByteArray("a\nb\n") << 1 << true
                                                      << 50 << QStringList{"a \n", "b\n"} << QStringList{"a\n", "b\n"}
                                                      << "2,1" << "2,1" << QStringList{"1:2"} << QStringList{};
    QTest::newRow("inner spaces are equal in mode 2") << QByteArray("a b\n") << QByteArray("ab\n") << 2 << true << 50
                                                      << QStringList{"a b\n"} << QStringList{"ab\n"} << "1" << "1"
                                                      << QStringList{} << QStringList{};
    QTest::newRow("CR LF against LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n") << 1 << true << 50
                                      << QStringList{"a\r\n", "b\r\n"} << QStringList{"a\n", "b\n"} << "1,1" << "1,1"
                                      << QStringList{} << QStringList{};
    // A line feed after a lone CR would join the filler to the row above.
    QTest::newRow("a filler after a lone CR is a CR") << QByteArray("a\rb\r") << QByteArray("a\rx\ry\rb\r") << 0 << true
                                                      << 50 << QStringList{"a\r", "\r", "\r", "b\r"}
                                                      << QStringList{"a\r", "x\r", "y\r", "b\r"} << "1,3,3,1"
                                                      << "1,2,2,1" << QStringList{} << QStringList{"2:2", "4:2"};
    QTest::newRow("no final line end") << QByteArray("a\nb") << QByteArray("a\nc") << 0 << true << 50
                                       << QStringList{"a\n", "b"} << QStringList{"a\n", "c"} << "1,2" << "1,2"
                                       << QStringList{"2:1"} << QStringList{"2:1"};
    // "é\n" is 3 bytes and the next "é" 2 more, so the difference starts at 5. Counted in
    // characters it would start at 3.
    QTest::newRow("two-byte characters move a range") << QByteArray("é\néb\n") << QByteArray("é\néc\n") << 0 << true
                                                      << 50 << QStringList{"é\n", "éb\n"} << QStringList{"é\n", "éc\n"}
                                                      << "1,2" << "1,2" << QStringList{"5:2"} << QStringList{"5:2"};
    // "😀\n" is 5 bytes and "x" one, so the range starts at 6. It covers the 4 bytes of the emoji
    // and the line feed: "6:5".
    QTest::newRow("characters outside the BMP count four bytes")
        << QByteArray("😀\nx😀\n") << QByteArray("😀\nx😁\n") << 0 << true << 50
        << QStringList{QString::fromUtf8("😀\n"), QString::fromUtf8("x😀\n")}
        << QStringList{QString::fromUtf8("😀\n"), QString::fromUtf8("x😁\n")} << "1,2" << "1,2"
        << QStringList{"6:5"} << QStringList{"6:5"};
    // "x\n" and "hello wor" make 11 bytes, so the extra "l" is "11:1". "hello world\n" ends at 14,
    // where the unpaired "foo\n" begins: "14:4".
    QTest::newRow("similar line pairs, the rest stands alone")
        << QByteArray("x\nhello world\nfoo\ny\n") << QByteArray("x\nhello word\ny\n") << 0 << true << 50
        << QStringList{"x\n", "hello world\n", "foo\n", "y\n"} << QStringList{"x\n", "hello word\n", "\n", "y\n"}
        << "1,2,2,1" << "1,2,3,1" << QStringList{"11:1", "14:4"} << QStringList{};
    // The left ranges start at 5, not 2, because three one-byte fillers come before the left
    // lines: 2 + 3 = 5, then 9 and 13.
    QTest::newRow("no pair: right lines first, then left")
        << QByteArray("s\naaa\nbbb\nccc\ne\n") << QByteArray("s\nxyz\nuvw\nqrs\ne\n") << 0 << true << 50
        << QStringList{"s\n", "\n", "\n", "\n", "aaa\n", "bbb\n", "ccc\n", "e\n"}
        << QStringList{"s\n", "xyz\n", "uvw\n", "qrs\n", "\n", "\n", "\n", "e\n"} << "1,3,3,3,2,2,2,1"
        << "1,2,2,2,3,3,3,1" << QStringList{"5:4", "9:4", "13:4"} << QStringList{"2:4", "6:4", "10:4"};
    // Here the one left line comes before the two right ones, unlike the three against three
    // above. The right side's filler moves its first range from 2 to 3.
    QTest::newRow("level 90 does not pair 8 of 10") << QByteArray("s\nabcdefghij\ne\n")
                                                    << QByteArray("s\nabcdefghXY\nzzzz\ne\n") << 0 << true << 90
                                                    << QStringList{"s\n", "abcdefghij\n", "\n", "\n", "e\n"}
                                                    << QStringList{"s\n", "\n", "abcdefghXY\n", "zzzz\n", "e\n"}
                                                    << "1,2,3,3,1" << "1,3,2,2,1" << QStringList{"2:11"}
                                                    << QStringList{"3:11", "14:5"};
    // At 70 the lines pair and only their ends are marked: 2 bytes of "s\n" and 8 equal letters
    // give 10, and "ij\n" is 3 long. "zzzz\n" then starts at 2 + 11 = 13.
    QTest::newRow("level 70 pairs 8 of 10") << QByteArray("s\nabcdefghij\ne\n")
                                            << QByteArray("s\nabcdefghXY\nzzzz\ne\n") << 0 << true << 70
                                            << QStringList{"s\n", "abcdefghij\n", "\n", "e\n"}
                                            << QStringList{"s\n", "abcdefghXY\n", "zzzz\n", "e\n"} << "1,2,3,1"
                                            << "1,2,2,1" << QStringList{"10:3"} << QStringList{"10:3", "13:5"};
}

void TestTextCompare::alignedOutput()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(int, mode);
    QFETCH(bool, blankMatch);
    QFETCH(int, level);
    QFETCH(QStringList, leftRows);
    QFETCH(QStringList, rightRows);
    QFETCH(QString, leftStatus);
    QFETCH(QString, rightStatus);
    QFETCH(QStringList, leftRanges);
    QFETCH(QStringList, rightRanges);

    Rules rules;
    rules.mode = mode;
    rules.blankMatch = blankMatch;
    rules.level = level;
    // The same texts as files and as in-memory buffers give the same rows.
    const Outcome files = compareFiles(fixture("l.txt", left), fixture("r.txt", right), rules);
    const Outcome memory = compareTexts(left, right, rules);
    // Both outcomes go through the same checks, so a failure alone does not say whether the files
    // or the memory texts caused it.
    for (const Outcome* o : {&files, &memory}) {
        QCOMPARE(o->work, 1);
        QCOMPARE(o->rows[0], leftRows);
        QCOMPARE(o->rows[1], rightRows);
        QCOMPARE(joined(o->status[0]), leftStatus);
        QCOMPARE(joined(o->status[1]), rightStatus);
        QCOMPARE(o->ranges[0], leftRanges);
        QCOMPARE(o->ranges[1], rightRanges);
        // A filler reports line end 0 although its text is a line feed or CR, so a line end in the
        // record belongs to a real line. Other rows must report the end that their own text has.
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < o->rows[side].size(); ++k)
                QCOMPARE(o->lineEnd[side][k], o->status[side][k] == 3 ? 0 : getLineEndType(o->rows[side][k]));
        QCOMPARE(o->messages.last(), QString("File Compare Finished !"));
    }
}

void TestTextCompare::sidesInTheirEncodings_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    // The first two codes are what the caller asks for, the next two what the job reports after
    // reading. They differ for CODE_DETECT and for a UTF-16 side that turns out to have no mark.
    QTest::addColumn<CODE_ID>("setLeft");
    QTest::addColumn<CODE_ID>("setRight");
    QTest::addColumn<CODE_ID>("readLeft");
    QTest::addColumn<CODE_ID>("readRight");

    const QByteArray text = "第一行 first\n第二行 second\n第三行 third\n";
    const QByteArray changed = "第一行 first\n第二行 другой\n第三行 third\n";
    // The mark is put in front by hand because iconv writes none when the byte order is named in
    // the target encoding.
    QTest::newRow("UTF-16LE with mark against UTF-8, detected")
        << QByteArray("\xFF\xFE") + testsupport::iconv(text, "UTF-8", "UTF-16LE") << changed << CODE_DETECT
        << UTF8_NOBOM << UNICODE_LE << UTF8_NOBOM;
    QTest::newRow("UTF-16BE with mark against UTF-8 with mark, detected")
        << QByteArray("\xFE\xFF") + testsupport::iconv(text, "UTF-8", "UTF-16BE")
        << QByteArray("\xEF\xBB\xBF") + changed << CODE_DETECT << CODE_DETECT << UNICODE_BE << UTF8_BOM;
    QTest::newRow("GBK against UTF-8, named") << testsupport::iconv(text, "UTF-8", "GBK") << changed << GBK
                                              << UTF8_NOBOM << GBK << UTF8_NOBOM;
    // Read without a mark, the side says so: saved, it gets none either.
    QTest::newRow("UTF-16LE without mark, named") << testsupport::iconv(text, "UTF-8", "UTF-16LE") << changed
                                                  << UNICODE_LE << UTF8_NOBOM << UNICODE_LE_NOBOM << UTF8_NOBOM;
}

void TestTextCompare::sidesInTheirEncodings()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(CODE_ID, setLeft);
    QFETCH(CODE_ID, setRight);
    QFETCH(CODE_ID, readLeft);
    QFETCH(CODE_ID, readRight);

    Rules rules;
    rules.left = setLeft;
    rules.right = setRight;
    const Outcome o = compareFiles(fixture("l.txt", left), fixture("r.txt", right), rules);
    QCOMPARE(o.work, 1);
    QCOMPARE(o.code[0], readLeft);
    QCOMPARE(o.code[1], readRight);
    // Splitting at "|" leaves each line its line feed, as the rows have it. The left rows are the
    // same for every encoding in the table.
    const QStringList lines = QString::fromUtf8("第一行 first\n|第二行 second\n|第三行 third\n").split('|');
    QCOMPARE(o.rows[0], lines);
    QCOMPARE(joined(o.status[0]), QString("1,2,1"));
    QCOMPARE(joined(o.status[1]), QString("1,2,1"));
    // "第二行 " is 10 UTF-8 bytes before the difference on both sides.
    const int rowStart = QString::fromUtf8("第一行 first\n").toUtf8().size();
    // Offsets count UTF-8 bytes whatever the side's own encoding: the first row is 9 + 1 + 5 + 1 =
    // 16 bytes, so the range starts at 26. Had there been no range, value(0) would give an empty
    // string, read as 0, and the check would fail without an access out of range.
    QCOMPARE(o.ranges[0].value(0).section(':', 0, 0).toInt(), rowStart + 10);
    QCOMPARE(o.ranges[1].value(0).section(':', 0, 0).toInt(), rowStart + 10);
}

void TestTextCompare::sidesWithoutLines_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // 2 when neither side has lines to compare, 1 when only one side lacks them.
    QTest::addColumn<int>("result");

    QTest::newRow("two missing files") << "missing-a" << "missing-b" << 2;
    QTest::newRow("empty against text") << "empty" << "text" << 1;
    QTest::newRow("missing against text") << "missing-a" << "text" << 1;
    QTest::newRow("only a UTF-16 mark against text") << "mark" << "text" << 1;
    // Offsets are 32-bit: such a side would otherwise pass for its first 10 bytes.
    QTest::newRow("4 GiB and 10 bytes against text") << "huge" << "text" << 1;
}

void TestTextCompare::sidesWithoutLines()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, result);

    // Files are made for the names that should exist; the "missing" names are left without one, so
    // that opening them fails.
    fixture("empty", "");
    fixture("text", "a\nb\n");
    fixture("mark", "\xFF\xFE");
    QFile huge(fixture("huge", ""));
    // Extends the file to 2^32 + 10 bytes without writing the data. The shift is done on a qint64
    // since it would overflow an int.
    QVERIFY(huge.resize((qint64(1) << 32) + 10));
    const QString dir = QDir::tempPath() + "/";
    const Outcome o = compareFiles(dir + left, dir + right);
    QCOMPARE(o.work, 0);
    QCOMPARE(o.result, result);
    // A job that cannot start sends no message, not even the closing one. That sets it apart from
    // a cancelled job, which reports work 1 and still says that it finished.
    QVERIFY(o.messages.isEmpty());
    QVERIFY(o.rows[0].isEmpty() && o.rows[1].isEmpty());

    // Empty in-memory texts end the same way.
    const Outcome m = compareTexts("", "x\n");
    QCOMPARE(m.work, 0);
    QCOMPARE(m.result, 1);
}

// The rules name GBK and UTF-16LE on purpose: for texts in memory the engine must disregard them
// and read UTF-8, otherwise the rows would come out as other characters.
void TestTextCompare::memoryTextsAreUtf8()
{
    Rules rules;
    rules.left = GBK;
    rules.right = UNICODE_LE;
    const Outcome o = compareTexts("中文\n", "中文\nx\n", rules);
    QCOMPARE(o.code[0], UTF8_NOBOM);
    QCOMPARE(o.code[1], UTF8_NOBOM);
    QCOMPARE(o.rows[0], (QStringList{QString::fromUtf8("中文\n"), "\n"}));
    QCOMPARE(joined(o.status[0]), QString("1,3"));
}

void TestTextCompare::bigFileMessage()
{
    const QString big = "line\n";
    // Numbered lines are all different, so the count alone decides here and not repeated content.
    auto lines = [](int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += "line " + QByteArray::number(i) + "\n";
        return b;
    };
    const QString message = "BigFile Compare, left linenum 3001 , right lineNum 3002, Please Waiting !";
    // 3001 against 3002 lines brings the message, 3000 against 5000 does not: one side above 3000
    // is not enough when the left has exactly 3000.
    QVERIFY(compareTexts(lines(3001), lines(3002)).messages.contains(message));
    for (const QString& m : compareTexts(lines(3000), lines(5000)).messages)
        QVERIFY2(!m.startsWith("BigFile"), qPrintable(m));
}

void TestTextCompare::characterDifferences_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");
    // The expected strings are in the notation of sections(), where line ends are spelt out as
    // backslash letters.
    QTest::addColumn<QString>("leftSections");
    QTest::addColumn<QString>("rightSections");

    QTest::newRow("one letter and the line end") << "ab\n" << "ac\n" << false << "=[a] ![b\\n]t1/1" << "=[a] ![c\\n]t1/1";
    QTest::newRow("LF against CR LF") << "a\n" << "a\r\n" << false << "=[a\\n]" << "=[a] ![\\r\\n]t1/1";
    // The text is put together around QChar(0) because a QString made from a literal would stop at
    // the NUL. The comparison has to go on past it to the "b".
    QTest::newRow("identical with NUL") << QString("a") + QChar(0) + "b\n" << QString("a") + QChar(0) + "b\n" << true
                                        << QString("=[a") + QChar(0) + "b\\n]" << QString("=[a") + QChar(0) + "b\\n]";
    // Two blank lines count as equal whatever white space they hold, so both come back as one
    // equal section though their texts differ.
    QTest::newRow("both blank") << "  \n" << "\n" << true << "=[  \\n]" << "=[\\n]";
    // When just one line is blank, no characters are matched: both lines are unequal as a whole,
    // even the line feed they share.
    QTest::newRow("one blank") << "  \n" << "x\n" << false << "![  \\n]" << "![x\\n]";
    QTest::newRow("nothing in common") << "ab" << "cd" << false << "![ab]" << "![cd]";
    // The left line falls into three sections, while the whole right line is found in the left and
    // stays one equal section.
    QTest::newRow("difference in the middle") << "abcXYdef\n" << "abcdef\n" << false << "=[abc] ![XY] =[def\\n]"
                                              << "=[abcdef\\n]";
    // The section stays marked equal and the surplus line end appears only as its tail, yet the
    // call must return false.
    QTest::newRow("unequal line end") << "ab\n" << "ab" << false << "=[ab\\n]t2/1" << "=[ab]";
    // The two emoji share their high surrogate: a range never splits a character.
    QTest::newRow("characters outside the BMP stay whole")
        << QString::fromUtf8("x😀\n") << QString::fromUtf8("x😁\n") << false
        << QString::fromUtf8("=[x] ![😀\\n]t1/1") << QString::fromUtf8("=[x] ![😁\\n]t1/1");
}

void TestTextCompare::characterDifferences()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    QFETCH(QString, leftSections);
    QFETCH(QString, rightSections);

    BlockCompare cmp;
    // Lists of one line each, picked by the two zero indexes of cmpLine. The nodes are filled by
    // the call, and the result says whether the lines count as equal.
    QList<lineFileInfo_> l{line(left)}, r{line(right)};
    LineNode_ ln, rn;
    QCOMPARE(cmp.cmpLine(0, 0, l, r, ln, rn), equal);
    QCOMPARE(sections(ln), leftSections);
    QCOMPARE(sections(rn), rightSections);
}

void TestTextCompare::wholeFileEquality_data()
{
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("equal");

    // The empty line is passed over, and the spaces around "y" and the different line end are
    // ignored, so both files come down to "x" and "y".
    QTest::newRow("blank lines and spaces aside") << "a.txt" << QByteArray("x\ny\n") << "b.txt"
                                                  << QByteArray("x\n\n  y  \r\n") << true;
    // The file name's extension decides this. The next row has the same bytes under ".txt" and
    // expects them to be equal.
    QTest::newRow("python indentation counts") << "a.py" << QByteArray("if x:\n    y\n") << "b.py"
                                               << QByteArray("if x:\n  y\n") << false;
    QTest::newRow("same indentation change in text") << "a.txt" << QByteArray("if x:\n    y\n") << "b.txt"
                                                     << QByteArray("if x:\n  y\n") << true;
    QTest::newRow("different line") << "a.txt" << QByteArray("x\ny\n") << "b.txt" << QByteArray("x\nz\n") << false;
    QTest::newRow("one more line") << "a.txt" << QByteArray("x\n") << "b.txt" << QByteArray("x\nx\n") << false;
    // The source text starts with a UTF-8 mark, which the conversion turns into FF FE, so the left
    // file is recognised as UTF-16LE.
    QTest::newRow("UTF-16LE against UTF-8") << "a.txt" << testsupport::iconv("\xEF\xBB\xBFx\ny\n", "UTF-8", "UTF-16LE")
                                            << "b.txt" << QByteArray("x\ny\n") << true;
    // Two empty files are not reported as equal: the answer is true only where there are lines to
    // compare.
    QTest::newRow("two empty files") << "a.txt" << QByteArray() << "b.txt" << QByteArray() << false;
}

void TestTextCompare::wholeFileEquality()
{
    QFETCH(QString, leftName);
    QFETCH(QByteArray, left);
    QFETCH(QString, rightName);
    QFETCH(QByteArray, right);
    QFETCH(bool, equal);

    CmpareMode engine(fixture(leftName, left), fixture(rightName, right));
    BlockCompare cmp;
    QCOMPARE(engine.isFileTextEqual(&cmp), equal);

    // A side that cannot be opened must give false, whatever the left file holds.
    CmpareMode missing(fixture(leftName, left), QDir::tempPath() + "/none");
    QVERIFY(!missing.isFileTextEqual(&cmp));
}

void TestTextCompare::cancelledBeforeOutput()
{
    // The flag is set before the job begins. The job must still run to its end with work 1 and the
    // closing message, so that whoever waits for it is told, but put out no rows.
    std::atomic<bool> cancel{true};
    QByteArray l("a\nb\n"), r("a\nc\n");
    CmpareMode engine(reinterpret_cast<unsigned char*>(l.data()), l.size(), reinterpret_cast<unsigned char*>(r.data()),
                      r.size());
    BlockCompare cmp;
    // The compare object keeps only a pointer to the flag, so the flag has to outlive the job.
    cmp.m_cancel = &cancel;
    const Outcome o = collect(engine, cmp, Rules());
    QCOMPARE(o.work, 1);
    QCOMPARE(o.messages, QStringList{"File Compare Finished !"});
    for (int side = 0; side < 2; ++side) {
        QVERIFY(o.rows[side].isEmpty());
        QVERIFY(o.status[side].isEmpty());
        QVERIFY(o.ranges[side].isEmpty());
    }
}

void TestTextCompare::cancelStopsTheLineMatching()
{
    const QString l = fixture("big-l.txt", spelt(8000, 'a')), r = fixture("big-r.txt", spelt(8000, 'n'));
    std::atomic<bool> cancel{false};
    CmpareMode engine(l, r);
    BlockCompare cmp;
    cmp.m_cancel = &cancel;
    // A connection without a receiver object calls the lambda directly in the thread that emits.
    // The flag is therefore up before the matching goes on, and it is atomic in case that is
    // another thread.
    QObject::connect(&engine, &CmpareMode::outputMsg, [&](int, const QString& text) {
        if (text.startsWith("Compare loop"))
            cancel = true;
    });
    const Outcome o = collect(engine, cmp, Rules());
    QCOMPARE(o.work, 1);
    // Exactly one loop message shows that the matching stopped after the round in which the flag
    // was raised; the next check shows that the stage after it was not entered.
    QCOMPARE(o.messages.filter("Compare loop").size(), 1);
    QCOMPARE(o.messages.filter("left Big Step").size(), 0);
    QCOMPARE(o.messages.last(), QString("File Compare Finished !"));
    QVERIFY(o.rows[0].isEmpty() && o.rows[1].isEmpty());
}

void TestTextCompare::displayDecodeOfAFile()
{
    QList<lineFileInfo_> lines;
    int maxLine = 0, characters = 0;
    // Starts as true, so the check after the second read can pass only if a read has cleared it.
    bool garbled = true;
    const QString path = fixture("d.txt", QByteArray("\xFF\xFE") + testsupport::iconv("ab\n\ncd", "UTF-8", "UTF-16LE"));
    QCOMPARE(CmpareMode::scanFileOutPut(CODE_DETECT, path, lines, maxLine, characters, garbled), UNICODE_LE);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[2].text, QString("cd"));
    QCOMPARE(characters, 6);
    QCOMPARE(maxLine, 6);

    lines.clear();
    maxLine = 0;
    const QString utf8 = fixture("e.txt", "x\r\n\r\n\nyz\n");
    QCOMPARE(CmpareMode::scanFileOutPut(CODE_DETECT, utf8, lines, maxLine, characters, garbled), UTF8_NOBOM);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1].blank, true);
    QCOMPARE(lines[2].blank, true);
    QCOMPARE(lines[3].blank, false);
    // 3 for "x\r\n", 2 for "\r\n", 1 for "\n" and 3 for "yz\n" make 9. The variable still held 6
    // from the first file, so the count is set anew and not added to.
    QCOMPARE(characters, 9);
    QCOMPARE(garbled, false);

    lines.clear();
    // A file that cannot be opened gives back the requested code and leaves the list empty.
    QCOMPARE(CmpareMode::scanFileOutPut(CODE_DETECT, QDir::tempPath() + "/none", lines, maxLine, characters, garbled),
             CODE_DETECT);
    QVERIFY(lines.isEmpty());
}

void TestTextCompare::equalLinesAgreeWithDiff_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("width");     // characters of the generated lines
    QTest::addColumn<int>("longFrom");  // lines from here on are 220 characters long
    QTest::addColumn<bool>("exact");    // the full matching finds a longest common subsequence

    // longFrom equals the number of lines, so no long line is drawn. The engine's count must match
    // diff's exactly in this row.
    QTest::newRow("full matching") << 3000 << 12 << 3000 << true;
    QTest::newRow("anchors") << 12000 << 220 << 0 << false;
    // The first long lines come too late to serve as anchors: shorter ones are taken.
    QTest::newRow("anchors after a lower threshold") << 12000 << 120 << 10500 << false;
}

void TestTextCompare::equalLinesAgreeWithDiff()
{
    QFETCH(int, lines);
    QFETCH(int, width);
    QFETCH(int, longFrom);
    QFETCH(bool, exact);

    // Lines from a small vocabulary, so that repeats make the matching choose;
    // the right side is the left with lines deleted, inserted and changed.
    QRandomGenerator rng(lines);
    QList<QByteArray> vocabulary[2];
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 300; ++i) {
            QByteArray w;
            // Four letters only, so that different words still share many characters. The second
            // vocabulary is 220 wide in every row of the table.
            for (int c = 0, n = v ? 220 : width; c < n; ++c)
                w += char('a' + rng.bounded(4));
            vocabulary[v] << w;
        }
    QByteArray left, right;
    for (int i = 0; i < lines; ++i) {
        const QList<QByteArray>& words = vocabulary[i >= longFrom];
        auto word = [&] { return words[rng.bounded(words.size())] + "\n"; };
        const QByteArray l = word();
        left += l;
        // Of 20 equally likely values, 0 deletes the line on the right, 1 inserts a word before
        // it, 2 replaces it, and the other 17 copy it. A replacement can draw the same word again,
        // so the true number of equal lines is taken from diff and not from counting edits.
        const int edit = rng.bounded(20);
        if (edit == 0)
            continue;
        if (edit == 1)
            right += word();
        right += edit == 2 ? word() : l;
    }
    const QString lp = fixture("left.txt", left), rp = fixture("right.txt", right);
    Rules rules;
    // Mode 1 lets white space count, which comes closest to diff's comparison of whole lines.
    rules.mode = 1;
    const Outcome o = compareFiles(lp, rp, rules);
    QCOMPARE(o.work, 1);
    QCOMPARE(o.rows[0].size(), o.rows[1].size());

    int equalRows = 0;
    QByteArray rebuilt[2];
    pairedRows(o, rebuilt, equalRows);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rebuilt[0], left);
    QCOMPARE(rebuilt[1], right);

    QByteArray out;
    // diff exits with 1 when the files differ, and anything else is a failure here. With --minimal
    // it looks for the smallest set of changes, so the lines it keeps form a longest common
    // subsequence.
    QCOMPARE(testsupport::run("diff", {"--minimal", lp, rp}, &out), 1);
    int deleted = 0;
    for (const QByteArray& l : out.split('\n'))
        deleted += l.startsWith("< ");
    // Left lines missing from the common part are printed with "< ". If 400 of 3000 lines were,
    // 2600 would be common.
    const int common = lines - deleted;
    // Matching by anchors may miss pairs but cannot find more than the longest common subsequence.
    // It has to reach over nine tenths of it.
    if (exact)
        QCOMPARE(equalRows, common);
    else
        QVERIFY2(equalRows <= common && equalRows > common * 9 / 10,
                 qPrintable(QString("%1 equal rows, diff %2").arg(equalRows).arg(common)));
}

// Big sides are read in parts at once: every line keeps its place and its text,
// whatever ends it, after a mark at the start and with U+FEFF opening the lines
// around the middle, where a part may start, from files and from texts in memory.
void TestTextCompare::bigSidesKeepEveryLine()
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const int lines = 160000;
    QByteArray left = mark, right;
    int changed = 0;
    for (int i = 0; i < lines; ++i) {
        // Every seventh line is empty, so blank lines are spread over the whole file and must find
        // their places again too.
        QByteArray l = i % 7 == 3 ? QByteArray() : "line " + QByteArray::number(i) + " of the list";
        if (std::abs(i - lines / 2) < lines / 50)
            l = mark + l;
        l += i % 5 == 0 ? "\r\n" : "\n";
        left += l;
        // Every thousandth line is changed on the right unless it is an empty one. Because of that
        // exception the changes are counted and not worked out from the total.
        if (i % 1000 == 999 && i % 7 != 3) {
            right += "changed " + QByteArray::number(i) + "\n";
            ++changed;
        } else {
            right += l;
        }
    }
    // Guards the size of the test: with fewer or shorter lines the text might no longer be big
    // enough to be read in parts.
    QVERIFY(left.size() > 2 << 20);
    const QString lp = fixture("big-left.txt", left), rp = fixture("big-right.txt", right);
    for (bool fromFiles : {true, false}) {
        const Outcome o = fromFiles ? compareFiles(lp, rp) : compareTexts(left, right);
        QCOMPARE(o.work, 1);
        int equalRows = 0;
        QByteArray rebuilt[2];
        pairedRows(o, rebuilt, equalRows);
        if (QTest::currentTestFailed())
            return;
        // A file's mark is no text of its first line; in memory it is a character
        // of that line, which the right side's first line lacks.
        QCOMPARE(rebuilt[0], fromFiles ? left.mid(mark.size()) : left);
        QCOMPARE(rebuilt[1], right);
        // In memory the first left line keeps its mark and so differs from the right one, which
        // takes one more row from the equal ones.
        QCOMPARE(equalRows, lines - changed - (fromFiles ? 0 : 1));
    }
}

// Big sides are output in parts at once: the rows, their records and the
// ranges of the unequal text hold together across the parts, and a filler row
// after a row that ends in a lone CR is a CR, wherever a part starts.
void TestTextCompare::bigSidesOutputInParts()
{
    QByteArray left, right;
    QList<QByteArray> inserted;
    for (int i = 0; i < 250000; ++i) {
        const QByteArray l = "line " + QByteArray::number(i) + "\r";
        left += l;
        right += l;
        // After every hundredth line the right side gets one the left lacks, 2500 in all, so
        // fillers occur throughout the left output.
        if (i % 100 == 99) {
            inserted << "new " + QByteArray::number(i) + "\r";
            right += inserted.last();
        }
    }
    const Outcome o = compareTexts(left, right);
    QCOMPARE(o.work, 1);
    QByteArray texts[2];
    for (int side = 0; side < 2; ++side) {
        QByteArray rebuilt;
        for (int k = 0; k < o.rows[side].size(); ++k) {
            const QByteArray row = o.rows[side][k].toUtf8();
            // Two texts are kept: this one with fillers, because ranges are offsets into the
            // output as shown, and the rebuilt one without them, to compare with the input.
            texts[side] += row;
            if (o.status[side][k] == 3)
                QCOMPARE(row, QByteArray("\r"));
            else
                rebuilt += row;
        }
        QCOMPARE(rebuilt, side == 0 ? left : right);
    }
    // The left side has no line without a partner, and fillers get no range.
    QVERIFY(o.ranges[0].isEmpty());
    QCOMPARE(o.ranges[1].size(), inserted.size());
    for (int i = 0; i < inserted.size(); ++i) {
        const QStringList range = o.ranges[1][i].split(':');
        // The range must cut exactly the inserted line, its CR included, out of the output. An
        // offset that restarted or slipped at a part's border would give other bytes.
        QCOMPARE(texts[1].mid(range[0].toInt(), range[1].toInt()), inserted[i]);
    }
}

namespace {

// Raises the cancel flag when the output reaches its n-th pair of gaps.
class CancelAtGap : public BlockCompare {
public:
    // The counter is shared and not copied: gaps may be handled by snapshots of this object, and
    // the n-th gap is meant over all of them together.
    CancelAtGap(int at, std::shared_ptr<std::atomic<int>> calls)
        : m_at(at)
        , m_calls(std::move(calls))
    {
    }
    // Without this override a copy would be a plain BlockCompare and its gaps would go uncounted.
    // The copy needs its m_cancel set before the first gap, since blockCmpLcs writes through that
    // pointer.
    AbstractCompare* snapshot() const override
    {
        auto* copy = new CancelAtGap(m_at, m_calls);
        copyRulesTo(*copy);
        return copy;
    }
    void blockCmpLcs(BlocksInfo_ left, QList<lineFileInfo_>& leftLines, BlocksInfo_ right,
                     QList<lineFileInfo_>& rightLines, QVector<BlockNode_>& leftOut,
                     QVector<BlockNode_>& rightOut) override
    {
        // The increment and the comparison use one atomic result, so exactly one call sees the
        // number m_at, even with several threads at work.
        if (++*m_calls == m_at)
            m_cancel->store(true);
        // The gap is still handed on after the flag is up, so the base class meets the cancel at
        // the start of its work.
        BlockCompare::blockCmpLcs(left, leftLines, right, rightLines, leftOut, rightOut);
    }

private:
    int m_at;
    std::shared_ptr<std::atomic<int>> m_calls;
};

// Rows of a cancelled job: none at all, or every line of both sides once, in order.
void checkConsistent(const Outcome& o, const QByteArray& left, const QByteArray& right)
{
    QCOMPARE(o.work, 1);
    QCOMPARE(o.rows[0].size(), o.rows[1].size());
    QCOMPARE(o.status[0].size(), o.rows[0].size());
    QCOMPARE(o.status[1].size(), o.rows[1].size());
    // The row counts were found equal above, so an empty left side means an empty right side too,
    // and a job without rows passes.
    if (o.rows[0].isEmpty())
        return;
    const QByteArray texts[2] = {left, right};
    for (int side = 0; side < 2; ++side) {
        QByteArray rebuilt;
        // Only the completeness and order of the lines are checked. Their status is left open,
        // since a cancelled matching may show equal lines as unequal.
        for (int k = 0; k < o.rows[side].size(); ++k)
            if (o.status[side][k] != 3)
                rebuilt += o.rows[side][k].toUtf8();
        QCOMPARE(rebuilt, texts[side]);
    }
}

} // namespace

// A cancel during the reading, the matching or the pairing: the job still ends
// with "File Compare Finished !" and rows that hold together.
void TestTextCompare::cancelAtAnyPointLeavesConsistentRows()
{
    QByteArray left = spelt(30000, 'a'), right = left;
    right.replace("bbbbbbbbbb", "zzzzzzzzzz");
    // The offset is in bytes of the text as it grows, so an insertion need not fall between two
    // lines and may cut one in two. The checks compare with the finished text and don't depend on
    // where it lands.
    for (int i = 0; i < 30000; i += 97)
        right.insert(i * 11, "inserted line\n");
    for (int at : {1, 2, 5, 50}) {
        auto calls = std::make_shared<std::atomic<int>>(0);
        std::atomic<bool> cancel{false};
        CancelAtGap cmp(at, calls);
        cmp.m_cancel = &cancel;
        QByteArray l = left, r = right;
        CmpareMode engine(reinterpret_cast<unsigned char*>(l.data()), l.size(),
                          reinterpret_cast<unsigned char*>(r.data()), r.size());
        const Outcome o = collect(engine, cmp, Rules());
        // Proves that the job got as far as the wanted gap. Otherwise the run would have been an
        // ordinary one without a cancel.
        QVERIFY(cancel);
        // Once the output has reached the gaps, a cancel must not throw the rows away.
        // checkConsistent alone would let an empty result pass.
        QVERIFY(!o.rows[0].isEmpty());
        checkConsistent(o, left, right);
    }
    // From another thread, at any moment of the job.
    for (int delayUs : {0, 200, 1000, 5000, 20000, 80000}) {
        std::atomic<bool> cancel{false};
        BlockCompare cmp;
        cmp.m_cancel = &cancel;
        QByteArray l = left, r = right;
        CmpareMode engine(reinterpret_cast<unsigned char*>(l.data()), l.size(),
                          reinterpret_cast<unsigned char*>(r.data()), r.size());
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            cancel = true;
        });
        const Outcome o = collect(engine, cmp, Rules());
        // Joined before any check, because a failing check returns from the function, and
        // destroying a thread that is still joinable ends the program. Keep new QCOMPARE lines
        // below this one.
        canceller.join();
        QCOMPARE(o.messages.last(), QString("File Compare Finished !"));
        checkConsistent(o, left, right);
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestTextCompare)
#include "tst_textcompare.moc"
