// engine-test
// Binary compare: byte-by-byte differences against cmp -l, the exact dump format and
// its ranges, the byte LCS whole and in blocks, errors, ranges of huge files, files
// changed on disk between and during ranges, and cancel.
#include "compare/binlcsresult.h"
#include "compare/cmparemode.h"
#include "files/inplacefile.h"
#include "fuzzsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QtConcurrent>
#include <atomic>
#include <memory>
#include <sys/stat.h>

namespace {

using Ranges = QList<BinUnequalPos_>;

// One emission of CmpareMode::outputMsg, kept in the order received. The tests rely on two kinds:
// -1 marks an error, and 2 is the last message of a finished blockwise compare.
struct Message {
    int kind;
    QString text;
};

// Writing to a name used before replaces that file, so every data row can reuse left.bin and
// right.bin. Failure ends the program through qFatal, because a row without its input would prove
// nothing.
QString fixture(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::tempPath() + "/" + name;
    if (!testsupport::writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A sparse file of size bytes with patch written at offset.
QString sparse(const QString& name, qint64 size, qint64 offset = 0, const QByteArray& patch = {})
{
    const QString path = QDir::tempPath() + "/" + name;
    // f is local, so its destructor closes the file and flushes the buffered patch before a caller
    // opens the returned path.
    QFile f(path);
    // resize extends the empty file with zeros and the patch then overwrites part of them. The
    // file needs little disk space on file systems that support holes, which makes the
    // multi-gigabyte case affordable.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size)
        || (!patch.isEmpty() && (!f.seek(offset) || f.write(patch) != patch.size())))
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

// The fixed seed gives the same bytes on every run. Values run from 0 to alphabet - 1, so a small
// alphabet makes chance matches frequent and common subsequences long, while 256 covers every byte
// value.
QByteArray randomBytes(int size, quint32 seed, int alphabet = 256)
{
    QRandomGenerator gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b)
        c = char(gen.bounded(alphabet));
    return b;
}

// Runs one compare on this thread, as the window's task does on a pool thread.
QList<Message> runBin(const QString& left, const QString& right, BinLcsResult_& job)
{
    QList<Message> messages;
    const std::unique_ptr<CmpareMode> engine = CmpareMode::binaryJob(left, right);
    // Connected without a receiver object, the lambda runs directly in the emitting thread. All
    // messages are therefore in the list when workBin returns, and the references to locals stay
    // valid.
    QObject::connect(engine.get(), &CmpareMode::outputMsg,
                     [&](int kind, const QString& text) { messages.append({kind, text}); });
    engine->workBin(&job);
    return messages;
}

QList<Message> errors(const QList<Message>& messages)
{
    QList<Message> e;
    for (const Message& m : messages)
        if (m.kind == -1)
            e.append(m);
    return e;
}

// One cell of a dump: the byte, or -1 for a filler cell.
QVector<int> cells(const QString& text)
{
    QVector<int> out;
    for (int line = 0; line < text.size() / 66; ++line) {
        const QString l = text.mid(line * 66, 66);
        for (int c = 0; c < 16; ++c) {
            const QString cell = l.mid(c * 3, 2);
            const int byte = cell == "--" ? -1 : cell.toInt(nullptr, 16);
            const QChar shown = l[48 + c];
            const bool printable = byte >= 0x20 && byte <= 0x7E;
            // Bytes outside 0x20 to 0x7E must show as a space. So must a filler cell, whose -1
            // fails the same test.
            if (shown != (printable ? QChar(byte) : QChar(' ')))
                qFatal("character column of cell %d of line %d is wrong", c, line);
            out.append(byte);
        }
    }
    return out;
}

// Checks the line format and that the dump shows every byte of the side in order.
void checkDump(const QString& text, const QByteArray& bytes)
{
    // A failed QCOMPARE marks the test as failed but returns only from this helper, so the calling
    // test goes on to its next line.
    QCOMPARE(text.size() % 66, 0);
    for (int at = 64; at < text.size(); at += 66)
        QCOMPARE(text.mid(at, 2), QString("\r\n"));
    QByteArray shown;
    // Filler cells are skipped, so the bytes must come out complete and in order wherever the gaps
    // were put.
    for (int c : cells(text))
        if (c >= 0)
            shown.append(char(c));
    QCOMPARE(shown, bytes);
}

// Cells inside the hex ranges, as cell indices of the dump.
QSet<int> cellsIn(const Ranges& ranges)
{
    QSet<int> out;
    for (const BinUnequalPos_& r : ranges)
        for (int o = r.start; o < r.end; ++o)
            if (o % 66 < 48 && o % 3 == 0)
                out.insert(o / 66 * 16 + o % 66 / 3);
    return out;
}

// A 66-character dump line of the given cells ("41 -- 42") and characters.
QString line(const QString& cellText, const QString& chars)
{
    // An empty cellText must not add its separating space, or the filler loop would end at 49
    // characters instead of 48. With "41 42 44" the text is 9 characters, and 13 fillers of 3
    // bring it to 48.
    QString l = cellText.isEmpty() ? QString() : cellText + ' ';
    while (l.size() < 48)
        l += "-- ";
    return l + chars.leftJustified(16, ' ') + "\r\n";
}

} // namespace

// QTest keeps data columns as meta-types, so the list of ranges must be known as one before it can
// be a column.
Q_DECLARE_METATYPE(Ranges)

class TestBinCompare : public QObject {
    Q_OBJECT
private slots:
    // QTest calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void byteByByteMatchesCmp_data();
    void byteByByteMatchesCmp();
    void exactDumps_data();
    void exactDumps();
    void lcsOfWholeFiles_data();
    void lcsOfWholeFiles();
    void fuzzedPairsAlign();
    void blockwiseLcs_data();
    void blockwiseLcs();
    void errorsGiveNoDump_data();
    void errorsGiveNoDump();
    void rangesOfHugeFiles();
    void filesChangedBetweenRanges_data();
    void filesChangedBetweenRanges();
    void fileCutWhileOpen();
    void cancelDuringLargeCompare();

private:
    // Not a slot, so QTest does not run it as a test of its own. Both lcsOfWholeFiles and
    // fuzzedPairsAlign call it.
    void checkWholeFileLcs(const QByteArray& left, const QByteArray& right);
};

void TestBinCompare::byteByByteMatchesCmp_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    const QByteArray base = randomBytes(100, 7);
    // Inverting all bits guarantees that each listed byte differs from the base, which a random
    // replacement would not.
    auto changed = [&](std::initializer_list<int> at) {
        QByteArray b = base;
        for (int i : at)
            b[i] = char(~b[i]);
        return b;
    };
    QTest::newRow("equal") << base << base;
    QTest::newRow("first byte") << base << changed({0});
    QTest::newRow("middle byte") << base << changed({50});
    QTest::newRow("last byte") << base << changed({99});
    QTest::newRow("runs across lines") << base << changed({3, 14, 15, 16, 17, 18, 40, 41, 63, 64, 98});
    QTest::newRow("left longer") << base + "tail of the left" << base;
    // The difference at byte 99 touches the 37 extra bytes, so the difference and the tail form
    // one uninterrupted run.
    QTest::newRow("right longer, last common byte differs") << base << changed({99}) + randomBytes(37, 8);
    QTest::newRow("one byte each") << QByteArray("a") << QByteArray("b");
    QTest::newRow("nothing equal") << QByteArray(40, 'x') << QByteArray(33, 'y');
}

void TestBinCompare::byteByByteMatchesCmp()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    const QString l = fixture("left.bin", left);
    const QString r = fixture("right.bin", right);

    QByteArray out;
    const int rc = testsupport::run("cmp", {"-l", l, r}, &out);
    // cmp returns 0 for equal files and 1 for different ones. Only a higher value means that it
    // could not compare them.
    QVERIFY2(rc == 0 || rc == 1, "cmp failed");
    QSet<int> cmpDiffs;
    for (const QByteArray& row : out.split('\n')) {
        bool offset = false;
        // simplified() removes the padding before the offset. The empty piece after the last
        // newline does not convert to a number and is skipped too.
        const int at = row.simplified().split(' ').first().toInt(&offset);
        if (offset) // not the line saying which file ended first
            cmpDiffs.insert(at - 1);
    }

    BinLcsResult_ job;
    // In mode 1 no gaps are inserted between bytes, so a cell index equals the byte's file offset
    // and can be compared directly with cmp's list.
    job.mode = 1;
    QVERIFY(errors(runBin(l, r, job)).isEmpty());
    checkDump(job.leftHexText, left);
    checkDump(job.rightHexText, right);
    QCOMPARE(job.leftHexText.size(), job.rightHexText.size());

    // The styled bytes are exactly cmp's differences, and the tail of the longer side.
    const int common = qMin(left.size(), right.size());
    // On the shorter side the ranges also cover filler cells, which have no byte that cmp could
    // report. Those are dropped here.
    auto styledBytes = [](const Ranges& ranges, const QString& text) {
        const QVector<int> shown = cells(text);
        QSet<int> out;
        for (int cell : cellsIn(ranges))
            if (shown[cell] >= 0)
                out.insert(cell);
        return out;
    };
    auto tail = [&](const QByteArray& side) {
        QSet<int> out;
        for (int i = common; i < side.size(); ++i)
            out.insert(i);
        return out;
    };
    QCOMPARE(styledBytes(job.leftHexPos, job.leftHexText), cmpDiffs + tail(left));
    QCOMPARE(styledBytes(job.rightHexPos, job.rightHexText), cmpDiffs + tail(right));
    // Bytes beyond the end of the shorter side count neither as equal nor as different: 100 bytes
    // against 137 with byte 99 changed gives 99.
    QCOMPARE(job.equalSize, common - cmpDiffs.size());
}

void TestBinCompare::exactDumps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QString>("leftText");
    QTest::addColumn<QString>("rightText");
    QTest::addColumn<Ranges>("leftHex");
    QTest::addColumn<Ranges>("rightHex");
    QTest::addColumn<Ranges>("leftAscii");
    QTest::addColumn<Ranges>("rightAscii");

    const QByteArray sixteen("0123456789abcdef");
    const QString sixteenLine = "30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66 0123456789abcdef\r\n";
    // The hex ranges start with an empty range at 0. When the last cell is equal they also end
    // with an empty one at the end of the dump, here {66, 66}.
    QTest::newRow("equal line") << 1 << sixteen << sixteen << sixteenLine << sixteenLine
                                << Ranges{{0, 0}, {66, 66}} << Ranges{{0, 0}, {66, 66}} << Ranges{} << Ranges{};

    // Byte 2 starts at 2 * 3 = 6, and the run goes on through the fillers to the end of the line
    // at 66. It reaches the end of the dump, so no empty range follows.
    QTest::newRow("last byte differs")
        << 1 << QByteArray("ABC") << QByteArray("ABD")
        << "41 42 43 -- -- -- -- -- -- -- -- -- -- -- -- -- ABC             \r\n" << line("41 42 44", "ABD")
        << Ranges{{0, 0}, {6, 66}} << Ranges{{0, 0}, {6, 66}} << Ranges{{48, 66}} << Ranges{{48, 66}};

    // The short side is filled out to the long one's lines; control bytes show as spaces.
    const QByteArray twenty = QByteArray("\x01\x02\x03\x04") + sixteen;
    // Both sides get two lines although the right has only 4 bytes. The run starts at cell 4,
    // offset 12, and ends at 2 * 66 = 132 on both sides, with the character column of each line
    // marked.
    QTest::newRow("right shorter")
        << 1 << twenty << twenty.left(4)
        << line("01 02 03 04 30 31 32 33 34 35 36 37 38 39 61 62", "    0123456789ab") + line("63 64 65 66", "cdef")
        << line("01 02 03 04", "") + line("", "") << Ranges{{0, 0}, {12, 132}} << Ranges{{0, 0}, {12, 132}}
        << Ranges{{48, 66}, {114, 132}} << Ranges{{48, 66}, {114, 132}};

    // A run from cell 10 of line 0 to cell 5 of line 2 colours the characters of lines 0 and 1.
    QByteArray across(48, 'a');
    QByteArray acrossRight = across;
    for (int i = 10; i <= 37; ++i)
        acrossRight[i] = 'b';
    const QString a16 = QString("61 ").repeated(16);
    QTest::newRow("run across lines")
        << 1 << across << acrossRight << line(a16.trimmed(), QString(16, 'a')).repeated(3)
        << line(QString("61 ").repeated(10) + "62 62 62 62 62 62", "aaaaaaaaaabbbbbb")
               + line(QString("62 ").repeated(16).trimmed(), QString(16, 'b'))
               + line("62 62 62 62 62 62 61 61 61 61 61 61 61 61 61 61", "bbbbbbaaaaaaaaaa")
        << Ranges{{0, 0}, {30, 150}, {198, 198}} << Ranges{{0, 0}, {30, 150}, {198, 198}}
        << Ranges{{48, 66}, {114, 132}} << Ranges{{48, 66}, {114, 132}};

    // The common bytes are A and B, so X faces a filler in cell 1, offsets 3 to 6. B lines up in
    // cell 2, which ends at 9, where the trailing fillers begin on both sides.
    QTest::newRow("lcs with a gap on the right")
        << 0 << QByteArray("AXB") << QByteArray("AB") << line("41 58 42", "AXB") << line("41 -- 42", "A B")
        << Ranges{{0, 0}, {3, 6}, {9, 66}} << Ranges{{0, 0}, {3, 6}, {9, 66}} << Ranges{{48, 66}}
        << Ranges{{48, 66}};
}

// Compares all six outputs exactly, ranges included. The other tests look only at which cells the
// ranges cover and would not notice a changed way of splitting them.
void TestBinCompare::exactDumps()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    BinLcsResult_ job;
    job.mode = mode;
    QVERIFY(errors(runBin(fixture("left.bin", left), fixture("right.bin", right), job)).isEmpty());
    QTEST(job.leftHexText, "leftText");
    QTEST(job.rightHexText, "rightText");
    QTEST(job.leftHexPos, "leftHex");
    QTEST(job.rightHexPos, "rightHex");
    QTEST(job.leftAsciiPos, "leftAscii");
    QTEST(job.rightAsciiPos, "rightAscii");
}

namespace {

// Works out the textbook table with two rows, independently of the engine. Time grows with the
// product of the sizes: two sides of 16383 bytes take about 268 million steps.
int referenceLcsLength(const QByteArray& a, const QByteArray& b)
{
    QVector<int> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
    for (char x : a) {
        // After the swap prev holds the finished row, and cur is overwritten from left to right
        // because cur[j + 1] reads cur[j]. Element 0 of both rows is never written and stays 0.
        // Swapping first leaves the answer in cur, even when a is empty.
        std::swap(prev, cur);
        for (int j = 0; j < b.size(); ++j)
            cur[j + 1] = x == b[j] ? prev[j] + 1 : qMax(cur[j], prev[j + 1]);
    }
    return cur[b.size()];
}

// Taking the earliest match for each byte is enough: if any placement exists, this one does too.
// An empty sub always passes.
bool isSubsequence(const QByteArray& sub, const QByteArray& of)
{
    int i = 0;
    for (char c : of)
        if (i < sub.size() && sub[i] == c)
            ++i;
    return i == sub.size();
}

// Outside the styled ranges both dumps show the same bytes in the same cells.
void checkAligned(const BinLcsResult_& job)
{
    const QVector<int> l = cells(job.leftHexText);
    const QVector<int> r = cells(job.rightHexText);
    QCOMPARE(l.size(), r.size());
    // A gap may be styled on either side, so a cell counts as styled when either dump marks it.
    const QSet<int> styled = cellsIn(job.leftHexPos) + cellsIn(job.rightHexPos);
    for (int i = 0; i < l.size(); ++i)
        if (!styled.contains(i))
            QVERIFY2(l[i] == r[i] && l[i] >= 0, qPrintable(QString("cell %1 differs unstyled").arg(i)));
}

} // namespace

void TestBinCompare::lcsOfWholeFiles_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    const QByteArray text = randomBytes(300, 11, 4);
    QByteArray edited = text;
    // The three edits leave 300 - 7 + 8 - 3 = 298 bytes: one deletion, one insertion and one
    // replacement by a shorter text.
    edited.remove(20, 7).insert(150, "inserted").replace(250, 5, "xy");
    QTest::newRow("identical") << text << text;
    QTest::newRow("edits") << text << edited;
    QTest::newRow("no common byte") << QByteArray(50, 'a') << QByteArray(70, 'b');
    QTest::newRow("one byte against many") << QByteArray("q") << randomBytes(500, 12) + "q";
    // 16383 is one byte less than two blocks of 8192, and checkWholeFileLcs requires that the
    // compare still runs in one piece.
    QTest::newRow("largest whole files") << randomBytes(16383, 13, 16) << randomBytes(16383, 14, 16);
}

void TestBinCompare::lcsOfWholeFiles()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    checkWholeFileLcs(left, right);
}

// Seeded pairs: one side, and the other made of edits of it, of another
// alphabet or of nothing. Each is compared whole, as in lcsOfWholeFiles.
void TestBinCompare::fuzzedPairsAlign()
{
    QRandomGenerator gen(fuzz::kSeed);
    // Checks that fail inside checkWholeFileLcs return only from there, so the loop has to look at
    // currentTestFailed itself. Stopping at once also leaves the failing pair in left.bin and
    // right.bin.
    for (int i = 0; i < 40 && !QTest::currentTestFailed(); ++i) {
        const QByteArray left = randomBytes(int(gen.bounded(400)), gen.generate(), 2 + int(gen.bounded(30)));
        QByteArray right = gen.bounded(4) == 0 ? randomBytes(int(gen.bounded(400)), gen.generate(), 256)
                                               : fuzz::mutate(gen, left);
        checkWholeFileLcs(left, right);
    }
}

void TestBinCompare::checkWholeFileLcs(const QByteArray& left, const QByteArray& right)
{
    BinLcsResult_ job;
    job.mode = 0;
    QVERIFY(errors(runBin(fixture("left.bin", left), fixture("right.bin", right), job)).isEmpty());
    QVERIFY(!job.isBlockCmp);
    QCOMPARE(job.equalSize, referenceLcsLength(left, right));
    // Several subsequences can be equally long, so the bytes are not compared with a fixed answer.
    // Having the reference length and being contained in both sides proves the result is a longest
    // one.
    const QByteArray lcs(reinterpret_cast<const char*>(job.lcsBytes), job.equalSize);
    QCOMPARE(job.lcsBytes == nullptr, job.equalSize == 0);
    QVERIFY(isSubsequence(lcs, left) && isSubsequence(lcs, right));

    // The count fits n common bytes and the n + 1 stretches before, between and after them: AXB
    // against AB has 2 common bytes and 5 sections. Both sides have the same number, so they pair
    // up by index.
    QCOMPARE(job.leftBinOut.size(), 2 * job.equalSize + 1);
    QCOMPARE(job.rightBinOut.size(), job.leftBinOut.size());
    QByteArray joined;
    for (const BinSectionNode_& s : job.leftBinOut)
        joined += s.bytes;
    QCOMPARE(joined, left);
    checkDump(job.leftHexText, left);
    checkDump(job.rightHexText, right);
    checkAligned(job);
}

void TestBinCompare::blockwiseLcs_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QList<int>>("lengthsAtMost"); // per pass: the LCS can be no longer
    const QByteArray a = randomBytes(30000, 21, 8);
    QByteArray b = a.left(20000);
    // b ends up 19900 bytes long. After two blocks of 8192 it has 3516 bytes left, within the
    // limit of 3616 given for the third pass.
    b.replace(5000, 300, randomBytes(200, 22, 8));
    QTest::newRow("20000 against 30000") << b << a << QList<int>{8192, 8192, 3616};
    QTest::newRow("identical") << a.left(20000) << a.left(20000) << QList<int>{8192, 8192, 3616};
    // The shorter side has no whole block, so a single pass covers everything and can find at most
    // its 100 bytes.
    QTest::newRow("100 against 1000000") << a.left(100) << randomBytes(1000000, 23, 8) << QList<int>{100};
    // No rest on the shorter side: the longer side's tail must still be shown.
    QTest::newRow("whole blocks and a tail") << a.left(16384) << a.left(20000) << QList<int>{8192, 8192, 0};
}

void TestBinCompare::blockwiseLcs()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QList<int>, lengthsAtMost);
    BinLcsResult_ job;
    job.mode = 0;
    const QList<Message> messages = runBin(fixture("left.bin", left), fixture("right.bin", right), job);
    QVERIFY(errors(messages).isEmpty());
    QVERIFY(job.isBlockCmp);
    // In block mode the total stays 0, and each pass reports its own length in blockLcsLens and
    // its bytes in blockLcsBytes.
    QCOMPARE(job.equalSize, 0);
    QCOMPARE(job.blockLcsLens.size(), lengthsAtMost.size());
    const int blocks = qMin(left.size(), right.size()) / 8192;
    for (int i = 0; i < job.blockLcsLens.size(); ++i) {
        QVERIFY(job.blockLcsLens[i] <= lengthsAtMost[i]);
        const int from = i * 8192;
        const QByteArray lcs(reinterpret_cast<const char*>(job.blockLcsBytes[i]), job.blockLcsLens[i]);
        // Whole blocks are compared 8192 against 8192. The last pass takes what is left of the
        // shorter side against at most 16384 bytes of the longer: 100 against 1000000 looks only
        // at the first 16384 bytes.
        const int span = i < blocks ? 8192 : 2 * 8192;
        QCOMPARE(job.blockLcsLens[i], referenceLcsLength(left.mid(from, span), right.mid(from, span)));
        QVERIFY(isSubsequence(lcs, left.mid(from)) && isSubsequence(lcs, right.mid(from)));
    }
    // Identical sides must reach the upper limit in every pass: 8192 + 8192 + 3616 = 20000.
    if (left == right)
        QCOMPARE(job.blockLcsLens, lengthsAtMost);
    checkDump(job.leftHexText, left);
    checkDump(job.rightHexText, right);
    checkAligned(job);
    QCOMPARE(messages.last().kind, 2);
}

void TestBinCompare::errorsGiveNoDump_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("leftStart");
    QTest::addColumn<int>("leftLength");
    QTest::addColumn<QString>("message");
    const QString some = fixture("some.bin", "some bytes");
    const QString empty = fixture("empty.bin", "");
    const QString missing = QDir::tempPath() + "/missing.bin";
    // One byte more than 10 MiB. cancelDuringLargeCompare uses exactly 10485760 bytes and must get
    // no error.
    const QString tooBig = sparse("toobig.bin", 10485761);
    const QString sizeError = "Error : Max Bin File Size is 10M ! Exceeding file size !";
    const QString rangeError = "Compare range error: start positions must not be negative and lengths at least 1 !";
    QTest::newRow("both empty") << empty << empty << 0 << qint64(-1) << 0 << "File is empty!";
    QTest::newRow("left empty") << empty << some << 1 << qint64(-1) << 0 << "File is empty!";
    QTest::newRow("right empty") << some << empty << 0 << qint64(-1) << 0 << "File is empty!";
    QTest::newRow("missing") << some << missing << 0 << qint64(-1) << 0 << "Can not read file " + missing + " !";
    QTest::newRow("folder") << QDir::tempPath() << some << 1 << qint64(-1) << 0
                            << "Can not read file " + QDir::tempPath() + " !";
    const QString pipe = QDir::tempPath() + "/pipe.bin";
    // mkfifo fails when the path already exists, so a pipe left by an earlier run has to go first.
    QFile::remove(pipe);
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        qFatal("cannot make %s", qPrintable(pipe));
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // does here, so a blocking open would hang the test instead of failing it.
    QTest::newRow("pipe, not waited for") << pipe << some << 1 << qint64(0) << 4 << "Can not read file " + pipe + " !";
    QTest::newRow("lcs above 10 MiB") << tooBig << some << 0 << qint64(-1) << 0 << sizeError;
    QTest::newRow("whole files above 10 MiB") << some << tooBig << 1 << qint64(-1) << 0 << sizeError;
    // The file has 10 bytes, so 9 is the last valid start and 10 is the first one past the end.
    QTest::newRow("start at the end") << some << some << 1 << qint64(10) << 4 << "File Start Pos Exceeding File Size !";
    // A start of -1 in the rows above is answered with whole-file errors, while -5 counts as a bad
    // range.
    QTest::newRow("negative start") << some << some << 1 << qint64(-5) << 4 << rangeError;
    QTest::newRow("empty range") << some << some << 1 << qint64(0) << 0 << rangeError;
}

void TestBinCompare::errorsGiveNoDump()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, mode);
    QFETCH(qint64, leftStart);
    QFETCH(int, leftLength);
    BinLcsResult_ job;
    job.mode = mode;
    job.leftStartPos = leftStart;
    job.leftCmpLen = leftLength;
    // The right side always gets a valid range, so in the range rows the left values alone cause
    // the error.
    job.rightStartPos = 0;
    job.rightCmpLen = 4;
    const QList<Message> messages = runBin(left, right, job);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].kind, -1);
    QTEST(messages[0].text, "message");
    QVERIFY(job.leftHexText.isEmpty() && job.rightHexText.isEmpty());
    QVERIFY(job.leftHexPos.isEmpty() && job.rightHexPos.isEmpty());
}

void TestBinCompare::rangesOfHugeFiles()
{
    // Far beyond what a whole compare takes, and past 4 GiB: only the ranges are read.
    const qint64 at = (qint64(5) << 30) + 3;
    const QString huge = sparse("huge.bin", at + 8, at, "ABCDEFGH");
    const QString small = fixture("small.bin", "xxABCDxFGHIJ");
    BinLcsResult_ job;
    job.mode = 1;
    job.leftStartPos = at;
    job.leftCmpLen = 100; // runs past the end of the file
    job.rightStartPos = 2;
    job.rightCmpLen = 8;
    QVERIFY(errors(runBin(huge, small, job)).isEmpty());
    // Only 8 bytes follow the start, so the requested 100 is cut down and written back to the
    // record. leftSize still reports the whole file, not the range.
    QCOMPARE(job.leftCmpLen, 8);
    QCOMPARE(job.rightCmpLen, 8);
    QCOMPARE(job.leftSize, at + 8);
    QCOMPARE(job.equalSize, 7);
    QCOMPARE(job.leftHexText, line("41 42 43 44 45 46 47 48", "ABCDEFGH"));
    QCOMPARE(job.rightHexText, line("41 42 43 44 78 46 47 48", "ABCDxFGH"));
    // E against x is cell 4, offsets 12 to 15. The 8 bytes end at offset 24, where the fillers
    // begin.
    QCOMPARE(job.rightHexPos, (Ranges{{0, 0}, {12, 15}, {24, 66}}));
}

void TestBinCompare::filesChangedBetweenRanges_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qint64>("newSize");
    QTest::addColumn<QString>("how");
    QTest::newRow("left cut short") << 0 << qint64(1000) << "was cut short on disk from 65536 to 1000 bytes";
    QTest::newRow("left cut to nothing") << 0 << qint64(0) << "was cut short on disk from 65536 to 0 bytes";
    QTest::newRow("right grown") << 1 << qint64(70000) << "grew on disk from 65536 to 70000 bytes";
}

// The window steps a range on with the sizes the last range found: a file
// another program changed since is reported once, and the next step takes the
// files as they are now.
void TestBinCompare::filesChangedBetweenRanges()
{
    QFETCH(int, side);
    QFETCH(qint64, newSize);
    QFETCH(QString, how);
    const QByteArray bytes = randomBytes(65536, 7);
    const QString paths[2] = {fixture("step-l.bin", bytes), fixture("step-r.bin", bytes)};
    BinLcsResult_ job;
    job.mode = 1;
    auto step = [&](qint64 start) {
        job.release();
        job.leftStartPos = job.rightStartPos = start;
        job.leftCmpLen = job.rightCmpLen = 4096;
        // The sizes found by the previous step must be copied before runBin stores new ones. This
        // also relies on release() leaving leftSize and rightSize in place, or a change would not
        // be noticed.
        job.leftKnownSize = job.leftSize;
        job.rightKnownSize = job.rightSize;
        return errors(runBin(paths[0], paths[1], job));
    };
    QVERIFY(step(0).isEmpty());
    QCOMPARE(job.equalSize, 4096);

    QVERIFY(QFile::resize(paths[side], newSize));
    const QList<Message> changed = step(4096);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0].text, "File " + paths[side] + " " + how + "; reload to compare it again.");
    QVERIFY(job.leftHexText.isEmpty() && job.rightHexText.isEmpty());
    // The new size is stored even though the step failed. That lets the next step take it as known
    // and not report the same change again.
    QCOMPARE(side == 0 ? job.leftSize : job.rightSize, newSize);

    // Reported once: from now on the new size is the known one.
    const QList<Message> after = step(8192);
    QVERIFY(after.size() <= 1);
    if (newSize > 8192) {
        QVERIFY(after.isEmpty());
        // 4096 bytes fill 256 lines of 66 characters.
        QCOMPARE(job.leftHexText.size(), 4096 / 16 * 66);
    } else {
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].text, newSize == 0 ? QString("File is empty!") : QString("File Start Pos Exceeding File Size !"));
    }
}

// Cut short by another program after it was opened, a file gives a read error
// and a changed size where a mapping would have ended the program.
void TestBinCompare::fileCutWhileOpen()
{
    const QByteArray bytes = randomBytes(65536, 8);
    const QString path = fixture("cut.bin", bytes);
    InPlaceFile file;
    QVERIFY(file.open(path));
    QCOMPARE(file.size(), qint64(65536));
    QVERIFY(QFile::resize(path, 1000));
    QByteArray read;
    QVERIFY(!file.read(4096, 4096, read));
    // The first 1000 bytes exist, but a read that cannot be filled completely fails as a whole.
    // The next read, which ends exactly at the new end, succeeds.
    QVERIFY(!file.read(0, 2000, read));
    QVERIFY(file.read(0, 1000, read));
    QCOMPARE(read, bytes.left(1000));
    QCOMPARE(file.sizeNow(), qint64(1000));
    QCOMPARE(file.change(), InPlaceFile::CUT_SHORT);
}

void TestBinCompare::cancelDuringLargeCompare()
{
    // The largest files a compare takes, all zeros: every block is worked out in full.
    const QString left = sparse("left.bin", 10485760);
    const QString right = sparse("right.bin", 10485760);
    auto job = std::make_unique<BinLcsResult_>();
    job->mode = 0;
    QList<Message> messages;
    // The receiver lives in the test's thread, so messages emitted on the pool thread are queued
    // and the lambda runs here. The list is thus used by one thread only and needs no lock.
    QObject receiver;
    QFuture<void> done = QtConcurrent::run([&] {
        const std::unique_ptr<CmpareMode> engine = CmpareMode::binaryJob(left, right);
        QObject::connect(engine.get(), &CmpareMode::outputMsg, &receiver,
                         [&](int kind, const QString& text) { messages.append({kind, text}); });
        engine->workBin(job.get());
    });
    // The first message shows that the compare is under way, so the stop request arrives during
    // the work and not before it.
    QVERIFY(testsupport::waitFor([&] { return !messages.isEmpty(); }, 60000));
    job->isStop = true;
    // The worker uses job, left and right by reference, so the results may be read only after it
    // has ended. Events it queued before that are delivered by the next line, so a late error
    // would still be seen.
    done.waitForFinished();
    QCoreApplication::processEvents();
    QVERIFY(errors(messages).isEmpty());
    QVERIFY(job->leftHexText.isEmpty() && job->rightHexText.isEmpty());
    QVERIFY(job->leftHexPos.isEmpty());

    // Released, the record serves the next compare.
    job->release();
    job->mode = 1;
    QVERIFY(errors(runBin(fixture("a.bin", "ABC"), fixture("b.bin", "ABD"), *job)).isEmpty());
    QCOMPARE(job->leftHexText, line("41 42 43", "ABC"));
    QCOMPARE(job->equalSize, 2);
}

QTEST_MAIN(TestBinCompare)
#include "tst_bincompare.moc"
