// ctest-labels: threads
// engine-test
// Workers look extensions up while the GUI thread edits the text extensions;
// without the settings store the defaults are used and nothing is stored.
#include "app/vlxsetting.h"
#include "files/doctypedata.h"
#include "testsupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

// Reads the extension tables from four threads while the main thread edits them, and checks that
// using the tables without an opened settings store leaves no folder behind. Both tests build the
// tables first with initSupportFileTypes.
class TstDocTypeDataThreads : public QObject {
    Q_OBJECT
private slots:
    void withoutStoreNothingIsWritten()
    {
        QVERIFY(!VlxSetting::isDbExist());
        DocTypeData::initSupportFileTypes();
        QVERIFY(DocTypeData::isSupportExt("cpp"));
        QCOMPARE(DocTypeData::extBindFileType().size(), 11);
        VlxSetting::close();
        QVERIFY(!QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vellox").exists());
    }

    void lookupsDuringEdits()
    {
        DocTypeData::initSupportFileTypes();
        std::atomic<bool> stop{false};
        std::atomic<int> wrong{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([&] {
                while (!stop) {
                    // No edit touches these two extensions, so a single miss means that a reader
                    // saw a half-changed table.
                    if (!DocTypeData::isSupportExt("cpp") || !DocTypeData::isHexExt("PNG"))
                        ++wrong;
                    // The answer changes during the run, so only the lookup itself matters here.
                    DocTypeData::isSupportExt("ext7");
                }
            });
        }
        for (int round = 0; round < 2000; ++round) {
            // The 2000 rounds go through ext0 to ext49 forty times; ext7 comes at rounds 7, 57,
            // 107 and so on.
            const QString ext = QString("ext%1").arg(round % 50);
            DocTypeData::addSupportExt(ext);
            DocTypeData::removeSupportExt(ext);
            QStringList groups = DocTypeData::extBindFileType();
            groups.last() = "." + ext;
            DocTypeData::setExtBindFileType(groups);
        }
        // Set before the joins, as the workers loop until they see it.
        stop = true;
        for (auto& worker : workers)
            worker.join();
        QCOMPARE(wrong.load(), 0);
        QVERIFY(!DocTypeData::isSupportExt("ext7"));
    }
};

QTEST_MAIN(TstDocTypeDataThreads)
#include "tst_doctypedata_threads.moc"
