// Clicks on the tab bar and the tab context menu: which entries each kind of
// document and window enables, the menu applying to the clicked tab, the
// middle-button close, and the path copied to the clipboard.
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/docproperties.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QtTest>

using namespace testsupport;

namespace {

QAction* entry(MwVellox* window, const QString& text)
{
    auto* menu = window->findChild<QMenu*>("vx_tabmenu");
    if (!menu)
        return nullptr;
    for (QAction* action : menu->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A tab of another kind, with the properties its open would give it.
QWidget* addDocument(MwVellox* window, VlxDocType type, const QString& path)
{
    auto* page = new QWidget;
    setDocTypeProperty(page, type);
    setFilePathProperty(page, path);
    page->setProperty("newfile", -1);
    tabsOf(window)->addTab(page, path);
    return page;
}

void hideMenu(MwVellox* window)
{
    if (auto* menu = window->findChild<QMenu*>("vx_tabmenu"))
        menu->hide();
}

} // namespace

class TstTabs : public QObject {
    Q_OBJECT

    TestFiles m_files;


private slots:
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_files.isValid());
    }

    void cleanupTestCase()
    {
        VlxSetting::close();
    }

    void cleanup()
    {
        deleteWindows();
    }

    void menuByDocument_data()
    {
        QTest::addColumn<QString>("kind");
        // Reload With Text Mode, Force Reload With Normal Text, Reload With Hex
        // Mode, the two compare entries, Reload File, Locate File in Dir Window.
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("text file") << "file" << QList<bool>{false, false, true, true, true, true};
        QTest::newRow("untitled") << "untitled" << QList<bool>{false, false, false, true, false, false};
        QTest::newRow("block mode") << "block" << QList<bool>{false, true, true, false, true, true};
        QTest::newRow("quick text") << "quick" << QList<bool>{false, true, true, false, true, true};
        QTest::newRow("hex") << "hex" << QList<bool>{true, false, false, false, true, true};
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
            addDocument(window, kind == "block" ? BIG_TEXT_BLOCK_TYPE : kind == "quick" ? QUICK_TEXT_TYPE : HEX_TYPE,
                        m_files.path("big.bin"));
        DraggableTabWidget* tabs = tabsOf(window);
        tabs->setCurrentIndex(0);

        // The menu applies to the clicked tab, which becomes current first.
        window->slot_tabBarClicked(1);
        QCOMPARE(tabs->currentIndex(), 1);
        auto* menu = window->findChild<QMenu*>("vx_tabmenu");
        QVERIFY(menu && menu->isVisible());
        const QStringList names = {"Reload With Text Mode", "Force Reload With Normal Text", "Reload With Hex Mode",
                                   "Select Left Cmp File", "Reload File", "Locate File in Dir Window"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(entry(window, names[i])->isEnabled() == enabled[i], qPrintable(names[i]));
        QCOMPARE(entry(window, "Select Right Cmp File")->isEnabled(), enabled[3]);
        for (const char* always : {"Reload With Quick Text Mode", "Close Current Document", "Rename Current Document ",
                                   "Current Document Sava as...", "Delete This File ", "Show File in Explorer...",
                                   "Add To Favorites", "Move Out As New Window", "To Sub Win 1"})
            QVERIFY2(entry(window, always)->isEnabled(), always);
        QVERIFY(!entry(window, "To Main Win 0")->isEnabled());
        hideMenu(window);
    }

    // A window with one tab cannot give it away as a new window; a sub window
    // does not offer itself as a target.
    void menuByWindow()
    {
        MwVellox* main = makeWindow(true);
        MwVellox* sub1 = makeWindow(false);
        MwVellox* sub2 = makeWindow(false);
        Q_UNUSED(sub1);
        QCOMPARE(MwVellox::s_velloxInstances->indexOf(sub2), 2);
        sub2->slot_actionNewFile_toggle(false);
        sub2->slot_tabBarClicked(0);
        QVERIFY(!entry(sub2, "Move Out As New Window")->isEnabled());
        QVERIFY(!entry(sub2, "To Sub Win 2")->isEnabled());
        for (const char* target : {"To Main Win 0", "To Sub Win 1", "To Sub Win 3"})
            QVERIFY2(entry(sub2, target)->isEnabled(), target);
        hideMenu(sub2);

        main->slot_actionNewFile_toggle(false);
        main->slot_actionNewFile_toggle(false);
        main->slot_tabBarClicked(0);
        QVERIFY(entry(main, "Move Out As New Window")->isEnabled());
        QVERIFY(!entry(main, "To Main Win 0")->isEnabled());
        hideMenu(main);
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
        QVERIFY(!window->findChild<QMenu*>("vx_tabmenu") || !window->findChild<QMenu*>("vx_tabmenu")->isVisible());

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
