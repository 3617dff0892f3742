// engine-test
// The whole-file read of an open: every byte from the start, whatever was
// read before, and a big buffer advised for huge pages before it is filled.
#include "component/hugepageadvice.h"
#include "files/filedecoder.h"
#include "mappingflags.h"

#include <QTemporaryDir>
#include <QTest>

class TestFileDecoder : public QObject
{
    Q_OBJECT

private slots:
    void readWholeFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("small") << QByteArray("first line\r\nsecond \xC3\xA9\0 line", 25);
        QByteArray big(int(kHugePageMinimumBlock) + 12345, Qt::Uninitialized);
        for (int i = 0; i < big.size(); ++i)
            big[i] = char('a' + i % 23);
        QTest::newRow("big enough for huge pages") << big;
        // Read in stretches side by side: each must land at its own offset.
        QByteArray cycle;
        for (int i = 0; i < 251; ++i)
            cycle += char(i);
        QTest::newRow("in several stretches") << cycle.repeated((70 << 20) / 251 + 1).left((70 << 20) + 77);
    }

    void readWholeFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("text"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(content), qint64(content.size()));
        QVERIFY(file.flush());
        QVERIFY(file.seek(3)); // the read starts at the start all the same
        QByteArray bytes("stale");
        QVERIFY(FileDecoder::readWholeFile(file, bytes));
        QVERIFY(bytes == content);
        if (size_t(content.size()) >= kHugePageMinimumBlock && hugePagesOn())
            QVERIFY(adviceFor(bytes.constData(), size_t(bytes.size())));
    }

    void nothingToRead()
    {
        QTemporaryDir dir;
        QFile empty(dir.filePath("empty"));
        QVERIFY(empty.open(QIODevice::ReadWrite));
        QByteArray bytes("stale");
        QVERIFY(!FileDecoder::readWholeFile(empty, bytes));
        QVERIFY(bytes.isEmpty());
        QFile closed(dir.filePath("closed"));
        QVERIFY(!FileDecoder::readWholeFile(closed, bytes));
        QVERIFY(bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileDecoder)
#include "tst_filedecoder.moc"
