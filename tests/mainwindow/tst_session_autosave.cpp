// Autosave: switching it on and off, and the passes that copy modified
// documents into the temporary folder (the timer's slot is run directly).
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// The button is recognised by its tooltip text alone, so a changed or translated tooltip makes
// this return null; the caller checks for that before it clicks.
QToolButton* autoSaveButton(MwVellox* window)
{
    for (QToolButton* button : window->findChildren<QToolButton*>())
        if (button->toolTip() == "Cycle Auto Save")
            return button;
    return nullptr;
}

// Intervals of the window's running timers.
QList<int> runningIntervals(MwVellox* window)
{
    QList<int> intervals;
    // Only timers whose direct parent is the window count; one owned by a child widget would
    // otherwise slip into the list and upset the exact counts below.
    for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive())
            intervals << timer->interval();
    return intervals;
}

// Takes the name as given: callers pass a file's path through getDirtyTempFileName first, but an
// untitled document's name goes in unchanged, blank included.
QString copyOf(const QString& name)
{
    return getGlboalTempSaveDir() + "/tmp_" + name;
}

// The line is 35 ASCII bytes, so 102400 bytes need 2926 lines (102410 bytes) and left() cuts the
// last 10; the text then ends without a line feed.
QByteArray lines(int bytes)
{
    QByteArray text;
    while (text.size() < bytes)
        text += "a line of text that fills the file\n";
    return text.left(bytes);
}

} // namespace

// The tests share the settings and the temporary folder, so each leaves the autosave interval at 0
// and cleanup() discards windows and copies. Passes are started by calling slot_timerAutoSave(),
// which keeps the results independent of real time.
class TstSessionAutosave : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 1);
        QVERIFY(m_files.isValid());
        QDir::setCurrent(m_files.folder());
    }

    void cleanup()
    {
        deleteWindows();
        // The folder itself goes too, which is why tests that write into it or change its mode
        // create it again first.
        QDir(getGlboalTempSaveDir()).removeRecursively();
    }

    // Off at start with "autosave" 0; the button starts a 3-minute timer; a
    // second start changes nothing and says nothing; a changed interval
    // counts from the next start.
    void switching()
    {
        MwVellox* window = makeWindow(true);
        QToolButton* button = autoSaveButton(window);
        QVERIFY(button);
        QVERIFY(!button->isChecked());
        QVERIFY(!runningIntervals(window).contains(180000));

        button->click();
        // The stored interval is still 0 here, so the 180000 ms (3 * 60 * 1000) come from the
        // button's path and not from the setting.
        QCOMPARE(runningIntervals(window).count(180000), 1);
        QVERIFY(button->isChecked());
        QCOMPARE(statusMessage(window), QString("Cycle autosave on ..."));

        // A marker text: if it is still in the status bar after the call, nothing was reported.
        window->showMessage("before", 0);
        window->slot_autoSaveFile(true);
        QCOMPARE(runningIntervals(window).count(180000), 1);
        QCOMPARE(statusMessage(window), QString("before"));

        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 5);
        // The running timer keeps its 180000 ms. Only after the stop with 0 does the same call
        // give 5 * 60 * 1000 = 300000 ms.
        window->setCycleAutoSave(5);
        QCOMPARE(runningIntervals(window).count(180000), 1);
        window->setCycleAutoSave(0);
        QVERIFY(!button->isChecked());
        QCOMPARE(statusMessage(window), QString("Cycle autosave off ..."));
        QVERIFY(!runningIntervals(window).contains(180000));
        window->setCycleAutoSave(5);
        QCOMPARE(runningIntervals(window).count(300000), 1);
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
    }

    // A pass copies modified documents whose length changed since the last
    // one: small files under their mangled path, untitled ones under their
    // name; big files, unchanged and never shown documents are left out, and
    // nothing happens while a plug-in holds the window.
    void passes()
    {
        const QString lazyFile = m_files.make("Lazy Restored.txt", "on disk\n");
        QVERIFY(QDir().mkpath(getGlboalTempSaveDir()));
        // Mode 0 gives the "cache_" name that a restore reads, while the passes below write "tmp_"
        // names, so this copy cannot be mistaken for one of theirs.
        QVERIFY(writeBytes(getGlboalTempSaveDir() + "/" + getDirtyTempFileName(lazyFile, 0), "unsaved\n"));
        const QString keep = m_files.make("current.txt", "current\n");
        {
            std::unique_ptr<QSettings> list(getTempIniQSetting());
            list->clear();
            // The last field tells the entries apart: "6" stands for a file without a copy of its
            // own, "a" for one whose unsaved text is in the folder.
            list->setValue("0", keep + "|0|0|96|6");
            list->setValue("1", lazyFile + "|0|0|96|a");
        }
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);
        VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 1);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 2);
        // The restored tab already counts as modified, so the missing copy checked later is due to
        // its never having been shown, not to a lack of changes.
        QVERIFY(getTextChangeProperty(viewAt(window, 1)));

        const QString small = m_files.make("Small Notes.txt", lines(100 * 1024));
        const QString big = m_files.make("big.txt", lines(2 * 1024 * 1024));
        QVERIFY(window->openFile(small, -1, -1, -1));
        QVERIFY(window->openFile(big, -1, -1, -1));
        window->slot_actionNewFile_toggle(false);
        // The two restored tabs hold indexes 0 and 1, so these are the small file, the big file
        // and the untitled document.
        for (int i : {2, 3, 4})
            viewAt(window, i)->insertAt(QString("edit "), 0, 0);
        const QString untitled = getFilePathProperty(viewAt(window, 4));
        // The blank matters: it proves that the untitled copy keeps the raw name, which mangling
        // would have altered.
        QVERIFY(untitled.contains(' '));

        window->slot_timerAutoSave();
        const QString smallCopy = copyOf(getDirtyTempFileName(small, 1));
        QCOMPARE(readBytes(smallCopy), viewAt(window, 2)->text().toUtf8());
        QCOMPARE(readBytes(copyOf(untitled)), QByteArray("edit "));
        QVERIFY(!QFileInfo::exists(copyOf(getDirtyTempFileName(big, 1))));
        QVERIFY(!QFileInfo::exists(copyOf(getDirtyTempFileName(lazyFile, 1))));
        QVERIFY(!QFileInfo::exists(copyOf(getDirtyTempFileName(keep, 1))));
        QCOMPARE(statusMessage(window), QString("Recurring automatic save of files, completed."));

        // Only a changed length is copied again.
        QVERIFY(QFile::remove(smallCopy));
        // With the copy removed, a pass that wrote it again would show; its absence also tells
        // that a missing copy alone does not cause a new one.
        window->slot_timerAutoSave();
        QVERIFY(!QFileInfo::exists(smallCopy));
        viewAt(window, 2)->insertAt(QString("more "), 0, 0);
        window->slot_timerAutoSave();
        QCOMPARE(readBytes(smallCopy), viewAt(window, 2)->text().toUtf8());
        // Overtyping keeps the length and is copied all the same.
        ScintillaEditView* edited = viewAt(window, 2);
        edited->execute(QsciScintillaBase::SCI_SETSEL, 0, 4);
        // Four characters replace the four selected ones, turning "more " into "MORE " at equal
        // length. A pass that compared lengths alone would leave the old text in the copy.
        edited->execute(QsciScintillaBase::SCI_REPLACESEL, 0, reinterpret_cast<long>("MORE"));
        QVERIFY(edited->text().startsWith("MORE "));
        window->slot_timerAutoSave();
        QCOMPARE(readBytes(smallCopy), edited->text().toUtf8());

        window->setFunBitStatus(FUN_PLUGIN_BUSY, true);
        viewAt(window, 2)->insertAt(QString("busy "), 0, 0);
        window->showMessage("before", 0);
        window->slot_timerAutoSave();
        QVERIFY(!readBytes(smallCopy).startsWith("busy "));
        QCOMPARE(statusMessage(window), QString("before"));
        window->setFunBitStatus(FUN_PLUGIN_BUSY, false);
        // No edit happens after the flag is cleared, so the change made while busy must have
        // stayed pending through the skipped pass.
        window->slot_timerAutoSave();
        QVERIFY(readBytes(smallCopy).startsWith("busy "));
    }

    // A copy that cannot be written is tried again at every pass without a
    // new edit; the failure is told once, and no pass claims completion
    // while it lasts.
    void failingCopyRetried()
    {
        PermissionsBind permissions;
        // Root may write whatever the mode bits say, so the failure this test depends on could not
        // be produced.
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString folder = getGlboalTempSaveDir();
        QVERIFY(QDir().mkpath(folder));
        MwVellox* window = makeWindow(true);
        const QString file = m_files.make("retried.txt", "text\n");
        QVERIFY(window->openFile(file, -1, -1, -1));
        ScintillaEditView* view = viewAt(window, tabsOf(window)->count() - 1);
        view->insertAt(QString("edit "), 0, 0);
        const QString copy = copyOf(getDirtyTempFileName(file, 1));

        // Mode 0500 leaves the folder readable but lets no file be created in it, so writing the
        // copy fails.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
        window->slot_timerAutoSave();
        const QString told = statusMessage(window);
        QVERIFY2(told.startsWith("Automatic save of " + file + " failed: "), qPrintable(told));
        window->showMessage("before", 0);
        window->slot_timerAutoSave();
        // The marker survives the second failing pass, which rules out both a repeated failure
        // message and a false report of completion.
        QCOMPARE(statusMessage(window), QString("before"));
        // Write access must be back before the next pass, and cleanup() needs it as well to delete
        // what is in the folder.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);

        window->slot_timerAutoSave();
        // The document was not touched since the failures, so this copy can only come from the
        // retry.
        QCOMPARE(readBytes(copy), QByteArray("edit text\n"));
        QCOMPARE(statusMessage(window), QString("Recurring automatic save of files, completed."));
    }
};

QTEST_MAIN(TstSessionAutosave)
#include "tst_session_autosave.moc"
