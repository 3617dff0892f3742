// The main window's find commands: where the find window goes, F3 before the
// window exists and with an empty find box, Ctrl+F in the results view, the
// results dock's area, Esc, "Window At Top" and the saved geometry.
#include "findfixture.h"

#include "app/settingkeys.h"
#include "find/findinresultwin.h"
#include "find/findresultview.h"
#include "find/findresultwin.h"

#include <QDockWidget>

class TstFindCommands : public QObject {
    Q_OBJECT

    FindWin* findWindow(MwVellox* window) { return window->findChild<FindWin*>(); }

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }
    void cleanup() { deleteWindows(); }

    // The first Ctrl+F places the window; later ones leave it where the user
    // put it; Find In Dir puts it back.
    void placement()
    {
        MwVellox* window = makeWindow(true);
        newTextDocument(window, "text");
        window->slot_find();
        FindWin* win = findWindow(window);
        const QPoint placed = window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100);
        QCOMPARE(win->pos(), placed);
        QVERIFY(win->isVisible());
        win->move(placed + QPoint(30, 40));
        window->slot_find();
        QCOMPARE(win->pos(), placed + QPoint(30, 40));
        window->slot_findInDir();
        QCOMPARE(win->pos(), placed);
        QCOMPARE(control<QTabWidget>(win, "findinfilesTab")->currentIndex(), int(DIR_FIND_TAB));
    }

    // F3 before any find window: the selection is searched for, the window stays hidden.
    void f3TakesTheSelection()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "x ab ab");
        select(view, 2, 4);
        window->slot_findNext();
        FindWin* win = findWindow(window);
        QVERIFY(win && !win->isVisible());
        QCOMPARE(win->getFindText(), QString("ab"));
        QCOMPARE(selectionOf(view), qMakePair(5L, 7L));
        window->slot_findPrev();
        QCOMPARE(selectionOf(view), qMakePair(2L, 4L));

        // A hidden window with an empty Find box takes the selection too.
        box(win, "findComboBox")->setCurrentText(QString());
        select(view, 0, 1);
        window->slot_findNext();
        QCOMPARE(win->getFindText(), QString("x"));
    }

    void ctrlFInTheResultsOpensItsFindBar()
    {
        MwVellox* window = makeWindow(true);
        newTextDocument(window, "text");
        window->initFindResultDockWin();
        auto* dock = window->findChild<QDockWidget*>("vx_dockfind");
        dock->show();
        FindResultView* view = window->findChild<FindResultWin*>()->resultView();
        window->activateWindow();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        window->slot_find();
        QVERIFY(!findWindow(window));
        QVERIFY(view->findChild<FindInResultWin*>());
    }

    void dockAreaStored()
    {
        MwVellox* window = makeWindow(true);
        window->slot_findResultPosChangeed(Qt::RightDockWidgetArea);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(FINDPOS_KEY), 2);
        window->slot_findResultPosChangeed(Qt::BottomDockWidgetArea);
    }

    void escTopAndClose()
    {
        MwVellox* window = makeWindow(true);
        newTextDocument(window, "text");
        window->slot_find();
        FindWin* win = findWindow(window);
        window->on_quitActiveWindow();
        QVERIFY(!win->isVisible());

        QPointer<FindWin> guarded(win);
        window->on_actionTopWindow(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guarded);
        window->on_actionTopWindow(false);

        window->slot_find();
        win = findWindow(window);
        const QByteArray geometry = win->saveGeometry();
        window->close();
        QCOMPARE(VlxSetting::getKeyByteArrayValueFromDelay(FINDWINSIZE_KEY), geometry);
    }
};

QTEST_MAIN(TstFindCommands)
#include "tst_findcommands.moc"
