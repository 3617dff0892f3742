// The shared small dialogs: answers of the question box, the confirmed cancel
// of the progress window, placing of tips and drops on the path field.
#include "app/ctipwin.h"
#include "app/draglineedit.h"
#include "app/progresswin.h"
#include "app/vxmessagebox.h"
#include "testsupport.h"

#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ModalAnswer;

// Drag events straight to the field, without the toolkit's drag session.
struct DropTarget : DragLineEdit {
    using DragLineEdit::dragEnterEvent;
    using DragLineEdit::dropEvent;
};

// Finds the tips among the application's top-level windows. Their order is not defined, so a
// caller that takes first() needs a single tip to be alive.
static QList<CTipWin*> tips()
{
    QList<CTipWin*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* tip = qobject_cast<CTipWin*>(w))
            found << tip;
    return found;
}

class TstSharedDialogs : public QObject {
    Q_OBJECT

    static int askWith(const std::function<void(VxMessageBox&)>& act)
    {
        VxMessageBox box;
        box.setMsg("Save changes?", "&Yes", "&No", "&Cancel", "", "");
        // Queued before exec(), because exec() blocks: the action runs once the box's own event
        // loop turns. The box outlives the action, as exec() returns before it leaves scope.
        QTimer::singleShot(0, &box, [&box, act] { act(box); });
        return box.exec();
    }

private slots:
    // The results are button positions counted from 0. Esc gives 2, the same as C, and D gives 3
    // even though its button is hidden.
    void messageBoxAnswers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Y") << int(Qt::Key_Y) << 0;
        QTest::newRow("N") << int(Qt::Key_N) << 1;
        QTest::newRow("C") << int(Qt::Key_C) << 2;
        QTest::newRow("D, its button hidden") << int(Qt::Key_D) << 3;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 2;
    }

    void messageBoxAnswers()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QCOMPARE(askWith([key](VxMessageBox& box) { QTest::keyClick(&box, Qt::Key(key)); }), result);
    }

    void messageBoxButtonsAndWindowClose()
    {
        VxMessageBox box;
        box.setMsg("Save changes?", "&Yes", "&No", "&Cancel", "", "");
        // The two empty labels given to setMsg() hide the fourth and fifth buttons, bt3 and bt4.
        QVERIFY(box.findChild<QPushButton*>("bt3")->isHidden());
        QVERIFY(box.findChild<QPushButton*>("bt4")->isHidden());
        QVERIFY(!box.findChild<QPushButton*>("bt2")->isHidden());

        // Has to exist before exec(), which does not return until the box is answered. The result
        // 1 is the same as for the N key.
        ModalAnswer no("No");
        QCOMPARE(box.exec(), 1);
        QVERIFY(no.answered());
        // Closed from its title bar: the Cancel meaning, never the first answer.
        QCOMPARE(askWith([](VxMessageBox& b) { b.close(); }), 2);
    }

    void progressCancelIsConfirmed()
    {
        ProgressWin win;
        QSignalSpy quit(&win, &ProgressWin::quitClick);
        win.setTotalSteps(10);
        // Three steps of ten leave the work unfinished, which is what makes closing ask; a
        // finished run closes without a question.
        win.setStep(3);
        win.show();
        {
            ModalAnswer no("No");
            // close() returns false when the window refuses the close event, as it does here after
            // "No".
            QVERIFY(!win.close());
            QVERIFY(no.answered());
            QVERIFY(no.seenText().contains("Are you sure to cancel?"));
        }
        {
            ModalAnswer no("No");
            QTest::keyClick(&win, Qt::Key_Escape);
            QVERIFY(no.answered());
        }
        // Two refusals, one through close() and one through Esc, must leave no trace: window
        // shown, not cancelled, no signal sent.
        QVERIFY(win.isVisible());
        QVERIFY(!win.isCancel());
        QCOMPARE(quit.count(), 0);

        {
            ModalAnswer yes("Yes");
            win.findChild<QPushButton*>("quitBt")->click();
            QVERIFY(yes.answered());
        }
        // A confirmed cancel sets the flag and sends quitClick once but leaves the window up;
        // closing it is a separate step.
        QVERIFY(win.isCancel());
        QCOMPARE(quit.count(), 1);
        QVERIFY(win.isVisible());
        {
            // The work was cancelled already: the window closes whatever the answer.
            ModalAnswer no("No");
            QVERIFY(win.close());
        }
        QCOMPARE(quit.count(), 1);
        // Asks no question and signals again although the window is cancelled already, so the
        // count goes from 1 to 2.
        win.setCancel();
        QCOMPARE(quit.count(), 2);
    }

    void finishedProgressClosesWithoutQuestion()
    {
        ProgressWin win;
        win.setTotalSteps(4);
        win.addTotalSteps(1);
        QCOMPARE(win.getTotalStep(), 5);
        win.show();
        // Four steps plus the one added make five, so this loop reaches the total exactly. No
        // answer is prepared for close(), since no question may come.
        for (int i = 0; i < 5; ++i)
            win.moveStep(true);
        QVERIFY(win.close());
        QVERIFY(!win.isCancel());
    }

    void stepsInQuickSuccessionArePaintedTogether()
    {
        ProgressWin win;
        win.setTotalSteps(100);
        win.show();
        auto* bar = win.findChild<QProgressBar*>("progressBar");
        // Counts the changes that reach the bar, as against the steps taken: passing on each of
        // the 50 steps at once would give 50 signals.
        QSignalSpy painted(bar, &QProgressBar::valueChanged);
        for (int i = 0; i < 50; ++i)
            win.moveStep(false);
        QVERIFY(painted.count() < 50);
        // The step left pending shows without another one coming.
        QTRY_COMPARE(bar->value(), 50);
        // The last step is shown at once, for the window's close to see it whole.
        win.setStep(100);
        QCOMPARE(bar->value(), 100);
    }

    void tipsArePlacedAndDeleteThemselves()
    {
        QWidget parent;
        parent.setGeometry(100, 100, 400, 600);
        parent.show();
        // The parent must be on screen before its origin is mapped, as the tips' expected
        // positions are computed from that point.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QPoint origin = parent.mapToGlobal(QPoint(0, 0));

        // Without a parent no tip is made at all.
        CTipWin::showTips(nullptr, "nobody sees this", 1000);
        QVERIFY(tips().isEmpty());

        CTipWin::showTips(&parent, "plain", 100);
        QCOMPARE(tips().size(), 1);
        QPointer<CTipWin> plain = tips().first();
        // The parent is 600 high, so 580 puts the tip 20 above its bottom edge; the corner tip
        // below sits 70 above it, at 530.
        QCOMPARE(plain->pos(), origin + QPoint(10, 580));
        QCOMPARE(plain->palette().color(QPalette::Window), QApplication::palette(plain).color(QPalette::Window));
        // The QPointer turns null only when the tip is deleted, so a tip that merely hid would
        // fail here. The wait also leaves the corner tip as the only one for tips().first().
        QVERIFY(testsupport::waitFor([&] { return plain.isNull(); }));

        CTipWin::showTipsLeftCornor(&parent, "corner", 100);
        QPointer<CTipWin> corner = tips().first();
        QCOMPARE(corner->pos(), origin + QPoint(10, 530));
        // Both colour groups are checked, so the colour holds whether or not the tip is the active
        // window.
        QCOMPARE(corner->palette().color(QPalette::Active, QPalette::Window), QColor(0xfff29d));
        QCOMPARE(corner->palette().color(QPalette::Inactive, QPalette::Window), QColor(0xfff29d));
        QVERIFY(testsupport::waitFor([&] { return corner.isNull(); }));
    }

    void dropsOnThePathField()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath("first.txt"), second = dir.filePath("second.txt");
        QVERIFY(testsupport::writeBytes(first, "1") && testsupport::writeBytes(second, "2"));

        DropTarget edit;
        edit.setText("before");
        QSignalSpy returned(&edit, &QLineEdit::returnPressed);
        // Delivers a drop of the given URLs and returns whether the field accepted it. The event
        // only points to the mime data, which therefore has to live until the handler is done.
        auto drop = [&edit](const QList<QUrl>& urls) {
            QMimeData data;
            data.setUrls(urls);
            QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            edit.dropEvent(&event);
            return event.isAccepted();
        };

        QMimeData text;
        text.setText("just text");
        QDragEnterEvent plainEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        edit.dragEnterEvent(&plainEnter);
        QVERIFY(!plainEnter.isAccepted());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(first)});
        QDragEnterEvent filesEnter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        edit.dragEnterEvent(&filesEnter);
        QVERIFY(filesEnter.isAccepted());

        // A path that does not exist is refused, and neither the text nor the signal count moves.
        QVERIFY(!drop({QUrl::fromLocalFile(dir.filePath("missing.txt"))}));
        QCOMPARE(edit.text(), QString("before"));
        QCOMPARE(returned.count(), 0);

        // Of several files only the first is taken. returnPressed is sent once for the whole drop,
        // as if the path had been typed and confirmed with Enter.
        QVERIFY(drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
        QCOMPARE(edit.text(), first);
        QCOMPARE(returned.count(), 1);

        // A folder is accepted like a file and replaces the earlier path.
        QVERIFY(drop({QUrl::fromLocalFile(dir.path())}));
        QCOMPARE(edit.text(), dir.path());
    }
};

QTEST_MAIN(TstSharedDialogs)
#include "tst_shareddialogs.moc"
