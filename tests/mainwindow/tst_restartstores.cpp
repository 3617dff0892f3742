// What the stores keep, written by one process and read by the next: strings
// with characters beyond U+FFFF come back identical from every store, and an
// unsaved document whose path holds one comes back with its text. The second
// process is this program again, run with the store to read in its
// environment: the settings class keeps what it parsed of a file for the rest
// of a process, so only a new process reads what is on disk.
























                     workTimeout(30000))
                 VlxSetting::updataKeyValueFromSets(key(i), samples()[i]);
                 language.setKeyword(samples()[i], i);
                 macros << "5000|" + s;
                 read << VlxSetting::getKeyValueFromSets(key(i));
                 return QStringList();
                 win->addFindHistory(s);
                shown << getFilePathProperty(view) << view->text();
             // A sequence of such a key reads back as unknown, so the file is read.
             FindWin* win = findWindow(window);
             MacroFile::read(names, macros);
             MwVellox* window = makeWindow(true);
             QString error;
             QString mother;
             QString suffixes;
             QStringList keywords;
             QStringList list = samples();
             QStringList macros;
             QStringList macros;
             QStringList names;
             QStringList read;
             QStringList read;
             UserLexDef language;
             VlxSetting::close();
             VlxSetting::close();
             VlxSetting::close();
             VlxSetting::close();
             VlxSetting::getKeyValueStringListFromDelay(key(0), read);
             VlxSetting::init();
             VlxSetting::init();
             VlxSetting::init();
             VlxSetting::init();
             VlxSetting::init();
             VlxSetting::init();
             VlxSetting::updataKeyValueFromDelaySets(key(1), samples().last());
             VlxSetting::updataKeyValueStringListFromDelay(key(0), list);
             const QString text = "Ctrl+" + kExtB.left(2);
             const QStringList kept = FindWin::s_findHistroy;
             const QStringList read = FindWin::s_findHistroy;
             const bool saved = win->saveSearchHistory();
             deleteWindows();
             deleteWindows();
             findWindow(makeWindow(true));
             for (QString s : samples())
             for (const QString& s : samples())
             for (int i = 0; i < samples().size(); ++i)
             for (int i = 0; i < samples().size(); ++i)
             for (int i = 0; i < samples().size(); ++i)
             if (!UserLexDef::readUserSettings("restart", keywords, mother, suffixes))
             language.setExtFileTypes(kEmoji + "x");
             read << VlxSetting::getKeyValueFromDelaySets(key(1));
             return MacroFile::write(samples(), macros, &error) ? samples() + macros : QStringList();
             return QStringList{IniFile(ShortcutKeyMgr::shortcutFilePath()).value("replace").toString()};
             return ShortcutKeyMgr::ModifyShortCutKey("replace", text) ? QStringList{text} : QStringList();
             return VlxSetting::close() ? samples() : QStringList();
             return VlxSetting::close() ? samples() << samples().last() : QStringList();
             return keywords << suffixes;
             return language.writeUserSettings("restart") ? samples() << QString() << kEmoji + "x" : QStringList();
             return names + macros;
             return read;
             return read;
             return read;
             return saved && kept.size() == samples().size() ? kept : QStringList();
            QTest::newRow(stores()[i].name) << i;
            if (ScintillaEditView* view = viewAt(window, i))
            return writeLines(out, store.read()) ? 0 : 2;
            return {QString("the second process failed (%1)").arg(code)};
            tabsOf(window)->setCurrentIndex(i);
            || code != 0)
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         [] {
         },
         },
         },
         },
         },
         },
         }},
         }},
         }},
         }},
         }},
         }},
        // Kept as the characters themselves, for a person to read.
        MwVellox* window = makeWindow(true);
        MwVellox* window = makeWindow(true);
        QCOMPARE(readByNextProcess("session"), expected);
        QCOMPARE(readByNextProcess(stores()[store].name), written);
        QCOMPARE(readBytes(path), QByteArray("on disk\n"));
        QFETCH(int, store);
        QFile::remove(out);
        QStringList expected{path};
        QStringList shown;
        QTest::addColumn<int>("store");
        QVERIFY(!written.isEmpty());
        QVERIFY(VlxSetting::close());
        QVERIFY(window->close());
        QVERIFY(window->openFile(path, -1, -1, -1));
        QVERIFY2(bytes.contains(kExtB.left(2).toUtf8()), bytes.constData());
        VlxSetting::close();
        VlxSetting::init();
        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 1);
        const QByteArray bytes = readBytes(stores()[store].file());
        const QString out = m_files.path("read.txt");
        const QString path = m_files.make(sessionFileName(), "on disk\n");
        const QStringList written = stores()[store].write();
        const int restored = window->asyncRestoreLastFiles();
        currentView(window)->setText(sessionText());
        deleteWindows();
        expected << sessionText().split('\n');
        for (int i = 0; i < restored; ++i) {
        for (int i = 0; i < stores().size(); ++i)
        if (!runSelf({QString("%1=%2").arg(kReadEnv, what), QString("%1=%2").arg(kOutEnv, out)}, &code,
        if (what == store.name)
        int code = -1;
        return QString::fromUtf8(readBytes(out)).split('\n');
        return readInNewProcess(what, qEnvironmentVariable(kOutEnv));
        return writeLines(out, shown) ? 0 : 2;
        turnSessionRestoreOff();
        {"delayed store", [] { return IniFile::userPath("vellox/delayset"); },
        {"find history", [] { return IniFile::userPath("vellox/searchHistory"); },
        {"macro store", &MacroFile::path,
        {"main store", [] { return IniFile::userPath("vellox/vlxsets"); },
        {"shortcut file", &ShortcutKeyMgr::shortcutFilePath,
        {"user-language file", [] { return UserLexDef::langFilePath("restart"); },
        }
    // What the second process read for what, line by line.
    QApplication app(argc, argv);
    QStringList readByNextProcess(const QString& what)
    Q_OBJECT
    TestFiles m_files;
    TstRestartStores test;
    const QString what = qEnvironmentVariable(kReadEnv);
    const char* name;
    for (const Store& store : stores())
    if (!what.isEmpty())
    if (what == "session") {
    return "unsaved " + kEmoji + "\n" + kExtB + "\n";
    return 3;
    return QString("restart%1").arg(i);
    return QTest::qExec(&test, argc, argv);
    return all;
    return kEmoji + " notes " + kExtB + ".txt";
    return window->findChild<FindWin*>();
    return writeBytes(path, lines.join('\n').toUtf8());
    return {"m" + kEmoji + "x", "/home/u/" + kEmoji + " notes.txt", kExtB + ", " + kEmoji + QString::fromUtf8(" 中文")};
    static const QVector<Store> all = {
    std::function<QString()> file;
    std::function<QStringList()> read;
    std::function<QStringList()> write;
    void everyStoreKeepsEveryCharacter()
    void everyStoreKeepsEveryCharacter_data()
    void initTestCase() { QVERIFY(m_files.isValid()); }
    void unsavedDocumentComesBackUnderItsPath()
    window->initFindWindow(FIND_TAB, nullptr, false);
    {
    {
    {
    {
    }
    }
    }
    }
    }
    };
#include "app/inifile.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "find/findwin.h"
#include "langs/userlexdef.h"
#include "options/macrofile.h"
#include "options/shortcutkeymgr.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"
#include "tst_restartstores.moc"
#include <QtTest>
#include <functional>
// A store as the program writes and reads it, and its file; write gives
// The second process: reads one store, or restores the session, into the
// out file; 0 when it got so far.
// what a later process must read, or nothing when the write failed.
FindWin* findWindow(MwVellox* window)
QString key(int i)
QString sessionFileName()
QString sessionText()
QStringList samples()
bool writeLines(const QString& path, const QStringList& lines)
class TstRestartStores : public QObject {
const QString kEmoji = QString::fromUtf8("\xf0\x9f\x98\x80");                 // U+1F600
const QString kExtB = QString::fromUtf8("\xf0\xa0\x80\x80\xf0\xaa\x9a\xb2"); // U+20000 U+2A6B2
const QVector<Store>& stores()
const char kOutEnv[] = "PARIVEX_RESTART_OUT";
const char kReadEnv[] = "PARIVEX_RESTART_READ";
int main(int argc, char** argv)
int readInNewProcess(const QString& what, const QString& out)
namespace {
private slots:
struct Store {
using namespace testsupport;
{
{
{
{
{
{
{
{
{
}
}
}
}
}
}
}
}
}
} // namespace
};
};
