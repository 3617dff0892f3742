// Tabs moved between windows: a file closes in its window (asked about when
// modified, saved first when dragged) and opens in the target at its line,
// in its language and encoding; a close that is cancelled or a save that
// fails stops the move. An untitled document moves as it is. Also the
// numbers of the windows, the blinking marker of the target and the tab
// menu's move entries.
#include "app/vlxhelpers.h"
#include "editor/docproperties.h"
#include "qscilexerext.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

constexpr int kPython = 21;

// Pops up the tab menu of the current tab, as a right click does.
void popTabMenu(MwVellox* window)
{
    window->slot_tabBarClicked(tabsOf(window)->currentIndex());
    if (auto* menu = window->findChild<QMenu*>("vx_tabmenu"))
        menu->hide();
}

QStringList tabTexts(MwVellox* window)
{
    QStringList texts;
    for (int i = 0; i < tabsOf(window)->count(); ++i)
        texts << tabsOf(window)->tabText(i);
    return texts;
}

MwVellox* windowAt(int position)
{
    return MwVellox::s_velloxInstances->at(position);
}

QLabel* marker(MwVellox* window)
{
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->size() == QSize(50, 50) && !label->pixmap(Qt::ReturnByValue).isNull())
            return label;
    return nullptr;
}

QTimer* blinkTimer(MwVellox* window)
{
    for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->interval() == 500 && timer->isActive())
            return timer;
    return nullptr;
}

} // namespace

class TstTabMoves : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

    ScintillaEditView* open(MwVellox* window, const QString& name, const QByteArray& bytes)
    {
        if (!window->openFile(m_files.make(name, bytes), -1, -1, -1))
            return nullptr;
        return currentView(window);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        turnSessionRestoreOff();
    }

    void cleanup()
    {
        deleteWindows();
    }

    // Read again in the encoding it had, not detected anew, at the caret's
    // line and in its language.
    void fileArrivesAsItWas()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(open(window, "other.txt", "other\n"));
        ScintillaEditView* view = open(window, "moved.txt", "one\ntwo\nthree\nfour\n");
        QVERIFY(window->reloadTextFileWithCode(GBK));
        window->setEditLangs(view, kPython, QString());
        view->setCursorPosition(2, 1);

        window->on_actionMoveAsNewWin();
        QCOMPARE(MwVellox::s_velloxInstances->size(), 2);
        QCOMPARE(tabTexts(window), QStringList{"other.txt"});
        MwVellox* target = windowAt(1);
        ScintillaEditView* arrived = currentView(target);
        QVERIFY(arrived);
        QCOMPARE(getFilePathProperty(arrived), m_files.path("moved.txt"));
        QCOMPARE(getCodeTypeProperty(arrived), int(GBK));
        QCOMPARE(QsciLexerExt::of(arrived->lexer())->lexerId(), kPython);
        int line = -1;
        int index = -1;
        arrived->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        QCOMPARE(arrived->text(), QString("one\ntwo\nthree\nfour\n"));
    }

    // From the menu a modified file is asked about; Cancel keeps it where it
    // is, and nothing opens anywhere.
    void modifiedFileFromMenu_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("target"); // "new" window or "main"
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("cancel, to a new window") << "Cancel" << "new" << false << QByteArray("saved\n");
        QTest::newRow("cancel, to the main window") << "Cancel" << "main" << false << QByteArray("saved\n");
        QTest::newRow("yes saves, then moves") << "Yes" << "new" << true << QByteArray("edited saved\n");
        QTest::newRow("no drops the edit, then moves") << "No" << "main" << true << QByteArray("saved\n");
    }

    void modifiedFileFromMenu()
    {
        QFETCH(QString, answer);
        QFETCH(QString, target);
        QFETCH(bool, moved);
        QFETCH(QByteArray, onDisk);
        MwVellox* main = makeWindow(true);
        MwVellox* source = main;
        if (target == "main") {
            source = makeWindow(false);
            QVERIFY(open(main, "main.txt", "main\n"));
        }
        QVERIFY(open(source, "stay.txt", "stay\n"));
        ScintillaEditView* view = open(source, QString("edited-%1.txt").arg(answer), "saved\n");
        view->insert("edited ");
        QVERIFY(getTextChangeProperty(view));
        const int windows = MwVellox::s_velloxInstances->size();
        {
            ModalAnswer box(answer);
            if (target == "new")
                source->doMoveWindow(0, 0);
            else
                source->doMoveWindow(2, 0);
            QVERIFY(box.answered());
        }
        handleQueued();
        const QString path = m_files.path(QString("edited-%1.txt").arg(answer));
        QCOMPARE(readBytes(path), onDisk);
        QCOMPARE(source->findFileIsOpenAtVellox(path) == -1, moved);
        MwVellox* receiver = target == "main" ? main : (moved ? windowAt(windows) : nullptr);
        QCOMPARE(MwVellox::s_velloxInstances->size(), windows + (target == "new" && moved ? 1 : 0));
        if (receiver)
            QCOMPARE(receiver->findFileIsOpenAtVellox(path) != -1, moved);
        if (!moved)
            QCOMPARE(view->text(), QString("edited saved\n"));
    }

    // A drag saves without asking; a save that fails keeps the tab and makes no window.
    void dragSavesFirst_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("saved") << false;
        QTest::newRow("save fails") << true;
    }

    void dragSavesFirst()
    {
        QFETCH(bool, failing);
        MwVellox* window = makeWindow(true);
        QVERIFY(open(window, "first.txt", "first\n"));
        const QString name = failing ? "dragged-fails.txt" : "dragged.txt";
        ScintillaEditView* view = open(window, name, "old\n");
        const QString path = m_files.path(name);
        if (failing)
            QVERIFY(QDir().mkdir(getSwapFilePath(path)));
        view->insert("new ");
        {
            std::unique_ptr<ModalAnswer> box;
            if (failing)
                box = std::make_unique<ModalAnswer>("No");
            emit window->sign_nativeEvent(3, "", 1, 0, nullptr);
            handleQueued();
            if (box)
                QVERIFY(box->answered());
        }
        if (failing) {
            QCOMPARE(MwVellox::s_velloxInstances->size(), 1);
            QCOMPARE(window->findFileIsOpenAtVellox(path), 1);
            QCOMPARE(readBytes(path), QByteArray("old\n"));
            QCOMPARE(view->text(), QString("new old\n"));
        } else {
            QCOMPARE(MwVellox::s_velloxInstances->size(), 2);
            QCOMPARE(readBytes(path), QByteArray("new old\n"));
            QCOMPARE(windowAt(1)->findFileIsOpenAtVellox(path), 0);
            QCOMPARE(window->findFileIsOpenAtVellox(path), -1);
        }
    }

    void untitledMovesAsItIs()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(open(window, "first.txt", "first\n"));
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* view = currentView(window);
        const QString name = getFilePathProperty(view);
        view->insert("unsaved words");
        QVERIFY(view->isUndoAvailable());
        QVERIFY(getTextChangeProperty(view));

        window->on_actionMoveAsNewWin();
        MwVellox* target = windowAt(1);
        QCOMPARE(currentView(target), view);
        QCOMPARE(view->window(), target);
        QCOMPARE(view->text(), QString("unsaved words"));
        QVERIFY(view->isUndoAvailable());
        QVERIFY(getTextChangeProperty(view));
        QCOMPARE(tabTexts(target), QStringList{name});
        QCOMPARE(tabTexts(window), QStringList{"first.txt"});
        view->undo();
        QCOMPARE(view->text(), QString());
    }

    // Numbers address the list of windows: with two, "To Sub Win 3" makes a
    // third, and the last tab leaving a sub window closes it.
    void windowNumbers()
    {
        MwVellox* main = makeWindow(true);
        QPointer<MwVellox> sub = makeWindow(false);
        QVERIFY(open(sub, "sub.txt", "sub\n"));
        QVERIFY(open(main, "a.txt", "a\n"));
        QVERIFY(open(main, "b.txt", "b\n"));
        popTabMenu(main);
        tabMenuEntry(main, "To Sub Win 3")->trigger();
        QCOMPARE(MwVellox::s_velloxInstances->size(), 3);
        QCOMPARE(tabTexts(windowAt(2)), QStringList{"b.txt"});
        QCOMPARE(tabTexts(sub), QStringList{"sub.txt"});

        popTabMenu(main);
        tabMenuEntry(main, "To Sub Win 1")->trigger();
        QCOMPARE(tabTexts(sub), QStringList({"sub.txt", "a.txt"}));

        // Its only tab gone to the main window, the sub window closes; the
        // main window given away its last file gets a new document.
        QPointer<MwVellox> third = windowAt(2);
        popTabMenu(third);
        tabMenuEntry(third, "To Main Win 0")->trigger();
        QTRY_VERIFY(!third);
        QCOMPARE(MwVellox::s_velloxInstances->size(), 2);
        QCOMPARE(main->findFileIsOpenAtVellox(m_files.path("b.txt")), 0);
        main->doMoveWindow(1, 1);
        QTRY_COMPARE(tabsOf(main)->count(), 1);
        QVERIFY(getFileNewIndexProperty(tabsOf(main)->widget(0)) >= 0);
        QVERIFY(sub);

        // An untitled one moved away leaves the main window without a tab.
        main->doMoveWindow(1, 1);
        handleQueued();
        QCOMPARE(tabsOf(main)->count(), 0);
    }

    void blinkingMarker()
    {
        MwVellox* main = makeWindow(true);
        MwVellox* sub = makeWindow(false);
        QVERIFY(open(main, "a.txt", "a\n"));
        QVERIFY(open(main, "b.txt", "b\n"));
        popTabMenu(main);

        // No such window, or a disabled entry: no marker.
        emit tabMenuEntry(main, "To Sub Win 2")->hovered();
        emit tabMenuEntry(main, "To Main Win 0")->hovered();
        QVERIFY(!marker(main));
        QVERIFY(!marker(sub));

        emit tabMenuEntry(main, "To Sub Win 1")->hovered();
        QLabel* shown = marker(sub);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->pos(), QPoint(0, 0));
        QTimer* timer = blinkTimer(sub);
        QVERIFY(timer);
        QList<bool> visible;
        for (int tick = 1; tick <= 5; ++tick) {
            if (tick == 3) // hovered again: the count starts over, one marker
                emit tabMenuEntry(main, "To Sub Win 1")->hovered();
            QMetaObject::invokeMethod(timer, "timeout");
            QVERIFY(marker(sub));
            visible << marker(sub)->isVisible();
        }
        QCOMPARE(visible, QList<bool>({false, true, false, true, false}));
        for (int tick = 0; tick < 2; ++tick)
            QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(marker(sub));
        QMetaObject::invokeMethod(timer, "timeout"); // the sixth since the restart
        QVERIFY(!marker(sub));
        QTRY_VERIFY(!blinkTimer(sub));
    }

    // The move entries as the window and its tabs allow them.
    void menuEnabling_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QList<bool>>("enabled"); // Move Out, To Main Win 0, To Sub Win 1 to 3
        QTest::newRow("main, one tab") << 1 << 0 << 1 << QList<bool>{false, false, true, true, true};
        QTest::newRow("main, two tabs") << 2 << 0 << 2 << QList<bool>{true, false, true, true, true};
        QTest::newRow("sub window 2") << 3 << 2 << 2 << QList<bool>{true, true, true, false, true};
        QTest::newRow("sub window 1, one tab") << 2 << 1 << 1 << QList<bool>{false, true, false, true, true};
    }

    void menuEnabling()
    {
        QFETCH(int, windows);
        QFETCH(int, clicked);
        QFETCH(int, tabs);
        QFETCH(QList<bool>, enabled);
        makeWindow(true);
        for (int i = 1; i < windows; ++i)
            makeWindow(false);
        MwVellox* window = windowAt(clicked);
        for (int i = 0; i < tabs; ++i)
            QVERIFY(open(window, QString("w%1-%2.txt").arg(clicked).arg(i), "x\n"));
        popTabMenu(window);
        const QStringList entries{"Move Out As New Window", "To Main Win 0", "To Sub Win 1", "To Sub Win 2",
                                  "To Sub Win 3"};
        for (int i = 0; i < entries.size(); ++i)
            QVERIFY2(tabMenuEntry(window, entries[i])->isEnabled() == enabled[i], qPrintable(entries[i]));
    }
};

QTEST_MAIN(TstTabMoves)
#include "tst_tabmoves.moc"
