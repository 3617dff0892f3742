// The main window's side of styles, options and the settings windows: lexer
// tags in use, style and language changes reaching the documents of one tag,
// global entries, theme changes, tab options, the application font, the
// options, suffix, language and shortcut windows, and the editing
// component's keys.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"
#include "find/findresultview.h"
#include "find/findresultwin.h"
#include "find/findwin.h"
#include "langs/langextset.h"
#include "langs/langstyledefine.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "langs/userlexdef.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/filelistview.h"
#include "mainwindow/toolbaricons.h"
#include "options/optionsview.h"
#include "options/shortcutkeymgr.h"
#include "qscilexerext.h"
#include "testdocuments.h"
#include "testsupport.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QColorDialog>
#include <QDockWidget>
#include <QListWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;
using B = QsciScintillaBase;

namespace {

// Opens a document holding "text" and a line end, then gives it a new lexer for lexerId. The tag
// matters for a user language, as with 201 and "mylang"; the built-in languages of these tests
// leave it empty.
ScintillaEditView* textTab(MwVellox* window, int lexerId, const QString& tag = QString())
{
    ScintillaEditView* view = newTextDocument(window, "text\n");
    view->setLexer(ScintillaEditView::createLexer(lexerId, tag, false, -1));
    return view;
}

// The lexer goes to the view inside the page, not to the page: callers reach it again through
// getTextEdit(). The page starts without a parent and is handed over to the tab.
BigTextRwEdit* blockTab(MwVellox* window, int lexerId)
{
    auto* page = new BigTextRwEdit(nullptr);
    addKindTab(window, BIG_TEXT_BLOCK_TYPE, "/tmp/blocks", page);
    page->getTextEdit()->setLexer(ScintillaEditView::createLexer(lexerId, QString(), false, -1));
    return page;
}

// A tab of another kind whose widget is an editing view with a lexer: no
// change meant for text documents may reach it.
ScintillaEditView* foreignTab(MwVellox* window, VlxDocType type, int lexerId)
{
    auto* view = new ScintillaEditView(nullptr, 0);
    view->setLexer(ScintillaEditView::createLexer(lexerId, QString(), false, -1));
    addKindTab(window, type, "/tmp/other", view);
    return view;
}

// Looks at direct children alone and takes the last in child order, so after several openings it
// gives the newest window. The result is null when there is none, so check it before use.
template <class T>
T* openedChild(MwVellox* window)
{
    const QList<T*> found = window->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    return found.isEmpty() ? nullptr : found.last();
}

QColor caretColour(ScintillaEditView* view)
{
    // Scintilla packs a colour with red in the lowest byte, unlike QRgb. QColor(10, 20, 30) is
    // read back as 0x1e140a: 0x0a is 10, 0x14 is 20 and 0x1e is 30.
    const long bgr = view->execute(B::SCI_GETCARETFORE);
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

QToolButton* firstToolButton(MwVellox* window)
{
    auto* bar = window->findChild<QToolBar*>("vx_mainToolBar");
    // widgetForAction gives the widget the toolbar made for its first action; the cast yields null
    // if that is no tool button. The toolbar needs at least one action, as first() may not be
    // called on an empty list.
    return qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().first()));
}

// QIcon has no comparison operator, so both icons are drawn at 48 pixels and their images compared
// pixel by pixel.
bool shows(QToolButton* button, const char* path)
{
    return button->icon().pixmap(48).toImage() == QIcon(path).pixmap(48).toImage();
}

} // namespace

// Each test builds its own window, but the style table, the tab settings and the application font
// are static and outlive it. A test that changes one of them keeps the old value and puts it back
// before it ends, or the next test would start from other defaults.
class TstLangWindows : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase()
    {
        StyleSet::setSkin(0);
    }

    // Qt Test runs this after each test function, failed ones included. The windows go first, so
    // none of them is alive when the skin returns to 0.
    void cleanup()
    {
        deleteWindows();
        StyleSet::setSkin(0);
    }

    // "Theme Style": at the current document's language, one window reused
    // and moved there again, its edits in the documents at once.
    void styleWindow()
    {
        MwVellox* window = makeWindow(true);
        // Deleting a page also takes it out of the tab widget, so the count falls until the loop
        // ends. With no document to follow, the style window must open at the first language and
        // at style row 1.
        while (tabsOf(window)->count() > 0)
            delete tabsOf(window)->widget(0);
        QtLangSet* styles = window->getLangSet();
        QVERIFY(styles && styles->isVisible());
        auto* languages = styles->findChild<QListWidget*>("langListWidget");
        QCOMPARE(languages->currentRow(), 0);
        QCOMPARE(styles->findChild<QListWidget*>("styleListWidget")->currentRow(), 1);

        // A block page counts as a current document too: lexer 21 moves the open window to
        // "python". The languages pointer stays usable because the window is moved and not
        // rebuilt.
        blockTab(window, 21);
        tabsOf(window)->setCurrentIndex(tabsOf(window)->count() - 1);
        window->slot_langFormat();
        QCOMPARE(languages->currentItem()->text(), QStringLiteral("python"));
        ScintillaEditView* cpp = textTab(window, 2);
        QCOMPARE(window->getLangSet(), styles);
        QCOMPARE(window->findChildren<QtLangSet*>().size(), 1);
        QCOMPARE(languages->currentItem()->text(), QStringLiteral("cpp"));
        QCOMPARE(styles->pos(), window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));

        {
            // The answer has to be in place before the click, since the colour dialog is modal and
            // click() does not return until it is closed.
            ModalAnswer ok("OK", [](QWidget* dialog) { static_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(9, 8, 7)); });
            styles->findChild<QToolButton*>("toolButton")->click();
            QVERIFY(ok.answered());
        }
        // The new colour is in the open document's lexer without any save step in between.
        QCOMPARE(cpp->lexer()->color(0), QColor(9, 8, 7));
        // The window deletes itself after closing, through the event loop. The guard turns null
        // when that happens, and QTRY_VERIFY keeps events running while it waits.
        QPointer<QtLangSet> guard(styles);
        styles->close();
        QTRY_VERIFY(!guard);
        // Drops the user style file for cpp, so the colour edited here cannot reach the lexers
        // that later tests create.
        QFile::remove(QtLangSet::userStyleFilePath("cpp", 2, -1));
    }

    // The block page has the same language as the first text tab, so "cpp" is found twice and must
    // be listed once. The quick text tab adds no tag.
    void lexerTagsInUse()
    {
        MwVellox* window = makeWindow(true);
        textTab(window, 2);
        textTab(window, 96);
        addKindTab(window, QUICK_TEXT_TYPE, "/tmp/quick");
        blockTab(window, 2);
        QVector<QString> tags;
        window->getCurUseLexerTags(tags);
        QCOMPARE(tags, QVector<QString>({"cpp", "txt"}));
        // The call adds to the caller's list instead of replacing it: "txt" stays in front, is not
        // repeated, and "cpp" is appended.
        QVector<QString> kept{"txt"};
        window->getCurUseLexerTags(kept);
        QCOMPARE(kept, QVector<QString>({"txt", "cpp"}));
    }

    void styleChangeReachesTheTag()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* cpp = textTab(window, 2);
        ScintillaEditView* python = textTab(window, 21);
        ScintillaEditView* blocks = blockTab(window, 2)->getTextEdit();
        // The hex tab gets the same lexer id as the cpp document, so a matching tag alone would
        // let the change through. Its tab type has to keep it out.
        ScintillaEditView* hex = foreignTab(window, HEX_TYPE, 2);
        const QColor pythonColour = python->lexer()->color(0);
        const QColor hexColour = hex->lexer()->color(0);

        // The second colour is left invalid on purpose, standing for a value that is not to be
        // applied.
        QColor red(200, 0, 0), invalid;
        QFont font("Monospace", 15);
        window->slot_viewStyleChange("cpp", 0, red, invalid, font, true, true, false);
        // Style 0 also sets the lexer's default colour. The last check asks Scintilla itself,
        // which shows that the change reached the view and not just the lexer object: red 200 is
        // 0xc8 in the lowest byte, so 0x0000c8.
        for (ScintillaEditView* view : {cpp, blocks}) {
            QCOMPARE(view->lexer()->color(0), red);
            QCOMPARE(view->lexer()->defaultColor(), red);
            QCOMPARE(view->execute(B::SCI_STYLEGETFORE, 0), long(0x0000c8));
        }
        QCOMPARE(python->lexer()->color(0), pythonColour);
        QCOMPARE(hex->lexer()->color(0), hexColour);

        QColor paper(1, 2, 3);
        const QColor defaultPaper = cpp->lexer()->defaultPaper();
        // Style -1 addresses the styles of the tag together: style 5 takes the paper and style 7
        // the font. The colour is invalid and its flag is off, so style 0 must keep the red of the
        // first call.
        window->slot_viewStyleChange("cpp", -1, invalid, paper, font, false, true, true);
        QCOMPARE(cpp->lexer()->paper(5), paper);
        QCOMPARE(cpp->lexer()->defaultPaper(), defaultPaper); // only style 0 moves the default
        QCOMPARE(cpp->lexer()->font(7).pointSize(), 15);
        QCOMPARE(cpp->lexer()->color(0), red); // no colour without its flag
        QCOMPARE(hex->lexer()->paper(5) == paper, false);
    }

    // A saved user language reloads the documents of its name with new keywords.
    void savedLanguageReloadsItsDocuments()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* mine = textTab(window, 201, "mylang");
        ScintillaEditView* other = textTab(window, 96);
        // The lexer addresses are kept because a reload is recognised by the view having another
        // lexer object; a document of another language must still hold the old one.
        const QsciLexer* before = mine->lexer();
        const QsciLexer* otherBefore = other->lexer();

        window->slot_defineLangs();
        auto* define = openedChild<LangStyleDefine>(window);
        QVERIFY(define && define->isVisible());
        {
            // slot_new asks for the language's name in a modal dialog, so the answer is set up
            // first. The name has to equal the tag of the open document, as that is what links the
            // two.
            ModalAnswer ok("OK", [](QWidget* dialog) { dialog->findChild<QLineEdit*>()->setText("mylang"); });
            define->slot_new();
        }
        define->findChild<QLineEdit*>("extNameLe")->setText("myl");
        define->findChild<QPlainTextEdit*>("keyWordEdit")->setPlainText("fresh words");
        // Saving is the step that reloads. The keywords are then read from the document's new
        // lexer, where the text of keyWordEdit arrives as keyword set 1.
        define->slot_save();
        QVERIFY(mine->lexer() != before);
        QCOMPARE(QByteArray(QsciLexerExt::of(mine->lexer())->getUserDefineKeywords(1)), QByteArray("fresh words"));
        QCOMPARE(QsciLexerExt::of(mine->lexer())->lexerTag(), QStringLiteral("mylang"));
        QCOMPARE(other->lexer(), otherBefore);
        define->close();
        // Both the language's own file and the index naming it are removed, so "mylang" does not
        // stay known after this test.
        QFile::remove(UserLexDef::langFilePath("mylang"));
        QFile::remove(LangStyleDefine::indexFilePath());
    }

    // Only the text tabs take a global entry; block pages and others keep theirs.
    void globalEntryReachesTextTabs()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* text = textTab(window, 2);
        ScintillaEditView* blocks = blockTab(window, 2)->getTextEdit();
        const QColor blockCaret = caretColour(blocks);
        // A reference into the static table, so the later assignment through it restores the entry
        // itself. Entry 7 is the one the caret takes its colour from.
        GLOBAL_STYLE_OPS& caret = StyleSet::s_global_style[7];
        const QColor saved = caret.fgColor;
        // Two steps: StyleSet changes the table, then the window carries the entry to its
        // documents. The caret of the block page shows that the second step passes it by.
        StyleSet::setGlobalFgColor(7, QColor(10, 20, 30));
        window->setGlobalFgColor(7);
        QCOMPARE(caretColour(text), QColor(10, 20, 30));
        QCOMPARE(caretColour(blocks), blockCaret);

        // A whole theme reaches the block pages too.
        window->updateEditorStyle();
        QCOMPARE(caretColour(blocks), QColor(10, 20, 30));
        caret.fgColor = saved;

        QFont big("Monospace", 19);
        const QFont savedFont = StyleSet::s_global_style[9].font;
        StyleSet::setGlobalFont(9, big);
        window->setGlobalFont(9);
        // Style 33 is Scintilla's line number style. Entry 9 feeds it, and the size comes back in
        // whole points, so 19.
        QCOMPARE(text->execute(B::SCI_STYLEGETSIZE, 33), 19L);
        StyleSet::s_global_style[9].font = savedFont;
    }

    // A dark skin: the documents and the toolbar's dark icon set.
    void themeChange()
    {
        // The icon size is written before the window exists, so the toolbar is built with it; the
        // checks below compare against the 48 pixel icons. It is set to 1 again at the end.
        VlxSetting::updataKeyValueFromNumSets(ICONSIZE_KEY, 2);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* text = textTab(window, -1);
        QTemporaryDir folder;
        QVERIFY(writeBytes(folder.filePath("bytes.bin"), QByteArray(100, 'x')));
        QVERIFY(window->openHexFile(folder.filePath("bytes.bin")));
        auto* hex = qobject_cast<HexEdit*>(tabsOf(window)->currentWidget());
        QVERIFY(hex);
        QVERIFY(shows(firstToolButton(window), NewFileIcon48White));
        // setSkin changes the style table and updateThemes brings it to the window. The expected
        // colours are read from the table after the switch, so the test holds no colour values of
        // the skin itself.
        StyleSet::setSkin(1);
        window->updateThemes();
        QVERIFY(shows(firstToolButton(window), NewFileIcon48Dark));
        QCOMPARE(caretColour(text), StyleSet::s_global_style[7].fgColor);
        // The default entry serves both halves of the hex page: its background becomes the paper
        // of the hex side, its foreground the text colour of the other side.
        QCOMPARE(hex->getHexEdit()->paper(), StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].bgColor);
        QCOMPARE(hex->getTextEdit()->color(), StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].fgColor);
        VlxSetting::updataKeyValueFromNumSets(ICONSIZE_KEY, 1);
    }

    void tabOptions()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* text = textTab(window, 2);
        ScintillaEditView* blocks = blockTab(window, 2)->getTextEdit();
        // This view has the cpp lexer as well, but sits in a quick text tab. Its width is noted
        // now to show that the tab options leave it alone.
        ScintillaEditView* quick = foreignTab(window, QUICK_TEXT_TYPE, 2);
        const long quickWidth = quick->execute(B::SCI_GETTABWIDTH);
        const int savedWidth = ScintillaEditView::s_tabLens;
        const bool savedNoTabs = ScintillaEditView::s_noUseTab;

        window->slot_options();
        auto* options = openedChild<OptionsView>(window);
        QVERIFY(options && options->isVisible());
        // The signal carries two flags saying what changed, not the new values. The receiver takes
        // those from the statics, so they must be set before the signal is sent.
        ScintillaEditView::s_tabLens = 7;
        // Chosen so that applying it turns the view's state round. If the view indents with tabs,
        // this becomes true and asks for no tabs; if it uses spaces, it becomes false and asks for
        // tabs.
        ScintillaEditView::s_noUseTab = text->indentationsUseTabs();
        emit options->sendTabFormatChange(true, false);
        for (ScintillaEditView* view : {text, blocks})
            QCOMPARE(view->execute(B::SCI_GETTABWIDTH), 7L);
        QCOMPARE(quick->execute(B::SCI_GETTABWIDTH), quickWidth);
        // Read after the first signal, which had just the width flag set. Had that signal switched
        // the tabs as well, the second one would change nothing and the comparison below would
        // fail.
        const bool usedTabs = text->indentationsUseTabs();
        emit options->sendTabFormatChange(false, true);
        QCOMPARE(text->indentationsUseTabs(), !usedTabs);
        QCOMPARE(blocks->indentationsUseTabs(), !ScintillaEditView::s_noUseTab);

        // Options again: the same window.
        window->slot_options();
        QCOMPARE(window->findChildren<OptionsView*>().size(), 1);
        ScintillaEditView::s_tabLens = savedWidth;
        ScintillaEditView::s_noUseTab = savedNoTabs;
    }

    void applicationFont()
    {
        MwVellox* window = makeWindow(true);
        // The two docks, the options and the find window are all made before the font changes, as
        // the test is about widgets that already exist.
        window->initFileListDockWin();
        window->initDirListDockWin();
        window->slot_options();
        auto* options = openedChild<OptionsView>(window);
        window->initFindWindow(FIND_TAB, nullptr, false);
        auto* find = window->findChild<FindWin*>();
        QVERIFY(find);
        QFont font("Serif", 17);
        const QString savedFont = MwVellox::s_appFont;
        MwVellox::s_appFont = font.toString(); // as the options page leaves it
        // The connected slots run before emit returns, so the static font can be put back in the
        // next line without changing the result.
        emit options->signAppFontChange(font);
        MwVellox::s_appFont = savedFont;

        auto* menuBar = window->findChild<QMenuBar*>("vx_mainmenu");
        auto* statusBar = window->findChild<QStatusBar*>("vx_statusBar");
        QList<QWidget*> reached{window, menuBar, statusBar, tabsOf(window)->tabBar(), find};
        // The menu bar adds its child widgets at any depth, the status bar its first direct label.
        // first() needs that label to exist.
        reached << menuBar->findChildren<QWidget*>() << statusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).first();
        for (QWidget* below : window->findChild<FileListView*>()->findChildren<QWidget*>())
            reached << below;
        for (QWidget* below : window->findChild<DirListView*>()->findChildren<QWidget*>())
            reached << below;
        // Family and size are compared rather than whole fonts, so weight or slant may differ. The
        // message names the widget and its class, since the loop alone would not tell which one
        // failed.
        for (QWidget* widget : reached)
            QVERIFY2(widget->font().family() == font.family() && widget->font().pointSize() == 17,
                     qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
    }

    // The find results: entry 16 colours their hits, entry 1 gives their
    // font, and a theme change drops the dock for a new one.
    void findResults()
    {
        MwVellox* window = makeWindow(true);
        textTab(window, 2);
        GLOBAL_STYLE_OPS& mark = StyleSet::s_global_style[GLOBAL_STYLE_FIND_MARK];
        const GLOBAL_STYLE_OPS saved = mark;
        // Three different bytes make a wrong byte order visible: red 0x12, green 0x34 and blue
        // 0x56 must come back as 0x563412.
        mark.fgColor = QColor(0x12, 0x34, 0x56);
        window->setGlobalFgColor(GLOBAL_STYLE_FIND_MARK); // no dock yet: the views only
        QVERIFY(!window->findChild<FindResultWin*>());

        window->slot_searchResultShow();
        auto* results = window->findChild<FindResultWin*>();
        QVERIFY(results);
        window->setGlobalFgColor(GLOBAL_STYLE_FIND_MARK);
        QCOMPARE(results->resultView()->SendScintilla(B::SCI_STYLEGETFORE, STYLE_COLOUR_LINE_NUM), 0x563412L);
        mark = saved;

        GLOBAL_STYLE_OPS& text = StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT];
        const QFont savedFont = text.font;
        // The table is changed directly here, so the window's setGlobalFont has to read the entry
        // anew. Size 21 must then show in the same style that took the colour above.
        text.font = QFont("Serif", 21);
        window->setGlobalFont(GLOBAL_STYLE_DEFAULT);
        QCOMPARE(results->resultView()->SendScintilla(B::SCI_STYLEGETSIZE, STYLE_COLOUR_LINE_NUM), 21L);
        text.font = savedFont;

        // The dock goes away through the event loop, so its end is awaited with a guard. The
        // results pointer may not be used after this; the next call to show the results makes
        // another dock.
        QPointer<FindResultWin> old(results);
        window->updateThemes();
        QTRY_VERIFY(!old);
        window->slot_searchResultShow();
        QVERIFY(window->findChild<FindResultWin*>());
    }

    // Windows made anew each time, tracked for Esc.
    void settingsWindows()
    {
        MwVellox* window = makeWindow(true);
        // Called twice to show that this window is not reused: two of them exist afterwards, while
        // the options and style windows stay single.
        window->slot_langFileSuffix();
        window->slot_langFileSuffix();
        window->slot_shortcutManager();
        QCOMPARE(window->findChildren<LangExtSet*>().size(), 2);
        auto* shortcuts = openedChild<ShortcutKeyMgr>(window);
        QVERIFY(shortcuts && shortcuts->isVisible());
        QCOMPARE(shortcuts->pos(), window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));
        // The shortcut window was opened last, so the quit command has to take that one although
        // two suffix windows are still open.
        QPointer<ShortcutKeyMgr> guard(shortcuts);
        window->on_quitActiveWindow();
        QTRY_VERIFY(!guard);
    }

    void componentKeys()
    {
        // The command's number serves twice: it selects the command in the view and forms the name
        // in the store. LineDown is Scintilla's message 2300, which gives "keys/2300".
        const int command = QsciCommand::LineDown;
        const int key = Qt::Key_J | Qt::ControlModifier;
        MwVellox* window = makeWindow(true);
        ScintillaEditView* text = textTab(window, 2);
        QVERIFY(window->modifyQsciEditShutkey(command, key));
        QCOMPARE(text->standardCommands()->find(QsciCommand::LineDown)->key(), key);
        // A separate reader on the settings file, so the check sees what was stored and not a
        // value held by the window.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "vellox/scishortcut", QString());
        QCOMPARE(store.value(QStringLiteral("keys/%1").arg(command)).toInt(), key);

        // No document at all: the key is still stored.
        while (tabsOf(window)->count() > 0) {
            QWidget* page = tabsOf(window)->widget(0);
            // removeTab takes the page out but does not delete it, so the page is kept in a
            // pointer and deleted afterwards.
            tabsOf(window)->removeTab(0);
            delete page;
        }
        QVERIFY(window->modifyQsciEditShutkey(command, Qt::Key_K | Qt::ControlModifier));
        // Makes this reader take in what the window has stored since it was opened.
        store.sync();
        QCOMPARE(store.value(QStringLiteral("keys/%1").arg(command)).toInt(), int(Qt::Key_K | Qt::ControlModifier));

        // A store that cannot be written is no success.
        PermissionsBind permissions;
        // Root passes over permission bits, so the write below would succeed and prove nothing;
        // the test is skipped in that case.
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QByteArray folder = QFile::encodeName(QFileInfo(store.fileName()).absolutePath());
        // Mode 0500 leaves the folder readable but lets no file be created in it, so the settings
        // cannot be written.
        QVERIFY(::chmod(folder.constData(), 0500) == 0);
        // The result is kept and checked after the permissions are back. A failing QVERIFY returns
        // at once and would otherwise leave the folder closed to writing.
        const bool stored = window->modifyQsciEditShutkey(command, Qt::Key_L | Qt::ControlModifier);
        ::chmod(folder.constData(), 0700);
        QVERIFY(!stored);
    }
};

QTEST_MAIN(TstLangWindows)
#include "tst_langwindows.moc"
