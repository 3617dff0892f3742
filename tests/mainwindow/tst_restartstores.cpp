// What the stores keep, written by one process and read by the next: strings
// with characters beyond U+FFFF come back identical from every store, and an
// unsaved document whose path holds one comes back with its text. The second
// process is this program again, run with the store to read in its
// environment: the settings class keeps what it parsed of a file for the rest
// of a process, so only a new process reads what is on disk.
#include "app/inifile.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "find/findwin.h"
#include "langs/userlexdef.h"
#include "options/macrofile.h"
#include "options/shortcutkeymgr.h"
#include "qscilexertext.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QtTest>
#include <functional>

using namespace testsupport;

namespace {

const char kReadEnv[] = "PARIVEX_RESTART_READ";
const char kOutEnv[] = "PARIVEX_RESTART_OUT";

const QString kEmoji = QString::fromUtf8("\xf0\x9f\x98\x80");                 // U+1F600
const QString kExtB = QString::fromUtf8("\xf0\xa0\x80\x80\xf0\xaa\x9a\xb2"); // U+20000 U+2A6B2

QStringList samples()
{
    return {"m" + kEmoji + "x", "/home/u/" + kEmoji + " notes.txt", kExtB + ", " + kEmoji + QString::fromUtf8(" 中文")};
}

QString sessionFileName()
{
    return kEmoji + " notes " + kExtB + ".txt";
}

QString sessionText()
{
    return "unsaved " + kEmoji + "\n" + kExtB + "\n";
}

// A store as the program writes and reads it, and its file; write gives
// what a later process must read, or nothing when the write failed.
struct Store {
    const char* name;
    std::function<QString()> file;
    std::function<QStringList()> write;
    std::function<QStringList()> read;
};

QString key(int i)
{
    return QString("restart%1").arg(i);
}

FindWin* findWindow(MwVellox* window)
{
    window->initFindWindow(FIND_TAB, nullptr, false);
    return window->findChild<FindWin*>();
}

const QVector<Store>& stores()
{
    static const QVector<Store> all = {
        {"main store", [] { return IniFile::userPath("vellox/vlxsets"); },
         [] {
             VlxSetting::init();
             for (int i = 0; i < samples().size(); ++i)
                 VlxSetting::updataKeyValueFromSets(key(i), samples()[i]);
             return VlxSetting::close() ? samples() : QStringList();
         },
         [] {
             VlxSetting::init();
             QStringList read;
             for (int i = 0; i < samples().size(); ++i)
                 read << VlxSetting::getKeyValueFromSets(key(i));
             VlxSetting::close();
             return read;
         }},
        {"delayed store", [] { return IniFile::userPath("vellox/delayset"); },
         [] {
             VlxSetting::init();
             QStringList list = samples();
             VlxSetting::updataKeyValueStringListFromDelay(key(0), list);
             VlxSetting::updataKeyValueFromDelaySets(key(1), samples().last());
             return VlxSetting::close() ? samples() << samples().last() : QStringList();
         },
         [] {
             VlxSetting::init();
             QStringList read;
             VlxSetting::getKeyValueStringListFromDelay(key(0), read);
             read << VlxSetting::getKeyValueFromDelaySets(key(1));
             VlxSetting::close();
             return read;
         }},
        {"macro store", &MacroFile::path,
         [] {
             QStringList macros;
             for (const QString& s : samples())
                 macros << "5000|" + s;
             QString error;
             return MacroFile::write(samples(), macros, &error) ? samples() + macros : QStringList();
         },
         [] {
             QStringList names;
             QStringList macros;
             MacroFile::read(names, macros);
             return names + macros;
         }},
        {"shortcut file", &ShortcutKeyMgr::shortcutFilePath,
         [] {
             const QString text = "Ctrl+" + kExtB.left(2);
             return ShortcutKeyMgr::ModifyShortCutKey("replace", text) ? QStringList{text} : QStringList();
         },
         [] {
             // A sequence of such a key reads back as unknown, so the file is read.
             return QStringList{IniFile(ShortcutKeyMgr::shortcutFilePath()).value("replace").toString()};
         }},
        {"find history", [] { return IniFile::userPath("vellox/searchHistory"); },
         [] {
             VlxSetting::init();
             MwVellox* window = makeWindow(true);
             FindWin* win = findWindow(window);
             for (QString s : samples())
                 win->addFindHistory(s);
             const bool saved = win->saveSearchHistory();
             const QStringList kept = FindWin::s_findHistroy;
             deleteWindows();
             VlxSetting::close();
             return saved && kept.size() == samples().size() ? kept : QStringList();
         },
         [] {
             VlxSetting::init();
             findWindow(makeWindow(true));
             const QStringList read = FindWin::s_findHistroy;
             deleteWindows();
             VlxSetting::close();
             return read;
         }},
        {"user-language file", [] { return UserLexDef::langFilePath("restart"); },
         [] {
             UserLexDef language;
             for (int i = 0; i < samples().size(); ++i)
                 language.setKeyword(samples()[i], i);
             language.setExtFileTypes(kEmoji + "x");
             // Read back by the language window, then by the lexer that colours its keywords.
             return language.writeUserSettings("restart") ? samples() << QString() << kEmoji + "x" << samples()
                                                          : QStringList();
         },
         [] {
             QStringList keywords;
             QString mother;
             QString suffixes;
             if (!UserLexDef::readUserSettings("restart", keywords, mother, suffixes))
                 return QStringList();
             keywords << suffixes;
             QsciLexerText lexer;
             lexer.setLexerTag("restart");
             lexer.setIsUserDefineKeywords(true);
             for (int set = 1; set <= samples().size(); ++set)
                 keywords << QString::fromUtf8(lexer.getUserDefineKeywords(set));
             return keywords;
         }},
    };
    return all;
}

bool writeLines(const QString& path, const QStringList& lines)
{
    return writeBytes(path, lines.join('\n').toUtf8());
}

// The second process: reads one store, or restores the session, into the
// out file; 0 when it got so far.
int readInNewProcess(const QString& what, const QString& out)
{
    if (what == "session") {
        VlxSetting::init();
        MwVellox* window = makeWindow(true);
        QStringList shown;
        const int restored = window->asyncRestoreLastFiles();
        for (int i = 0; i < restored; ++i) {
            tabsOf(window)->setCurrentIndex(i);
            if (ScintillaEditView* view = viewAt(window, i))
                shown << getFilePathProperty(view) << view->text();
        }
        turnSessionRestoreOff();
        deleteWindows();
        VlxSetting::close();
        return writeLines(out, shown) ? 0 : 2;
    }
    for (const Store& store : stores())
        if (what == store.name)
            return writeLines(out, store.read()) ? 0 : 2;
    return 3;
}

} // namespace

class TstRestartStores : public QObject {
    Q_OBJECT
    TestFiles m_files;

    // What the second process read for what, line by line.
    QStringList readByNextProcess(const QString& what)
    {
        const QString out = m_files.path("read.txt");
        QFile::remove(out);
        int code = -1;
        if (!runSelf({QString("%1=%2").arg(kReadEnv, what), QString("%1=%2").arg(kOutEnv, out)}, &code,
                     workTimeout(30000))
            || code != 0)
            return {QString("the second process failed (%1)").arg(code)};
        return QString::fromUtf8(readBytes(out)).split('\n');
    }

private slots:
    void initTestCase() { QVERIFY(m_files.isValid()); }

    void everyStoreKeepsEveryCharacter_data()
    {
        QTest::addColumn<int>("store");
        for (int i = 0; i < stores().size(); ++i)
            QTest::newRow(stores()[i].name) << i;
    }

    void everyStoreKeepsEveryCharacter()
    {
        QFETCH(int, store);
        const QStringList written = stores()[store].write();
        QVERIFY(!written.isEmpty());
        QCOMPARE(readByNextProcess(stores()[store].name), written);
        // Kept as the characters themselves, for a person to read.
        const QByteArray bytes = readBytes(stores()[store].file());
        QVERIFY2(bytes.contains(kExtB.left(2).toUtf8()), bytes.constData());
    }

    void unsavedDocumentComesBackUnderItsPath()
    {
        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 1);
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
        const QString path = m_files.make(sessionFileName(), "on disk\n");
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(path, -1, -1, -1));
        currentView(window)->setText(sessionText());
        QVERIFY(window->close());
        QVERIFY(VlxSetting::close());

        QStringList expected{path};
        expected << sessionText().split('\n');
        QCOMPARE(readByNextProcess("session"), expected);
        QCOMPARE(readBytes(path), QByteArray("on disk\n"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString what = qEnvironmentVariable(kReadEnv);
    if (!what.isEmpty())
        return readInNewProcess(what, qEnvironmentVariable(kOutEnv));
    TstRestartStores test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restartstores.moc"
