// Autosave: switching it on and off, and the passes that copy modified
// documents into the temporary folder (the timer's slot is run directly).
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "mainwindow/docproperties.h"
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

using namespace testsupport;

namespace {

ScintillaEditView* viewAt(MwVellox* window, int index)
{
    return qobject_cast<ScintillaEditView*>(tabsOf(window)->widget(index));
}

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
    for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive())
            intervals << timer->interval();
    return intervals;
}

QString copyOf(const QString& name)
{
    return getGlboalTempSaveDir() + "/tmp_" + name;
}

QByteArray lines(int bytes)
{
    QByteArray text;
    while (text.size() < bytes)
        text += "a line of text that fills the file\n";
    return text.left(bytes);
}

} // namespace

class TstSessionAutosave : public QObject {
    Q_OBJECT

    TestFiles m_files;

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 1);
        QVERIFY(m_files.isValid());
        QDir::setCurrent(m_files.folder());
    }

    void cleanupTestCase() { VlxSetting::close(); }

    void cleanup()
    {
        deleteWindows();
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
        QCOMPARE(runningIntervals(window).count(180000), 1);
        QVERIFY(button->isChecked());
        QCOMPARE(statusMessage(window), QString("Cycle autosave on ..."));

        window->showMessage("before", 0);
        window->slot_autoSaveFile(true);
        QCOMPARE(runningIntervals(window).count(180000), 1);
        QCOMPARE(statusMessage(window), QString("before"));

        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 5);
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
        QVERIFY(writeBytes(getGlboalTempSaveDir() + "/" + getDirtyTempFileName(lazyFile, 0), "unsaved\n"));
        const QString keep = m_files.make("current.txt", "current\n");
        {
            std::unique_ptr<QSettings> list(getTempIniQSetting());
            list->clear();
            list->setValue("0", keep + "|0|0|96|6");
            list->setValue("1", lazyFile + "|0|0|96|a");
        }
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);
        VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 1);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 2);
        QVERIFY(getTextChangeProperty(viewAt(window, 1)));

        const QString small = m_files.make("Small Notes.txt", lines(100 * 1024));
        const QString big = m_files.make("big.txt", lines(2 * 1024 * 1024));
        QVERIFY(window->openFile(small, -1, -1, -1));
        QVERIFY(window->openFile(big, -1, -1, -1));
        window->slot_actionNewFile_toggle(false);
        for (int i : {2, 3, 4})
            viewAt(window, i)->insertAt(QString("edit "), 0, 0);
        const QString untitled = getFilePathProperty(viewAt(window, 4));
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
        window->slot_timerAutoSave();
        QVERIFY(!QFileInfo::exists(smallCopy));
        viewAt(window, 2)->insertAt(QString("more "), 0, 0);
        window->slot_timerAutoSave();
        QCOMPARE(readBytes(smallCopy), viewAt(window, 2)->text().toUtf8());

        window->setFunBitStatus(FUN_PLUGIN_BUSY, true);
        viewAt(window, 2)->insertAt(QString("busy "), 0, 0);
        window->showMessage("before", 0);
        window->slot_timerAutoSave();
        QVERIFY(!readBytes(smallCopy).startsWith("busy "));
        QCOMPARE(statusMessage(window), QString("before"));
        window->setFunBitStatus(FUN_PLUGIN_BUSY, false);
        window->slot_timerAutoSave();
        QVERIFY(readBytes(smallCopy).startsWith("busy "));
    }
};

QTEST_MAIN(TstSessionAutosave)
#include "tst_session_autosave.moc"
