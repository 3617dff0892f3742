// The edit and view commands of the main window: undo and redo with the
// toolbar's buttons, zoom across the text tabs, word wrap as the option of
// later documents, whitespace symbols, the margins and text options, and go
// to line in block mode.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "files/bigtexteditfilemgr.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testdocuments.h"
#include "tools/gotowin.h"

#include <QInputDialog>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;
using B = QsciScintillaBase;

namespace {

// Goes through the toolbar's actions, since widgetForAction() gives the widget made for each.
// Separators and other widgets fail the cast and are passed over. The tooltip must match exactly;
// with no match the result is null, which callers use unchecked.
QToolButton* button(MwVellox* window, const QString& tip)
{
    auto* bar = window->findChild<QToolBar*>("vx_mainToolBar");
    for (QAction* action : bar->actions())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            if (b->toolTip() == tip)
                return b;
    return nullptr;
}

QAction* action(MwVellox* window, const char* name)
{
    return window->findChild<QAction*>(name);
}

// A block-mode tab, with the record of path when one is open.
BigTextRwEdit* addBlockTab(MwVellox* window, const QString& path = "/tmp/blocks")
{
    auto* page = new BigTextRwEdit(nullptr);
    addKindTab(window, BIG_TEXT_BLOCK_TYPE, path, page);
    return page;
}

// Gives the undo and wrap tests a current tab that has no text view to act on.
QWidget* addHexTab(MwVellox* window)
{
    return addKindTab(window, HEX_TYPE, "/tmp/hex.bin");
}

// Asks the component itself, not MwVellox::s_zoomValue, because the two can differ:
// zoomInsideOneView() gets 25 in the one and 20 in the other.
int zoomOf(ScintillaEditView* view)
{
    return int(view->execute(B::SCI_GETZOOM));
}

} // namespace

// The tests share process-wide state, the statics and the stored settings. cleanup() resets the
// zoom, blank, wrap and indent values; a test that changes other options has to put them back
// itself.
class TstViewCommands : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so gotoLineInBlocks() can count on
        // having a place for its file.
        QVERIFY(m_files.isValid());
    }

    // Qt Test runs this after each test function and each data row, also after a failed check, so
    // no row inherits the zoom or wrap mode of the one before.
    void cleanup()
    {
        // The windows go first, so that none is still open while the values change beneath it.
        deleteWindows();
        for (const QString& key : {ZOOM_KEY, BLANK_KEY, WARP_KEY, INDENT_KEY})
            VlxSetting::updataKeyValueFromNumSets(key, 0);
        // The statics are held apart from the stored values, so resetting only one of the two
        // would leave the other behind.
        MwVellox::s_zoomValue = 0;
        MwVellox::s_showblank = 0;
        MwVellox::s_autoWarp = 0;
    }

    void undoRedo()
    {
        MwVellox* window = makeWindow(true);
        QToolButton* undo = button(window, "Undo");
        QToolButton* redo = button(window, "Redo");
        ScintillaEditView* view = newTextDocument(window, "one");
        // The length is given explicitly: 4 bytes for the space and "two". The append is one undo
        // step, so a single undo takes all of it back to "one".
        view->execute(B::SCI_APPENDTEXT, 4, reinterpret_cast<long>(" two"));

        window->slot_undo();
        QCOMPARE(view->text(), QString("one"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        window->slot_redo();
        QCOMPARE(view->text(), QString("one two"));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        // Nothing is left to redo, so the text must stay and only the notice appears.
        window->slot_redo();
        QCOMPARE(statusMessage(window), QString("No More redo !"));
        QCOMPARE(view->text(), QString("one two"));
        // The first undo removes " two"; the second finds an empty history. The starting text
        // "one" is not an undo step and must survive.
        window->slot_undo();
        window->slot_undo();
        QCOMPARE(statusMessage(window), QString("No More undo !"));
        QVERIFY(!undo->isEnabled());
        QCOMPARE(view->text(), QString("one"));

        // A block page undoes in its editor.
        BigTextRwEdit* blocks = addBlockTab(window);
        // The undo and redo slots act on the current tab, so the page has to be selected first.
        tabsOf(window)->setCurrentWidget(blocks);
        blocks->getTextEdit()->setText("page");
        // Empties the history so that the "!" appended next is the only step that can be undone.
        blocks->getTextEdit()->execute(B::SCI_EMPTYUNDOBUFFER);
        blocks->getTextEdit()->execute(B::SCI_APPENDTEXT, 1, reinterpret_cast<long>("!"));
        window->slot_undo();
        QCOMPARE(blocks->getTextEdit()->text(), QString("page"));

        // A hex tab: nothing happens and nothing is shown.
        tabsOf(window)->setCurrentWidget(addHexTab(window));
        // Clears the earlier notice, which would otherwise be read as coming from the hex tab.
        window->showMessage(QString(), 0);
        // Redo is switched on by hand so that a slot which refreshed the buttons for a hex tab
        // would be noticed.
        redo->setEnabled(true);
        window->slot_undo();
        window->slot_redo();
        QCOMPARE(statusMessage(window), QString());
        QVERIFY(redo->isEnabled());
    }

    void zoomButtons_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("expected");
        QTest::newRow("in") << 0 << QByteArray("slot_zoomin") << 1;
        QTest::newRow("out") << 0 << QByteArray("slot_zoomout") << -1;
        // At either limit a further step must leave the value where it is.
        QTest::newRow("in at 20") << 20 << QByteArray("slot_zoomin") << 20;
        QTest::newRow("out at -10") << -10 << QByteArray("slot_zoomout") << -10;
        // A start beyond the upper limit: one step would give 26 or 24, yet both directions must
        // land on 20. zoomInsideOneView() shows how 25 can come about.
        QTest::newRow("in from 25") << 25 << QByteArray("slot_zoomin") << 20;
        QTest::newRow("out from 25") << 25 << QByteArray("slot_zoomout") << 20;
    }

    void zoomButtons()
    {
        QFETCH(int, start);
        QFETCH(QByteArray, slot);
        QFETCH(int, expected);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* first = newTextDocument(window, {});
        ScintillaEditView* second = newTextDocument(window, {});
        BigTextRwEdit* blocks = addBlockTab(window);
        // Set after the views exist, so they are still at zoom 0. In the "in at 20" row the shared
        // value does not change, but both views must still move from 0 to 20.
        MwVellox::s_zoomValue = start;

        // The slot is called by its bare name and runs directly in this thread, so its effects can
        // be checked at once. An unknown name makes the call return false.
        QVERIFY(QMetaObject::invokeMethod(window, slot.constData()));
        QCOMPARE(MwVellox::s_zoomValue, expected);
        // The fallback 99 is no expected value, so a key that was never stored cannot pass.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(ZOOM_KEY, 99), expected);
        QCOMPARE(zoomOf(first), expected);
        QCOMPARE(zoomOf(second), expected);
        QCOMPARE(zoomOf(blocks->getTextEdit()), 0);
        // Each zoom step counts as ten percent: 1 gives 110%, 20 gives 300% and -10 gives 0%.
        const int percent = 100 + 10 * expected;
        QCOMPARE(statusMessage(window), QString("Current Zoom Value is %1%").arg(percent));
        QCOMPARE(statusFields(window).at(0), QString("Zoom: %1%").arg(percent));
    }

    // A zoom made in one view (keys, wheel) reaches the other text tabs, unlimited.
    void zoomInsideOneView()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* first = newTextDocument(window, {});
        ScintillaEditView* second = newTextDocument(window, {});
        BigTextRwEdit* blocks = addBlockTab(window);

        // Zooms the view directly, without the window's slots; the window still has to pick up the
        // change, share it and report 100 + 2 * 10 = 120%.
        second->zoomIn(2);
        QCOMPARE(MwVellox::s_zoomValue, 2);
        QCOMPARE(zoomOf(first), 2);
        QCOMPARE(zoomOf(blocks->getTextEdit()), 0);
        QCOMPARE(statusMessage(window), QString("Current Zoom Value is 120%"));
        QCOMPARE(statusFields(window).at(0), QString("Zoom: 120%"));

        // 25 lies above the 20 at which the buttons stop. The shared and stored values keep it as
        // it is.
        first->execute(B::SCI_SETZOOM, 25);
        QCOMPARE(MwVellox::s_zoomValue, 25);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(ZOOM_KEY, 0), 25);
        // The other views, and one opened later, within the component's range.
        QCOMPARE(zoomOf(second), 20);
        QCOMPARE(zoomOf(newTextDocument(window, {})), 20);
        window->slot_zoomout();
        QCOMPARE(MwVellox::s_zoomValue, 20);
    }

    void wordWrap()
    {
        MwVellox* window = makeWindow(true);
        QToolButton* wrapButton = button(window, "Word Wrap");
        ScintillaEditView* first = newTextDocument(window, "text");
        QCOMPARE(first->wrapMode(), QsciScintilla::WrapNone);

        window->slot_wordwrap(true);
        // With wrapping on, the shared and stored values hold the mode from getWrapMode() itself,
        // not a plain 1.
        QCOMPARE(int(first->wrapMode()), getWrapMode());
        QCOMPARE(MwVellox::s_autoWarp, getWrapMode());
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(WARP_KEY, 0), getWrapMode());
        QVERIFY(action(window, "actionWrap")->isChecked());
        QVERIFY(wrapButton->isChecked());

        // Opened while the option is on, so it starts wrapped. It is now the current document, and
        // switching off below changes it alone while the first keeps its wrapping.
        ScintillaEditView* second = newTextDocument(window, {});
        QCOMPARE(int(second->wrapMode()), getWrapMode());
        window->slot_wordwrap(false);
        QCOMPARE(second->wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(int(first->wrapMode()), getWrapMode());
        // The fallback 9 tells a stored 0 from a missing key.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(WARP_KEY, 9), 0);
        QVERIFY(!action(window, "actionWrap")->isChecked());
        QVERIFY(!wrapButton->isChecked());

        // No text view: the notice, yet the option changes for later documents.
        tabsOf(window)->setCurrentWidget(addHexTab(window));
        window->slot_wordwrap(true);
        QCOMPARE(statusMessage(window), QString("The mode of the current document does not allow this operation."));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(WARP_KEY, 0), getWrapMode());
        QVERIFY(wrapButton->isChecked());
        QCOMPARE(int(newTextDocument(window, {})->wrapMode()), getWrapMode());
    }

    void wordWrapLargeFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("No") << "No";
        QTest::newRow("Yes") << "Yes";
    }

    void wordWrapLargeFile()
    {
        QFETCH(QString, answer);
        MwVellox* window = makeWindow(true);
        // Wrapping depends on the width of the view, so the window gets a fixed size and is shown.
        window->resize(600, 400);
        window->show();
        QByteArray text;
        // Each line has over 600 characters, far more than fit across the window, so it takes
        // several rows once wrapped.
        for (int i = 0; i < 200; ++i)
            text += QByteArray::number(i) + ' ' + QByteArray(300, 'w') + ' ' + QByteArray(300, 'v') + '\n';
        ScintillaEditView* view = newTextDocument(window, text);
        view->setProperty("nolexer", true);
        view->execute(B::SCI_SETFIRSTVISIBLELINE, 50);

        QString title;
        // Armed before the slot is called, because the slot does not return until its question is
        // answered. The title is copied while the box still exists.
        ModalAnswer reply(answer, [&title](QWidget* box) { title = box->windowTitle(); });
        window->slot_wordwrap(true);
        QVERIFY(reply.answered());
        QCOMPARE(title, QString("Warnning"));
        QVERIFY(reply.seenText().contains("automatic line wrapping may be slow"));
        // "No" must undo the whole request: view, option, stored value, menu entry and button all
        // end up off.
        if (answer == "No") {
            QCOMPARE(view->wrapMode(), QsciScintilla::WrapNone);
            QCOMPARE(MwVellox::s_autoWarp, 0);
            QCOMPARE(VlxSetting::getKeyValueFromNumSets(WARP_KEY, 9), 0);
            QVERIFY(!action(window, "actionWrap")->isChecked());
            QVERIFY(!button(window, "Word Wrap")->isChecked());
        } else {
            QCOMPARE(int(view->wrapMode()), getWrapMode());
            // The scroll position is only checked after queued work has run.
            handleQueued();
            const auto top = view->execute(B::SCI_GETFIRSTVISIBLELINE);
            QCOMPARE(view->execute(B::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(top)), 50);
            QVERIFY(action(window, "actionWrap")->isChecked());
        }
    }

    void whitespace_data()
    {
        // Menu entries triggered in turn ("button": the toolbar's Show Blank).
        QTest::addColumn<QStringList>("steps");
        // The value is a bit set: 1 for spaces, 2 for line ends, 3 for both.
        QTest::addColumn<int>("value");
        QTest::newRow("spaces") << QStringList{"actionShowSpaces"} << 1;
        QTest::newRow("line ends") << QStringList{"actionshow_end_of_line"} << 2;
        QTest::newRow("spaces and line ends") << QStringList{"actionShowSpaces", "actionshow_end_of_line"} << 3;
        // Show All sets 3; triggering the line ends entry then clears bit 2 and leaves 1.
        QTest::newRow("all, then line ends off") << QStringList{"actionShowAll", "actionshow_end_of_line"} << 1;
        QTest::newRow("button") << QStringList{"button"} << 3;
        // The button switches between 3 and 0.
        QTest::newRow("button twice") << QStringList{"button", "button"} << 0;
    }

    void whitespace()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, value);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, {});
        BigTextRwEdit* blocks = addBlockTab(window);
        QToolButton* showBlank = button(window, "Show Blank");
        for (const QString& step : steps) {
            if (step == "button")
                showBlank->click();
            else
                action(window, qPrintable(step))->trigger();
        }
        QCOMPARE(MwVellox::s_showblank, value);
        // The fallback is -1 because 0 is a valid result here.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(BLANK_KEY, -1), value);
        QCOMPARE(action(window, "actionShowSpaces")->isChecked(), bool(value & 1));
        QCOMPARE(action(window, "actionshow_end_of_line")->isChecked(), bool(value & 2));
        // Show All and the toolbar button are checked only when both bits are set, so a single one
        // must leave them off.
        QCOMPARE(action(window, "actionShowAll")->isChecked(), value == 3);
        QCOMPARE(showBlank->isChecked(), value == 3);
        // Unlike zoom, these symbols also apply to block pages.
        for (ScintillaEditView* v : {view, blocks->getTextEdit()}) {
            QCOMPARE(v->whitespaceVisibility(), value & 1 ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
            QCOMPARE(v->eolVisibility(), bool(value & 2));
        }
    }

    void marginsAndOptions()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* text = newTextDocument(window, {});
        // Makes this a plain-text document, which the automatic indentation check at the end
        // relies on.
        window->setTxtLexer(text);
        ScintillaEditView* cpp = newTextDocument(window, {});
        window->setEditLangs(cpp, 2, QString()); // cpp
        BigTextRwEdit* blocks = addBlockTab(window);

        window->slot_indentGuide(true);
        QVERIFY(text->indentationGuides() && cpp->indentationGuides());
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(INDENT_KEY, 0), 1);

        window->on_showBookMark(false);
        // A hidden margin is one of width 0, and block pages must follow too.
        for (ScintillaEditView* v : {text, cpp, blocks->getTextEdit()})
            QCOMPARE(v->execute(B::SCI_GETMARGINWIDTHN, ScintillaEditView::_SC_MARGE_SYMBOL), 0);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(SHOWMK_KEY, 1), 0);
        window->on_showBookMark(true);
        QVERIFY(blocks->getTextEdit()->execute(B::SCI_GETMARGINWIDTHN, ScintillaEditView::_SC_MARGE_SYMBOL) > 0);

        {
            QString title;
            ModalAnswer notice("OK", [&title](QWidget* box) { title = box->windowTitle(); });
            window->on_showModifyMark(true);
            QVERIFY(notice.answered());
            QCOMPARE(title, QString("Please Restart Vlx"));
            QVERIFY(text->execute(B::SCI_GETMARGINWIDTHN, _SC_MARGE_CHANGEHISTORY) > 0);
        }
        {
            // No notice is expected when switching off. One that did appear would be answered
            // instead of blocking the test, and queued work gets its chance to show it before the
            // check.
            ModalAnswer notice("OK");
            window->on_showModifyMark(false);
            handleQueued();
            QVERIFY(!notice.answered());
            QCOMPARE(text->execute(B::SCI_GETMARGINWIDTHN, _SC_MARGE_CHANGEHISTORY), 0);
            QCOMPARE(VlxSetting::getKeyValueFromNumSets(MODIFYMK_KEY, 1), 0);
        }

        window->slot_showWebAddr(true);
        QCOMPARE(MwVellox::s_hightWebAddr, 1);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(SHOWWEB_KEY, 0), 1);

        // Automatic indentation is pushed to plain-text documents only.
        const bool before = ScintillaEditView::s_txtEnabelIndent;
        // Set to the opposite of the C++ view's state, so a push that wrongly reached that view
        // would show. If it indents, the option becomes false: the text view must turn false and
        // the C++ view stay true.
        ScintillaEditView::s_txtEnabelIndent = !cpp->autoIndent();
        const bool cppIndent = cpp->autoIndent();
        window->setTxtAutoIndent();
        QCOMPARE(text->autoIndent(), ScintillaEditView::s_txtEnabelIndent);
        QCOMPARE(cpp->autoIndent(), cppIndent);
        // cleanup() does not cover this static or the options below, so they are set back here.
        ScintillaEditView::s_txtEnabelIndent = before;
        window->on_showBookMark(true);
        window->slot_showWebAddr(false);
    }

    void gotoLineInBlocks()
    {
        // Lines "0000000" onwards, 8 bytes each: three blocks or more.
        QByteArray bytes;
        const int lines = 400000;
        // Each line's text is its own zero-based number, so the text under the caret proves which
        // line was reached. The whole comes to 3,200,000 bytes.
        for (int i = 0; i < lines; ++i)
            bytes += QByteArray::number(i).rightJustified(7, '0') + '\n';
        const QString path = m_files.make("blocks.txt", bytes);
        BigTextEditFileMgr* record = nullptr;
        // The file is loaded before the tab is made, since the tab takes up the record open for
        // its path. The result 0 means success, and record then gives access to the block index.
        QCOMPARE(FileManager::getInstance()->loadFileDataWithIndex(path, record, false, false), 0);
        QVERIFY(record->blocks.size() >= 3);

        MwVellox* window = makeWindow(true);
        BigTextRwEdit* page = addBlockTab(window, path);
        tabsOf(window)->setCurrentWidget(page);
        ScintillaEditView* editor = page->getTextEdit();
        // Runs one whole go-to dialog. The answer is armed first because slot_gotoline() blocks
        // until the dialog closes, and the number is entered just before the button is pressed.
        auto gotoLine = [window](int line, const QString& button = "OK") {
            ModalAnswer answer(button, [line](QWidget* dialog) {
                auto* input = qobject_cast<QInputDialog*>(dialog);
                QCOMPARE(input->windowTitle(), QString("Go to line"));
                QCOMPARE(input->labelText(), QString("Line Num:"));
                input->setIntValue(line);
            });
            window->slot_gotoline();
            QVERIFY(answer.answered());
        };
        auto caretLine = [editor] {
            const auto pos = editor->execute(B::SCI_GETCURRENTPOS);
            return qint64(editor->getBigTextBlockStartLine()) +
                   editor->execute(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
        };

        // The dialog counts from 1 and caretLine() from 0, so entering 1 must give 0.
        gotoLine(1);
        QCOMPARE(record->curBlockIndex, 0);
        QCOMPARE(caretLine(), 0);

        const int inLast = lines - 10;
        gotoLine(inLast);
        const int last = record->blocks.size() - 1;
        QCOMPARE(record->curBlockIndex, last);
        QCOMPARE(page->getCurValue(), last);
        QCOMPARE(caretLine(), inLast - 1);
        QCOMPARE(editor->text(int(caretLine() - editor->getBigTextBlockStartLine())).trimmed(),
                 QString::number(inLast - 1).rightJustified(7, '0'));

        window->showMessage(QString(), 0);
        // 400005 is past the end: the notice appears, and neither block nor caret moves.
        gotoLine(lines + 5);
        QCOMPARE(statusMessage(window), QString("out of file line range,mar line num is %1 !").arg(lines - 1));
        QCOMPARE(record->curBlockIndex, last);
        QCOMPARE(caretLine(), inLast - 1);

        gotoLine(1, "Cancel");
        QCOMPARE(record->curBlockIndex, last);

        // The page working on the record goes before the file is closed. FileManager outlives the
        // windows, so the file has to be closed explicitly.
        deleteWindows();
        FileManager::getInstance()->closeBigTextRoFileHand(path);
    }

    // One go-to window while it is open, for a text document only.
    void gotoWindowOnce()
    {
        MwVellox* window = makeWindow(true);
        newTextDocument(window, {});
        window->slot_gotoline();
        // The second call must reuse the open window, so just one is found below.
        window->slot_gotoline();
        const QList<GotoWin*> wins = window->findChildren<GotoWin*>();
        QCOMPARE(wins.size(), 1);
        QVERIFY(wins[0]->isWindow() && wins[0]->isVisible());
        // Becomes null only when the window is destroyed, not merely hidden. Waiting for that
        // ensures that the window counted at the end is a new one.
        QPointer<GotoWin> guard(wins[0]);
        wins[0]->close();
        QVERIFY(waitFor([&] { return guard.isNull(); }));
        window->slot_gotoline();
        QCOMPARE(window->findChildren<GotoWin*>().size(), 1);
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstViewCommands)
#include "tst_viewcommands.moc"
