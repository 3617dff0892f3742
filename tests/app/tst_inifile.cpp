// engine-test
// The INI files of the program: every string, characters beyond U+FFFF
// included, read back as written by a parse that has never seen the file
// (a copy under a new name), the text stays UTF-8 a person can read, and
// the forms written before still read as they did.
#include "app/inifile.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kEmoji = QString::fromUtf8("\xf0\x9f\x98\x80");   // U+1F600
const QString kExtB = QString::fromUtf8("\xf0\xa0\x80\x80\xf0\xaa\x9a\xb2"); // U+20000 U+2A6B2

} // namespace

class TstIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_files = 0;

    // A file name the settings class has not parsed in this process.
    QString freshPath() { return m_dir.filePath(QString("f%1.ini").arg(m_files++)); }

    // The bytes of path under a new name, parsed there for the first time.
    QString copied(const QString& path)
    {
        const QString copy = freshPath();
        if (!testsupport::writeBytes(copy, testsupport::readBytes(path)))
            return QString();
        return copy;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void everyStringComesBackAsWritten_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("path") << "0" << QVariant("/home/u/" + kEmoji + " notes.txt");
        QTest::newRow("ends with a pair") << "1" << QVariant("m" + kEmoji);
        QTest::newRow("only pairs") << "2" << QVariant(kExtB + kEmoji);
        QTest::newRow("quoted, with BMP text") << "3" << QVariant(QString::fromUtf8("a, b; 中文 =") + kExtB);
        QTest::newRow("list") << "list" << QVariant(QStringList{"x" + kEmoji, kExtB + ",y", QString()});
        QTest::newRow("key and group") << "g" + kEmoji + "/k" + kExtB << QVariant("v" + kEmoji);
    }

    void everyStringComesBackAsWritten()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QString path = freshPath();
        {
            IniFile file(path);
            file.setValue("before", "b" + kEmoji);
            file.setValue(key, value);
            file.setValue("zafter", kEmoji + "z");
            file.sync();
            QCOMPARE(file.status(), QSettings::NoError);
        }
        IniFile reread(copied(path));
        QCOMPARE(reread.value(key), value);
        QCOMPARE(reread.value("before").toString(), "b" + kEmoji);
        QCOMPARE(reread.value("zafter").toString(), kEmoji + "z");
        // Written as the characters themselves, not as escapes.
        const QByteArray bytes = testsupport::readBytes(path);
        QVERIFY2(bytes.contains(("b" + kEmoji).toUtf8()), bytes.constData());
        QVERIFY2(!bytes.contains("\\x"), bytes.constData());
    }

    // A high half ending one string and a low half starting the next are
    // two broken strings, not one character.
    void halvesOfTwoStringsStayApart()
    {
        const QString path = freshPath();
        {
            IniFile file(path);
            file.setValue("a", QString("a") + kEmoji.at(0));
            file.setValue("b", kEmoji.at(1) + QString("b"));
            file.setValue("c", "c" + kEmoji);
        }
        IniFile reread(copied(path));
        QVERIFY(!reread.value("a").toString().contains(kEmoji));
        QVERIFY(!reread.value("b").toString().contains(kEmoji));
        QCOMPARE(reread.value("c").toString(), "c" + kEmoji);
    }

    // What the stores wrote before: UTF-8 text with the codec, escapes
    // without it, percent-escaped keys, and text edited by hand.
    void filesWrittenBeforeReadAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("UTF-8 text") << QByteArray("[General]\nk=/home/\xe4\xb8\xad \xc3\xa9.txt\n") << "k"
                                    << QString::fromUtf8("/home/中 é.txt");
        QTest::newRow("escapes") << QByteArray("[General]\nk=\\x4e2d\\xd83d\\xde00 x\n") << "k"
                                 << QString::fromUtf8("中") + kEmoji + " x";
        QTest::newRow("escaped key") << QByteArray("[g]\nm%UD83D%UDE00x=1\n") << "g/m" + kEmoji + "x" << "1";
        QTest::newRow("by hand") << QByteArray("[General]\nk=\"a\xf0\x9f\x98\x80, b\"\n") << "k" << "a" + kEmoji + ", b";
    }

    void filesWrittenBeforeReadAsTheyAre()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = freshPath();
        QVERIFY(testsupport::writeBytes(path, bytes));
        IniFile file(path);
        QCOMPARE(file.value(key).toString(), value);
    }
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
