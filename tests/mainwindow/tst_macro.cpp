// Macro commands of the main window: a recording of typing, keys and the
// window's own line commands replayed byte for byte in another document,
// the indentation switch, refusals, the recorded document closed before the
// end, the Macro menu, storing under a name and running it by name in a new
// process.
#include "app/vlxsetting.h"
#include "options/macrofile.h"
#include "options/runmacrowin.h"
#include "testdocuments.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;
using B = QsciScintillaBase;

namespace {

// Tells the last test that it runs in the second process. Its presence is what counts, not its
// value.
const char CHILD_ENV[] = "PARIVEX_MACRO_TEST_CHILD";

// Typing and replay both act at the caret. Placing it at the end gives the recorded document and
// the one played into the same starting point.
ScintillaEditView* newDocumentAtEnd(MwVellox* window, const QByteArray& bytes)
{
    ScintillaEditView* view = newTextDocument(window, bytes);
    view->execute(B::SCI_DOCUMENTEND);
    return view;
}

// Typed as the keyboard gives it, one character per key event.
void type(QWidget* view, const QString& text)
{
    // The key is unknown and the text carries the character, so letters without a key code of
    // their own work as well. One event is sent per QChar, which suffices here: none of the sample
    // characters needs two of them.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view, &release);
    }
}

// Emitting aboutToShow stands in for opening the menu, so its entries are present and up to date
// without a popup that would wait for the user.
QMenu* macroMenu(MwVellox* window)
{
    auto* menu = window->findChild<QMenu*>("menuMacro");
    emit menu->aboutToShow();
    return menu;
}

// Entries are found by their "flag" property, not by their label. Each search refreshes the menu
// first, so the state read from the entry is the current one; null means there is no such flag.
QAction* menuEntry(MwVellox* window, const char* flag)
{
    for (QAction* action : macroMenu(window)->actions())
        if (action->property("flag").toString() == QLatin1String(flag))
            return action;
    return nullptr;
}

RunMacroWin* openRunWindow(MwVellox* window)
{
    window->on_runMacroByName();
    RunMacroWin* win = nullptr;
    // Keeps the last window found, which is the newest if several are open, or null if none was
    // opened.
    for (RunMacroWin* w : window->findChildren<RunMacroWin*>())
        win = w;
    return win;
}

// One tab in mid-line and one at the start of a line, so turning tabs into spaces gives different
// counts: with stops at every fourth column, the first becomes three blanks and the second four.
const QByteArray kStart("x\ty\n\tend");
// The recording: typed text with multi-byte characters, Return, Tab, a
// selection over two lines joined by the window, tabs to spaces, more typing.
const QString kTyped1 = QString::fromUtf8("héllo 中文 ✓");
const QString kTyped2 = QString::fromUtf8("wörld");

void recordTyping(MwVellox* window, ScintillaEditView* view, const QString& text)
{
    window->on_startMacroRecord();
    type(view, text);
    window->on_endMacroRecord();
}

// Keys and direct calls of the window's slots alternate on purpose: the commands do not pass
// through the keyboard, yet must land in the recording at their place between the keys.
void recordSample(MwVellox* window, ScintillaEditView* view)
{
    window->on_startMacroRecord();
    type(view, kTyped1);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    type(view, kTyped2);
    // Shift and Up stretch the selection from the end of the last line into the one above, which
    // gives the join its two lines.
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    window->slot_joinLines();
    window->slot_tabToSpace();
    // Moves the caret to the end of the joined line, so the "!" is added there instead of
    // replacing a selection.
    QTest::keyClick(view, Qt::Key_End);
    type(view, "!");
    window->on_endMacroRecord();
}

} // namespace

class TstMacro : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:

    // The macro text is static and survives the window, so it is emptied before each test;
    // otherwise a macro from an earlier test would still be there to play or save.
    void init()
    {
        MwVellox::s_marcoRecord.clear();
    }

    void cleanup()
    {
        deleteWindows();
    }

    void replayInAnotherDocument()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* recorded = newDocumentAtEnd(window, kStart);
        recordSample(window, recorded);
        // The three blanks before the second word come from two steps. Counting one column per
        // character, the line is 17 long after the check mark. The join adds a blank, making 18,
        // and the tab then reaches the stop at 20, which is two more blanks.
        const QByteArray expected = bytesOf(recorded);
        // Joined with a blank, every tab of the document turned into spaces, then "!".
        QCOMPARE(expected, QByteArray("x   y\n    end") + kTyped1.toUtf8() + "   " + kTyped2.toUtf8() + "!");
        QVERIFY(!MwVellox::s_marcoRecord.isEmpty());
        QVERIFY(toolButton(window, "Save Macro Record")->isEnabled());

        ScintillaEditView* other = newDocumentAtEnd(window, kStart);
        // Plays into the current document, now the new one. The recorded document is compared as
        // well, since a macro still tied to its old view would change that one.
        window->on_playMacroRecord();
        QCOMPARE(bytesOf(other), expected);
        QCOMPARE(bytesOf(recorded), expected);

        // The macro now belongs to the other document: playing again goes on there.
        other->execute(B::SCI_CLEARALL);
        // SCI_ADDTEXT leaves the caret behind the added text, so the document is again as
        // newDocumentAtEnd would give it. It takes the length and the address of the bytes.
        other->execute(B::SCI_ADDTEXT, static_cast<unsigned long>(kStart.size()), reinterpret_cast<long>(kStart.constData()));
        window->on_playMacroRecord();
        QCOMPARE(bytesOf(other), expected);
        QCOMPARE(bytesOf(recorded), expected);
    }

    // Both rows start with automatic indentation on. What comes back after the recording follows
    // the language and not the earlier state: cpp ends with it on, txt with it off.
    void indentationWhileRecording_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<bool>("indentAfter");
        QTest::newRow("cpp") << 2 << true;
        QTest::newRow("txt") << 96 << false;
    }

    void indentationWhileRecording()
    {
        QFETCH(int, lang);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocumentAtEnd(window, "a");
        // The language is set before the indentation, so the switch is certainly on when the
        // recording starts, whatever the language chose.
        window->setEditLangs(view, lang, QString());
        view->setAutoIndent(true);
        window->on_startMacroRecord();
        // Off while recording: indentation added by the editor after Return would be in the
        // document without having been typed.
        QVERIFY(!view->autoIndent());
        window->on_endMacroRecord();
        QTEST(view->autoIndent(), "indentAfter");
    }

    void refusals()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocumentAtEnd(window, "ro");
        window->on_playMacroRecord();
        QCOMPARE(statusMessage(window), QString("Can not play ! Current macro is recording or no macro exist ! "));

        // The menu's checkable entry is clicked on a read-only document.
        view->setReadOnly(true);
        QAction* start = menuEntry(window, "start");
        // Triggering a checkable action flips its mark before the slot runs. The refusal therefore
        // has to take the mark back, or the menu would show a recording that never began.
        start->trigger();
        QCOMPARE(statusMessage(window), QString("The ReadOnly document does not allow this operation."));
        QVERIFY(!start->isChecked());
        QVERIFY(start->isEnabled());
        QVERIFY(toolButton(window, "Start Macro Record")->isEnabled());
        QVERIFY(!toolButton(window, "End Macro Record")->isEnabled());

        view->setReadOnly(false);
        start->trigger();
        QVERIFY(start->isChecked());
        QVERIFY(!start->isEnabled());
        QVERIFY(menuEntry(window, "end")->isEnabled());
        QVERIFY(!toolButton(window, "Play Macro Record(Alt+F5)")->isEnabled());
        // Clears the status bar. The same message was shown earlier in this test, so without this
        // the check could pass on the old text.
        window->showMessage(QString());
        window->on_playMacroRecord();
        QCOMPARE(statusMessage(window), QString("Can not play ! Current macro is recording or no macro exist ! "));
        menuEntry(window, "end")->trigger();
        QVERIFY(!start->isChecked());
        QVERIFY(start->isEnabled());
        QVERIFY(toolButton(window, "Play Macro Record(Alt+F5)")->isEnabled());

        // Nothing was done: nothing to save.
        QVERIFY(MwVellox::s_marcoRecord.isEmpty());
        // An empty recording leaves no text, and saving is refused with a message box. That box is
        // modal, so its answer is prepared before the call.
        QVERIFY(!toolButton(window, "Save Macro Record")->isEnabled());
        ModalAnswer box("OK");
        window->on_saveMacroRecord();
        QVERIFY(box.answered());
        QCOMPARE(box.seenText().trimmed(), QString("Current Macro is Null, please record a macro first !"));
    }

    void recordedDocumentClosedBeforeEnd()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* first = newDocumentAtEnd(window, "");
        recordTyping(window, first, "ab");
        // Keeps the finished macro for comparison, because the broken-off recording below must not
        // overwrite it.
        const QString earlier = MwVellox::s_marcoRecord;

        ScintillaEditView* second = newDocumentAtEnd(window, "");
        window->on_startMacroRecord();
        type(second, "zz");
        {
            // The typed text makes the document modified, so closing asks whether to save; "No"
            // discards it and lets the tab go.
            ModalAnswer dontSave("No");
            window->slot_tabClose(tabsOf(window)->indexOf(second));
        }
        QPointer<ScintillaEditView> closed(second);
        // The view is deleted by a deferred event, which would not be handled inside this function
        // on its own. Sending it here makes sure the recording ends with the view really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        window->on_endMacroRecord();
        QCOMPARE(MwVellox::s_marcoRecord, earlier);
        QVERIFY(toolButton(window, "Start Macro Record")->isEnabled());
        QVERIFY(!toolButton(window, "End Macro Record")->isEnabled());
        QVERIFY(toolButton(window, "Play Macro Record(Alt+F5)")->isEnabled());
        QVERIFY(!menuEntry(window, "start")->isChecked());

        ScintillaEditView* third = newDocumentAtEnd(window, "3");
        // The earlier text is still held, but playing is refused after such an end. Handing the
        // text to on_runMacro makes it playable again, and it acts on the current document: "3"
        // becomes "3ab".
        window->on_playMacroRecord();
        QCOMPARE(statusMessage(window), QString("Can not play ! Current macro is recording or no macro exist ! "));
        QCOMPARE(bytesOf(third), QByteArray("3"));
        window->on_runMacro(MwVellox::s_marcoRecord);
        QCOMPARE(bytesOf(third), QByteArray("3ab"));
        QCOMPARE(bytesOf(first), QByteArray("ab"));
    }

    void runAnotherText()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocumentAtEnd(window, "");
        recordTyping(window, view, "a");
        // The find and replace steps play through the find window: q becomes z.
        const QString other = QString("5000:0:q 2170:0:%1 5001:0:q_%7C_%5Bz%5D 5003:4")
                                  .arg(QString(QByteArray("q\xc3\xa9").toPercentEncoding()));
        // Steps are separated by blanks, their texts percent-encoded. The arg call filled in the
        // lowest marker, %1, and left %5B, %5D and %7C as they were. Starting from "a", step 2170
        // inserts "qé" to give "aqé", and the replacement turns the q into z.
        window->on_runMacro(other);
        QCOMPARE(MwVellox::s_marcoRecord, other);
        QCOMPARE(bytesOf(view), QByteArray("az\xc3\xa9"));
        // A refused view: the text still becomes the current macro and plays nowhere.
        view->setReadOnly(true);
        window->on_runMacro("2170:0:x");
        QCOMPARE(MwVellox::s_marcoRecord, QString("2170:0:x"));
        QCOMPARE(bytesOf(view), QByteArray("az\xc3\xa9"));
        view->setReadOnly(false);
        // The text taken over while the view was read-only is played now, which adds the "x" that
        // was held back.
        window->on_playMacroRecord();
        QCOMPARE(bytesOf(view), QByteArray("az\xc3\xa9x"));
    }

    // A stored macro text with steps the recorder never makes: the rest plays
    // and the status bar says how many were skipped.
    void stepsThatCannotPlayAreCounted()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocumentAtEnd(window, "abc");
        window->showMessage(QString());
        // Five steps, of which the first can play and adds "x"; the other four are counted as
        // skipped. A step that cannot play does not stop the macro.
        window->on_runMacro("2170:0:x 2282:10 2182:100000:a 2003:1000:y 5000:28:#4096");
        QCOMPARE(bytesOf(view), QByteArray("abcx"));
        QCOMPARE(statusMessage(window), QString("Macro played; 4 step(s) it cannot play were skipped."));
        window->showMessage(QString());
        // The count starts anew with each playing: the second run adds one more "x" and again
        // reports 4, not 8.
        window->on_playMacroRecord();
        QCOMPARE(bytesOf(view), QByteArray("abcxx"));
        QCOMPARE(statusMessage(window), QString("Macro played; 4 step(s) it cannot play were skipped."));
    }

    void macroMenu()
    {
        MwVellox* window = makeWindow(true);
        // The leading colons reach the helper function, which this test slot of the same name
        // would otherwise hide. The helper has already shown the menu once, so the extra signal
        // checks that showing it again does not double the entries.
        QMenu* menu = ::macroMenu(window);
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            QVERIFY(action->shortcut().isEmpty());
        }
        QCOMPARE(texts, (QStringList{"Start Macro Record", "End Macro Record", "Play Macro Record(Alt+F5)",
                                     "Run Macro By Name", "Save Macro Record"}));
        QVERIFY(menu->actions().at(0)->isCheckable());
        QVERIFY(!menu->actions().at(1)->isEnabled());
    }

    // Saved under a name in this process, listed and run three times by name
    // in a new one: the file alone carries the macro over.
    void saveThenRunByNameInNewProcess()
    {
        MwVellox* window = makeWindow(true);
        // This branch runs in the second process. It has recorded nothing itself, so the macro it
        // lists can come from the file alone.
        if (qEnvironmentVariableIsSet(CHILD_ENV)) {
            ScintillaEditView* view = newDocumentAtEnd(window, kStart);
            RunMacroWin* win = openRunWindow(window);
            QVERIFY(win);
            QVERIFY(win->isWindow());
            auto* list = win->findChild<QComboBox*>("macroListCb");
            QCOMPARE(list->itemText(0), QString("zh 樣本"));
            list->setCurrentIndex(0);
            win->findChild<QLineEdit*>("runTimes")->setText("3");
            win->findChild<QPushButton*>("runBt")->click();
            // Each run ends with Return. The first copy continues the last line of kStart, the
            // next two stand on lines of their own, and the last Return leaves an empty line.
            QCOMPARE(bytesOf(view), kStart + (kTyped1.toUtf8() + "\n").repeated(3));
            return;
        }
        // Starts without a macro file, so the macro saved here becomes the first entry, the one
        // the second process selects.
        QFile::remove(MacroFile::path());
        ScintillaEditView* view = newDocumentAtEnd(window, kStart);
        window->on_startMacroRecord();
        type(view, kTyped1);
        QTest::keyClick(view, Qt::Key_Return);
        window->on_endMacroRecord();
        {
            ModalAnswer save("Save Macro", [](QWidget* dialog) {
                dialog->findChild<QLineEdit*>("lineEditName")->setText(QString::fromUtf8("zh 樣本"));
            });
            window->on_saveMacroRecord();
            QVERIFY(save.answered());
        }
        QVERIFY(!toolButton(window, "Save Macro Record")->isEnabled());

        qputenv(CHILD_ENV, "1");
        QByteArray out;
        // Starts this same program for this one test. The child inherits the environment variable,
        // which sends it into the branch above instead of starting a further process. Exit code 0
        // means that no check failed; otherwise its output becomes the failure message.
        const int code = run(QCoreApplication::applicationFilePath(), {"saveThenRunByNameInNewProcess"}, &out);
        qunsetenv(CHILD_ENV);
        QVERIFY2(code == 0, out.constData());
    }
};

QTEST_MAIN(TstMacro)
#include "tst_macro.moc"
