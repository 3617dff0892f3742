// Tab drags: reordering inside a window, moving to another window through
// the source window's queued native event, and drag data that names no live
// window or no tab of it.
#include "app/vlxsetting.h"
#include "testfiles.h"
#include "testwindows.h"

#include <QMimeData>
#include <QTabBar>
#include <QtTest>

// Joins the tab texts from left to right, so "BCAD" means that tab B is at index 0. It reads well
// because makeWindow() names each tab by a single letter.
static QString order(MwVellox* window)
{
    QString letters;
    for (int i = 0; i < tabsOf(window)->count(); ++i)
        letters += tabsOf(window)->tabText(i);
    return letters;
}

// The caller owns the result and normally hands it to drop(), which deletes it. The index is
// passed as bytes so that a test can also send text that is no number.
static QMimeData* tabDrag(const QByteArray& identity, const QByteArray& index)
{
    auto* data = new QMimeData;
    data->setData(DraggableTabWidget::TAB_INDEX_FORMAT, index);
    data->setData(DraggableTabWidget::TAB_WIDGET_FORMAT, identity);
    data->setText("tab");
    return data;
}

static QByteArray identityOf(MwVellox* window)
{
    return QByteArray::number(window->dragIdentity());
}

// Where a drop lands in the tab widget: on tab `index`, or on the free part of the row.
static QPoint dropPoint(DraggableTabWidget* tabs, int index)
{
    // A negative index gives a point 40 pixels right of the last tab. The point is mapped from the
    // bar to the tab widget because drop() sends its events there.
    QTabBar* bar = tabs->tabBar();
    QPoint onBar = index >= 0 ? bar->tabRect(index).center()
                              : QPoint(bar->tabRect(bar->count() - 1).right() + 40, bar->height() / 2);
    return bar->mapTo(tabs, onBar);
}

// Sends the enter event first, as a real drag does, and returns whether the drop event was
// accepted. The data is deleted before returning, so it must not be used again, and a move that is
// still queued runs without it.
static bool drop(DraggableTabWidget* tabs, QMimeData* data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &enter);
    QDropEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &event);
    delete data;
    return event.isAccepted();
}

// Each test builds its own windows, drops a tab through drop() and compares the letters from
// order(). Moves inside one window are checked at once, moves between windows only after
// handleQueued().
class TstDraggableTabWidget : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

    // A window with one file per letter, each tab named by its letter.
    MwVellox* makeWindow(bool isMain, const QString& letters)
    {
        // The qualifier is needed because this member hides the free function of the same name.
        MwVellox* window = ::makeWindow(isMain);
        window->resize(900, 500);
        // A failed open ends the program through qFatal(), since QVERIFY cannot be used in a
        // function that returns a value.
        for (QChar letter : letters)
            if (!window->openFile(m_files.make(letter, QByteArray("text of ") + QString(letter).toUtf8()), -1, -1, -1))
                qFatal("cannot open %c", letter.toLatin1());
        handleQueued();
        return window;
    }

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
    }

    void cleanup()
    {
        // Every test starts without windows, which the checks on the number of instances rely on.
        deleteWindows();
    }

    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QString>("result");
        // Taking A out leaves BCD, and putting it in at index 2 gives BCAD. In the next row D goes
        // to index 1 of ABC, which gives ADBC.
        QTest::newRow("A onto C") << 0 << 2 << "BCAD";
        QTest::newRow("D onto B") << 3 << 1 << "ADBC";
        QTest::newRow("A onto the free row") << 0 << -1 << "BCDA";
        QTest::newRow("B onto itself") << 1 << 1 << "ABCD";
    }

    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QString, result);
        MwVellox* window = makeWindow(true, "ABCD");
        DraggableTabWidget* tabs = tabsOf(window);
        // The page is remembered by pointer because its index changes with the move.
        QWidget* moved = tabs->widget(from);

        QVERIFY(drop(tabs, tabDrag(identityOf(window), QByteArray::number(from)), dropPoint(tabs, onto)));
        QCOMPARE(order(window), result);
        QCOMPARE(tabs->currentWidget(), moved);
        QCOMPARE(tabs->tabText(tabs->indexOf(moved)), QString("ABCD").mid(from, 1));
    }

    void ownWindowWithoutSuchTab_data()
    {
        QTest::addColumn<QByteArray>("index");
        // Four tabs have the indexes 0 to 3, so 4 is the first one past the end. The overflowing
        // row does not fit in 64 bits either.
        QTest::newRow("past the end") << QByteArray("4");
        QTest::newRow("negative") << QByteArray("-1");
        QTest::newRow("not a number") << QByteArray("x");
        QTest::newRow("overflowing") << QByteArray("99999999999999999999");
    }

    void ownWindowWithoutSuchTab()
    {
        QFETCH(QByteArray, index);
        MwVellox* window = makeWindow(true, "ABCD");
        QVERIFY(!drop(tabsOf(window), tabDrag(identityOf(window), index), dropPoint(tabsOf(window), 1)));
        QCOMPARE(order(window), QString("ABCD"));
    }

    void textOnlyDrag()
    {
        MwVellox* window = makeWindow(true, "AB");
        auto* data = new QMimeData;
        data->setText("some text");
        // A drag with neither tab format is accepted, but the tabs stay as they are.
        QVERIFY(drop(tabsOf(window), data, dropPoint(tabsOf(window), 0)));
        QCOMPARE(order(window), QString("AB"));
    }

    void toAnotherWindow()
    {
        MwVellox* source = makeWindow(true, "AB");
        MwVellox* target = makeWindow(false, "XY");
        // Index 0 is A in the source window, and the drop on Y at index 1 puts it between X and Y.
        QVERIFY(drop(tabsOf(target), tabDrag(identityOf(source), "0"), dropPoint(tabsOf(target), 1)));
        // The move waits for the event loop, after the drag has returned.
        QCOMPARE(order(target), QString("XY"));
        handleQueued();
        QCOMPARE(order(target), QString("XAY"));
        QCOMPARE(order(source), QString("B"));
    }

    void unknownSourceWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("another process") << 0;
        QTest::newRow("closed window") << 1;
        QTest::newRow("garbage") << 2;
        QTest::newRow("no identity") << 3;
    }

    void unknownSourceWindow()
    {
        QFETCH(int, kind);
        MwVellox* window = makeWindow(true, "AB");
        MwVellox* other = makeWindow(false, "XY");
        QByteArray identity;
        if (kind == 0) {
            // Draws again until the number differs from both open windows. The shift clears the
            // top bit, so the number is not negative.
            do
                identity = QByteArray::number(qint64(QRandomGenerator::global()->generate64() >> 1));
            while (identity == identityOf(window) || identity == identityOf(other));
        } else if (kind == 1) {
            // The identity is read while the window lives and used after its deletion. The
            // deletion also brings the number of windows back to two for the last check.
            MwVellox* closed = makeWindow(false, "CD");
            identity = identityOf(closed);
            delete closed;
        } else if (kind == 2) {
            identity = "0x7ffd1234";
        }
        // Accepted, so the tab is not moved into a new window, and nothing moves.
        QVERIFY(drop(tabsOf(window), tabDrag(identity, "0"), dropPoint(tabsOf(window), 1)));
        handleQueued();
        QCOMPARE(order(window), QString("AB"));
        QCOMPARE(order(other), QString("XY"));
        QCOMPARE(MwVellox::s_velloxInstances->size(), 2);
    }

    void sourceIndexCheckedAgainstSourceWindow()
    {
        MwVellox* source = makeWindow(true, "AB");
        MwVellox* target = makeWindow(false, "XYZW");
        // Index 3 exists in the target but not in the source, which has only 0 and 1. The drop is
        // accepted, yet nothing moves when the queued work runs.
        QVERIFY(drop(tabsOf(target), tabDrag(identityOf(source), "3"), dropPoint(tabsOf(target), 0)));
        handleQueued();
        QCOMPARE(order(source), QString("AB"));
        QCOMPARE(order(target), QString("XYZW"));
    }

    void dragStartsBeyondTheDistance()
    {
        MwVellox* window = makeWindow(true, "AB");
        QTabBar* bar = tabsOf(window)->tabBar();
        const QPoint start = bar->tabRect(1).center();
        const int distance = QApplication::startDragDistance();

        auto press = [&](QPoint at) {
            QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        auto moveTo = [&](QPoint at) {
            // A move changes no button, so the button is NoButton while the held buttons still
            // include the left one.
            QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
            handleQueued();
        };

        press(start);
        // The two parts add up to exactly the start distance, also when it is odd: 11 gives 5 and
        // 6. At that Manhattan length no drag starts yet.
        moveTo(start + QPoint(distance / 2, distance - distance / 2));
        QCOMPARE(MwVellox::s_velloxInstances->size(), 1);

        // One pixel more starts the drag; dropped nowhere, the tab goes to a new window.
        moveTo(start + QPoint(distance / 2, distance - distance / 2 + 1));
        // Events are processed until the second window appears or the wait times out.
        QTRY_COMPARE(MwVellox::s_velloxInstances->size(), 2);
        QCOMPARE(order(window), QString("A"));
        QCOMPARE(order(MwVellox::s_velloxInstances->at(1)), QString("B"));
    }

    void pressOffEveryTab()
    {
        MwVellox* window = makeWindow(true, "AB");
        QTabBar* bar = tabsOf(window)->tabBar();
        // The press lands 30 pixels right of the last tab. The move of 60 pixels would be long
        // enough for a drag, so only the missing tab under the press prevents it.
        const QPoint off(bar->tabRect(1).right() + 30, bar->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, off, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent move(QEvent::MouseMove, off + QPoint(60, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        handleQueued();
        QCOMPARE(MwVellox::s_velloxInstances->size(), 1);
        QCOMPARE(order(window), QString("AB"));
    }
};

QTEST_MAIN(TstDraggableTabWidget)
#include "tst_draggabletabwidget.moc"
