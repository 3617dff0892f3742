// Export and import of the settings folder from the save and restore page:
// what an export takes along, the folders refused, an import that fails
// part-way or brings a file that is no settings file changing no settings
// file, the imported values in effect after the restart although the closing
// windows would write over them, and the values an import does not bring
// kept.
#include "app/appstate.h"
#include "app/vlxsetting.h"
#include "options/optionsview.h"
#include "options/saverestorewin.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

using namespace testsupport;

namespace {

// A run of its own: "set" stores the values of kChildArg ("key=value;...",
// delayed keys as "d.key"), "import" and "export" run the page with the
// folder kChildArg and write the boxes' texts into kChildSeen, "start" only
// opens and closes the store, as a start of the program would.
const char* const kChildMode = "SAVERESTORE_CHILD";
const char* const kChildArg = "SAVERESTORE_ARG";
const char* const kChildSeen = "SAVERESTORE_SEEN";
using Files = QMap<QString, QByteArray>;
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

// Every value of an INI file as it holds it now, read through a copy: the
// settings class may keep an earlier parse of the path.
QVariantMap storedValues(const QString& file)
{
    QTemporaryFile copy;
    if (!copy.open())
        return {{"<unreadable>", file}};
    copy.write(readBytes(file));
    copy.flush();
    QSettings values(copy.fileName(), QSettings::IniFormat);
    values.setIniCodec("UTF-8");
    QVariantMap all;
    for (const QString& key : values.allKeys())
        all.insert(key, values.value(key));
    return all;
}

QString storedValue(const QString& file, const QString& key)
{
    return storedValues(file).value(key, "<none>").toString();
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
    return answers.seenText() + (answers.allAnswered() ? QString() : QStringLiteral("<not all answered>"));
}

// One run of kChildMode. Around an export or import, what runs before the
// restart: the options window closes with the page's old values, the main
// window stores its font and folders.
int childRun()
{
    const QString mode = qEnvironmentVariable(kChildMode);
    const QString arg = qEnvironmentVariable(kChildArg);
    VlxSetting::init();
    if (mode == "set") {
        for (const QString& entry : arg.split(';')) {
            const QString key = entry.section('=', 0, 0);
            const QString value = entry.section('=', 1);
            if (key.startsWith("d."))
                VlxSetting::updataKeyValueFromDelaySets(key.mid(2), value);
            else
                VlxSetting::updataKeyValueFromSets(key, value);
        }
    } else if (mode == "import" || mode == "export") {
        MwVellox* window = makeWindow(true);
        window->slot_options();
        auto* options = window->findChild<OptionsView*>();
        const bool import = mode == "import";
        const QString seen = transfer(options, import ? "on_import" : "on_export", arg, import ? 2 : 1);
        if (!writeBytes(qEnvironmentVariable(kChildSeen), seen.toUtf8()))
            return 2;
        AppState::s_appFont = QStringLiteral("Monospace,21,-1,5,50,0,0,0,0,0");
        AppState::s_lastOpenDirPath = QStringLiteral("/chosen/after/the/import");
        options->close();
        window->close();
        deleteWindows();
    }
    return VlxSetting::close() ? 0 : 3;
}

const QString kBeforeImport = "maxtsize=333;zoom=3;d.dirmode=1;d.skipdir=.git:node_modules";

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

    // Runs one start of the program in a process of its own; the texts of
    // the boxes of an import or export come back.
    QString child(const QString& mode, const QString& arg = QString())
    {
        const QString seen = path("seen.txt");
        QFile::remove(seen);
        int code = -1;
        if (!runSelf({QString("%1=%2").arg(kChildMode, mode), QString("%1=%2").arg(kChildArg, arg),
                      QString("%1=%2").arg(kChildSeen, seen)},
                     &code)
            || code != 0)
            return QString("<%1 run ended with %2>").arg(mode).arg(code);
        return QString::fromUtf8(readBytes(seen));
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
        make(path("broken"), {{"vlxsets.ini", "[General]\nversion=67\nappfont=Serif\n"}, {"zzz.ini", "[General]\nx=1\n"}});
        QVERIFY(QFile::setPermissions(path("broken/zzz.ini"), QFileDevice::WriteOwner));
        const QMap<QString, QByteArray> before = tree(m_settingsFolder);
        OptionsView options(nullptr, nullptr);
        const QString seen = transfer(&options, "on_import", path("broken"), 1);
        QVERIFY2(seen.contains("Import from " + path("broken")) && seen.contains("zzz.ini"), qPrintable(seen));
        QVERIFY(!seen.contains("Restart Vlx"));
        QCOMPARE(tree(m_settingsFolder), before);
        QVERIFY(VlxSetting::getKeyValueFromSets("appfont") != "Serif");
    }

    // A folder with a file that is no settings file is refused as a whole,
    // naming the file: no file of the settings folder changes.
    void notSettingsFilesRefused_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("reason");
        QByteArray noise(300, 0);
        QRandomGenerator random(42);
        for (char& c : noise)
            c = char(random.bounded(256));
        const QByteArray store = "[General]\nversion=67\nzoom=5\n";
        QTest::newRow("main store without a version")
            << Files{{"vlxsets.ini", "[General]\nzoom=5\n"}} << "vlxsets.ini"
            << "holds no readable \"version\"";
        QTest::newRow("main store with a version that is no number")
            << Files{{"vlxsets.ini", "[General]\nversion=x67\nzoom=5\n"}} << "vlxsets.ini"
            << "holds no readable \"version\"";
        QTest::newRow("random bytes")
            << Files{{"delayset.ini", noise}, {"shortcuttab.ini", noise}, {"vlxsets.ini", noise}}
            << "delayset.ini" << "bytes that are not text";
        QTest::newRow("control byte in a value")
            << Files{{"vlxsets.ini", store}, {"shortcuttab.ini", "[General]\nk=a\x01\n"}}
            << "shortcuttab.ini" << "bytes that are not text";
        QTest::newRow("cut UTF-8")
            << Files{{"vlxsets.ini", store}, {"userstyle/0/x.ini", "[General]\nk=\xC3\n"}}
            << "userstyle/0/x.ini" << "bytes that are not text";
        QTest::newRow("format error")
            << Files{{"vlxsets.ini", store}, {"delayset.ini", "[General\ndirmode=0\n"}}
            << "delayset.ini" << "a line of it cannot be read";
    }

    void notSettingsFilesRefused()
    {
        QFETCH(Files, files);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        const QString folder = path(QTest::currentDataTag());
        make(folder, files);
        const QMap<QString, QByteArray> before = tree(m_settingsFolder);
        const QString zoom = VlxSetting::getKeyValueFromSets("zoom");
        OptionsView options(nullptr, nullptr);
        const QString seen = transfer(&options, "on_import", folder, 1);
        QVERIFY2(seen.contains("Import from " + folder) && seen.contains(folder + "/" + named)
                     && seen.contains(reason),
                 qPrintable(seen));
        QVERIFY(!seen.contains("<not all answered>"));
        QCOMPARE(tree(m_settingsFolder), before);
        QCOMPARE(VlxSetting::getKeyValueFromSets("zoom"), zoom);
    }

    // Keys that the imported stores lack keep their values, in the files
    // and after the next start.
    void importKeepsWhatTheFolderLacks_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("main store with one key")
            << Files{{"vlxsets.ini", "[General]\nversion=67\nzoom=5\n"}}
            << QStringList{"333", "5", "1", ".git:node_modules"};
        QTest::newRow("both stores with one key")
            << Files{{"vlxsets.ini", "[General]\nversion=67\n"},
                                         {"delayset.ini", "[General]\ndirmode=0\n"}}
            << QStringList{"333", "3", "0", ".git:node_modules"};
    }

    void importKeepsWhatTheFolderLacks()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, after);
        const QString folder = path(QTest::currentDataTag());
        make(folder, files);
        QCOMPARE(child("set", kBeforeImport), QString());
        const QString seen = child("import", folder);
        QVERIFY2(seen.contains("files has been imported !") && seen.contains("take effect after Vlx restarting"), qPrintable(seen));
        QCOMPARE(child("start"), QString());
        const QString main = m_settingsFolder + "/vlxsets.ini";
        const QString delayed = m_settingsFolder + "/delayset.ini";
        const QStringList values{storedValue(main, "maxtsize"), storedValue(main, "zoom"),
                                 storedValue(delayed, "dirmode"), storedValue(delayed, "skipdir")};
        QCOMPARE(values, after);
        QCOMPARE(storedValue(main, "version"), QString("67"));
    }

    // What the program exported comes back whole over other values.
    void exportThenImportRestoresEveryKey()
    {
        QCOMPARE(child("set", kBeforeImport), QString());
        QVERIFY(QDir().mkpath(path("roundtrip")));
        const QString exported = child("export", path("roundtrip"));
        QVERIFY2(exported.contains("has been Export to"), qPrintable(exported));
        const QString folder = path("roundtrip/vlx-settings");
        QVariantMap main = storedValues(folder + "/vlxsets.ini");
        const QVariantMap delayed = storedValues(folder + "/delayset.ini");
        main.remove("status");
        QCOMPARE(main.value("zoom").toString(), QString("3"));
        QCOMPARE(delayed.value("skipdir").toString(), QString(".git:node_modules"));

        QCOMPARE(child("set", "maxtsize=444;zoom=-2;restore=1;d.dirmode=0;d.skipdir=x"), QString());
        const QString seen = child("import", folder);
        QVERIFY2(seen.contains("files has been imported !"), qPrintable(seen));
        QCOMPARE(child("start"), QString());
        const QVariantMap mainAfter = storedValues(m_settingsFolder + "/vlxsets.ini");
        const QVariantMap delayedAfter = storedValues(m_settingsFolder + "/delayset.ini");
        for (auto it = main.cbegin(); it != main.cend(); ++it)
            QCOMPARE(qMakePair(it.key(), mainAfter.value(it.key())), qMakePair(it.key(), it.value()));
        for (auto it = delayed.cbegin(); it != delayed.cend(); ++it)
            QCOMPARE(qMakePair(it.key(), delayedAfter.value(it.key())), qMakePair(it.key(), it.value()));
    }

    // Imported in a run of its own, which then closes as a user's run
    // would; what its closing wrote is read from the files afterwards.
    void importedValuesSurviveTheRestart()
    {
        make(path("backup"), {{"vlxsets.ini", "[General]\nversion=67\nappfont=\"" + kImportedFont.toUtf8()
                                                  + "\"\nautosave=9\nrestore=0\nnotify=2\nstatus=0\n"},
                              {"delayset.ini", "[General]\nlastdir=/imported/folder\nclearopenfile=1\n"},
                              {"searchHistory.ini", "[General]\nkeys=imported\n"}});
        const QString seen = child("import", path("backup"));
        QVERIFY2(seen.contains("The imported configuration will take effect after Vlx restarting."), qPrintable(seen));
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
    if (qEnvironmentVariableIsSet(kChildMode))
        return childRun();
    TstSaveRestore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saverestore.moc"
