// Export and import of the settings folder from the save and restore page:
// what an export takes along, the folders refused, an import that fails
// part-way changing no settings file, and the imported values in effect
// after the restart although the closing windows would write over them.
#include "app/appstate.h"
#include "app/vlxsetting.h"
#include "options/optionsview.h"
#include "options/saverestorewin.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

using namespace testsupport;

namespace {

const char* const kImportChild = "SAVERESTORE_IMPORT";
const QString kImportedFont = QStringLiteral("Serif,13,-1,5,50,0,0,0,0,0");

// The entries below root with their bytes (folders as "<folder>").
QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(QDir(root).relativeFilePath(path), it.fileInfo().isDir() ? "<folder>" : readBytes(path));
    }
    return entries;
}

// A value as the file holds it now, read through a copy: the settings class
// may keep an earlier parse of the path.
QString storedValue(const QString& file, const QString& key)
{
    QTemporaryFile copy;
    if (!copy.open())
        return "<unreadable>";
    copy.write(readBytes(file));
    copy.flush();
    QSettings values(copy.fileName(), QSettings::IniFormat);
    values.setIniCodec("UTF-8");
    return values.value(key, "<none>").toString();
}

QWidget* savePage(OptionsView* options)
{
    return options->findChild<QWidget*>("SaveRestoreWinClass");
}

// Runs the export or import of the page with folder chosen; the boxes that
// follow are answered OK, and their texts come back.
QString transfer(OptionsView* options, const char* slot, const QString& folder, int boxes)
{
    QList<ModalAnswers::Step> steps{{"Choose", nameInFileDialog(folder)}};
    for (int i = 0; i < boxes; ++i)
        steps.append({"OK"});
    ModalAnswers answers(steps);
    QMetaObject::invokeMethod(savePage(options), slot);
    return answers.allAnswered() ? answers.seenText() : QStringLiteral("<not all answered>");
}

// The import, then what runs before the restart: the options window closes
// with the page's old values, the main window stores its font and folders.
int importAndClose(const QString& backup)
{
    VlxSetting::init();
    MwVellox* window = makeWindow(true);
    window->slot_options();
    auto* options = window->findChild<OptionsView*>();
    const QString seen = transfer(options, "on_import", backup, 2);
    if (!seen.contains("The imported configuration will take effect after Vlx restarting."))
        return 2;
    AppState::s_appFont = QStringLiteral("Monospace,21,-1,5,50,0,0,0,0,0");
    AppState::s_lastOpenDirPath = QStringLiteral("/chosen/after/the/import");
    options->close();
    window->close();
    deleteWindows();
    return VlxSetting::close() ? 0 : 3;
}

} // namespace

class TstSaveRestore : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;
    QString m_settingsFolder;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    void make(const QString& root, const QMap<QString, QByteArray>& files)
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QDir().mkpath(QFileInfo(root + "/" + it.key()).absolutePath());
            QVERIFY(writeBytes(root + "/" + it.key(), it.value()));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        turnSessionRestoreOff();
        VlxSetting::realTimeSycSaveSet();
        m_settingsFolder = SaveRestoreWin::settingsFolder();
        QVERIFY(QFileInfo::exists(m_settingsFolder + "/vlxsets.ini"));
        make(m_settingsFolder, {{"temp/list", "session"}, {"userstyle/temp/cache", "copy"},
                                {".hidden", "h"}, {"userstyle/0/cpp", "style"}, {"vlxmacro.ini", "[General]\n"}});
    }

    void cleanup()
    {
        deleteWindows();
    }

    void exportLeavesOutTempAndHidden()
    {
        QDir().mkpath(path("export"));
        OptionsView options(nullptr, nullptr);
        const QString seen = transfer(&options, "on_export", path("export"), 1);
        QVERIFY2(seen.contains("The configuration files has been Export to " + path("export/vlx-settings")),
                 qPrintable(seen));
        const QMap<QString, QByteArray> exported = tree(path("export/vlx-settings"));
        QCOMPARE(exported.value("vlxsets.ini"), readBytes(m_settingsFolder + "/vlxsets.ini"));
        QCOMPARE(exported.value("userstyle/0/cpp"), QByteArray("style"));
        for (const QString& name : exported.keys())
            QVERIFY2(!name.contains("temp") && !QFileInfo(name).fileName().startsWith('.'), qPrintable(name));
    }

    // Inside the settings folder, or from it: refused, and nothing made or changed there.
    void refusedFolders_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("title");
        QTest::newRow("export inside the settings folder") << "on_export" << "Exoprt Failed !";
        QTest::newRow("import from the settings folder") << "on_import" << "Import from";
    }

    void refusedFolders()
    {
        QFETCH(QString, slot);
        QFETCH(QString, title);
        const QMap<QString, QByteArray> before = tree(m_settingsFolder);
        OptionsView options(nullptr, nullptr);
        const QString seen = transfer(&options, qPrintable(slot), m_settingsFolder, 1);
        QVERIFY2(seen.contains(title) && seen.contains("one lies inside the other"), qPrintable(seen));
        QCOMPARE(tree(m_settingsFolder), before);
    }

    void importWithoutStore()
    {
        make(path("nostore"), {{"delayset.ini", "[General]\nlastdir=/x\n"}});
        const QMap<QString, QByteArray> before = tree(m_settingsFolder);
        OptionsView options(nullptr, nullptr);
        const QString seen = transfer(&options, "on_import", path("nostore"), 1);
        QVERIFY2(seen.contains("No file " + path("nostore") + "/vlxsets.ini were found"), qPrintable(seen));
        QCOMPARE(tree(m_settingsFolder), before);
    }

    // The last file of the copy cannot be read: every settings file stays,
    // and no restart is asked for since nothing was imported.
    void importFailingPartWay()
    {
        PermissionsBind bind;
        if (!bind.bound())
            QSKIP("permissions cannot be made to bind root here");
        make(path("broken"), {{"vlxsets.ini", "[General]\nappfont=Serif\n"}, {"zzz.ini", "[General]\nx=1\n"}});
        QVERIFY(QFile::setPermissions(path("broken/zzz.ini"), QFileDevice::WriteOwner));
        const QMap<QString, QByteArray> before = tree(m_settingsFolder);
        OptionsView options(nullptr, nullptr);
        const QString seen = transfer(&options, "on_import", path("broken"), 1);
        QVERIFY2(seen.contains("Import from " + path("broken")) && seen.contains("zzz.ini"), qPrintable(seen));
        QVERIFY(!seen.contains("Restart Vlx"));
        QCOMPARE(tree(m_settingsFolder), before);
        QVERIFY(VlxSetting::getKeyValueFromSets("appfont") != "Serif");
    }

    // Imported in a run of its own, which then closes as a user's run
    // would; what its closing wrote is read from the files afterwards.
    void importedValuesSurviveTheRestart()
    {
        make(path("backup"), {{"vlxsets.ini", "[General]\nversion=67\nappfont=\"" + kImportedFont.toUtf8()
                                                  + "\"\nautosave=9\nrestore=0\nnotify=2\nstatus=0\n"},
                              {"delayset.ini", "[General]\nlastdir=/imported/folder\nclearopenfile=1\n"},
                              {"searchHistory.ini", "[General]\nkeys=imported\n"}});
        int code = -1;
        QVERIFY(runSelf({QString("%1=%2").arg(kImportChild, path("backup"))}, &code));
        QCOMPARE(code, 0);
        const QString main = m_settingsFolder + "/vlxsets.ini";
        const QString delayed = m_settingsFolder + "/delayset.ini";
        QCOMPARE(storedValue(main, "appfont"), kImportedFont);
        QCOMPARE(storedValue(main, "autosave"), QString("9"));
        QCOMPARE(storedValue(main, "restore"), QString("0"));
        QCOMPARE(storedValue(main, "notify"), QString("2"));
        QCOMPARE(storedValue(delayed, "lastdir"), QString("/imported/folder"));
        QCOMPARE(storedValue(delayed, "clearopenfile"), QString("1"));
        QCOMPARE(storedValue(m_settingsFolder + "/searchHistory.ini", "keys"), QString("imported"));
        // What the closing run wrote beside them stays too, and its clean
        // exit is recorded: a copy taken from a running program says otherwise.
        QVERIFY(storedValue(main, "pos") != "<none>");
        QCOMPARE(storedValue(main, "status"), QString("1"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray backup = qgetenv(kImportChild);
    if (!backup.isEmpty())
        return importAndClose(QString::fromLocal8Bit(backup));
    TstSaveRestore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saverestore.moc"
