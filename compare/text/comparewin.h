#pragma once
// The two-pane text compare window: compares two files or two typed texts on
// the thread pool and shows them aligned row by row with their difference
// blocks, markers, line numbers, an overview strip and the character
// differences of the caret's row; steps through the differences, changes the
// rule, the encodings and the zoom, swaps the halves, saves each side in its
// encoding and closes with the right questions.
//
// A side (PX_DIRECTION) is always the data side: the left pane holds the left
// file even while the halves are shown exchanged (m_isSwap); every text and
// dialog answer that says left or right means the half as displayed.
//
// The implementation is split by concern into the comparewin*.cpp files.
#include "compare/blockcompare.h"
#include "compare/blockuserdata.h"
#include "compare/cmparemode.h"
#include "compare/text/noequalblock.h"

#include <QFutureWatcher>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>

class Command;
class CompareWorker;
class ReplaceCommand;
class UserDataCommand;
class DiffStatusWin;
class MediatorDisplay;
class QDockWidget;
class QTimer;
class QToolButton;
class QsciDisplayWindow;
class Ui_CompareWin;
struct ModifyOperRecords;
struct ModifyRecords_;
struct OperatorRecord;
struct ReplaceOperRecords;
struct ThreadFileCmpParameter_;
struct UserDataOperRecords;

// Colours of the compare panes, in the component's blue-green-red order.
constexpr long STYLE_NO_EQUAL_FORE_COLOR_VALUE = 0x0000FF;
constexpr long STYLE_EQUAL_BACK_COLOR_VALUE = 0xFFFFFF;
constexpr long MARGIN_VER_LINE_COLOR_VALUE = 0;
constexpr long STYLE_EQUAL_TEXT_COLOUR_VALUE = 0;

// Styles of the compare panes.
enum CompareStyle : int {
    STYLE_UNEQUAL_CHARS = 1,
    STYLE_EQUAL_TEXT = 2,
};

// Statuses of the row records.
enum RowStatus : int {
    ROW_EQUAL = 1,
    ROW_UNEQUAL = 2,
    ROW_FILLER = 3,
};

// The encoding of an unreadable file: no encoding box entry, never saved.
constexpr int CODE_UNREADABLE = 15;

class CompareWin : public QMainWindow {
    Q_OBJECT
public:
    // An empty window in memory mode: typed texts are compared.
    explicit CompareWin(QWidget* parent = nullptr);
    // Two files; the creator starts the comparison with slot_doCmp.
    CompareWin(QString leftPath, QString rightPath, QWidget* parent = nullptr);
    ~CompareWin() override;

    // Index of an encoding box for a code; 13 ("UNKNOWN") for a code without an entry.
    static int getIndexFromCode(CODE_ID code);
    // The code of an encoding box index; -2 for "UNKNOWN" and no item.
    static CODE_ID getCodeFromIndex(int index);
    PX_DIRECTION getUiRealDirection(PX_DIRECTION displayed) const;
    // Whether a file is compared as text: a text suffix, else a text MIME type.
    static bool isTextModeFile(QString path);

    // Writes one side to its own file; false when nothing was written.
    bool saveFile(PX_DIRECTION side);

    void clearInterStatus();
    void clearStatus();
    void syncNeedSaveIcon();
    bool enableSignTextChange(bool on);
    void disableTextChangeSignal();
    void enableTextChangeSignal();
    void enableEdit(bool on);
    void gotoViewLine(int line);
    void updateDiffWinCurView();

    // Difference blocks, markers and margins.
    void createNonEqualBlock(QList<BlockUserData*>* left, QList<BlockUserData*>* right,
                             QList<noequalblock_>& leftBlocks, QList<noequalblock_>& rightBlocks);
    void megreUnEqualBlock();
    // The row markers of records from .. to - 1; from 0 clears the pane's markers first.
    // Without equalRows the equal rows get none: markEqualRows gives them theirs later.
    void setMarker(PX_DIRECTION side, QList<BlockUserData*>* records, int from = 0, int to = INT_MAX,
                   bool equalRows = true);
    // The equal rows of both sides that lack their marker get it, a slice per
    // turn of the event loop, after a long result is shown (comparewin_fill.cpp).
    void markEqualRows();
    void stopMarkingEqualRows();
    void setLineMarkers(QsciDisplayWindow* pane, int row, int mask);
    // False after the orderly stop.
    bool setLastBlockFormat(QList<BlockUserData*>* left, QList<BlockUserData*>* right);
    bool createMargins(QList<BlockUserData*>* left, QList<BlockUserData*>* right);
    // Where a walk over the blocks' margin rows stands.
    struct MarginWalk {
        int block = 0;
        int row = 0;  // within the block
    };
    enum class WalkEnd { Done, Paused, Stopped };
    // createMargins from walk on while more() says so; Stopped after the orderly stop.
    WalkEnd createMargins(QList<BlockUserData*>* left, QList<BlockUserData*>* right, MarginWalk& walk,
                          const std::function<bool()>& more);
    void clearMarker(PX_DIRECTION side);
    void cleanMargins(PX_DIRECTION side);
    int getLineCompareStatus(BlockUserData* left, BlockUserData* right);

    // Navigation and the overview strip.
    void goNoEqualPos(int index);
    // Moves both panes to a block, with the message saying which one it is.
    void showBlock(int index);
    // The row that the next and previous difference are looked for from.
    int navigationRow() const;
    void initDiffStatusDockWin();
    void updateDiffStatusWin(int lineCount, QList<noequalblock_>& blocks);

    // Character differences of rows.
    void cmpLineOneByOne(int n, int leftStart, int rightStart, QsciDisplayWindow* leftPane,
                         QsciDisplayWindow* rightPane, QList<BlockUserData*>*, QList<BlockUserData*>*,
                         QVector<BlockNode_>& leftOut, QVector<BlockNode_>& rightOut);
    void getCompareUnqealPos(QVector<BlockNode_>& nodes, QStringList& rows, QList<BlockUserData*>& records,
                             QVector<UnequalCharsPosInfo_>& ranges, QVector<int>& statuses);
    void filterCompareResult(QVector<BlockNode_>& left, QVector<BlockNode_>& right);
    // Rows of both panes compared as one pair of blocks; a filler row counts
    // only once something was typed into it. The taken rows' numbers go to
    // leftTaken and rightTaken when given.
    void outputMultiLineCompareResult(int leftStart, int leftCount, int leftExtra, int rightStart, int rightCount,
                                      QsciDisplayWindow* leftPane, QsciDisplayWindow* rightPane,
                                      QVector<BlockNode_>& leftOut, QVector<BlockNode_>& rightOut,
                                      QVector<int>* leftTaken = nullptr, QVector<int>* rightTaken = nullptr);

    // Edits and their re-compare (comparewin_edit.cpp).
    void doCmpAfterEdit(PX_DIRECTION side);
    // Runs the re-compares still pending on either side now, so that the
    // records match the rows before anything reads or rewrites them.
    void runPendingRecompares();
    void asyncVerticalScrollValue(PX_DIRECTION side);
    void signLineNoEqualText(int firstRow, int count);
    void autoAdjustLineUserData(PX_DIRECTION side);
    void autoAdjustMargins();

    // Block copy (comparewin_blockcopy.cpp).
    void doMarginClicked(PX_DIRECTION side, int, int line, Qt::KeyboardModifiers);

    // Pull open (comparewin_pullopen.cpp).
    int getOneLineText(QsciDisplayWindow* pane, int row, lineFileInfo_& info, QByteArray& buffer);
    void removePadLines();

    // Undo (comparewin_undo.cpp).
    void undoEdit(ModifyOperRecords* record);
    void undoReplace(ReplaceOperRecords* record);
    void undoUserData(UserDataOperRecords* record);
    void undoSync(OperatorRecord* record);

signals:
    void sendModify(int side, int type, bool inPaste);
    void sendCmpResultAtClose(int status, QString leftFilePath, QString rightFilePath);
    void signCmpFileClose();
    void receneFilePath(QString leftFilePath, QString rightFilePath);

public slots:
    void slot_openLeftFile();
    void slot_openRightFile();
    void slot_swapBt(bool = false);
    void slot_whiteCharClick(bool checked);
    void slot_diffViewBt();
    void slot_findFile(bool = true);
    void slot_searchDireChange(PX_DIRECTION dir);
    void slot_gotoLine();
    void slot_gotoEditLine(int dire, int lineNum);
    void slot_rultBt();
    void slot_pullopenBt();
    void on_pullOpenLeft();
    void on_pullOpenRight();
    void slot_breakBt(bool check);
    void slot_strictBt(bool isStrict);
    void slot_tolerantBt(bool isTolerant);
    void slot_clearBt(bool = false);
    void slot_zoomin();
    void slot_zoomout();
    void slot_saveFile();
    void on_leftPathReturnPressed();
    void on_rightPathReturnPressed();
    void on_escQuit();

    void slot_doCmp();
    void slot_fileCompareFinish();
    void slot_cmpModeChange(int mode, bool blankMatch, int equalRata);
    void slot_textChanged();
    void slot_doMemoryCmp();
    void slot_outCmpMsg(int, QString msg);

    void slot_reloadBt();

    void slot_preBt(bool = false);
    void slot_nextBt(bool = false);

    void slot_syncCurScrollValue(int side);
    void slot_syncCurScrollXValue(int side);

    void on_updateDiffView(int line, int index);

    void slot_saveLeftFile();
    void slot_saveRightFile();
    void slot_saveAsFile();
    void slot_leftCodeChange(int index);
    void slot_rightCodeChange(int index);
    void on_leftSaveCodeChange(int index);
    void on_rightSaveCodeChange(int index);

    // Editing in the compare window.
    void slot_left_SCN_MODIFIED(int position, int modificationType, const char* text, int length, int linesAdded,
                                int line, int foldNow, int foldPrev, int token, int annotationLinesAdded);
    void slot_right_SCN_MODIFIED(int position, int modificationType, const char* text, int length, int linesAdded,
                                 int line, int foldNow, int foldPrev, int token, int annotationLinesAdded);
    void slot_doCmpAfterEdit(int side);
    void slot_leftMarginClicked(int margin, int line, Qt::KeyboardModifiers state);
    void slot_rightMarginClicked(int margin, int line, Qt::KeyboardModifiers state);
    void slot_alignWork(int type, int start, int end);
    void slot_undoBt(bool = false);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Job;
    struct Fill;

    void init();
    void buildToolBar();
    void openFile(int side);
    void pathReturnPressed(PX_DIRECTION side);
    // Pull open of a pane's selected lines, or of its caret line.
    void pullOpenAtCaret(PX_DIRECTION side);
    void initFindWindow(PX_DIRECTION side);
    void registerEscKeyShort();
    QsciDisplayWindow* pane(PX_DIRECTION side) const;
    QsciDisplayWindow* diffView(PX_DIRECTION side) const;
    QList<BlockUserData*>* records(PX_DIRECTION side) const;
    CODE_ID& code(PX_DIRECTION side);
    bool& needSave(PX_DIRECTION side);
    bool& saveCodeChanged(PX_DIRECTION side);
    // The data side shown on the left (0) or the right (1) half.
    PX_DIRECTION displayedLeft() const;
    PX_DIRECTION displayedRight() const;
    // True when the mouse is over the pane of the half of the left child widget.
    bool cursorOverLeftPane(bool frame) const;

    // Running and taking results (comparewin_run.cpp).
    int loadFileToDisplay();
    void setAtEditStatus(bool on);
    bool isNeedMemoryCmp() const;
    void startJob(ThreadFileCmpParameter_* record, bool fileTask);
    // The window goes while a task runs: the task frees its record itself.
    void abandonJob();
    void showCodeInBoxes(PX_DIRECTION side);
    // A job's record with what it holds.
    static void freeRecord(ThreadFileCmpParameter_* record);
    // Frees a job's leftovers on the pool, so the window never waits for it.
    static void disposeInBackground(std::function<void()> work);
    // A side beyond the engine's size limit: reported, false.
    bool checkSideSize(const QString& path);
    // The end of a run: the window is no longer busy and shows what it has;
    // the line numbers follow the records a fill has just put in place.
    void endRun(bool stopped, bool numberFromRecords);

    // Taking a result into the panes, a slice per turn of the event loop (comparewin_fill.cpp).
    void startFill(ThreadFileCmpParameter_* record);
    void fillStep();
    void finishFill();
    // The window goes or closes during the filling: what the result holds is freed off the GUI thread.
    void abandonFill();

    // Closing (comparewin_close.cpp).
    // The questions of "compare again" about modified sides; false stops the caller.
    bool settleBeforeReread();

    // Saving (comparewin_save.cpp).
    // The bytes of a side in encoding e, the user asked about losses; false when
    // nothing is to be written.
    bool encodeSide(PX_DIRECTION side, CODE_ID e, QByteArray& bytes, const QString& path);
    bool writeSide(PX_DIRECTION side, CODE_ID e, const QString& path);
    CODE_ID saveCode(PX_DIRECTION side) const;
    void saveSideFromButton(PX_DIRECTION side);
    void codeBoxChanged(PX_DIRECTION side, int index);
    void saveCodeBoxChanged(PX_DIRECTION side, int index);
    // Typed text without a file is the user's only copy: saved to a file, or given up.
    bool saveTypedText(PX_DIRECTION side);
    void styleRanges(QsciDisplayWindow* target, QVector<UnequalCharsPosInfo_>& ranges, long base, int from = 0,
                     int to = INT_MAX);
    // The character ranges that differ within rows compared one by one.
    QVector<UnequalCharsPosInfo_> rowUnequalRanges(QVector<BlockNode_>& nodes);

    // Editing (comparewin_edit.cpp).
    struct SideSplice;
    class EditSignalsOff;
    QList<ModifyRecords_*>& pendingEdits(PX_DIRECTION side);
    void recordEdit(PX_DIRECTION side, int position, int type, const char* text, int length, int linesAdded);
    // Before a deletion that joins rows: whether the row left is a line or a filler row.
    void judgeJoinedRow(PX_DIRECTION side, int position, int length);
    // Puts the side's new rows of a re-compare or pull-open in place of its
    // rows from `first` on: text, styles, markers, records and undo entries.
    void spliceSide(SideSplice& splice, UserDataCommand* rowsUndo, int commandSide);
    // Replaces a byte range of a pane, keeping the markers and the caret of
    // the rows around it; mapInside gives the new places of positions inside.
    void replaceRows(PX_DIRECTION side, long start, long end, const QByteArray& text,
                     const std::function<long(long)>& mapInside = nullptr);
    // The same, kept in the undo list as an entry of the current operation.
    void replaceRowsForUndo(PX_DIRECTION side, long start, long end, const QByteArray& text, int commandSide,
                            const std::function<long(long)>& mapInside);
    void insertUserDataCommand(UserDataCommand* command);
    // The row markers of a record's status: equal or unequal background, filler.
    void markRow(QsciDisplayWindow* target, int row, int status);
    void shiftRows(QList<BlockUserData*>* list, int from, int delta);
    // Rows first .. first + oldCount - 1 of both panes became first .. first +
    // newCount - 1: the blocks and block margins around them follow.
    void reblockRows(int first, int oldCount, int newCount);
    // Blocks and block margins of all rows; false after the orderly stop.
    bool rebuildBlocks();
    // The line numbers of both panes; after rows first .. first + oldCount - 1
    // became first .. first + newCount - 1 only those are counted again.
    void refreshRowNumbers(int first = -1, int oldCount = 0, int newCount = 0);
    // Where the side's own text ends in its pane: after its last line and
    // that line's own line end. A last line without one borrows the line end
    // of the filler rows after it; that line end, and the rows after, are no
    // text of the side.
    void findRealEnd(PX_DIRECTION side);
    // A line that has lines after it needs a line end of its own when saved,
    // and each line the line end its row shows: lines first .. first + count
    // - 1, which the operation put in, and the line before them. That one's
    // change is kept in log for the undo (made when there is none yet).
    void settleLineEnds(PX_DIRECTION side, int first, int count, UserDataCommand*& log);
    void requestOrderlyStop();
    // setLastBlockFormat within an operation: what it trims or appends at the
    // ends of the panes is undone with the operation. False after the orderly stop.
    bool evenRowCounts();
    std::unique_ptr<Ui_CompareWin> ui;

public:
    QList<noequalblock_> m_leftNoEqualBlocks;
    QList<noequalblock_> m_rightNoEqualBlocks;
    int m_curBlockIndex = -1;
    bool m_leftNeedSave = false;
    bool m_rightNeedSave = false;
    std::shared_ptr<BlockCompare> m_blockCompare;
    MediatorDisplay* m_mediator = nullptr;
    CODE_ID m_leftCode = CODE_DETECT;
    CODE_ID m_rightCode = CODE_DETECT;
    qint32 m_leftSkipModify = 0;
    qint32 m_rightSkipModify = 0;
    CmpareMode* m_cmpEngine = nullptr;
    QList<BlockUserData*>* m_leftExternBlockInfo = nullptr;
    QList<BlockUserData*>* m_rightExternBlockInfo = nullptr;
    QThread m_workThread;
    CompareWorker* m_cmpWorker = nullptr;
    QList<ModifyRecords_*> m_leftModifyRecords;
    QList<ModifyRecords_*> m_rightModifyRecords;
    QList<Command*> m_undoCommands;
    int m_operIndex = 0;
    int m_isSwap = 0;
    QPixmap* m_rightArrowPixmap = nullptr;
    QPixmap* m_leftArrowPixmap = nullptr;
    bool m_textChangeSignalOn = false;
    bool m_signTextChangeOn = false;
    bool m_blankMatch = true;
    int m_cmpMode = 2;
    int m_initCmpMode = 2;
    int m_isMemoryMode = 1;
    int m_equalRate = 50;
    int m_isBusy = 0;
    bool m_isCmpFinished = true;
    // Read by the running engine; shared with its task, which may outlive the window.
    std::shared_ptr<std::atomic<bool>> m_cancelCmp;
    QPointer<QMainWindow> m_findWin;
    QStringList m_findHistory;
    QToolButton* m_strictBt = nullptr;
    QToolButton* m_ignoreBt = nullptr;
    QPointer<QDockWidget> m_diffStatusDock;
    QPointer<DiffStatusWin> m_diffStatusWin;
    int m_zoomValue = 100;
    int m_leftSplitterPos = -1;
    int m_rightSplitterPos = -1;
    bool m_leftSaveCodeChanged = false;
    bool m_rightSaveCodeChanged = false;
    int m_isShowMaximized = 0;

private:
    // The comparison in flight: its watcher and what its task shares with the window.
    QFutureWatcher<ThreadFileCmpParameter_*>* m_watcher = nullptr;
    std::shared_ptr<Job> m_job;
    // The result being taken into the panes, owned here; its next step runs on m_fillTimer.
    Fill* m_fill = nullptr;
    QTimer* m_fillTimer = nullptr;
    // The walk of markEqualRows: the side and record it is at, and the panes'
    // text changes it has seen (an edit moves rows: the walk starts again).
    QTimer* m_equalMarkTimer = nullptr;
    int m_equalMarkSide = PX_RIGHT + 1;  // past the right side: no walk
    int m_equalMarkNext = 0;
    quint64 m_equalMarkEdits = 0;
    QToolButton* m_whiteBt = nullptr;
    // The typed texts of a memory comparison in flight, the panes being empty meanwhile.
    QByteArray m_typedCopy[2];
    // The side was decoded with invalid bytes or in mixed encodings: a save asks first.
    bool m_decodeFaulty[2] = {false, false};
    // The block lists hold maximal runs of rows of one kind: an edit rebuilds
    // only the blocks around it. A block copy or "break" may leave them split.
    bool m_blocksMaximal = true;
    // Each side's end of text (findRealEnd), moved along with every recorded
    // edit: a line end a re-compare finds past it is borrowed.
    long m_realEnd[2] = {0, 0};
    // The rows an undo touched so far: rows lo .. hi - 1 now, which were lo ..
    // hi - delta - 1 before.
    struct RowSpan {
        int lo = 0;
        int hi = -1;
        int delta = 0;
        bool empty() const { return hi < lo; }
        void touch(int row, int count);
        void removed(int row, int count);
        void inserted(int row, int count);
    } m_undoSpan[2];
    // The window began to close: a queued re-compare does nothing.
    bool m_closing = false;
    bool m_inRecompare = false;
    // The rows the last re-compare replaced (-1: unknown), for the line numbers.
    int m_recomparedRows[3] = {-1, 0, 0};
    // Row and kind (filler or line) of the row a deletion in progress leaves, -1 none.
    int m_joinedRow[2] = {-1, -1};
    bool m_joinedIsLine[2] = {false, false};
};
