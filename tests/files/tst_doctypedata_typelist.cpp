// engine-test
// File-type tables read back from a stored "typelist".
#include "app/vlxsetting.h"
#include "files/doctypedata.h"
#include "testsupport.h"

#include <QtTest>

// Puts a "typelist" into the settings before the first lookup, because that lookup builds the
// tables, then checks that the stored groups replace the default text extensions while the binary
// table keeps its own.
class TstDocTypeDataTypelist : public QObject {
    Q_OBJECT
private slots:
    void storedGroupsAreReadBack()
    {
        const QString stored = ".abc|.def:.GHI|";
        VlxSetting::init();
        VlxSetting::updataKeyValueFromDelaySets("typelist", stored);

        QCOMPARE(DocTypeData::extBindFileType(), (QStringList{".abc", ".def:.GHI", ""}));
        QCOMPARE(DocTypeData::extBindFileType().join('|'), stored);
        for (const char* ext : {"abc", "def", "ghi", "GHI"})
            QVERIFY2(DocTypeData::isSupportExt(ext), ext);
        QVERIFY(!DocTypeData::isSupportExt("txt"));
        // The empty group after the last '|' does not turn the empty string into an extension.
        QVERIFY(!DocTypeData::isSupportExt(""));
        QVERIFY(DocTypeData::isHexExt("exe"));
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets("typelist"), stored);
        VlxSetting::close();
    }
};

QTEST_MAIN(TstDocTypeDataTypelist)
#include "tst_doctypedata_typelist.moc"
