// The catalogue's JSON as the manager reads it and as a download must be
// shaped, and the due date of the next download.
// engine-test
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "plugins/plugincatalogue.h"

#include <QtTest>

// Checks how catalogue JSON is read and when the next download is due. Each row of read_data goes
// to both readPluginCatalogue, which gives a result and the entries, and isPluginCatalogue, which
// judges the shape alone, so one input can pass one and fail the other. The due date is tested
// with a fixed day first and then through the settings store. This declaration lets CatalogueRead
// be a column of the test table, whose values are handled by their meta type.
Q_DECLARE_METATYPE(CatalogueRead)

class TstPluginCatalogue : public QObject {
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<CatalogueRead>("read");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("shaped");
        // "b" stays before "a": entries keep the order of the file and are not sorted.
        QTest::newRow("two entries")
            << QByteArray(R"({"arch":"x64","vlx-plugins":[{"display-name":"b","version":"1"},{"display-name":"a"}]})")
            << CatalogueRead::Taken << QStringList{"b", "a"} << true;
        QTest::newRow("odd elements read as empty entries")
            << QByteArray(R"({"arch":"x64","vlx-plugins":[3,{"display-name":7},"x"]})") << CatalogueRead::Taken
            << QStringList{"", "", ""} << true;
        // Reading takes this catalogue with no entries, yet its shape is refused, so a download
        // like it would not be accepted.
        QTest::newRow("no entries member") << QByteArray(R"({"arch":"x64"})") << CatalogueRead::Taken << QStringList{}
                                           << false;
        // The comparison of "arch" is case-sensitive, so "X64" is ignored. The shape still fits,
        // since that needs a string there but not a particular one.
        QTest::newRow("capital arch") << QByteArray(R"({"arch":"X64","vlx-plugins":[{}]})")
                                      << CatalogueRead::Ignored << QStringList{} << true;
        QTest::newRow("other arch") << QByteArray(R"({"arch":"arm64","vlx-plugins":[]})")
                                    << CatalogueRead::Ignored << QStringList{} << true;
        QTest::newRow("arch not a string") << QByteArray(R"({"arch":64,"vlx-plugins":[]})")
                                           << CatalogueRead::Ignored << QStringList{} << false;
        QTest::newRow("no arch") << QByteArray(R"({"vlx-plugins":[]})") << CatalogueRead::Ignored << QStringList{}
                                 << false;
        QTest::newRow("entries not an array") << QByteArray(R"({"arch":"x64","vlx-plugins":{}})")
                                              << CatalogueRead::Taken << QStringList{} << false;
        QTest::newRow("top level array") << QByteArray(R"([{"arch":"x64"}])") << CatalogueRead::Ignored
                                         << QStringList{} << false;
        QTest::newRow("not json") << QByteArray("<html>502</html>") << CatalogueRead::NotJson << QStringList{}
                                  << false;
        QTest::newRow("truncated") << QByteArray(R"({"arch":"x64","vlx-plugins":[)") << CatalogueRead::NotJson
                                   << QStringList{} << false;
    }

    // The manager takes catalogues of this build's "arch" only; a download
    // needs the catalogue's shape whatever its architecture.
    void read()
    {
        QFETCH(QByteArray, json);
        QFETCH(CatalogueRead, read);
        QFETCH(QStringList, names);
        QFETCH(bool, shaped);
        QList<OnePluginMsgSt_> entries;
        QCOMPARE(readPluginCatalogue(json, entries), read);
        QStringList got;
        for (const OnePluginMsgSt_& entry : entries)
            got << entry.displayName;
        // Compares the whole list, so the number of entries and their order count as well as the
        // names.
        QCOMPARE(got, names);
        QCOMPARE(isPluginCatalogue(json), shaped);
    }

    // All six members in their places.
    void entryMembers()
    {
        QList<OnePluginMsgSt_> entries;
        QCOMPARE(readPluginCatalogue(R"({"arch":"x64","vlx-plugins":[{"display-name":"N","version":"V",
                 "download":"D","author":"A","homepage":"H","description":"X"}]})", entries),
                 CatalogueRead::Taken);
        QCOMPARE(entries.size(), 1);
        const OnePluginMsgSt_& e = entries.first();
        QCOMPARE(QStringList({e.displayName, e.version, e.download, e.author, e.homepage, e.description}),
                 QStringList({"N", "V", "D", "A", "H", "X"}));
    }

    void due_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("due");
        QTest::newRow("today") << "2024/3/10" << false;
        QTest::newRow("tomorrow") << "2024/3/11" << false;
        // The stored text has to be compared as a date: as plain strings "2024/3/9" sorts after
        // "2024/3/10", and yesterday would look like a later day.
        QTest::newRow("yesterday") << "2024/3/9" << true;
        QTest::newRow("first install") << "2023/11/29" << true;
        // A text that is not a date in the expected form counts as due, so an unreadable entry
        // leads to a new download instead of blocking it.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("junk") << "soon" << true;
        QTest::newRow("other form") << "10.03.2024" << true;
    }

    void due()
    {
        QFETCH(QString, stored);
        QFETCH(bool, due);
        // The day to compare with is passed in, which keeps these rows independent of the clock.
        QCOMPARE(isPluginListDue(stored, QDate(2024, 3, 10)), due);
    }

    // The stored day comes from the delayed store, which the check leaves as it was.
    void dueFromStore()
    {
        VlxSetting::init();
        // The form has no leading zeros, as in "2024/3/9", matching the rows of due_data.
        const QString today = QDate::currentDate().toString("yyyy/M/d");
        const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy/M/d");
        VlxSetting::updataKeyValueFromDelaySets(PUPDATEDATA_KEY, today);
        QVERIFY(!isNeedGetPluginListFromWeb());
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(PUPDATEDATA_KEY), today);
        VlxSetting::updataKeyValueFromDelaySets(PUPDATEDATA_KEY, yesterday);
        QVERIFY(isNeedGetPluginListFromWeb());
        VlxSetting::close();
    }
};

// Creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TstPluginCatalogue)
#include "tst_plugincatalogue.moc"
