// engine-test
// ctest-labels: slow
// The block model over sparse files of the sizes where its step changes:
// the step and the read-only flag by size, blocks that tile the whole file,
// and line counts that add up to what wc -l counts.
#include "quicktextfixtures.h"
#include "testsupport.h"

#include "bigfile/coreeditmode.h"

#include <QtTest>

using namespace testsupport;
using namespace quicktext;

class TstCoreEditModeSlow : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void sparseSizes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("big");
        QTest::newRow("1000 MiB") << qint64(1048576000) << 262144 << false;
        QTest::newRow("1000 MiB and a byte") << qint64(1048576001) << 524288 << false;
        QTest::newRow("4000 MiB") << qint64(4194304000) << 1048576 << true;
    }
    void sparseSizes()
    {
        QFETCH(qint64, size);
        QFETCH(int, step);
        QFETCH(bool, big);
        // Lines at the start, in the middle and at the end; holes between.
        const QString path = m_dir.filePath("sparse.txt");
        QFile::remove(path);
        const QByteArray text = lines(20000, 3).toUtf8();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(text) == text.size());
            QVERIFY(f.seek(size / 2) && f.write(text) == text.size());
            QVERIFY(f.seek(size - text.size()) && f.write(text) == text.size());
        }
        QCOMPARE(QFileInfo(path).size(), size);

        CoreEditMode model;
        model.code = UTF8_NOBOM;
        QCOMPARE(model.loadFileDataWithIndex(path), 0);
        QCOMPARE(model.blockStep, step);
        QCOMPARE(model.bigFile, big);
        qint64 offset = 0;
        qint64 lines = 0;
        for (const CoreBlockIndex_* b : model.blocks) {
            QCOMPARE(b->offset, offset);
            QVERIFY(b->length <= step + 1);
            QCOMPARE(qint64(b->firstLine), lines);
            offset += b->length;
            lines += b->lineCount;
        }
        QCOMPARE(offset, size);
        QByteArray wc;
        QCOMPARE(run("wc", {"-l", path}, &wc, 600000), 0);
        QCOMPARE(lines, wc.split(' ').first().toLongLong());
        QCOMPARE(model.getBlockContent(0, true)->text.load()->left(1000), QString::fromUtf8(text).left(1000));
        QVERIFY(QFile::remove(path));
    }
};

QTEST_GUILESS_MAIN(TstCoreEditModeSlow)
#include "tst_coreeditmode_slow.moc"
