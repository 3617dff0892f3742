// engine-test
// The settings store: fresh defaults, migrations of older and newer stores,
// damaged stores repaired without losing a key, reference counting, the
// getters' defaults and an unwritable folder.
#include "app/vlxsetting.h"
#include "fuzzsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>

using Ini = QMap<QString, QString>;
// Serves two ways: in an expected table it says that the key must not be in the file, and as the
// fallback of a lookup it tells a missing key from one stored with an empty value.
static const QString ABSENT = "<absent>";

// The tests prepare the two files as raw bytes, run VlxSetting through init and close, and read
// the files back without its help. VlxSetting is used through static calls, so its state outlives
// a single test. A test that calls init must therefore close at least as often, or the next one
// starts with a store that is still open.
class TstVlxSetting : public QObject {
    Q_OBJECT

    QString folder() const { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vellox"; }
    QString mainFile() const { return folder() + "/vlxsets.ini"; }
    QString delayFile() const { return folder() + "/delayset.ini"; }

    // What the file on disk holds (not what the store has in memory).
    static Ini readIni(const QString& path)
    {
        Ini values;
        // Sections are not told apart: a key that occurs twice ends up with its last value,
        // whatever heading it stands under.
        for (QByteArray line : testsupport::readBytes(path).split('\n')) {
            int eq = line.indexOf('=');
            // Skips headings such as [General], blank lines and lines that start with the equals
            // sign. The cut is at the first one, so "version=67=" reads as the value "67=".
            if (eq <= 0)
                continue;
            QString value = QString::fromUtf8(line.mid(eq + 1));
            // QSettings puts quotes around a string that holds commas, such as the font
            // description, so that it is not read back as a list. The tables give such values
            // without quotes. Escapes inside the value stay as they are.
            if (value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            values[QString::fromUtf8(line.left(eq))] = value;
        }
        return values;
    }

    // Checks only the keys that are listed; others in the file are ignored. A failing check
    // returns from this helper and not from the calling test, which runs on but is still reported
    // as failed.
    static void expectValues(const Ini& ini, const Ini& expected)
    {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.value() == ABSENT)
                QVERIFY2(!ini.contains(it.key()), qPrintable(it.key()));
            else
                QCOMPARE(qMakePair(it.key(), ini.value(it.key(), ABSENT)), qMakePair(it.key(), it.value()));
        }
    }

private slots:
    // Qt Test calls this before every test function and every data row, so each starts with the
    // folder in place and neither file there. This is not VlxSetting::init().
    void init()
    {
        QDir().mkpath(folder());
        QFile::remove(mainFile());
        QFile::remove(delayFile());
    }

    // Holds only while nothing has called VlxSetting::init() in this process. Qt Test runs the
    // slots in the order of their declaration, so this one has to stay first. The value returned
    // is the folder, not the path of a file.
    void settingsFolderIsUnknownBeforeTheFirstInit()
    {
        QCOMPARE(VlxSetting::getMainSetFilePath(), QString());
        VlxSetting::init();
        QCOMPARE(VlxSetting::getMainSetFilePath(), folder());
        VlxSetting::close();
    }

    void freshStoreGetsEveryDefault()
    {
        VlxSetting::init();
        QVERIFY(VlxSetting::isDbExist());
        VlxSetting::close();
        QVERIFY(!VlxSetting::isDbExist());

        // The absent keys matter as much as the others: lati, asksave, newlb and newlang are added
        // by a migration but not to a fresh store, and fautofold belongs to the delayed file.
        expectValues(readIni(mainFile()), {
            {"version", "67"}, {"skinid", "0"}, {"langs", "0"}, {"warp", "2"}, {"indent", "0"}, {"blank", "0"},
            {"maxtsize", "200"}, {"restore", "1"}, {"iconsize", "1"}, {"zoom", "100"}, {"findpos", "8"},
            {"filepos", "1"}, {"showfilelist", "0"}, {"showbar", "1"}, {"showmk", "0"}, {"modifymk", "1"},
            {"showweb", "0"}, {"frfs", "14"}, {"appfont", "Courier 10 Pitch,10,-1,5,50,0,0,0,0,0,Regular"},
            {"autosave", "3"}, {"nfcode", "0"}, {"ofcode", "0"}, {"fccode", "0"}, {"sccode", "4"}, {"prompt", "0"},
            {"status", "1"}, {"notify", "1"}, {"tnewai", "0"}, {"tablens", "4"}, {"tabnouse", "0"},
            {"hexmode", "1"}, {"hexhigh", "1"},
            {"pos", ABSENT}, {"winstatus", ABSENT}, {"lati", ABSENT}, {"rsdir", ABSENT}, {"asksave", ABSENT},
            {"newlb", ABSENT}, {"newlang", ABSENT}, {"fautofold", ABSENT},
        });
        expectValues(readIni(delayFile()), {
            {"recentdir", ""}, {"recentfile", ""}, {"recentopenfile", ""}, {"findopaq", "-1"}, {"opaqv", "40"},
            {"fresmode", "0"}, {"frlen", "260"}, {"hgmword", "0"}, {"fautofold", "1"}, {"cmphidefile", "0"},
            {"cmpallfile", "1"}, {"dirmode", "0"}, {"isskipdir", "0"}, {"skipdir", ".svn:.vs"}, {"isskipext", "0"},
            {"skipext", ".sln:.vcxproj"}, {"isskipprefix", "0"}, {"skipprefix", "ui_"},
            {"zoom", ABSENT}, {"lastdir", ABSENT}, {"typelist", ABSENT},
        });
    }

    void existingStoreIsMigrated_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Ini>("main");
        QTest::addColumn<Ini>("delayed");
        // Shared by both rows. Keys missing from the old store are added, but not all that a fresh
        // store gets: tablens and hexmode stay out. The skinid of 1 in both rows also differs from
        // the 0 of a fresh store.
        const Ini migrated = {{"status", "1"}, {"langs", "0"}, {"restore", "1"}, {"zoom", "100"}, {"lati", "0"},
                              {"asksave", "0"}, {"newlb", "1"}, {"newlang", "96"}, {"autosave", "3"},
                              {"tablens", ABSENT}, {"hexmode", ABSENT}};
        Ini older = migrated;
        // From version 60 the number rises to 67 and maxtsize goes from 50 to 200, although the
        // file had a value for it. The stored warp of 0 stays, where a fresh store would have 2.
        older.insert({{"version", "67"}, {"skinid", "1"}, {"maxtsize", "200"}, {"warp", "0"}});
        QTest::newRow("version 60") << QByteArray("[General]\nversion=60\nmaxtsize=50\nwarp=0\n") << older
                                    << Ini{{"fautofold", "1"}};
        Ini newer = migrated;
        // A version above 67 is not lowered and its maxtsize of 50 is kept, yet the missing keys
        // are added just as for the older store.
        newer.insert({{"version", "80"}, {"skinid", "1"}, {"maxtsize", "50"}, {"warp", "0"}});
        QTest::newRow("version 80") << QByteArray("[General]\nversion=80\nmaxtsize=50\nwarp=0\n") << newer
                                    << Ini{{"fautofold", "1"}};
    }

    void existingStoreIsMigrated()
    {
        QFETCH(QByteArray, before);
        QFETCH(Ini, main);
        QFETCH(Ini, delayed);
        // Only the main file is written here, so the fautofold expected in the delayed file has to
        // come from the migration.
        QVERIFY(testsupport::writeBytes(mainFile(), before));
        VlxSetting::init();
        VlxSetting::close();
        expectValues(readIni(mainFile()), main);
        expectValues(readIni(delayFile()), delayed);
    }

    // A store whose version cannot be read keeps every key of both files;
    // only missing keys get their defaults, and the damaged file is kept.
    void damagedStoreKeepsEveryKey_data()
    {
        QTest::addColumn<QByteArray>("versionLine");
        QTest::newRow("misspelt key") << QByteArray("versiom=67");
        QTest::newRow("damaged value") << QByteArray("version=67=");
        QTest::newRow("empty value") << QByteArray("version=");
        // The empty array leaves a blank line where the version would stand.
        QTest::newRow("no version at all") << QByteArray();
    }

    void damagedStoreKeepsEveryKey()
    {
        QFETCH(QByteArray, versionLine);
        const QByteArray before = "[General]\n" + versionLine + "\nskinid=5\nmaxtsize=50\nzoom=150\nwarp=0\n";
        const QByteArray delayed("[General]\nrecentfile=/a.txt, /b.txt\nskipdir=.git\nlastdir=/home\n");
        QVERIFY(testsupport::writeBytes(mainFile(), before));
        QVERIFY(testsupport::writeBytes(delayFile(), delayed));
        // An existing backup is not overwritten, so a leftover one would push the new backup to
        // the next name and spoil the checks below.
        QFile::remove(mainFile() + ".bak");
        VlxSetting::init();
        // 50 and not 200: an unreadable version must not be taken for an old one, since a
        // migration would reset this limit.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("maxtsize"), 50);
        VlxSetting::close();

        // tablens shows which defaults are filled in: a migration leaves it out, a repair adds it
        // as for a fresh store.
        expectValues(readIni(mainFile()), {{"version", "67"}, {"skinid", "5"}, {"maxtsize", "50"}, {"zoom", "150"},
                                           {"warp", "0"}, {"frfs", "14"}, {"tablens", "4"}});
        // Without quotes, the comma makes QSettings read recentfile as a list. It has to come back
        // in the same form, with both names.
        expectValues(readIni(delayFile()), {{"recentfile", "/a.txt, /b.txt"}, {"skipdir", ".git"},
                                            {"lastdir", "/home"}, {"skipext", ".sln:.vcxproj"}, {"opaqv", "40"}});
        // The backup holds the damaged bytes as they were, not the repaired store.
        QCOMPARE(testsupport::readBytes(mainFile() + ".bak"), before);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(mainFile() + ".bak").constData(), &st), 0);
        // The mask drops the file type bits. What is left must be read and write for the owner
        // alone.
        QCOMPARE(st.st_mode & 0777, 0600u);

        // Damaged again later: an earlier backup stays, the new one takes the next name.
        QVERIFY(testsupport::writeBytes(mainFile(), before));
        VlxSetting::init();
        VlxSetting::close();
        QCOMPARE(testsupport::readBytes(mainFile() + ".bak"), before);
        QCOMPARE(testsupport::readBytes(mainFile() + ".bak.1"), before);
        QFile::remove(mainFile() + ".bak");
        QFile::remove(mainFile() + ".bak.1");
    }

    // A store that is missing or empty starts from its defaults; the other
    // store keeps every key it holds, and gets only the defaults it lacks.
    void missingStoreLeavesTheOtherAlone_data()
    {
        QTest::addColumn<bool>("mainMissing");
        QTest::addColumn<QByteArray>("missingBytes"); // what stands for the missing file; null: none
        QTest::newRow("main removed") << true << QByteArray();
        // An array made from "" is empty but not null, so this row puts a file of zero bytes in
        // place, while the row above leaves the file out.
        QTest::newRow("main empty") << true << QByteArray("");
        QTest::newRow("delayed removed") << false << QByteArray();
        QTest::newRow("delayed empty") << false << QByteArray("");
    }

    void missingStoreLeavesTheOtherAlone()
    {
        QFETCH(bool, mainMissing);
        QFETCH(QByteArray, missingBytes);
        const QByteArray main("[General]\nversion=67\nskinid=5\nzoom=150\n");
        // The values differ from the defaults, for example opaqv 70 against 40 and frlen 100
        // against 260, so a reset of this store cannot go unnoticed.
        const QByteArray delayed("[General]\nrecentfile=/a.txt, /b.txt\nrecentopenfile=/c.txt\nskipdir=.git\n"
                                 "isskipdir=1\nlastdir=/home\nfindopaq=1\nopaqv=70\nfrlen=100\n");
        const QString missing = mainMissing ? mainFile() : delayFile();
        QVERIFY(testsupport::writeBytes(mainMissing ? delayFile() : mainFile(), mainMissing ? delayed : main));
        if (!missingBytes.isNull())
            QVERIFY(testsupport::writeBytes(missing, missingBytes));
        VlxSetting::init();
        // This read has a second use. With a main store at version 67, the delayed defaults reach
        // the disk because the delayed store was asked for something; currentVersionIsLeftAlone
        // never touches it and finds no delayed file.
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets("skipdir"), QString(mainMissing ? ".git" : ".svn:.vs"));
        VlxSetting::close();

        if (mainMissing) {
            expectValues(readIni(mainFile()), {{"version", "67"}, {"skinid", "0"}, {"zoom", "100"}});
            expectValues(readIni(delayFile()), {{"recentfile", "/a.txt, /b.txt"}, {"recentopenfile", "/c.txt"},
                                                {"skipdir", ".git"}, {"isskipdir", "1"}, {"lastdir", "/home"},
                                                {"findopaq", "1"}, {"opaqv", "70"}, {"frlen", "100"},
                                                {"skipext", ".sln:.vcxproj"}, {"fautofold", "1"}});
        } else {
            // The intact main file must match byte for byte, so it does not even gain the defaults
            // for keys it lacks.
            QCOMPARE(testsupport::readBytes(mainFile()), main);
            expectValues(readIni(delayFile()), {{"recentfile", ""}, {"skipdir", ".svn:.vs"}, {"opaqv", "40"},
                                                {"lastdir", ABSENT}});
        }
    }

    // The stored damaged stores, then seeded damage to them: whatever the file
    // holds, every key the toolkit reads from it keeps its value through
    // init and close, and the version is a number again.
    void fuzzedStoresKeepTheirKeys()
    {
        QList<QByteArray> stores;
        for (const QString& name : QDir(PARIVEX_SOURCE_DIR "/tests/data/fuzz").entryList({"settings-*.ini"}))
            stores << fuzz::corpusFile(name);
        // With no stored files the loop below would have nothing to pick from.
        QVERIFY(!stores.isEmpty());
        // Fragments that mean something to an INI reader: line ends, headings, quotes, escapes,
        // broken version lines, and a byte that is not valid UTF-8.
        const QList<QByteArray> pieces = {"\n", "=", "version", "versiom=67\n", "version=67=\n", "\\", "\"", "[General]\n",
                                          "[Other]\n", "skinid=9\n", "%", "@ByteArray(", ";", "\r\n", "\xff"};
        // QSettings objects on the same file share their data within a process. Reading the
        // expected values from a copy keeps that reading apart from the store under test.
        const QString copy = folder() + "/copy.ini";
        // The fixed seed repeats the same damage in every run, so a failing round can be found
        // again by its number.
        QRandomGenerator gen(fuzz::kSeed);
        for (int i = 0; i < 150; ++i) {
            // The first rounds use the stored files unchanged, the rest damaged versions of them.
            // With 4 files, rounds 0 to 3 would be plain and 4 to 149 damaged.
            const QByteArray before = i < stores.size() ? stores.at(i)
                                                        : fuzz::mutate(gen, stores.at(int(gen.bounded(stores.size()))), pieces);
            QVERIFY(testsupport::writeBytes(mainFile(), before));
            QVERIFY(testsupport::writeBytes(copy, before));
            QMap<QString, QVariant> expected;
            {
                QSettings read(copy, QSettings::IniFormat);
                read.setIniCodec("UTF-8");
                for (const QString& key : read.allKeys())
                    expected[key] = read.value(key);
            }
            VlxSetting::init();
            VlxSetting::close();
            QSettings after(mainFile(), QSettings::IniFormat);
            after.setIniCodec("UTF-8");
            // Percent encoding keeps line ends and raw bytes readable in the failure message.
            const QByteArray what = QByteArray::number(i) + ": " + before.toPercentEncoding();
            // A readable older version is migrated, and that sets the size limit.
            bool readable = false;
            // toInt() gives 0 for text that is no number, which is also below 67, so the flag has
            // to be checked too. The call stands first because it sets the flag: "67=" gives 0 and
            // false, hence not older.
            const bool older = expected.value("version").toInt(&readable) < 67 && readable;
            for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
                if (it.key() != "version" && !(older && it.key() == "maxtsize"))
                    QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + " in " + what));
            bool number = false;
            // At least 67 and not exactly 67, because a higher readable version is kept.
            QVERIFY2(after.value("version").toInt(&number) >= 67 && number, what.constData());
            // Damaged rounds leave backups under ever new names; they are cleared so that they do
            // not pile up over 150 rounds.
            for (const QString& backup : QDir(folder()).entryList({"vlxsets.ini.bak*"}))
                QFile::remove(folder() + "/" + backup);
        }
    }

    // A line the store cannot decode does not make every save count as failed.
    void undecodableLineStillSaves()
    {
        // The two bytes after "broken=" cannot occur in UTF-8.
        QVERIFY(testsupport::writeBytes(mainFile(), "[General]\nversion=67\nbroken=\xff\xfe\n"));
        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets("skinid", 3);
        QVERIFY(VlxSetting::close());
        QCOMPARE(readIni(mainFile()).value("skinid"), QString("3"));
    }

    void currentVersionIsLeftAlone()
    {
        // The store lacks nearly every key, but a readable current version is enough for init to
        // add nothing: the bytes stay the same and no delayed file appears.
        const QByteArray before("[General]\nversion=67\nmaxtsize=50\n");
        QVERIFY(testsupport::writeBytes(mainFile(), before));
        VlxSetting::init();
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("maxtsize"), 50);
        VlxSetting::close();
        QCOMPARE(testsupport::readBytes(mainFile()), before);
        QVERIFY(!QFile::exists(delayFile()));
    }

    void onlyTheLastCloseWrites()
    {
        VlxSetting::close(); // without init: nothing
        VlxSetting::init();
        // Two calls of init need two of close. The first close below must leave the store open and
        // the changed skinid in memory only.
        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets("skinid", 4);
        VlxSetting::close();
        QVERIFY(VlxSetting::isDbExist());
        // A QSettings object saves its changes through an event posted to itself; this delivers
        // any such event at once.
        QCoreApplication::sendPostedEvents(); // an event loop pass must not write either
        QVERIFY(!QFile::exists(mainFile()));
        QVERIFY(!QFile::exists(delayFile()));
        VlxSetting::close();
        QCOMPARE(readIni(mainFile()).value("skinid"), QString("4"));
        // One close more than there were inits is accepted and leaves the store closed.
        VlxSetting::close();
        QVERIFY(!VlxSetting::isDbExist());
    }

    void integerGetterDefaults()
    {
        QVERIFY(testsupport::writeBytes(mainFile(), "[General]\nversion=67\nword=abc\nnum=7\n"));
        VlxSetting::init();
        // The default stands in for a missing key only. A key that is there but holds no number
        // gives 0, not 5.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("word", 5), 0);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("missing", 5), 5);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("num", 5), 7);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("missing"), 0);
        QCOMPARE(VlxSetting::getKeyValueFromSets("missing"), QString(""));
        VlxSetting::close();
    }

    void delayedStoreStandsApart()
    {
        // The old entry shows that the getter replaces the list and does not append. For a missing
        // key the result is one empty string, not an empty list, so a caller that counts entries
        // gets 1.
        QStringList list{"stale"};
        VlxSetting::getKeyValueStringListFromDelay("rsdirhl", list);
        QCOMPARE(list, QStringList{QString()});
        // The delayed store takes and returns values before any init. The change waits in memory
        // and reaches its file with the close below.
        VlxSetting::updataKeyValueFromDelayNumSets("zoom", 3);
        QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets("zoom", 0), 3);

        VlxSetting::init();
        // The same key lives in both stores: 100 here is the main default, untouched by the 3 set
        // in the delayed store.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("zoom", 0), 100);
        VlxSetting::close();
        QCOMPARE(readIni(delayFile()).value("zoom"), QString("3"));
        QCOMPARE(readIni(mainFile()).value("zoom"), QString("100"));
    }

    void unwritableFolderKeepsValuesInMemory()
    {
        // A plain file where the settings folder should be: no store can be written.
        QVERIFY(QDir(folder()).removeRecursively());
        QVERIFY(testsupport::writeBytes(folder(), "not a folder"));

        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets("skinid", 7);
        VlxSetting::updataKeyValueFromDelaySets("lastdir", "/somewhere");
        // Saving at once has to fail here too, and must not lose the two values that were just
        // set.
        VlxSetting::realTimeSycSaveSet();
        // The failure is told, so that start-up can say so.
        QVERIFY(!VlxSetting::close());

        // The store was closed in between, so these values can only come from memory; no file
        // exists to read them from.
        VlxSetting::init();
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("skinid", 0), 7);
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets("lastdir"), QString("/somewhere"));
        QVERIFY(!VlxSetting::close());
        // The failed saves must not have replaced or changed the plain file that is in the way.
        QCOMPARE(testsupport::readBytes(folder()), QByteArray("not a folder"));

        // Once the folder can be made, the next last close writes what was kept.
        QVERIFY(QFile::remove(folder()));
        VlxSetting::init();
        // Nothing is set again in this round: the values written are those from before the first
        // failed close.
        QVERIFY(VlxSetting::close());
        QCOMPARE(readIni(mainFile()).value("skinid"), QString("7"));
        QCOMPARE(readIni(delayFile()).value("lastdir"), QString("/somewhere"));
    }
};

QTEST_MAIN(TstVlxSetting)
#include "tst_vlxsetting.moc"
