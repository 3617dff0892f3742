#pragma once
// The find window: the Find, Replace, Dir Find, Mark and Settings tabs, and
// the engine that finds, counts, marks, replaces and collects hits in the
// editing views. One class; its implementation is split by concern into the
// findwin*.cpp files (frame, parameters, history, next, replace, mark, find
// all, batch, and the search in folders and huge files).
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
class ScintillaEditView;
class SearchProgress;
class SuperBigTextEdit;
class Ui_FindWin;

// The searching tabs; the Settings tab (index 4) has no value.
enum FindTabIndex : int { FIND_TAB = 0, REPLACE_TAB = 1, DIR_FIND_TAB = 2, MARK_TAB = 3 };

// The outcome of one stepwise search.
enum FindStatus : int { FIND_STATUS_FOUND = 0, FIND_STATUS_NOT_FOUND = 1, FIND_STATUS_WRAP_TO_END = 2,
                        FIND_STATUS_WRAP_TO_START = 3 };

// Where a search starts relative to the selection s..e: 0 forward from e
// (backward from s), 1 forward from s (backward from e), 2 from s + 1 (e - 1).
enum SearchIncrementalType : int { SEARCH_FROM_SEL_END = 0, SEARCH_FROM_SEL_START = 1, SEARCH_INSIDE_SEL = 2 };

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

    // Huge files (findwin_bigfiles.cpp): not available yet.
    void findNextInBigFile(BigTextRwEdit* view);
    void findPrevInBigFile(BigTextRwEdit* view);
    void findNextInSuperBigFile(SuperBigTextEdit* window);
    void findPrevInSuperBigFile(SuperBigTextEdit* window);
    // Shows every page of the bound super-big window once, so that it learns
    // each page's line numbers; true when the scan ran to the end.
    bool scanGetLinenumInSuperBigFile();
    void findNextInQuickSelfFile(CoreEditView* view);
    void findPrevInQuickSelfFile(CoreEditView* view);
    void findCountInQuickSelfFile(CoreEditView* view);
    // mode 0 count, 1 find all.
    void findAllInBigFile(int mode, QWidget* blockView);
    void findInSuperBigFile(int mode, QWidget* window);
    void findAllInQuickSelfFile(CoreEditView* view);
    void replaceAllInQuickSelfFile(CoreEditView* view);
    void replaceOneInQuickSelfFile(CoreEditView* view);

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
    // FileManager::s_forceSearchErrCode, which the loaders of find in files read.
    static std::atomic<bool>& s_forceSearchErrCode;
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
    void sign_replaceSaveFile(QString filePath, ScintillaEditView* pEdit);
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
    void notAvailable(const QString& what);
    // The blank and empty-line removals: a regular expression replaced by
    // nothing, the Replace tab's mode and boxes put back afterwards.
    void replaceWithRegexQuietly(const QString& expression, int rangeType);
    // The batch operations' view and progress window (findwin_batch.cpp).
    ScintillaEditView* batchView(const QStringList& keywords);
    std::unique_ptr<SearchProgress> batchProgress(const QStringList& keywords, int perStep);

    std::unique_ptr<Ui_FindWin> ui;
    QPointer<QTabWidget> m_editTabWidget;
    QWidget* m_pMainPad;
    QWidget* m_bindSuperBigWin = nullptr;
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
