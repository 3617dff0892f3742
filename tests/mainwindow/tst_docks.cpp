// The docks of a main window beside what the open-files dock's own tests
// cover: the application font they and later windows take, the place and
// toggle of the find results, and closing a document by a widget another
// window holds.
#include "app/appstate.h"
#include "find/findresultwin.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/filelistview.h"
#include "testfiles.h"
#include "testwindows.h"

#include <QDockWidget>
#include <QtTest>

class TstDocks : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

    static QDockWidget* dockTitled(MwVellox* window, const QString& title)
    {
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            if (dock->windowTitle() == title)
                return dock;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
    }

    void cleanup()
    {
        deleteWindows();
    }

    // A font chosen in the options is stored only when the window goes: the
    // docks take it as it stands, and the stored one stays as it was.
    void appFontAsItStands()
    {
        const QString stored = "Serif,9,-1,5,50,0,0,0,0,0";
        VlxSetting::updataKeyValueFromSets("appfont", stored);
        MwVellox* window = makeWindow(true);
        const QFont chosen("Monospace", 17);
        AppState::s_appFont = chosen.toString();
        window->initDirListDockWin();
        window->initFileListDockWin();
        for (QWidget* content : {static_cast<QWidget*>(window->findChild<DirListView*>()),
                                 static_cast<QWidget*>(window->findChild<FileListView*>())})
            for (QWidget* below : content->findChildren<QWidget*>())
                QVERIFY2(below->font().pointSize() == 17, below->metaObject()->className());
        QCOMPARE(AppState::s_appFont, chosen.toString());
        QCOMPARE(VlxSetting::getKeyValueFromSets("appfont"), stored);

        // So does a window that a tab moves into.
        MwVellox* sub = makeWindow(false);
        QCOMPARE(AppState::s_appFont, chosen.toString());
        QCOMPARE(sub->font().pointSize(), 17);
    }

    void findResultsToggle()
    {
        VlxSetting::updataKeyValueFromNumSets("findpos", 0);
        MwVellox* window = makeWindow(true);
        window->slot_searchResultShow();
        QDockWidget* dock = dockTitled(window, "Find result");
        QVERIFY(dock && dock->isVisible());
        QCOMPARE(dock->objectName(), QString("vx_dockfind"));
        QCOMPARE(window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        QPointer<FindResultWin> results = window->findChild<FindResultWin*>();
        window->slot_searchResultShow();
        QVERIFY(!dock->isVisible());
        window->slot_searchResultShow();
        QVERIFY(dock->isVisible());
        QCOMPARE(window->findChild<FindResultWin*>(), results.data());
    }

    void closeByAnotherWindowsWidget()
    {
        MwVellox* window = makeWindow(true);
        MwVellox* other = makeWindow(false);
        QVERIFY(other->openFile(m_files.make("theirs.txt", "x\n"), -1, -1, -1));
        QVERIFY(window->openFile(m_files.make("mine.txt", "y\n"), -1, -1, -1));
        QVERIFY(!window->closeFileByEditWidget(currentView(other)));
        QCOMPARE(tabsOf(other)->count(), 1);
        QCOMPARE(tabsOf(window)->count(), 1);
        QVERIFY(window->closeFileByEditWidget(currentView(window)));
        QTRY_COMPARE(tabsOf(window)->count(), 1); // a new untitled document takes its place
        QVERIFY(getFileNewIndexProperty(tabsOf(window)->widget(0)) >= 0);
    }
};

QTEST_MAIN(TstDocks)
#include "tst_docks.moc"
