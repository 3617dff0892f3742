// engine-test
// The locale codec for file names: every byte string comes back to its own
// bytes, names that differ in bytes never read alike, a name read in pieces
// reads as in one, and the shown form tells the bytes that are not UTF-8.
#include "app/filenamecodec.h"

#include <QFile>
#include <QTest>
#include <QTextDecoder>

class TstFileNameCodec : public QObject {
    Q_OBJECT

    static QList<QByteArray> names()
    {
        return {
            "plain.txt",
            "caf\xc3\xa9",                // UTF-8
            "bad\xff",                    // a byte that never starts UTF-8
            "bad\xef\xbf\xbd",            // the replacement character, as UTF-8
            "cut\xe2\x82",                // a sequence that ends early
            "long\xc0\xaf",               // an overlong form of "/"
            "sur\xed\xa0\x80",            // a surrogate
            "pua\xee\xbe\x80\xee\xbf\xbf", // U+EF80 and U+EFFF, the characters the bytes read as
            "high\xf0\x9f\x98\x80",       // beyond U+FFFF
            "\x80\xbf\xf5\xfe",
        };
    }

private slots:
    void initTestCase()
    {
        FileNameCodec::install();
    }

    void bytesComeBack()
    {
        QSet<QString> read;
        for (const QByteArray& name : names()) {
            const QString text = QFile::decodeName(name);
            QCOMPARE(QFile::encodeName(text), name);
            read.insert(text);
        }
        QCOMPARE(read.size(), names().size());
        QCOMPARE(QFile::decodeName("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    }

    // A decoder fed one byte at a time, as a stream of names would be.
    void readInPieces()
    {
        QByteArray all;
        for (const QByteArray& name : names())
            all += name + '/';
        QTextDecoder decoder(QTextCodec::codecForLocale());
        QString text;
        for (char c : all)
            text += decoder.toUnicode(&c, 1);
        QCOMPARE(text, QFile::decodeName(all));
    }

    void shownForm_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
        QTest::newRow("FF") << QByteArray("bad\xff") << QStringLiteral("bad\\xFF");
        QTest::newRow("replacement") << QByteArray("bad\xef\xbf\xbd") << QStringLiteral("bad\ufffd");
        QTest::newRow("cut short") << QByteArray("a\xe2\x82.txt") << QStringLiteral("a\\xE2\\x82.txt");
        QTest::newRow("reads as a byte") << QByteArray("\xee\xbe\x80") << QStringLiteral("\\xEE\\xBE\\x80");
    }

    void shownForm()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QCOMPARE(FileNameCodec::shown(QFile::decodeName(name)), shown);
    }
};

QTEST_GUILESS_MAIN(TstFileNameCodec)
#include "tst_filenamecodec.moc"
