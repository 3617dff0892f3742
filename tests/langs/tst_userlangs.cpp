// User-defined languages: the language file and its index entry agree, the
// suffixes reach the registry (two blanks the empty one), styles are stored,
// names that would reach other files are refused and deleting one touches no
// other file, and a file that cannot be written is reported, not finished.
#include "editor/scintillaeditview.h"
#include "langs/extlexermanager.h"
#include "langs/langstyledefine.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "langs/userlexdef.h"
#include "mainwindow/langtables.h"
#include "testsupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// cleanup() deletes this folder with all it holds after each test, so the generic configuration
// location has to be one that the tests may empty.
QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vellox";
}

// Every file below the configuration folder with the hash of its bytes.
QMap<QString, QByteArray> listing()
{
    QMap<QString, QByteArray> files;
    // Hidden and System bring in dot files and broken links too; without them such a leftover
    // would go unnoticed. Folders are not listed, so an empty one makes no difference.
    QDirIterator it(configFolder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // With the path as key and the hash as value, comparing two maps finds a file that was
        // added, removed or changed.
        files.insert(path, QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256).toHex());
    }
    return files;
}

// Finds the window's widgets by object name, the status bar by type alone. The window owns them,
// so a Form must not outlive it, and a name that no widget has leaves a null pointer.
struct Form {
    explicit Form(LangStyleDefine& window)
        : list(window.findChild<QListWidget*>("langList"))
        , suffixes(window.findChild<QLineEdit*>("extNameLe"))
        , mother(window.findChild<QComboBox*>("motherLangCb"))
        , status(window.findChild<QStatusBar*>())
    {
        // The order fixes the index: keywords[0] is stored under "keyword", keywords[1] under
        // "keyword1", keywords[2] under "keyword2".
        for (const char* name : {"keyWordEdit", "keyWordEdit1", "keyWordEdit2", "keyWordEdit3"})
            keywords << window.findChild<QPlainTextEdit*>(name);
    }
    QListWidget* list;
    QLineEdit* suffixes;
    QComboBox* mother;
    QStatusBar* status;
    QList<QPlainTextEdit*> keywords;
};

// New Create with the name typed into its dialog; refusal receives the text
// of a box that follows it.
void createLanguage(LangStyleDefine& window, const QString& name, QString* refusal = nullptr)
{
    // Declared before ok, whose callback refers to it, so it is destroyed after ok. It is armed
    // only while the name dialog is open, so that it answers the box after that dialog and not the
    // dialog itself.
    std::unique_ptr<ModalAnswer> next;
    ModalAnswer ok("OK", [&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>()->setText(name);
        next.reset(new ModalAnswer("OK"));
    });
    window.slot_new();
    // A failing QVERIFY leaves only this helper; the test goes on in the caller with refusal
    // unset.
    QVERIFY(ok.answered());
    if (refusal)
        *refusal = next && next->answered() ? next->seenText() : QString();
}

// Saves the current row with a suffix and a keyword.
void saveLanguage(LangStyleDefine& window, const QString& suffixes)
{
    // Works on the row that is current, so a createLanguage() or a setCurrentRow() has to come
    // first. The keyword is there because a save with blank keywords is refused.
    window.findChild<QLineEdit*>("extNameLe")->setText(suffixes);
    window.findChild<QPlainTextEdit*>("keyWordEdit")->setPlainText("w");
    window.slot_save();
}

// QSettings cannot be copied; returning it like this relies on the result being built in place. As
// a temporary it writes its changes when the full expression ends, so the file is up to date on
// the next statement.
QSettings ini(const QString& path)
{
    return QSettings(path, QSettings::IniFormat);
}

// The id is preset to -1, which the tests read as "no language has this suffix".
LexerInfo lookUp(const QString& extension)
{
    LexerInfo info{-1, QString()};
    ExtLexerManager::getInstance()->getLexerTypeByExt(extension, info);
    return info;
}

} // namespace

// Files do not last from one test to the next, but the suffix registry is one object for the whole
// process. A test that leaves a suffix mapped must take it out itself, or later lookups find it.
class TestUserLangs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StyleSet::setSkin(0);
        initFileTypeLangMap();
        // section() drops the last part of the path: "a/b/c.ini" gives "a/b".
        QVERIFY(QDir().mkpath(LangStyleDefine::indexFilePath().section('/', 0, -2)));
    }

    void cleanup() { QDir(configFolder()).removeRecursively(); }

    void saveWritesFileIndexAndStyles()
    {
        LangStyleDefine window;
        Form form(window);
        // Set up before the language is created, so the count of 1 below also shows that creating
        // one without saving emits nothing.
        QSignalSpy changed(&window, &LangStyleDefine::viewLexerChange);
        createLanguage(window, "  mylang ");
        QCOMPARE(form.list->currentItem()->text(), QStringLiteral("mylang"));
        // The outer blanks are trimmed and the rest is split at each single blank: "myx  myy"
        // gives "myx", "" and "myy".
        form.suffixes->setText(" myx  myy ");
        form.keywords[0]->setPlainText("alpha\nbeta\r\ngamma  ");
        // Field 1 stays empty, to show that a gap does not move "two" up to "keyword1".
        form.keywords[2]->setPlainText("two");
        form.mother->setCurrentIndex(1);
        window.slot_save();
        QCOMPARE(form.status->currentMessage(), QStringLiteral("Save mylang language finished !"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("mylang"));

        QSettings file(UserLexDef::langFilePath("mylang"), QSettings::IniFormat);
        QCOMPARE(file.value("mz").toString(), QStringLiteral("mylang"));
        QCOMPARE(file.value("mother").toString(), QStringLiteral("Cpp"));
        QCOMPARE(file.value("ext").toString(), QStringLiteral("myx  myy"));
        QCOMPARE(file.value("keyword").toString(), QStringLiteral("alpha beta gamma"));
        QCOMPARE(file.value("keyword1").toString(), QString());
        QCOMPARE(file.value("keyword2").toString(), QStringLiteral("two"));
        QSettings index(LangStyleDefine::indexFilePath(), QSettings::IniFormat);
        // The suffixes come first and the lexer id last, as text; 202 is the id of a user language
        // on Cpp.
        QCOMPARE(index.value("mylang").toStringList(), QStringList({"myx", "", "myy", "202"}));

        // "MYY" was saved as "myy": the lookup ignores case.
        for (const char* suffix : {"myx", "MYY", ""}) {
            QCOMPARE(lookUp(suffix).id, 202);
            QCOMPARE(lookUp(suffix).tag, QStringLiteral("mylang"));
        }
        // -1 stands for the current skin, which initTestCase() set to 0.
        QVERIFY(QFileInfo::exists(QtLangSet::userStyleFilePath("mylang", 202, -1)));
        QString keywords, mother, ext;
        QVERIFY(QtLangSet::readLangSetFile("mylang", keywords, mother, ext));
        // Only the first keyword field comes back here; "two" from the third is not in it.
        QCOMPARE(keywords, QStringLiteral("alpha beta gamma"));

        // Keys of an older file that the language no longer has go.
        { ini(UserLexDef::langFilePath("mylang")).setValue("old", 1); }
        window.slot_save();
        QVERIFY(!ini(UserLexDef::langFilePath("mylang")).contains("old"));

        // A fresh window lists it and fills the form from it.
        LangStyleDefine again;
        // No row is selected by the test: the window picks its first one itself and fills the
        // form.
        Form shown(again);
        QCOMPARE(shown.list->count(), 1);
        QCOMPARE(shown.suffixes->text(), QStringLiteral("myx  myy"));
        QCOMPARE(shown.mother->currentText(), QStringLiteral("Cpp"));
        QCOMPARE(shown.keywords[2]->toPlainText(), QStringLiteral("two"));
        for (const char* suffix : {"myx", "myy", ""})
            ExtLexerManager::getInstance()->remove(suffix);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("suffixes");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("message");
        // Blanks alone trim to nothing and count as no suffix, unlike two blanks between suffixes.
        // Each row has just one bad field, so the message shows which check refused it.
        QTest::newRow("no suffix") << "  " << "a" << "input ext file tyle. Split with space char";
        QTest::newRow("blank keywords") << "x" << " \n \n" << "input Keyword. Split with space char";
    }

    void refusals()
    {
        QFETCH(QString, suffixes);
        QFETCH(QString, keywords);
        QFETCH(QString, message);
        LangStyleDefine window;
        Form form(window);
        createLanguage(window, "lang");
        form.suffixes->setText(suffixes);
        form.keywords[0]->setPlainText(keywords);
        ModalAnswer ok("OK");
        window.slot_save();
        QVERIFY(ok.seenText().contains(message));
        // Creating a language only adds a row, so a file here could come only from the refused
        // save.
        QVERIFY(!QFileInfo::exists(UserLexDef::langFilePath("lang")));
    }

    // Names that would reach another file are refused before anything is
    // written; deleting a language of any name touches no file but its own
    // and its index entry, not even a store that holds "mz".
    void namesThatReachOtherFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("main store's name") << "vlxsets" << true;
        QTest::newRow("session list") << "temp/list" << false;
        QTest::newRow("index file") << "ext_tag" << false;
        QTest::newRow("built-in language") << "cpp" << false;
        QTest::newRow("global styles") << "AllGlobal" << false;
        QTest::newRow("assembler's file") << "asm" << false;
        QTest::newRow("sub folder") << "a/b" << false;
        QTest::newRow("parent") << ".." << false;
        // Narrower than lexerTagFileName(), which accepts "my.lang" as a file name.
        QTest::newRow("dot") << "my.lang" << false;
    }

    void namesThatReachOtherFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(LangStyleDefine::isUsableLangName(name), usable);

        const QString userLangs = LangStyleDefine::indexFilePath().section('/', 0, -2);
        // The places a name could lead to when joined to a folder: "temp/list" below either
        // folder, "a/b" below that of the user languages. They are planted for each row, whatever
        // its name.
        for (const QString& file : {configFolder() + "/vlxsets.ini", configFolder() + "/temp/list.ini",
                                    configFolder() + "/tag_ext.ini", userLangs + "/a/b.ini",
                                    userLangs + "/temp/list.ini"}) {
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            // The "mz" value is 1, not the language's name, so deletion must leave the file. In
            // deleteRemovesTheLanguage() the value matches and the file goes.
            QVERIFY(writeBytes(file, "[General]\nmz=1\nkept=1\n"));
        }
        {
            // A bystander, whose index entry and suffix must survive the deletion. The next window
            // reads it from disk.
            LangStyleDefine window;
            createLanguage(window, "other");
            saveLanguage(window, "oth");
        }

        LangStyleDefine window;
        Form form(window);
        QString refusal;
        createLanguage(window, name, &refusal);
        QCOMPARE(refusal.isEmpty(), usable);
        if (usable) {
            saveLanguage(window, "nm");
            QCOMPARE(form.status->currentMessage(), QStringLiteral("Save %1 language finished !").arg(name));
        } else {
            QVERIFY(refusal.contains("Name"));
            form.list->addItem(name); // as the row of a file put there by hand would stand
        }
        const QString own = UserLexDef::langFilePath(name);
        // Taken after the save, so the only differences left are those of the deletion. A refused
        // name keeps its own path in the map: a file that stands there, such as a/b.ini, has to
        // survive.
        QMap<QString, QByteArray> before = listing();
        if (usable)
            before.remove(own);
        // The index may be rewritten, so it is left out of both maps and checked by its keys
        // instead.
        before.remove(LangStyleDefine::indexFilePath());

        // The new row is the last one, whether slot_new() or the test added it.
        form.list->setCurrentRow(form.list->count() - 1);
        {
            // Yes answers the question and OK a message box, should one follow; neither has to
            // appear, so neither is checked.
            ModalAnswer yes("Yes");
            ModalAnswer ok("OK");
            window.slot_delete();
        }
        QMap<QString, QByteArray> after = listing();
        after.remove(LangStyleDefine::indexFilePath());
        QCOMPARE(after, before);
        if (usable)
            QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(ini(LangStyleDefine::indexFilePath()).childKeys(), QStringList{"other"});
        QCOMPARE(form.list->findItems(name, Qt::MatchExactly).isEmpty(), usable);
        QCOMPARE(lookUp("oth").tag, QStringLiteral("other"));
        // Holds for both kinds of name: a usable one had the suffix and lost it, a refused one was
        // never saved with it.
        QCOMPARE(lookUp("nm").id, -1);
    }

    // Only what the language had: the file, the index entry, the suffixes
    // still mapped to it, and a stray language file in the vellox folder.
    void deleteRemovesTheLanguage()
    {
        {
            LangStyleDefine window;
            createLanguage(window, "gone");
            saveLanguage(window, "gn shared");
        }
        // The suffix now belongs to another language, so deletion has to compare the owner before
        // it removes a mapping.
        ExtLexerManager::getInstance()->addNewExtType("shared", 5, "java"); // taken since
        const QString stray = configFolder() + "/gone.ini";
        QVERIFY(writeBytes(stray, "[General]\nmz=gone\n"));
        // An entry of the index with no language file behind it. It gets no row in the window, as
        // the count of 0 after the deletion shows, and it must outlast the rewriting of the index.
        QVERIFY(writeBytes(LangStyleDefine::indexFilePath(), readBytes(LangStyleDefine::indexFilePath()) + "kept=x, 201\n"));

        LangStyleDefine window;
        Form form(window);
        form.list->setCurrentRow(0);
        ModalAnswer yes("Yes");
        window.slot_delete();
        QVERIFY(yes.seenText().contains("Are you sure delete user define lanuage gone"));
        QCOMPARE(form.status->currentMessage(), QStringLiteral("Delete gone language finished !"));
        QCOMPARE(form.list->count(), 0);
        QVERIFY(!QFileInfo::exists(UserLexDef::langFilePath("gone")));
        QVERIFY(!QFileInfo::exists(stray));
        QSettings index(LangStyleDefine::indexFilePath(), QSettings::IniFormat);
        QCOMPARE(index.childKeys(), QStringList{"kept"});
        QCOMPARE(lookUp("gn").id, -1);
        QCOMPARE(lookUp("shared").tag, QStringLiteral("java"));
        ExtLexerManager::getInstance()->remove("shared");
    }

    // An unsaved language: nothing on disk, the row goes, the report comes.
    void deleteUnsaved()
    {
        LangStyleDefine window;
        Form form(window);
        createLanguage(window, "draft");
        // createLanguage() leaves the new row current, so the deletion needs no selection.
        ModalAnswer yes("Yes");
        window.slot_delete();
        QCOMPARE(form.list->count(), 0);
        QCOMPARE(form.status->currentMessage(), QStringLiteral("Delete draft language finished !"));
        QVERIFY(!QFileInfo::exists(LangStyleDefine::indexFilePath()));
    }

    // A folder that may not be written: the reason, no report of success, the old file.
    void unwritableFolder()
    {
        PermissionsBind permissions;
        // Root writes past mode bits, and then the chmod below would prove nothing.
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        LangStyleDefine window;
        Form form(window);
        createLanguage(window, "locked");
        saveLanguage(window, "lk");
        const QByteArray old = readBytes(UserLexDef::langFilePath("locked"));
        const QByteArray folder = QFile::encodeName(QFileInfo(UserLexDef::langFilePath("locked")).absolutePath());
        // Mode 0500 allows reading and entering the folder but not creating, renaming or removing
        // entries. The language file keeps its own mode.
        QVERIFY(::chmod(folder.constData(), 0500) == 0);
        // Starts after the successful save, so it counts only the attempts that fail.
        QSignalSpy changed(&window, &LangStyleDefine::viewLexerChange);
        // Differs from the saved "w", so a write that got through would change the bytes compared
        // below.
        form.keywords[0]->setPlainText("v");
        window.slot_save();
        // Kept now, because the deletion puts its own message in the status bar.
        const QString saveStatus = form.status->currentMessage();
        QString deleteStatus;
        {
            ModalAnswer yes("Yes");
            window.slot_delete();
            deleteStatus = form.status->currentMessage();
        }
        ::chmod(folder.constData(), 0700);
        // The checks wait until the folder is writable again: a failing one returns at once, and
        // cleanup() could not empty a folder left at 0500.
        QVERIFY2(saveStatus.contains("Permission denied"), qPrintable(saveStatus));
        QVERIFY2(deleteStatus.contains("Permission denied"), qPrintable(deleteStatus));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(readBytes(UserLexDef::langFilePath("locked")), old);
        QCOMPARE(form.list->count(), 1);
        // The failed deletion leaves the language in place, so its suffix is taken out by hand.
        ExtLexerManager::getInstance()->remove("lk");
    }
};

QTEST_MAIN(TestUserLangs)
#include "tst_userlangs.moc"
