// The command table: its 43 rows as the user's file leaves them (single rows
// overridden, unknown and damaged entries skipped), built once per process;
// changing a row and storing it without losing the rest of the file, also
// when the file cannot be written; and the reset of both stores.
#include "options/shortcutkeymgr.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// Constructing the QSettings only serves to ask for its file name. With no application name, the
// name given as the organisation also names the ini file, here scishortcut.ini in the folder
// vellox.
QString componentStorePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellox/scishortcut", QString()).fileName();
}

// PortableText gives the same text whatever the platform or the translation, so the expected
// strings can be written out in the tests.
QString seqText(const QKeySequence& seq)
{
    return seq.toString(QKeySequence::PortableText);
}

QString storedValue(const QString& key)
{
    QSettings file(ShortcutKeyMgr::shortcutFilePath(), QSettings::IniFormat);
    // The codec has to be set before the first value is read.
    file.setIniCodec("UTF-8");
    return file.value(key, "<none>").toString();
}

// The user's file as the table finds it at the first build: single rows
// changed, a fixed row among them, and entries that must change nothing.
const QByteArray kUserFile = "\xff\xfe garbage line\n"
                             "[General]\n"
                             "newfile=\n"
                             "find=Ctrl+J\n"
                             "close=Ctrl+F4\n"
                             "goto=\"Ctrl+K, Ctrl+G\"\n"
                             "nosuchcommand=Ctrl+E\n"
                             "NewFile=Ctrl+E\n"
                             "replace=Ctrl+H, Ctrl+X\n"
                             "dirfind=not a key\n"
                             "no equals sign here\n"
                             "[grp]\n"
                             "openfile=Ctrl+E\n"
                             "[General\n"
                             "fold_3=Alt+F3\n";

} // namespace

// The slots run in the order they are declared, in one process and on one table. initTestCase()
// writes the file and makes the first build, and rows() must see that table before modify() and
// the slots after it change rows. Those changes stay in memory to the end, so the later tests each
// use a row of their own. The file, in contrast, is written anew by the tests that depend on its
// content.
class TstShortcutTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString path = ShortcutKeyMgr::shortcutFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The file must be in place before the build, since later builds do not read it again. The
        // null check that follows proves that nothing has built the table earlier.
        QVERIFY(writeBytes(path, kUserFile));
        QVERIFY(!ShortcutKeyMgr::s_shortcutKeysMap);
        ShortcutKeyMgr::initShortcutKeysMap();
        QVERIFY(ShortcutKeyMgr::s_shortcutKeysMap);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<bool>("canModify");

        // Rows the file leaves alone show their defaults; "!" marks the ones it changes.
        const char* rows[][3] = {
            {"newfile", "New File", ""}, // ! empty entry: no shortcut
            {"openfile", "Open File", "Ctrl+O"},
            {"savefile", "Save File", "Ctrl+S"},
            {"saveall", "Save All File", ""},
            {"close", "Close", "Ctrl+F4"}, // !
            {"closeall", "Close All", "Ctrl+Shift+W"},
            {"find", "Find", "Ctrl+J"}, // ! fixed for the manager, not for the file
            {"replace", "Replace", "Ctrl+H"},      // damaged entry skipped
            {"dirfind", "Dir Find", "Ctrl+Shift+D"}, // damaged entry skipped
            {"mark", "Mark", ""},
            {"wordlight", "word highlight(F8)", "F8"},
            {"clearwordlight", "clear all highlight(F7)", "F7"},
            {"zoomin", "Zoom In", ""},
            {"zoomout", "Zoom Out", ""},
            {"wordwrap", "Word Wrap", ""},
            {"showblank", "Show Blank", ""},
            {"indentguide", "Indent Guide", ""},
            {"prepage", "Pre Hex Page", ""},
            {"nextpage", "Next Hex Page", ""},
            {"goto", "Goto Hex Page", "Ctrl+K, Ctrl+G"}, // !
            {"filecmp", "File Compare", ""},
            {"dircmp", "Dir Compare", ""},
            {"bincmp", "Bin Compare", ""},
            {"reloadfile", "reload file", "F5"},
            {"linecom", "Add/Del Line Comment", "Ctrl+Q"},
            {"bkcom", "Add Block Comment", "Ctrl+K"},
            {"cbkcom", "Del Block Comment", "Ctrl+Shift+K"},
        };
        // Counts on through all three blocks, because a row's position in the table is part of
        // what is checked: 0 to 26 for the rows above, 27 to 34 for fold_1 to fold_8, 35 to 42 for
        // unfold_1 to unfold_8.
        int id = 0;
        for (const auto& row : rows) {
            // These two rows are expected with canModify false. The flag does not keep the file
            // from changing them: find shows Ctrl+J.
            const bool fixed = qstrcmp(row[0], "savefile") == 0 || qstrcmp(row[0], "find") == 0;
            QTest::addRow("%d %s", id++, row[0]) << QString(row[1]) << QString(row[2]) << !fixed;
        }
        // fold_3 follows the unclosed "[General" header in the user's file and is still expected
        // to count, so it shows Alt+F3 where the pattern would give Alt+3.
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("%d fold_%d", id++, n)
                << QString("Fold Level %1").arg(n) << (n == 3 ? QString("Alt+F3") : QString("Alt+%1").arg(n)) << true;
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("%d unfold_%d", id++, n)
                << QString("UNFold Level %1").arg(n) << QString("Alt+Shift+%1").arg(n) << true;
    }

    void rows()
    {
        QFETCH(QString, name);
        QFETCH(QString, sequence);
        QFETCH(bool, canModify);
        // The data tag carries position and key: "19 goto" gives id 19 and key "goto". This works
        // because no key contains a blank.
        const QStringList tag = QString(QTest::currentDataTag()).split(' ');
        const int id = tag.at(0).toInt();
        const QString key = tag.at(1);

        // Checked first, since a failed QCOMPARE leaves the function and at(id) below needs an id
        // within the table.
        QCOMPARE(shortCutTable.size(), 43);
        const ShortcutKeySt& row = shortCutTable.at(id);
        QCOMPARE(row.key, key);
        QCOMPARE(row.name, name);
        QCOMPARE(seqText(row.keySeq), sequence);
        QCOMPARE(row.canModify, canModify);
        // The fallback is -1 because 0 is a real position: with a fallback of 0, a missing
        // "newfile" would pass.
        QCOMPARE(ShortcutKeyMgr::s_shortcutKeysMap->value(key, -1), id);
        QCOMPARE(ShortcutKeyMgr::getUserDefShortcutKey(key), row.keySeq);
    }

    void unknownNamesGiveNoKey()
    {
        // The user's file has entries for the first three names, so an entry taken over by mistake
        // would show here: "NewFile" differs from a known key only in case, and "grp/openfile" is
        // a known key inside a group.
        for (const char* name : {"nosuchcommand", "NewFile", "grp/openfile", ""})
            QVERIFY2(ShortcutKeyMgr::getUserDefShortcutKey(name).isEmpty(), name);
        // Asking for an unknown name must not add it to the map, as QMap's operator[] would do.
        QCOMPARE(ShortcutKeyMgr::s_shortcutKeysMap->size(), 43);
    }

    // Later builds neither rebuild the table nor read the file again.
    void builtOnce()
    {
        QMap<QString, int>* map = ShortcutKeyMgr::s_shortcutKeysMap;
        // Both entries differ from what the table holds, Ctrl+F4 and Ctrl+O, so a second reading
        // of the file would show in either row.
        QVERIFY(writeBytes(ShortcutKeyMgr::shortcutFilePath(), "close=Ctrl+E\nopenfile=Ctrl+E\n"));
        ShortcutKeyMgr::initShortcutKeysMap();
        QCOMPARE(ShortcutKeyMgr::s_shortcutKeysMap, map);
        QCOMPARE(shortCutTable.size(), 43);
        QCOMPARE(seqText(ShortcutKeyMgr::getUserDefShortcutKey("close")), QString("Ctrl+F4"));
        QCOMPARE(seqText(ShortcutKeyMgr::getUserDefShortcutKey("openfile")), QString("Ctrl+O"));
    }

    void modify_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");

        // "stored" is both the expected return value and the choice of checks in modify(): false
        // means that file and row must be unchanged.
        QTest::newRow("fixed row") << "savefile" << "Ctrl+Alt+S" << false;
        QTest::newRow("fixed row, even to empty") << "find" << "" << false;
        QTest::newRow("no such command") << "nosuchcommand" << "Ctrl+E" << false;
        QTest::newRow("entry names are exact") << "Mark" << "Ctrl+E" << false;
        QTest::newRow("deleted shortcut") << "mark" << "" << true;
        QTest::newRow("new shortcut") << "dirfind" << "Ctrl+Shift+D" << true;
        QTest::newRow("two chords") << "zoomin" << "Ctrl+K, Ctrl+I" << true;
        // In an ini file an unquoted semicolon starts a comment, so a value written bare would be
        // cut to "Ctrl+".
        QTest::newRow("signs the file format uses") << "zoomout" << "Ctrl+;" << true;
        QTest::newRow("comma") << "wordwrap" << "Ctrl+," << true;
    }

    // A stored key reads back as the same sequence; the file's other entries,
    // known or not, stay as they were.
    void modify()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, stored);
        const QString path = ShortcutKeyMgr::shortcutFilePath();
        // Written anew for each data row, so no row sees what the one before it stored. The entry
        // in [grp] shares its name with a known command and must survive as well.
        QVERIFY(writeBytes(path, "[General]\nclose=Ctrl+F4\nsomething=else\n[grp]\nopenfile=Ctrl+E\n"));
        const QByteArray before = readBytes(path);
        const QKeySequence old = ShortcutKeyMgr::getUserDefShortcutKey(key);

        QCOMPARE(ShortcutKeyMgr::ModifyShortCutKey(key, text), stored);
        if (!stored) {
            QCOMPARE(readBytes(path), before);
            QCOMPARE(ShortcutKeyMgr::getUserDefShortcutKey(key), old);
            return;
        }
        QCOMPARE(seqText(ShortcutKeyMgr::getUserDefShortcutKey(key)), text);
        QSettings file(path, QSettings::IniFormat);
        file.setIniCodec("UTF-8");
        // QSettings reads an unquoted value with a comma as a string list. "Ctrl+K, Ctrl+I" must
        // therefore be stored in quotes to come back as one string.
        QCOMPARE(file.value(key).userType(), int(QMetaType::QString));
        // The stored text is parsed as NativeText and then compared in portable form, so the test
        // checks the sequence and not its spelling in the file.
        QCOMPARE(seqText(QKeySequence::fromString(file.value(key).toString(), QKeySequence::NativeText)), text);
        QCOMPARE(file.value("close").toString(), QString("Ctrl+F4"));
        QCOMPARE(file.value("something").toString(), QString("else"));
        QCOMPARE(file.value("grp/openfile").toString(), QString("Ctrl+E"));

        // Our own file, and nothing left beside it.
        struct stat st;
        // lstat() does not follow links, so a link at this path would fail the check for a regular
        // file.
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &st) == 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // The pattern and QDir::Hidden also catch temporary or lock files whose names begin like
        // the store's.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({"shortcuttab*"}, QDir::Files | QDir::Hidden),
                 QStringList{"shortcuttab.ini"});
    }

    // The first change creates the file and its folder.
    void modifyWithoutFile()
    {
        const QString folder = QFileInfo(ShortcutKeyMgr::shortcutFilePath()).absolutePath();
        // With the folder gone as well, the change has to create both; the folder must come out
        // open to its owner only.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("bincmp", "Ctrl+Alt+B"));
        QCOMPARE(storedValue("bincmp"), QString("Ctrl+Alt+B"));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(folder).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    // A file that cannot be read or replaced stays as it was, with every
    // entry; the row keeps its key and the change reports failure.
    void modifyFailureKeepsFile_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("folder not writable") << "folder";
        QTest::newRow("file not readable") << "file";
        QTest::newRow("file is a link") << "link";
    }

    void modifyFailureKeepsFile()
    {
        QFETCH(QString, blocked);
        // Mode bits do not hold root back, so the two cases made with chmod() are skipped where
        // they have no effect. The link case does not depend on them.
        PermissionsBind permissions;
        if (blocked != "link" && !permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString path = ShortcutKeyMgr::shortcutFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray content = "[General]\nclose=Ctrl+F4\nunknown=kept\n";
        const QString elsewhere = QDir::tempPath() + "/elsewhere.ini";
        if (blocked == "link") {
            // QFile::link() fails if the name is already taken.
            QFile::remove(path);
            QVERIFY(writeBytes(elsewhere, content));
            QVERIFY(QFile::link(elsewhere, path));
        } else {
            QVERIFY(writeBytes(path, content));
        }
        const QByteArray target = QFile::encodeName(blocked == "folder" ? folder : path);
        // Mode 0500 lets the folder be read but no file in it be created or replaced. Mode 0000
        // shuts the file alone: its folder stays writable, so replacing it would be possible but
        // would lose the entries that could not be read.
        if (blocked != "link")
            QVERIFY(::chmod(target.constData(), blocked == "folder" ? 0500 : 0000) == 0);
        const QKeySequence old = ShortcutKeyMgr::getUserDefShortcutKey("indentguide");

        // Has to come before the call. The test also fails if this warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^shortcut key not stored: .+"));
        const bool stored = ShortcutKeyMgr::ModifyShortCutKey("indentguide", "Ctrl+Alt+G");

        // The modes are put back before the result is checked, because a failed check returns at
        // once and would leave the folder or file shut for the following tests.
        if (blocked != "link")
            QVERIFY(::chmod(target.constData(), blocked == "folder" ? 0700 : 0600) == 0);
        QVERIFY(!stored);
        QCOMPARE(ShortcutKeyMgr::getUserDefShortcutKey("indentguide"), old);
        QCOMPARE(readBytes(path), content);
        if (blocked == "link") {
            // The link itself must survive and not be replaced by a regular file. Removing it
            // afterwards leaves its target alone and clears the path for the next test.
            QVERIFY(QFileInfo(path).isSymLink());
            QVERIFY(QFile::remove(path));
        }
        // QDir::System adds broken links to the listing, so a leftover of that kind is seen too.
        QCOMPARE(QDir(folder).entryList({"shortcuttab*"}, QDir::Files | QDir::Hidden | QDir::System),
                 blocked == "link" ? QStringList() : QStringList{"shortcuttab.ini"});
    }

    // Both stores end empty; the table in memory keeps the user's keys.
    void reset()
    {
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("prepage", "Ctrl+Alt+P"));
        const QString component = componentStorePath();
        QVERIFY(writeBytes(component, "[keys]\n2300=81\n2301=0\n"));

        QString error;
        QVERIFY2(ShortcutKeyMgr::resetShortcutStores(&error), qPrintable(error));
        // Each store is opened by its path and must hold no key in any group.
        for (const QString& path : {ShortcutKeyMgr::shortcutFilePath(), component}) {
            QSettings store(path, QSettings::IniFormat);
            QCOMPARE(store.allKeys(), QStringList());
        }
        QCOMPARE(seqText(ShortcutKeyMgr::getUserDefShortcutKey("prepage")), QString("Ctrl+Alt+P"));

        // Nothing to empty is no failure, and makes no store.
        QVERIFY(QFile::remove(component));
        QVERIFY(ShortcutKeyMgr::resetShortcutStores(&error));
        QVERIFY(!QFileInfo::exists(component));
    }

    void resetFailureIsReported()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        // Puts an entry into the store, since a reset with nothing to empty counts as success.
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("nextpage", "Ctrl+Alt+N"));
        const QString path = ShortcutKeyMgr::shortcutFilePath();
        const QByteArray before = readBytes(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        QVERIFY(::chmod(folder.constData(), 0500) == 0);
        QString error;
        // The result is kept until the folder is writable again, so that a failed check cannot
        // leave it locked.
        const bool reset = ShortcutKeyMgr::resetShortcutStores(&error);
        QVERIFY(::chmod(folder.constData(), 0700) == 0);
        QVERIFY(!reset);
        // The message has to begin with the path of the store that could not be emptied.
        QVERIFY(error.startsWith(path));
        QCOMPARE(readBytes(path), before);
    }
};

QTEST_MAIN(TstShortcutTable)
#include "tst_shortcuttable.moc"
