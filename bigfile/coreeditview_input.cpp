// The quick-text view's keys, mouse and input method: keys go through the
// component's key map and the view runs the few messages it understands; the
// caret moves inside the rows of the current and the next slot.
#include "bigfile/coreeditview.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/textmeasure.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <memory>

namespace {

// Messages of the component's key map that the view runs.
enum Message : unsigned int {
    MSG_CUT = 2177,
    MSG_COPY = 2178,
    MSG_PASTE = 2179,
    MSG_CLEAR = 2180,
    MSG_LINE_DOWN = 2300,
    MSG_LINE_UP = 2302,
    MSG_CHAR_LEFT = 2304,
    MSG_CHAR_RIGHT = 2306,
    MSG_DELETE_BACK = 2326,
    MSG_NEW_LINE = 2329,
};

// Key codes of the component.
enum ComponentKey : int {
    KEY_DOWN = 300,
    KEY_UP = 301,
    KEY_LEFT = 302,
    KEY_RIGHT = 303,
    KEY_HOME = 304,
    KEY_END = 305,
    KEY_PRIOR = 306,
    KEY_NEXT = 307,
    KEY_DELETE = 308,
    KEY_INSERT = 309,
    KEY_ESCAPE = 7,
    KEY_BACK = 8,
    KEY_TAB = 109,
    KEY_RETURN = 13,
    KEY_WIN = 313,
    KEY_RWIN = 314,
    KEY_MENU = 315,
};

// Single bits, so keys held together add up to one value for the key map: Ctrl with Shift gives 3.
enum ModifierBit : int { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4, MOD_META = 16 };

// Drags beyond the viewport scroll this many rows per mouse move.
constexpr int kDragScrollRows = 4;

// The column just before a row's line end.
int endOf(const ManualLine_& row)
{
    // A row that was wrapped without a line break gives its full length.
    return row.length - ManualLine_::tailBreakCharNum(row.breakKind);
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII is limited to letters, digits and the underscore. Beyond it Unicode decides, so a run
    // of Chinese characters counts as one word.
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    return c.isLetterOrNumber();
}

} // namespace

// Translates a Qt key into the component's code, with 0 for keys it does not know. The modifiers
// are passed by reference because one key changes them, so this must run before the key map is
// searched.
int CoreEditView::commandKey(int key, int& modifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        return KEY_ESCAPE;
    case Qt::Key_Tab:
        return KEY_TAB;
    case Qt::Key_Backtab:
        // Qt reports Shift+Tab as a key of its own; it is turned back into Tab with the Shift bit
        // so that the key map sees one Tab key.
        modifiers |= MOD_SHIFT;
        return KEY_TAB;
    case Qt::Key_Backspace:
        return KEY_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KEY_RETURN;
    case Qt::Key_Insert:
        return KEY_INSERT;
    case Qt::Key_Delete:
        return KEY_DELETE;
    case Qt::Key_Home:
        return KEY_HOME;
    case Qt::Key_End:
        return KEY_END;
    case Qt::Key_Left:
        return KEY_LEFT;
    case Qt::Key_Up:
        return KEY_UP;
    case Qt::Key_Right:
        return KEY_RIGHT;
    case Qt::Key_Down:
        return KEY_DOWN;
    case Qt::Key_PageUp:
        return KEY_PRIOR;
    case Qt::Key_PageDown:
        return KEY_NEXT;
    case Qt::Key_Super_L:
        return KEY_WIN;
    case Qt::Key_Super_R:
        return KEY_RWIN;
    case Qt::Key_Menu:
        return KEY_MENU;
    default:
        // Keys in the ASCII range keep their value, so Qt::Key_A stays 65.
        return key < 128 ? key : 0;
    }
}

void CoreEditView::wndProc(unsigned int message)
{
    switch (message) {
    case MSG_CUT:
        onCut();
        break;
    case MSG_COPY:
        onCopy();
        break;
    case MSG_PASTE:
        onPaste();
        break;
    case MSG_CLEAR:
        onDelete();
        break;
    case MSG_LINE_DOWN:
        moveCursorDown();
        break;
    case MSG_LINE_UP:
        moveCursorUp();
        break;
    case MSG_CHAR_LEFT:
        moveCursorLeft();
        break;
    case MSG_CHAR_RIGHT:
        moveCursorRight();
        break;
    case MSG_DELETE_BACK:
        delCharBack();
        break;
    case MSG_NEW_LINE:
        newLine();
        break;
    default:
        break;
    }
}

// Looks the key up and runs its message at once. A mapped key counts as consumed even when wndProc
// has no case for its message, and its text is then not typed.
void CoreEditView::keyDownWithModifiers(int code, int modifiers, bool& consumed)
{
    const unsigned int message = m_keyMap.Find(code, modifiers);
    consumed = message != 0;
    if (consumed)
        wndProc(message);
}

// A line break is inserted like typed text, in the line end style that the model reports, so the
// undo group and the splitting of large blocks work the same way.
void CoreEditView::newLine()
{
    if (m_model && editable())
        addLargeTextAtCorrentPos(m_model->eolString());
}

// Commands come before text: the key map gets the first chance, and only an unmapped key types its
// characters. Anything left goes to the base class.
void CoreEditView::keyPressEvent(QKeyEvent* event)
{
    int modifiers = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier)
        modifiers |= MOD_SHIFT;
    if (mods & Qt::ControlModifier)
        modifiers |= MOD_CTRL;
    if (mods & Qt::AltModifier)
        modifiers |= MOD_ALT;
    if (mods & Qt::MetaModifier)
        modifiers |= MOD_META;
    const int code = commandKey(event->key(), modifiers);
    if (code != 0) {
        bool consumed = false;
        keyDownWithModifiers(code, modifiers, consumed);
        if (consumed) {
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    // Tab is not a printable character and needs its own test. Other control characters, such as
    // those that come with unmapped Ctrl combinations, are not inserted.
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))) {
        if (editable())
            addLargeTextAtCorrentPos(text);
        // Accepted even when the document cannot be edited, so the typed character does not travel
        // on to a parent widget.
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Looks only at the current and the next slot and loads nothing; a null result makes the caret
// moves stop.
QList<ManualLine_>* CoreEditView::caretRows(int block)
{
    if (m_cur.holds(block))
        return m_cur.rows;
    if (m_next.holds(block))
        return m_next.rows;
    return nullptr;
}

// Every arrow key move starts here. The caret's row is brought into view before the slots are
// asked for its block. A row of -1, which the hit test gives for a miss, means that there is no
// caret to move.
QList<ManualLine_>* CoreEditView::caretMoveRows()
{
    if (m_cursor.row == -1 || m_cursor.block < 0 || m_cursor.block >= m_blockInfos.size())
        return nullptr;
    ensureLineInVirsualArea(m_blockInfos.at(m_cursor.block).firstRow + m_cursor.row);
    return caretRows(m_cursor.block);
}

// The block above the caret can sit in either of two slots: in the current one when the caret's
// block is the next, otherwise in the previous one.
QList<ManualLine_>* CoreEditView::previousBlockRows()
{
    const int block = m_cursor.block - 1;
    if (m_next.holds(m_cursor.block) && m_cur.holds(block))
        return m_cur.rows;
    // After a jump the previous slot is empty: the block above is wrapped now.
    if (m_cur.holds(m_cursor.block) && !m_prev.holds(block) && block >= 0)
        fillSlot(m_prev, block, loadBlockToCache(block));
    return m_prev.holds(block) ? m_prev.rows : nullptr;
}

// Called after each successful move. An existing selection is not dropped: its end follows the
// caret while its start stays.
void CoreEditView::afterCaretMove()
{
    if (!m_selection.isEmpty()) {
        m_selection.endRow = m_cursor.row;
        m_selection.endColumn = m_cursor.column;
        m_selection.endBlock = m_cursor.block;
    }
    viewport()->update();
    emitCursorPosition();
}

void CoreEditView::emitCursorPosition()
{
    // The caret's block may not be in a slot yet (a go-to far away): its rows
    // come from the cache then, so the status bar follows every move.
    QList<ManualLine_>* rows = rowsOf(m_cursor.block);
    // A caret after the last row has no row to take a line number from, so nothing is emitted for
    // it, nor for a row of -1.
    if (rows && m_cursor.row >= 0 && m_cursor.row < rows->size())
        emit cursorPositionChanged(rows->at(m_cursor.row).fileLine, m_cursor.column);
}

// Steps back one character, crossing rows and blocks. A line break takes one step: from column 0
// below the row "ab\r\n" the caret lands on column 2, before the CR.
void CoreEditView::moveCursorLeft()
{
    QList<ManualLine_>* rows = caretMoveRows();
    if (!rows || m_cursor.column < 0)
        return;
    const int n = rows->size();
    // From the place after the last row the caret returns to the end of that row, before its line
    // break.
    if (m_cursor.row >= n) {
        m_cursor.row = n == 0 ? 0 : n - 1;
        m_cursor.column = n == 0 ? 0 : endOf(rows->at(n - 1));
    } else if (m_cursor.column > 0) {
        const QString& t = rows->at(m_cursor.row).text;
        int c = m_cursor.column - 1;
        // A surrogate pair is one character.
        if (c > 0 && c < t.size() && t.at(c).isLowSurrogate() && t.at(c - 1).isHighSurrogate())
            --c;
        m_cursor.column = c;
    } else if (m_cursor.row > 0) {
        --m_cursor.row;
        m_cursor.column = endOf(rows->at(m_cursor.row));
    } else if (m_cursor.block > 0) {
        QList<ManualLine_>* previous = previousBlockRows();
        if (!previous || previous->isEmpty())
            return;
        m_cursor = {previous->size() - 1, endOf(previous->last()), m_cursor.block - 1};
    } else {
        return;
    }
    afterCaretMove();
}

// The mirror of moveCursorLeft. It changes nothing when the caret stands after the last row.
void CoreEditView::moveCursorRight()
{
    QList<ManualLine_>* rows = caretMoveRows();
    if (!rows || m_cursor.row >= rows->size() || m_cursor.column < 0)
        return;
    const ManualLine_& row = rows->at(m_cursor.row);
    const int n = row.length;
    const int t = ManualLine_::tailBreakCharNum(row.breakKind);
    // The caret stops before a line break, so in "ab\r\n" column 2 is the last one and the next
    // step leads to the row below. A wrapped row without a break can be entered up to its full
    // length.
    if (m_cursor.column < n && (t == 0 || m_cursor.column < n - t)) {
        int c = m_cursor.column + 1;
        if (c < n && row.text.at(c).isLowSurrogate() && row.text.at(c - 1).isHighSurrogate())
            ++c;
        m_cursor.column = c;
    } else if (m_cursor.row + 1 < rows->size()) {
        ++m_cursor.row;
        m_cursor.column = 0;
    } else if (m_next.holds(m_cursor.block + 1)) {
        m_cursor = {0, 0, m_cursor.block + 1};
    } else if (row.endsLine()) {
        // With no following block in the next slot, a final line break still leaves an empty line
        // below it, which is the row number one past the last.
        m_cursor.row = rows->size();
        m_cursor.column = 0;
    } else {
        return;
    }
    afterCaretMove();
}

// The column is cut to the target row and not remembered: from column 40 a row of 5 characters
// gives column 5, and the following rows start from 5.
void CoreEditView::moveCursorUp()
{
    QList<ManualLine_>* rows = caretMoveRows();
    if (!rows)
        return;
    if (m_cursor.row > 0 && !rows->isEmpty()) {
        // From the place after the last row this gives the last row itself, since row - 1 is then
        // the highest valid index.
        m_cursor.row = qMin(m_cursor.row - 1, rows->size() - 1);
        m_cursor.column = qMin(m_cursor.column, endOf(rows->at(m_cursor.row)));
    } else if (m_cursor.row == 0 && m_cursor.block > 0) {
        QList<ManualLine_>* previous = previousBlockRows();
        if (!previous || previous->isEmpty())
            return;
        m_cursor = {previous->size() - 1, qMin(m_cursor.column, endOf(previous->last())), m_cursor.block - 1};
    } else {
        return;
    }
    afterCaretMove();
}

// At the block's last row the caret goes to the first row of the next slot's block. Without one it
// goes to the empty line after a final line break, or stays where it is.
void CoreEditView::moveCursorDown()
{
    QList<ManualLine_>* rows = caretMoveRows();
    if (!rows)
        return;
    const int n = rows->size();
    if (m_cursor.row >= n) {
        return;
    } else if (m_cursor.row == n - 1) {
        if (m_next.holds(m_cursor.block + 1) && m_next.rows && !m_next.rows->isEmpty()) {
            m_cursor = {0, qMin(m_cursor.column, endOf(m_next.rows->first())), m_cursor.block + 1};
        } else if (rows->at(n - 1).endsLine()) {
            m_cursor.row = n;
            m_cursor.column = 0;
        } else {
            return;
        }
    } else {
        ++m_cursor.row;
        m_cursor.column = qMin(m_cursor.column, endOf(rows->at(m_cursor.row)));
    }
    afterCaretMove();
}

// Walks down the rows from startIndex and looks for the one that covers ty. y is the top of the
// row being tested and is passed on to the caller, so the next block's walk continues where this
// one stopped. It returns 1 on a hit and otherwise leaves result as it was.
int CoreEditView::hitTestBlockRows(int block, int startIndex, const QList<ManualLine_>& rows, int& y, int ty, int x,
                                   CharPostion_& result, bool& reachedBottom)
{
    const int h = viewport()->height();
    for (int i = startIndex; i < rows.size(); ++i) {
        if (y < h && y + m_rowHeight >= 0 && y <= ty && ty < y + m_rowHeight) {
            const ManualLine_& row = rows.at(i);
            int column = 0;
            if (x > 0) {
                double* raw = nullptr;
                measureWidths(m_font, row.text, viewport(), raw, m_textOption);
                // The array that measureWidths hands back through the raw pointer is owned here
                // and freed on leaving the scope.
                std::unique_ptr<double[]> s(raw);
                const int n = row.text.size();
                if (!s) {
                    column = 0;
                } else if (s[n - 1] <= x) {
                    // A click to the right of the text puts the caret before the line break, not
                    // after it.
                    column = n - ManualLine_::tailBreakCharNum(row.breakKind);
                } else {
                    int j = 0;
                    // Each entry is the right edge of a character, so j becomes the first
                    // character that reaches beyond x.
                    while (j < n && !(x < s[j]))
                        ++j;
                    // The nearer edge wins. With edges at 10 and 20, x = 16 is 6 from the left and
                    // 4 from the right and gives column 2; x = 14 gives column 1.
                    if (j > 0)
                        column = x - s[j - 1] > s[j] - x ? j + 1 : j;
                    else
                        column = s[0] - x < x ? 1 : 0;
                    // A column in the middle of a surrogate pair moves on to the end of the pair.
                    if (column > 0 && column < n && row.text.at(column).isLowSurrogate())
                        ++column;
                }
            }
            result = {i, column, block};
            return 1;
        }
        y += m_rowHeight;
        // The following rows lie below the viewport, so the caller need not search the next block
        // either.
        if (y > h) {
            reachedBottom = true;
            return 0;
        }
    }
    // A click below the text of the last block goes to the end of the document: the end of the
    // last row, or the empty line after it when that row ends with a line break.
    if (m_model && block == m_model->getLastBlockId() && ty >= y && x >= 0) {
        if (rows.isEmpty())
            result = {0, 0, block};
        else if (!rows.last().endsLine())
            result = {rows.size() - 1, rows.last().length, block};
        else
            result = {rows.size(), 0, block};
        return 1;
    }
    return 0;
}

// The point is in document coordinates. The row at the top of the viewport decides which slot the
// walk starts in; a miss leaves row and column at -1 with the block of the slot searched last.
CharPostion_ CoreEditView::calculateLineColumnFormPosition(const QPoint& point)
{
    const CharPostion_ none{-1, -1, -1};
    if (m_topBlock < 0)
        return none;
    QScrollBar* bar = verticalScrollBar();
    const int v = bar->value();
    if (!m_cur.rows) {
        // Without rows there is nothing to hit. The scroll handler is queued with the present
        // value and this click gives no position.
        QMetaObject::invokeMethod(this, "on_verticalScrollValueChanged", Qt::QueuedConnection, Q_ARG(int, v));
        return none;
    }
    const bool inCur = m_cur.firstRow <= v && v < m_cur.firstRow + m_cur.rowCount;
    const bool inNext = !inCur && m_next.rows && m_next.firstRow <= v && v < m_next.firstRow + m_next.rowCount;
    // Subtracting the scrolled rows turns the document height into a height within the viewport,
    // which is what the row walk compares with.
    const int ty = point.y() - v * m_rowHeight + 1;
    const int x = point.x();
    int y = 0;
    bool bottom = false;
    CharPostion_ result{-1, -1, m_cur.block};
    if (inNext) {
        result.block = m_next.block;
        hitTestBlockRows(m_next.block, v - m_next.firstRow, *m_next.rows, y, ty, x, result, bottom);
        return result;
    }
    // If the scroll value is 120 and the slot begins at row 100, the walk starts at index 20.
    // Reaching the bottom ends the search as a hit does, so the next slot is tried only when rows
    // remain visible below this one.
    if (hitTestBlockRows(m_cur.block, inCur ? v - m_cur.firstRow : 0, *m_cur.rows, y, ty, x, result, bottom) || bottom)
        return result;
    if (m_next.rows) {
        result.block = m_next.block;
        hitTestBlockRows(m_next.block, 0, *m_next.rows, y, ty, x, result, bottom);
    }
    return result;
}

void CoreEditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint doc = mapToDocument(event->pos());
    // Kept in document coordinates for inputMethodQuery, which places the input method's window
    // from them.
    m_mouseDocX = doc.x();
    m_mouseDocY = doc.y();
    m_selection.clear();
    m_cursor = calculateLineColumnFormPosition(doc);
    // The anchor is the fixed end of a drag: mouseMoveEvent selects from here to the caret.
    m_anchor = m_cursor;
    viewport()->update();
    emitCursorPosition();
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CoreEditView::mouseMoveEvent(QMouseEvent* event)
{
    // An exact comparison, so a drag pauses while a second button is held as well.
    if (event->buttons() != Qt::LeftButton) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint doc = mapToDocument(event->pos());
    m_mouseDocX = doc.x();
    m_mouseDocY = doc.y();
    m_cursor = calculateLineColumnFormPosition(doc);
    m_selection.setRange(m_anchor.row, m_anchor.column, m_anchor.block, m_cursor.row, m_cursor.column, m_cursor.block);
    viewport()->update();
    event->accept();
    emitCursorPosition();

    QScrollBar* bar = verticalScrollBar();
    // Scrolling happens once per move event, so a pointer held still outside the viewport does not
    // scroll. From row 100 a move above the top edge leads to row 96; the scroll bar itself limits
    // the lower end.
    const int yv = qRound(event->localPos().y());
    if (yv >= viewport()->height() - 1)
        bar->setValue(bar->value() + kDragScrollRows);
    else if (yv < 0)
        bar->setValue(qMax(0, bar->value() - kDragScrollRows));
    viewport()->update();
}

void CoreEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const CharPostion_ hit = calculateLineColumnFormPosition(mapToDocument(event->pos()));
    CoreBlockIndex_* record = hit.block >= 0 ? getBlockContent(hit.block) : nullptr;
    const QString* text = record ? record->text.load() : nullptr;
    QList<ManualLine_>* rows = text ? rowsOf(hit.block) : nullptr;
    if (!rows || hit.row < 0 || hit.column < 0) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The word is searched in the block's text, not in the row, so a word that was wrapped over
    // two rows is still selected whole. A word does not extend into a neighbouring block.
    const int m = hit.row >= rows->size() ? text->size() : rowsBeforeLength(*rows, hit.row) + hit.column;
    if (m < 0 || m >= text->size()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Both ends grow from the hit. In "foo bar" offset 5 gives 4 to 7. Offset 3, on the space,
    // still selects "foo", because the character before it belongs to a word.
    int start = m, end = m;
    while (start > 0 && isWordChar(text->at(start - 1)))
        --start;
    while (end < text->size() && isWordChar(text->at(end)))
        ++end;
    // With no word on either side the single character at the hit is selected.
    if (start >= end) {
        start = m;
        end = m + 1;
    }
    // Finds the first row that ends after the offset, so an offset on a border goes to the start
    // of the lower row. The end of the block matches no row and becomes the end of the last one.
    auto toPosition = [&](int offset) {
        for (int i = 0; i < rows->size(); ++i)
            if (rows->at(i).start + rows->at(i).length > offset)
                return CharPostion_{i, offset - rows->at(i).start, hit.block};
        return CharPostion_{rows->size() - 1, rows->last().length, hit.block};
    };
    const CharPostion_ from = toPosition(start);
    const CharPostion_ to = toPosition(end);
    m_selection.setRange(from.row, from.column, from.block, to.row, to.column, to.block);
    m_cursor = m_anchor = to;
    viewport()->update();
    emitCursorPosition();
    event->accept();
}

// Adds up the lengths of the rows before the given one. A row number beyond the list gives the
// length of the whole block, which callers use for the block's end.
int CoreEditView::rowsBeforeLength(const QList<ManualLine_>& rows, int row) const
{
    int length = 0;
    for (int i = 0; i < row && i < rows.size(); ++i)
        length += rows.at(i).length;
    return length;
}

// Only committed text reaches the document; text still being composed is ignored. The event is
// accepted even when nothing can be inserted.
void CoreEditView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && editable())
        addLargeTextAtCorrentPos(event->commitString());
    event->accept();
}

QVariant CoreEditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        // The stored height counts from the top of the document, so the scrolled rows are taken
        // off before the point is mapped from the viewport to the view.
        const QPoint caret(m_mouseDocX, m_mouseDocY - verticalScrollBar()->value() * m_rowHeight);
        const QPoint at = viewport()->mapTo(this, caret);
        // Both corners belong to the rectangle, hence the - 1: with rows 20 high and a top of 40
        // the bottom is 59.
        return QRect(at, QPoint(at.x() + 1, at.y() + m_rowHeight - 1));
    }
    case Qt::ImHints:
        return QWidget::inputMethodQuery(query);
    default:
        return QVariant();
    }
}

// The anchor moves with the caret, so a later drag does not start from the old place. The position
// is stored without being checked against the rows.
void CoreEditView::setCursorCharPos(const CharPostion_& position, bool clearSelection)
{
    m_cursor = m_anchor = position;
    if (clearSelection)
        m_selection.clear();
    emitCursorPosition();
}

// Moves the caret and anchor to an offset in the block and returns the new position. With rows
// "ab\n" and "cd", offset 3 gives row 1 column 0, offset 5 gives row 1 column 2, and anything
// larger also ends up there.
CharPostion_ CoreEditView::setCursorPositionInBlock(int block, int offset)
{
    QList<ManualLine_>* rows = block >= 0 ? rowsOf(block) : nullptr;
    if (!rows || rows->isEmpty()) {
        m_cursor = {0, 0, block};
    } else {
        int end = 0;
        bool placed = false;
        for (int i = 0; i < rows->size(); ++i) {
            const ManualLine_& row = rows->at(i);
            end += row.length;
            if (end >= offset) {
                // The end of a wrapped row stays on that row, while the place after a line break
                // belongs to the next row. After the block's last row this gives a row number one
                // past the end.
                if (offset == end && row.endsLine())
                    m_cursor = {i + 1, 0, block};
                else
                    m_cursor = {i, offset - row.start, block};
                placed = true;
                break;
            }
        }
        if (!placed)
            m_cursor = {rows->size() - 1, rows->last().length, block};
    }
    m_anchor = m_cursor;
    return m_cursor;
}

// Moves a position that stands behind a block's final line break to the start of the next block,
// so that one place does not have two names. True is returned only for such a move, though the
// position may be corrected when the result is false.
bool CoreEditView::adjustCursorPositionIfAtBlockEnd(CharPostion_& position)
{
    if (!m_model || position.block < 0 || position.block >= m_model->blockNum())
        return false;
    QList<ManualLine_>* rows = rowsOf(position.block);
    if (!rows || rows->isEmpty())
        return false;
    const int n = rows->size();
    if (position.row < n - 1)
        return false;
    // The end of the document has no next block to move to, so the row after the last stays as it
    // is.
    if (position.row == n && position.column == 0 && position.block == m_model->getLastBlockId())
        return false;
    if (position.row == n - 1) {
        if (position.column >= rows->at(n - 1).length)
            position.column = rows->at(n - 1).length;
    } else {
        // In a block of 10 rows, row 10 column 0 becomes the end of row 9. If that row ends its
        // line and a block follows, the next test then moves the position there.
        position.row = n - 1;
        position.column = rows->at(n - 1).length;
    }
    if (rows->last().endsLine() && position.block + 1 < m_model->blockNum()
        && position.column >= rows->last().length) {
        position = {0, 0, position.block + 1};
        return true;
    }
    return false;
}

// Gives the place where text after this block would go on: behind the last row if its line is
// unfinished, otherwise the start of the next block, or the empty line after the last row. Without
// rows the position is left unchanged.
void CoreEditView::cmpCursorBlockTailPos(int block, CharPostion_& position)
{
    QList<ManualLine_>* rows = rowsOf(block);
    if (!rows)
        return;
    if (!rows->isEmpty() && !rows->last().endsLine())
        position = {rows->size() - 1, rows->last().length, block};
    else if (m_model && block + 1 < m_model->blockNum())
        position = {0, 0, block + 1};
    else
        position = {rows->size(), 0, block};
}

bool CoreEditView::hasSelection() const
{
    return !m_selection.isEmpty();
}

void CoreEditView::setSelRange(const Range_& range)
{
    m_selection.setRange(range.startRow, range.startColumn, range.startBlock, range.endRow, range.endColumn,
                         range.endBlock);
}

// The block comes first here, while setRange takes row, column and block, so the arguments are
// reordered. The caret and the anchor do not move with the selection.
void CoreEditView::setSelRange(int startBlock, int startRow, int startColumn, int endBlock, int endRow, int endColumn)
{
    m_selection.setRange(startRow, startColumn, startBlock, endRow, endColumn, endBlock);
}
