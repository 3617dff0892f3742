// The open-files dock and the tab-list popup: which rows a document gets,
// renames and removals, and how the window keeps the rows in step with its
// tabs as documents open, move, switch and close.
#include "app/ctipwin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "mainwindow/filelistmenu.h"
#include "mainwindow/filelistview.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Row = QPair<QString, QString>; // text, tooltip

static QListWidget* listOf(FileListView* view)
{
    return view->findChild<QListWidget*>("filelistWidget");
}

// Gives the rows in the order shown, so a comparison checks order and count along with the texts.
static QList<Row> rows(FileListView* view)
{
    QList<Row> found;
    QListWidget* list = listOf(view);
    for (int i = 0; i < list->count(); ++i)
        found << Row(list->item(i)->text(), list->item(i)->toolTip());
    return found;
}

// The tooltip holds the full path, which tells apart files of the same name in two folders. An
// empty string stands for no current row.
static QString currentTip(FileListView* view)
{
    QListWidgetItem* item = listOf(view)->currentItem();
    return item ? item->toolTip() : QString();
}

// A document widget as the window makes them: "newfile" -1 for a file.
static QWidget* document(int untitled = -1)
{
    // Has no parent, so the test that asks for one deletes it.
    auto* widget = new QWidget;
    widget->setProperty("newfile", untitled);
    return widget;
}

// The first tests drive m_view alone, with bare widgets in place of documents, and so pin down its
// rules for rows. The later ones leave it aside and look at the dock of a real window, found by
// dockOf(), after the window's own commands have run.
class TstFileListView : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;
    std::unique_ptr<FileListView> m_view;

    // The name may contain a folder, such as "follow/a.txt", which is made first; the files stay
    // in m_dir until the test object goes.
    QString makeFile(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        testsupport::writeBytes(path, "text\n");
        return path;
    }

    // Null while the window has no such dock, which the tests use to see that it was deleted.
    static FileListView* dockOf(MwVellox* window)
    {
        return window->findChild<FileListView*>();
    }

    static QAction* fileListAction(MwVellox* window)
    {
        return window->findChild<QAction*>("actionFileListView");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_view.reset(new FileListView);
        // Both settings decide how a new window starts, and dockPlaceAndStartState() changes them,
        // so every test begins with the list hidden and the place at 1, the value of
        // Qt::LeftDockWidgetArea.
        VlxSetting::updataKeyValueFromNumSets(SHOWFILELIST_KEY, 0);
        VlxSetting::updataKeyValueFromNumSets(FILEPOS_KEY, 1);
    }

    void cleanup()
    {
        m_view.reset();
        deleteWindows();
    }

    // A file path gets one row however many widgets show it, while untitled documents get a row
    // for each widget, because their names can be the same without being the same document.
    void oneRowPerFileTwoForSameNamedUntitled()
    {
        QWidget* a = document();
        QWidget* b = document();
        QString path = "/data/notes.txt";
        QCOMPARE(m_view->addFileItem(path, a, false), path);
        m_view->addFileItem(path, a, true);
        // Neither a repeated add nor a second widget makes a row, and the request to select, the
        // third argument, has no effect on a path listed already.
        m_view->addFileItem(path, b, true);
        QCOMPARE(rows(m_view.get()), QList<Row>({{"notes.txt", path}}));
        QVERIFY(currentTip(m_view.get()).isEmpty());

        QWidget* first = document(0);
        QWidget* second = document(0);
        QString untitled = "New 0";
        m_view->addFileItem(untitled, first, false);
        m_view->addFileItem(untitled, first, false);
        m_view->addFileItem(untitled, second, true);
        QCOMPARE(rows(m_view.get()), QList<Row>({{"notes.txt", path}, {"New 0", untitled}, {"New 0", untitled}}));
        QListWidget* list = listOf(m_view.get());
        QCOMPARE(list->currentRow(), 2);
        // The row keeps the address of its widget in UserRole, the only thing that tells two rows
        // called "New 0" apart.
        QCOMPARE(list->item(2)->data(Qt::UserRole).toULongLong(), quint64(quintptr(second)));

        // Removing the second document's record takes the first row of that name.
        m_view->delFileItem(untitled, second);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->data(Qt::UserRole).toULongLong(), quint64(quintptr(second)));
        // Its record is gone: removing it again changes nothing, the other one still removes.
        m_view->delFileItem(untitled, second);
        QCOMPARE(list->count(), 2);
        // The row goes by name and not by widget: the remaining row carries the address of second,
        // and first's record takes it away.
        m_view->delFileItem(untitled, first);
        QCOMPARE(rows(m_view.get()), QList<Row>({{"notes.txt", path}}));
        // A widget that never had the path removes nothing.
        m_view->delFileItem(path, b);
        QCOMPARE(list->count(), 1);
        // Nothing else owns these widgets. They go last, after the final call that passes one to
        // the view.
        qDeleteAll(QList<QWidget*>({a, b, first, second}));
    }

    void sameNameInTwoFolders()
    {
        QWidget* a = document();
        QWidget* b = document();
        QString one = "/one/readme.md", two = "/two/readme.md";
        m_view->addFileItem(one, a, false);
        m_view->addFileItem(two, b, false);
        QCOMPARE(rows(m_view.get()), QList<Row>({{"readme.md", one}, {"readme.md", two}}));
        m_view->delFileItem(listOf(m_view.get())->item(1));
        QCOMPARE(rows(m_view.get()), QList<Row>({{"readme.md", one}}));
        // The cast gives the null pointer the type of the item overload. A null item removes
        // nothing.
        m_view->delFileItem(static_cast<QListWidgetItem*>(nullptr));
        QCOMPARE(listOf(m_view.get())->count(), 1);
        delete a;
        delete b;
    }

    void renameMovesTheRowToTheEnd()
    {
        QWidget* a = document();
        QWidget* b = document();
        QString first = "/f/a.txt", second = "/f/b.txt";
        m_view->addFileItem(first, a, false);
        m_view->addFileItem(second, b, false);
        // Two renames that must do nothing: one to the same name, and one by a widget that is not
        // listed under the old path it gives.
        m_view->editChangeName(a, first, first);
        m_view->editChangeName(b, first, "/f/c.txt");
        QCOMPARE(rows(m_view.get()), QList<Row>({{"a.txt", first}, {"b.txt", second}}));
        QVERIFY(currentTip(m_view.get()).isEmpty());

        // A real rename takes the old row out and adds a new one at the end, which is also
        // selected.
        m_view->editChangeName(a, first, "/g/renamed.txt");
        QCOMPARE(rows(m_view.get()), QList<Row>({{"b.txt", second}, {"renamed.txt", "/g/renamed.txt"}}));
        QCOMPARE(currentTip(m_view.get()), QString("/g/renamed.txt"));
        // Path and widget have to belong together. The path is listed, but for b, so the selection
        // stays where it was.
        m_view->setCurItem(second, a);
        QCOMPARE(currentTip(m_view.get()), QString("/g/renamed.txt"));
        m_view->setCurItem(second, b);
        QCOMPARE(currentTip(m_view.get()), second);
        delete a;
        delete b;
    }

    void contextMenuClosesTheDocument()
    {
        MwVellox* window = makeWindow(true);
        window->slot_fileListView(true);
        const QString path = makeFile("menu.txt");
        QVERIFY(window->openFile(path, -1, -1, -1));
        FileListView* view = dockOf(window);
        QListWidget* list = listOf(view);
        QCOMPARE(list->count(), 1);

        // The timer's lambda uses both variables by reference, so they are declared ahead of it
        // and outlive each shot; closeFile is captured by value because the call that passed it
        // has returned by then.
        QStringList seen;
        bool menuShown = false;
        auto answerMenu = [&](bool closeFile) {
            // The menu blocks the call that shows it, so the answer is queued beforehand and runs
            // inside the menu's own event loop.
            QTimer::singleShot(0, [&, closeFile] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                menuShown = true;
                for (QAction* action : menu->actions())
                    seen << action->text();
                if (closeFile)
                    menu->actions().at(1)->trigger();
                // Without this the menu would stay open when no action was chosen, and the slot
                // would not return.
                menu->close();
            });
        };
        // Below the last row: no menu.
        answerMenu(false);
        // Three pixels above the lower edge of the list, far under its single row. The slot takes
        // positions of the view, hence the mapping from the viewport.
        view->slot_ShowPopMenu(list->viewport()->mapTo(view, QPoint(5, list->viewport()->height() - 3)));
        // No menu opened, so the queued answer is still waiting. It has to run now, or it would
        // meet the next menu and close it without choosing.
        handleQueued();
        QVERIFY(!menuShown);

        answerMenu(true);
        view->slot_ShowPopMenu(list->viewport()->mapTo(view, list->visualItemRect(list->item(0)).center()));
        QVERIFY(menuShown);
        QCOMPARE(seen, QStringList({"Show File in Explorer", "Close File"}));
        QCOMPARE(tabsOf(window)->count(), 0);
        QCOMPARE(list->count(), 0);
    }

    // One long sequence in which each step starts from the tabs the previous one left, so a step
    // cannot be moved or dropped without changing the rows expected later.
    void rowsFollowTheTabs()
    {
        MwVellox* window = makeWindow(true);
        window->asyncRestoreLastFiles();
        DraggableTabWidget* tabs = tabsOf(window);
        const QString a = makeFile("follow/a.txt");
        const QString b = makeFile("follow/b.txt");
        QVERIFY(window->openFile(a, -1, -1, -1));
        window->slot_actionNewFile_toggle(false);

        // The dock made later lists every tab once.
        window->slot_fileListView(true);
        // Asking for the dock a second time must not list the tabs again.
        window->slot_fileListView(true);
        FileListView* view = dockOf(window);
        QVERIFY(fileListAction(window)->isChecked());
        QCOMPARE(rows(view), QList<Row>({{"a.txt", a}, {"New 0", "New 0"}}));

        // Opened and created documents get a selected row; switching tabs selects theirs.
        QVERIFY(window->openFile(b, -1, -1, -1));
        QCOMPARE(currentTip(view), b);
        window->slot_actionNewFile_toggle(false);
        QCOMPARE(currentTip(view), QString("New 1"));
        tabs->setCurrentIndex(0);
        QCOMPARE(currentTip(view), a);
        // The file is open already, so the count stays at four: a.txt, New 0, b.txt and New 1.
        QVERIFY(window->openFile(a, -1, -1, -1));
        QCOMPARE(listOf(view)->count(), 4);

        // Closing a tab removes its row.
        window->slot_tabClose(0);
        QCOMPARE(rows(view), QList<Row>({{"New 0", "New 0"}, {"b.txt", b}, {"New 1", "New 1"}}));

        // A tab moved to another window takes its row along.
        MwVellox* target = makeWindow(false);
        // The target's dock is there before the move, so its row comes from the move itself and
        // not from the listing of tabs at creation.
        target->slot_fileListView(true);
        // With a.txt closed the tabs are New 0, b.txt and New 1, so index 1 is b.txt.
        window->openFileInWin(1, target, -1, false);
        QCOMPARE(rows(view), QList<Row>({{"New 0", "New 0"}, {"New 1", "New 1"}}));
        QCOMPARE(rows(dockOf(target)), QList<Row>({{"b.txt", b}}));

        // Unchecking deletes the dock; checking again lists the tabs as they are then.
        QPointer<QDockWidget> dock = qobject_cast<QDockWidget*>(view->parentWidget());
        fileListAction(window)->trigger();
        // The dock is deleted later by the event loop, so the check has to wait. view points into
        // the deleted dock from here on, and the rows are read through dockOf() again.
        QTRY_VERIFY(!dock);
        QVERIFY(!fileListAction(window)->isChecked());
        window->slot_tabClose(0);
        // New 0 was closed just before, so its name is free and is given out again. The new tab
        // stands behind New 1, and the rows follow the order of the tabs.
        window->slot_actionNewFile_toggle(false);
        fileListAction(window)->trigger();
        QCOMPARE(rows(dockOf(window)), QList<Row>({{"New 1", "New 1"}, {"New 0", "New 0"}}));
    }

    void doubleClickSwitchesOrDropsAStaleRow()
    {
        MwVellox* window = makeWindow(true);
        window->slot_fileListView(true);
        const QString a = makeFile("dbl/a.txt");
        const QString b = makeFile("dbl/b.txt");
        window->openFile(a, -1, -1, -1);
        window->openFile(b, -1, -1, -1);
        FileListView* view = dockOf(window);
        QListWidget* list = listOf(view);
        DraggableTabWidget* tabs = tabsOf(window);

        emit view->itemDoubleClicked(list->item(0));
        QCOMPARE(tabs->currentIndex(), 0);

        // The tab went without the dock knowing.
        QWidget* gone = tabs->widget(1);
        tabs->removeTab(1);
        delete gone;
        // The address kept in this row belongs to a deleted widget. The row is dropped and the
        // current tab stays.
        emit view->itemDoubleClicked(list->item(1));
        QCOMPARE(rows(view), QList<Row>({{"a.txt", a}}));
        QCOMPARE(tabs->currentIndex(), 0);
        QStringList tips;
        QList<QPointer<QWidget>> shown;
        // The tip is a window of its own, with no name to look for, so it is found by type among
        // the top-level windows.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<CTipWin*>(top)) {
                tips << top->findChild<QLabel*>()->text();
                shown << top;
                top->close();
            }
        }
        // Also makes sure that shown has an entry before first() is called on it.
        QCOMPARE(tips, QStringList({"The file no longer exists in the editor and has been automatically deleted !"}));
        QTRY_VERIFY(!shown.first());
    }

    void dockPlaceAndStartState()
    {
        MwVellox* window = makeWindow(true);
        window->initFileListDockWin();
        auto* fileDock = window->findChildren<QDockWidget*>().value(0);
        QCOMPARE(fileDock->windowTitle(), QString("File List"));
        QCOMPARE(window->dockWidgetArea(fileDock), Qt::LeftDockWidgetArea);
        QVERIFY(fileDock->isAreaAllowed(Qt::RightDockWidgetArea) && !fileDock->isAreaAllowed(Qt::BottomDockWidgetArea));

        window->addDockWidget(Qt::RightDockWidgetArea, fileDock);
        // Moving the dock stores its new place at once, without waiting for the window to close; 2
        // is the value of Qt::RightDockWidgetArea.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(FILEPOS_KEY), 2);
        window->initDirListDockWin();
        QDockWidget* dirDock = nullptr;
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            if (dock->windowTitle() == "Dir List")
                dirDock = dock;
        QVERIFY(dirDock);
        // The other dock takes the side stored for the file list, so it opens on the right as
        // well.
        QCOMPARE(window->dockWidgetArea(dirDock), Qt::RightDockWidgetArea);

        // Open at close, open again at the next start; a stored area that is no side is the left one.
        QVERIFY(window->close());
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(SHOWFILELIST_KEY), 1);
        // 8 is Qt::BottomDockWidgetArea, where this dock is not allowed.
        VlxSetting::updataKeyValueFromNumSets(FILEPOS_KEY, 8);
        deleteWindows();
        MwVellox* next = makeWindow(true);
        QVERIFY(dockOf(next));
        QCOMPARE(next->dockWidgetArea(qobject_cast<QDockWidget*>(dockOf(next)->parentWidget())),
                 Qt::LeftDockWidgetArea);
        next->slot_fileListView(false);
        QTRY_VERIFY(!dockOf(next));
        QVERIFY(next->close());
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(SHOWFILELIST_KEY), 0);
    }

    // The two counts lie on either side of the limit, 24 being the last that still gets a menu.
    void tabListPopup_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a menu up to 24 tabs") << 24;
        QTest::newRow("a list above 24") << 25;
    }

    void tabListPopup()
    {
        QFETCH(int, count);
        MwVellox* window = makeWindow(true);
        DraggableTabWidget* tabs = tabsOf(window);
        // Plain widgets are enough, since only the titles and the current index matter here.
        for (int i = 0; i < count; ++i)
            tabs->addTab(new QWidget, QString("T%1").arg(i));
        tabs->setCurrentIndex(3);

        window->on_showFileList();
        if (count <= 24) {
            auto* menu = window->findChild<QMenu*>("vx_tabmenu");
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), count);
            QCOMPARE(menu->actions().at(5)->text(), QString("T5"));
            QVERIFY(menu->actions().at(3)->isChecked());
            QVERIFY(!menu->actions().at(5)->isChecked());
            menu->actions().at(5)->trigger();
            QCOMPARE(tabs->currentIndex(), 5);
            menu->close();
        } else {
            auto* popup = window->findChild<FileListMenu*>();
            QVERIFY(popup);
            QVERIFY(popup->windowFlags() & Qt::Popup);
            auto* list = popup->findChild<QListWidget*>("listWidget");
            QCOMPARE(list->count(), count);
            // The list opens on the current tab without switching away from it; after that each
            // change of row switches the tab at once, with no need to confirm.
            QCOMPARE(list->currentRow(), 3);
            QCOMPARE(tabs->currentIndex(), 3);
            list->setCurrentRow(20);
            QCOMPARE(tabs->currentIndex(), 20);
            list->setCurrentRow(7);
            QCOMPARE(tabs->currentIndex(), 7);
            // The popup deletes itself once closed, so a guarded pointer watches it.
            QPointer<FileListMenu> guard(popup);
            popup->close();
            QTRY_VERIFY(!guard);
        }
    }
};

QTEST_MAIN(TstFileListView)
#include "tst_filelistview.moc"
