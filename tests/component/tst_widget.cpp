// The editing widget's additions over stock QsciScintilla: its own messages
// through SendScintilla and the direct function, the virtuals it calls, paste
// status, selections and raw insertion.
#include "qsciscintillaext.h"

#include <QtTest>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

using Direct = std::intptr_t (*)(std::intptr_t, unsigned int, std::uintptr_t, std::intptr_t);

// Counts the calls the component makes into a view.
class CountingView : public QsciScintillaExt
{
public:
    // Number of requests for quick mode. The override just counts and does not call the base
    // class, so the request has no other effect on the view.
    int quickMode = 0;
    int hotSpots = 0;
    // The arguments in order of arrival, so a test can look for a call with a given value and not
    // just for a call.
    QList<int> lineWidths;
    QStringList menuActions;
    void changeOpenWithQuickMode() override { ++quickMode; }
    void addHotSpot() override { ++hotSpots; }
    void updateLineNumberWidth(int dynamic) override { lineWidths << dynamic; }
    // Keeps the object names of the menu's actions in menu order. Actions without a name are
    // passed over.
    void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent*) override
    {
        for (QAction* a : menu->actions())
            if (!a->objectName().isEmpty())
                menuActions << a->objectName();
    }
};

// Pops the menu up with one action of its own, as the views do.
class PopupView : public QsciScintillaExt
{
public:
    // Becomes null by itself when the menu is destroyed, which lets a test ask whether the menu
    // still exists.
    QPointer<QMenu> shown;
    // Created by the menu and owned by it, so this pointer is valid only as long as the menu
    // lives.
    QAction* action = nullptr;
    void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event) override
    {
        action = menu->addAction("Long work");
        shown = menu;
        // popup() returns at once, unlike exec(), so the menu is still open when the event handler
        // has returned.
        menu->popup(event->globalPos());
    }
};

} // namespace

// Each test builds its own view, so no state passes from one to the next.
class TestWidget : public QObject
{
    Q_OBJECT

private slots:
    // Changes state on one path and reads it on the other, which shows that both end in the same
    // component and that its own messages are not lost on either.
    void ownMessagesThroughBothPaths()
    {
        QsciScintillaExt view;
        view.setText("text");
        const auto fn = reinterpret_cast<Direct>(view.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTFUNCTION));
        const auto ptr = reinterpret_cast<std::intptr_t>(view.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTPOINTER));
        QVERIFY(fn && ptr);
        // The messages report the same pair.
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETDIRECTFUNCTION), reinterpret_cast<long>(fn));
        QCOMPARE(long(fn(ptr, QsciScintillaExt::SCI_ISRECORDINGMACRO, 0, 0)), 0L);
        // Recording starts through SendScintilla and is read through the pointer; it is then
        // stopped through the pointer and read through SendScintilla.
        view.SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
        QCOMPARE(long(fn(ptr, QsciScintillaExt::SCI_ISRECORDINGMACRO, 0, 0)), 1L);
        fn(ptr, QsciScintillaBase::SCI_STOPRECORD, 0, 0);
        QCOMPARE(view.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        QCOMPARE(long(fn(ptr, QsciScintillaExt::SCI_COMPAREPANESETUP, 0, 0)), 0L);
        QCOMPARE(view.SendScintilla(QsciScintillaExt::SCI_COMPAREMARKERSETUP, 3UL, 12L), 0L);
        QCOMPARE(long(fn(ptr, QsciScintillaBase::SCI_GETLENGTH, 0, 0)), 4L);
        // Every overload of SendScintilla reaches the component.
        QCOMPARE(view.SendScintilla(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3), 0L);
        // The value was set with an int argument. The next call sets 0 with a long one, so a
        // different overload carries the same message.
        QCOMPARE(view.SendScintilla(QsciScintillaExt::SCI_GETCHANGEHISTORY), 3L);
        view.SendScintilla(QsciScintillaExt::SCI_SETCHANGEHISTORY, 0L);
        QCOMPARE(long(fn(ptr, QsciScintillaExt::SCI_GETCHANGEHISTORY, 0, 0)), 0L);
    }

    // A line longer than the limit makes the view ask for quick mode, from the event loop and once
    // for the document. Emptying the view lets the next text ask again.
    void longLinesAskForQuickMode()
    {
        const long limit = QsciScintillaExt::longLineLimit;
        CountingView view;
        view.setText(QString(int(limit), 'a'));
        // Lets queued calls run. Without it a count of 0 would just mean that the request had not
        // arrived yet.
        QTest::qWait(0);
        QCOMPARE(view.quickMode, 0); // exactly at the limit
        view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "b");
        QCOMPARE(view.quickMode, 0); // asked later, outside the notification
        QTRY_COMPARE(view.quickMode, 1);
        view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "c");
        QTest::qWait(0);
        QCOMPARE(view.quickMode, 1); // asked once for the document
        view.clear();
        // The long line of limit + 1 bytes stands between "x" and "z", so looking at the first and
        // last lines of the insertion would miss it.
        QByteArray lines = QByteArray("x\n") + QByteArray(int(limit) + 1, 'y') + "\nz";
        view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(lines.size()), lines.constData());
        QTRY_COMPARE(view.quickMode, 2); // a long line inside the inserted text

        // With text mode forced beforehand, a text 10 over the limit leads to no request.
        CountingView forced;
        QCOMPARE(forced.SendScintilla(QsciScintillaExt::SCI_FORCETEXTMODE, 0UL, 0L), 0L);
        forced.setText(QString(int(limit) + 10, 'a'));
        QTest::qWait(0);
        QCOMPARE(forced.quickMode, 0);
    }

    // A line inside an inserted text, neither its first nor its last, found
    // among short lines and lines broken by CR, CR LF or LF.
    void longLineInsideInsertedText()
    {
        // The run is exactly at the limit, so one more byte, or a break that is not recognised as
        // one, takes the line over it.
        const int limit = int(QsciScintillaExt::longLineLimit);
        const QByteArray run(limit, 'y');
        QByteArray shortLines;
        // 100000 lines of 11 bytes, about 1.1 million in all: far over the limit in total length
        // if the breaks were not seen, and a long way to scan before the long line.
        for (int i = 0; i < 100000; ++i)
            shortLines += "short line\n";
        const struct {
            const char* name;
            QByteArray middle;
            bool asked;
        } cases[] = {
            {"at the limit, between LFs", run + "\n" + run, false},
            {"over it, after short lines", shortLines + run + "y\n" + shortLines, true},
            {"over it, after a lone CR", "a\rb\r" + run + "y", true},
            {"cut by a lone CR", run + "\r" + run, false},
            {"cut by CR LF", run + "\r\n" + run + "\r\n" + run, false},
            {"short lines only", shortLines + shortLines, false},
        };
        // The frame "x" and "z" keeps the tested text off the first and last lines. Each case
        // needs a new view, since a view asks just once for its document.
        for (const auto& c : cases) {
            CountingView view;
            const QByteArray text = "x\n" + c.middle + "\nz";
            view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                               text.constData());
            QTest::qWait(0);
            QVERIFY2(view.quickMode == (c.asked ? 1 : 0), c.name);
        }
    }

    // Insertions of text by message are told to listeners as stock tells them,
    // whether the undo buffer collects them or not.
    void insertionsAreAnnounced()
    {
        using B = QsciScintillaBase;
        // Type 17 is the insert bit, 1, with the bit for a user action, 16. The five bytes
        // "x\ny\nz" contain two line feeds, hence two lines added.
        const struct {
            unsigned msg;
            bool undo;
            bool readOnly;
            QString expected; // position, type, length, lines added, text
        } cases[] = {
            {B::SCI_ADDTEXT, true, false, "2 17 5 2 x\ny\nz"},
            {B::SCI_ADDTEXT, false, false, "2 17 5 2 x\ny\nz"},
            {B::SCI_APPENDTEXT, false, false, "5 17 5 2 x\ny\nz"},
            {B::SCI_APPENDTEXT, false, true, ""},
        };
        for (const auto& c : cases) {
            QsciScintillaExt view;
            view.setText("ab\ncd");
            view.SendScintilla(B::SCI_SETUNDOCOLLECTION, c.undo ? 1UL : 0UL);
            // SCI_ADDTEXT inserts at the caret, so it is placed at 2, between "ab" and its line
            // feed.
            view.SendScintilla(B::SCI_GOTOPOS, 2L);
            view.SendScintilla(B::SCI_SETREADONLY, c.readOnly ? 1UL : 0UL);
            QStringList seen;
            connect(&view, &B::SCN_MODIFIED, &view,
                    [&](int position, int type, const char* text, int length, int lines, int, int, int, int, int) {
                        // Other modifications also raise this signal and are left out, as are the
                        // type bits beyond the two that are compared.
                        if (type & B::SC_MOD_INSERTTEXT)
                            seen << QString("%1 %2 %3 %4 %5")
                                        .arg(position)
                                        .arg(type & (B::SC_MOD_INSERTTEXT | B::SC_PERFORMED_USER))
                                        .arg(length)
                                        .arg(lines)
                                        .arg(QString::fromUtf8(text, length));
                    });
            // The spies are created after the text is set, so they count the one insertion below
            // and not the preparation.
            QSignalSpy changed(&view, &QsciScintilla::textChanged);
            QSignalSpy lines(&view, &QsciScintilla::linesChanged);
            const quint64 changes = view.textChangeCount();
            view.SendScintilla(c.msg, 5UL, "x\ny\nz");
            QCOMPARE(seen.join('|'), c.expected);
            QCOMPARE(changed.count(), c.readOnly ? 0 : 1);
            QCOMPARE(lines.count(), c.readOnly ? 0 : 1);
            // The view's own counter must go up by one like the signals, and stay put when a
            // read-only view refuses the text.
            QCOMPARE(view.textChangeCount(), changes + (c.readOnly ? 0 : 1));
        }
    }

    // An edit as typed tells what stock tells for the same replacement of a
    // selection, and puts the caret after the new text.
    void editsAsTypedAreAnnounced()
    {
        using B = QsciScintillaBase;
        // The text has 8 bytes. The cases replace across a line end, insert a break, delete
        // without inserting, and ask for a range up to 9, one past the end, where both ways must
        // still agree.
        const struct {
            long from, to;
            QByteArray text;
        } cases[] = {{1, 4, "X\nY"}, {3, 3, "\n"}, {2, 6, ""}, {0, 9, "all"}};
        for (const auto& c : cases) {
            // Performs one edit on a new view, by editAsTyped() or by selecting and replacing as
            // stock does, and returns what was announced together with the final bytes.
            auto announced = [&c](bool quiet, long* caret, int* changed, int* lines) {
                QsciScintillaExt view;
                view.setText("ab\ncd\nef");
                QStringList seen;
                connect(&view, &B::SCN_MODIFIED, &view,
                        [&](int position, int type, const char* text, int length, int added, int, int, int, int, int) {
                            // Before-delete, delete and insert are kept in order of arrival, so
                            // the sequence is compared as well as the content.
                            const int kind = type & (B::SC_MOD_BEFOREDELETE | B::SC_MOD_DELETETEXT | B::SC_MOD_INSERTTEXT);
                            if (kind)
                                seen << QString("%1 %2 %3 %4 %5")
                                            .arg(kind)
                                            .arg(position)
                                            .arg(length)
                                            .arg(added)
                                            .arg(QString::fromLatin1(QByteArray(text ? text : "", text ? length : 0).toHex()));
                        });
                // The signals are compared by whether they came at all, not by how often.
                QSignalSpy changes(&view, &QsciScintilla::textChanged);
                QSignalSpy lineChanges(&view, &QsciScintilla::linesChanged);
                if (quiet) {
                    view.editAsTyped(c.from, c.to, c.text);
                } else {
                    // The stock way needs the selection first. SCI_REPLACESEL reads its text up to
                    // a NUL, which is why NUL bytes are tested apart, with editAsTyped() alone.
                    view.SendScintilla(B::SCI_SETSEL, static_cast<unsigned long>(c.from), c.to);
                    view.SendScintilla(B::SCI_REPLACESEL, 0UL, c.text.constData());
                }
                *caret = view.SendScintilla(B::SCI_GETCURRENTPOS);
                *changed = changes.count() > 0;
                *lines = lineChanges.count() > 0;
                // The final text is added in hex, so equal announcements with different results
                // still fail, and line ends are visible in the message.
                return seen.join('|') + " -> " + QString::fromLatin1(view.rawBytes(0, view.SendScintilla(B::SCI_GETLENGTH)).toHex());
            };
            long caret[2];
            int changed[2], lines[2];
            QCOMPARE(announced(true, &caret[0], &changed[0], &lines[0]), announced(false, &caret[1], &changed[1], &lines[1]));
            QCOMPARE(caret[0], caret[1]);
            QCOMPARE(changed[0], changed[1]);
            QCOMPARE(lines[0], lines[1]);
        }
        // NUL bytes go in too.
        QsciScintillaExt view;
        // The explicit size 3 matters: without it the byte array would end at the NUL and hold
        // just "n".
        view.editAsTyped(0, 0, QByteArray("n\0l", 3));
        QCOMPARE(view.rawBytes(0, 3), QByteArray("n\0l", 3));
    }

    // While no assistive tool listens, the widget's accessible interface has
    // no text part: stock's would count the characters before the caret at
    // every move.
    void quietAccessibleInterface()
    {
        QsciScintillaExt view;
        view.setText("text");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(a);
        QVERIFY(!a->textInterface());
    }

    // Listeners can ask during a change whether it comes from a paste. The status must hold for
    // both halves of the change, the removal of the selection and the insertion, and be off again
    // afterwards.
    void pasteStatus()
    {
        QsciScintillaExt view;
        view.setText("hello world");
        QStringList seen;
        connect(&view, &QsciScintillaBase::SCN_MODIFIED, &view,
                [&](int, int type, const char*, int, int, int, int, int, int, int) {
                    if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
                        seen << ((type & QsciScintillaBase::SC_MOD_INSERTTEXT) ? "insert " : "delete ")
                                    + QString(view.isInPasteStatus() ? "paste" : "-");
                });
        QGuiApplication::clipboard()->setText("X");
        // Selects "hello", so the paste first deletes and then inserts, and both notifications
        // should see the status.
        view.setSelection(0, 0, 0, 5);
        view.paste();
        QCOMPARE(seen, QStringList({"delete paste", "insert paste"}));
        seen.clear();
        // Nothing is selected any more, so each way to paste gives a single insertion: Ctrl+V,
        // Shift+Insert and the direct message.
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_Insert, Qt::ShiftModifier);
        const auto fn = reinterpret_cast<Direct>(view.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTFUNCTION));
        fn(reinterpret_cast<std::intptr_t>(view.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTPOINTER)),
           QsciScintillaBase::SCI_PASTE, 0, 0);
        // Ordinary typing right after a paste must not inherit the status.
        QTest::keyClick(&view, Qt::Key_Y);
        QCOMPARE(seen, QStringList({"insert paste", "insert paste", "insert paste", "insert -"}));
        QVERIFY(!view.isInPasteStatus());
    }

    void selectionsAndRawBytes()
    {
        QsciScintillaExt view;
        // The first line is 6 bytes long: two letters of 2 bytes, the "t" and the line feed. The
        // second line has 9.
        view.setText(QString::fromUtf8("\xC3\xA9t\xC3\xA9\nline two\n"));
        view.SendScintilla(QsciScintillaBase::SCI_SETSEL, 1UL, 6L); // from inside the first character's bytes
        // Replaces the selection made just before, which started inside a character, and the
        // checks below are on this one.
        view.SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 5L);
        QCOMPARE(view.getSelection(), qMakePair(0L, 5L));
        QCOMPARE(view.selectedRawBytes(), QByteArray("\xC3\xA9t\xC3\xA9"));
        view.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 3UL);
        QCOMPARE(view.selectedRawBytes(), QByteArray());

        view.setReadOnly(true);
        const QByteArray bytes("ins\0ert\n", 8);
        view.insertAt(bytes, 1, 0);
        QVERIFY(view.isReadOnly());
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 6L + 8L + 9L);
        // The message also writes a terminating NUL after the 8 bytes, which goes into the spare
        // byte that QByteArray keeps behind its data.
        QByteArray line(8, '\0');
        view.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, 6L, 14L, line.data());
        QCOMPARE(line, bytes);
        QCOMPARE(view.text(2), QString("line two\n"));
    }

    void textKeepsBytesAfterNul()
    {
        QsciScintillaExt view;
        const QString text = QString::fromUtf8("a\0b\xC3\xA9\r\n\0\0end", 12);
        view.setReadOnly(true);
        view.setText(text);
        QVERIFY(view.isReadOnly());
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 12L);
        QCOMPARE(view.text(), text);
        QCOMPARE(view.text(1), QString::fromUtf8("\0\0end", 5));
        QCOMPARE(view.text(0, 5), QString::fromUtf8("a\0b\xC3\xA9", 5));
        // The end 100 lies past the text and is cut to 12, which leaves 9 bytes from 3 on.
        QCOMPARE(view.rawBytes(3, 100), QByteArray("\xC3\xA9\r\n\0\0end", 9));
        view.SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 3L);
        QCOMPARE(view.selectedText(), QString::fromUtf8("a\0b", 3));
        // Setting the whole text leaves no step to undo, so a user cannot go back to the state
        // before it.
        QVERIFY(!view.isUndoAvailable());
    }

    void caretSignalCarriesThePosition()
    {
        QsciScintillaExt view;
        view.setText("ab\ncd\n");
        view.show(); // the caret is reported when the view updates
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy spy(&view, &QsciScintillaExt::cursorPosChange);
        view.setCursorPosition(1, 1);
        QTRY_VERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toInt(), 1);
        QCOMPARE(spy.last().at(1).toInt(), 4);
    }

    void virtualsCalledByTheComponent()
    {
        CountingView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Showing the view may already have caused calls, so later counts are compared with this
        // one and not with zero.
        const int before = view.hotSpots;
        view.setText("http://example.org\nmore\n");
        QTRY_VERIFY(view.hotSpots > before); // the visible text changed
        const int shown = view.hotSpots;
        view.resize(320, 220);
        QTRY_VERIFY(view.hotSpots > shown);
        // Cleared before each action, so the 0 that is looked for comes from that action and not
        // from an earlier one.
        view.lineWidths.clear();
        view.append("another\n");
        QVERIFY(view.lineWidths.contains(0));
        view.lineWidths.clear();
        view.zoomIn();
        QVERIFY(view.lineWidths.contains(0));

        // The event is sent to the viewport, the part of the scroll area that receives mouse
        // events, and carries its position both locally and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view.viewport(), &event);
        QCOMPARE(view.menuActions, QStringList({"undo", "redo", "cut", "copy", "paste", "delete", "selectall"}));
        // One menu at a time: the last one stays until the next is made.
        QApplication::sendEvent(view.viewport(), &event);
        // Two events were sent, so a second menu among the children would mean that the first was
        // not removed.
        QCOMPARE(view.findChildren<QMenu*>().size(), 1);
    }

    // An action of the popped-up menu that opens a modal dialog and then lets
    // events run, as a long job with its progress window does, still has its
    // menu when it returns into the menu's mouse handling.
    void menuOutlivesItsAction()
    {
        PopupView view;
        view.resize(200, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view.viewport(), &event);
        QVERIFY(view.shown && view.shown->isVisible());
        // A second guarded pointer, held by the test, that the lambda below reads after the nested
        // event loops.
        QPointer<QMenu> menu = view.shown;
        bool alive = false;
        // The timer closes the dialog as soon as its loop runs, so exec() returns without a user.
        // The state is recorded inside the handler, before control goes back to the menu's mouse
        // code.
        QObject::connect(view.action, &QAction::triggered, [&] {
            QDialog dialog;
            QTimer::singleShot(0, &dialog, &QDialog::accept);
            dialog.exec();
            QCoreApplication::processEvents();
            alive = !menu.isNull();
        });
        // A real click is used, since triggering the action directly would not go through the
        // menu's mouse handling.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(view.action).center());
        // Also fails if the action was never triggered, because the flag starts as false.
        QVERIFY(alive);
    }

    void indentGuides()
    {
        QsciScintillaExt view;
        // With no mode chosen before, switching the guides on picks the mode that looks both ways.
        view.setIndentGuide(true);
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETINDENTATIONGUIDES), long(QsciScintillaBase::SC_IV_LOOKBOTH));
        view.SendScintilla(QsciScintillaBase::SCI_SETINDENTATIONGUIDES, long(QsciScintillaBase::SC_IV_LOOKFORWARD));
        view.setIndentGuide(true); // keeps the mode its caller chose
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETINDENTATIONGUIDES), long(QsciScintillaBase::SC_IV_LOOKFORWARD));
        // Switching off discards the mode, including one that a caller chose.
        view.setIndentGuide(false);
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETINDENTATIONGUIDES), long(QsciScintillaBase::SC_IV_NONE));
    }
};

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
