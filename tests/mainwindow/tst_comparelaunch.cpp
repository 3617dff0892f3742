// Starting compares from the main window: the recent compare menus with their
// order and limit, items whose files are gone, the picks of the tab menu with
// the copy of an untitled document, and the question about compare windows
// still open when the main window closes.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/dir/comparedirs.h"
#include "compare/text/comparewin.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// Texts come in menu order, top to bottom, so a comparison with a list checks the order of the
// recent pairs as well as their content.
QStringList fileItems(MwVellox* window)
{
    QStringList texts;
    for (QAction* item : window->findChild<QMenu*>("menuReceFile")->actions())
        texts << item->text();
    return texts;
}

// Searches the application's top-level widgets instead of asking the main window, so hidden
// compare windows count too. A window that is closed but not yet deleted is still found, which is
// why the tests wait with QTRY where one opens or goes.
QList<CompareWin*> compareWindows()
{
    QList<CompareWin*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<CompareWin*>(w))
            found << c;
    return found;
}

// The loop walks a list of its own, so deleting a window does not disturb it. Both need-save flags
// are cleared first, so neither side counts as unsaved when the window goes.
void deleteCompareWindows()
{
    for (CompareWin* w : compareWindows()) {
        w->m_leftNeedSave = w->m_rightNeedSave = false;
        delete w;
    }
}

// Permission bits of the path itself: lstat does not follow a link. The mask drops the file type,
// so a plain file with st_mode 0100600 gives 0600. A path that cannot be read gives -1, which
// equals no mode.
int mode(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TstCompareLaunch : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        QVERIFY(m_files.isValid());
    }

    // Runs after a failed test too. Compare windows are top-level windows of their own, so they
    // are removed separately, before the main windows.
    void cleanup()
    {
        deleteCompareWindows();
        deleteWindows();
    }

    // Adding a pair that is already in the menu moves it to the top: three calls with two
    // different pairs leave two items, the repeated one first.
    void samePairOnceOnTop()
    {
        MwVellox* window = makeWindow(true);
        window->slot_recentCmpFile("/a", "/b");
        window->slot_recentCmpFile("/c", "/d");
        window->slot_recentCmpFile("/a", "/b");
        QCOMPARE(fileItems(window), (QStringList{"/a -> /b", "/c -> /d"}));
    }

    // Every pair is kept during the run; 20 of them survive a restart.
    void twentyAfterARestart()
    {
        // Empties the stored list, so that pairs recorded by an earlier test do not add to the 25.
        VlxSetting::updataKeyValueFromDelaySets(RECENTFILE_KEY, QString());
        MwVellox* window = makeWindow(true);
        for (int i = 0; i < 25; ++i)
            window->slot_recentCmpFile(QString("/l%1").arg(i), QString("/r%1").arg(i));
        QCOMPARE(fileItems(window).size(), 25);
        delete window;  // the main window stores its recent compares as it goes
        MwVellox* next = makeWindow(true);
        // Emitted by hand in place of opening the menu; the stored pairs are then read from its
        // file compare items.
        emit next->findChild<QMenu*>("menuRecently")->aboutToShow();
        const QStringList items = fileItems(next);
        QCOMPARE(items.size(), 20);
        // The newest pair is on top, so the 20 that survive run from /l24 down to /l5, and /l0 to
        // /l4 are dropped.
        QCOMPARE(items.first(), QString("/l24 -> /r24"));
        QCOMPARE(items.last(), QString("/l5 -> /r5"));
    }

    void recentPairComparedAgain()
    {
        VlxSetting::updataKeyValueFromDelaySets(RECENTFILE_KEY, QString());
        const QString left = m_files.make("ra.txt", "a\n"), right = m_files.make("rb.txt", "b\n");
        MwVellox* window = makeWindow(true);
        // Added first so that it ends up at the bottom. After the three calls the menu reads /c,
        // the real pair, /gone, which puts the real pair at index 1.
        window->slot_recentCmpFile("/gone/x", "/gone/y");
        window->slot_recentCmpFile(left, right);
        window->slot_recentCmpFile("/c", "/d");
        window->findChild<QMenu*>("menuReceFile")->actions().at(1)->trigger();
        QTRY_COMPARE(compareWindows().size(), 1);
        // Comparing the pair again moves it from index 1 to the top without adding an item, so
        // /gone stays last for the next step.
        QCOMPARE(fileItems(window).first(), left + " -> " + right);
        QCOMPARE(fileItems(window).size(), 3);

        // Set up before the trigger, because the message is modal and holds trigger() until it is
        // answered.
        ModalAnswer ok("OK");
        window->findChild<QMenu*>("menuReceFile")->actions().last()->trigger();
        QVERIFY(ok.answered());
        QVERIFY(ok.seenText().contains("file path not exist, remove recent record!"));
        QVERIFY(!fileItems(window).contains("/gone/x -> /gone/y"));
    }

    // An untitled document is compared through a copy of ours, in the
    // program's temporary folder; a failed copy picks nothing.
    void picksOfTheTabMenu()
    {
        const QString file = m_files.make("picked.txt", "from the file\n");
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* typed = currentView(window);
        typed->setText("typed text\n");
        window->slot_selectLeftFile();
        // A left pick alone opens nothing; the window comes only once the right side is picked
        // too.
        QVERIFY(compareWindows().isEmpty());
        QVERIFY(window->openFile(file, -1, -1, -1));
        window->slot_selectRightFile();
        QTRY_COMPARE(compareWindows().size(), 1);
        CompareWin* compare = compareWindows().first();
        const QString copy = compare->findChild<QLineEdit*>("leftPath")->text();
        QCOMPARE(QFileInfo(copy).absolutePath(), getGlboalTempSaveDir());
        QVERIFY(QFileInfo(copy).fileName().startsWith("vlxtemp-"));
        QCOMPARE(readBytes(copy), QByteArray("typed text\n"));
        // Only the owner may read the copy or enter its folder, since the copy holds text the user
        // never saved.
        QCOMPARE(mode(copy), 0600);
        QCOMPARE(mode(getGlboalTempSaveDir()), 0700);
        QCOMPARE(compare->findChild<QLineEdit*>("rightPath")->text(), file);
        deleteCompareWindows();

        // Something else at the copy's name: reported, and nothing is picked.
        QFile::remove(copy);
        // The link points to a file that was never made. Writing through it would create
        // "elsewhere", so the check below that this file is still missing shows the link was not
        // followed.
        QVERIFY(QFile::link(m_files.path("elsewhere"), copy));
        // The pick takes the current document, and opening the file had made that one current.
        tabsOf(window)->setCurrentWidget(typed);
        ModalAnswer ok("OK");
        window->slot_selectLeftFile();
        QVERIFY(ok.answered());
        QVERIFY(ok.seenText().contains("could not be written"));
        QVERIFY(!QFileInfo::exists(m_files.path("elsewhere")));
        tabsOf(window)->setCurrentIndex(tabsOf(window)->count() - 1);
        QCOMPARE(getFilePathProperty(tabsOf(window)->currentWidget()), file);
        window->slot_selectRightFile();
        // The failed left pick left nothing behind, so this right pick has no partner and opens no
        // window.
        QVERIFY(compareWindows().isEmpty());
        // Removes the link itself, so that it does not stay at the copy's name in the temporary
        // folder.
        QFile::remove(copy);
    }

    void openCompareWindowsAskedAbout()
    {
        MwVellox* window = makeWindow(true);
        window->slot_compareFile();
        window->slot_compareDir();
        // Two compares were started, but compareWindows() finds only text compares, so the folder
        // compare is not in this count.
        QCOMPARE(compareWindows().size(), 1);
        {
            ModalAnswer no("No");
            // The close check is called directly, without closing the window: -1 means the close
            // is refused, 0 that it may go on.
            QCOMPARE(window->doCloseEventWork(), -1);
            QVERIFY(no.answered());
            QVERIFY(no.seenText().contains("already has child window open, close all ?"));
        }
        QCOMPARE(compareWindows().size(), 1);
        ModalAnswer yes("Yes");
        QCOMPARE(window->doCloseEventWork(), 0);
        QVERIFY(yes.answered());
        QTRY_VERIFY(compareWindows().isEmpty());
    }
};

QTEST_MAIN(TstCompareLaunch)
#include "tst_comparelaunch.moc"
