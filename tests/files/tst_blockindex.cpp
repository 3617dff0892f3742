// The line-aligned cut, the line count and the block index of a file opened in
// blocks: every block starts where the previous one ended, together they are
// the file, and none splits a CR LF, a character or a UTF-16 code unit.
#include "bigfixtures.h"
#include "fuzzsupport.h"
#include "testsupport.h"

#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "files/linealign.h"

#include <QReadWriteLock>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using namespace testsupport;

namespace {

// Nominal length of a block in bytes, and the base of the fixture sizes below. A block may be
// shorter, when it is cut back to a good place, or one byte longer.
constexpr int kBlock = 1048576;

// The slow reference count. Every CR counts, and an LF counts unless a CR stands right before it,
// so a CR LF is counted once, at its CR. An LF at index 0 counts, since nothing before the buffer
// is looked at. "a\r\nb\rc\nd" gives 3.
int naiveLineCount(const QByteArray& b)
{
    int n = 0;
    for (int i = 0; i < b.size(); ++i)
        n += b[i] == '\r' || (b[i] == '\n' && (i == 0 || b[i - 1] != '\r'));
    return n;
}

// True for a UTF-8 byte that continues a character, whose top two bits are 10: 0xA9 & 0xC0 is
// 0x80, while the lead byte 0xE4 gives 0xC0.
bool isCont(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

} // namespace

// The tests first pin the helpers on small buffers (where to cut, how many line ends), then open
// whole files and compare the stored blocks with the bytes they were made from. A record stays
// registered in the FileManager singleton after an open, so a test that succeeds in opening a file
// also closes it, with the same flag it was opened with: true for the search map, false for the
// other one.
class TstBlockIndex : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString write(const QString& name, const QByteArray& bytes) { return bigfixtures::writeFixture(m_dir, name, bytes); }

    // Opens the file in blocks and checks what holds for every encoding; returns the record.
    BigTextEditFileMgr* indexAndCheck(const QString& path, const QByteArray& bytes, CODE_ID code)
    {
        // On success the record is still registered in the search map, and the caller has to close
        // the path with true.
        BigTextEditFileMgr* mgr = nullptr;
        if (FileManager::getInstance()->loadFileDataWithIndex(path, mgr, false, true) != 0)
            return nullptr;
        if (mgr->loadWithCode != code) {
            qWarning("encoding %d, expected %d", mgr->loadWithCode, code);
            return nullptr;
        }
        qint64 offset = 0;
        quint32 line = 0;
        for (const BlockIndex& b : mgr->blocks) {
            // The blocks must form a chain without gap or overlap, in bytes and in lines. The one
            // extra byte is for a UTF-16LE line feed whose zero high byte lies just past the
            // nominal end.
            if (b.fileOffset != offset || b.lineNumStart != line || b.fileSize > quint32(kBlock) + 1) {
                qWarning("block at %lld of %u bytes breaks the chain", b.fileOffset, b.fileSize);
                return nullptr;
            }
            const QByteArray part = bytes.mid(int(b.fileOffset), int(b.fileSize));
            // Each block is counted again as a buffer of its own. The stored counts add up to
            // those of the file only because no CR LF is split: a split one would count in both
            // blocks.
            if (getLineNumInBuf(part.constData(), part.size(), code) != int(b.lineNum))
                return nullptr;
            offset += b.fileSize;
            line += b.lineNum;
        }
        // The chain alone would also hold for an index that stops early, so its end is compared
        // with the length of the file.
        if (offset != bytes.size())
            return nullptr;
        return mgr;
    }

    // Each block decodes on its own without an invalid character.
    bool blocksDecodeCleanly(BigTextEditFileMgr* mgr, const QByteArray& bytes, CODE_ID code)
    {
        // No decoder state passes from one block to the next, so a character cut in two would show
        // up as invalid on both sides of the edge.
        for (const BlockIndex& b : mgr->blocks) {
            QString text;
            int invalid = 0;
            if (!Encode::tranWholeStrToUNICODE(code, bytes.constData() + b.fileOffset, int(b.fileSize), text, &invalid)) {
                qWarning("block at %lld: %d invalid characters", b.fileOffset, invalid);
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        // The number of bytes to take off the end of the buffer. "a\nbc" with cut 2 keeps "a\n",
        // and the other two bytes go to the next block.
        QTest::addColumn<int>("cut");
        // What the cut was based on: 1 a line end, 2 a UTF-8 character edge, 3 a GBK pair edge, 0
        // a blank or a GBK byte below 0x40, and 5 none of these.
        QTest::addColumn<int>("kind");
        QTest::newRow("after the last LF") << QByteArray("a\nbc") << 0 << 2 << 1;
        QTest::newRow("CR not among the last two") << QByteArray("a\rbcd") << 0 << 3 << 1;
        // A CR so near the end is not taken as a line end, so the choice falls to the character
        // edge. The text ends on a whole character and nothing is cut off.
        QTest::newRow("CR last but one is no line end") << QByteArray("ab\rc") << 0 << 0 << 2;
        // The LF of this CR may be the first byte of the next read. The CR is therefore pushed
        // into the next block, where both count as one line end.
        QTest::newRow("trailing CR waits for its LF") << QByteArray("ab\r") << 0 << 1 << 2;
        QTest::newRow("UTF-8 three-byte cut") << QByteArray("x\xE4\xB8") << 0 << 2 << 2;
        QTest::newRow("UTF-8 whole two-byte char") << QByteArray("x\xC3\xA9") << 0 << 2 << 2;
        QTest::newRow("UTF-8 lead byte last") << QByteArray("xy\xE4") << 1 << 1 << 2;
        QTest::newRow("GBK byte below 0x40") << QByteArray("\xD6\xD0,\xD6\xD0") << 4 << 2 << 0;
        // The letter is written as \x61 because a plain 'a' after \xD0 would be read as one more
        // hex digit of the escape.
        QTest::newRow("GBK letter after a pair") << QByteArray("\xD6\xD0\x61") << 4 << 0 << 3;
        QTest::newRow("GBK lead byte last") << QByteArray("a\xD6\xD0\xD6") << 4 << 1 << 3;
        QTest::newRow("space") << QByteArray("ab cd") << 8 << 2 << 0;
        QTest::newRow("nothing suitable") << QByteArray("abcd") << 8 << 0 << 5;
        // The length is given for buffers with zero bytes, as the constructor would otherwise stop
        // at the first zero. The six bytes are three units, and cut 2 keeps the first two.
        QTest::newRow("UTF-16LE line feed") << QByteArray("a\0\n\0b\0", 6) << 2 << 2 << 1;
        // The units here are 0x0A00 and 0x0100. The bytes 0A 00 do occur, but from offset 1,
        // across two units, so a plain byte search would find a line feed that is not there.
        QTest::newRow("UTF-16LE odd 0A 00 is no line end") << QByteArray("\0\x0A\0\x01", 4) << 2 << 0 << 5;
        QTest::newRow("UTF-16LE without mark reads as LE") << QByteArray("\0\x0A\0\x01", 4) << 12 << 0 << 5;
        QTest::newRow("UTF-16LE CR unit waits for its LF") << QByteArray("a\0\r\0", 4) << 2 << 2 << 5;
        // The last unit is 0xD83D, the first half of a surrogate pair. It moves to the next block
        // to stay with its second half.
        QTest::newRow("UTF-16LE high surrogate last") << QByteArray("a\0\x3D\xD8", 4) << 2 << 2 << 5;
        // A negative cut lengthens the block: three bytes are given and four are kept, so that the
        // high byte of the line feed comes along. The caller must have that byte in the file.
        QTest::newRow("UTF-16LE LF high byte beyond") << QByteArray("a\0\n", 3) << 2 << -1 << 1;
        QTest::newRow("UTF-16BE line feed") << QByteArray("\0a\0\n", 4) << 3 << 0 << 1;
        QTest::newRow("UTF-16BE even 0A 00 is no line end") << QByteArray("\x0A\0\0\x41", 4) << 3 << 0 << 5;
        QTest::newRow("UTF-16BE space unit") << QByteArray("\0 \0a", 4) << 3 << 2 << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 5;
    }
    void cut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        // A value no row expects, so a call that leaves kind unset fails the second comparison.
        short kind = -7;
        QTEST(findLineEndPosAlign(bytes.constData(), bytes.size(), kind, CODE_ID(code)), "cut");
        QTEST(int(kind), "kind");
    }

    void cutLooksOnlyAtTheWindow()
    {
        // 1029 bytes with the LF at index 4, the 1025th byte from the end. The search covers the
        // last 1024 bytes and just misses it, and these hold no blank either.
        QByteArray bytes = "line\n" + QByteArray(1024, 'x');
        short kind = 0;
        QCOMPARE(findLineEndPosAlign(bytes.constData(), bytes.size(), kind, KOI8_R), 0);
        QCOMPARE(int(kind), 5);
        bytes.chop(1);
        // With one x less the LF is the 1024th byte from the end and is found. Cutting 1023 of the
        // 1028 bytes keeps "line\n".
        QCOMPARE(findLineEndPosAlign(bytes.constData(), bytes.size(), kind, KOI8_R), 1023);
        QCOMPARE(int(kind), 1);
    }

    void lineCount_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lines");
        QTest::newRow("CR LF, CR and LF") << QByteArray("a\r\nb\rc\nd") << 0 << 3;
        QTest::newRow("LE CR LF once") << QByteArray("a\0\r\0\n\0", 6) << 2 << 1;
        QTest::newRow("LE lone CR") << QByteArray("a\0\r\0b\0", 6) << 2 << 1;
        QTest::newRow("LE odd 0A is no line end") << QByteArray("\0\x0A\0\x01", 4) << 2 << 0;
        QTest::newRow("BE CR LF once") << QByteArray("\0a\0\r\0\n", 6) << 3 << 1;
        QTest::newRow("BE even 0A is no line end") << QByteArray("\x0A\0\0\x41", 4) << 3 << 0;
        QTest::newRow("without mark as LE") << QByteArray("a\0\n\0", 4) << 12 << 1;
        // Only whole code units count: a lone last byte is half of one.
        QTest::newRow("LE lone 0A") << QByteArray("\x0A", 1) << 2 << 0;
        QTest::newRow("BE lone 0A") << QByteArray("\x0A", 1) << 3 << 0;
        QTest::newRow("LE line then lone 0A") << QByteArray("a\0\n\0\x0A", 5) << 2 << 1;
        QTest::newRow("BE line then lone 0A") << QByteArray("\0a\0\n\x0A", 5) << 3 << 1;
        // The CR unit counts as a line end by itself. The half unit after it is neither an LF nor
        // a part of that line end.
        QTest::newRow("LE CR then lone 0A") << QByteArray("\r\0\x0A", 3) << 2 << 1;
    }
    void lineCount()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QTEST(getLineNumInBuf(bytes.constData(), bytes.size(), CODE_ID(code)), "lines");
    }

    // The wide counting path against a byte-by-byte count, at every alignment.
    void lineCountMatchesBytewise()
    {
        // The seed is fixed, so a failure comes back with the same bytes on the next run.
        QRandomGenerator rnd(7);
        QByteArray bytes(70000, 'a');
        for (char& c : bytes)
            c = "ab\r\n"[rnd.bounded(4)];
        // Forty start offsets cover every remainder modulo 32, and the random length varies the
        // tail left over after the wide steps. A start may fall between a CR and its LF; both
        // counts then take the LF as a line end, as neither looks before its buffer.
        for (int start = 0; start < 40; ++start) {
            const int length = bytes.size() - start - rnd.bounded(64);
            QCOMPARE(getLineNumInBuf(bytes.constData() + start, length, UTF8_NOBOM),
                     naiveLineCount(bytes.mid(start, length)));
        }
    }

    // Seeded buffers of line ends, blanks, zero and high bytes in each
    // encoding: a cut stays inside the buffer (one byte past it only for a
    // UTF-16LE line feed), a line-end cut ends after a line end, no cut parts
    // a CR from its LF, and the next page's start stays inside the bytes.
    // Then a few files of such bytes in blocks keep the index's invariants.
    void fuzzedCutsStayInside()
    {
        // An array of single characters, not a string, so sizeof is the number of choices and no
        // closing zero is added to them.
        const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\0', '\x81', '\xC3', '\xA9', '\xE4', '\xFF', '\x40'};
        const CODE_ID codes[] = {UTF8_NOBOM, GBK, UNICODE_LE, UNICODE_BE, BIG5, UNICODE_LE_NOBOM, SHIFT_JIS};
        QRandomGenerator gen(fuzz::kSeed);
        for (int i = 0; i < 3000; ++i) {
            // Most buffers are shorter than 64 bytes and may be empty. Every tenth may reach 2999
            // bytes, more than the 1024 that the cut searches.
            const int n = int(gen.bounded(i % 10 == 0 ? 3000 : 64));
            // Exactly n bytes on the heap, without the extra zero a QByteArray keeps at its end,
            // so a memory checker can notice a read past the buffer.
            std::vector<char> exact(static_cast<size_t>(n));
            for (char& c : exact)
                c = alphabet[gen.bounded(int(sizeof(alphabet)))];
            const CODE_ID code = codes[gen.bounded(int(std::size(codes)))];
            // The round, the encoding and the bytes in hex, enough to repeat a failed round by
            // hand.
            const QByteArray what = QByteArray::number(i) + " code " + QByteArray::number(code) + " "
                                    + QByteArray(exact.data(), n).toHex();
            short kind = -1;
            const int cut = findLineEndPosAlign(exact.data(), n, kind, code);
            const bool le = code == UNICODE_LE || code == UNICODE_LE_NOBOM;
            QVERIFY2(cut >= (le ? -1 : 0) && cut <= n, what.constData());
            QVERIFY2(kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5, what.constData());
            const int kept = n - cut;
            const bool wide = le || code == UNICODE_BE;
            // Single bytes say nothing about UTF-16 units, so those encodings are left out. The
            // cut must also have a byte on each side: with kept equal to n, exact[kept] would be
            // outside the buffer.
            if (!wide && kept > 0 && kept < n) {
                if (kind == 1)
                    QVERIFY2(exact[size_t(kept - 1)] == '\n' || exact[size_t(kept - 1)] == '\r', what.constData());
                QVERIFY2(!(exact[size_t(kept - 1)] == '\r' && exact[size_t(kept)] == '\n'), what.constData());
            }
            QVERIFY2(getLineNumInBuf(exact.data(), n, code) >= 0, what.constData());
            // The byte count also serves for GBK, Big5 and Shift-JIS, whose trail bytes are never
            // as low as CR or LF.
            if (!wide)
                QCOMPARE(getLineNumInBuf(exact.data(), n, code), naiveLineCount(QByteArray(exact.data(), n)));
            short startKind = -1;
            // Addresses up to 2000 bytes below one of the first three multiples of 1024000.
            const long long address = 1024000LL * (1 + gen.bounded(3)) - 1 - gen.bounded(2000);
            const int start = findLineStartPosAglin(address, exact.data(), n, startKind, code);
            QVERIFY2(start >= 0 && start <= n + 1, what.constData());
        }
        for (int i = 0; i < 3; ++i) {
            QByteArray bytes(kBlock * 2 + int(gen.bounded(kBlock)), Qt::Uninitialized);
            // The two bytes of a UTF-8 character are drawn separately, so many are stray halves.
            // The chain of blocks must hold even so, but a clean decode is not asked for.
            for (char& c : bytes)
                c = "ab \r\n\xC3\xA9"[gen.bounded(7)];
            const QString path = write(QString("fuzz%1.txt").arg(i), bytes);
            BigTextEditFileMgr* mgr = indexAndCheck(path, bytes, UTF8_NOBOM);
            QVERIFY2(mgr, qPrintable(QString("file %1").arg(i)));
            FileManager::getInstance()->closeBigTextRoFileHand(path, true);
        }
    }

    void blockSizesAtTheEdge()
    {
        // Exactly kBlock bytes with the LF last: one block with one line, and no empty second
        // block after it.
        const QString whole = write("whole.txt", QByteArray(kBlock - 1, 'a') + '\n');
        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(FileManager::getInstance()->loadFileDataWithIndex(whole, mgr, false, false), 0);
        QCOMPARE(mgr->blocks.size(), 1);
        QCOMPARE(mgr->blocks[0].lineNum, 1u);
        FileManager::getInstance()->closeBigTextRoFileHand(whole, false);

        const QString onePast = write("onepast.txt", QByteArray(kBlock - 100, 'a') + '\n' + QByteArray(100, 'b'));
        QCOMPARE(FileManager::getInstance()->loadFileDataWithIndex(onePast, mgr, false, false), 0);
        QCOMPARE(mgr->blocks.size(), 2);
        QCOMPARE(mgr->blocks[0].fileSize, quint32(kBlock - 99));
        QCOMPARE(mgr->blocks[1].lineNumStart, 1u);
        FileManager::getInstance()->closeBigTextRoFileHand(onePast, false);
    }

    void utf8WithoutBreaks()
    {
        // Without line ends or blanks only the character edge is left to cut at. That takes at
        // most three bytes off a block, so the five full blocks leave a remainder that still fits
        // into a sixth.
        const QByteArray bytes = bigfixtures::utf8WithoutBreaks(5 * kBlock + 12345, 1);
        const QString path = write("nobreak.utf8", bytes);
        BigTextEditFileMgr* mgr = indexAndCheck(path, bytes, UTF8_NOBOM);
        QVERIFY(mgr);
        QCOMPARE(mgr->blocks.size(), 6);
        for (const BlockIndex& b : mgr->blocks)
            QVERIFY2(!isCont(bytes[int(b.fileOffset)]), "a block starts inside a character");
        QVERIFY(blocksDecodeCleanly(mgr, bytes, UTF8_NOBOM));
        FileManager::getInstance()->closeBigTextRoFileHand(path, true);
    }

    void gbkPairsAtOddOffsets()
    {
        // Single-byte letters among the two-byte characters shift the pairs to odd offsets, so a
        // cut at an even offset could land inside a pair.
        const QByteArray bytes = iconv(bigfixtures::chineseWithLetters(2200000, 2), "UTF-8", "GB18030");
        const QString path = write("chinese.gbk", bytes);
        BigTextEditFileMgr* mgr = indexAndCheck(path, bytes, GBK);
        QVERIFY(mgr);
        QVERIFY(mgr->blocks.size() >= 4);
        QVERIFY(blocksDecodeCleanly(mgr, bytes, GBK));
        FileManager::getInstance()->closeBigTextRoFileHand(path, true);
    }

    void utf16UnitsAtBlockEdges_data()
    {
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<bool>("withMark");
        QTest::addColumn<int>("code");
        QTest::newRow("LE") << true << true << int(UNICODE_LE);
        QTest::newRow("BE") << false << true << int(UNICODE_BE);
        // A file without a mark is expected to be reported with the same code as one with it, not
        // as UNICODE_LE_NOBOM.
        QTest::newRow("LE without mark") << true << false << int(UNICODE_LE);
    }
    void utf16UnitsAtBlockEdges()
    {
        QFETCH(bool, littleEndian);
        QFETCH(bool, withMark);
        QFETCH(int, code);
        // A letter first: a file without a mark is recognised by its zero high byte.
        const QString text = QStringLiteral("A") + bigfixtures::utf16Traps(2400000, 3);
        const QByteArray bytes = bigfixtures::utf16Bytes(text, littleEndian, withMark);
        const QString path = write(QString("traps-%1-%2.txt").arg(littleEndian).arg(withMark), bytes);
        BigTextEditFileMgr* mgr = indexAndCheck(path, bytes, CODE_ID(code));
        QVERIFY(mgr);
        // Offset of the low byte within a unit; the high byte is at 1 - lo. One expression can
        // then test a unit in both byte orders.
        const int lo = littleEndian ? 0 : 1;
        for (const BlockIndex& b : mgr->blocks) {
            QCOMPARE(b.fileOffset % 2, 0);
            const int at = int(b.fileOffset);
            // Block 0 has no unit before it. For later blocks the unit before starts at at - 2, so
            // its high byte is at at - 2 + 1 - lo.
            if (at >= 2) {
                const bool crBefore = bytes[at - 2 + lo] == '\r' && bytes[at - 1 - lo] == 0;
                const bool lfAt = at + 1 < bytes.size() && bytes[at + lo] == '\n' && bytes[at + 1 - lo] == 0;
                QVERIFY2(!(crBefore && lfAt), "a CR LF is split");
            }
        }
        QVERIFY(blocksDecodeCleanly(mgr, bytes, CODE_ID(code)));
        FileManager::getInstance()->closeBigTextRoFileHand(path, true);
    }

    void crlfAcrossTheCutCountsOnce()
    {
        const QByteArray bytes = bigfixtures::crlfAcrossCut(kBlock, 3 * kBlock + 777, 4);
        const QString path = write("crlf.txt", bytes);
        BigTextEditFileMgr* mgr = indexAndCheck(path, bytes, UTF8_NOBOM);
        QVERIFY(mgr);
        quint32 lines = 0;
        for (const BlockIndex& b : mgr->blocks) {
            const int at = int(b.fileOffset);
            QVERIFY2(at == 0 || !(bytes[at - 1] == '\r' && bytes[at] == '\n'), "a CR LF is split");
            lines += b.lineNum;
        }
        QByteArray out;
        // wc counts LF bytes only, which is an independent count for a file whose line ends are CR
        // LF. A pair split between two blocks would make the sum of the blocks larger by one.
        QCOMPARE(run("wc", {"-l", path}, &out), 0);
        QCOMPARE(lines, out.split(' ').first().trimmed().toUInt());
        FileManager::getInstance()->closeBigTextRoFileHand(path, true);
    }

    void mapFailureAndDoubleRegistration()
    {
        FileManager* fm = FileManager::getInstance();
        BigTextEditFileMgr* mgr = nullptr;
        const QString empty = write("empty.txt", QByteArray());
        // An empty file fails with the same code as a missing one, and the failed open leaves no
        // record behind.
        QCOMPARE(fm->loadFileDataWithIndex(empty, mgr, true, false), -2);
        QVERIFY(!fm->getBigFileEditMgr(empty, false));
        QCOMPARE(fm->loadFileDataWithIndex(m_dir.filePath("missing.txt"), mgr, false, false), -2);

        const QString path = write("twice.txt", "one\ntwo\n");
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, false, false), 0);
        // Kept because the next opens are handed the same variable.
        BigTextEditFileMgr* first = mgr;
        // A second open of the path in the same map is refused with -1.
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, false, false), -1);
        // The search map is separate: the same path may be open there as well.
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, false, true), 0);
        QVERIFY(mgr != first);
        // The path is brought to one form before the lookup, so closing with backslashes finds the
        // record opened with slashes. The record in the search map must survive that close.
        QString backslashed = path;
        backslashed.replace('/', '\\');
        fm->closeBigTextRoFileHand(backslashed, false);
        QVERIFY(!fm->getBigFileEditMgr(path, false));
        QCOMPARE(fm->getBigFileEditMgr(path, true), mgr);
        fm->closeBigTextRoFileHand(path, true);
    }

    void blockOfLine()
    {
        FileManager* fm = FileManager::getInstance();
        QByteArray bytes;
        // Lines of 17 bytes, 185043 in all. A block holds 61680 whole lines (1048560 bytes), so
        // three blocks leave 3 lines for a fourth.
        while (bytes.size() < 3 * kBlock)
            bytes += "0123456789abcdef\n";
        const QString path = write("lines.txt", bytes);
        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, false, false), 0);
        QCOMPARE(mgr->blocks.size(), 4);
        const BlockIndex b0 = mgr->blocks[0];
        QCOMPARE(fm->getBigFileBlockId(path, 0), 0);
        QCOMPARE(fm->getBigFileBlockId(path, b0.lineNum - 1), 0);
        QCOMPARE(fm->getBigFileBlockId(path, b0.lineNum), 1);
        const BlockIndex last = mgr->blocks.last();
        QCOMPARE(fm->getBigFileBlockId(path, last.lineNumStart + last.lineNum), -1);
        QCOMPARE(fm->getBigFileBlockId(m_dir.filePath("other"), 0), -1);
        fm->closeBigTextRoFileHand(path, false);
    }

    // A file of more than 200 blocks indexed at once shows the progress window;
    // its confirmed cancel undoes the whole open, said apart from a failure.
    void cancelledIndexingRegistersNothing()
    {
        const QString path = m_dir.filePath("sparse.txt");
        QFile f(path);
        // resize gives the file its length of 2 GiB without writing any data. The LL is needed
        // because 2048 * 1048576 does not fit into an int.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(2048LL * kBlock));
        f.close();
        // Both answers are set up before the open, since that call does not return until its
        // windows are answered: first the cancel, then the question that confirms it.
        ModalAnswer cancel("Cancel");
        ModalAnswer confirm("Yes");
        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(FileManager::getInstance()->loadFileDataWithIndex(path, mgr, false, true), int(BLOCK_LOAD_CANCELLED));
        QVERIFY(cancel.answered());
        QVERIFY(confirm.answered());
        QVERIFY(!FileManager::getInstance()->getBigFileEditMgr(path, true));
    }

    void fewBlocksNeedNoThread()
    {
        QByteArray bytes;
        // Lines of 20 bytes. Four blocks of 1048560 bytes leave 5080 bytes for a fifth.
        while (bytes.size() < 4 * kBlock + 5000)
            bytes += "some text of a line\n";
        const QString path = write("four.txt", bytes);
        BigTextEditFileMgr* mgr = nullptr;
        // The background is allowed here (third argument true), yet all five blocks must be there
        // on return, with no thread started and the load state untouched.
        QCOMPARE(FileManager::getInstance()->loadFileDataWithIndex(path, mgr, true, false), 0);
        QCOMPARE(mgr->blocks.size(), 5);
        QCOMPARE(mgr->loadState.load(), int(BIG_LOAD_NONE));
        QVERIFY(!mgr->loadThread);
        FileManager::getInstance()->closeBigTextRoFileHand(path, false);
    }
};

QTEST_MAIN(TstBlockIndex)
#include "tst_blockindex.moc"
