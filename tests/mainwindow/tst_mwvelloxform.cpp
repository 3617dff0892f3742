// The main window's form (every menu with its items, object names, texts and
// default shortcuts), its finishing step and both interface languages.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "testwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QtTest>

// One entry of a menu as the user sees it: "---" a separator, ">object|title"
// a submenu, "object|text|shortcut|flags" an action (flags: c checkable, o on).
static QStringList describe(QMenu* menu)
{
    // Separators are recognised first and submenus second; what is left is a plain action. A
    // missing shortcut or flag leaves its field empty but keeps the bar, as in
    // "actionPrint|Print||".
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << "---";
        } else if (QMenu* sub = action->menu()) {
            // A submenu gives only its name and title here. Its own items are compared in a
            // separate row of menus_data.
            items << QString(">%1|%2").arg(sub->objectName(), sub->title());
        } else {
            // The letters come in a fixed order, so a checkable entry that is on reads "co" and
            // one that is off reads "c".
            QString flags = QString(action->isCheckable() ? "c" : "") + (action->isChecked() ? "o" : "");
            items << QString("%1|%2|%3|%4")
                         .arg(action->objectName(), action->text(),
                              action->shortcut().toString(QKeySequence::PortableText), flags);
        }
    }
    return items;
}

// Global because a Qt message handler is a plain function without a context argument, so it has
// nowhere else to collect the warnings.
static QStringList g_connectWarnings;

// While installed, this handler drops every message that is not a connect warning, so it should be
// in place only for the step under test.
static void catchConnectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.contains("QObject::connect"))
        g_connectWarnings << text;
}

static QStringList toolsItems(MwVellox* window)
{
    QStringList texts;
    for (QAction* action : window->findChild<QMenu*>("menuTools")->actions())
        texts << action->text();
    return texts;
}

// A window picks up the stored settings while it is built. Tests that need a certain language,
// tool bar or geometry therefore write the setting first and make the window afterwards.
class TstMwVelloxForm : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:

    void cleanup()
    {
        deleteWindows();
        // 2 is English and 1 Chinese. The language tests store 1, and the next window would then
        // be built in Chinese, while most expected texts here are English.
        VlxSetting::updataKeyValueFromNumSets(LANGS_KEY, 2);
    }

    void menuBar()
    {
        // A window built directly with false shows the form without the additions of the finishing
        // step, and it goes away at the end of the function without the help of cleanup().
        MwVellox window(false);
        QStringList titles;
        // Each entry of the bar must open a menu, since action->menu() is used without a check. A
        // plain action placed in the bar would crash this loop.
        for (QAction* action : window.findChild<QMenuBar*>("vx_mainmenu")->actions())
            titles << QString("%1|%2").arg(action->menu()->objectName(), action->menu()->title());
        QCOMPARE(titles, QStringList({"menuFile|&File", "menuEdit|&Edit", "menuSearch|&Search", "menuView|&View",
                                      "menuCode|E&ncoding", "menuLanguage|&Language", "menuSet|Se&ttings",
                                      "menuColumn|Column Macro", "menuTools|T&ools", "menuPlugin|Plugin",
                                      "menuCompare|&Compare", "menuAbout|Feedback"}));
        QCOMPARE(window.objectName(), QString("MwVellox"));
        QCOMPARE(window.windowTitle(), QString("Vlx"));
        // This is the form's own size, not yet fitted to the screen; geometryFitsTheScreen covers
        // what happens after that.
        QCOMPARE(window.size(), QSize(1458, 789));
        QCOMPARE(window.font().family(), QString("Microsoft YaHei UI"));
        QVERIFY(window.findChild<QToolBar*>("vx_mainToolBar"));
        QVERIFY(window.findChild<QStatusBar*>("vx_statusBar"));
        QVERIFY(window.findChild<QWidget*>("vx_centralWidget"));

        auto* tabs = window.findChild<DraggableTabWidget*>("editTabWidget");
        QVERIFY(tabs);
        // An index of -1 means that the tab widget has no page yet.
        QCOMPARE(tabs->currentIndex(), -1);
        QCOMPARE(tabs->iconSize(), QSize(22, 22));
        QCOMPARE(tabs->elideMode(), Qt::ElideRight);
        QVERIFY(tabs->tabsClosable());
        QCOMPARE(tabs->tabBar()->objectName(), QString("vx_tabbar"));
    }

    // The name of each row is the object name of the menu, which menus() uses for its lookup. A
    // new menu needs a row named exactly like it, and the items must stand in menu order,
    // separators included.
    void menus_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("menuFile") << QStringList{
            "actionNewFile|New|Ctrl+N|", "actionOpenFile|Open ...|Ctrl+O|",
            "actionOpen_File_With_Mode|Open File In Mode||", "actionOpen_Dir|Open Dir ...||",
            "actionSave|Save|Ctrl+S|", "actionSave_as|Save As ...|Ctrl+Alt+S|",
            "actionCopy_Save_As|Copy Save As ...||", "actionClose|Close|Ctrl+W|",
            "actionClose_All|Close All|Ctrl+Shift+W|", "actionReload|Reload|F5|", "actionPrint|Print||", "---",
            ">menuFavorites|Favorites", "actionClear_History|Clear History||", ">menuRecene_File|Recent File", "---",
            "actionExit|Exit||", "actionquit|quit||"};
        QTest::newRow("menuFavorites") << QStringList{"actionManage|Manage||", "actionOpenAll|OpenAll||"};
        // An empty list is still a real check: the menu must exist under this name and hold no
        // items in a fresh form.
        QTest::newRow("menuRecene_File") << QStringList{};
        QTest::newRow("menuEdit") << QStringList{
            "actionundo|Undo|Ctrl+Z|", "actionredo|Redo|Ctrl+Y|", "---", ">menuformat_conversion|Format Conversion",
            "---", "actionOpen_In_Text|Open In Text||", "actionOpen_In_Bin|Open In Bin||",
            ">menuBlank_CharOperate|Blank CharOperate", ">menuConvert_Case_to|Convert Case to",
            ">menuLine_Operations|Line Operations", "---", "actionSet_File_ReadOnly|Set File ReadOnly||",
            "actionClear_File_ReadOnly|Clear File ReadOnly||"};
        QTest::newRow("menuformat_conversion") << QStringList{
            "actionconver_windows_CR_LF|Windows(CR+LF)||c", "actionconvert_Unix_LF|Unix(LF)||c",
            "actionconvert_Mac_CR|Mac(CR)||c"};
        QTest::newRow("menuBlank_CharOperate") << QStringList{
            "actionRemove_leading_blank|Remove Head Blank||", "actionRemove_eding_blank|Remove  End Blank||",
            "actionRemove_Head_End_Blank|Remove Head End Blank||", "---", "actionTAB_to_Space|TAB to Space||",
            "actionSpace_to_TAB_All|Space to TAB (All)||", "actionSpace_to_TAB_Leading|Space to TAB (Leading)||"};
        QTest::newRow("menuConvert_Case_to") << QStringList{
            "actionUPPERCASE|UPPERCASE||", "actionlowercase|lowercase||", "actionProper_Case|Proper Case||",
            "actionProper_Case_blend|Proper Case (blend)||", "actionSentence_case|Sentence case||",
            "actionSentence_case_blend|Sentence case (blend)||", "actionInvertCase|Invert Case||",
            "actionRandomCase|Random Case||"};
        // In "Duplicate Current Line" the opening bracket is a full-width one, given as its three
        // UTF-8 bytes. The literal is split after it because the "C" of "Ctrl" is a hex digit and
        // would be read as part of the last escape. The key is only part of the text there, so the
        // shortcut field is empty.
        QTest::newRow("menuLine_Operations") << QStringList{
            "actionRemove_Empty_Lines|Remove Empty Lines||",
            "actionRemove_Empty_Lines_Cbc|Remove Empty Lines (Containing Blank characters)||",
            "actionRemove_Duplicate_Lines|Remove Duplicate Lines||",
            "actionBookmark_Duplicate_Lines|Bookmark Duplicate Lines||",
            QString::fromUtf8("actionDuplicate_Current_Line|Duplicate Current Line \xEF\xBC\x88"
                              "Ctrl+D)||"),
            "actionSplit_Lines|Split Lines||", "actionJoin_Lines|Join Lines|Ctrl+J|",
            "actionMove_Up_Current_Line|Move Up Current Line|Ctrl+Shift+Up|",
            "actionMove_Down_Current_Line|Move Down Current Line|Ctrl+Shift+Down|",
            "actionInsert_Blank_Line_Above_Current|Insert Blank Line Above Current|Ctrl+Alt+Return|",
            "actionInsert_Blank_Line_Below_Current|Insert Blank Line Below Current|Ctrl+Alt+Shift+Return|",
            "actionReverse_Line_Order|Reverse Line Order||", "---",
            "actionSort_Lines_Lexicographically_Ascending|Sort Lines Lexicographically Ascending||",
            "actionSort_Lines_Lex_Ascending_Ignoring_Case|Sort Lines Lex. Ascending Ignoring Case||",
            "actionSort_Lines_Lexicographically_Descending|Sort Lines Lexicographically Descending||",
            "actionSort_Lines_Lex_Descending_Ignoring_Case|Sort Lines Lex. Descending Ignoring Case||"};
        // The entries of Bookmark and Mark Color have no rows in this table; tst_markcommands.cpp
        // checks them on a finished window.
        QTest::newRow("menuSearch") << QStringList{
            "actionFind|Find|Ctrl+F|", "actionFindNext|Find Next|F3|", "actionFindPrev|Find Prev|F4|",
            "actionFind_In_Dir|Find In Dir|Ctrl+Shift+D|", "actionReplace|Replace|Ctrl+H|",
            "actionGoline|Go line|Ctrl+G|", "---", ">menuBook_Mark|Bookmark", ">menuMark_Color|Mark Color"};
        // The tool bar, bookmark and modify-mark entries read "co": they are on in the bare form,
        // before any stored setting is applied. finishing() shows the stored value overriding the
        // first of them.
        QTest::newRow("menuView") << QStringList{
            "actionDirListView|DirListView||c", "actionFileListView|FileListView||c",
            "actionSearch_Result|Search Result||", "---", "actionWindow_At_Top|Window At Top||c",
            ">menuIcon_Size|Icon Size", "actionWrap|Wrap||c", "---", "actionShow_ToolBar|Show ToolBar||co",
            "actionShow_BookMark|Show BookMark||co",
            "actionShow_ModifyMark|Show ModifyMark(need restart vlx)||co", "---",
            ">menudisplay_symbols|Display symbols", "actionShow_Web_Addr|Show Web Addr(Not recommended)||c"};
        QTest::newRow("menuIcon_Size") << QStringList{
            "action24|24x24||c", "action24_1|24*24-1||c", "---", "action36|36x36||c", "action36_1|36*36*1||c",
            "---", "action48|48x48||c"};
        QTest::newRow("menudisplay_symbols") << QStringList{
            "actionShowSpaces|Show spaces/tabs||c", "actionshow_end_of_line|Show end of line||c",
            "actionShowAll|Show all||c"};
        QTest::newRow("menuCode") << QStringList{
            "actionencode_in_GBK|Encode in GBK||c", "actionencode_in_uft8|Encode in UTF8||c",
            "actionencode_in_UTF8_BOM|Encode in UTF8-BOM||c", "actionencode_in_UCS_BE_BOM|Encode in UTF16 BE BOM||c",
            "actionencode_in_UCS_2_LE_BOM|Encode in UTF16 LE BOM||c", "actionMore|More ...||", "---",
            "actionconvert_to_GBK|Convert to GBK||", "actionconvert_to_UTF8|Convert to UTF8||",
            "actionconvert_to_UTF8_BOM|Convert to UTF8-BOM||",
            "actionconvert_to_UCS_2_BE_BOM|Convert to UTF16 BE BOM||",
            "actionconvert_to_UCS_2_LE_BOM|Convert to UTF16 LE BOM||",
            "actionConvert_to_More|Convert to More ||", "actionbatch_convert|Batch Convert||"};
        QTest::newRow("menuLanguage") << QStringList{};
        QTest::newRow("menuSet") << QStringList{
            "actionOptions|Options||", ">menuLanguage_2|Language", "actionLanguage_Format|Theme Style||",
            "actionDefine_Language|Define Language||", "actionLanguage_File_Suffix|Language File Suffix||",
            "actionShortcut_Key_Manager|Shortcut Key Manager||", "actionOpen_File_Using_Vlx|Open File Using Vlx||"};
        QTest::newRow("menuLanguage_2") << QStringList{"actionChinese|Chinese||c", "actionEnglish|English||c"};
        QTest::newRow("menuColumn") << QStringList{
            "actionColumn_Edit_Mode|Column Block Mode||", "actionColumn_Block_Editing|Column Block Editing|Alt+X|",
            ">menuMacro|Macro"};
        QTest::newRow("menuMacro") << QStringList{};
        // Four entries only. The fifth, "Batch Find", is added later by the finishing step and is
        // expected in finishing().
        QTest::newRow("menuTools") << QStringList{
            "actionMd5_Sha|MD5/SHA||", "actionBase64_Url|Base64/Url||", "actionBig_File_Process|Big File Process||",
            "actionUniversal_file_process|Universal file process||"};
        QTest::newRow("menuPlugin") << QStringList{"actionPlugin_Manager|Plugin Manager||"};
        QTest::newRow("menuCompare") << QStringList{
            "actionFile_compare|File compare||", "actionDir_compare|Dir compare||", ">menuRecently|Recently"};
        // In English these two submenus are titled with their own object names. languageSwitch
        // relies on that when it expects "menuDir" again after the return from Chinese.
        QTest::newRow("menuRecently") << QStringList{">menuDir|menuDir", ">menuReceFile|menuReceFile"};
        QTest::newRow("menuDir") << QStringList{};
        QTest::newRow("menuReceFile") << QStringList{};
        QTest::newRow("menuAbout") << QStringList{"actionDonate|Donate||", "actioninfo|About Feedback Vlx||"};
    }

    void menus()
    {
        QFETCH(QStringList, items);
        // The list is global and this function runs once per row, so warnings of an earlier row
        // have to be removed first.
        g_connectWarnings.clear();
        // A connection with a misspelt signal or slot name does not stop the program; Qt only
        // prints a warning at run time. Catching those warnings during construction turns such a
        // mistake into a failed test.
        QtMessageHandler previous = qInstallMessageHandler(catchConnectWarnings);
        MwVellox window(false);
        // Restored before the first comparison, because the handler would otherwise also swallow
        // messages that have nothing to do with building the window.
        qInstallMessageHandler(previous);
        QCOMPARE(g_connectWarnings, QStringList());

        // The row's name is the object name of the menu, so a wrong name in the table fails at the
        // next line and not in describe().
        auto* menu = window.findChild<QMenu*>(QTest::currentDataTag());
        QVERIFY(menu);
        QCOMPARE(describe(menu), items);
        QCOMPARE(window.findChild<QAction*>("actionNewFile")->shortcutContext(), Qt::WindowShortcut);
    }

    // The two settings are given opposite values in each row, so a window that mixed them up would
    // fail in both.
    void finishing_data()
    {
        QTest::addColumn<int>("showbar");
        QTest::addColumn<int>("showweb");
        QTest::newRow("toolbar, no web addresses") << 1 << 0;
        QTest::newRow("no toolbar, web addresses") << 0 << 1;
    }

    void finishing()
    {
        QFETCH(int, showbar);
        QFETCH(int, showweb);
        // Both values must be stored before makeWindow, as the window applies them while it is
        // being set up.
        VlxSetting::updataKeyValueFromNumSets(SHOWBAR_KEY, showbar);
        VlxSetting::updataKeyValueFromNumSets(SHOWWEB_KEY, showweb);
        MwVellox* window = makeWindow(true);

        QCOMPARE(window->findChild<QAction*>("actionShow_ToolBar")->isChecked(), showbar == 1);
        // isVisibleTo asks whether the bar would show if the window did, so the answer does not
        // depend on the window being on the screen.
        QCOMPARE(window->findChild<QToolBar*>("vx_mainToolBar")->isVisibleTo(window), showbar == 1);
        QCOMPARE(window->findChild<QAction*>("actionShow_Web_Addr")->isChecked(), showweb == 1);
        QVERIFY(MwVellox::s_velloxInstances->contains(window));
        QVERIFY(window->acceptDrops());
        // With this policy a right click does not open the menu of tool bars and docks that
        // QMainWindow offers by default.
        QCOMPARE(window->contextMenuPolicy(), Qt::NoContextMenu);

        // These are the fields with no document open. Once there is one they carry values behind a
        // colon, such as "Zoom: ", which languageSwitchReachesShownTexts checks.
        QCOMPARE(statusFields(window), QStringList({"Zoom", "Txt", "Ln:0 Col:0 Sel:0", "Unix(LF)", "UTF8"}));

        auto* tabs = window->findChild<DraggableTabWidget*>("editTabWidget");
        auto* corner = qobject_cast<QToolButton*>(tabs->cornerWidget(Qt::TopRightCorner));
        QVERIFY(corner);
        QCOMPARE(corner->toolTip(), QString("File List"));
        QCOMPARE(corner->size(), QSize(22, 22));
        // The form's four entries plus "Batch Find", which must be there once and at the end.
        QCOMPARE(toolsItems(window), QStringList({"MD5/SHA", "Base64/Url", "Big File Process",
                                                  "Universal file process", "Batch Find"}));

        // The first untitled document arrives through the event queue.
        emit window->initTabNewOne();
        // Still 0 straight after the signal, which proves that the tab is not made inside the
        // emit. QTRY_COMPARE then runs the event loop until the queued call has been handled or
        // its time is up.
        QCOMPARE(tabs->count(), 0);
        QTRY_COMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QString("New 0"));
    }

    // Without a stored geometry the window takes the form's size, but never
    // more than the screen holds; so does a stored one that the toolkit
    // refuses (saved on a screen of quite another width) or that is larger
    // than this screen. One that fits is kept as it was.
    void geometryFitsTheScreen_data()
    {
        // savedOnWidth is the screen width written into the saved data, and kept tells whether the
        // stored rectangle should be used unchanged.
        QTest::addColumn<QRect>("stored");  // null: none stored
        QTest::addColumn<int>("savedOnWidth");
        QTest::addColumn<bool>("kept");
        // The rows are built from the width of the actual screen, so "larger" and "fits" hold on
        // whatever display runs the test.
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        QTest::newRow("none") << QRect() << width << false;
        // The test needs a screen area narrower than 1458. Against a screen of that width 1920 is
        // already about 1.3 times as wide, more than the quarter of difference that
        // QWidget::restoreGeometry accepts, so it refuses the data.
        QTest::newRow("saved on a much wider screen") << QRect(0, 0, 1458, 789) << 1920 << false;
        // Here the saved width matches the screen, so the toolkit has no reason to refuse the data
        // on that account. The window itself has to notice that the rectangle is 100 wider than
        // the screen.
        QTest::newRow("larger than this screen") << QRect(40, 30, width + 100, 950) << width << false;
        // From x = 40 with a width of width - 100, the right edge stays 60 short of the screen's
        // edge.
        QTest::newRow("fits") << QRect(40, 30, width - 100, 400) << width << true;
    }

    void geometryFitsTheScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(int, savedOnWidth);
        QFETCH(bool, kept);
        QByteArray saved;
        if (!stored.isNull()) {
            // The form the toolkit saves (version 3.0): frame and normal geometry,
            // screen, maximized, full screen, screen width, geometry.
            QDataStream out(&saved, QIODevice::WriteOnly);
            // The stream version fixes how a QRect is written and must match the one that
            // saveGeometry uses. The sizes of the integers below are part of the format as well:
            // one wrong type would shift every field after it.
            out.setVersion(QDataStream::Qt_4_0);
            out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << stored << stored << qint32(0) << quint8(0)
                << quint8(0) << qint32(savedOnWidth) << stored;
        }
        // Also written when nothing is stored: the empty array replaces the geometry that an
        // earlier row or window may have left under this key.
        VlxSetting::updataKeyByteArrayValue(POS_KEY, saved);
        MwVellox* window = makeWindow(true);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // A precondition of the test, not a result. On a screen wider than the form the window
        // would fit without being reduced, and the limit would not be tested.
        QVERIFY(available.width() < 1458); // smaller than the form
        const QRect shown = window->geometry();
        // The available area leaves out task bars and the like, so it can be smaller than the
        // screen geometry used for the rows. On failure the message gives the size and position of
        // the window.
        QVERIFY2(available.contains(shown),
                 qPrintable(QString("%1x%2 at %3,%4").arg(shown.width()).arg(shown.height()).arg(shown.x()).arg(shown.y())));
        // A stored geometry that fits must come back to the pixel. In the other cases the window
        // falls back to the reduced form size, placed in the middle of the available area.
        if (kept)
            QCOMPARE(shown, stored);
        else
            QCOMPARE(shown.center(), available.center());
    }

    void languageSwitch()
    {
        MwVellox* window = makeWindow(true);
        auto* file = window->findChild<QMenu*>("menuFile");
        auto* newFile = window->findChild<QAction*>("actionNewFile");

        // The second round switches to the language already in use. It must change nothing, and
        // above all must not add another "Batch Find" to the rebuilt Tools menu.
        for (int round = 0; round < 2; ++round) {
            window->slot_changeChinese();
            QCOMPARE(file->title(), QString::fromUtf8("文件(&F)"));
            QCOMPARE(newFile->text(), QString::fromUtf8("新建"));
            QCOMPARE(window->findChild<QMenu*>("menuDir")->title(), QString::fromUtf8("最近目录对比"));
            // Setting the translated texts must not lose or alter the shortcut, which is the same
            // in both languages.
            QCOMPARE(newFile->shortcut(), QKeySequence("Ctrl+N"));
            QCOMPARE(VlxSetting::getKeyValueFromNumSets(LANGS_KEY), 1);
            // The wrap mode follows the language: 2 after a switch to Chinese and 1 after a switch
            // to English.
            QCOMPARE(getWrapMode(), 2);
            // Rebuilt once per switch: the form items, then one "Batch Find".
            QCOMPARE(toolsItems(window),
                     QStringList({"MD5/SHA", "Base64/Url", QString::fromUtf8("大文件处理"),
                                  QString::fromUtf8("通用文件处理"), QString::fromUtf8("批量查找")}));
        }

        // Coming back must restore the form's original texts, including those like "menuDir" whose
        // English title is just the source text.
        window->slot_changeEnglish();
        QCOMPARE(file->title(), QString("&File"));
        QCOMPARE(newFile->text(), QString("New"));
        QCOMPARE(window->findChild<QMenu*>("menuDir")->title(), QString("menuDir"));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(LANGS_KEY), 2);
        QCOMPARE(getWrapMode(), 1);
        QCOMPARE(toolsItems(window), QStringList({"MD5/SHA", "Base64/Url", "Big File Process",
                                                  "Universal file process", "Batch Find"}));
    }

    // Every shown text follows a switch: the title keeps naming the document,
    // the status-bar fields and untitled names take the new language, and an
    // untitled document named in the old one keeps its text and its copy.
    void languageSwitchReachesShownTexts()
    {
        MwVellox* window = makeWindow(true);
        // Two calls give "New 0" and "New 1". The second document is the current one, so the
        // window title is about it.
        window->slot_actionNewFile_toggle(false);
        window->slot_actionNewFile_toggle(false);
        DraggableTabWidget* tabs = tabsOf(window);
        // Content is put into the second document to show that renaming an untitled tab does not
        // reload or empty it.
        viewAt(window, 1)->setText("kept\n");
        QCOMPARE(tabs->tabText(1), QString("New 1"));

        window->slot_changeChinese();
        QCOMPARE(window->windowTitle(), QString::fromUtf8("新建 1 [文本模式]"));
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("新建 0"));
        // An untitled document has its shown name as its file path property, so the name must
        // change there as well as on the tab.
        QCOMPARE(getFilePathProperty(tabs->widget(1)), QString::fromUtf8("新建 1"));
        const QStringList chinese = statusFields(window);
        // Only the start of each field is compared, because the rest holds values such as the zoom
        // or the caret position.
        QVERIFY2(chinese[0].startsWith(QString::fromUtf8("缩放")), qPrintable(chinese[0]));
        QVERIFY2(chinese[1].startsWith(QString::fromUtf8("语言")), qPrintable(chinese[1]));
        QVERIFY2(chinese[2].startsWith(QString::fromUtf8("行")), qPrintable(chinese[2]));

        window->slot_changeEnglish();
        QCOMPARE(window->windowTitle(), QString("New 1 [Text Mode]"));
        QCOMPARE(tabs->tabText(0), QString("New 0"));
        // The numbers survive both switches: "New 1" becomes its Chinese form and then "New 1"
        // again, rather than being counted anew.
        QCOMPARE(tabs->tabText(1), QString("New 1"));
        QCOMPARE(viewAt(window, 1)->text(), QString("kept\n"));
        const QStringList english = statusFields(window);
        QVERIFY2(english[0].startsWith("Zoom: "), qPrintable(english[0]));
        QVERIFY2(english[1].startsWith("Language: "), qPrintable(english[1]));
        QVERIFY2(english[2].startsWith("Ln: "), qPrintable(english[2]));
        // A new untitled name does not meet the renamed ones.
        window->slot_actionNewFile_toggle(false);
        // Numbers 0 and 1 are taken by the two renamed documents, so the next free one is 2.
        QCOMPARE(tabs->tabText(2), QString("New 2"));
    }

    void languageAtConstruction_data()
    {
        QTest::addColumn<int>("langs");
        QTest::addColumn<QString>("title");
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("文件(&F)");
        QTest::newRow("English") << 2 << QString("&File");
    }

    void languageAtConstruction()
    {
        QFETCH(int, langs);
        QFETCH(QString, title);
        // The language is stored before the window exists, so its constructor has to choose the
        // catalogue without any call to a switch slot.
        VlxSetting::updataKeyValueFromNumSets(LANGS_KEY, langs);
        MwVellox window(false);
        QCOMPARE(window.findChild<QMenu*>("menuFile")->title(), title);
        // Building the window must only read the setting and not write another value back.
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(LANGS_KEY), langs);
    }

    // Another window's Chinese catalogue must not keep an English switch Chinese.
    void englishBesideAChineseWindow()
    {
        MwVellox* first = makeWindow(true);
        // Besides changing this window, the switch stores 1 as the language, so the second window
        // starts in Chinese without a switch of its own.
        first->slot_changeChinese();
        MwVellox* second = makeWindow(false);
        QCOMPARE(second->findChild<QMenu*>("menuFile")->title(), QString::fromUtf8("文件(&F)"));

        // Translators are installed for the whole application, so the first window's Chinese
        // catalogue could still answer the second one's lookups. The second must become English in
        // spite of it, and the first must keep the texts it shows.
        second->slot_changeEnglish();
        QCOMPARE(second->findChild<QMenu*>("menuFile")->title(), QString("&File"));
        QCOMPARE(first->findChild<QMenu*>("menuFile")->title(), QString::fromUtf8("文件(&F)"));
    }

    // A Chinese window that closes takes its catalogue along, not the others'.
    void chineseOutlivesAClosedWindow()
    {
        MwVellox* first = makeWindow(true);
        first->slot_changeChinese();
        // This window starts in Chinese, as the stored language is now 1, and is deleted at once.
        // Only what it installed itself may go with it.
        delete makeWindow(false);
        // The lookup goes through the application and not through a window, so it shows whether a
        // Chinese catalogue is still installed.
        QCOMPARE(QCoreApplication::translate("MwVellox", "New"), QString::fromUtf8("新建"));
        first->slot_changeEnglish();
        // Once the last Chinese window has switched, no catalogue answers any more and translate
        // returns the source text itself.
        QCOMPARE(QCoreApplication::translate("MwVellox", "New"), QString("New"));
    }
};

// The tests need a full QApplication, which this macro creates before it runs them. The include
// below brings in the moc output for the class defined in this source file.
QTEST_MAIN(TstMwVelloxForm)
#include "tst_mwvelloxform.moc"
