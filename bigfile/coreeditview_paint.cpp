// The quick-text view's painting: the rows of at most two neighbouring blocks
// (current-row band, selection, text, line-end and whitespace marks, caret)
// and the line-number margin on the view's own frame.
#include "bigfile/coreeditview.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/textmeasure.h"
#include "files/blocklocker.h"
#include "langs/styleset.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QReadWriteLock>
#include <QScrollBar>
#include <memory>

namespace {

constexpr int kNormalWeight = 50;
// On QFont's weight scale from 0 to 99, 50 is normal and 75 is bold.
constexpr int kBoldWeight = 75;
// Wide enough that a row's text is never wrapped by the painter.
constexpr qreal kUnwrappedWidth = 1e6;

const QColor kSpaceMarkColor(184, 134, 11);
const QColor kAnchorLineColor(255, 100, 100);
const QColor kDarkMarkerBox(189, 174, 157);

// The fallback serves while no style table is loaded.
QColor globalBackground(int entry, const QColor& fallback)
{
    return StyleSet::s_global_style ? StyleSet::s_global_style[entry].bgColor : fallback;
}

// Characters before the line end of a row that ends one.
QString withoutLineEnd(const ManualLine_& row)
{
    if (!row.endsLine())
        return row.text;
    // A CR LF pair counts as two characters, a lone CR or LF as one.
    return row.text.left(row.text.size() - (row.text.endsWith(QLatin1String("\r\n")) ? 2 : 1));
}

struct Ends {
    CharPostion_ b;
    CharPostion_ e;
};

// Strict document order by block, then row, then column; equal positions give false in both
// directions.
bool before(const CharPostion_& x, const CharPostion_& y)
{
    if (x.block != y.block)
        return x.block < y.block;
    if (x.row != y.row)
        return x.row < y.row;
    return x.column < y.column;
}

// A selection made backwards has its end before its start; the swap lets the painting code rely on
// b not lying after e.
Ends ordered(const TextSelection& s)
{
    const CharPostion_ start{s.startRow, s.startColumn, s.startBlock};
    const CharPostion_ end{s.endRow, s.endColumn, s.endBlock};
    return before(end, start) ? Ends{end, start} : Ends{start, end};
}

} // namespace

// The horizontal bar counts pixels but the vertical one counts rows, hence the multiplication:
// with the bar at 10 and rows 20 high, y 15 becomes 215.
QPoint CoreEditView::mapToDocument(const QPoint& point) const
{
    return QPoint(point.x() + horizontalScrollBar()->value() + 1,
                  point.y() + verticalScrollBar()->value() * m_rowHeight);
}

void CoreEditView::setShowBlank(int mode)
{
    // The modes are two bits: 1 marks spaces and tabs, 2 marks line ends. The unsigned cast turns
    // a negative mode into a huge one, so a single test sends both -1 and 4 to 0.
    m_showBlankMode = unsigned(mode) <= 3 ? mode : 0;
    viewport()->update();
}

// Paint events arriving here are for the view's own frame; those for the viewport go to
// paintEvent.
bool CoreEditView::event(QEvent* e)
{
    if (e->type() == QEvent::Paint) {
        QPainter painter(this);
        drawFrame(&painter);
        paintLineNumberArea(painter);
        return true;
    }
    // Taken before the base class sees it, since QWidget would use Tab to move the focus.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QAbstractScrollArea::event(e);
}

void CoreEditView::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(viewport());
        painter.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
        drawContensEvent(painter);
    }
    // The margin follows every viewport paint; the viewport itself is not
    // painted again by it.
    const int frame = frameWidth();
    update(QRect(frame, frame, m_marginWidth, viewport()->height()));
}

// Paints from the row at the scroll position, using the current and next block slots. When neither
// holds that row, it paints no text: it asks for the missing block or corrects the position, and
// leaves the drawing to a later paint.
void CoreEditView::drawContensEvent(QPainter& painter)
{
    if (!m_model || m_topBlock < 0 || m_blockInfos.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    painter.setClipping(false);
    if (!m_cur.rows && m_cur.block < 0)
        fillSlot(m_cur, m_topBlock, loadBlockToCache(m_topBlock));

    QScrollBar* bar = verticalScrollBar();
    const int v = bar->value();
    // Row 0 is accepted even for a block that counts no rows, so an empty document still gets its
    // caret.
    const bool inCur = m_cur.rows && m_cur.firstRow <= v && (v == 0 || v < m_cur.firstRow + m_cur.rowCount);
    const bool inNext = !inCur && m_next.rows && m_next.firstRow <= v && v < m_next.firstRow + m_next.rowCount;
    if (!inCur && !inNext) {
        // The wanted row may lie in the following block, which has not arrived yet; the request
        // goes to the worker thread and m_needRepaint records that a paint is owed.
        if (m_next.block < 0 && m_topBlock < m_model->getLastBlockId()) {
            emit s_preloadMsg(preLoadThread::PRELOAD, m_topBlock + 1, 1, preLoadThread::URGENT);
            m_needRepaint = true;
            return;
        }
        int row = v, block = -1;
        VirtualBlockLineViewInfo_ record;
        const int found = searchVirtualLineInWhichBlock(row, block, record);
        if (found == 1)
            autoAdjustVerticalScrollbar();
        else if (found == -1)
            adjustInfoFromNearVirsualLine(row);
        if (bar->value() != row)
            bar->setValue(row);
        else
            QMetaObject::invokeMethod(this, "on_verticalScrollValueChanged", Qt::QueuedConnection, Q_ARG(int, row));
        if (m_next.block >= 0)
            m_needRepaint = true;
        return;
    }

    // Turns the remembered document height into a viewport height: 250 with the bar at 10 and rows
    // 20 high gives 51.
    const int caretY = m_mouseDocY + 1 - v * m_rowHeight;
    int y = 0;
    bool bottom;
    if (inCur) {
        // The index is relative to the block: with its first row at 100 and the bar at 103,
        // painting starts at row 3. The height y is passed by reference, so the next block
        // continues directly below.
        bottom = paintBlockRows(painter, m_cur.block, v - m_cur.firstRow, *m_cur.rows, y, caretY, v);
        if (!bottom && m_next.block >= 0) {
            if (!m_next.rows)
                fillSlot(m_next, m_next.block, loadBlockToCache(m_next.block));
            if (m_next.rows)
                bottom = paintBlockRows(painter, m_next.block, 0, *m_next.rows, y, caretY, v);
        }
    } else {
        bottom = paintBlockRows(painter, m_next.block, v - m_next.firstRow, *m_next.rows, y, caretY, v);
    }
    // Rows still ran past the bottom although the bar is at its end, so its range is too short for
    // the real rows.
    if (bottom && v >= bar->maximum())
        autoAdjustVerticalScrollbar();
}

// Paints rows from firstIndex downwards and advances y by one row height each time. Returns true
// once y passes the viewport's bottom, false when the block ran out first, which tells the caller
// to go on with the next block.
bool CoreEditView::paintBlockRows(QPainter& painter, int block, int firstIndex, const QList<ManualLine_>& rows,
                                  int& y, int caretY, int scroll)
{
    const int h = viewport()->height();
    const int w = viewport()->width();
    const QColor rowBand = globalBackground(5, QColor(232, 232, 255));
    const QColor caretColor = StyleSet::s_global_style ? StyleSet::s_global_style[7].fgColor : QColor(Qt::black);
    QPen caretPen(caretColor, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QFontMetricsF exact(m_font, viewport());
    const int crWidth = int(exact.horizontalAdvance(QStringLiteral("CR")));
    const int lfWidth = int(exact.horizontalAdvance(QStringLiteral("LF")));
    const bool dark = StyleSet::isCurrentDeepStyle();

    auto drawCaret = [&](qreal x, qreal top) {
        painter.save();
        painter.setPen(caretPen);
        painter.drawLine(QPointF(x, top), QPointF(x, top + m_rowHeight));
        painter.restore();
    };

    std::unique_ptr<double[]> lastWidths;
    int lastLength = 0;
    for (int i = firstIndex; i < rows.size(); ++i) {
        const ManualLine_& row = rows.at(i);
        if (y < h && y + m_rowHeight >= 0) {
            // A caret row of -1 means that just a mouse height is known; the row whose band
            // contains that height then takes the caret.
            const bool caretHere = (m_cursor.row == i && m_cursor.block == block)
                                   || (m_cursor.row == -1 && y <= caretY && caretY < y + m_rowHeight);
            if (caretHere)
                painter.fillRect(QRect(0, y, w, m_rowHeight), rowBand);
            double* raw = nullptr;
            measureWidths(m_font, row.text, viewport(), raw, m_textOption);
            // Takes ownership of the array measureWidths hands back. s[j] is the right edge of
            // character j measured from the row's start, so the left edge of j is s[j - 1], or 0
            // for the first. The array can be absent, hence the tests on it below.
            std::unique_ptr<double[]> s(raw);
            const int n = row.text.size();

            // Filled before the text is drawn, so the characters stay visible on top; the
            // current-row band lies beneath both.
            if (s && !m_selection.isEmpty())
                paintSelection(painter, block, i, row, y, s.get());

            const QString drawn = withoutLineEnd(row);
            if (!drawn.isEmpty())
                painter.drawText(QRectF(1, y, kUnwrappedWidth, m_rowHeight), drawn, m_textOption);

            if ((m_showBlankMode & 2) && row.endsLine()) {
                const int x0 = widthText(viewport(), m_font, drawn, m_textOption);
                const int boxWidth = row.breakKind == BREAK_CRLF ? crWidth + lfWidth
                                                                 : (row.breakKind == BREAK_LF ? lfWidth : crWidth);
                painter.save();
                painter.setBackground(dark ? kDarkMarkerBox : QColor(Qt::black));
                painter.setBackgroundMode(Qt::OpaqueMode);
                // The clip keeps the opaque text background inside a box one pixel short of the
                // row's font height at top and bottom.
                painter.setClipRect(QRect(x0 + 1, y + 1, boxWidth, m_fontMetrics->height() - 2));
                painter.setPen(dark ? QColor(Qt::black) : QColor(Qt::white));
                const int baseline = y + m_fontMetrics->ascent();
                if (row.breakKind == BREAK_CRLF) {
                    painter.drawText(x0 + 2, baseline, QStringLiteral("CR"));
                    painter.drawText(x0 + crWidth + 3, baseline, QStringLiteral("LF"));
                } else {
                    painter.drawText(x0 + 2, baseline, row.breakKind == BREAK_LF ? QStringLiteral("LF")
                                                                                 : QStringLiteral("CR"));
                }
                painter.restore();
            }

            if ((m_showBlankMode & 1) && s) {
                const int m = m_fontMetrics->height() / 2;
                painter.save();
                painter.setPen(QPen(kSpaceMarkColor, 2));
                for (int j = 0; j < n; ++j) {
                    const double left = j == 0 ? 0 : s[j - 1];
                    if (row.text.at(j) == QLatin1Char(' '))
                        painter.drawLine(QPointF(left + 2, y + m), QPointF(left + 4, y + m));
                    else if (row.text.at(j) == QLatin1Char('\t'))
                        painter.drawLine(QPointF(left + 2, y + m), QPointF(s[j] - 1, y + m));
                }
                painter.restore();
            }

            if (caretHere && s) {
                double x;
                // No column is known yet, so the caret snaps to the character edge nearest the
                // mouse. With edges 10, 20, 30, a mouse at 14 gives 10, one at 16 gives 20, and
                // one at 30 or beyond gives 30.
                if (m_cursor.column < 0) {
                    const double mx = m_mouseDocX;
                    if (s[n - 1] <= mx) {
                        x = s[n - 1];
                    } else {
                        int j = 0;
                        while (j < n && !(mx < s[j]))
                            ++j;
                        if (j > 0)
                            x = mx - s[j - 1] > s[j] - mx ? s[j] : s[j - 1];
                        else
                            x = s[0] - mx < mx ? s[0] : 0;
                    }
                } else {
                    // A column counts the characters before the caret, so column 3 stands at the
                    // right edge of the third, s[2]. The limit covers a column beyond the row's
                    // end.
                    x = m_cursor.column == 0 ? 1 : s[qMin(m_cursor.column, n) - 1];
                    m_mouseDocX = int(x + 1);
                    // Writes the caret's place back as a document position in the middle of its
                    // row, so the mouse coordinates follow a known caret. With y 40, the bar at 10
                    // and rows 20 high this is 250.
                    m_mouseDocY = y + scroll * m_rowHeight + m_rowHeight / 2;
                }
                drawCaret(x, y);
            }
            // Kept after the loop step for a caret behind the document's last character.
            lastWidths = std::move(s);
            lastLength = n;
        }
        y += m_rowHeight;
        if (y > h)
            return true;
    }
    // The empty position after a final line end, or after the last character.
    if (y < h && m_model && block == m_model->getLastBlockId() && m_cursor.block == block
        && m_cursor.row == rows.size()) {
        if (rows.isEmpty())
            drawCaret(1, 0);
        else if (!rows.last().endsLine() && lastWidths && lastLength > 0)
            drawCaret(lastWidths[lastLength - 1] + 1, y - m_rowHeight);
        else
            drawCaret(1, y);
    }
    return false;
}

// Fills the part of one row that the selection covers; rows outside it return without drawing. s
// holds the right edges of the row's characters.
void CoreEditView::paintSelection(QPainter& painter, int block, int index, const ManualLine_& row, int y,
                                  const double* s)
{
    const Ends ends = ordered(m_selection);
    const CharPostion_& b = ends.b;
    const CharPostion_& e = ends.e;
    if (block < b.block || block > e.block)
        return;
    const int n = row.text.size();
    const int tail = ManualLine_::tailBreakCharNum(row.breakKind);
    const QFontMetricsF exact(m_font, viewport());
    const int crWidth = int(exact.horizontalAdvance(QStringLiteral("CR")));
    // Widens the fill beyond the text, so that a selected line end can be seen.
    const double extension = row.endsLine() ? (row.breakKind == BREAK_CRLF ? 2 * crWidth + 3 : crWidth) : 0;
    auto at = [&](int c) { return c < 1 ? 0.0 : s[qMin(c, n) - 1]; };
    // An end column that reaches into the line end adds the extension. In a row of two letters and
    // CR LF, column 2 stops after the letters, while column 3 takes in the line end.
    auto endAt = [&](int c) { return at(c) + (row.endsLine() && c > n - tail ? extension : 0); };
    const double full = s[n - 1] + extension;

    // A right edge of -1 means the row is not covered; the cases below change it where it is.
    double left = 0, right = -1;
    bool atLeastTwo = false;
    if (b.block == block && e.block == block) {
        if (index == b.row && index == e.row) {
            left = at(b.column);
            right = endAt(e.column);
        } else if (index == b.row && index < e.row) {
            left = at(b.column);
            right = full;
        } else if (b.row < index && index < e.row) {
            // Rows strictly inside a selection within one block get at least two pixels, so a row
            // without width still shows as selected.
            right = full;
            atLeastTwo = true;
        } else if (index == e.row && index > b.row && e.column >= 1) {
            // An end at column 0 selects nothing on its row, which is therefore left unfilled.
            right = endAt(e.column);
        }
    } else if (b.block == block) {
        if (index == b.row) {
            left = at(b.column);
            right = full;
        } else if (index > b.row) {
            right = full;
        }
    } else if (e.block == block) {
        if (index < e.row)
            right = full;
        else if (index == e.row && e.column >= 1)
            right = endAt(e.column);
    } else {
        // The block lies wholly between the two ends, so its rows are filled from edge to edge.
        right = full;
    }
    if (right < 0)
        return;
    double width = right - left;
    if (atLeastTwo)
        width = qMax(width, 2.0);
    if (width <= 0)
        return;
    const QColor fill = StyleSet::s_global_style ? StyleSet::s_global_style[6].bgColor : m_selection.color;
    // Shifted by one pixel to match the text, which is drawn from x = 1.
    painter.fillRect(QRectF(left + 1, y, width, m_rowHeight), fill);
}

QFont CoreEditView::lineNumberFont(bool anchor) const
{
    QFont face = font();
    face.setWeight(anchor ? kBoldWeight : kNormalWeight);
    return face;
}

// Numbers the same rows the viewport shows, walking the current block's rows and then the next
// block's. The margin's background is filled first, so it is clean even when no rows are
// available.
void CoreEditView::paintLineNumberArea(QPainter& painter)
{
    const int frame = frameWidth();
    const QRect margin(frame, frame, m_marginWidth, viewport()->height());
    const int numberWidth = m_marginWidth - 2;
    painter.fillRect(margin, palette().color(QPalette::Window));
    if (!m_model || m_topBlock < 0 || !m_cur.rows)
        return;
    const int v = verticalScrollBar()->value();
    // Until the scroll position lies in the current block there is nothing reliable to number
    // from.
    if (!(m_cur.firstRow <= v && (v == 0 || v < m_cur.firstRow + m_cur.rowCount)))
        return;

    auto lineOf = [](const RowSlot& slot, int row) {
        // Gives -1 for a row the slot doesn't have, which matches no file line.
        return slot.rows && row >= 0 && row < slot.rows->size() ? slot.rows->at(row).fileLine : -1;
    };
    int anchorLine = -1;
    if (m_anchor.block >= 0 && m_anchor.row >= 0 && m_anchor.column >= 0) {
        if (m_cur.holds(m_anchor.block))
            anchorLine = lineOf(m_cur, m_anchor.row);
        else if (m_next.holds(m_anchor.block))
            anchorLine = lineOf(m_next, m_anchor.row);
    }

    const QFont normal = lineNumberFont(false);
    const QFont bold = lineNumberFont(true);
    const QColor textColor = palette().color(QPalette::WindowText);
    const int h = viewport()->height();
    int y = 0;
    int lastNumbered = -1;
    bool numbered = false;
    const int align = Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter;
    // Draws one margin entry and moves down a row. A file line wrapped over three rows shows its
    // number once and then two dots; file lines count from 0, so 12 prints as 13. The last line is
    // remembered across blocks, so one that runs into the next block isn't numbered twice.
    auto number = [&](int line, bool continues) {
        if (continues || (numbered && line == lastNumbered)) {
            painter.drawText(QRect(frame, frame + y, numberWidth, m_rowHeight), align, QStringLiteral("."));
        } else {
            const bool anchor = line == anchorLine;
            painter.setFont(anchor ? bold : normal);
            painter.setPen(anchor ? kAnchorLineColor : textColor);
            painter.drawText(QRect(frame, frame + y, numberWidth, m_rowHeight), align, QString::number(line + 1));
        }
        lastNumbered = line;
        numbered = true;
        y += m_rowHeight;
    };

    const QList<ManualLine_>& cur = *m_cur.rows;
    // Comparing with the row before, even one scrolled out of view, makes a first visible row that
    // continues a line show a dot.
    for (int i = v - m_cur.firstRow; i < cur.size() && y < h; ++i)
        number(cur.at(i).fileLine, i > 0 && cur.at(i - 1).fileLine == cur.at(i).fileLine);
    const ManualLine_* lastRow = cur.isEmpty() ? nullptr : &cur.last();
    if (y < h && m_next.rows && !m_next.rows->isEmpty() && m_next.block < m_blockInfos.size()) {
        QList<ManualLine_>& next = *m_next.rows;
        // The next block's numbers follow the line the current block ends on.
        const int expected = lastRow ? lastRow->fileLine + (lastRow->endsLine() ? 1 : 0) : next.first().fileLine;
        const int diff = expected - next.first().fileLine;
        if (diff != 0) {
            {
                // The records are shared, so the write takes the lock; it is released before the
                // rows are renumbered.
                SpinWriteLocker locker(m_blockInfoLock);
                m_blockInfos[m_next.block].firstLine = expected;
            }
            for (ManualLine_& r : next)
                r.fileLine += diff;
        }
        for (int i = 0; i < next.size() && y < h; ++i)
            number(next.at(i).fileLine, i > 0 && next.at(i - 1).fileLine == next.at(i).fileLine);
        lastRow = &next.last();
    }
    // The empty line after a final line end of the document.
    const int lastBlock = m_model->getLastBlockId();
    // The last block painted must be the document's last: the next one if its rows are loaded,
    // otherwise the current one.
    const bool atEnd = m_next.rows ? m_next.block == lastBlock : m_cur.block == lastBlock;
    if (y < h && atEnd && lastRow && lastRow->endsLine()) {
        const int line = lastRow->fileLine + 1;
        const bool anchor = line == anchorLine;
        painter.setFont(anchor ? bold : normal);
        painter.setPen(anchor ? kAnchorLineColor : textColor);
        painter.drawText(QRect(frame, frame + y, numberWidth, m_rowHeight), align, QString::number(line + 1));
    }
}
