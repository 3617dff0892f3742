#pragma once
// The find window: the Find, Replace, Dir Find, Mark and Settings tabs, and
// the engine that finds, counts, marks, replaces and collects hits in the
// editing views. One class; its implementation is split by concern into the
// findwin*.cpp files (frame, parameters, history, next, replace, mark, find
// all, batch, and the search in folders and huge files).
#include "files/bigfilewriter.h"
#include "find/dirwalker.h"
#include "find/findparams.h"
#include "find/findrecords.h"

#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QValidator>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class BigTextRwEdit;
class CoreEditView;
class QComboBox;
class QTabWidget;
class QsciScintilla;
class QsciScintillaExt;
class QuickTextSearch;
class ScintillaEditView;
class SearchProgress;
class SuperBigTextEdit;
class Ui_FindWin;
struct QuickHit;

// A save of Replace In File: the file as it was read, and what became of it.
struct ReplaceSave {
    BigFileWriter::Stamp read;
    bool saved = false;
    QString reason;
};

// Range of a replace all.
enum ReplaceRangeType : int { REPLACE_RANGE_DOCUMENT = 0, REPLACE_RANGE_SELECTION = 1, REPLACE_RANGE_SELECTION_OR_ALL = 2 };

// A text that a paste brings with a line end at its end loses the line end
// and the white space around it.
class QComboBoxValidate : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class FindWin : public QMainWindow {
    Q_OBJECT
public:
    explicit FindWin(QWidget* parent);
    ~FindWin() override;

    // Frame (findwin.cpp)
    void setTabWidget(QTabWidget* tabs);
    // Binds the dialog to a super-big-file window: only the Find tab stays.
    void setInSuperBigFileMode(QWidget* window);
    // The view every operation works on when it is given none.
    QWidget* autoAdjustCurrentEditWin();
    void adjustFont();
    void loadMarkColor();
    // The indicator of the checked colour button (21 to 25), which becomes the current mark colour.
    int getCurSelMarkColor();

    void setCurrentTab(FindTabIndex index);
    int getCurrentTab();
    void setFindText(QString& text);
    QString getFindText();
    void setReplaceFindText(QString& text);
    void setDirFindText(QString& text);
    void setMarkFindText(QString& text);
    void setDirFindDestDirPath(QString& folder);
    void keywordWinGetFouse(FindTabIndex index);
    void disableReplace();
    int getOldReplaceModeStatus();
    void setReplaceModeStatus(int mode);
    bool isFirstFind();

    // Parameters (findwin_params.cpp)
    // Refreshes the search parameters from the current tab; true only when the
    // \u rewrite changed the find text.
    bool updateParameterFromUI();
    // History codes of the four searching tabs' modes.
    void getCurSearchMode(int& find, int& replace, int& dirFind, int& mark);
    void setCurSearchMode(int find, int replace, int dirFind, int mark);
    // Tab mode of the tab that was current before the latest change, -1 for none.
    int getLastSearchMode();

    // Options and history (findwin_history.cpp)
    static void initFindWinOptions();
    void addFindHistory(QString& text);
    void addReplaceHistory(QString& text);
    void restoryHistory();
    void setFindHistory();
    void setReplaceHistory();
    void setFindDirHistory();
    void setDirFindHistory();
    // Writes the history file; false when it could not be written.
    bool saveSearchHistory();

    // Find next and previous (findwin_next.cpp)
    void findNext();
    void findPrev();
    // direction 0 forward, 1 backward; text and options of the F3 setting.
    void findByF3F4ShortCut(int direction);
    void findInResult(QsciScintilla* resultsView, QString text, int direction);
    void findNextByProperty(int property, QString text);
    void restoreParaByProperty(int property);
    void setFindBackward(bool backward);
    void dofindNext(QWidget* view, QString text, bool record, bool unfold, bool f3Mode);
    bool processFindNext(QsciScintilla* view, SearchIncrementalType start, QString text, FindStatus& status,
                         FindNextType type, bool unfold);
    static void showCallTip(QsciScintilla* view, int position);

    // Replace (findwin_replace.cpp)
    bool processReplace(ScintillaEditView* view, QString find, QString replacement);
    int replaceAll(int rangeType);
    // Replaces every match in a view with the current parameters: the count, or
    // -1 when range type 1 meets an empty selection. keepView has no effect.
    int doReplaceAll(ScintillaEditView* view, QString& find, QString& replacement, bool oneUndoStep, bool record,
                     int rangeType, bool quiet, bool keepView, bool progress);
    // The plug-in entry: mode 0 normal, 1 extended, 2 regular expression.
    int replaceAllInTarnis(ScintillaEditView* view, QString find, QString replacement, int mode, bool matchCase);
    void replaceAllByProperty(int property, QStringList parts, bool isReplaceAll);
    // which: 1 blanks at line starts, 2 at line ends.
    void removeLineHeadEndBlank(int which);
    void removeEmptyLine(bool withBlankLines);

    // Count, mark and bookmark (findwin_mark.cpp)
    int markAll(QSet<int>* lines, QWidget* view, bool fromDialog);
    void markAllWord(QString& word, QWidget* view, bool normalMode);
    int markAllReWord(QString& expression);

    // Find all (findwin_findall.cpp)
    // Appends one hit to set and returns its matched text when asked.
    static QString addCurFindRecord(ScintillaEditView* view, FindRecords& set, int matchStart, int matchEnd,
                                    bool markOnly, bool wantText);
    int findAllInCurDoc(QStringList* texts);
    // tab -1: every open document, else the document of that tab index.
    void findAllInOpenDoc(int tab);
    int questionExeedMaxFoundTimes(int hits);

    // Batch keyword lists (findwin_batch.cpp)
    int findAtBack(QStringList& keywords, bool ignoreCase);
    void replaceAtBack(QStringList& keywords, QStringList& replacements, bool ignoreCase);
    int markAtBack(QStringList& keywords);

    // Block-paged and super-big files (findwin_bigfiles.cpp).
    void findNextInBigFile(BigTextRwEdit* view);
    void findPrevInBigFile(BigTextRwEdit* view);
    // Find previous of a given text in a page view of a block cache.
    void findPrevInTextBlockCacheFile(BigTextRwEdit* view, QString text);
    void findNextInSuperBigFile(SuperBigTextEdit* window);
    void findPrevInSuperBigFile(SuperBigTextEdit* window);
    // Shows every page of the bound super-big window once, so that it learns
    // each page's line numbers; true when the scan ran to the end.
    bool scanGetLinenumInSuperBigFile();
    // Find in folders: a big file opened in a page view behind the scenes.
    // Its records are appended to results and its hits added to hitCount; a
    // FileSearchResult (cancelled, or the search failed) or -1 when refused.
    int findInBigFileAtBack(BigTextRwEdit* view, QVector<FindRecords*>* results, int& hitCount);
    // mode 0 count, 1 find all.
    void findAllInBigFile(int mode, QWidget* blockView);
    void findInSuperBigFile(int mode, QWidget* window);

    // Quick-text views (findwin_quicktext.cpp).
    void findNextInQuickSelfFile(CoreEditView* view);
    void findPrevInQuickSelfFile(CoreEditView* view);
    void findCountInQuickSelfFile(CoreEditView* view);
    void findAllInQuickSelfFile(CoreEditView* view);
    void replaceAllInQuickSelfFile(CoreEditView* view);
    // True when a replacement was made.
    bool replaceOneInQuickSelfFile(CoreEditView* view);

    // The histories of the Dir Find tab (findwin_history.cpp).
    void addFindDirPathHistory(QString& text);
    void addFindDirFileTypeHistory(QString& text);
    void addFindDirFileNameReHistory(QString& text);
    void addFindDirSkipDirHistory(QString& text);

    static int s_maxHistoryRecordsNum;
    static int s_findLineMode;
    static int s_partialLength;
    static int s_f3workMode;
    static int s_f3findPropery;
    static int s_autoFoldResult;
    // Search files whose encoding was not recognised (the option "fsearche").
    static bool s_forceSearchErrCode;
    static bool s_findOptionsInitd;
    static QStringList s_findHistroy;
    static QStringList s_replaceHistroy;
    static QStringList s_findDirHistroy;
    static QStringList s_findDirFileTypeHistroy;
    static QStringList s_findFileNameReHistroy;
    static QStringList s_findDirSkipDirHistroy;

signals:
    void sign_findAllInCurDoc(FindRecords* record);
    // The records are valid only until the connected slot returns.
    void sign_findAllInOpenDoc(QVector<FindRecords*>* records, int hits, QString findText, bool isBackDirFound = false,
                               int skipBig = 0, int skipErrCode = 0);
    // Connected directly: the receiver saves the editor's text to the path,
    // only while the file is as it was read, and fills save.
    void sign_replaceSaveFile(QString filePath, ScintillaEditView* pEdit, ReplaceSave* save);
    void sign_clearResult();
    void sign_foucsEvent(int type, QComboBox* watched);

public slots:
    void slot_findNext();
    void slot_findPrev();
    void slot_replaceFindNext();
    void slot_replace();
    void slot_replaceAll();
    void on_replaceSelectRange();
    void slot_replaceAllInOpenDoc();
    void slot_findCount();
    void slot_markAll();
    void on_markAndBook();
    void slot_clearMark();
    void slot_clearAllMark();
    void on_copyReFindResult();
    void on_copyReMarkResult();
    void slot_findAllInCurDoc();
    void slot_findAllInOpenDoc();
    void slot_dirSelectDest();
    void slot_dirFindAll();
    void slot_dirReplaceAll();
    // The messages of the workers of a find in folders.
    void on_threadOutCallback(int code, QString text, int value, void* data);
    void on_clearHistory();

private slots:
    void slot_findModeRegularBtChange(bool checked);
    void slot_replaceModeRegularBtChange(bool checked);
    void slot_dealFileTypeChange(int state);
    void on_fileNameReChange(int state);
    void slot_skipDirChange(int state);
    void slot_tabIndexChange(int index);
    void on_foucsEvent(int type, QComboBox* box);
    void on_enableOpaque(bool checked);
    void on_lostFocusModeChange(bool checked);
    void on_opaqueValueChange(int value);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;

private:
    // The tab's three mode buttons and its find box.
    struct TabControls;
    TabControls tabControls(int tab) const;
    void buildRegexTipMenu();
    void applyStatusBarStyle();
    // A message in the dialog's status bar; beeps when asked.
    void showStatus(const QString& text, int milliseconds, bool beep = false);
    // A message of a stepwise search: the dialog's status bar while it is
    // shown, else the main window's.
    void showSearchMessage(const QString& text, int dialogMs, int hiddenMs);
    // The view as an editing view, or null.
    static ScintillaEditView* editView(QWidget* view);
    // Sets the search flags of the current parameters in a view.
    void setSearchFlags(QsciScintilla* view, FindNextType type);
    int currentSearchProperty() const;
    // The text of a search of the dialog: expanded when the extended switch is on.
    QString searchedText(const QString& boxText) const;
    // Every match of the search flags set in view over the whole document,
    // in order, the matches a replace all would replace: hit(r, t) returns
    // false to stop. Returns the result that ended the search (-1 at the end,
    // -2 or -3 on failure, 0 when hit stopped it).
    static long forEachMatch(QsciScintillaExt* view, const QString& text, const std::function<bool(long, long)>& hit);
    // Reports a failed search (-2 or -3): true when it did.
    bool reportSearchFailure(long result);
    // Records a program step while the view's macro is being recorded.
    static void recordMacroStep(QsciScintilla* view, unsigned int message, int property, const QString& text);
    // The history rule of addFindHistory over one list and its boxes.
    static void addToHistory(QStringList& list, const QList<QComboBox*>& boxes, const QString& text, int refusedLength);
    // The blank and empty-line removals: a regular expression replaced by
    // nothing, the Replace tab's mode and boxes put back afterwards.
    void replaceWithRegexQuietly(const QString& expression, int rangeType);
    // Quick-text views: false (after the box) for an invalid pattern; a hit
    // selected, the caret at its end or start.
    bool quickPattern(const QuickTextSearch& search);
    // The search of the Find tab's text in a view, its parameters refreshed and
    // its text kept in the history; null when there is nothing to search.
    std::unique_ptr<QuickTextSearch> findTabSearch(CoreEditView* view);
    // Waiting for the workers of a search with a progress window.
    static std::function<bool()> idleWith(const std::unique_ptr<SearchProgress>& bar);
    // The steps of find next or previous from block start: a progress window
    // of steps when wanted, shown at the first change of block.
    std::function<bool(int)> walkProgress(std::unique_ptr<SearchProgress>& bar, int steps, bool wanted, int start);
    void showQuickHit(CoreEditView* view, const QuickHit& hit, bool atEnd);
    // A find-all's results to the result file chosen, else (or when it
    // cannot be written, said why) to the results dock: true when written.
    bool handOverResults(QVector<FindRecords*>* results, int hits, const QString& outputPath);
    // A list holding one empty set of the file, for the find text.
    FindResults newFindResults(const QString& path, int fileMode) const;

    // Block-paged and super-big files: walking the blocks from the one shown
    // until a hit, the end, a cancel, a refused turn or a failed search.
    enum PageOutcome { PAGE_FOUND, PAGE_END, PAGE_CANCELLED, PAGE_REFUSED, PAGE_FAILED };
    struct BlockWalk {
        bool backward = false;
        QString text;
        int flags = 0;
        bool scroll = true;
        int block = 0;
        int first = 0;
        int last = 0;
        std::function<bool(int block)> turn;
    };
    PageOutcome walkBlocks(ScintillaEditView* editor, const BlockWalk& walk, qint64& position);
    void findInBlockView(BigTextRwEdit* view, bool backward);
    void findInSuperBigWindow(SuperBigTextEdit* window, bool backward);
    // The search flags of these engines, the dot-matches-newline option only when asked.
    int bigFileFlags(bool dotMatchesNewline) const;
    // Every hit of the block shown (record with line and match set, the
    // line's length): their number, or the component's failure (-2, -3).
    using HitSink = std::function<void(FindRecord& record, int lineLength)>;
    static int searchShownBlock(ScintillaEditView* editor, int flags, const QString& text, const HitSink& hit);
    // The question past 100000 hits and the stop past 500000 once a file was
    // chosen: false stops the search.
    bool askAboutManyHits(int total, const QString& path, bool& chosen, QString& outputPath);
    // Find all (complete given) or count over blocks first..last of a paged
    // view: show(block) shows one (1), or gives 0 past the blocks, -1 when it
    // could not; complete fills the shown text of each hit.
    struct BlockFindAll {
        int total = 0;
        bool failed = false;
        bool incomplete = false;
        QString outputPath;
    };
    BlockFindAll findAllInBlocks(ScintillaEditView* editor, FindRecords* set, int first, int last,
                                 const std::function<int(int block)>& show, const HitSink& complete);
    // The total, or where the walk stopped, in the status.
    void showFindAllOutcome(const BlockFindAll& outcome);
    // Find in folders (findwin_dirs.cpp).
    struct DirCounts {
        int bigSkips = 0;      // files skipped for their size, and big files that could not be opened
        int encodingSkips = 0;
        int failed = 0;        // files in which the search itself failed
    };
    struct DirHit;
    struct DirSearch;
    // True, said why, for a missing folder or text, or while a search in
    // folders runs in this process (its parameters are shared and the loops
    // would nest).
    bool refuseFolderSearch(const QString& folder, const QString& text);
    // The filters of the Dir Find tab into o; false (said why) for an invalid
    // file-name pattern. Replace In File keeps no histories of them.
    bool readDirFilters(DirWalkOptions& o, bool replacing);
    int dirSearchFlags() const;
    bool refuseInvalidPattern(const QString& text);
    // Walks, searches and gathers; the number of files listed.
    int walkDirfileThread(const DirWalkOptions& o, QStringList& bigFileList, int& hitCount, DirCounts& counts,
                          QVector<FindRecords*>* results);
    void takeDirHit(const DirHit& hit, bool cancelled);
    void addDirHits(FindRecords* set);
    void searchBigFile(const QString& path);
    int findTextInBigFile(const QString& path, int& hitCount, QVector<FindRecords*>* results);

    // Replace In File (findwin_dirreplace.cpp).
    class ReplaceWalk;
    // Replaces in one file and has it saved: FILE_HITS when it was processed
    // (replaceCount grown by its replacements), else why not.
    int replaceTextInFile(QString& path, int& replaceCount, bool, bool);
    void showReplaceReport(const QString& summary, bool stoppedByFailure);

    // The batch operations' view and progress window (findwin_batch.cpp).
    ScintillaEditView* batchView(const QStringList& keywords);
    std::unique_ptr<SearchProgress> batchProgress(const QStringList& keywords, int perStep);

    std::unique_ptr<Ui_FindWin> ui;
    QPointer<QTabWidget> m_editTabWidget;
    QWidget* m_pMainPad;
    QPointer<QWidget> m_bindSuperBigWin;
    bool m_isInSuperBigMode = false;
    QWidget* m_lastSearchView = nullptr;
    int m_recordTab = FIND_TAB;
    int m_opacityMode = -1;
    int m_opacityValue = 40;
    QString m_appliedFont;
    ScintillaEditView* m_searchEdit = nullptr;

    // Search parameters
    QString m_expr;
    QString m_replaceWithText;
    int m_searchMode = TAB_MODE_NORMAL;
    bool m_dialogBackward = false;
    bool m_dialogWholeWord = false;
    bool m_dialogMatchCase = false;
    bool m_dialogWrap = true;
    bool m_re = false;
    bool m_cs = false;
    bool m_wo = false;
    bool m_wrap = true;
    bool m_forward = true;
    bool m_extend = false;
    bool m_dotMatchNewLine = false;
    bool m_findPrevRequest = false;
    bool m_isStatic = false;       // while set, the parameters are not refreshed
    bool m_addReplaceHistory = true;
    bool m_quiet = false;
    bool m_paramsChanged = true;
    // The failure (-2 or -3) that ended the last replace all, else 0.
    long m_replaceFailure = 0;

    int max_fount_times = 100000;
    DirSearch* m_dirSearch = nullptr;
    QStringList m_skippedEncoding;
    QStringList m_replaceReport;   // a line per file Replace In File wrote or left alone
    static bool s_dirSearchRunning;
    // The empty match a stepwise search selected last (only compared, never used).
    const QsciScintilla* m_lastEmptyHitView = nullptr;
    long m_lastEmptyHitPos = -1;
};

// Restores a new dialog's geometry and fills its boxes from the history.
void loadFindHistory(FindWin* dialog);
// Puts the selection of view into the tab's find box and focuses it: 0 when
// a selection was taken, 1 otherwise.
int setfindWinForceAndSel(FindWin* dialog, FindTabIndex tab, QWidget* view);

QPair<long, long> getSelection(QsciScintilla* view);
// One search inside the block shown in a block view (forward, or backward
// from position): 0 found, -2 found at the block's end or start, -1 none.
int findInCurBlockEdit(ScintillaEditView* view, qint64& position, QString& text, int flags, bool scroll);
int findPrevInCurBlockEdit(ScintillaEditView* view, qint64& position, QString& text, int flags, bool scroll);

// The shown text of a hit whose line, match start and end are set; window is
// the context in bytes on each side, -1 for the option "frlen".
void collectLargeLineRecord(ScintillaEditView* view, FindRecord& record, int lineLength, int window);

// Writes a find-all result set as a result file; false (with the reason)
// when it was not completely written. The set is not freed.
bool saveResultToFile(QVector<FindRecords*>* results, QString path, QString* error = nullptr);
// Writes bytes as the whole content of a file the user chose, its complete
// new content synced beside it first; false with the reason.
bool writeUserFile(const QString& path, const QByteArray& bytes, QString* error);
