// engine-test
// Line ends of a file counted piece by piece and over many threads: a CR LF
// or a UTF-16 unit split between two reads counts as in one buffer, and a
// file cut short after it was opened gives an error, not a count.
#include "bigfixtures.h"

#include "files/blockscanner.h"
#include "files/inplacefile.h"
#include "files/linealign.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Line ends of every kind on both sides of each multiple of 4 KiB, in units
// of unitSize bytes (the low byte first for LE, last for BE).
QByteArray endsAtEveryPage(int units, int unitSize, bool bigEndian)
{
    QByteArray text(units, 'x');
    for (int k = 1; k * 4096 < units; ++k) {
        const int edge = k * 4096;
        switch (k % 4) {
        case 0: // CR | LF
            text[edge - 1] = '\r';
            text[edge] = '\n';
            break;
        case 1: // CR | letter
            text[edge - 1] = '\r';
            break;
        case 2: // letter | LF
            text[edge] = '\n';
            break;
        default: // LF | CR
            text[edge - 1] = '\n';
            text[edge] = '\r';
        }
    }
    if (unitSize == 1)
        return text;
    QByteArray out(units * 2, '\0');
    for (int i = 0; i < units; ++i)
        out[2 * i + (bigEndian ? 1 : 0)] = text[i];
    return out;
}

} // namespace

class TstBlockScanner : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void piecesCountAsOneBuffer_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << int(UTF8_NOBOM) << endsAtEveryPage(700000, 1, false);
        QTest::newRow("UTF-16LE") << int(UNICODE_LE) << endsAtEveryPage(400000, 2, false);
        QTest::newRow("UTF-16BE") << int(UNICODE_BE) << endsAtEveryPage(400000, 2, true);
        // A lone last byte is half a unit.
        QTest::newRow("UTF-16LE odd length") << int(UNICODE_LE) << endsAtEveryPage(300000, 2, false) + '\n';
    }
    void piecesCountAsOneBuffer()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, bytes);
        InPlaceFile file;
        QVERIFY(file.open(bigfixtures::writeFixture(m_dir, "pieces.txt", bytes)));
        BlockScanner scanner(file, CODE_ID(code));
        QCOMPARE(scanner.countLines(0, bytes.size()), qint64(getLineNumInBuf(bytes.constData(), bytes.size(), CODE_ID(code))));

        // Spans of uneven lengths that start on a unit, counted at once.
        std::vector<BlockScanner::Span> spans;
        for (qint64 at = 0, step = 2; at < bytes.size(); at += step, step = step * 3 % 400000 + 2)
            spans.push_back({at, qMin<qint64>(step, bytes.size() - at)});
        QVERIFY(scanner.countAll(spans, [] { return true; }));
        QCOMPARE(scanner.counted(), int(spans.size()));
        for (int i = 0; i < int(spans.size()); ++i) {
            const QByteArray span = bytes.mid(int(spans[size_t(i)].offset), int(spans[size_t(i)].length));
            QCOMPARE(scanner.lines(i), qint64(getLineNumInBuf(span.constData(), span.size(), CODE_ID(code))));
        }
    }

    void cutShortIsAnError()
    {
        const QByteArray bytes = endsAtEveryPage(3 << 20, 1, false);
        const QString path = bigfixtures::writeFixture(m_dir, "cut.txt", bytes);
        InPlaceFile file;
        QVERIFY(file.open(path));
        QVERIFY(::truncate(QFile::encodeName(path).constData(), 1 << 20) == 0);

        BlockScanner scanner(file, UTF8_NOBOM);
        QCOMPARE(scanner.countLines(0, 1 << 20), qint64(getLineNumInBuf(bytes.constData(), 1 << 20, UTF8_NOBOM)));
        QCOMPARE(scanner.countLines(0, bytes.size()), qint64(-1));
        // Past the end of the file is no hole of it.
        QCOMPARE(scanner.countLines(2 << 20, 4096), qint64(-1));
        short kind = 0;
        QCOMPARE(scanner.blockLength(1 << 20, 1 << 20, kind), 0);

        const std::vector<BlockScanner::Span> spans{{0, 1 << 20}, {1 << 20, 1 << 20}, {2 << 20, 1 << 20}};
        QVERIFY(!scanner.countAll(spans, {}));
        QVERIFY(scanner.unreadable());
        QVERIFY(scanner.lines(1) < 0 && scanner.lines(2) < 0);
    }

    void holeHasNoLineEnds()
    {
        const QString path = m_dir.filePath("sparse.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("a\nb\n") == 4 && f.resize(16 << 20) && f.seek((16 << 20) - 2)
                && f.write("\r\n") == 2);
        f.close();
        InPlaceFile file;
        QVERIFY(file.open(path));
        BlockScanner scanner(file, UTF8_NOBOM);
        QCOMPARE(scanner.countLines(0, 16 << 20), qint64(3));
        QCOMPARE(scanner.countLines(1 << 20, 1 << 20), qint64(0));
    }
};

QTEST_MAIN(TstBlockScanner)
#include "tst_blockscanner.moc"
