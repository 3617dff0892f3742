// The current document shown around it: the cursor field of every kind of
// document, the title, the encoding, line-end and language fields and menus
// through tab switches, and the whitespace display.
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The index is a Field value; it picks one entry out of the texts statusFields() reads from the
// window at that moment, so every call sees the current state.
QString field(MwVellox* window, int index)
{
    return statusFields(window).at(index);
}

// The order has to match the order of the texts from statusFields(). The values are plain
// positions from 0, so one inserted in the middle shifts those after it and the tests would
// compare the wrong field.
enum Field { Zoom, Language, Cursor, LineEnd, Encoding };

// The action is found by object name, not by menu text. The name has to exist in the window:
// findChild gives null for an unknown one, and the result is used at once.
bool checked(MwVellox* window, const char* action)
{
    return window->findChild<QAction*>(action)->isChecked();
}

} // namespace

// Each test builds its own window and puts documents into it, by openFile() or as hand-made tabs
// and panes, then compares the texts from field() and the menu marks from checked(). Files written
// by makeFile() stay in the shared folder until the run ends, so two tests using one name would
// overwrite each other's file.
class TstStatusBar : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;

    // Returns the full path of the written file. A failed write ends the whole run through qFatal,
    // as QVERIFY returns without a value and so works only in void functions.
    QString makeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!testsupport::writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    // Qt Test calls this after every test function and every data row, also when a check failed
    // and returned early, so no window is left over for the next one.
    void cleanup()
    {
        deleteWindows();
    }

    // Line from 1, column and the selection in characters, not bytes.
    void textCursor()
    {
        MwVellox* window = makeWindow(true);
        // Three lines of 6, 7 and 6 characters with their line ends, 19 in all. In UTF-8 the third
        // takes 10 bytes, so the file has 23 bytes and a count in bytes would show.
        QVERIFY(window->openFile(makeFile("cursor.txt", "first\nsecond\n中文abc\n"), -1, -1, -1));
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        QTRY_COMPARE(field(window, Cursor), QString("Ln: 1 Col: 0 Sel: 0"));

        const long start = view->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2);
        // Scintilla positions are bytes: two Chinese characters of 3 bytes each and "abc" make 9.
        // The field has to say 5, the number of characters.
        view->SendScintilla(QsciScintillaBase::SCI_SETSEL, start, start + 9);
        QTRY_VERIFY(field(window, Cursor).startsWith("Ln: 3 Col: "));
        QVERIFY(field(window, Cursor).endsWith(" Sel: 5"));

        // Select all and back to the start: the caret stays at 0 both times,
        // the count still follows the selection.
        view->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        QTRY_COMPARE(field(window, Cursor), QString("Ln: 1 Col: 0 Sel: 0"));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(field(window, Cursor), QString("Ln: 1 Col: 0 Sel: 19"));
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QTRY_COMPARE(field(window, Cursor), QString("Ln: 1 Col: 0 Sel: 0"));
    }

    // A block page counts lines in the whole file.
    void blockPageCursor()
    {
        MwVellox* window = makeWindow(true);
        auto* page = new BigTextRwEdit(nullptr);
        ScintillaEditView* editor = page->getTextEdit();
        // The type and the start line are set before the signal is connected, so the slot finds a
        // complete block page at its first call.
        setDocTypeProperty(editor, BIG_TEXT_BLOCK_TYPE);
        editor->setBigTextBlockStartLine(1000);
        editor->setText("a\nb\nc\n");
        tabsOf(window)->addTab(page, "blocks");
        QObject::connect(editor, &QsciScintilla::cursorPositionChanged, window, &MwVellox::slot_LineNumIndexChange);
        editor->setCursorPosition(1, 1);
        editor->setCursorPosition(0, 0);
        QTRY_COMPARE(field(window, Cursor), QString("Ln: 1001 Col: 0 Sel: 0"));
    }

    // Every byte takes three columns, two digits and a space. The expected address counts a byte
    // already entered as passed: column 3 gives 0x1021, column 4 gives 0x1022. Row 2 itself starts
    // at 0x1000 + 2 * 16 = 0x1020.
    void hexCursor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside a byte") << 4 << "Pos: 0x1022 Col: 4 Sel: 0";
        QTest::newRow("at a byte") << 3 << "Pos: 0x1021 Col: 3 Sel: 0";
        QTest::newRow("line start") << 0 << "Pos: 0x1020 Col: 0 Sel: 0";
    }

    void hexCursor()
    {
        QFETCH(int, column);
        QFETCH(QString, shown);
        MwVellox* window = makeWindow(true);
        auto* pane = new ScintillaHexEditView(window);
        pane->showHexLineNum(0x1000);
        const QString row = QString("00 ").repeated(16).trimmed();
        pane->setText(QStringList({row, row, row, row}).join("\n"));
        QObject::connect(pane, &QsciScintilla::cursorPositionChanged, window,
                         &MwVellox::slot_hexFileLineNumIndexChange);
        pane->show();
        // Another row first, so that the move to row 2 is a change for each data row, column 0
        // included.
        pane->setCursorPosition(3, 1);
        pane->setCursorPosition(2, column);
        QTRY_COMPARE(field(window, Cursor), shown);
    }

    // Quick text: its own tab set-up and a cursor field without a selection.
    void quickTextDocument()
    {
        MwVellox* window = makeWindow(true);
        auto* model = new CoreEditMode(window);
        model->code = GBK;
        model->lineEndForm = UNIX_LINE;
        auto* view = new CoreEditView(model, nullptr);
        QObject::connect(view, &CoreEditView::textChanged, window, &MwVellox::slot_editViewMofidyChange);
        // Only the path is used here; no file is written under it.
        const QString path = m_dir.filePath("huge.log");
        // The opposite line end is checked beforehand, so the Unix mark further down can come only
        // from the tab set-up.
        window->findChild<QAction*>("actionconver_windows_CR_LF")->setChecked(true);
        window->setNormalTextEditInitSelfPro(view, path, GBK, UNIX_LINE, false, false, -1, true);

        QCOMPARE(window->windowTitle(), QString("%1 [Quick Text ReadWrite Mode]").arg(path));
        QCOMPARE(getFileOpenAttrProperty(view), QString("Quick Text ReadWrite Mode"));
        QCOMPARE(statusMessage(window), QString("The file is large, so turn off syntax and auto wrap ."));
        QCOMPARE(field(window, Encoding), QString("GB18030 (Simplified Chinese)"));
        QCOMPARE(field(window, Language), QString("Language: null"));
        QVERIFY(checked(window, "actionconvert_Unix_LF"));
        QVERIFY(checked(window, "actionencode_in_GBK"));

        // The signal is emitted by hand with a line counted from 0, so 4 is shown as 5; the column
        // 7 is shown unchanged.
        emit view->cursorPositionChanged(4, 7);
        QTRY_COMPARE(field(window, Cursor), QString("Ln: 5 Col: 7"));

        // Every edit comes through: the connection stays.
        QToolButton* save = nullptr;
        for (QToolButton* b : window->findChildren<QToolButton*>())
            if (b->toolTip() == "Save File")
                save = b;
        for (int edit = 0; edit < 2; ++edit) {
            // Disabled again in each round: a slot that dropped its connection after the first
            // edit would pass round 0 and fail round 1.
            save->setEnabled(false);
            emit view->textChanged();
            QVERIFY(save->isEnabled());
        }
        QCOMPARE(getTextChangeProperty(view), true);
    }

    // A switch shows the new document's title and fields; a hex tab shows
    // "Ignore" and leaves the line end as it was.
    void tabSwitch()
    {
        MwVellox* window = makeWindow(true);
        window->asyncRestoreLastFiles();
        const QString cpp = makeFile("switch.cpp", "int a;\r\nint b;\r\n");
        // The text is converted to GBK before writing, so the bytes on disk are not UTF-8 and the
        // two text tabs differ in encoding as well as in line ends.
        const QString gbk = makeFile("switch.txt", testsupport::iconv("中文的文本，简体\n第二行内容\n", "UTF-8", "GBK"));
        QVERIFY(window->openFile(cpp, -1, -1, -1));
        QVERIFY(window->openFile(gbk, -1, -1, -1));
        // Built by hand from an empty widget: the type and path properties are set before addTab,
        // and no image file exists.
        auto* hex = new HexEdit(nullptr);
        setDocTypeProperty(hex, HEX_TYPE);
        setFilePathProperty(hex, m_dir.filePath("image.png"));
        tabsOf(window)->addTab(hex, "image.png");

        DraggableTabWidget* tabs = tabsOf(window);
        tabs->setCurrentIndex(0);
        QCOMPARE(window->windowTitle(), QString("%1 [Text Mode]").arg(cpp));
        QCOMPARE(field(window, LineEnd), QString("Windows(CR LF)"));
        QCOMPARE(field(window, Encoding), QString("UTF8"));
        QCOMPARE(field(window, Language), QString("Language: cpp"));
        QVERIFY(checked(window, "actionconver_windows_CR_LF"));
        QVERIFY(checked(window, "actionencode_in_uft8"));

        tabs->setCurrentIndex(1);
        QCOMPARE(window->windowTitle(), QString("%1 [Text Mode]").arg(gbk));
        QCOMPARE(field(window, LineEnd), QString("Unix(LF)"));
        QCOMPARE(field(window, Encoding), QString("GB18030 (Simplified Chinese)"));
        QCOMPARE(field(window, Language), QString("Language: txt"));
        QVERIFY(checked(window, "actionconvert_Unix_LF"));
        QVERIFY(checked(window, "actionencode_in_GBK"));

        tabs->setCurrentIndex(2);
        QCOMPARE(window->windowTitle(), QString("%1 [Hex ReadOnly Mode]").arg(m_dir.filePath("image.png")));
        QCOMPARE(field(window, Encoding), QString("Ignore"));
        // This value is left from tab 1, the one shown just before. Coming from tab 0 it would be
        // the Windows text, so the order of the switches matters.
        QCOMPARE(field(window, LineEnd), QString("Unix(LF)"));

        // Showing line ends converts nothing.
        tabs->setCurrentIndex(0);
        QCOMPARE(qobject_cast<ScintillaEditView*>(tabs->widget(0))->text(), QString("int a;\r\nint b;\r\n"));
    }

    // An encoding without a menu entry of its own leaves the checked entry.
    void encodingWithoutEntry()
    {
        MwVellox* window = makeWindow(true);
        // Checked by hand to give a known mark that the set-up of the Japanese document must not
        // move.
        window->findChild<QAction*>("actionBig5")->setChecked(true);
        auto* view = FileManager::getInstance()->newEmptyDocument(0);
        window->setNormalTextEditInitPro(view, m_dir.filePath("japan.txt"), EUC_JP, UNIX_LINE, false, false, -1, true,
                                         false);
        QCOMPARE(field(window, Encoding), QString("JISX0208 (Japan)"));
        QVERIFY(checked(window, "actionBig5"));
    }

    // Bit 0 of the mode stands for spaces and tabs, bit 1 for line ends, so 3 is both.
    void whitespace_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("spaces"); // QsciScintilla::WhitespaceVisibility
        QTest::addColumn<bool>("lineEnds");
        QTest::newRow("none") << 0 << int(QsciScintilla::WsInvisible) << false;
        QTest::newRow("spaces and tabs") << 1 << int(QsciScintilla::WsVisible) << false;
        QTest::newRow("line ends") << 2 << int(QsciScintilla::WsInvisible) << true;
        QTest::newRow("both") << 3 << int(QsciScintilla::WsVisible) << true;
        // Out of range: the view keeps what it had (both shown).
        QTest::newRow("4") << 4 << int(QsciScintilla::WsVisible) << true;
        QTest::newRow("-1") << -1 << int(QsciScintilla::WsVisible) << true;
    }

    void whitespace()
    {
        QFETCH(int, mode);
        QFETCH(int, spaces);
        QFETCH(bool, lineEnds);
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        // Starting with both shown makes each mode prove that it also hides: 1 has to turn the
        // line ends off, 0 has to turn off both, and a mode out of range shows itself by changing
        // nothing.
        setEditShowBlankStatus(&view, 3);
        setEditShowBlankStatus(&view, mode);
        QCOMPARE(int(view.whitespaceVisibility()), spaces);
        QCOMPARE(view.eolVisibility(), lineEnds);

        MwVellox* window = makeWindow(true);
        MwVellox::s_showblank = mode;
        window->syncBlankShowStatus();
        // The actions follow the bits even out of range, unlike the view: 4 has neither bit and
        // unchecks both, while -1 has all bits set and checks both. "Show all" compares with 3
        // exactly, so -1 leaves it unchecked.
        QCOMPARE(checked(window, "actionShowSpaces"), bool(mode & 1));
        QCOMPARE(checked(window, "actionshow_end_of_line"), bool(mode & 2));
        QCOMPARE(checked(window, "actionShowAll"), mode == 3);
        // The mode is static and outlives the window, so it is put back for the rows and tests
        // that follow.
        MwVellox::s_showblank = 0;
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TstStatusBar)
#include "tst_statusbar.moc"
