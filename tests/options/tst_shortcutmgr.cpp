// The shortcut manager window: keys of program commands and of the editing
// component's commands changed, deleted and refused, every outcome told in
// its message line; a changed key bound in the main window that opened it,
// a component key in its documents and after a restart; stores that cannot
// be written reported for an edit and for Reset, a damaged one left as it was.
#include "options/shortcutkeymgr.h"
#include "qscicommandsetext.h"
#include "qsciscintillaext.h"
#include "testsupport.h"
#include "testwindows.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QDir>
#include <QKeySequenceEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

const char* const kChildEnv = "SHORTCUTMGR_CHILD";
// The component command whose key the tests change.
constexpr QsciCommand::Command kCommand = QsciCommand::SelectionDuplicate;

QString storedEntry(const QString& key)
{
    QSettings file(ShortcutKeyMgr::shortcutFilePath(), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    return file.value(key, "<none>").toString();
}

QString componentStorePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellox/scishortcut", QString()).fileName();
}

// The key the command has in a new editor: the stored one.
int keyInNewEditor()
{
    QsciScintillaExt editor;
    return editor.standardCommands()->find(kCommand)->key();
}

// Answers the key dialog: records seq (none for an empty text) and presses button.
ModalAnswer* answerKeyDialog(const QString& button, const QString& seq = QString())
{
    return new ModalAnswer(button, [seq](QWidget* dialog) {
        if (!seq.isEmpty())
            dialog->findChild<QKeySequenceEdit*>("keySequenceEdit")->setKeySequence(QKeySequence(seq));
    });
}

} // namespace

class TstShortcutMgr : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    MwVellox* m_window = nullptr;

    ShortcutKeyMgr* openManager()
    {
        m_window->slot_shortcutManager();
        const QList<ShortcutKeyMgr*> open = m_window->findChildren<ShortcutKeyMgr*>();
        return open.isEmpty() ? nullptr : open.last();
    }

    static QString message(ShortcutKeyMgr* manager)
    {
        return manager->findChild<QPlainTextEdit*>("plainTextEdit")->toPlainText();
    }

    static QTableWidget* table(ShortcutKeyMgr* manager, bool component)
    {
        return manager->findChild<QTableWidget*>(component ? "qscintTableWidget" : "tableWidget");
    }

    static int componentRow(ShortcutKeyMgr* manager)
    {
        QTableWidget* rows = table(manager, true);
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->item(r, 0)->data(Qt::UserRole).toInt() == int(kCommand))
                return r;
        return -1;
    }

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        m_window = makeWindow(true);
        m_window->slot_actionNewFile_toggle(false);
    }

    void cleanupTestCase()
    {
        deleteWindows();
    }

    void programCommands_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button"); // empty: no dialog opens
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("entry"); // in the shortcut file afterwards
        QTest::newRow("Save File is fixed") << 2 << "" << "" << "row 3 shortcut key 'Ctrl+S' can't modify !"
                                            << "<none>";
        QTest::newRow("Find is fixed") << 6 << "" << "" << "row 7 shortcut key 'Ctrl+F' can't modify !" << "<none>";
        QTest::newRow("taken by New File") << 1 << "Ok" << "Ctrl+N" << "conflict error! 'Ctrl+N' Already exist at row 1"
                                           << "<none>";
        QTest::newRow("its own key again") << 1 << "Ok" << "Ctrl+O" << "modify row 2 to 'Ctrl+O' shortcut key success!"
                                           << "Ctrl+O";
        // A fixed key of a menu entry outside the table would leave both keys dead.
        QTest::newRow("held by Save As") << 1 << "Ok" << "Ctrl+Alt+S"
                                         << "conflict error! 'Ctrl+Alt+S' Already exist at menu 'Save As ...'"
                                         << "Ctrl+O";
        QTest::newRow("a new key") << 1 << "Ok" << "Ctrl+Alt+O" << "modify row 2 to 'Ctrl+Alt+O' shortcut key success!"
                                   << "Ctrl+Alt+O";
        QTest::newRow("deleted") << 12 << "Delete" << "" << "modify row 13 to 'NULL' shortcut key success!" << "";
        QTest::newRow("cancelled") << 13 << "Cancel" << "Ctrl+Alt+Z" << "modify canceled !" << "<none>";
    }

    void programCommands()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QString, sequence);
        QFETCH(QString, message);
        QFETCH(QString, entry);
        ShortcutKeyMgr* manager = openManager();
        QTableWidgetItem* item = table(manager, false)->item(row, 0);
        {
            std::unique_ptr<ModalAnswer> answer(button.isEmpty() ? nullptr : answerKeyDialog(button, sequence));
            manager->slot_edit(item);
            if (answer)
                QVERIFY(answer->answered());
        }
        QCOMPARE(this->message(manager), message);
        QCOMPARE(storedEntry(shortCutTable.at(row).key), entry);
        if (entry != "<none>") {
            QCOMPARE(table(manager, false)->item(row, 1)->text(), entry);
            QCOMPARE(ShortcutKeyMgr::getUserDefShortcutKey(shortCutTable.at(row).key).toString(), entry);
        }
        if (row == 1 && entry == "Ctrl+Alt+O")
            QCOMPARE(m_window->findChild<QAction*>("actionOpenFile")->shortcut(), QKeySequence("Ctrl+Alt+O"));
        manager->close();
    }

    // Ok with nothing recorded is refused and the dialog stays for another answer.
    void emptyKeyRefused()
    {
        ShortcutKeyMgr* manager = openManager();
        {
            ModalAnswers answers({{"Ok"}, {"OK"}, {"Cancel"}});
            manager->slot_edit(table(manager, false)->item(14, 0));
            QVERIFY(answers.allAnswered());
            QVERIFY(answers.seenText().contains("input right key !"));
        }
        QCOMPARE(message(manager), QString("modify canceled !"));
        manager->close();
    }

    // A component key: both tables and the fixed keys of the menu entries
    // searched for conflicts, only the first chord given and shown, set in
    // the open documents, stored for new editors.
    void componentCommands()
    {
        ShortcutKeyMgr* manager = openManager();
        const int row = componentRow(manager);
        QVERIFY(row >= 0);
        QTableWidgetItem* item = table(manager, true)->item(row, 0);
        QTableWidget* program = table(manager, false);
        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", program->item(0, 1)->text()));
            manager->on_qsciEdit(item);
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("conflict error! 'Ctrl+N' Already exist at row 1"));
        const QString otherKey = table(manager, true)->item(row == 0 ? 1 : 0, 1)->text();
        QVERIFY(!otherKey.isEmpty());
        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", otherKey));
            manager->on_qsciEdit(item);
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("conflict error! '%1' Already exist at qscint row %2")
                                       .arg(otherKey)
                                       .arg(row == 0 ? 2 : 1));
        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", "Ctrl+Alt+S, Ctrl+L"));
            manager->on_qsciEdit(item);
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("conflict error! 'Ctrl+Alt+S' Already exist at menu 'Save As ...'"));

        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", "Ctrl+Alt+K, Ctrl+L"));
            manager->on_qsciEdit(item);
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("modify row %1 to 'Ctrl+Alt+K' shortcut key success!").arg(row + 1));
        QCOMPARE(table(manager, true)->item(row, 1)->text(), QString("Ctrl+Alt+K"));
        const int key = QKeySequence("Ctrl+Alt+K")[0];
        QCOMPARE(currentView(m_window)->standardCommands()->find(kCommand)->key(), key);
        QCOMPARE(keyInNewEditor(), key);
        int code = -1;
        QVERIFY(runSelf({QString("%1=%2").arg(kChildEnv).arg(key)}, &code));
        QCOMPARE(code, 0);

        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Delete"));
            manager->on_qsciEdit(item);
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("modify row %1 to 'NULL' shortcut key success!").arg(row + 1));
        QCOMPARE(table(manager, true)->item(row, 1)->text(), QString());
        QCOMPARE(keyInNewEditor(), 0);
        manager->close();
    }

    // Stores in a folder that cannot be written: the edit and Reset say so,
    // the tables and the program's file stay.
    void unwritableStores()
    {
        PermissionsBind bind;
        if (!bind.bound())
            QSKIP("permissions cannot be made to bind root here");
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("dircmp", "Ctrl+Alt+D"));
        QsciScintillaExt editor;
        QsciCommandSetExt::saveUserDefQsciShutkey(editor.standardCommands());
        const QString folder = QFileInfo(ShortcutKeyMgr::shortcutFilePath()).absolutePath();
        const QByteArray programBefore = readBytes(ShortcutKeyMgr::shortcutFilePath());
        // The settings class writes in place where it cannot replace: the file is locked too.
        QVERIFY(::chmod(QFile::encodeName(componentStorePath()).constData(), 0400) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);

        ShortcutKeyMgr* manager = openManager();
        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", "Ctrl+Alt+B"));
            manager->slot_edit(table(manager, false)->item(22, 0));
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("error:modify row 23 to 'Ctrl+Alt+B' shortcut key failed !"));
        QCOMPARE(table(manager, false)->item(22, 1)->text(), QString());
        const int row = componentRow(manager);
        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", "Ctrl+Alt+Q"));
            manager->on_qsciEdit(table(manager, true)->item(row, 0));
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("error:modify row %1 to 'Ctrl+Alt+Q' shortcut key failed !").arg(row + 1));
        {
            ModalAnswers answers({{"Yes"}, {"OK"}});
            manager->on_reset();
            QVERIFY(answers.allAnswered());
            QVERIFY2(answers.seenText().contains("Reset shortcut key failed"), qPrintable(answers.seenText()));
            QVERIFY(!answers.seenText().contains("success"));
        }
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        QVERIFY(::chmod(QFile::encodeName(componentStorePath()).constData(), 0600) == 0);
        QCOMPARE(readBytes(ShortcutKeyMgr::shortcutFilePath()), programBefore);
        manager->close();
        // The settings class keeps what it could not write and writes it with
        // the next save of that file: save now, so later tests start from disk.
        QVERIFY(QsciCommandSetExt::saveUserDefQsciShutkey(editor.standardCommands()));
    }

    // A shortcut file the settings class cannot parse would lose entries if
    // rewritten: the edit fails and the file stays byte for byte.
    void damagedFileRefused()
    {
        const QByteArray damaged = "[General\nopenfile=Ctrl+E\n";
        QVERIFY(writeBytes(ShortcutKeyMgr::shortcutFilePath(), damaged));
        ShortcutKeyMgr* manager = openManager();
        {
            std::unique_ptr<ModalAnswer> answer(answerKeyDialog("Ok", "Ctrl+Alt+W"));
            manager->slot_edit(table(manager, false)->item(4, 0));
            QVERIFY(answer->answered());
        }
        QCOMPARE(message(manager), QString("error:modify row 5 to 'Ctrl+Alt+W' shortcut key failed !"));
        QCOMPARE(readBytes(ShortcutKeyMgr::shortcutFilePath()), damaged);
        manager->close();
    }

    // Reset empties both stores; the window and the bound keys stay until the restart.
    void reset()
    {
        QVERIFY(writeBytes(ShortcutKeyMgr::shortcutFilePath(), "[General]\n"));
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("dircmp", "Ctrl+Alt+D"));
        ShortcutKeyMgr* manager = openManager();
        const QString shown = table(manager, false)->item(21, 1)->text();
        {
            ModalAnswers answers({{"No"}});
            manager->on_reset();
        }
        QCOMPARE(storedEntry("dircmp"), QString("Ctrl+Alt+D"));
        {
            ModalAnswers answers({{"Yes"}, {"OK"}});
            manager->on_reset();
            QVERIFY(answers.allAnswered());
            QVERIFY(answers.seenText().contains("Reset shortcut key success , please restart Vlx !"));
        }
        QCOMPARE(readBytes(ShortcutKeyMgr::shortcutFilePath()), QByteArray());
        QCOMPARE(readBytes(componentStorePath()), QByteArray());
        QCOMPARE(table(manager, false)->item(21, 1)->text(), shown);
        manager->close();
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray child = qgetenv(kChildEnv);
    if (!child.isEmpty())
        return keyInNewEditor() == child.toInt() ? 0 : 1;
    TstShortcutMgr test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shortcutmgr.moc"
