#pragma once
// What the views, dialogs and tools ask of the editor window that holds them.
// They stand below the main window and may not include it, so they call it
// through this interface, which MwVellox implements:
//   VlxHost::of(widget)  the editor window that widget is (null for any other
//                        widget), where a view or dialog was given its window;
//   VlxHost::main()      the first editor window still open, for work that
//                        needs a window but not a particular one.
// A new call is one pure virtual here and its override in mwvellox.h.
#include <QString>
#include <QStringList>
#include <QVector>

class BigTextEditFileMgr;
class BigTextRwEdit;
class QDropEvent;
class QMimeData;
class QObject;
class QWidget;
class QsciScintilla;
class QtLangSet;
class ScintillaEditView;

class VlxHost {
public:
    static VlxHost* of(QObject* window);
    static VlxHost* main();

    VlxHost();
    virtual ~VlxHost();
    VlxHost(const VlxHost&) = delete;
    VlxHost& operator=(const VlxHost&) = delete;

    // Documents
    // Opens path as File > Open does, at line when it is not -1.
    virtual bool openFile(QString path, int line, int lexerId, int index) = 0;
    // The current tab's text view when it may be edited; else null after a notice.
    virtual QsciScintilla* getCurEditView() = 0;
    // The current tab's text view, or the editor of a block page; else null.
    virtual ScintillaEditView* getCurEditForReTest() = 0;
    // The general filter list of the program's file dialogs.
    virtual QString saveFileFilter() = 0;
    // Loads a tab restored lazily from the last session; false when its text could not be loaded.
    virtual bool loadRestoryFile(ScintillaEditView* view) = 0;
    // A new untitled document holding text, in language lang (a LangType).
    virtual void createNewEditWithText(QString& text, int lang) = 0;
    // Writes the view's text to path as every save does (through the swap file
    // when safe; silent asks nothing); no window of its own takes part: the
    // boxes have no parent and no status bar is told. False when not written.
    virtual bool saveFile(QString path, ScintillaEditView* view, bool safe, bool silent) = 0;
    // A document whose lines are too long for the editor moves to the quick-text view.
    virtual void reOpenQuickTextMode(ScintillaEditView* view) = 0;
    // Block pages: direction 1 the next block, 0 the previous one.
    virtual void trunbigFilePageNum(QWidget* widget, int direction, bool cacheMode) = 0;
    // The hint of paged documents (hex, block mode) that the slider changes the page.
    virtual void showChangePageTips(QWidget* widget) = 0;
    // The widget that carries the document properties of a view: the block page
    // view around it, else the view itself.
    virtual QWidget* documentOf(QWidget* view) = 0;
    // Moves the page view of a block-mode document to a block, which then loads.
    virtual void setPageViewBlock(BigTextEditFileMgr* record, int block) = 0;
    // Shows one block of a big file in an editor; false when it was not shown.
    virtual bool showBigTextFile(ScintillaEditView* editor, BigTextEditFileMgr* record, int block, bool force,
                                 bool quiet) = 0;
    // Turns a page view to a block; fromFindMap looks its record up among the
    // files that find in folders opened. False outside the blocks and for a
    // block the file was cut short before.
    virtual bool changeBigTextBlock(BigTextRwEdit* view, int block, bool fromFindMap) = 0;
    // A page view for find in folders, outside any tab, its record in the find
    // map; the caller owns it. Null with error the loader's result on failure.
    virtual BigTextRwEdit* openBigTextRwFileAtBackForFind(QString path, int& error) = 0;
    // Why Replace In File must leave a file alone (open with unsaved edits in
    // any window, or open as a quick-text, block, super-big or hex document);
    // empty when nothing holds it.
    virtual QString openDocumentHolding(const QString& path) = 0;

    // The batch keyword window's operations on the current document.
    virtual int findAtBack(QStringList& keywords, bool ignoreCase) = 0;
    virtual void replaceAtBack(QStringList& finds, QStringList& replaces, bool ignoreCase) = 0;
    virtual int markAtBack(QStringList& keywords) = 0;

    // Drops, events and messages
    // Files dropped on a view open in this window.
    virtual void receiveEditDrop(QDropEvent* event) = 0;
    // A tab of another window dropped on a view of this one is moved here; false
    // when the data is no tab drag.
    virtual bool receiveTabDrop(const QMimeData* data) = 0;
    // Queues a native event for this window, as a hand-over from a second start does.
    virtual void sendNativeEvent(int eventType, QString filePath, int num, int num2, void* data) = 0;
    virtual void on_quitActiveWindow() = 0;
    // Macro steps 5000 to 5003: recorded finds, replaces and editing commands.
    virtual void playUserMacroRecord(unsigned int message, unsigned long wParam, void* lParam) = 0;
    virtual void showMessage(QString text, int milliseconds = 10000) = 0;

    // Mark colours; the widget is a text tab or a block page (or its editing view).
    virtual void changeMarkColor(int index) = 0;
    virtual void wordHighlight(QWidget* widget) = 0;
    virtual void clearWordHighlight(QWidget* widget) = 0;
    virtual void clearMark(QWidget* widget) = 0;
    // A null view stands for the current tab's text view.
    virtual void clearHighlightWord(QString text, ScintillaEditView* view) = 0;
    virtual void slot_clearMark() = 0;

    // Styles: changes reach the documents of this window.
    virtual void getCurUseLexerTags(QVector<QString>& tags) = 0;
    virtual void setGlobalFgColor(int index) = 0;
    virtual void setGlobalBgColor(int index) = 0;
    virtual void setGlobalFont(int index) = 0;
    virtual void updateThemes() = 0;
    // Each document takes its language's stored styles again.
    virtual void slot_viewLexerChange(QString tag) = 0;
    // Documents of every kind take the current theme again.
    virtual void updateEditorStyle() = 0;
    // The language style window, opened or raised; null when it could not be made.
    virtual QtLangSet* getLangSet() = 0;

    // Options changed in the options window reach this window's documents.
    virtual void setAutoPrompt() = 0;
    virtual void setTxtAutoIndent() = 0;
    // Minutes above 0 switch periodic autosave on, else off.
    virtual void setCycleAutoSave(int minutes) = 0;
    // Old copies of the temporary folder go; those that documents restored
    // from the last session still need stay.
    virtual void cleanTempFolder() = 0;

    // Shortcuts: binds command id of the command table again, and gives the
    // editing component's command the key in this window's documents and
    // stores it (false when the store could not be written).
    virtual void setUserDefShortcutKey(int id) = 0;
    virtual bool modifyQsciEditShutkey(int command, int key) = 0;
};
