#pragma once
// Tab page of a quick-text document: a self-drawn scroll area over the block
// model that never holds the whole document. Each block is wrapped into display
// rows only when needed; the view keeps one small record per block (its place
// in the row space and in the file's lines) and the rows of at most three
// neighbouring blocks, borrowed from the row cache of its preload thread. Row
// numbers of blocks never wrapped are estimates, corrected as blocks get
// wrapped. The vertical scroll bar counts display rows.
//
// The implementation is split by concern: records, scrolling and caches here;
// navigation, splitting, reload and undo, painting, input, editing, and the
// clipboard and line export in coreeditview_*.cpp.
#include "bigfile/manualwordwrap.h"
#include "bigfile/preloadthread.h"
#include "bigfile/textselection.h"
#include "bigfile/undostack.h"
#include "files/encode.h"
#include "keymap.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QList>
#include <QTextOption>
#include <functional>

class CoreEditCtl;
class CoreEditMode;
class OutputSelectLines;
class QAction;
class QMenu;
class QPainter;
class QReadWriteLock;
class QThread;
struct CoreBlockIndex_;

// A position over the wrapped rows of a block.
struct CharPostion_ {
    int row = 0;
    int column = 0;
    int block = 0;
};

// Two positions, in either order.
struct Range_ {
    int startRow = 0;
    int startColumn = 0;
    int startBlock = 0;
    int endRow = 0;
    int endColumn = 0;
    int endBlock = 0;
};

// One block's part of a range, as character offsets into its text.
struct BlockRange_ {
    int block = -1;
    int start = 0;
    int end = 0;
};

// The view's record of one block.
struct VirtualBlockLineViewInfo_ {
    int firstRow = 0;    // first display row of the block in the document
    int firstLine = 0;   // 0-based file line the block begins on
    int lineCount = 0;   // file lines of the block (line ends until it is wrapped)
    int estRowCount = 0;
    int rowCount = 0;
};

class CoreEditView : public QAbstractScrollArea, public BlockStartLines {
    Q_OBJECT
public:
    // The caches are trimmed when decoded texts and row lists pass these.
    static constexpr int kCacheLimit = 50;
    static constexpr int kBigFileCacheLimit = 25;
    // Blocks with this many rows or fewer after a deletion join the next block.
    static constexpr int kSmallBlockRows = 299;
    // Copies and cuts that would pass this many characters are refused: a
    // string cannot hold more.
    static constexpr qint64 kMaxCopyChars = 2147483647;
    // The line-number margin left of the viewport, wider when the numbers need it.
    static constexpr int kMinMarginWidth = 50;

    CoreEditView(CoreEditMode* model, QWidget* parent);
    ~CoreEditView() override;

    CoreEditMode* getModel() const;
    void setCoreEditCtl(CoreEditCtl* ctl);
    CoreEditCtl* getCoreEditCtl() const;

    // Construction and teardown.
    int showBlock(int block);
    void closeView();
    void destroy();

    // Rows and lines.
    void initLineViewInfo();
    int getBlockPhysicalStartLineNum(int block) override;
    int searchVirtualLineInWhichBlock(int& row, int& block, VirtualBlockLineViewInfo_& record);
    int virsualLineNum2RealLineNum(int row);
    int realLineNum2virsualLineNum(int line);
    int realLineNum2virsualLineNum(int line, int& block, int& rowInBlock);
    bool adjustInfoWhenBlockChange(int block, QList<ManualLine_>* rows, bool adjustScrollbar);
    void adjustInfoFromNearVirsualLine(int row);
    void autoAdjustVerticalScrollbar();
    QList<ManualLine_>* loadBlockToCache(int block);
    QList<ManualLine_>* getBlockEverLineFromCache(int block);
    void invalidateCacheBlock(int block);
    void releaseOneBlockCache(int block);
    void releaseCacheWhenLostFocus();
    // Decoded texts and cached row lists: what the trimming keeps near the limit.
    int cachedBlockCount();
    void removeBlockFromCache(int block);
    CoreBlockIndex_* getBlockContent(int block);
    int blockNum() const;
    int getCurBlockId() const;

    // Navigation.
    void ensureLineInVirsualArea(int row);
    void centerCurrentLineInVirsualArea();
    // Shows the 1-based file line; with moveCursor the caret goes there.
    void gotoLine(int line, bool moveCursor = true);
    bool cursorGoToPhysicalLine(int line);
    bool gotoAndSel(int block, int start, int end);

    // Editing support, reload and look.
    bool splitBlock(int block);
    void updateCursorAfterSplit(int block, int position);
    bool reloadWithEncode(CODE_ID code);
    void updateThemes();
    void setShowBlank(int mode);
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // Caret and selection.
    void moveCursorLeft();
    void moveCursorRight();
    void moveCursorUp();
    void moveCursorDown();
    // The row, column and block under a document point; -1s where nothing is.
    CharPostion_ calculateLineColumnFormPosition(const QPoint& point);
    void setCursorCharPos(const CharPostion_& position, bool clearSelection);
    CharPostion_ setCursorPositionInBlock(int block, int offset);
    bool adjustCursorPositionIfAtBlockEnd(CharPostion_& position);
    void cmpCursorBlockTailPos(int block, CharPostion_& position);
    bool hasSelection() const;
    void setSelRange(const Range_& range);
    void setSelRange(int startBlock, int startRow, int startColumn, int endBlock, int endRow, int endColumn);
    CharPostion_ cursorPosition() const { return m_cursor; }
    CharPostion_ anchorPosition() const { return m_anchor; }
    const TextSelection& selection() const { return m_selection; }
    int rowHeight() const { return m_rowHeight; }
    const QFont& displayFont() const { return m_font; }
    const QTextOption& textOption() const { return m_textOption; }

    // Editing across blocks.
    bool addLargeTextAtCorrentPos(const QString& text);
    bool insertTextAtCurrentCursorPos(const QString& text);
    void delCharBack();
    bool deleteOneCharAtCurrentPosBackward();
    bool deleteOneCharAtCurrentPosForward();
    bool calcForwardDeleteEndPos(int row, int column, int block, int& endRow, int& endColumn, int& endBlock);
    bool deleteRange(const Range_& range, QString* deletedText);
    void cmpSingleRangeToBlockRange(const Range_& range, BlockRange_& piece);
    void cmpRangeToMultiBlockRange(const Range_& range, QList<BlockRange_>& pieces);
    bool deleteInSingleBlock(const BlockRange_& piece, QString* deletedText, bool& emptied);
    int autoAdJustBlockInfo(int block, int mode);
    int getCursorAbsolutePosition(bool dropCache);
    int getAbsolutePositionFromCache(const QList<ManualLine_>* rows, int row, int column) const;
    Range_ cmpRangeInBlock(int block, int start, int length);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Clipboard, menu and line export.
    QString selectedText();
    // Collecting a selection runs the event loop: edits and closing wait for it.
    bool isBusy() const { return m_busy; }

    // A viewport point in document pixels: x + 1, y + scroll value × row height.
    QPoint mapToDocument(const QPoint& point) const;

public slots:
    void on_verticalScrollValueChanged(int value);
    void on_preloadReply(int kind, int block, int result);
    void onCut();
    void onCopy();
    void onPaste();
    void onDelete();
    void on_outputLineFile();
    // Tells the user that the file changed on disk under the document.
    void showFileChange(const QString& text);

signals:
    void s_preloadMsg(int command, int block, int notify, int priority);
    void cursorPositionChanged(int line, int index);
    void textChanged();
    void s_showMsg(QString text, int milliseconds);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A block, its rows and their place, held while it is near the viewport.
    struct RowSlot {
        QList<ManualLine_>* rows = nullptr;
        int firstRow = -1;
        int rowCount = -1;
        int block = -1;
        void clear() { *this = RowSlot(); }
        bool holds(int b) const { return block >= 0 && block == b; }
    };

    // Records and caches.
    int wrapWidth() const;
    QList<ManualLine_>* wrapBlock(int block, const QString& text);
    QList<ManualLine_>* rowsOf(int block);
    void alignRowLines(int block, QList<ManualLine_>* rows);
    void fillSlot(RowSlot& slot, int block, QList<ManualLine_>* rows);
    void refreshSlotNumbers();
    void updateBlockStartLineNum(int fromBlock, int rowDelta, int lineDelta);
    void emptySlotsFrom(int block);
    void dropWorkerRows(int block);
    int cacheLimit() const;
    // Wide enough for the widest line number of the file in the bold face of the anchor's line.
    void updateMarginWidth();
    // The face of a line number in the margin: bold on the anchor's line.
    QFont lineNumberFont(bool anchor) const;
    int maxScrollValue() const;
    bool readOnly() const;
    bool refuseWhenReadOnly();
    bool editable() const;
    void emitCursorPosition();
    void noteTextChange();

    // Painting.
    void drawContensEvent(QPainter& painter);
    bool paintBlockRows(QPainter& painter, int block, int firstIndex, const QList<ManualLine_>& rows, int& y,
                        int caretY, int scroll);
    void paintSelection(QPainter& painter, int block, int index, const ManualLine_& row, int y, const double* s);
    void paintLineNumberArea(QPainter& painter);

    // Input.
    static int commandKey(int key, int& modifiers);
    void wndProc(unsigned int message);
    void keyDownWithModifiers(int code, int modifiers, bool& consumed);
    void newLine();
    int hitTestBlockRows(int block, int startIndex, const QList<ManualLine_>& rows, int& y, int ty, int x,
                         CharPostion_& result, bool& reachedBottom);
    QList<ManualLine_>* caretRows(int block);
    QList<ManualLine_>* previousBlockRows();
    // The caret's rows for a move, its row brought into view first; null when it cannot move.
    QList<ManualLine_>* caretMoveRows();
    void afterCaretMove();
    int rowsBeforeLength(const QList<ManualLine_>& rows, int row) const;

    void afterUndoOrRedo(UndoCursor at, bool redone);

    // Clipboard.
    // Hands the selected text of each block to take, in document order; false
    // when take refused a piece. Blocks passed over are released again.
    bool walkSelection(const std::function<bool(const QString&)>& take);
    bool refuseLongCopy();
    void exportLines(OutputSelectLines* dialog, int type);
    bool writeSelectionTo(const QString& path, QString& error);

    QFont m_font;
    QFontMetrics* m_fontMetrics = nullptr;
    CoreEditMode* m_model;
    CoreEditCtl* m_ctl = nullptr;
    int m_rowHeight = 0;
    RowSlot m_prev;
    RowSlot m_cur;
    RowSlot m_next;
    int m_topBlock = -1;
    bool m_needRepaint = false;
    QReadWriteLock* m_blockInfoLock = nullptr;
    QList<VirtualBlockLineViewInfo_> m_blockInfos;
    QThread* m_preloadThread = nullptr;
    PreLoadThreadPara_* m_preloadPara = nullptr;
    preLoadThread* m_worker = nullptr;
    int m_mouseDocY = -1;
    int m_mouseDocX = -1;
    CharPostion_ m_cursor;
    CharPostion_ m_anchor;
    TextSelection m_selection;
    QMenu* m_contextMenu = nullptr;
    QAction* m_cutAction = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_deleteAction = nullptr;
    Scintilla::Internal::KeyMap m_keyMap;
    int m_showBlankMode = 0;
    QTextOption m_textOption;
    bool m_busy = false;
    int m_marginWidth = kMinMarginWidth;
};
