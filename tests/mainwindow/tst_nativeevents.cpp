// Native events of a main window (always queued, each kind dispatched, the
// objects of kinds 4 and 5 checked at dispatch), the window's event filter
// and drops of files and folders.
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/dirlistview.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using testsupport::ModalAnswer;

// Labels come back from left to right, so one comparison with a string list checks the number,
// names and order of the tabs. A window without tabs gives an empty list.
static QStringList tabTexts(MwVellox* window)
{
    QStringList texts;
    for (int i = 0; i < tabsOf(window)->count(); ++i)
        texts << tabsOf(window)->tabText(i);
    return texts;
}


// A drop reaches only the widget that accepted the drag's entry.
static bool drop(QWidget* target, QMimeData* data)
{
    // Both events carry the caller's data pointer; neither takes ownership, so the caller deletes
    // the data after the drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the accepted flag read below already holds the
    // handler's verdict.
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// The tests of event kinds share a pattern: emit sign_nativeEvent, check that nothing has changed
// yet, then let the queue run and check the effect. A handler called directly from the emit would
// fail the first check.
class TstNativeEvents : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    // One folder serves all tests of the class. Files stay in it between tests, and names such as
    // "A" are written again by several of them.
    QTemporaryDir m_dir;

    QString makeFile(const QString& name, const QByteArray& bytes)
    {
        QString path = m_dir.filePath(name);
        testsupport::writeBytes(path, bytes);
        return path;
    }

    // One file per name, each in a tab named after it.
    void addTabs(MwVellox* window, const QStringList& names)
    {
        // Each file holds its own name and a line feed. A failing QVERIFY returns from this helper
        // alone, and the calling test goes on to its own tab checks.
        for (const QString& name : names)
            QVERIFY(window->openFile(makeFile(name, name.toUtf8() + "\n"), -1, -1, -1));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        turnSessionRestoreOff();
    }

    void cleanup()
    {
        deleteWindows();
        // Runs after each test and each data row. The list pointer may still be null, which counts
        // as no windows. A window left behind would shift the sizes and the at(1) lookup that
        // later tests rely on.
        QCOMPARE(MwVellox::s_velloxInstances ? MwVellox::s_velloxInstances->size() : 0, 0);
    }

    void screensOfDifferentSizes_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("ordinary") << 3 << 3;
        // The rows fit one step up followed by one step down: 3 goes to 4 and back to 3, -10 to -9
        // and back, but 20 cannot rise, so the step down ends at 19.
        QTest::newRow("step up clamped at 20") << 20 << 19;
        QTest::newRow("at -10") << -10 << -10;
    }

    void screensOfDifferentSizes()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        MwVellox* window = makeWindow(true);
        MwVellox::s_zoomValue = before;
        emit window->sign_nativeEvent(1, "", 1, 0, nullptr);
        // Still the old value, because the emit has only queued the event. Without this check the
        // rows for 3 and -10, which end where they began, would show little about timing.
        QCOMPARE(MwVellox::s_zoomValue, before);
        handleQueued();
        QCOMPARE(MwVellox::s_zoomValue, after);
        QVERIFY(window->statusBar()->currentMessage().startsWith("Warning:Different screen resolutions !"));
    }

    void handedOverFileOpens()
    {
        MwVellox* window = makeWindow(true);
        const QString path = makeFile("handed.txt", "one\ntwo\n");
        emit window->sign_nativeEvent(2, path, -1, 0, nullptr);
        // No tab yet: the path travels with the queued event and is opened at dispatch.
        QCOMPARE(tabsOf(window)->count(), 0);
        handleQueued();
        QCOMPARE(tabsOf(window)->count(), 1);
        // The cast gives null for a page of another type, so the next check must come before the
        // view is used.
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        QVERIFY(view);
        QCOMPARE(view->property("filePath").toString(), path);
        QCOMPARE(view->text(), QString("one\ntwo\n"));

        // Handed over again: the open tab is shown, not a second one.
        emit window->sign_nativeEvent(2, path, -1, 0, nullptr);
        handleQueued();
        QCOMPARE(tabsOf(window)->count(), 1);
    }

    void handedOverMissingFileWarns()
    {
        MwVellox* window = makeWindow(true);
        // Must exist before the event is dispatched, since the warning is modal and holds up the
        // dispatch until something answers it.
        ModalAnswer answer("OK");
        emit window->sign_nativeEvent(2, m_dir.filePath("gone.txt"), -1, 0, nullptr);
        QVERIFY(testsupport::waitFor([&] { return answer.answered(); }));
        QCOMPARE(answer.seenText().trimmed(), QString("file %1 not exist.").arg(m_dir.filePath("gone.txt")));
        QCOMPARE(tabsOf(window)->count(), 0);
    }

    void draggedOutIntoNewWindow()
    {
        MwVellox* window = makeWindow(true);
        addTabs(window, {"A", "B"});
        // For kind 3 the third argument is the index of the tab to move: 1 is "B". The new window
        // joins the end of the instance list, hence at(1) below.
        emit window->sign_nativeEvent(3, "", 1, 0, nullptr);
        QCOMPARE(MwVellox::s_velloxInstances->size(), 1);
        handleQueued();
        QCOMPARE(MwVellox::s_velloxInstances->size(), 2);
        QCOMPARE(tabTexts(window), QStringList({"A"}));
        QCOMPARE(tabTexts(MwVellox::s_velloxInstances->at(1)), QStringList({"B"}));

        // The last tab of a window is not dragged out.
        emit window->sign_nativeEvent(3, "", 0, 0, nullptr);
        handleQueued();
        QCOMPARE(MwVellox::s_velloxInstances->size(), 2);
        QCOMPARE(tabTexts(window), QStringList({"A"}));
    }

    void droppedOnAnotherWindow()
    {
        MwVellox* main = makeWindow(true);
        MwVellox* sub = makeWindow(false);
        addTabs(main, {"A", "B"});
        addTabs(sub, {"S"});
        // The sub window deletes itself later in this test. The guarded pointer turns null then,
        // while the raw one serves from there on as a bare address for the contains check.
        QPointer<MwVellox> subAlive(sub);

        // Takes tab 1 of main, "B", and inserts it at position 0 of sub, in front of "S".
        emit main->sign_nativeEvent(4, "", 1, 0, sub);
        QCOMPARE(tabTexts(sub), QStringList({"S"}));
        handleQueued();
        QCOMPARE(tabTexts(sub), QStringList({"B", "S"}));
        QCOMPARE(tabTexts(main), QStringList({"A"}));

        // A sub window that gives away its last tab by drag closes itself.
        emit sub->sign_nativeEvent(4, "", 0, 1, main);
        // Both moves are queued before either runs. The first takes "B" from index 0 to position 1
        // of main, which makes "S" the new index 0; the second then puts it at position 2, giving
        // A, B, S.
        emit sub->sign_nativeEvent(4, "", 0, 2, main);
        QVERIFY(testsupport::waitFor([&] { return subAlive.isNull(); }));
        QCOMPARE(tabTexts(main), QStringList({"A", "B", "S"}));
        QVERIFY(!MwVellox::s_velloxInstances->contains(sub));
    }

    void targetGoneBeforeDispatch_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("target deleted") << true;
        QTest::newRow("target not among the live windows") << false;
    }

    void targetGoneBeforeDispatch()
    {
        QFETCH(bool, deleted);
        MwVellox* main = makeWindow(true);
        addTabs(main, {"A", "B"});
        // Built by hand instead of with makeWindow, so that the test itself decides whether the
        // window enters the instance list.
        auto* target = new MwVellox(false);
        target->quickshow(false);
        if (deleted)
            MwVellox::s_velloxInstances->append(target);
        // The target is alive when its pointer is queued and may be gone at dispatch. The handler
        // has to look the pointer up among the live windows before using it, and main keeps both
        // tabs when it is not found.
        emit main->sign_nativeEvent(4, "", 0, 0, target);
        if (deleted)
            delete target;
        handleQueued();
        QCOMPARE(tabTexts(main), QStringList({"A", "B"}));
        if (!deleted)
            QCOMPARE(tabTexts(target), QStringList());
    }

    void reloadCheck()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        QVERIFY(view);
        view->setProperty("filePath", "/outside/changed.txt");
        // Set beforehand so that the false at the end can be put down to the answered question.
        view->setProperty("modify", true);

        ModalAnswer answer("No[Drop]");
        emit window->sign_nativeEvent(5, "", 0, 0, view);
        QVERIFY(!answer.answered());
        QVERIFY(testsupport::waitFor([&] { return answer.answered(); }));
        QCOMPARE(answer.seenText().trimmed(),
                 QString("\"/outside/changed.txt\" This file has been modified by another program. "
                         "Do you want to reload it?"));
        QCOMPARE(view->property("modify").toBool(), false);
    }

    void reloadCheckOfDeletedView()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        view->setProperty("modify", true);

        ModalAnswer answer("No[Drop]");
        emit window->sign_nativeEvent(5, "", 0, 0, view);
        // A null object is queued along with the view that is deleted next; neither may bring up
        // the question, although the view was marked as modified.
        emit window->sign_nativeEvent(5, "", 0, 0, nullptr);
        delete view;
        handleQueued();
        QVERIFY(!answer.answered());
    }

    void activationRunsTheDeferredCheck()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        view->setProperty("modify", true);
        // Stands for a check that was put off. The activation is sent to the tab widget, where the
        // window's event filter picks it up.
        window->setFunBitStatus(FUN_RELOAD_DEFERRED, true);

        {
            ModalAnswer answer("No[Drop]");
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(tabsOf(window), &activate);
            QVERIFY(testsupport::waitFor([&] { return answer.answered(); }));
        }

        // The bit was cleared: the next activation asks nothing.
        view->setProperty("modify", true);
        // The view is marked as modified again, so the cleared bit is what keeps this activation
        // silent.
        ModalAnswer again("No[Drop]");
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(tabsOf(window), &activate);
        handleQueued();
        QVERIFY(!again.answered());
    }

    void doubleClickOnTheTabRow()
    {
        MwVellox* window = makeWindow(true);
        // At this width the middle of the row lies well to the right of the single short tab,
        // which leaves a free spot to click.
        window->resize(800, 600);
        addTabs(window, {"A"});
        DraggableTabWidget* tabs = tabsOf(window);
        handleQueued();

        // On a tab: nothing new.
        QTest::mouseDClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(0).center());
        QCOMPARE(tabs->count(), 1);
        // On the free part of the row: a new document.
        const QPoint free(tabs->width() / 2, tabs->tabBar()->tabRect(0).center().y());
        QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, free);
        QCOMPARE(tabs->count(), 2);
        // Untitled ids are the process's: earlier tests may hold some.
        QVERIFY(tabs->tabText(1).startsWith("New "));
        QVERIFY(tabs->widget(1)->property("newfile").toInt() >= 0);
    }

    void droppedFilesAndFolders()
    {
        MwVellox* window = makeWindow(true);
        const QString first = makeFile("first.txt", "1");
        const QString second = makeFile("second.txt", "2");
        QDir(m_dir.path()).mkpath("folder");
        const QString folder = m_dir.filePath("folder");

        auto* data = new QMimeData;
        // Two files, a remote address, a missing file and a folder in one drop: the unusable
        // entries are passed over without stopping those after them.
        data->setUrls({QUrl::fromLocalFile(first), QUrl("https://example.org/remote.txt"),
                       QUrl::fromLocalFile(m_dir.filePath("missing.txt")), QUrl::fromLocalFile(folder),
                       QUrl::fromLocalFile(second)});
        QVERIFY(drop(window, data));
        QCOMPARE(tabTexts(window), QStringList({"first.txt", "second.txt"}));

        auto* tree = window->findChild<DirListView*>()->findChild<QTreeWidget*>();
        QCOMPARE(tree->topLevelItemCount(), 1);
        // The folder goes to the directory tree instead of a tab, and the item's tooltip holds its
        // full path.
        QCOMPARE(tree->topLevelItem(0)->toolTip(0), folder);
        delete data;
    }

    void dropWithoutLocalFiles()
    {
        MwVellox* window = makeWindow(true);
        auto* remote = new QMimeData;
        remote->setUrls({QUrl("https://example.org/remote.txt")});
        // A drop that carries addresses is accepted even if none of them is local; it just opens
        // nothing. Plain text, below, is refused.
        QVERIFY(drop(window, remote));
        QCOMPARE(tabsOf(window)->count(), 0);

        auto* text = new QMimeData;
        text->setText("plain text");
        QVERIFY(!drop(window, text));
        QCOMPARE(tabsOf(window)->count(), 0);
        delete remote;
        delete text;
    }
};

// The class with Q_OBJECT is declared in this source file, so moc's output has to be included
// after it.
QTEST_MAIN(TstNativeEvents)
#include "tst_nativeevents.moc"
