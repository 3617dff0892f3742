// The folder dock: one level per listing (hidden folders in, hidden files and
// links out), reload and locate, deletion, the stored roots of "rsdirhl",
// and what may happen to the tree while a big folder is being listed.
#include "app/filenamecodec.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "mainwindow/dirlistview.h"
#include "bytenametrees.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

// Column 0 data that is true once a folder's own level has been read. It tells an empty listed
// folder from one not yet listed, as both have no children. The tests read and also set it, so it
// must be the role the view uses.
static const int LISTED_ROLE = Qt::UserRole + 1;

// One level only and in tree order, so comparing the result also checks the sorting.
static QStringList childNames(QTreeWidgetItem* item)
{
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
        names << item->child(i)->text(0);
    return names;
}

// Roots are compared by tooltip, which holds the full path, while the item text is only the
// folder's name. A folder opened twice appears twice.
static QStringList rootPaths(QTreeWidget* tree)
{
    QStringList paths;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        paths << tree->topLevelItem(i)->toolTip(0);
    return paths;
}

// Finds a direct child by its exact name, case included. Null means there is none, which
// deletion() takes as the sign that the item has left the tree.
static QTreeWidgetItem* child(QTreeWidgetItem* item, const QString& name)
{
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == name)
            return item->child(i);
    return nullptr;
}

static QString status(MwVellox* window)
{
    return window->statusBar()->currentMessage();
}

// Numbers are padded to five digits, so that order by name is order by number: with 20,000 files
// the first is f00000 and the last f19999.
static void makeFiles(const QString& folder, const QString& prefix, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(QString("%1/%2%3").arg(folder, prefix).arg(i, 5, 10, QChar('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

// The tests call the view's slots directly and read the results from the tree, the status bar and
// the disk. The window, view and tree pointers belong to the current window; each test gets new
// ones from init(), and a test that replaces the window must set all three again.
class TstDirListView : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    // Fixtures of all tests stay here side by side until the test object goes, so a test that
    // changes its fixture needs a folder name of its own.
    QTemporaryDir m_dir;
    QString m_big;        // 20,000 files
    QString m_bigFolders; // 20,000 sub-folders
    MwVellox* m_window = nullptr;
    DirListView* m_view = nullptr;
    QTreeWidget* m_tree = nullptr;

    QString path(const QString& relative) const
    {
        return m_dir.filePath(relative);
    }

    // A tree on disk: folders (one hidden), files (one hidden), links to both.
    QString makeFixture(const QString& name)
    {
        const QString top = path(name);
        QDir().mkpath(top + "/Beta/deep");
        QDir().mkpath(top + "/alpha");
        QDir().mkpath(top + "/.cache");
        for (const char* file : {"/b.txt", "/A.txt", "/.profile", "/Beta/inner.txt", "/Beta/deep/x.txt"})
            testsupport::writeBytes(top + file, "x");
        // The two links must not be listed. Of the eight names at the top, five show up: .cache,
        // alpha, Beta, A.txt and b.txt. Later tests rely on that count of 5.
        QFile::link(top + "/b.txt", top + "/link.txt");
        QFile::link(top + "/alpha", top + "/linkdir");
        return top;
    }

    // The folder is taken by value because openDir() rewrites backslashes in the string it is
    // given; the copy lets tests pass constants and temporaries. Index -1 adds the root at the
    // end.
    QTreeWidgetItem* open(QString folder, int index = -1, bool expand = true)
    {
        return m_view->openDir(folder, index, expand);
    }

    // The dock must be set up before the view is looked up. Where stored roots are restored the
    // window brings the dock itself, so that test does not use this helper for its second window.
    void openWindow()
    {
        m_window = makeWindow(true);
        m_window->initDirListDockWin();
        m_view = m_window->findChild<DirListView*>();
        m_tree = m_view->findChild<QTreeWidget*>("dirTreeWidget");
    }

private slots:
    void initTestCase()
    {
        FileNameCodec::install();
        QVERIFY(m_dir.isValid());
        // The two big folders are made once for the whole run because they are slow to make.
        // duringListing() needs exactly 20,000 entries in each, so a row that removes one has to
        // put it back.
        m_big = path("big");
        makeFiles(m_big, "f", 20000);
        m_bigFolders = path("bigfolders");
        QDir().mkpath(m_bigFolders);
        for (int i = 0; i < 20000; ++i)
            QVERIFY(QDir().mkdir(QString("%1/d%2").arg(m_bigFolders).arg(i, 5, 10, QChar('0'))));
    }

    // Both settings are reset before the window is made, so the dock starts without roots whatever
    // an earlier test stored.
    void init()
    {
        VlxSetting::updataKeyValueFromNumSets(RSDIR_KEY, 0);
        QStringList none;
        VlxSetting::updataKeyValueStringListFromDelay(RSDIRHL_KEY, none);
        openWindow();
    }

    void cleanup()
    {
        deleteWindows();
    }

    void listsOneLevelAtATime()
    {
        const QString top = makeFixture("level");
        QTreeWidgetItem* root = open(top);
        QVERIFY(root);
        QCOMPARE(root->text(0), QString("level"));
        QCOMPARE(root->toolTip(0), top);
        QVERIFY(root->isExpanded());
        QCOMPARE(root->data(0, LISTED_ROLE).toBool(), true);
        QCOMPARE(status(m_window), QString("Load Dir %1 Finished .").arg(top));

        // Folders first, then files, each by name without case; no links, no hidden files.
        QCOMPARE(childNames(root), QStringList({".cache", "alpha", "Beta", "A.txt", "b.txt"}));
        QList<int> types;
        for (int i = 0; i < root->childCount(); ++i)
            types << root->child(i)->type();
        // Type 1001 is a folder and 1000 a file; the three folders come before the two files, as
        // in the names above.
        QCOMPARE(types, QList<int>({1001, 1001, 1001, 1000, 1000}));
        QTreeWidgetItem* beta = child(root, "Beta");
        QCOMPARE(beta->toolTip(0), top + "/Beta");
        QCOMPARE(beta->childCount(), 0);
        // Beta has content on disk but no child items yet. The forced indicator keeps it
        // expandable, and expanding it is what triggers its listing.
        QCOMPARE(beta->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QVERIFY(!beta->data(0, LISTED_ROLE).toBool());

        // Expanding lists that folder only.
        beta->setExpanded(true);
        // Lets queued calls run before the children are read, in case the expansion only queued
        // the listing.
        handleQueued();
        QCOMPARE(childNames(beta), QStringList({"deep", "inner.txt"}));
        // "deep" is shown as an entry of Beta, but its own content has not been read.
        QCOMPARE(child(beta, "deep")->childCount(), 0);
        QCOMPARE(child(beta, "inner.txt")->toolTip(0), top + "/Beta/inner.txt");
    }

    void emptyFoldersAndSpecialRoots()
    {
        const QString onlyHidden = path("outer/onlyhidden");
        QDir().mkpath(onlyHidden);
        // The folder is not empty on disk, yet it counts as empty in the tree because hidden files
        // are left out.
        testsupport::writeBytes(onlyHidden + "/.secret", "x");
        QTreeWidgetItem* folder = child(open(path("outer")), "onlyhidden");
        // True means the folder was handled, even when there was nothing to add.
        QVERIFY(m_view->loadChildItem(folder));
        QCOMPARE(folder->childCount(), 0);
        QCOMPARE(status(m_window), QString("Dir %1 is empty !").arg(onlyHidden));
        // Listed already: asking again only repeats the notice.
        m_window->showMessage("other", 0);
        QVERIFY(m_view->loadChildItem(folder));
        QCOMPARE(status(m_window), QString("Dir %1 is empty !").arg(onlyHidden));

        QString slash = "/";
        QTreeWidgetItem* top = m_view->openDir(slash, -1, false);
        QVERIFY(top);
        // The path "/" has no last name part to show, so the root's text is the path itself. It is
        // listed at once but stays collapsed, as the last argument asks.
        QCOMPARE(top->text(0), QString("/"));
        QVERIFY(top->childCount() > 0);
        QVERIFY(!top->isExpanded());

        // Backslashes become slashes in the caller's string too; a second open is a second root.
        QString again = QString(onlyHidden).replace('/', '\\');
        QVERIFY(m_view->openDir(again, -1, true));
        QCOMPARE(again, onlyHidden);
        QCOMPARE(rootPaths(m_tree), QStringList({path("outer"), "/", onlyHidden}));

        QString missing = path("missing");
        QVERIFY(!m_view->openDir(missing, -1, true));
        // The notice shown at the start of loading is still there; the failure adds no root and
        // returns null.
        QCOMPARE(status(m_window), QString("Loading Dir %1").arg(missing));
        QCOMPARE(m_tree->topLevelItemCount(), 3);
    }

    void doubleClickOpensFileOrListsFolder()
    {
        const QString top = makeFixture("dbl");
        QTreeWidgetItem* root = open(top);
        m_view->on_itemDoubleClicked(child(root, "A.txt"), 0);
        // The window starts without a tab, so the only one is the file just opened.
        QCOMPARE(tabsOf(m_window)->count(), 1);
        QCOMPARE(tabsOf(m_window)->currentWidget()->property("filePath").toString(), top + "/A.txt");
        QTreeWidgetItem* alpha = child(root, "alpha");
        m_view->on_itemDoubleClicked(alpha, 0);
        // A double click on a folder lists it and opens no document; alpha has no entries, so the
        // empty notice follows.
        QVERIFY(alpha->data(0, LISTED_ROLE).toBool());
        QCOMPARE(status(m_window), QString("Dir %1 is empty !").arg(top + "/alpha"));
    }

    // Names that are not UTF-8 are listed, shown and opened by their bytes;
    // the links named as their decoded twins stay out like every link.
    void namesByTheirBytes()
    {
        using bytenames::Trees;
        const Trees trees;
        QTreeWidgetItem* root = open(Trees::read(trees.tree));
        QStringList names = childNames(root);
        // Both lists are sorted because only the set of names matters here, not their order in the
        // tree.
        names.sort();
        QStringList expected;
        // The bytes ef bf bd are the UTF-8 form of U+FFFD, the character a lossy decoding puts in
        // place of a bad byte. "b\xff.txt" and "b\xef\xbf\xbd.txt" would then become one name, so
        // finding both shows that the bytes were kept apart.
        for (const char* name : {"bad\xff", "a\xff.txt", "b\xff.txt", "b\xef\xbf\xbd.txt", "c\xff.txt"})
            expected << Trees::read(name);
        expected.sort();
        QCOMPARE(names, expected);

        QTreeWidgetItem* bad = child(root, Trees::read("bad\xff"));
        // The readable form \xFF is made by the delegate for display only. The item text keeps the
        // exact name, which is why child() can find it with the name read from bytes.
        QCOMPARE(static_cast<QStyledItemDelegate*>(m_tree->itemDelegate())->displayText(bad->text(0), QLocale()),
                 QString("bad\\xFF"));
        bad->setExpanded(true);
        handleQueued();
        QCOMPARE(childNames(bad), QStringList{"inner.txt"});

        m_view->on_itemDoubleClicked(child(bad, "inner.txt"), 0);
        m_view->on_itemDoubleClicked(child(root, Trees::read("a\xff.txt")), 0);
        QCOMPARE(tabsOf(m_window)->count(), 2);
        // The two texts differ, so they show that each double click opened the file with exactly
        // those bytes in its path.
        QCOMPARE(viewAt(m_window, 0)->text(), QString("needle inside tree\n"));
        QCOMPARE(currentView(m_window)->text(), QString("needle a-ff tree\n"));
        QCOMPARE(currentView(m_window)->property("filePath").toString(), Trees::read(trees.tree + "/a\xff.txt"));
    }

    void reloadKeepsSelection_data()
    {
        QTest::addColumn<bool>("removeDeep");
        QTest::addColumn<QString>("selected");
        QTest::newRow("chain still there") << false << "x.txt";
        QTest::newRow("a folder of the chain gone") << true << "";
    }

    void reloadKeepsSelection()
    {
        QFETCH(bool, removeDeep);
        QFETCH(QString, selected);
        const QString top = makeFixture(QString("reload%1").arg(removeDeep));
        const QString other = makeFixture(QString("reloadother%1").arg(removeDeep));
        // The same other folder is opened before and after top. The reload therefore has to put
        // the new root back at index 1 and leave two equal neighbours alone.
        open(other);
        QTreeWidgetItem* root = open(top);
        open(other);
        QTreeWidgetItem* beta = child(root, "Beta");
        m_view->loadChildItem(beta);
        QTreeWidgetItem* deep = child(beta, "deep");
        m_view->loadChildItem(deep);
        QTreeWidgetItem* x = child(deep, "x.txt");
        m_tree->setCurrentItem(x);
        // Made after the listing, so it can appear only if the reload reads the folder again.
        testsupport::writeBytes(top + "/new.txt", "n");
        if (removeDeep)
            QVERIFY(QDir(top + "/Beta/deep").removeRecursively());

        // The item is a file three levels down, but the reload covers the whole root it belongs
        // to.
        m_view->on_reloadSelDir(x);
        QCOMPARE(rootPaths(m_tree), QStringList({other, top, other}));
        // The reload replaces the root item, so root, beta, deep and x must not be used from here
        // on.
        QTreeWidgetItem* fresh = m_tree->topLevelItem(1);
        QVERIFY(!fresh->isHidden());
        QVERIFY(childNames(fresh).contains("new.txt"));
        QTreeWidgetItem* current = m_tree->currentItem();
        // The selection is found again by walking the same chain of folders. When "deep" is gone
        // nothing is selected, not even the nearest folder that still exists.
        QCOMPARE(current ? current->text(0) : QString(), selected);
        if (current)
            QCOMPARE(current->toolTip(0), top + "/Beta/deep/x.txt");

        // A root whose folder went away is removed, not replaced.
        QVERIFY(QDir(top).removeRecursively());
        m_view->on_reloadSelDir(fresh);
        QCOMPARE(rootPaths(m_tree), QStringList({other, other}));
    }

    // A "+" after the name means the folder is listed before the deletion, a "-" that the file is
    // removed from disk before it. An empty message means the status bar must not change.
    void deletion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("itemStays");
        QTest::addColumn<bool>("onDisk");
        QTest::newRow("file") << "A.txt" << "" << false << false;
        // The tree knows no children of a folder never listed, so the attempt fails on the disk,
        // where Beta is not empty. Once listed, the same folder is refused with the other message.
        QTest::newRow("folder with content, never listed") << "Beta" << "Delete Dir %1 failed !" << true << true;
        QTest::newRow("listed folder with children") << "Beta+" << "Dir %1 Not Empty. Can't delete it !" << true << true;
        QTest::newRow("empty folder") << "alpha" << "" << false << false;
        QTest::newRow("file already gone") << "b.txt-" << "" << true << false;
    }

    void deletion()
    {
        QFETCH(QString, item);
        QFETCH(QString, message);
        QFETCH(bool, itemStays);
        QFETCH(bool, onDisk);
        // The row name without spaces and commas gives each row its own folder on disk.
        const QString top = makeFixture("del" + QString(QTest::currentDataTag()).remove(' ').remove(','));
        QTreeWidgetItem* root = open(top);
        const bool listFirst = item.endsWith('+');
        const bool goneFirst = item.endsWith('-');
        item.remove('+').remove('-');
        QTreeWidgetItem* target = child(root, item);
        // Copied now, because the item may be gone after the deletion while its path is still
        // needed for the checks.
        const QString targetPath = target->toolTip(0);
        if (listFirst)
            m_view->loadChildItem(target);
        if (goneFirst)
            QVERIFY(QFile::remove(targetPath));
        // A known text in the status bar makes "no message" testable: it must still read "before"
        // afterwards.
        m_window->showMessage("before", 0);

        m_view->on_deleteSelFile(target);
        QCOMPARE(child(root, item) != nullptr, itemStays);
        QCOMPARE(QFileInfo::exists(targetPath), onDisk);
        QCOMPARE(status(m_window), message.isEmpty() ? QString("before") : message.arg(targetPath));
    }

    // Any item stands for its root: closing from a file inside Beta removes the whole root from
    // the tree and leaves the disk alone. A null item changes nothing.
    void closeDirClosesTheWholeRoot()
    {
        const QString top = makeFixture("close");
        const QString other = makeFixture("closeother");
        QTreeWidgetItem* root = open(top);
        open(other);
        QTreeWidgetItem* beta = child(root, "Beta");
        m_view->loadChildItem(beta);
        m_view->closeDir(child(beta, "inner.txt"));
        QCOMPARE(rootPaths(m_tree), QStringList({other}));
        QVERIFY(QFileInfo::exists(top + "/Beta/inner.txt"));
        m_view->closeDir(nullptr);
        QCOMPARE(m_tree->topLevelItemCount(), 1);
    }

    // "roots" is the number of top-level items after the call. It is 2 where the file is not in
    // the tree yet, since its folder then opens as a second root beside the first.
    void locateFile_data()
    {
        QTest::addColumn<bool>("openRoot");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("roots");
        QTest::addColumn<QString>("selected");
        QTest::newRow("under no root: its folder opens") << false << "Beta/deep/x.txt" << 1 << "x.txt";
        QTest::newRow("in a listed root: the chain expands") << true << "Beta/deep/x.txt" << 1 << "x.txt";
        QTest::newRow("hidden: folder opens, nothing selected") << true << "Beta/.hidden" << 2 << "";
        // "inner.txt" is in the tree and is the start of "inner.txt.bak", so a match by the
        // beginning of the path would select the wrong file.
        QTest::newRow("a file named like its start is not opened") << true << "Beta/inner.txt.bak" << 2 << "inner.txt.bak";
    }

    void locateFile()
    {
        QFETCH(bool, openRoot);
        QFETCH(QString, file);
        QFETCH(int, roots);
        QFETCH(QString, selected);
        // The number is the code of the row name's first letter, for example 117 for "u", so the
        // four rows must start with different letters to get different folders.
        const QString top = makeFixture("locate" + QString::number(QTest::currentDataTag()[0]));
        if (openRoot) {
            QTreeWidgetItem* root = open(top, -1, false);
            // Beta is listed but "deep" is not, so the row for x.txt needs a further listing on
            // the way down.
            m_view->loadChildItem(child(root, "Beta"));
        }
        // Made after the root was listed, so the tree does not know it yet.
        testsupport::writeBytes(top + "/Beta/.hidden", "h");
        testsupport::writeBytes(top + "/Beta/inner.txt.bak", "b");
        QString target = top + "/" + file;

        m_view->openFileDir(target);
        QCOMPARE(m_tree->topLevelItemCount(), roots);
        // Locating a file only selects it in the tree and opens no document.
        QCOMPARE(tabsOf(m_window)->count(), 0);
        QTreeWidgetItem* current = m_tree->currentItem();
        QCOMPARE(current ? current->text(0) : QString(), selected);
        if (current) {
            QCOMPARE(current->toolTip(0), target);
            for (QTreeWidgetItem* up = current->parent(); up; up = up->parent())
                QVERIFY(up->isExpanded());
            // With a file selected the result is the folder that holds it; with a folder selected,
            // as in the next step, it is that folder itself.
            QCOMPARE(m_view->getCurrentSelectDirPath(), QFileInfo(target).absolutePath());
            m_tree->setCurrentItem(current->parent());
            QCOMPARE(m_view->getCurrentSelectDirPath(), current->parent()->toolTip(0));
        }
    }

    // The empty strings stand for separators, whose action text is empty. Only a folder offers
    // "Find in Dir", and the delete entry names the kind of item.
    void contextMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("nothing under the cursor") << "" << QStringList({"Open Dir"});
        QTest::newRow("folder") << "Beta"
                                << QStringList({"Open Dir", "Close Dir", "Reload Dir", "", "Delete Dir", "",
                                                "Find in Dir", "Cmd in Explorer...", "Show File in Explorer"});
        QTest::newRow("file") << "A.txt"
                              << QStringList({"Open Dir", "Close Dir", "Reload Dir", "", "Delete File", "",
                                              "Cmd in Explorer...", "Show File in Explorer"});
    }

    void contextMenu()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, entries);
        QTreeWidgetItem* root = open(makeFixture("menu" + item));
        // A point close to the lower edge, below the few rows of the tree, has no item under it.
        QPoint at(5, m_tree->viewport()->height() - 5);
        if (!item.isEmpty())
            at = m_tree->visualItemRect(child(root, item)).center();
        // Item rectangles are in viewport coordinates, while the slot is given a point in the
        // view's own.
        at = m_tree->viewport()->mapTo(m_view, at);

        QStringList seen;
        QString name;
        // The slot does not return while the menu is open, so the menu is read and answered from a
        // timer that fires in the menu's own event loop.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            name = menu->objectName();
            for (QAction* action : menu->actions())
                seen << action->text();
            // Close Dir acts on the item under the cursor.
            if (!item.isEmpty())
                menu->actions().at(1)->trigger();
            // Without this the menu would stay open and the slot below would not return.
            menu->close();
        });
        m_view->on_ShowPopMenu(at);
        QCOMPARE(name, QString("vx_frmenu"));
        QCOMPARE(seen, entries);
        // Close Dir has removed the only root; where no item was under the cursor nothing was
        // triggered and the root stays.
        QCOMPARE(m_tree->topLevelItemCount(), item.isEmpty() ? 1 : 0);
    }

    void rootsRestoredInOrderAtNextStart()
    {
        // Opened as C, A, B, which is not the order by name, so the stored list shows that the
        // order of opening is kept.
        const QString c = makeFixture("rC"), a = makeFixture("rA"), b = makeFixture("rB");
        VlxSetting::updataKeyValueFromNumSets(RSDIR_KEY, 1);
        // init() made its window while restoring was off, so a new one is made under the changed
        // setting.
        deleteWindows();
        openWindow();
        open(c);
        open(a);
        open(b);
        QPointer<MwVellox> first = m_window;
        QVERIFY(m_window->close());
        QStringList stored;
        VlxSetting::getKeyValueStringListFromDelay(RSDIRHL_KEY, stored);
        QCOMPARE(stored, QStringList({c, a, b}));
        // The closed window is deleted a little later; the next one is made only after it has
        // gone.
        QTRY_VERIFY(!first);

        // One stored folder disappears between the two runs; it is skipped at the restore and the
        // others keep their order.
        QVERIFY(QDir(a).removeRecursively());
        // Only makeWindow() is called here: the view has to exist because roots were stored,
        // without the dock being asked for.
        m_window = makeWindow(true);
        m_view = m_window->findChild<DirListView*>();
        QVERIFY(m_view);
        m_tree = m_view->findChild<QTreeWidget*>("dirTreeWidget");
        QCOMPARE(rootPaths(m_tree), QStringList({c, b}));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!m_tree->topLevelItem(i)->isExpanded());
            // Restored roots are already listed, with the five entries of a fixture, but they are
            // left collapsed.
            QVERIFY(m_tree->topLevelItem(i)->data(0, LISTED_ROLE).toBool());
            QCOMPARE(m_tree->topLevelItem(i)->childCount(), 5);
        }

        // Restore off, or the dock hidden: nothing is stored.
        m_window->findChild<QDockWidget*>()->close();
        QVERIFY(m_window->close());
        VlxSetting::getKeyValueStringListFromDelay(RSDIRHL_KEY, stored);
        // Restoring is still on at this point, so the hidden dock alone decides. The list read
        // before held three paths, and now it must come back empty.
        QCOMPARE(stored, QStringList());
    }

    // Work done from inside the turns the listing gives the event loop.
    void duringListing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("action");
        QTest::newRow("close the root being listed (files)") << "files" << "close root";
        QTest::newRow("close the root being listed (folders)") << "folders" << "close root";
        QTest::newRow("close another root") << "files" << "close other";
        QTest::newRow("delete an entry already listed") << "files" << "delete entry";
        QTest::newRow("reload is refused") << "files" << "reload";
        QTest::newRow("a second listing is refused") << "folders" << "expand other";
        QTest::newRow("open a folder is refused") << "files" << "open dir";
        QTest::newRow("close the window") << "files" << "close window";
        QTest::newRow("window deleted") << "folders" << "delete window";
    }

    // The action runs from a timer while loadChildItem() is still filling the big root, because
    // the listing lets the event loop run in between. The return value tells whether the item
    // still exists afterwards.
    void duringListing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, action);
        const QString big = folder == "files" ? m_big : m_bigFolders;
        // remove() changes the string itself, so from here on the action has no spaces: "close
        // root" is compared as "closeroot" below.
        const QString small = makeFixture("small" + action.remove(' '));
        QTreeWidgetItem* other = open(small, -1, false);
        QTreeWidgetItem* otherBeta = child(other, "Beta");
        // The big root is built by hand, with the folder type, the path as tooltip and the listed
        // mark off. That way the test holds the item before its listing starts and can act on it
        // halfway.
        m_tree->addTopLevelItem(new QTreeWidgetItem(1001));
        QTreeWidgetItem* bare = m_tree->topLevelItem(1);
        bare->setToolTip(0, big);
        bare->setData(0, LISTED_ROLE, false);
        // Becomes null when the window is deleted, which the plain m_window pointer does not.
        QPointer<MwVellox> window = m_window;

        int seenChildren = -1;
        // Starts as true, so that false afterwards proves close() was called and refused.
        bool closed = true;
        QTimer::singleShot(0, [&] {
            seenChildren = bare->childCount();
            if (action == "closeroot")
                m_view->closeDir(bare);
            else if (action == "closeother")
                m_view->closeDir(other);
            else if (action == "deleteentry")
                m_view->on_deleteSelFile(bare->child(0));
            else if (action == "reload")
                m_view->on_reloadSelDir(other);
            else if (action == "expandother")
                m_view->on_expandItem(otherBeta);
            else if (action == "opendir")
                open(small);
            else if (action == "closewindow")
                closed = m_window->close();
            else
                delete m_window;
        });
        const bool kept = m_view->loadChildItem(bare);
        // Shows that the action really ran in the middle: some entries were there, but not all
        // 20,000. The value is still -1 if the timer did not fire during the listing.
        QVERIFY2(seenChildren > 0 && seenChildren < 20000, qPrintable(QString::number(seenChildren)));

        // Returns at once, because the view, the tree and all items went with the window.
        if (action == "deletewindow") {
            QVERIFY(!kept);
            QVERIFY(!window);
            return;
        }
        if (action == "closeroot") {
            // The item was deleted during its own listing, so the listing has to stop without
            // touching it and report false.
            QVERIFY(!kept);
            QCOMPARE(rootPaths(m_tree), QStringList({small}));
        } else if (action == "closewindow") {
            // The close waits for the cancelled listing; the folder is left unlisted.
            QVERIFY(kept);
            // close() is refused while the listing is active, and the window then goes by itself
            // once the listing has ended. The item is checked before the wait, as it is deleted
            // with the window.
            QVERIFY(!closed);
            // A cancelled listing leaves no partial content: the entries added so far are removed
            // and the listed mark stays off, so the folder can be listed again.
            QCOMPARE(bare->childCount(), 0);
            QVERIFY(!bare->data(0, LISTED_ROLE).toBool());
            QVERIFY(testsupport::waitFor([&] { return !window; }));
            return;
        } else if (action == "deleteentry") {
            // The deleted entry was the first, f00000. The listing goes on without it and does not
            // add it again, which leaves 19,999 items starting with f00001.
            QVERIFY(kept);
            QCOMPARE(bare->childCount(), 19999);
            QCOMPARE(bare->child(0)->text(0), QString("f00001"));
            QVERIFY(!QFileInfo::exists(m_big + "/f00000"));
            // Puts the file back, because the rows that follow expect 20,000 entries in this
            // shared folder.
            QVERIFY(testsupport::writeBytes(m_big + "/f00000", ""));
        } else {
            // The remaining actions must not disturb the listing: it runs to the end, and the last
            // entry is number 19999.
            QVERIFY(kept);
            QCOMPARE(bare->childCount(), 20000);
            QCOMPARE(bare->child(19999)->text(0), folder == "files" ? QString("f19999") : QString("d19999"));
            if (action == "closeother") {
                QCOMPARE(rootPaths(m_tree), QStringList({big}));
            } else {
                // The refused actions change nothing: opening a folder adds no third root, and
                // Beta in the other root stays unlisted.
                QCOMPARE(m_tree->topLevelItemCount(), 2);
                QCOMPARE(otherBeta->childCount(), 0);
            }
            // Closing another root is allowed during a listing, so only the three refused actions
            // leave the busy notice.
            if (action != "closeother")
                QCOMPARE(status(m_window), QString("busying ..."));
        }
        // Nothing is left busy: the next listing runs.
        QTreeWidgetItem* again = open(small);
        QVERIFY(again);
        // The five visible entries of a fixture show that this listing ran in full.
        QCOMPARE(again->childCount(), 5);
    }
};

QTEST_MAIN(TstDirListView)
#include "tst_dirlistview.moc"
