// The go-to dialog on text documents: lines with display columns, offsets,
// out-of-range and non-numeric input, the remembered mode, repeated jumps,
// and following the current tab and its caret.
#include "testdocuments.h"
#include "app/ctipwin.h"
#include "testsupport.h"
#include "tools/gotowin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace testsupport;
using B = QsciScintillaBase;

namespace {

// Opens the go-to dialog on a window's current document, types into its fields, clicks Go and
// compares the caret of the view with a position worked out by hand. Widgets are looked up by
// object name, so the tests depend on those names. The chosen mode outlives a dialog and its
// window, so tests that switch to offsets switch back to lines before they end. Unless "many
// times" is checked, a jump closes and deletes the dialog, and pointers to it must allow for that.
GotoWin* openGoto(MwVellox* window)
{
    window->slot_gotoline();
    return window->findChild<GotoWin*>();
}

// Gives null when no child has this name and type, and callers use the result unchecked, so a
// renamed widget crashes the test instead of failing a comparison.
template <typename T>
T* part(GotoWin* win, const char* name)
{
    return win->findChild<T*>(name);
}

// Both fields are written on each call, so an omitted column clears the one left by an earlier
// jump.
void go(GotoWin* win, const QString& to, const QString& column = QString())
{
    part<QLineEdit>(win, "dstLe")->setText(to);
    part<QLineEdit>(win, "columnLe")->setText(column);
    part<QPushButton>(win, "goBt")->click();
}

long caret(ScintillaEditView* view)
{
    return long(view->execute(B::SCI_GETCURRENTPOS));
}

// The texts of the tips shown now.
QStringList tips()
{
    // Tips are searched among the top-level widgets of the application, so one left over from an
    // earlier row would be found too; cleanup() closes them for that reason.
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<CTipWin*>(widget) && widget->isVisible())
            texts << widget->findChild<QLabel*>()->text();
    return texts;
}

void closeTips()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<CTipWin*>(widget))
            widget->close();
}

} // namespace

class TestGotoWin : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row as well as after each plain test, also when a check
    // has failed.
    void cleanup()
    {
        closeTips();
        deleteWindows();
        handleQueued();
    }

    // Lines from 1 and display columns from 0, tabs 4 wide; the caret lands
    // at a position, with the tip when the column lies at or past the line end.
    void lines_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("column");
        QTest::addColumn<long>("pos");
        QTest::addColumn<bool>("tip");
        QTest::newRow("empty") << "" << "" << 0L << false;
        QTest::newRow("zero") << "0" << "" << 0L << false;
        QTest::newRow("one") << "1" << "" << 0L << false;
        QTest::newRow("negative") << "-3" << "" << 0L << false;
        QTest::newRow("not a number") << "two" << "" << 0L << false;
        // In the text used by lines(), the four lines start at positions 0, 3, 6 and 12.
        QTest::newRow("second line") << "2" << "" << 3L << false;
        QTest::newRow("past the last line") << "99" << "" << 12L << false;
        // The tab at position 6 fills columns 0 to 3, so column 4 is the "a" at position 7.
        QTest::newRow("column after the tab") << "3" << "4" << 7L << false;
        QTest::newRow("column after a letter") << "3" << "5" << 8L << false;
        // A column within the tab falls back to the tab's own position, 6.
        QTest::newRow("column inside the tab") << "3" << "2" << 6L << false;
        QTest::newRow("column at the line end") << "3" << "8" << 11L << true;
        QTest::newRow("column past the line end") << "3" << "40" << 11L << true;
        QTest::newRow("negative column ignored") << "3" << "-1" << 6L << false;
        QTest::newRow("column not a number") << "3" << "x" << 6L << false;
    }

    void lines()
    {
        QFETCH(QString, to);
        QFETCH(QString, column);
        QFETCH(long, pos);
        QFETCH(bool, tip);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "l1\nl2\n\tabcd\nl4");
        view->setTabWidth(4);
        view->execute(B::SCI_GOTOPOS, 9);
        QPointer<GotoWin> win = openGoto(window);
        QCOMPARE(part<QLabel>(win, "maxValue")->text(), QString("4"));
        QCOMPARE(part<QLabel>(win, "curValue")->text(), QString("line 3 column 6"));
        go(win, to, column);
        QCOMPARE(caret(view), pos);
        const QString tipText = QString("column pos %1 is out of line end !").arg(column);
        QCOMPARE(tips().contains(tipText), tip);
        // Without "many times" a jump closes the dialog.
        QVERIFY(waitFor([&] { return win.isNull(); }));
    }

    // Offsets are positions of the component (bytes of its text).
    void offsets_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<long>("pos");
        QTest::newRow("start") << "0" << 0L;
        QTest::newRow("after a two-byte character") << "3" << 3L;
        // The characters start at 0, 1, 3 and 6, and the text ends at 7. Offset 4 lies inside the
        // one at 3, so the caret goes back to its start.
        QTest::newRow("inside a three-byte character") << "4" << 3L;
        QTest::newRow("past the end") << "1000" << 7L;
        QTest::newRow("negative") << "-5" << 0L;
        QTest::newRow("not a number") << "x" << 0L;
    }

    void offsets()
    {
        QFETCH(QString, to);
        QFETCH(long, pos);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "a\xc3\xa9\xe2\x82\xac" "b");
        view->execute(B::SCI_GOTOPOS, 6);
        GotoWin* win = openGoto(window);
        part<QRadioButton>(win, "offsetMode")->click();
        QVERIFY(!part<QLineEdit>(win, "columnLe")->isEnabled());
        QCOMPARE(part<QLabel>(win, "maxValue")->text(), QString("7"));
        QCOMPARE(part<QLabel>(win, "curValue")->text(), QString("6"));
        // Keeps the dialog alive after the jump, as the line mode button is still needed.
        part<QCheckBox>(win, "manyTime")->setChecked(true);
        go(win, to);
        QCOMPARE(caret(view), pos);
        // The mode is remembered for the run, and lines() expects a dialog that opens in line
        // mode.
        part<QRadioButton>(win, "lineMode")->click();
    }

    // The mode chosen last opens the next dialog of the run.
    void modeRemembered()
    {
        MwVellox* window = makeWindow(true);
        newTextDocument(window, "abc");
        QPointer<GotoWin> win = openGoto(window);
        part<QRadioButton>(win, "offsetMode")->click();
        win->close();
        // The old dialog must be gone before the next opens, or findChild could return the old
        // one.
        QVERIFY(waitFor([&] { return win.isNull(); }));
        win = openGoto(window);
        QVERIFY(part<QRadioButton>(win, "offsetMode")->isChecked());
        QVERIFY(!part<QLineEdit>(win, "columnLe")->isEnabled());
        QCOMPARE(part<QLabel>(win, "maxValue")->text(), QString("3"));
        part<QRadioButton>(win, "lineMode")->click();
        QVERIFY(part<QLineEdit>(win, "columnLe")->isEnabled());
        win->close();
        QVERIFY(waitFor([&] { return win.isNull(); }));
        QVERIFY(part<QRadioButton>(openGoto(window), "lineMode")->isChecked());
    }

    // With "many times" the dialog stays for the next jump; lines added
    // since it bound are reached too.
    void repeatedJumps()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "1\n2\n3");
        QPointer<GotoWin> win = openGoto(window);
        part<QCheckBox>(win, "manyTime")->setChecked(true);
        go(win, "3");
        QCOMPARE(caret(view), 4L);
        view->append("\n4\n5\n6");
        go(win, "5");
        QCOMPARE(caret(view), 8L);
        QCOMPARE(part<QLabel>(win, "maxValue")->text(), QString("6"));
        // Lets a queued close or delete happen first, so that the checks below would notice it.
        handleQueued();
        QVERIFY(win);
        QVERIFY(win->isVisible());
    }

    // The dialog binds to each new current tab; a tab without an editing
    // view leaves it unbound and Go does nothing.
    void followsCurrentTab()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* first = newTextDocument(window, "one\ntwo\n");
        first->setTabWidth(4);
        ScintillaEditView* second = newTextDocument(window, "a\nb\nc\nd\n");
        GotoWin* win = openGoto(window);
        QCOMPARE(part<QLabel>(win, "maxValue")->text(), QString("5"));

        tabsOf(window)->setCurrentWidget(first);
        QCOMPARE(part<QLabel>(win, "maxValue")->text(), QString("3"));
        QCOMPARE(part<QLabel>(win, "curValue")->text(), QString("line 3 column 0"));
        // A caret signal from a tab that is no longer current must be ignored; taken over, it
        // would change the line shown.
        emit second->cursorPositionChanged(0, 0);
        QCOMPARE(part<QLabel>(win, "curValue")->text(), QString("line 3 column 0"));
        // The column shown is the one the column field takes.
        first->insertAt(QString("\t"), 1, 0);
        first->execute(B::SCI_GOTOPOS, 5);
        QVERIFY(waitFor([&] { return part<QLabel>(win, "curValue")->text() == "line 2 column 4"; }));

        QWidget* hex = addKindTab(window, HEX_TYPE, "/tmp/bin.dat");
        tabsOf(window)->setCurrentWidget(hex);
        part<QCheckBox>(win, "manyTime")->setChecked(true);
        go(win, "3");
        QCOMPARE(caret(first), 5L);
        QCOMPARE(caret(second), 8L);
    }
};

QTEST_MAIN(TestGotoWin)
#include "tst_gotowin.moc"
