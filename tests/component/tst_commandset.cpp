// The user's keys of the editing commands: changed through the stock command
// set, stored in "vellox/scishortcut", given to every new editing widget.
#include "qscicommandsetext.h"
#include "qsciscintillaext.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QtTest>

#include "testsupport.h"

class TestCommandSet : public QObject
{
    Q_OBJECT

private slots:
    void keysReachNewWidgets()
    {
        // Key and modifier are combined in one integer, the form in which QsciCommand takes and
        // returns keys.
        const int undoKey = Qt::Key_Z | Qt::CTRL;
        const int redoKey = Qt::Key_Y | Qt::CTRL;
        {
            // The inner scope destroys this widget before the next one is made, so the changed
            // keys can reach that one only through the store.
            QsciScintillaExt view;
            QsciCommandSet* commands = view.standardCommands();
            QsciCommand* undo = commands->find(QsciCommand::Undo);
            QsciCommand* redo = commands->find(QsciCommand::Redo);
            QVERIFY(undo && redo);
            QVERIFY(!undo->description().isEmpty());
            QCOMPARE(undo->key(), undoKey);
            // Swapped keys: restoring them must not unbind one with the other.
            undo->setKey(redoKey);
            // Between these two calls both commands claim Ctrl+Y.
            redo->setKey(undoKey);
            // Key 0 means no key. It has to survive storing as such, and not come back as the
            // stock key.
            commands->find(QsciCommand::SelectAll)->setKey(0);
            QVERIFY(QsciCommandSetExt::saveUserDefQsciShutkey(commands));
        }
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                 .filePath("vellox/scishortcut.ini");
        QVERIFY(QFileInfo::exists(path));

        QsciScintillaExt fresh;
        QsciCommandSet* commands = fresh.standardCommands();
        QCOMPARE(commands->find(QsciCommand::Undo)->key(), redoKey);
        QCOMPARE(commands->find(QsciCommand::Redo)->key(), undoKey);
        QCOMPARE(commands->find(QsciCommand::SelectAll)->key(), 0);
        // Looks from the key to the command, which would show a Ctrl+Y still held by redo.
        QCOMPARE(int(commands->boundTo(redoKey)->command()), int(QsciCommand::Undo));
        fresh.setText("ab");
        // With the undo buffer empty, the typed "c" is the only step to take back: "ab" becomes
        // "abc", and Ctrl+Y returns it to "ab". If the key still meant redo, "abc" would remain.
        fresh.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        fresh.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 2UL);
        QTest::keyClick(&fresh, Qt::Key_C);
        QTest::keyClick(&fresh, Qt::Key_Y, Qt::ControlModifier); // now undo
        QCOMPARE(fresh.text(), QString("ab"));

        // A stock widget keeps the stock keys.
        QsciScintilla stock;
        QCOMPARE(stock.standardCommands()->find(QsciCommand::Undo)->key(), undoKey);
    }

    void unwritableStoreIsReported()
    {
        testsupport::PermissionsBind permissions;
        // Root passes over permission bits, so the save would succeed and the test would prove
        // nothing.
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("vellox");
        QDir().mkpath(dir);
        // The directory's write permission governs creating files, not writing to one that exists,
        // so a file left by the test above has to go first.
        QFile::remove(dir + "/scishortcut.ini");
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QsciScintillaExt view;
        QVERIFY(!QsciCommandSetExt::saveUserDefQsciShutkey(view.standardCommands()));
        // Gives the write permission back so that later saves can use the directory.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_MAIN(TestCommandSet)
#include "tst_commandset.moc"
