// engine-test
// A block or page that is valid UTF-8 goes to the editor as its own bytes;
// anything else must take the decoding path, which marks it garbled.
#include "files/bigpagecodec.h"

#include <QtTest>

class TstBigPageCodec : public QObject {
    Q_OBJECT

private slots:
    void utf8PiecesAsTheyAre_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fileStart");
        QTest::addColumn<bool>("asIs");
        QTest::addColumn<QByteArray>("text");
        const QByteArray mixed = QByteArray("ab\n") + u8"中文\n" + "\xF0\x9F\x98\x80" + QByteArray(9, 'x');
        QTest::newRow("mixed") << int(UTF8_NOBOM) << mixed << false << true << mixed;
        QTest::newRow("nul bytes") << int(UTF8_NOBOM) << QByteArray("a\0b", 3) << false << true << QByteArray("a\0b", 3);
        QTest::newRow("mark at the file's start") << int(UTF8_BOM) << QByteArray("\xEF\xBB\xBFhi") << true << true << QByteArray("hi");
        QTest::newRow("mark inside the file") << int(UTF8_BOM) << QByteArray("\xEF\xBB\xBFhi") << false << true << QByteArray("\xEF\xBB\xBFhi");
        QTest::newRow("empty") << int(UTF8_NOBOM) << QByteArray() << false << true << QByteArray();
        const QByteArray bad[] = {
            "ab\xC3",              // cut inside a character
            "\xC0\xAF",            // overlong
            "\xE0\x80\xAF",        // overlong
            "\xED\xA0\x80",        // surrogate
            "\xF4\x90\x80\x80",    // past U+10FFFF
            "\xF5\x80\x80\x80",
            "\x80",
            "0123456789\xFF",      // after a run of ASCII
            "\xE4\xB8",            // truncated
            "\xE4\x41\xAD",
        };
        for (const QByteArray& b : bad)
            QTest::newRow(b.toHex().constData()) << int(UTF8_NOBOM) << b << false << false << QByteArray();
        QTest::newRow("other encoding") << int(GBK) << QByteArray("ab") << false << false << QByteArray();
    }

    void utf8PiecesAsTheyAre()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fileStart);
        QFETCH(bool, asIs);
        QFETCH(QByteArray, text);
        QByteArray utf8;
        QCOMPARE(utf8BigPiece(CODE_ID(code), bytes.constData(), bytes.size(), fileStart, utf8), asIs);
        if (!asIs)
            return;
        QCOMPARE(utf8, text);
        // The same text the decoding path gives, cleanly.
        QString decoded;
        QVERIFY(decodeBigPiece(CODE_ID(code), bytes.constData(), bytes.size(), fileStart, decoded));
        QCOMPARE(decoded.toUtf8(), text);
    }
};

QTEST_GUILESS_MAIN(TstBigPageCodec)
#include "tst_bigpagecodec.moc"
