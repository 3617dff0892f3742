// Clicks on the tab bar and the tab context menu: which entries each kind of
// document and window enables, the menu applying to the clicked tab, the
// middle-button close, and the path copied to the clipboard.
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "testdocuments.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"
#include "urlcatcher.h"

#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QtTest>

using namespace testsupport;

namespace {

void hideMenu(MwVellox* window)
{
    if (auto* menu = window->findChild<QMenu*>("vx_tabmenu"))
        menu->hide();
}

} // namespace

class TstTabs : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
    }

    void cleanup()
    {
        deleteWindows();
    }

    void menuByDocument_data()
    {
        QTest::addColumn<QString>("kind");
        // Reload With Text Mode, Force Reload With Normal Text, Reload With Hex
        // Mode, the two compare entries, Reload File.
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("text file") << "file" << QList<bool>{false, false, true, true, true};
        QTest::newRow("untitled") << "untitled" << QList<bool>{false, false, false, true, false};
        QTest::newRow("block mode") << "block" << QList<bool>{false, true, true, false, true};
        QTest::newRow("quick text") << "quick" << QList<bool>{false, true, true, false, true};
        QTest::newRow("hex") << "hex" << QList<bool>{true, false, false, false, true};
    }

    void menuByDocument()
    {
        QFETCH(QString, kind);
        QFETCH(QList<bool>, enabled);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make("first.txt", "first\n"), -1, -1, -1));
        if (kind == "file")
            QVERIFY(window->openFile(m_files.make("second.txt", "second\n"), -1, -1, -1));
        else if (kind == "untitled")
            window->slot_actionNewFile_toggle(false);
        else
            addKindTab(window, kind == "block" ? BIG_TEXT_BLOCK_TYPE : kind == "quick" ? QUICK_TEXT_TYPE : HEX_TYPE,
                        m_files.path("big.bin"));
        DraggableTabWidget* tabs = tabsOf(window);
        tabs->setCurrentIndex(0);

        // The menu applies to the clicked tab, which becomes current first.
        window->slot_tabBarClicked(1);
        QCOMPARE(tabs->currentIndex(), 1);
        auto* menu = window->findChild<QMenu*>("vx_tabmenu");
        QVERIFY(menu && menu->isVisible());
        const QStringList names = {"Reload With Text Mode", "Force Reload With Normal Text", "Reload With Hex Mode",
                                   "Select Left Cmp File", "Reload File"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(tabMenuEntry(window, names[i])->isEnabled() == enabled[i], qPrintable(names[i]));
        QCOMPARE(tabMenuEntry(window, "Select Right Cmp File")->isEnabled(), enabled[3]);
        for (const char* always : {"Reload With Quick Text Mode", "Close Current Document", "Rename Current Document ",
                                   "Current Document Sava as...", "Delete This File ", "Show File in Explorer...",
                                   "Add To Favorites"})
            QVERIFY2(tabMenuEntry(window, always)->isEnabled(), always);
        QVERIFY(tabMenuEntry(window, "Cmd in Explorer...")->isEnabled());
        QCOMPARE(tabMenuEntry(window, "Locate File in Dir Window")->isEnabled(), kind != "untitled");
        hideMenu(window);
    }

    // The tab menu shows the document's folder as the open-files dock does;
    // an untitled document has none, and says so.
    void showFileInExplorer()
    {
        UrlCatcher urls({"file"});
        MwVellox* window = makeWindow(true);
        const QString path = m_files.make("shown.txt", "x\n");
        QVERIFY(window->openFile(path, -1, -1, -1));
        window->slot_tabBarClicked(0);
        tabMenuEntry(window, "Show File in Explorer...")->trigger();
        hideMenu(window);
        QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(m_files.folder())});

        window->slot_actionNewFile_toggle(false);
        window->slot_showFileInExplorer();
        QCOMPARE(urls.opened.size(), 1);
        QVERIFY(statusMessage(window).contains("is not saved in a file yet"));
    }

    // A middle click closes the tab like its close button, with the question
    // for a modified document; a left click only selects.
    void mouseButtons()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        window->slot_actionNewFile_toggle(false);
        window->slot_actionNewFile_toggle(false);
        DraggableTabWidget* tabs = tabsOf(window);
        qobject_cast<ScintillaEditView*>(tabs->widget(1))->setText("kept\n");
        QTabBar* bar = tabs->tabBar();

        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
        handleQueued();
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(tabs->count(), 3);
        auto menuShown = [window] {
            auto* menu = window->findChild<QMenu*>("vx_tabmenu");
            return menu && menu->isVisible();
        };
        QVERIFY(!menuShown());
        // A click released before the window turns to it (a quick tap) is a left click still.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        handleQueued();
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!menuShown());
        QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, bar->tabRect(2).center());
        handleQueued();
        QVERIFY(menuShown());
        hideMenu(window);

        ModalAnswer cancel("Cancel");
        QTest::mousePress(bar, Qt::MiddleButton, Qt::NoModifier, bar->tabRect(1).center());
        handleQueued();
        QTest::mouseRelease(bar, Qt::MiddleButton, Qt::NoModifier, bar->tabRect(1).center());
        QVERIFY(cancel.answered());
        QCOMPARE(tabs->count(), 3);

        QTest::mousePress(bar, Qt::MiddleButton, Qt::NoModifier, bar->tabRect(0).center());
        handleQueued();
        QTest::mouseRelease(bar, Qt::MiddleButton, Qt::NoModifier, bar->tabRect(0).center());
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("New 1"));
    }

    // Keys typed go to the current document: after an open and after a
    // switch of tabs the text view has the keyboard focus.
    void keysGoToCurrentDocument()
    {
        MwVellox* window = makeWindow(true);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->openFile(m_files.make("first-typed.txt", "one\n"), -1, -1, -1));
        QVERIFY(window->openFile(m_files.make("typed.txt", "text\n"), -1, -1, -1));
        QCOMPARE(QApplication::focusWidget(), currentView(window));
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        QCOMPARE(currentView(window)->text(), QString("abtext\n"));

        tabsOf(window)->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), viewAt(window, 0));
        QTest::keyClicks(QApplication::focusWidget(), "cd");
        QCOMPARE(viewAt(window, 0)->text(), QString("cdone\n"));
    }

    void copyPath()
    {
        MwVellox* window = makeWindow(true);
        const QString path = m_files.make("copied.txt", "x\n");
        QVERIFY(window->openFile(path, -1, -1, -1));
        window->on_copyPathToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), path);
        window->slot_actionNewFile_toggle(false);
        window->on_copyPathToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QString("New 0"));
    }
};

QTEST_MAIN(TstTabs)
#include "tst_tabs.moc"
