#pragma once
// One side of a compare view: shows that side's aligned text, keeps its
// line-number margin, mirrors its scrolling through the shared mediator,
// highlights the selected word in the lines on screen and offers its context
// menu. Everything that concerns both sides is the owning window's; the pane
// asks for it through its signals.
//
// Numbering shared with the windows:
//   margins     1 block arrows and bars (symbol margin), 3 line numbers (text margin)
//   markers     1 block arrow, 2 block bar, 3 filler row, 4 unequal row,
//               5 padding row, 6 equal row, 25-31 folding
//   indicators  29 word highlight
#include "compare/cmparemode.h"
#include "qsciscintillaext.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QTimer;

class BlockUserData;
class MediatorDisplay;
class TextFind;

enum CompareMarker : int {
    MARKER_BLOCK_ARROW = 1,
    MARKER_BLOCK_BAR = 2,
    MARKER_FILLER = 3,
    MARKER_UNEQUAL = 4,
    MARKER_PADDING = 5,
    MARKER_EQUAL = 6,
};

enum CompareMargin : int {
    MARGIN_BLOCKS = 1,
    MARGIN_LINE_NUMBERS = 3,
};

// Rows that carry a filler or padding marker are not lines of the side.
constexpr int kFillerOrPaddingMask = (1 << MARKER_FILLER) | (1 << MARKER_PADDING);
constexpr int kWordHighlightIndicator = 29;

class QsciDisplayWindow : public QsciScintillaExt {
    Q_OBJECT
public:
    explicit QsciDisplayWindow(QWidget* parent = nullptr);
    ~QsciDisplayWindow() override;

    void setDirection(PX_DIRECTION side) { direction = side; }
    PX_DIRECTION getDirection() const { return direction; }
    void setMediator(MediatorDisplay* relay) { mediator = relay; }
    // Off: Find Text asks the window (sign_find) instead of opening the pane's find bar.
    void setIsShowFindItem(bool on) { isShowFindItem = on; }

    // The message through the component's direct function; -1 without one.
    long execute(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    // Enter types this line end (0 none, 1 LF, 2 CR LF, 3 CR; none types LF).
    void setTypedLineEnd(int lineEnd);

    // Off: the pane keeps no line-number margin of its own (the binary compare numbers its dumps).
    void setLineNumberMargin(bool on);
    // The line-number margin: wide enough for the last line on screen, at least 4 digits.
    void updateLineNumberWidth();
    void updateLineNumberWidth(int) override { updateLineNumberWidth(); }
    // Recomputes the width only after the view moved more than 400 lines.
    void autoAdjustLineWidth(int scrollValue);
    // Numbers the side's lines; filler and padding rows get none. A long text
    // gets the rows on screen numbered at once and the others a slice per turn
    // of the event loop, so that the view shows and responds meanwhile.
    void refreshTextLine();
    // The same numbers from the side's row records (a filler row gets none),
    // without asking the rows for their markers: after an edit only the rows
    // on screen are numbered at once, the others as they scroll into view;
    // with all, every row gets its number as refreshTextLine() gives them.
    void refreshTextLine(const QList<BlockUserData*>* records, bool all = false);
    // The same after rows first .. first + oldCount - 1 became first .. first
    // + newCount - 1: the numbers of the other rows are moved, not counted again.
    void refreshTextLine(const QList<BlockUserData*>* records, int first, int oldCount, int newCount);
    // False while rows of a long text still wait for their numbers.
    bool linesNumbered() const { return pendingNumbers == 0; }

    void highlightViewWithWord(QString& word);
    void clearIndicator(int indicator);
    int getCurVerticalScrollValue() const;

    // Hands every row that has a record and is not a filler row, in order, to
    // the callback with its text without line end and its record's line-end
    // kind. False, with nothing handed on, when the pane holds a row that has
    // no record and is not the padding or empty last row: it would be lost.
    bool travEveryBlockToSave(const std::function<void(QString&, int)>& callback, QList<BlockUserData*>* lines);

    void setFoldColor(int marker, const QColor& fore, const QColor& back);

    QString filePath;       // the file shown; written by the window
    bool isTextCmpPane = false;  // the two main panes of the text compare: Copy (without formatting) and pull open

signals:
    void delayWork();
    void sign_find(bool = true);
    void sign_saveAsFile();
    void sign_pullOpen();

public slots:
    void slot_delayWork();
    void on_copy();
    void slot_showFileInExplorer();
    void slot_scrollYValueChange(int value);
    void slot_scrollXValueChange(int value);
    void slot_findText();
    void slot_FindTextWithPara(int direction, QString text);
    void slot_clearHightWord();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event) override;

private:
    void setStyleOptions();
    // Gives the rows [from, to) that wait for one their numbers.
    void numberRows(long from, long to);
    void numberRowsAfterRecords(int records);
    // Every row waits for its number; all: numbered at once or a slice per turn.
    void startNumbering(bool all);
    void numberVisibleRows();
    void numberNextSlice();

    PX_DIRECTION direction = PX_LEFT;
    MediatorDisplay* mediator = nullptr;
    QPointer<TextFind> textFindWin;
    int findPos = 0;
    int lastWidthScrollValue = 0;
    DirectFunction m_directFunction = nullptr;
    void* m_directPointer = nullptr;
    bool isShowFindItem = true;
    bool hasLineNumberMargin = true;
    bool isHighlighted = false;
    // Line numbers of the rows, 0 for a filler or padding row, and whether
    // each row shows its number yet.
    std::vector<int> rowNumbers;
    std::vector<bool> rowShown;
    long pendingNumbers = 0;
    long nextToNumber = 0;
    quint64 numberedText = 0;  // textChangeCount() the numbers belong to
    QTimer* numberingTimer = nullptr;
};
