// engine-test
// File-type tables built from the defaults with the settings store open: the
// lookups, their case-insensitivity, and the "typelist" they store.
#include "app/vlxsetting.h"
#include "files/doctypedata.h"
#include "testsupport.h"

#include <QtTest>

// Checks the file-type tables built from their defaults while the settings store is open. The
// store is opened before the first test and closed after the last, and the tables are static state
// shared by the tests, so their order matters: the first sees untouched defaults, the last changes
// them. In this string ':' separates extensions, which carry their dot, and '|' ends a group.
static const QString DEFAULT_TYPELIST =
    ".txt:.log|.ini:.inf|.h:.hh:.hpp:.hxx:.c:.cpp:.cxx:.cc:.m:.mm:.vcxproj:.vcproj:.props:.vsprops:.mainfest:.go:.mod|"
    ".java:.cs:.pas:.pp:.inc|.html:.htm:.shtml:.shtm:.hta:.asp:.aspx:.css:.js:.json:.jsm:.jsp:.php:.php3:.php4:.php5:"
    ".phps:.phpt:.phtml:.xml:.xhtml:.xht:.xul:.kml:.xaml:.xsml|.sh:.bsh:.bash:.bat:.cmd:.nsi:.nsh:.lua:.pl:.pm:.py|"
    ".rc:.as:.mx:.vb:.vbs|.f:.for:.f90:.f95:.f2k:.tex:.sql|.nfo:.mak|.ui:.pro:.pri:.qrc:.qss|";

class TstDocTypeData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VlxSetting::init(); }
    void cleanupTestCase() { VlxSetting::close(); }

    void defaultsAreStored()
    {
        QVERIFY(!DocTypeData::isHexExt("txt")); // the first lookup builds both tables
        QVERIFY(DocTypeData::isSupportExt("txt"));
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets("typelist"), DEFAULT_TYPELIST);
        // Ten groups, each closed by '|', split into eleven entries; the one after the final '|'
        // is empty.
        QCOMPARE(DocTypeData::extBindFileType().size(), 11);
        QCOMPARE(DocTypeData::extBindFileType().last(), QString());
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("binary");
        QTest::newRow("cpp") << "cpp" << true << false;
        // Lookups take the extension without its dot, although the stored groups keep it, so
        // ".cpp" is in neither table.
        QTest::newRow(".cpp") << ".cpp" << false << false;
        QTest::newRow("CPP") << "CPP" << true << false;
        QTest::newRow("vsprops") << "vsprops" << true << false;
        QTest::newRow("mainfest") << "mainfest" << true << false;
        QTest::newRow("nfo") << "nfo" << true << false;
        QTest::newRow("qss, last group") << "qss" << true << false;
        QTest::newRow("7z") << "7z" << false << true;
        QTest::newRow("JPG") << "JPG" << false << true;
        QTest::newRow("Deb") << "Deb" << false << true;
        QTest::newRow("unknown") << "xyz" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void lookups()
    {
        QFETCH(QString, ext);
        QFETCH(bool, text);
        QFETCH(bool, binary);
        QCOMPARE(DocTypeData::isSupportExt(ext), text);
        QCOMPARE(DocTypeData::isHexExt(ext), binary);
    }

    void editsOfTheOptionsPage()
    {
        // The mixed case in both calls shows that adding and removing ignore case just as lookups
        // do.
        DocTypeData::addSupportExt("MyExt");
        QVERIFY(DocTypeData::isSupportExt("myext"));
        DocTypeData::removeSupportExt("TXT");
        QVERIFY(!DocTypeData::isSupportExt("txt"));
        // This is a local copy, so the changed last group takes effect only once
        // setExtBindFileType receives the list.
        QStringList groups = DocTypeData::extBindFileType();
        groups.last() = ".myext";
        DocTypeData::setExtBindFileType(groups);
        QCOMPARE(DocTypeData::extBindFileType().last(), QString(".myext"));
    }
};

QTEST_MAIN(TstDocTypeData)
#include "tst_doctypedata.moc"
