#pragma once
// The top-level editor window. Every editor window is one MwVellox: the main
// window that start-up creates and the sub windows that tabs are moved into.
// The implementation is split by concern into the mwvellox_*.cpp files.
#include "app/vlxhost.h"
#include "editor/docproperties.h"
#include "files/bigfilewriter.h"
#include "files/encode.h"
#include "langs/extlexermanager.h"
#include "mainwindow/funstatusbit.h"
#include "mainwindow/langtables.h"
#include "mainwindow/toolbaricons.h"
#include "plugins/vlxplugininterface.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QVector>
#include <QScreen>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

class BigTextEditFileMgr;
class BigTextRwEdit;
class ColumnEdit;
class CompareDirs;
class CompareWin;
class HexFileGoto;
struct HexFileMgr;
class FindRecords;
class FindResultWin;
class BatchFindReplace;
class FindWin;
struct ReplaceSave;
enum FindTabIndex : int;
class CoreEditView;
class DirListView;
class FileListView;
class QComboBox;
class QDockWidget;
class QFileSystemWatcher;
class QLabel;
class QListWidgetItem;
class QMenu;
class QMimeData;
class QActionGroup;
class QSettings;
class QsciPrinter;
class QsciScintilla;
class QSharedMemory;
class QToolButton;
class QKeySequence;
class QShortcut;
class QTimer;
class QTranslator;
class QsciMacroExt;
class QAction;
class OptionsView;
class QtLangSet;
class ScintillaEditView;
class ScintillaHexEditView;
class Ui_MwVellox;

// Wrap mode wherever wrapping is switched on: 2 (at any character) while the
// interface is Chinese, else 1 (at word boundaries).
int getWrapMode();
// Copies the page view's text into the block it shows when that block changed
// since it was last copied.
void saveBigTextCurBlockInMemory(ScintillaEditView* view, BigTextEditFileMgr* record);

// The document's bytes as a copy in the temporary folder (writeTempCopy of
// files/tempfolder.h); false when they could not be kept, lossy encodings included.
bool writeTempCopy(ScintillaEditView* view, const QString& path, QString* error = nullptr);
// The copies that documents restored from the last session still take their
// text from; the age clean-up (cleanNewTempFile) keeps them.
QSet<QString> restoredSessionCopies();
// An untitled document restored from the last session was renamed.
void renameRestoredDocument(const QString& from, const QString& to);

// The first action among the menu's children (at any depth) of that object name.
QAction* findItemInMenuByName(QMenu* menu, QString name);

// Filter list of the save dialogs, the document's own type first; suffix
// (may be null) receives the default file suffix.
QString getDefaultSaveFileFilter(ScintillaEditView* view, QString* suffix);

// The two callbacks every plug-in's main entry receives. The window is looked
// up among the live windows by identity, so a pointer that names none gets
// null or false and is never used.
QsciScintilla* getCurEditView(QWidget* window);
bool pluginInvoke(QWidget* window, int command, void* argument);

// Results of MwVellox::saveTxtTypeEdit.
enum TextSaveResult : int {
    SAVE_WRITTEN = 0,
    SAVE_FAILED = 1,           // no view, or the write failed
    SAVE_NAME_CANCELLED = 2,   // the name dialog was cancelled
    SAVE_NOTHING = 3,          // nothing to save
    SAVE_NAME_OPEN = 4,        // the name chosen is open in another tab
};

// Answers of MwVellox::askWhenCloseEdit; Esc and the title bar cancel.
enum CloseAnswer : int {
    CLOSE_ANSWER_YES = 0,
    CLOSE_ANSWER_NO = 1,
    CLOSE_ANSWER_CANCEL = 2,
    CLOSE_ANSWER_NO_SAVE_ALL = 3,
};

// Results of MwVellox::closeTxtTypeEdit besides the save results it passes on.
enum CloseEditResult : int {
    CLOSE_EDIT_CLOSE = 0,
    CLOSE_EDIT_KEEP = 2,
};

// The line orders of the sort commands.
enum LINE_SORT_TYPE {
    SORTLINES_LEXICOGRAPHIC_ASCENDING = 0,
    SORTLINES_LEXICOGRAPHIC_DESCENDING = 1,
    SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_ASCENDING = 2,
    SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_DESCENDING = 3,
    SORTLINES_REVERSE_ORDER = 4,
};

class MwVellox : public QMainWindow, public VlxHost {
    Q_OBJECT
public:
    explicit MwVellox(bool isMainWindow, QWidget* parent = nullptr);
    ~MwVellox() override;

    void quickshow(bool startUp);

    static void saveAppFont();

    void setFunBitStatus(FUN_STATUS_BIT bit, bool on);
    // The single-instance window segment, rewritten when the main window changes.
    void setShareMem(QSharedMemory* segment);
    void syncCurSkinToMenu(int skin);
    void setAppFont();
    // Identity of this window in the drag data of its tabs: a random number,
    // so a drag from another process never names one of our windows.
    qint64 dragIdentity() const;

    // Documents
    bool openFile(QString path, int line, int lexerId, int index) override;
    // code: the encoding of a text file, CODE_DETECT to detect it.
    bool openFile(QString path, int line, int lexerId, int index, CODE_ID code);
    QString saveFileFilter() override;
    bool openTextFile(QString path, CODE_ID code, bool forceTextMode, int lexerId, int tabIndex,
                      ScintillaEditView* view);
    bool openTextWithSelf(QString path, CODE_ID code, int tabIndex);
    bool openBigTextRwFile(QString path, bool inThread);
    // A page view for find in files, outside any tab, its record in the find
    // map; the caller owns it. Null with error the loader's result on failure.
    BigTextRwEdit* openBigTextRwFileAtBackForFind(QString path, int& error) override;
    // Builds the record of an open block-mode tab again from its file.
    bool reopenBigTextRwFile(BigTextRwEdit* view, QString path);
    // Moves a page view to a block; fromFindMap looks its record up among the
    // files opened by find in files.
    bool changeBigTextBlock(BigTextRwEdit* view, int block, bool fromFindMap = false) override;
    bool openSuperBigTextRwFile(QString path);
    bool openHexFile(QString path);
    // Fills both panes of a hex document from its record; false when the record has no open file.
    bool showHexFile(ScintillaHexEditView* hexPane, ScintillaHexEditView* textPane, HexFileMgr* record);
    // The hint of paged documents (hex, block mode) that the slider changes the page.
    void showChangePageTips(QWidget* widget) override;
    // Index of the first tab holding the path, slashes either way; -1 when none.
    int findFileIsOpenAtVellox(QString path);
    void setNormalTextEditInitPro(ScintillaEditView* view, QString path, CODE_ID code, PX_LINE_FORM lineEnd,
                                  bool readOnly, bool modified, int tabIndex, bool newTab, bool forcedText);
    void setNormalTextEditInitSelfPro(QWidget* view, QString path, CODE_ID code, PX_LINE_FORM lineEnd,
                                      bool readOnly, bool modified, int tabIndex, bool newTab);
    void setDocEolMode(ScintillaEditView* view, PX_LINE_FORM form);
    // Files inside the settings folder are never watched.
    static void addWatchFilePath(QString path);
    static void removeWatchFilePath(QString path);
    // The current tab's text view when it may be edited; else null after a notice.
    QsciScintilla* getCurEditView() override;
    int getCurEditIndex(int& count);
    // The current tab's text view: a text tab's, or the editor of a block page; else null.
    ScintillaEditView* getCurEditRwView();
    // The same for any tab's widget.
    static ScintillaEditView* textViewOf(QWidget* page);

    // Edit and view commands (mwvellox_edit.cpp, mwvellox_view.cpp).
    // Whitespace shown in every document: bit 0 spaces and tabs, bit 1 line ends.
    void changeBlankShowStatus(int value);
    void setAutoPrompt() override;
    void setTxtAutoIndent() override;
    // mode: a SpaceTab value.
    void spaceTabConvert(int mode);
    void dealLineSort(LINE_SORT_TYPE type);

    // Writing and saving. saveFile writes the view's text in its encoding to
    // path (through the swap file when safe and the file exists); window may
    // be null, silent asks nothing and shows no box. False when not written.
    // With unchangedSince the file is written only while it is still as it
    // was then; a silent failure gives its reason when asked.
    static bool saveFile(MwVellox* window, QString path, ScintillaEditView* view, bool safe, bool silent,
                         const BigFileWriter::Stamp* unchangedSince = nullptr, QString* reason = nullptr);
    // saveFile without a window, for the views and tools that save a text of their own.
    bool saveFile(QString path, ScintillaEditView* view, bool safe, bool silent) override;
    // The path written or attempted; empty when nothing was attempted.
    QString saveTabEdit(int index);
    // A TextSaveResult.
    static int saveTxtTypeEdit(ScintillaEditView* view, QString& path, MwVellox* window);
    void updateProAfterSaveNewFile(int index, QString path, ScintillaEditView* view);
    // Block-mode and quick-text documents are written when their tab closes.
    // Ask whether to keep a big document's edits and write them. True when
    // the tab may close (saved, dropped, nothing to save); false when it must
    // stay with its edits: the save failed, was refused or cancelled, and said
    // why.
    bool saveBigFile(ScintillaEditView* view, QString& path);
    // Writes a block-mode record into target; replacing says that target is
    // the document's own file. False when nothing was written, said why.
    bool writeBigFile(BigTextEditFileMgr* record, const QString& target, bool replacing);
    bool saveQuickBigFile(CoreEditView* view, QString& path);
    // Session at exit: every tab closed quietly, each text document an entry
    // of the session list with its unsaved text copied beside it. A document
    // whose unsaved text cannot be kept is asked about as in a normal close;
    // a Cancel there sets the close-cancelled flag and closes nothing.
    void closeAllFileStatic();
    void closeFileStatic(int index, QSettings& list);
    // False when the document's unsaved text could not be kept.
    // Swap files that the entry makes redundant go into swapFiles: they are
    // removed once the list is on disk.
    bool saveSnapshotFile(ScintillaEditView* view, int index, QSettings& list, QStringList& swapFiles);
    // Loads a tab restored lazily from the last session; false when its text
    // could not be loaded.
    bool loadRestoryFile(ScintillaEditView* view) override;
    ScintillaEditView* restoreDirtyNewFile(QString const& name, QString& copyPath, CODE_ID code, int lexerId,
                                           ScintillaEditView* view);
    // The copy is read in copyCode; the file, when it is read instead, detected.
    ScintillaEditView* restoreDirtyExistFile(QString const& path, QString& copyPath, CODE_ID copyCode, int lexerId,
                                             ScintillaEditView* view);
    // After an abnormal exit: backups of the copies in the temporary folder.
    static void backNewTempFile();

    // Autosave
    void setCycleAutoSave(int minutes) override;
    // False when the copy could not be written; it is tried again at the next pass.
    bool saveNewFileToTempDir(ScintillaEditView* view);
    // Writes the autosave copy of one document; a failure is shown once.
    bool writeAutoSaveCopy(ScintillaEditView* view, const QString& copy);

    // Closing. A refused close leaves the tab; the close-all loops learn of it
    // from the close-cancelled flag.
    void tabClose(QWidget* widget, int index, bool offerNoSaveAll, bool noNewTab, bool toSession,
                  QSettings* sessionList, bool saveWithoutAsking);
    // A CloseAnswer.
    static int askWhenCloseEdit(QString& path, QWidget* parent, int offerNoSaveAll);
    // CLOSE_EDIT_CLOSE, CLOSE_EDIT_KEEP, or the TextSaveResult of the save asked for.
    static int closeTxtTypeEdit(ScintillaEditView* view, QWidget* parent);
    void dealRecentFileMenuWhenColseFile(QString path);

    // Toolbar: the icons of all buttons for an "iconsize" value and the current skin.
    void setShoctIcon(int iconSizeValue, int pixelSize);

    // Untitled documents
    ScintillaEditView* newTxtFile(QString name, int newId, CODE_ID code, QString contentPath,
                                  ScintillaEditView* view);
    bool isNewFileNameExist(QString& name);
    void createNewEditWithText(QString& text, LangType lang) override;
    // Up to 20 characters unchanged, else the first 16 and "...".
    static QString getShortName(QString const& name);

    // Modified state and the Save buttons
    void updateCurTabSaveStatus();
    void updateSaveAllToolBarStatus();
    void disEnableEditTextChangeSign(ScintillaEditView* view);
    void enableEditTextChangeSign(ScintillaEditView* view);
    void setSaveButtonStatus(bool enabled);
    void setSaveAllButtonStatus(bool enabled);

    // Title and status bar
    void setWindowTitleMode(QString path, OpenAttr mode);
    void updateTitleToCurDocFilePath();
    void setCodeBarLabel(CODE_ID code);
    void setLineEndBarLabel(PX_LINE_FORM form);
    void setLangsDescLable(const QString& name);
    void syncCurDocEncodeToMenu(QWidget* document);
    void syncCurDocLineEndStatusToMenu(QWidget* document);
    void syncCurDocLexerToMenu(QWidget* tabWidget);
    void syncBlankShowStatus();
    void checkUnRedoStatus(ScintillaEditView* view);
    int asyncRestoreLastFiles();
    bool checkRoladFile(ScintillaEditView* editor, qint64 offset);
    void doReloadTxtFile(ScintillaEditView* editor, bool append, qint64 offset);
    // Reloads a text document from its file, keeping the caret and the first
    // visible line; a failed load leaves the document as it was.
    void reloadEditFile(ScintillaEditView* editor, bool append, qint64 offset);
    // Decodes the current document's file again in code; false when nothing was reloaded.
    bool reloadTextFileWithCode(CODE_ID code);
    // The current document is written in code from its next save on; its text stays.
    void transDocToEncord(CODE_ID code);
    // Every line end of the current text document becomes form, as one undo step.
    bool convertDocLineEnd(PX_LINE_FORM form);
    void zoomto(int step);
    void setZoomLabelValue(int percent);
    void showMessage(QString text, int milliseconds = 10000) override;
    // The user's keys of the command table (mwvellox_shortcuts.cpp): all 43
    // commands, or the command id 0 to 42 after its key changed.
    void setUserDefShortcutKey();
    void setUserDefShortcutKey(int id) override;
    // One shortcut of this window per comment or fold command; a new key replaces the old.
    void registerCommentShortKey(int id, QKeySequence& key);
    void registerFoldShortKey(int id, QKeySequence& key, bool unfold);
    void doComment(int id);
    void doFold(int id, bool unfold);
    // A document whose lines are too long for the editor moves to the quick-text view.
    void reOpenQuickTextMode(ScintillaEditView* view) override;
    // Macro steps 5000 to 5003: recorded finds, replaces and editing commands.
    void playUserMacroRecord(unsigned int message, unsigned long wParam, void* lParam) override;

    // Find commands (mwvellox_find.cpp). initFindWindow makes sure the find
    // window exists and shows tab in it (a null widget is the current tab); with
    // takeSelection the widget's selection becomes the find text: 0 when it did.
    int initFindWindow(FindTabIndex tab, QWidget* widget, bool takeSelection);
    void find(FindTabIndex tab);
    void findInDir(QString folder);
    // The batch keyword operations on the current document, through the find window.
    int findAtBack(QStringList& keywords, bool ignoreCase) override;
    // Why Replace In File must leave the file alone: it is open with unsaved
    // edits in a window, or open in a quick-text, block, super-big or hex
    // document; empty when it is not.
    QString openDocumentHolding(const QString& path) override;
    void replaceAtBack(QStringList& finds, QStringList& replaces, bool ignoreCase) override;
    int markAtBack(QStringList& keywords) override;
    // The current tab's text view, or the editor of a block page; else null.
    ScintillaEditView* getCurEditForReTest() override;
    // Creates the find-results dock once.
    void initFindResultDockWin();
    // Starts a terminal in the folder that holds path; one that cannot be
    // started is reported in the status bar. The flag changes nothing.
    void openCmdInPath(QString path, bool isFile);
    // Prints the whole document of view to printer: without line numbers
    // unless asked, in colour mode 0 black on white or 1 its own colours;
    // the line-number margin is as it was afterwards.
    static void printView(QsciScintilla* view, bool lineNumbers, int colourMode, QsciPrinter& printer);

    // Mark colours of a document (mwvellox_marks.cpp): the widget is a text tab
    // or a block page (or its editing view); other documents are left alone.
    // Marks the selection or the word at the caret, or unmarks it when it is
    // already marked in the current colour.
    void wordHighlight(QWidget* widget) override;
    void clearWordHighlight(QWidget* widget) override;
    // A null view stands for the current tab's text view.
    void clearHighlightWord(QString text, ScintillaEditView* view) override;
    void clearMark(QWidget* widget) override;
    // Repaints the icon of entry index (0 to 4) of the Mark Color menu.
    void changeMarkColor(int index) override;
    // Block pages: direction 1 the next block, 0 the previous one.
    void trunbigFilePageNum(QWidget* widget, int direction, bool cacheMode) override;
    // Shows one block of a big file in its page view's editor; false when it was not shown.
    Q_INVOKABLE bool showBigTextFile(ScintillaEditView* editor, BigTextEditFileMgr* record, int block,
                                     bool force = false, bool quiet = false) override;

    // Languages
    // Language id and lexer tag of a path by its extension; {96, "txt"} when unknown.
    static LexerInfo getLangLexerIdByFileExt(QString filePath);
    void initLexerNameToIndex();
    void autoSetDocLexer(ScintillaEditView* view, int lexerId);
    void setEditLangs(ScintillaEditView* view, LangType lang, QString tag);
    void setTxtLexer(ScintillaEditView* view);

    // Styles, themes and the language windows (mwvellox_langs.cpp). Changes
    // reach the text and block-mode documents of this window, last tab first.
    // The style window, opened as slot_langFormat opens it; null when it could not be made.
    QtLangSet* getLangSet() override;
    // Appends the lexer tag of every text and block-mode document once.
    void getCurUseLexerTags(QVector<QString>& tags) override;
    // Every text tab applies entry index of the global style table again.
    void setGlobalFgColor(int index) override;
    void setGlobalBgColor(int index) override;
    void setGlobalFont(int index) override;
    // Documents of every kind take the current theme again.
    void updateEditorStyle() override;
    // The documents, the toolbar icons and the find results after a theme change.
    void updateThemes() override;

    // Options and fonts (mwvellox_options.cpp).
    // The editing component's command gets the key in the open views and is
    // stored; false when the store could not be written.
    bool modifyQsciEditShutkey(int command, int key) override;
    void cleanTempFolder() override;
    // Every widget below widget, not widget itself, takes the font.
    static void loopSetWidgetFont(QWidget* widget, QFont& font);

    // Window shell
    bool closeFileByEditWidget(QWidget* widget);
    int doCloseEventWork();
    void initDirListDockWin();
    void initFileListDockWin();
    // Rows of the open-files dock, kept in step while the dock exists.
    QString addFileListView(QString path, QWidget* view);
    void delFileListView(QString path, QWidget* view);
    void syncFileTabToListView();
    void fileListSetCurItem(QString path, QWidget* document);
    void initToolBar();
    void initVelloxSqlOptions();
    // Tab moves (mwvellox_tabmove.cpp). A file goes by closing its tab, with
    // the save question (a drag saves without asking), and opening it in the
    // target; a cancelled or failed save stops the move. An untitled
    // document moves as it is, its editor with it.
    void openFileInNewWin(int index, bool inDrag);
    // To the window at that position of s_velloxInstances; none: nothing.
    void openFileInWin(int index, int windowPosition, bool inDrag);
    void openFileInWin(int index, MwVellox* target, int targetIndex, bool inDrag);
    // The current tab: kind 0 into a new window, 1 to the window at position
    // n, 2 to the main window.
    void doMoveWindow(int kind, int n);
    // Detaches an untitled editor from this window; null for a file's.
    ScintillaEditView* takeNewEditFromTab(ScintillaEditView* view);
    void addNewEditAsNewTab(ScintillaEditView* view, QString name, int insertAt);
    // The blinking number marker of a move's target window.
    void activeTips(int number);
    void receiveEditDrop(QDropEvent* event) override;
    bool receiveTabDrop(const QMimeData* data) override;
    // Emits sign_nativeEvent.
    void sendNativeEvent(int eventType, QString filePath, int num, int num2, void* data) override;
    QWidget* documentOf(QWidget* view) override;
    void setPageViewBlock(BigTextEditFileMgr* record, int block) override;
    void registerEscKeyShort(QWidget* win, bool track);
    void winTopShow();
    void doAppFontChange(QFont& font);
    // Plug-ins (mwvellox_plugins.cpp, the host commands in mwvellox_plugincommands.cpp).
    void destroyAllPluginModule();
    void loadPluginLib();
    void loadPluginProcs(const QString& folder, QMenu* menu);
    void onPlugFound(vlx_proc_data& record, QMenu* menu);
    // One host command of a plug-in for this window; false for unknown
    // commands and for a missing argument the command needs.
    bool pluginInvoke(int command, void* argument);
    // The FTP dock: made once with the widget, later only shown.
    void initFtpDockWin(QWidget* widget);
    // The console of the plug-in named "Tarnis Script", main window only.
    void showTarnisConsole();
    // One record per plug-in with a menu entry, in scan order.
    QList<vlx_proc_data> pluginRecords;
    // The recent compares: at most 20 of each kind are stored.
    void saveReceneCmp();
    void initReceneCmp();
    // Compares the two picks of the tab menu.
    void cmpSelectFile();
    void initReceneOpenFileMenu();
    void initFavoritesFileMenu();
    void saveReceneOpenFile();
    static void saveFavoritesFile();

    // Every live editor window in creation order, the main window first.
    static QList<MwVellox*>* s_velloxInstances;
    // The options that lower rooms read too are AppState's (app/appstate.h).
    static QString& s_lastOpenDirPath;
    static QString& s_appFont;
    static int& s_zoomValue;
    static QStringList s_FavoritesFileList;
    static int& s_new_file_def_code;
    // Encoding of opened files whose detection finds nothing ("ofcode"): the
    // engines' Encode::s_openFileDefCode, which worker threads read.
    static std::atomic<CODE_ID>& s_open_file_def_code;
    static int& s_curMarkColorId;
    static int& s_restoreLastFile;
    static int& s_restoreLastDir;
    static bool& s_showBookmark;
    static bool& s_showModifymark;
    static bool& s_enableAutoPrompt;
    static int& s_hightWebAddr;
    static int s_showblank;
    static int s_indent;
    static int s_autoWarp;
    static int s_curStyleId;
    static int& s_newFileLb;
    static int& s_newFileLang;
    static int s_needAdjustResolution;
    static int& s_notifyOutsideMidy;
    static bool& s_askSaveWhenClose;
    static QFileSystemWatcher* m_fileWatch;
    static QString s_marcoRecord;

signals:
    void initTabNewOne();
    void sign_nativeEvent(int eventType, QString filePath, int num, int num2, void* data);
    void tailFileChange(ScintillaEditView*, qlonglong lastSize, qlonglong curSize);

public slots:
    // The block slider of a page view moved.
    void on_bigTextBlock(int block);
    void setNeedSaveIcon(int index, bool modified);
    // Saved-state tab icon for the current skin and icon size.
    const char* getNewFileTabIcon();
    void slot_editViewMofidyChange();
    void slot_LineNumIndexChange(int line, int index);
    // The selection changed; the caret need not have moved (select all, or a
    // selection dropped where the caret stands).
    void slot_selectionChange();
    void slot_hexFileLineNumIndexChange(int line, int index);
    // Hex documents (mwvellox_hex.cpp).
    void slot_hexGotoFile(qint64 address);
    void on_hexBlockScroll(int page);
    void on_hexEidtCurrent(QWidget* widget);
    void on_refreshHexView(int mode, int value);

    // Called by name: the main entry of a plug-in with its record, and without
    // one for the plug-in's action that sent the signal.
    void sendParaToPlugin(VLX_PROC_DATA& record);
    void onPlugWork(bool checked);
    // The console's closeLibrary signal: its dock closes.
    void on_closeLibrary(int reason);

    void addDynamicCreateWin(QWidget* win);
    // True (and said why) while a tool window of this one is working: it may not go yet.
    bool toolWindowsBusy();
    QWidget* isExistDynamicWin(QString name);
    void slot_changeChinese();
    void slot_changeEnglish();

    // File
    void slot_actionNewFile_toggle(bool checked);
    void slot_actionOpenFile_toggle(bool checked);
    void on_openFileInMode();
    void on_openDir();
    void slot_actionSaveFile_toggle(bool checked);
    void slot_actionSaveAsFile_toggle(bool checked);
    void slot_saveAllFile();
    // Replace In File's save of one file, its outcome handed back in save.
    void slot_saveFile(QString path, ScintillaEditView* view, ReplaceSave* save);
    void slot_actionRenameFile_toggle(bool checked);
    void slot_actionDeleteFile_toggle();
    void on_copySaveAs();
    void slot_actionClose(bool checked);
    void slot_actionCloseNonCurDoc();
    void slot_actionCloseLeftAll();
    void slot_actionCloseRightAll();
    void slot_closeAllFile(bool checked);
    void slot_reopenFile();
    void on_print();
    void on_manageFavorites();
    void on_openAllFavorites();
    void slot_clearHistoryOpenList();
    // File > Exit closes this window, File > quit every window.
    void slot_quit(bool checked);
    void on_exit();
    void on_loadReceneFile();
    void on_loadFavoritesFile();
    void on_loadReceneCmpFile();
    void slot_fileChange(QString path);
    void slot_autoSaveFile(bool on);
    void slot_timerAutoSave();
    void slot_openReceneFile();

    // Edit
    void slot_undo();
    void slot_redo();
    void slot_convertWinLineEnd(bool checked);
    void slot_convertUnixLineEnd(bool checked);
    void slot_convertMacLineEnd(bool checked);
    void slot_reOpenTextMode();
    void slot_reOpenHexMode();
    void slot_reOpenQuickTextMode();
    void slot_reOpenTextNormalMode();
    void on_setFileReadOnly();
    void on_clearFileReadOnly();
    void slot_removeHeadBlank();
    void slot_removeEndBlank();
    void slot_removeHeadEndBlank();
    void slot_tabToSpace();
    void slot_spaceToTabAll();
    void slot_spaceToTabLeading();
    void slot_uppercase();
    void slot_lowercase();
    void slot_properCase();
    void slot_properCaseBlend();
    void slot_sentenceCase();
    void slot_sentenceCaseBlend();
    void slot_invertCase();
    void slot_randomCase();
    void slot_removeEmptyLine();
    void slot_removeEmptyLineCbc();
    void slot_removeDupLine();
    void on_bookmark_duplines();
    void slot_dupCurLine();
    void slot_splitLines();
    void slot_joinLines();
    void slot_moveUpCurLine();
    void slot_moveDownCurLine();
    void slot_insertBlankAbvCur();
    void slot_insertBlankBelCur();
    void slot_reverseLineOrder();
    void slot_sortLexAsc();
    void slot_sortLexAscIgnCase();
    void slot_sortLexDesc();
    void slot_sortLexDescIngCase();
    void on_startMacroRecord();
    void on_endMacroRecord();
    void on_playMacroRecord();
    void on_runMacroByName();
    void on_saveMacroRecord();
    void on_runMacro(QString text);

    // Search
    void slot_find();
    void slot_findNext();
    void slot_findPrev();
    void slot_findInDir();
    void slot_replace();
    void slot_gotoline();
    void slot_loadBookMarkMenu();
    void slot_bookMarkAction();
    void slot_loadMarkColor();
    void slot_markColorGroup(QAction* entry);
    void slot_markHighlight();
    void slot_wordHighlight();
    void slot_clearMark() override;
    void slot_showfindAllInOpenDocResult(QVector<FindRecords*>* results, int hits, QString findText, bool isBackDirFound,
                                         int skipBig, int skipErrCode);
    void slot_clearFindResult();
    void slot_findResultPosChangeed(Qt::DockWidgetArea area);
    void on_findResultlineDoubleClick(QString* path, int start, int end, int block, int fileMode);
    void on_findInResult(QsciScintilla* resultsView, QString text, int direction);

    // View
    void on_dirListView(bool checked);
    void slot_fileListView(bool checked);
    void slot_fileListItemDoubleClick(QListWidgetItem* row);
    void slot_searchResultShow();
    void on_actionTopWindow(bool on);
    void slot_wordwrap(bool checked);
    void slot_zoomin();
    void slot_zoomout();
    // A zoom made inside one text view reaches every other text tab.
    void slot_zoomValueChange();
    void slot_indentGuide(bool on);
    void slot_showToolBar(bool visible);
    void slot_changeIconSize(QAction* action);
    void on_showBookMark(bool checked);
    void on_showModifyMark(bool checked);
    void slot_show_spaces(bool checked);
    void slot_show_line_end(bool checked);
    void slot_allWhite(bool checked);
    void slot_showWebAddr(bool checked);

    // Encoding
    void slot_load_with_gbk();
    void slot_load_with_utf8();
    void slot_load_with_utf8_bom();
    void slot_load_with_utf16_be();
    void slot_load_with_utf16_le();
    void on_load_with_more();
    void slot_encode_gbk();
    void slot_encode_utf8();
    void slot_encode_utf8_bom();
    void slot_encode_utf16_be();
    void slot_encode_utf16_le();
    void on_encode_more();
    void slot_batch_convert();
    void on_lineEndChange(int index);

    // Language, settings, macros
    void on_dynamicLoadLangMenu();
    void slot_lexerActTrig(QAction* action);
    void slot_options();
    void slot_langFormat();
    void slot_defineLangs();
    void slot_langFileSuffix();
    void slot_viewStyleChange(QString tag, int style, QColor& fg, QColor& bg, QFont& font, bool fgChanged,
                              bool bgChanged, bool fontChanged);
    void slot_viewLexerChange(QString tag) override;
    void on_appFontChange(QFont& font);
    void slot_tabFormatChange(bool tabWidthChanged, bool useTabsChanged);
    void slot_shortcutManager();
    void slot_column_mode();
    void slot_columnBlockEdit();
    void on_dynamicLoadMacroMenu();

    // Tools, plug-ins, compare, about
    void on_md5hash();
    void on_base64Url();
    void on_bigFileProcess();
    void on_universalFileProcess();
    void slot_batchFind();
    void slot_dynamicLoadToolMenu();
    void slot_pluginMgr();
    void slot_compareFile();
    void slot_compareDir();
    void slot_binCompare();
    void slot_selectLeftFile();
    void slot_selectRightFile();
    // Compare windows started here and their recent pairs (mwvellox_compare.cpp).
    void slot_cmpFileClose();
    void slot_cmpDirClose();
    void slot_recentCmpFile(QString left, QString right);
    void slot_recentCmpDir(QString left, QString right);
    void slot_recentFile();
    void slot_recentDir();
    void slot_showFileInExplorer();
    void slot_showCmdInExplorer();
    void on_locateFileInDirWin();
    void on_addToFavorites();
    void slot_preHexPage();
    void slot_nextHexPage();
    void slot_gotoHexPage();
    void slot_donate(int type = 0);
    void slot_aboutVlx();

    // Tabs and window
    void on_initTabNewOne();
    void slot_tabClose(int index);
    void slot_tabCurrentChanged(int index);
    void slot_tabBarClicked(int index);
    void on_showFileList();
    void on_copyPathToClipboard();
    void on_actionMoveAsNewWin();
    void on_actionMovetoMainWin();
    void on_actionMovetoSubWin();
    void on_markMoveDstWin();
    void on_quitActiveWindow() override;
    void slot_escQuit();
    // Puts a tool window at this window's top-left corner plus (dx, 100); dx 0 stands for 480.
    void adjustWInPos(QWidget* win, int dx);
    void on_screenChange(QScreen* screen);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void on_nativeEvent(int eventType, QString filePath, int num, int num2, void* data);

private:
    // Status-bar report of the block shown; prefix for the first and last page.
    void showBigTextBlockStatus(BigTextEditFileMgr* record, int block, const QString& prefix, bool garbled);
    // Once per opening: the file of a block-mode document changed on disk under it.
    void tellBigTextFileChanged(BigTextEditFileMgr* record);
    // Properties, status bar, menus and title of a block-mode document whose
    // record was (re)made.
    void setBigTextDocProperties(BigTextRwEdit* view, BigTextEditFileMgr* record, const QString& path);
    BigTextRwEdit* newBlockPageView(BigTextEditFileMgr* record, const QString& path);
    // A slider turn: the page on screen stops its background work, the block
    // loads from a zero timer (mwvellox_bigtext.cpp says why).
    void holdBlockPage(ScintillaEditView* editor);
    void turnBlockPage(BigTextRwEdit* view, int block);
    // Asks whether the unsaved edits of a block-mode document may go; true
    // when there are none or the user lets them go.
    bool askDropBigTextEdits(BigTextRwEdit* view, const QString& path);
    // Decodes a block-mode document again in code; its edits are dropped.
    bool reloadBigTextWithCode(BigTextRwEdit* view, CODE_ID code);
    // Direct receiver of sign_nativeEvent: takes guards of the objects that
    // kinds 4 and 5 carry while they surely live, then queues the dispatch.
    void queueNativeEvent(int eventType, QString filePath, int num, int num2, void* data);
    void buildStatusBar();
    void rebuildToolMenus();
    // formerUntitled: the untitled-name pattern in the language left.
    void applyInterfaceLanguage(bool chinese, const QString& formerUntitled);
    // Untitled documents named by formerPattern take the name of their number
    // in the current language.
    void renameUntitledDocuments(const QString& formerPattern);
    // The cursor field for a caret at line and index of a document.
    void showCaretPosition(QObject* document, int line, int index);
    // The open-mode choice for files too big for the quick-text view.
    bool openByModeChoice(const QString& path, qint64 size, CODE_ID code, int tabIndex);
    // The given view of a tab, its modified-state connection off, or a new view;
    // bound to this window.
    ScintillaEditView* takeTextView(ScintillaEditView* view);
    // Adds a document's page as a tab (at tabIndex, -1 the end) with the icon of
    // an unchanged document and makes it current, without the tab-switch handling.
    int insertDocumentTab(QWidget* page, const QString& path, int tabIndex);
    // The displays and properties every file tab sets up alike.
    void setFileTabProperties(QWidget* page, const QString& path, CODE_ID code, PX_LINE_FORM lineEnd, bool modified,
                              bool current);
    // Gives the untitled id of a text document back to the file manager.
    void releaseNewFileId(QWidget* page);
    // Whether a swap file left beside path is to be restored instead of the file.
    bool askRecoverSwapFile(const QString& path, const QString& swapPath);
    // The current tab's editing view; null for none and for other kinds, a
    // hex tab after its notice.
    ScintillaEditView* currentTextDocument();
    // A file document's tab, title, watch and open-files row under its new path.
    void renameDocument(QWidget* page, const QString& oldPath, const QString& newPath);
    // The end of every tab close: the open-files row and a new tab when asked.
    void finishTabClose(const QString& path, QWidget* page, bool noNewTab);
    // Closes the tabs one by one; a cancel in one does not stop the others.
    void closeTabs(const QList<QWidget*>& pages);
    // From the last tab to the first; false when one was kept.
    bool closeAllTabsAsking(bool noNewTab);
    // The save question of a modified text document about to close: true when
    // it may close (saved, or its changes given up), false when it stays (a
    // Cancel, or a save that failed), with the close-cancelled flag set.
    bool settleModifiedDocument(ScintillaEditView* view, bool offerNoSaveAll, bool saveWithoutAsking);
    // Every modified document asked about, last tab first, before any tab
    // closes; false at the first that stays.
    bool settleAllBeforeWindowClose();
    // The compare windows started here closed after one question; false when the user keeps them.
    bool closeChildCompareWindows();
    void buildTabMenu();
    // F3 (0) and F4 (1) without the dialog.
    void findNextOrPrev(int direction);
    // The menu entry of a stored path: its text and object name the path.
    QAction* newPathMenuItem(QMenu* menu, const QString& path);
    // Items for the stored paths of key that the list does not hold yet.
    void appendStoredPaths(QMenu* menu, QStringList& list, const QString& key);
    // Writes a quick-text document's edits and closes its tab; false (and the
    // close-cancelled flag) when the tab stays.
    bool closeQuickTextTab(CoreEditView* view, QString& path);
    // Streams a quick-text document into target; replacing says that target
    // is the document's own file. False when nothing was written, said why.
    bool writeQuickBigFile(CoreEditView* view, const QString& target, bool replacing);
    // Reads a quick-text document's file again in code; a failure closes the tab.
    bool reloadQuickText(CoreEditView* view, CODE_ID code);
    void rebuildFavoritesMenu();
    // The current tab for a reopen in another mode; null when there is none
    // or it already is of refusedType (refusal shown, %1 its path).
    QWidget* reopenTarget(VlxDocType refusedType, const QString& refusal);
    // A line-end command; a refusal puts the menu and selector back to the document's form.
    void convertLineEndFromCommand(PX_LINE_FORM form);
    class CloseOperation;
    // A document on its way between windows: a file to open again, or an
    // untitled editor to adopt.
    struct MovedDocument {
        QString path;
        int line = -1;
        int lexerId = -1;
        CODE_ID code = CODE_DETECT;
        ScintillaEditView* untitled = nullptr;
    };
    // Takes the document of tab index out of this window; false, and the tab
    // kept, when its close was cancelled or its save failed.
    bool takeDocument(int index, bool byDrag, bool noNewTab, MovedDocument& document);
    void receiveDocument(const MovedDocument& document, int insertAt);
    // A sub window left without tabs by a move closes, after a drag once it is over.
    void closeWhenMovedOut(int countBefore, bool byDrag);
    void moveDocumentTo(int index, MwVellox* target, int insertAt, bool byDrag);
    // A text compare window of this window's list, its close and recent pair reported here.
    CompareWin* listCompareWin(CompareWin* window);
    CompareDirs* listCompareDirs(CompareDirs* window);
    // The path a tab gives to a compare; empty, after the reason was shown, when it gives none.
    QString comparePick();
    // A recent item: its entry is forgotten, the item destroyed once its trigger is over.
    void dropRecentCmpItem(QAction* item);
    void addRecentCmpItem(QMenu* menu, const QString& entry, bool atTop);
    // Undo (true) or redo of the current document with the toolbar's two buttons.
    void undoRedo(bool undo);
    // Every text tab but except zoomed to step, without taking it for a user's zoom.
    void zoomTextTabs(int step, QWidget* except);
    // The current tab's text view for the case and tab commands: null, silently
    // for other kinds, after the read-only notice for a read-only one.
    ScintillaEditView* caseCommandView();
    void transCurUpperOrLower(int type);

    std::unique_ptr<Ui_MwVellox> ui;
    QLabel* m_codeStatusLabel = nullptr;
    QComboBox* m_lineEndLabel = nullptr;
    QLabel* m_lineNumLabel = nullptr;
    QLabel* m_langDescLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QPointer<QDockWidget> m_dockFileListWin;
    QPointer<QDockWidget> m_dockDirListWin;
    QPointer<DirListView> m_dirListView;
    QPointer<FileListView> m_fileListView;
    bool m_isMainWindow;
    QList<QPointer<QWidget>>* m_dynamicWins = nullptr;
    QSharedMemory* m_shareMem = nullptr;
    int m_interfaceLang = 0;
    QTranslator* m_translator = nullptr;
    // The Mark Color entries in menu order; empty until the menu is built.
    QList<QAction*> m_markColorActions;
    quint32 m_funStatus = 0;
    int m_preTabIndex = -1;
    int m_iconSize = 24;
    bool m_isReadyTabHandle;
    qint64 m_dragIdentity;
    // The toolbar buttons by role, made by initToolBar; the names below are
    // the ones that other steps enable.
    QToolButton* m_toolBarButtons[TOOLBAR_BUTTON_COUNT] = {};
    QToolButton* m_saveFile = nullptr;
    QToolButton* m_saveAllFile = nullptr;
    QToolButton* m_undo = nullptr;
    QToolButton* m_redo = nullptr;
    QToolButton* m_topWinButton = nullptr;
    QActionGroup* m_langActionGroup = nullptr;
    // The Language menu's entry for documents without a lexer.
    QAction* m_nullLangAction = nullptr;
    // Set by a Cancel (or a failed save) in a close; stops the close-all loops.
    bool m_closeCancelled = false;
    // "Do not save all" was answered in the close operation under way.
    bool m_closeNoSaveAll = false;
    // The tab context menu, built at its first popup, and its entries whose
    // enabled state follows the clicked document.
    QMenu* m_tabMenu = nullptr;
    // The buttons held when a tab was pressed; none after they were used.
    std::optional<Qt::MouseButtons> m_tabPressButtons;
    QAction* m_reloadTextAction = nullptr;
    QAction* m_forceNormalAction = nullptr;
    QAction* m_reloadHexAction = nullptr;
    QAction* m_reloadFileAction = nullptr;
    QAction* m_leftCmpAction = nullptr;
    QAction* m_rightCmpAction = nullptr;
    QAction* m_moveOutAction = nullptr;
    // "To Main Win 0" and "To Sub Win 1" to "To Sub Win 3".
    QAction* m_moveToActions[4] = {};
    QAction* m_locateAction = nullptr;
    // The number marker while it blinks.
    QPointer<QLabel> m_tipLabel;
    QPointer<QTimer> m_tipTimer;
    int m_tipBlinks = 0;
    // The compare windows started here, in creation order, until they report their close.
    QList<QPointer<CompareWin>> m_cmpFileWins;
    QList<QPointer<CompareDirs>> m_cmpDirWins;
    // The picks of the tab menu, waiting for the other side.
    QString m_leftCmpPick;
    QString m_rightCmpPick;
    // Recent compare entry ("left -> right") to its item, for both submenus.
    QMap<QString, QAction*> m_recentCmpItems;
    QTimer* m_autoSaveTimer = nullptr;
    // Most recently closed first, without duplicates.
    QStringList m_receneOpenFileList;
    // Language name to id, filled on the first use of the Language menu.
    QMap<QString, LexerNode> m_lexerNameToIndex;
    QPointer<ColumnEdit> m_columnEdit;
    QPointer<BatchFindReplace> m_batchFindWin;
    QPointer<HexFileGoto> m_hexGotoWin;
    QPointer<FindWin> m_pFindWin;
    // The find-results dock, made once and kept; its content while it lives.
    QDockWidget* m_dockFindResult = nullptr;
    QPointer<FindResultWin> m_findResultWin;
    // The macro recorded or played last; it dies with its view.
    QPointer<QsciMacroExt> m_macro;
    bool m_macroRecording = false;
    // The comment and fold shortcuts by command id; empty until the keys are bound.
    QMap<int, QShortcut*> m_commandShortcuts;
    // At most one of each per window, reused while open.
    QPointer<QtLangSet> m_langSet;
    QPointer<OptionsView> m_optionsView;
    QPointer<QDockWidget> ftpDock;
    QPointer<QDockWidget> consoleDock;

    // Calls the plug-in library's main entry; the failures are reported here.
    void callPluginMain(const QString& path, vlx_proc_data* record);
    // A plug-in entry that threw, on the status bar until replaced.
    void showPluginFailure(const QString& path);
};
