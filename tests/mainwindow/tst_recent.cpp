// Recent files and favourites: the order, de-duplication and limit of the
// recent list and its menu, items that open their file, Clear History, the
// favourites with their limit, manager and OpenAll, and what is stored.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "mainwindow/favoritesfileview.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

using namespace testsupport;

namespace {

QStringList itemTexts(MwVellox* window, const char* menuName)
{
    QStringList texts;
    for (QAction* item : window->findChild<QMenu*>(menuName)->actions())
        texts << item->text();
    return texts;
}

QStringList recentItems(MwVellox* window)
{
    return itemTexts(window, "menuRecene_File");
}

// The favourites menu without its two fixed items.
QStringList favoriteItems(MwVellox* window)
{
    return itemTexts(window, "menuFavorites").mid(2);
}

void showMenu(MwVellox* window, const char* menuName)
{
    emit window->findChild<QMenu*>(menuName)->aboutToShow();
}

} // namespace

class TstRecent : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

    QString closedFile(MwVellox* window, const QString& name)
    {
        const QString path = m_files.path(name);
        if (!QFileInfo::exists(path))
            m_files.make(name, "text\n");
        if (!window->openFile(path, -1, -1, -1))
            return QString();
        window->slot_actionClose(false);
        return path;
    }

private slots:
    void initTestCase()
    {
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 0);
        QVERIFY(m_files.isValid());
        QDir::setCurrent(m_files.folder());
    }

    void init()
    {
        VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, QString());
        VlxSetting::updataKeyValueFromDelayNumSets(CLEAROPENFILE_KEY, 0);
        MwVellox::s_FavoritesFileList.clear();
    }

    void cleanup() { deleteWindows(); }

    // The first close in a window whose menu never showed loads the stored
    // list (empty parts and repeats dropped) and puts the file on top; a file
    // closed again moves to the top; untitled documents are no paths; the
    // list keeps 15; the stored form is the list joined by "|".
    void recentList()
    {
        VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, "/x/a||/x/b|/x/a|");
        MwVellox* window = makeWindow(true);
        const QString first = closedFile(window, "first.txt");
        QVERIFY(!first.isEmpty());
        QCOMPARE(recentItems(window), (QStringList{first, "/x/a", "/x/b"}));

        const QString second = closedFile(window, "second.txt");
        QCOMPARE(closedFile(window, "first.txt"), first);
        QCOMPARE(recentItems(window), (QStringList{first, second, "/x/a", "/x/b"}));

        window->slot_actionNewFile_toggle(false);
        window->slot_actionClose(false);
        window->dealRecentFileMenuWhenColseFile("/y/dir\\file.txt");
        QCOMPARE(recentItems(window), (QStringList{"/y/dir/file.txt", first, second, "/x/a", "/x/b"}));

        QStringList expected;
        for (int i = 0; i < 16; ++i) {
            const QString path = QString("/z/%1").arg(i);
            window->dealRecentFileMenuWhenColseFile(path);
            expected.prepend(path);
        }
        expected = expected.mid(0, 15);
        QCOMPARE(recentItems(window), expected);
        for (QAction* item : window->findChild<QMenu*>("menuRecene_File")->actions())
            QCOMPARE(item->objectName(), item->text());

        window->saveReceneOpenFile();
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(RECENTOPENFILE_KEY), expected.join('|'));
        VlxSetting::updataKeyValueFromDelayNumSets(CLEAROPENFILE_KEY, 1);
        window->saveReceneOpenFile();
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(RECENTOPENFILE_KEY), QString());
    }

    // An item opens its file; an item whose file is gone leaves the menu.
    void openFromItem()
    {
        const QString present = m_files.make("present.txt", "here\n");
        VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, present + "|" + m_files.path("gone.txt"));
        MwVellox* window = makeWindow(true);
        showMenu(window, "menuRecene_File");
        QList<QAction*> items = window->findChild<QMenu*>("menuRecene_File")->actions();
        QCOMPARE(items.size(), 2);
        items[0]->trigger();
        QCOMPARE(getFilePathProperty(tabsOf(window)->currentWidget()), present);
        {
            ModalAnswer ok("OK");
            items[1]->trigger();
            QVERIFY(ok.answered());
        }
        handleQueued();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(recentItems(window), QStringList{present});
    }

    // Yes empties the list, menu and store; No keeps them; both clean old copies.
    void clearHistory_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Yes") << "Yes";
        QTest::newRow("No") << "No";
    }

    void clearHistory()
    {
        QFETCH(QString, answer);
        VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, "/x/a|/x/b");
        MwVellox* window = makeWindow(true);
        showMenu(window, "menuRecene_File");
        QVERIFY(QDir().mkpath(getGlboalTempSaveDir()));
        const QString old = getGlboalTempSaveDir() + "/bak_notes.txt-2020-01-01-10-00-00";
        QVERIFY(writeBytes(old, "old"));
        {
            ModalAnswer reply(answer);
            window->slot_clearHistoryOpenList();
            QVERIFY(reply.answered());
        }
        const bool cleared = answer == "Yes";
        const QStringList kept{"/x/a", "/x/b"};
        QCOMPARE(recentItems(window), cleared ? QStringList() : kept);
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(RECENTOPENFILE_KEY), cleared ? QString() : QString("/x/a|/x/b"));
        QVERIFY(!QFileInfo::exists(old));
    }

    // Adding before the menu ever showed keeps the stored favourites; untitled
    // documents and repeats are refused; the 20th favourite gets its item only
    // when the menu is rebuilt, and a 21st is refused with a notice.
    void favoritesAdd()
    {
        VlxSetting::updataKeyValueFromDelaySets(FAVSFILE_KEY, "/f/one||/f/two");
        MwVellox* window = makeWindow(true);
        const QString path = m_files.make("fav.txt", "fav\n");
        QVERIFY(window->openFile(path, -1, -1, -1));
        window->on_addToFavorites();
        window->on_addToFavorites();
        QCOMPARE(MwVellox::s_FavoritesFileList, (QStringList{"/f/one", "/f/two", path}));
        QCOMPARE(favoriteItems(window), MwVellox::s_FavoritesFileList);
        window->slot_actionNewFile_toggle(false);
        window->on_addToFavorites();
        QCOMPARE(MwVellox::s_FavoritesFileList.size(), 3);
        MwVellox::saveFavoritesFile();
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(FAVSFILE_KEY), QString("/f/one|/f/two|") + path);

        while (MwVellox::s_FavoritesFileList.size() < 18)
            MwVellox::s_FavoritesFileList << QString("/f/%1").arg(MwVellox::s_FavoritesFileList.size());
        for (const char* name : {"fav19.txt", "fav20.txt", "fav21.txt"}) {
            QVERIFY(window->openFile(m_files.make(name, "x\n"), -1, -1, -1));
            window->on_addToFavorites();
        }
        QCOMPARE(MwVellox::s_FavoritesFileList.size(), 20);
        QVERIFY(favoriteItems(window).contains(m_files.path("fav19.txt")));
        QVERIFY(!favoriteItems(window).contains(m_files.path("fav20.txt")));
        QCOMPARE(statusMessage(window), QString("Max Favorites file is 20, please clean first !"));
    }

    // The manager rewrites the shared list and this window's menu; an
    // emptied list is stored empty.
    void favoritesManager()
    {
        MwVellox* window = makeWindow(true);
        showMenu(window, "menuFavorites");
        MwVellox::s_FavoritesFileList = QStringList{"/m/a", "/m/b", "/m/c"};
        auto edit = [](std::function<void(FavoritesFileView*, QListWidget*)> steps) {
            return [steps](QWidget* modal) {
                auto* manager = qobject_cast<FavoritesFileView*>(modal);
                QVERIFY(manager);
                steps(manager, manager->findChild<QListWidget*>("listWidget"));
            };
        };
        {
            ModalAnswer close("Close", edit([](FavoritesFileView* manager, QListWidget* rows) {
                rows->setCurrentRow(2);
                manager->on_up();
                rows->setCurrentRow(0);
                manager->on_delete();
            }));
            window->on_manageFavorites();
            QVERIFY(close.answered());
        }
        QCOMPARE(MwVellox::s_FavoritesFileList, (QStringList{"/m/c", "/m/b"}));
        QCOMPARE(favoriteItems(window), MwVellox::s_FavoritesFileList);
        QCOMPARE(itemTexts(window, "menuFavorites").mid(0, 2), (QStringList{"Manage", "OpenAll"}));
        {
            ModalAnswer close("Close", edit([](FavoritesFileView*, QListWidget*) {}));
            window->on_manageFavorites();
        }
        QCOMPARE(MwVellox::s_FavoritesFileList, (QStringList{"/m/c", "/m/b"}));
        {
            ModalAnswer close("Close", edit([](FavoritesFileView* manager, QListWidget* rows) {
                while (rows->count()) {
                    rows->setCurrentRow(0);
                    manager->on_delete();
                }
            }));
            window->on_manageFavorites();
        }
        QVERIFY(MwVellox::s_FavoritesFileList.isEmpty());
        QVERIFY(favoriteItems(window).isEmpty());
        VlxSetting::updataKeyValueFromDelaySets(FAVSFILE_KEY, "/stored");
        MwVellox::saveFavoritesFile();
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(FAVSFILE_KEY), QString());
    }

    // OpenAll skips a favourite open in this window, also under a backslash
    // path, and passes over a missing file without a question.
    void openAllFavorites()
    {
        const QString open = m_files.make("open.txt", "open\n");
        const QString closed = m_files.make("closed.txt", "closed\n");
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(open, -1, -1, -1));
        setFilePathProperty(tabsOf(window)->widget(0), QString(open).replace(m_files.folder() + "/",
                                                                              m_files.folder() + "\\"));
        MwVellox::s_FavoritesFileList = QStringList{open, m_files.path("missing.txt"), closed};
        window->on_openAllFavorites();
        DraggableTabWidget* tabs = tabsOf(window);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(getFilePathProperty(tabs->widget(1)), closed);
    }
};

QTEST_MAIN(TstRecent)
#include "tst_recent.moc"
