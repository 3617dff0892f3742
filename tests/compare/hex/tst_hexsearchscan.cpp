// engine-test
// The chunked byte search through a whole file: hits across chunk edges,
// overlapping hits, both ends of the file, progress, cancel and resume on a
// large sparse file, a second search inside the first, and a changed file.
#include "compare/hex/hexsearchscan.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

constexpr int kChunk = HexSearchScan::kChunkSize;

// A sparse file of size zero bytes with patch written at offset.
QString sparse(const QString& name, qint64 size, qint64 offset = 0, const QByteArray& patch = {})
{
    const QString path = QDir::tempPath() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size)
        || (!patch.isEmpty() && (!f.seek(offset) || f.write(patch) != patch.size())))
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

QList<qint64> run(HexSearchScan& scan, bool backward, int times)
{
    QList<qint64> hits;
    for (int i = 0; i < times; ++i)
        hits << (backward ? scan.findPrev() : scan.findNext());
    return hits;
}

} // namespace

class TstHexSearchScan : public QObject {
    Q_OBJECT

private slots:
    void hits_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QList<qint64>>("hits");
        const QByteArray edge("ABCD");
        QTest::newRow("across the chunk edge forward")
            << qint64(1100000) << qint64(kChunk - 2) << edge << edge << false << qint64(0)
            << QList<qint64>{kChunk - 2, -1};
        QTest::newRow("across the chunk edge backward")
            << qint64(1100000) << qint64(kChunk - 2) << edge << edge << true << qint64(1100000)
            << QList<qint64>{kChunk - 2, -2};
        // Both chunks seen backward: one ending at the edge of the last chunk read.
        QTest::newRow("across the second edge backward")
            << qint64(1100000) << qint64(1100000 - kChunk - 2) << edge << edge << true << qint64(1100000)
            << QList<qint64>{1100000 - kChunk - 2, -2};
        QTest::newRow("overlapping forward")
            << qint64(3) << qint64(0) << QByteArray("AAA") << QByteArray("AA") << false << qint64(0)
            << QList<qint64>{0, 1, -1};
        QTest::newRow("overlapping backward")
            << qint64(3) << qint64(0) << QByteArray("AAA") << QByteArray("AA") << true << qint64(3)
            << QList<qint64>{1, 0, -2};
        QTest::newRow("one byte at the end")
            << qint64(2000) << qint64(1999) << QByteArray("\x7F") << QByteArray("\x7F") << false << qint64(0)
            << QList<qint64>{1999, -1};
        QTest::newRow("backward from the start")
            << qint64(100) << qint64(0) << QByteArray("AB") << QByteArray("AB") << true << qint64(0)
            << QList<qint64>{-2};
        // An empty pattern hits every position forward and the cursor itself backward.
        QTest::newRow("empty pattern forward")
            << qint64(2) << qint64(0) << QByteArray() << QByteArray() << false << qint64(0)
            << QList<qint64>{0, 1, -1};
        QTest::newRow("empty pattern backward")
            << qint64(2) << qint64(0) << QByteArray() << QByteArray() << true << qint64(2)
            << QList<qint64>{2, 1, -2};
    }

    void hits()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, at);
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, pattern);
        QFETCH(bool, backward);
        QFETCH(qint64, from);
        QFETCH(QList<qint64>, hits);
        HexSearchScan scan(sparse("hits.bin", size, at, patch));
        scan.setWhatFind(pattern, from);
        scan.setCursor(from);
        QCOMPARE(run(scan, backward, hits.size()), hits);
    }

    // Forward and back over the same hits, from where the last search left.
    void turnAround()
    {
        const QString path = sparse("turn.bin", 1000, 100, "xy");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(700) && f.write("xy") == 2);
        f.close();
        HexSearchScan scan(path);
        scan.setWhatFind("xy", 0);
        QCOMPARE(run(scan, false, 2), (QList<qint64>{100, 700}));
        QCOMPARE(scan.cursor(), qint64(701));
        QCOMPARE(run(scan, true, 2), (QList<qint64>{100, -2}));
        // The same pattern again keeps the cursor; a new one starts where asked.
        scan.setWhatFind("xy", 500);
        QCOMPARE(scan.cursor(), qint64(101));
        scan.setWhatFind("y", 500);
        QCOMPARE(scan.findNext(), qint64(701));
    }

    // Candidates for the pattern's rarest byte at every other byte: the hit is
    // still found, in both directions.
    void frequentCandidates()
    {
        QByteArray bytes = QByteArray("xy").repeated(550000);
        bytes[700000] = 'z';
        const QString path = QDir::tempPath() + "/frequent.bin";
        QVERIFY(testsupport::writeBytes(path, bytes));
        HexSearchScan scan(path);
        scan.setWhatFind("zy", 0);
        QCOMPARE(run(scan, false, 2), (QList<qint64>{700000, -1}));
        scan.setCursor(bytes.size());
        QCOMPARE(run(scan, true, 2), (QList<qint64>{700000, -2}));
    }

    void noFile()
    {
        HexSearchScan scan(QDir::tempPath() + "/missing.bin");
        QVERIFY(!scan.hasFile());
        scan.setWhatFind("AB", 0);
        QCOMPARE(scan.findNext(), qint64(HexSearchScan::NOT_FOUND_NEXT));
        QCOMPARE(scan.findPrev(), qint64(HexSearchScan::NOT_FOUND_PREV));
        QCOMPARE(scan.outcome(), HexSearchScan::OUTCOME_NOT_FOUND);
    }

    // The file shrinks while dropped: the cursor is kept inside it.
    void changedLength()
    {
        const QString path = sparse("shrinks.bin", 3000, 10, "AB");
        HexSearchScan scan(path);
        scan.setWhatFind("AB", 2500);
        scan.dropFile();
        QVERIFY(QFile::resize(path, 100));
        QCOMPARE(scan.findPrev(), qint64(10));
        scan.dropFile();
        QVERIFY(QFile::resize(path, 5));
        scan.setCursor(50);
        QCOMPARE(scan.findNext(), qint64(HexSearchScan::NOT_FOUND_NEXT));
        QCOMPARE(scan.cursor(), qint64(5));
    }

    void progressCancelResume_data()
    {
        QTest::addColumn<bool>("backward");
        QTest::newRow("forward") << false;
        QTest::newRow("backward") << true;
    }

    // Over 200 MiB the scan reports its steps; a cancel ends it with nothing
    // found and the next search goes on from where it stopped.
    void progressCancelResume()
    {
        QFETCH(bool, backward);
        const qint64 size = HexSearchScan::kProgressAbove + 20 * qint64(kChunk);
        const qint64 at = backward ? 1000 : size - 1000;
        HexSearchScan scan(sparse("large.bin", size, at, "needle!"));
        scan.setWhatFind("needle!", backward ? size : 0);
        QList<int> steps;
        int totals = -1;
        int calls = 0;
        auto cancelAtThird = [&](int total, int step) {
            totals = total;
            steps << step;
            return ++calls < 3;
        };
        const qint64 missed = backward ? scan.findPrev(cancelAtThird) : scan.findNext(cancelAtThird);
        QCOMPARE(missed, backward ? qint64(HexSearchScan::NOT_FOUND_PREV) : qint64(HexSearchScan::NOT_FOUND_NEXT));
        QCOMPARE(steps.size(), 3);
        if (backward) {
            // The bar fills towards the start of the file.
            QCOMPARE(steps, (QList<int>{0, 1, 2}));
            QCOMPARE(scan.cursor(), size - 2 * kChunk + 12);
        } else {
            QCOMPARE(totals, int(size / kChunk));
            QCOMPARE(steps, (QList<int>{0, 0, 1}));
        }
        int later = 0;
        const qint64 hit = backward ? scan.findPrev([&](int, int) { return ++later > 0; })
                                    : scan.findNext([&](int, int) { return ++later > 0; });
        QCOMPARE(hit, at);
        QVERIFY(later > 0);
    }

    // A search started while one runs (from its progress) is refused.
    void secondSearchRefused()
    {
        const qint64 size = HexSearchScan::kProgressAbove + 4 * qint64(kChunk);
        HexSearchScan scan(sparse("busy.bin", size, size - 10, "zz"));
        scan.setWhatFind("zz", 0);
        QList<qint64> inner;
        bool busy = true;
        const qint64 hit = scan.findNext([&](int, int) {
            inner << scan.findNext() << scan.findPrev();
            busy = busy && scan.isBusy();
            return true;
        });
        QVERIFY(busy);
        QCOMPARE(hit, size - 10);
        QVERIFY(!inner.isEmpty());
        for (qint64 r : inner)
            QCOMPARE(r, qint64(HexSearchScan::REFUSED));
        QVERIFY(!scan.isBusy());
    }
};

QTEST_APPLESS_MAIN(TstHexSearchScan)
#include "tst_hexsearchscan.moc"
