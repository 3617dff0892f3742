// Files changed or deleted by other programs while they are open: the reload
// question with each answer on unmodified and modified documents, our own
// writes, tabs in the background, deletion, and Reload File; reopening a
// document in another mode.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/hex/hexedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// 34 bytes in three lines, so position 14 falls inside "second line", which starts at 11.
const QByteArray kOnDisk = "first line\nsecond line\nthird line\n";
// Shares no line with kOnDisk and has one more, so a reloaded view cannot be mistaken for one left
// alone. Its 26 bytes still cover position 14, the caret that outsideChange() expects to survive a
// reload.
const QByteArray kChanged = "FIRST\nSECOND\nTHIRD\nFOURTH\n";

// The null check comes first because the watcher is a static pointer. The path is compared as
// text, so it must be spelled as it was when it was added; the tests pass the path stored on the
// tab.
bool watched(const QString& path)
{
    return MwVellox::m_fileWatch && MwVellox::m_fileWatch->files().contains(path);
}

// A change seen now is not an echo of an earlier write or question.
void forgetLastWrite(QWidget* page)
{
    // The page keeps this record itself, as a dynamic property, so it has to be cleared separately
    // for every page under test.
    page->setProperty("timestamp", 0);
}

// Backdates a file without touching its content: ReadWrite opens without truncating, and
// setFileTime() needs an open file. A failed QVERIFY returns from this helper only, so the calling
// test runs on, marked as failed.
void setModifiedSecsAgo(const QString& path, int secs)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secs), QFileDevice::FileModificationTime));
}

// Answers two questions in a row: the second is armed only once the first is clicked.
class TwoAnswers {
public:
    // The callback captures this and fills m_second while the first question is being handled, so
    // the object must stay where it is until both questions are over.
    TwoAnswers(const QString& first, const QString& second)
        : m_first(first, [this, second](QWidget*) { m_second.reset(new ModalAnswer(second)); })
    {
    }
    bool firstAnswered() const { return m_first.answered(); }
    // False as well when the first question never came, since m_second is then still null.
    bool secondAnswered() const { return m_second && m_second->answered(); }

private:
    // Declared before m_first on purpose: members are built in this order and destroyed in
    // reverse, so the pointer that the callback of m_first writes to exists for as long as the
    // callback can run.
    std::unique_ptr<ModalAnswer> m_second;
    ModalAnswer m_first;
};

} // namespace

// The tests play the part of the outside program and of the watcher: open() silences the watcher's
// signals, the test changes the file on disk and then calls slot_fileChange() itself. This fixes
// the moment of each notice. The page property "modify" shows whether a change is still waiting
// for its question.
class TstReload : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;
    // Set by open(), or by the test itself where no file is wanted, and good until cleanup()
    // deletes the windows.
    MwVellox* m_window = nullptr;

    // A new window with the file open in its current tab.
    ScintillaEditView* open(const QString& name, const QByteArray& bytes)
    {
        m_window = makeWindow(true);
        m_window->asyncRestoreLastFiles(); // tab switches handled as after start-up
        // The test delivers each change itself.
        MwVellox::m_fileWatch->blockSignals(true);
        // Needed for the question to come at once: in an inactive window the change is merely
        // noted, as inactiveWindowAsksOnActivation() shows.
        QApplication::setActiveWindow(m_window);
        const QString path = m_files.make(name, bytes);
        if (!m_window->openFile(path, -1, -1, -1))
            return nullptr;
        return currentView(m_window);
    }

private slots:
    void initTestCase()
    {
        // The tests count on their file being the first tab, at index 0, so no tabs of an earlier
        // session may come back.
        turnSessionRestoreOff();
        QVERIFY(m_files.isValid());
    }

    void cleanup()
    {
        deleteWindows();
        // A static shared by all windows. Some tests set it to 0 or 2, and a failing QVERIFY
        // leaves them early, so it is put back here and not at their ends.
        MwVellox::s_notifyOutsideMidy = 1;
    }

    void outsideChange_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reloaded");
        // False for the "Not Ask Again" rows alone: Drop refuses this one change, while Not Ask
        // Again also takes the file off the watch list.
        QTest::addColumn<bool>("stillWatched");

        QTest::newRow("reload") << false << "Yes[Reload]" << true << true;
        QTest::newRow("reload over edits") << true << "Yes[Reload]" << true << true;
        QTest::newRow("drop") << false << "No[Drop]" << false << true;
        QTest::newRow("drop keeps edits") << true << "No[Drop]" << false << true;
        QTest::newRow("not again") << false << "No[Not Ask Again]" << false << false;
        QTest::newRow("not again, edited") << true << "No[Not Ask Again]" << false << false;
    }

    void outsideChange()
    {
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(bool, reloaded);
        QFETCH(bool, stillWatched);

        ScintillaEditView* view = open("change.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        // Checked beforehand, so that a file missing from the watch list later is known to have
        // been taken off by the answer.
        QVERIFY(watched(path));
        if (modified)
            view->insertAt(QString("EDIT "), 1, 0);
        QCOMPARE(getTextChangeProperty(view), modified);
        // Taken after the edit, so the rows that do not reload prove that the edit survived too.
        const QString before = view->text();
        // The caret is placed away from the start to show that a reload restores it. Position 14
        // is three characters into "second line"; in kChanged, where "THIRD" starts at 13, it lies
        // between "T" and "H".
        view->execute(QsciScintillaBase::SCI_GOTOPOS, 14);

        QVERIFY(writeBytes(path, kChanged));
        {
            ModalAnswer reply(answer);
            m_window->slot_fileChange(path);
            QVERIFY(reply.answered());
            // The whole text is compared, so the warning about lost edits must appear for a
            // modified document and must be absent for an unmodified one.
            QString question =
                QString("\"%1\" This file has been modified by another program. Do you want to reload it?").arg(path);
            if (modified)
                question += "\nReloading drops the unsaved changes of this document.";
            QCOMPARE(reply.seenText().trimmed(), question);
        }
        // Both marks are cleared whatever the answer was; a "modify" left set would mean that the
        // question is still pending.
        QCOMPARE(view->property("modify").toBool(), false);
        QCOMPARE(view->property("filechange").toBool(), false);
        QCOMPARE(watched(path), stillWatched);
        if (reloaded) {
            QCOMPARE(view->text(), QString::fromUtf8(kChanged));
            QCOMPARE(getTextChangeProperty(view), false);
            QCOMPARE(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS), 14L);
            QCOMPARE(statusMessage(m_window), QString("reload file %1 success !").arg(path));
        } else {
            QCOMPARE(view->text(), before);
            QCOMPARE(getTextChangeProperty(view), modified);
        }

        // The next change: asked again unless the file is no longer watched.
        QApplication::setActiveWindow(m_window);
        // This second change follows the first question within moments and could otherwise be
        // passed over as its echo.
        forgetLastWrite(view);
        QVERIFY(writeBytes(path, kOnDisk));
        ModalAnswer again("No[Drop]");
        // For an unwatched file no signal would arrive, so the slot is not called in its place;
        // the rows with Not Ask Again rest on the watch list checked above.
        if (stillWatched)
            m_window->slot_fileChange(path);
        handleQueued();
        QCOMPARE(again.answered(), stillWatched);
    }

    void changesThatAskNothing()
    {
        ScintillaEditView* view = open("own.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);

        // Our own save: the signal that follows is its echo.
        view->insertAt(QString("saved "), 0, 0);
        QVERIFY(!m_window->saveTabEdit(tabsOf(m_window)->currentIndex()).isEmpty());
        // One answer stays armed through all the cases below and must still be unused at the end,
        // so a question raised by any of them fails the test.
        ModalAnswer none("No[Drop]");
        m_window->slot_fileChange(path);
        QVERIFY(!view->property("modify").toBool());

        // A file whose modification time lies in the past did not change now.
        forgetLastWrite(view);
        QVERIFY(writeBytes(path, kChanged));
        // Must follow the write, which sets the time to now. With the record of our own save
        // cleared, the age of 60 seconds is what keeps this change quiet.
        setModifiedSecsAgo(path, 60);
        m_window->slot_fileChange(path);
        QVERIFY(!view->property("modify").toBool());

        // Paths of no tab of this window, and watching switched off.
        m_window->slot_fileChange(m_files.path("other.txt"));
        // A fresh write gives the file a current time again, so the age of the file cannot be what
        // silences the next call.
        QVERIFY(writeBytes(path, kOnDisk));
        MwVellox::s_notifyOutsideMidy = 0;
        m_window->slot_fileChange(path);
        QVERIFY(!view->property("modify").toBool());
        handleQueued();
        QVERIFY(!none.answered());
        // The file now holds kOnDisk without "saved ", so a silent reload at any step would show
        // here.
        QCOMPARE(view->text(), QString("saved ") + QString::fromUtf8(kOnDisk));
    }

    void backgroundTabAsksWhenShown()
    {
        ScintillaEditView* first = open("first.txt", kOnDisk);
        QVERIFY(first);
        // Opening the second file makes it current and sends the first tab to the background.
        QVERIFY(m_window->openFile(m_files.make("second.txt", kOnDisk), -1, -1, -1));
        QVERIFY(currentView(m_window) != first);
        const QString path = getFilePathProperty(first);

        QVERIFY(writeBytes(path, kChanged));
        ModalAnswer reply("Yes[Reload]");
        m_window->slot_fileChange(path);
        handleQueued();
        QVERIFY(!reply.answered());
        // The change is remembered on the page until its tab is shown.
        QVERIFY(first->property("modify").toBool());

        // The question comes inside this call, so the answer is checked without waiting. It relies
        // on open() having run asyncRestoreLastFiles(), which turns on the handling of tab
        // switches.
        tabsOf(m_window)->setCurrentWidget(first);
        QVERIFY(reply.answered());
        QCOMPARE(first->text(), QString::fromUtf8(kChanged));
        QVERIFY(!first->property("modify").toBool());
    }

    void inactiveWindowAsksOnActivation()
    {
        ScintillaEditView* view = open("later.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        // Another top-level window takes the activation. It lives on the stack, so it is gone
        // before cleanup() runs.
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        if (m_window->isActiveWindow())
            QSKIP("the platform keeps the window active");

        QVERIFY(writeBytes(path, kChanged));
        ModalAnswer reply("No[Drop]");
        m_window->slot_fileChange(path);
        handleQueued();
        QVERIFY(!reply.answered());
        QVERIFY(view->property("modify").toBool());

        // The event is sent by hand to the tab widget, so the test does not depend on the platform
        // activating the window. The wait below allows for a question that comes from the event
        // loop and not inside the call.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(tabsOf(m_window), &activate);
        QVERIFY(waitFor([&] { return reply.answered(); }));
        QVERIFY(!view->property("modify").toBool());

        // Told to ask at once even in the background.
        MwVellox::s_notifyOutsideMidy = 2;
        // The question answered just above would otherwise count against this new change.
        forgetLastWrite(view);
        QVERIFY(writeBytes(path, kOnDisk));
        ModalAnswer atOnce("No[Drop]");
        m_window->slot_fileChange(path);
        QVERIFY(atOnce.answered());
    }

    void replacedFileStaysWatched()
    {
        ScintillaEditView* view = open("replaced.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        // Made in the same folder as the file it replaces, because rename() cannot move a file to
        // another file system.
        const QString fresh = m_files.make("replaced.txt.new", kChanged);
        QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0);
        // The watcher follows the old file, which the rename removed, and so drops the path from
        // its list. Blocking its signals does not stop that, but it happens in the event loop,
        // hence the wait.
        QVERIFY(waitFor([&] { return !watched(path); }));

        ModalAnswer reply("No[Drop]");
        m_window->slot_fileChange(path);
        QVERIFY(reply.answered());
        // The slot has to add the path again, whatever the answer; otherwise later changes of the
        // new file would go unnoticed.
        QVERIFY(watched(path));
    }

    void deletedFile_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer");     // to "Close File"
        // Filled just where a modified document is to be closed, since that leads on to the save
        // question. Cancel there takes back the close, so that row ends with the tab still open.
        QTest::addColumn<QString>("saveAnswer"); // to the save question, when one comes
        QTest::addColumn<bool>("closed");

        QTest::newRow("close") << false << "Yes" << QString() << true;
        QTest::newRow("keep") << false << "No" << QString() << false;
        QTest::newRow("keep edits") << true << "No" << QString() << false;
        QTest::newRow("close edited, discard") << true << "Yes" << "No" << true;
        QTest::newRow("close edited, cancel") << true << "Yes" << "Cancel" << false;
    }

    void deletedFile()
    {
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(QString, saveAnswer);
        QFETCH(bool, closed);

        ScintillaEditView* view = open("deleted.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        if (modified)
            view->insertAt(QString("EDIT "), 0, 0);
        const QString text = view->text();
        QVERIFY(QFile::remove(path));

        QPointer<ScintillaEditView> guard(view);
        TwoAnswers replies(answer, saveAnswer);
        m_window->slot_fileChange(path);
        handleQueued();
        QVERIFY(replies.firstAnswered());
        // The save question must come in exactly the rows that name an answer for it, so a
        // needless one fails as much as a missing one.
        QCOMPARE(replies.secondAnswered(), !saveAnswer.isEmpty());
        // Compares the pointer alone, which is fine even when the view is already deleted; the
        // view itself is used only in the branch for a tab that stayed.
        QCOMPARE(tabsOf(m_window)->indexOf(view) == -1, closed);
        if (!closed) {
            QCOMPARE(view->text(), text);
            // Keeping the tab does not change its mark: an unmodified document stays unmodified
            // although its file is gone.
            QCOMPARE(getTextChangeProperty(view), modified);
            QVERIFY(!view->property("filechange").toBool());
        }
        // No answer may bring the file back, neither by saving nor by keeping the tab.
        QVERIFY(!QFile::exists(path));
    }

    void reloadCommand_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer"); // to the question about the edits
        QTest::addColumn<bool>("reloaded");

        QTest::newRow("unmodified") << false << QString() << true;
        QTest::newRow("edits, yes") << true << "Yes" << true;
        QTest::newRow("edits, no") << true << "No" << false;
    }

    void reloadCommand()
    {
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(bool, reloaded);

        ScintillaEditView* view = open("command.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        if (modified)
            view->insertAt(QString("EDIT "), 0, 0);
        const QString before = view->text();
        // No slot is called for this change, so the new text can reach the view only through the
        // command itself.
        QVERIFY(writeBytes(path, kChanged));

        // An unmodified document must reload without a question, so this row is given a button
        // that does not exist and expects no answer.
        ModalAnswer reply(answer.isEmpty() ? "no such button" : answer);
        m_window->slot_reopenFile();
        QCOMPARE(reply.answered(), !answer.isEmpty());
        QCOMPARE(view->text(), reloaded ? QString::fromUtf8(kChanged) : before);
        // The mark survives in one row, "edits, no", where the edits are kept; a reload clears it.
        QCOMPARE(getTextChangeProperty(view), !reloaded);
    }

    // Two ways to fail on one modified document: a path that cannot be read, which is reported in
    // the status bar, and a missing file, which raises a question. The answer that closes the tab
    // comes last because the earlier steps still need the view.
    void reloadFailureKeepsTheDocument()
    {
        ScintillaEditView* view = open("gone.txt", kOnDisk);
        QVERIFY(view);
        view->insertAt(QString("EDIT "), 0, 0);
        const QString text = view->text();
        // A file that became a folder cannot be read.
        const QString path = getFilePathProperty(view);
        QVERIFY(QFile::remove(path));
        // The path exists but is no file, so the reload fails without being taken for a deletion.
        QVERIFY(QDir().mkdir(path));

        m_window->reloadEditFile(view, false, -1);
        QCOMPARE(view->text(), text);
        QVERIFY(getTextChangeProperty(view));
        QCOMPARE(statusMessage(m_window), QString("reload file %1 failed !").arg(path));
        // With the folder gone, nothing is left at the path, and the calls below meet the case of
        // a deleted file.
        QVERIFY(QDir().rmdir(path));

        // Deleted: kept as modified on Yes or Esc, closed on No.
        {
            ModalAnswer keep("Yes");
            m_window->reloadEditFile(view, false, -1);
            QVERIFY(keep.answered());
        }
        QCOMPARE(view->text(), text);
        QVERIFY(getTextChangeProperty(view));
        QTimer escape;
        // The reload does not return while its box is open, so Esc must come from a timer that
        // runs in the box's own event loop. It looks for a box every 5 ms and stops before
        // pressing the key, so that it cannot fire again while the box closes.
        QObject::connect(&escape, &QTimer::timeout, [&escape] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                escape.stop();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        escape.start(5);
        m_window->reloadEditFile(view, false, -1);
        // A timer still running would mean that no box ever showed.
        QVERIFY(!escape.isActive());
        QCOMPARE(tabsOf(m_window)->indexOf(view), 0);
        QCOMPARE(view->text(), text);
        QPointer<ScintillaEditView> guard(view);
        ModalAnswer drop("No");
        m_window->reloadEditFile(view, false, -1);
        QVERIFY(drop.answered());
        QCOMPARE(tabsOf(m_window)->indexOf(view), -1);
    }

    void untitledReloadDoesNothing()
    {
        m_window = makeWindow(true);
        m_window->slot_actionNewFile_toggle(false);
        ScintillaEditView* view = currentView(m_window);
        // No answer is armed, as a document without a file has nothing to reload and no reason to
        // ask.
        view->setText("draft");
        m_window->slot_reopenFile();
        QCOMPARE(view->text(), QString("draft"));
    }

    void reopenInOtherMode_data()
    {
        QTest::addColumn<QString>("command");
        // Where set, %1 stands for the path and the tab must stay as it is; where empty, the text
        // tab must give way to the new mode.
        QTest::addColumn<QString>("refusal"); // empty: not refused
        QTest::newRow("text mode of a text tab") << "text" << "The currently file %1 is already in text mode";
        QTest::newRow("normal text of a text tab") << "normal" << "The currently file %1 is already in text mode";
        QTest::newRow("hex") << "hex" << QString();
        QTest::newRow("quick text") << "quick" << QString();
    }

    void reopenInOtherMode()
    {
        QFETCH(QString, command);
        QFETCH(QString, refusal);

        ScintillaEditView* view = open("mode.txt", kOnDisk);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        QPointer<ScintillaEditView> guard(view);
        // A new row needs its command here as well: value() gives a null member pointer for an
        // unknown name, and calling through that is undefined.
        const QMap<QString, void (MwVellox::*)()> commands = {
            {"text", &MwVellox::slot_reOpenTextMode},
            {"normal", &MwVellox::slot_reOpenTextNormalMode},
            {"hex", &MwVellox::slot_reOpenHexMode},
            {"quick", &MwVellox::slot_reOpenQuickTextMode},
        };
        (m_window->*commands.value(command))();
        handleQueued();
        if (!refusal.isEmpty()) {
            // A refused command leaves the tab where it was, and the status bar names the reason.
            QCOMPARE(tabsOf(m_window)->indexOf(view), 0);
            QCOMPARE(statusMessage(m_window), refusal.arg(path));
        } else if (command == "quick") {
            // The text tab went; the file is open again in quick text at its place.
            QVERIFY(!guard || tabsOf(m_window)->indexOf(view) == -1);
            // Index 0 is the place of the old text tab, so the file was reopened there and not
            // appended elsewhere.
            QCOMPARE(m_window->findFileIsOpenAtVellox(path), 0);
            QCOMPARE(tabsOf(m_window)->widget(0)->property("type").toInt(), 6);
        } else {
            // The tab went; the hex view took its place.
            QVERIFY(!guard || tabsOf(m_window)->indexOf(view) == -1);
            const int reopened = m_window->findFileIsOpenAtVellox(path);
            if (command == "hex")
                QVERIFY(qobject_cast<HexEdit*>(tabsOf(m_window)->widget(reopened)));
            else
                QCOMPARE(reopened, -1);
        }
    }

    void reopenCancelledKeepsTheDocument()
    {
        ScintillaEditView* view = open("cancel.txt", kOnDisk);
        QVERIFY(view);
        // The edit is what brings up the question; in reopenInOtherMode() the unmodified document
        // changes mode without one.
        view->insertAt(QString("EDIT "), 0, 0);
        ModalAnswer cancel("Cancel");
        m_window->slot_reOpenHexMode();
        QVERIFY(cancel.answered());
        // Cancel must stop the command before a hex tab is added, not just keep the text tab
        // beside it.
        QCOMPARE(tabsOf(m_window)->count(), 1);
        QCOMPARE(tabsOf(m_window)->currentWidget(), view);
        QVERIFY(getTextChangeProperty(view));
    }
};

QTEST_MAIN(TstReload)
#include "tst_reload.moc"
