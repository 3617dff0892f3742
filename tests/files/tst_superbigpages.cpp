// engine-test
// Hex pages and super-big pages: the page found for an address holds it, and the
// super-big pages laid end to end give the file byte for byte.
#include "bigfixtures.h"
#include "testsupport.h"

#include "files/filemanager.h"
#include "files/hexfilemgr.h"
#include "files/linealign.h"
#include "files/textfilerwmgr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using namespace testsupport;

namespace {

// Both kinds of page turn on this size: a hex file of exactly 1024000 bytes is read at one time
// and one byte more is paged, while the first super-big page of the line-broken fixtures ends at
// this offset.
constexpr int kPage = 1024000;

// Copies the page out of the manager, so the result stays valid when the next load changes
// contentBuf.
QByteArray page(const TextFileRwMgr* mgr)
{
    // The length is passed because UTF-16 text and hex data hold zero bytes, at which a plain C
    // string would end.
    return QByteArray(mgr->contentBuf, mgr->contentRealSize);
}

QByteArray linesEvery100(int size)
{
    QByteArray out;
    while (out.size() < size)
        out += QByteArray(99, 'a' + out.size() / 100 % 26) + '\n';
    // Cuts the last line when size is no multiple of 100.
    return out.left(size);
}

} // namespace

class TstSuperBigPages : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One manager serves all tests and finds its records by path, so a test closes what it opened
    // and uses file names of its own.
    FileManager* fm = FileManager::getInstance();

    QString write(const QString& name, const QByteArray& bytes) { return bigfixtures::writeFixture(m_dir, name, bytes); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void hexWholeOrPaged()
    {
        const QByteArray small(kPage, 's');
        HexFileMgr* mgr = nullptr;
        const QString smallPath = write("small.bin", small);
        QVERIFY(fm->loadFileData(smallPath, mgr));
        QVERIFY(mgr->onetimeRead);
        QCOMPARE(QByteArray(mgr->contentBuf, mgr->contentRealSize), small);
        fm->closeHexFileHand(smallPath);
        QVERIFY(!fm->getHexFileHand(smallPath));

        QByteArray big(kPage + 1, 0);
        // As 7 is odd, the low byte of i * 7 takes 256 different values before it repeats, so a
        // page shifted by 16 bytes is noticed.
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7);
        const QString bigPath = write("big.bin", big);
        QVERIFY(fm->loadFileData(bigPath, mgr));
        QVERIFY(!mgr->onetimeRead);
        QCOMPARE(mgr->contentRealSize, 4096);
        QCOMPARE(fm->loadFileFromAddr(bigPath, 0x1234, mgr), 0);
        // fileOffset is the end of the loaded page, so the start is found by subtracting its size.
        // The start is the address rounded down to 16 bytes: 0x1234 gives 0x1230.
        QCOMPARE(mgr->fileOffset - mgr->contentRealSize, 0x1230);
        QCOMPARE(QByteArray(mgr->contentBuf, mgr->contentRealSize), big.mid(0x1230, 4096));
        QCOMPARE(fm->loadFileFromAddr(bigPath, big.size() - 1, mgr), 0);
        QCOMPARE(mgr->fileOffset, big.size());
        // The last address, 1024000, is itself a multiple of 16, so this page holds a single byte.
        QCOMPARE(QByteArray(mgr->contentBuf, mgr->contentRealSize), big.mid((big.size() - 1) & ~15));
        // Valid addresses run from 0 to size - 1; those on either side give -2.
        QCOMPARE(fm->loadFileFromAddr(bigPath, big.size(), mgr), -2);
        QCOMPARE(fm->loadFileFromAddr(bigPath, -1, mgr), -2);
        // Reloading refreshes the record in place.
        HexFileMgr* before = mgr;
        QVERIFY(fm->loadFileData(bigPath, mgr));
        QCOMPARE(mgr, before);
        QCOMPARE(mgr->fileOffset, 4096);
        fm->closeHexFileHand(bigPath);
        QVERIFY(!fm->loadFileData(m_dir.filePath("none.bin"), mgr));
        // The path was closed above, so -1 stands for a file without a record, apart from the -2
        // for a bad address.
        QCOMPARE(fm->loadFileFromAddr(bigPath, 0, mgr), -1);
    }

    void pages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::newRow("LF every 100 bytes") << linesEvery100(5000000) << int(UTF8_NOBOM);
        QTest::newRow("UTF-8 without line ends")
            << bigfixtures::utf8WithoutBreaks(3 * kPage + 5555, 21) << int(UTF8_NOBOM);
        // The bytes are written as GB18030, and the code expected from the loader is GBK.
        QTest::newRow("GBK") << iconv(bigfixtures::chineseWithLetters(1700000, 22), "UTF-8", "GB18030") << int(GBK);
        QTest::newRow("UTF-16LE traps")
            << bigfixtures::utf16Bytes(bigfixtures::utf16Traps(1600000, 23), true, true) << int(UNICODE_LE);
        QTest::newRow("UTF-16BE traps")
            << bigfixtures::utf16Bytes(bigfixtures::utf16Traps(1600000, 24), false, true) << int(UNICODE_BE);
        QTest::newRow("CR LF across page edges")
            << bigfixtures::crlfAcrossCut(kPage, 3 * kPage + 99, 25) << int(UTF8_NOBOM);
    }
    void pages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        const QString path = write(QString("pages-%1.txt").arg(QTest::currentDataTag()).replace(' ', '_'), bytes);
        TextFileRwMgr* mgr = nullptr;
        PX_LINE_FORM lineEnd = PX_LINE_FORM(0);
        QCOMPARE(fm->loadRwFileData(path, mgr, lineEnd), 0);
        QCOMPARE(int(mgr->loadWithCode), code);
        QVERIFY(!(mgr->file->openMode() & QIODevice::WriteOnly));
        // End and size are equal only when the first page starts at offset 0.
        QCOMPARE(mgr->fileOffset, mgr->contentRealSize);

        // End to end: each page starts where the previous one ended.
        QByteArray joined = page(mgr);
        while (mgr->fileOffset < bytes.size()) {
            // Taken before the load, which moves fileOffset to the end of the new page.
            const qint64 next = mgr->fileOffset;
            QCOMPARE(fm->loadFileFromAddr(path, next, mgr), 0);
            QCOMPARE(mgr->fileOffset - mgr->contentRealSize, next);
            // With the start checked above, a page that is not empty moves fileOffset forward, so
            // the loop ends.
            QVERIFY(mgr->contentRealSize > 0);
            // The buffer has to be at least one byte longer than the content, for this closing
            // zero.
            QCOMPARE(mgr->contentBuf[mgr->contentRealSize], '\0');
            joined += page(mgr);
        }
        QVERIFY2(joined == bytes, "the pages do not give the file");

        // Seeded from the file size, so a row asks for the same addresses in each run.
        QRandomGenerator rnd(quint32(bytes.size()));
        for (int i = 0; i < 60; ++i) {
            const qint64 addr = i == 0 ? kPage : rnd.bounded(bytes.size());
            QCOMPARE(fm->loadFileFromAddr(path, addr, mgr), 0);
            const qint64 start = mgr->fileOffset - mgr->contentRealSize;
            // A page may start before the address asked for, but must hold it; its end is
            // exclusive.
            QVERIFY(start <= addr && addr < mgr->fileOffset);
            QCOMPARE(page(mgr), bytes.mid(int(start), mgr->contentRealSize));
        }
        QCOMPARE(fm->loadFileFromAddr(path, bytes.size(), mgr), -2);
        fm->closeBigTextRwFileHand(path);
        QVERIFY(!fm->getBigFileRwMgr(path));
    }

    void pageEdges()
    {
        TextFileRwMgr* mgr = nullptr;
        PX_LINE_FORM lineEnd = PX_LINE_FORM(0);
        const QByteArray every100 = linesEvery100(5000000);
        const QString path = write("every100.txt", every100);
        QCOMPARE(fm->loadRwFileData(path, mgr, lineEnd), 0);
        // 1024000 is 10240 lines of 100 bytes, so the page is full and the next one starts at
        // kPage.
        QCOMPARE(mgr->contentRealSize, kPage / 100 * 100);
        // A path that is already open is refused until it is closed.
        QCOMPARE(fm->loadRwFileData(path, mgr, lineEnd), -1);
        QCOMPARE(fm->loadFileFromAddr(path, kPage, mgr), 0);
        QCOMPARE(mgr->fileOffset - mgr->contentRealSize, kPage / 100 * 100);
        fm->closeBigTextRwFileHand(path);

        // A page that ends exactly with a line end is kept whole; the form is left as passed.
        QByteArray exact(kPage - 1, 'e');
        exact += '\n';
        const QString exactPath = write("exact.txt", exact + "rest\r\n" + QByteArray(5000, 'r'));
        lineEnd = PX_LINE_FORM(0);
        QCOMPARE(fm->loadRwFileData(exactPath, mgr, lineEnd), 0);
        QCOMPARE(mgr->contentRealSize, kPage);
        QCOMPARE(int(lineEnd), 0);
        fm->closeBigTextRwFileHand(exactPath);

        QByteArray dos;
        while (dos.size() < 2 * kPage)
            dos += "windows line\r\n";
        const QString dosPath = write("dos.txt", dos);
        // lineEnd still holds 0 from the load before, so DOS_LINE can only come from this one.
        QCOMPARE(fm->loadRwFileData(dosPath, mgr, lineEnd), 0);
        QCOMPARE(int(lineEnd), int(DOS_LINE));
        fm->closeBigTextRwFileHand(dosPath);

        const QByteArray shortFile = "short file\nwithout a final line end";
        const QString shortPath = write("short.txt", shortFile);
        QCOMPARE(fm->loadRwFileData(shortPath, mgr, lineEnd), 0);
        // The last page runs to the end of the file, even without a final line end.
        QCOMPARE(page(mgr), shortFile);
        fm->closeBigTextRwFileHand(shortPath);

        const QString empty = write("empty.txt", QByteArray());
        QVERIFY(fm->loadRwFileData(empty, mgr, lineEnd) != 0);
        // A failed load must leave no record behind for the path.
        QVERIFY(!fm->getBigFileRwMgr(empty));
        QCOMPARE(fm->loadRwFileData(m_dir.filePath("none.txt"), mgr, lineEnd), 1);
    }

    // Where the next page starts, seen in the bytes read from an address: the
    // page boundary may lie beyond them (a file ending there); only the bytes
    // given are read, from a buffer of exactly their length.
    void lineStartStaysInsideTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("start");
        QTest::addColumn<short>("kind");
        // 500 + 1 + 523 is 1024 bytes, which read from kPage - 1024 end right at the page
        // boundary. The line end at index 500 makes 501 the start of the next line.
        const QByteArray window = QByteArray(500, 'a') + '\n' + QByteArray(523, 'b');
        QTest::newRow("boundary inside the bytes") << window + "tail" << 501 << short(1);
        QTest::newRow("bytes end before the boundary") << QByteArray("abc\ndefghi") << 4 << short(1);
        // With no line end the start is the end of the bytes, 10, and the kind is 2 instead of 1.
        QTest::newRow("no line end before their end") << QByteArray("abcdefghij") << 10 << short(2);
        QTest::newRow("nothing read") << QByteArray() << 0 << short(5);
    }

    void lineStartStaysInsideTheBytes()
    {
        QFETCH(QByteArray, bytes);
        // A vector has no closing zero as QByteArray does, so reading one byte too far leaves the
        // allocation.
        const std::vector<char> exact(bytes.begin(), bytes.end());
        // Starts at a value that no row expects, so the call has to set it.
        short kind = -1;
        const int start = findLineStartPosAglin(kPage - 1024, exact.data(), int(exact.size()), kind, UTF8_NOBOM);
        QTEST(start, "start");
        QTEST(kind, "kind");
    }

    // Viewing does not need write permission: the file is opened read-only.
    void readOnlyFileOpens()
    {
        PermissionsBind permissions;
        // Root can write whatever the file mode says, so without the binding the test would prove
        // nothing.
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString path = write("ro-super.txt", linesEvery100(200000));
        QFile::setPermissions(path, QFile::ReadOwner);
        TextFileRwMgr* mgr = nullptr;
        PX_LINE_FORM lineEnd = UNIX_LINE;
        QCOMPARE(fm->loadRwFileData(path, mgr, lineEnd), 0);
        fm->closeBigTextRwFileHand(path);
    }
};

QTEST_MAIN(TstSuperBigPages)
#include "tst_superbigpages.moc"
