// The scan of a plugin folder and the identification of one library, over
// the samples that need no widgets: name order, what is taken and what is
// skipped with its reason on the error output.
// engine-test
#include "pluginfixture.h"
#include "plugins/pluginloader.h"

#include <QtTest>

using namespace pluginfixture;

class TstPluginLoader : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { clearPluginCalls(); }

    // Only "lib*.so" files in any letter case, in plain code order, capitals
    // first; each record reaches the callback with its path and the menu
    // given; a library that is no plug-in is skipped.
    void scansInNameOrder()
    {
        const QString folder = makeFolder("scan");
        const QString upper = copySample(folder, "nomain", "LIBX.SO");
        const QString a = copySample(folder, "nomain", "liba.so");
        const QString b = copySample(folder, "nomain", "libb.so");
        copySample(folder, "nomain", "plugin.so");
        copySample(folder, "identifyfalse", "libc.so");
        QVERIFY(QDir(folder).mkdir("libd.so"));

        int marker = 0;
        auto* menu = reinterpret_cast<QMenu*>(&marker);
        QStringList paths;
        ErrorOutput errors;
        const int count = loadProc(folder, [&](vlx_proc_data& record, QMenu* given) {
            QCOMPARE(given, menu);
            QCOMPARE(record.name, QString("No Main Sample"));
            QCOMPARE(record.version, QString("0.1"));
            paths << record.libPath;
        }, menu);
        QCOMPARE(count, 3);
        QCOMPARE(paths, QStringList({upper, a, b}));
        QCOMPARE(pluginCalls(), QStringList({"LIBX.SO identify", "liba.so identify", "libb.so identify",
                                             "libc.so identify"}));
        QVERIFY2(errors.lines().isEmpty(), qPrintable(errors.lines().join('\n')));
    }

    void identifyOne_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("plugin");
        QTest::addColumn<QString>("reported");
        QTest::newRow("a plug-in") << "nomain" << true << "";
        QTest::newRow("identify false") << "identifyfalse" << false << "";
        QTest::newRow("no identify entry") << "noidentify" << false << "VLX_PROC_IDENTIFY";
        QTest::newRow("throwing identify") << "throwingidentify" << false << "threw";
        QTest::newRow("plain text") << "" << false << "Cannot load library";
    }

    // One library identified into the caller's record: libPath is set only
    // for a plug-in, and whatever keeps it out is named on the error output.
    void identifyOne()
    {
        QFETCH(QString, sample);
        QFETCH(bool, plugin);
        QFETCH(QString, reported);
        // A folder per row: a path once loaded keeps its first library.
        const QString folder = makeFolder(QString("one-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QString path = folder + "/libone.so";
        if (sample.isEmpty()) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a library\n");
        } else {
            copySample(folder, sample, "libone.so");
        }
        vlx_proc_data record;
        ErrorOutput errors;
        QCOMPARE(loadApplication(path, record), plugin);
        QCOMPARE(record.libPath, plugin ? path : QString());
        if (reported.isEmpty()) {
            QVERIFY2(errors.lines().isEmpty(), qPrintable(errors.lines().join('\n')));
        } else {
            QCOMPARE(errors.naming(path).size(), 1);
            QVERIFY2(errors.naming(path).first().contains(reported), qPrintable(errors.lines().join('\n')));
        }
    }

    // An identify entry that throws is reported to the caller and the scan
    // goes on with the next library.
    void throwingIdentifyGoesOn()
    {
        const QString folder = makeFolder("throwing");
        const QString thrower = copySample(folder, "throwingidentify", "liba.so");
        const QString good = copySample(folder, "nomain", "libb.so");
        QStringList found;
        QStringList failed;
        ErrorOutput errors;
        const int count = loadProc(folder, [&](vlx_proc_data& record, QMenu*) { found << record.libPath; }, nullptr,
                                   [&](const QString& path) { failed << path; });
        QCOMPARE(count, 1);
        QCOMPARE(found, QStringList{good});
        QCOMPARE(failed, QStringList{thrower});
        QCOMPARE(errors.naming(thrower).size(), 1);
    }

    // An absent folder is no error; one that others may write to loads nothing.
    void folderChecks()
    {
        ErrorOutput errors;
        const auto never = [](vlx_proc_data&, QMenu*) { QFAIL("nothing may be found"); };
        QCOMPARE(loadProc(QDir::tempPath() + "/absent", never, nullptr), 0);
        QVERIFY(errors.lines().isEmpty());

        const QString open = makeFolder("open", 0757);
        copySample(open, "nomain", "liba.so");
        QCOMPARE(loadProc(open, never, nullptr), 0);
        QCOMPARE(errors.naming(open).size(), 1);
        QVERIFY(errors.naming(open).first().contains("writable by group or others"));
        QVERIFY(pluginCalls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstPluginLoader)
#include "tst_pluginloader.moc"
