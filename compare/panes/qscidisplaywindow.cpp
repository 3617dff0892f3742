/*
 * Runs one pane of a compare view on top of a Scintilla editor, which it drives through execute.
 * Line numbers are margin texts: a refresh works them out into rowNumbers, startNumbering resets
 * the bookkeeping, and numberRows writes them, visible rows first and the others in timer slices
 * or as they scroll into view. Vertical and horizontal scrolling is reported to the mediator, and
 * vertical scrolling also renews the word highlight. Numbering, copying and saving leave out
 * filler rows, which are known by their markers or by a record status of 3.
 */
#include "compare/panes/qscidisplaywindow.h"

#include "app/linenumdigits.h"
#include "app/widgethelpers.h"
#include "compare/blockuserdata.h"
#include "compare/panes/mediatordisplay.h"
#include "compare/panes/textfind.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int kWidthRecomputeDistance = 400;  // lines the view moves before the margin is resized
constexpr int kMaxHighlightLines = 400;       // display lines searched from the first visible one
constexpr int kMinLineNumberDigits = 4;
// Up to this many rows are numbered at once; beyond, in slices of the event
// loop's turns, each at most about this long.
constexpr long kNumberAtOnce = 50000;
// Rows handed to numberRows between two looks at the clock, so a slice can overrun its time by one
// such step.
constexpr long kNumberingStep = 4096;
constexpr qint64 kNumberingSliceMs = 8;
constexpr int kLineNumberStyle = 33;           // STYLE_LINENUMBER
constexpr int kRoundBoxIndicator = 7;          // INDIC_ROUNDBOX
// Whole word, match case, no empty match between CR and LF: the selection is found literally.
constexpr unsigned long kWordSearchFlags = 0x08000006;

// Scintilla wants red in the lowest byte, so yellow (255, 255, 0) becomes 0x00FFFF.
long rgb(int r, int g, int b)
{
    return long(r) | (long(g) << 8) | (long(b) << 16);
}

// Characters of the line end at the end of a row's bytes.
int lineEndBytes(const char* bytes, int length)
{
    // The pair is tested first, as its LF alone would match the next test and leave the CR behind
    // in the text.
    if (length >= 2 && bytes[length - 2] == '\r' && bytes[length - 1] == '\n')
        return 2;
    if (length >= 1 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r'))
        return 1;
    return 0;
}

} // namespace

QsciDisplayWindow::QsciDisplayWindow(QWidget* parent)
    : QsciScintillaExt(parent)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &QsciDisplayWindow::slot_scrollYValueChange);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &QsciDisplayWindow::slot_scrollXValueChange);
    // The bars stay silent when the view scrolls by itself (keys, wheel, program).
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & SC_UPDATE_V_SCROLL)
            slot_scrollYValueChange(verticalScrollBar()->value());
        if (updated & SC_UPDATE_H_SCROLL)
            slot_scrollXValueChange(horizontalScrollBar()->value());
        numberVisibleRows();
    });
    // With interval 0 the timer fires once per turn of the event loop, so input and painting get
    // their chance between two slices.
    numberingTimer = new QTimer(this);
    numberingTimer->setInterval(0);
    connect(numberingTimer, &QTimer::timeout, this, &QsciDisplayWindow::numberNextSlice);
    setAcceptDrops(false);

    // execute needs both values, so they are fetched before the first setting below, and the
    // constructor throws if either is missing.
    m_directFunction = reinterpret_cast<DirectFunction>(SendScintillaPtrResult(SCI_GETDIRECTFUNCTION));
    m_directPointer = SendScintillaPtrResult(SCI_GETDIRECTPOINTER);
    if (!m_directFunction)
        throw std::runtime_error("ScintillaEditView::init : SCI_GETDIRECTFUNCTION message failed");
    if (!m_directPointer)
        throw std::runtime_error("ScintillaEditView::init : SCI_GETDIRECTPOINTER message failed");

    execute(SCI_SETMULTIPLESELECTION, 0);
    execute(SCI_SETMULTIPASTE, 1);
    execute(SCI_SETADDITIONALCARETSVISIBLE, 0);
    execute(SCI_SETSELFORE, 1, rgb(0, 0, 0));
    execute(SCI_SETSELBACK, 1, rgb(255, 255, 0));
    execute(SCI_INDICSETSTYLE, kWordHighlightIndicator, kRoundBoxIndicator);
    execute(SCI_INDICSETALPHA, kWordHighlightIndicator, 100);
    execute(SCI_INDICSETUNDER, kWordHighlightIndicator, 0);
    execute(SCI_INDICSETFORE, kWordHighlightIndicator, rgb(0, 255, 0));
    setStyleOptions();
    execute(SCI_SETSCROLLWIDTHTRACKING, 1);
    // A text margin shows what numberRows sets per row instead of Scintilla's own count, which is
    // what lets filler rows stay blank.
    execute(SCI_SETMARGINTYPEN, MARGIN_LINE_NUMBERS, SC_MARGIN_TEXT);
    execute(SCI_SETWHITESPACESIZE, 3);

    // Both slots are queued and run in the order their signals came. A selection change signalled
    // during a double click therefore clears the old highlight before slot_delayWork draws the new
    // one; a direct clear or highlight could upset that order.
    connect(this, &QsciScintilla::selectionChanged, this, &QsciDisplayWindow::slot_clearHightWord,
            Qt::QueuedConnection);
    connect(this, &QsciDisplayWindow::delayWork, this, &QsciDisplayWindow::slot_delayWork, Qt::QueuedConnection);
}

QsciDisplayWindow::~QsciDisplayWindow()
{
    // The pane owns the find window it made in slot_findText; if none was opened there is nothing
    // to delete.
    delete textFindWin;
}

void QsciDisplayWindow::setStyleOptions()
{
    setMarginsForegroundColor(QColor(128, 128, 128));
    setMarginsBackgroundColor(QColor(240, 240, 240));
    setFoldMarginColors(QColor(240, 240, 240), QColor(240, 240, 240));
    setCaretLineBackgroundColor(QColor(250, 249, 222));
    setMatchedBraceForegroundColor(QColor(191, 141, 255));
    setMatchedBraceBackgroundColor(QColor(222, 222, 222));
    setCaretForegroundColor(QColor(0, 0, 0));
    // The fold markers have consecutive numbers, 25 to 31, so one loop colours all seven.
    for (int marker = int(SC_MARKNUM_FOLDEREND); marker <= int(SC_MARKNUM_FOLDEROPEN); ++marker)
        setFoldColor(marker, QColor(Qt::white), QColor(128, 128, 128));
}

// Sends a message by a direct call into the editor, without Qt's event queue. The answer is -1
// while there is no direct function. Being const says nothing about the editor, since messages
// that change the text or its look go through here as well.
long QsciDisplayWindow::execute(unsigned int message, unsigned long wParam, long lParam) const
{
    if (!m_directFunction)
        return -1;
    return long(m_directFunction(reinterpret_cast<std::intptr_t>(m_directPointer), message, wParam, lParam));
}

void QsciDisplayWindow::setFoldColor(int marker, const QColor& fore, const QColor& back)
{
    execute(SCI_MARKERSETFORE, marker, rgb(fore.red(), fore.green(), fore.blue()));
    execute(SCI_MARKERSETBACK, marker, rgb(back.red(), back.green(), back.blue()));
}

void QsciDisplayWindow::setTypedLineEnd(int lineEnd)
{
    // Indexes 0 and 1 both mean LF, 2 is CRLF and 3 is CR. Values outside are clamped, so -1 gives
    // LF and 7 gives CR. This affects line ends typed from now on, not those already in the text.
    static const int modes[] = {SC_EOL_LF, SC_EOL_LF, SC_EOL_CRLF, SC_EOL_CR};
    execute(SCI_SETEOLMODE, static_cast<unsigned long>(modes[qBound(0, lineEnd, 3)]));
}

void QsciDisplayWindow::setLineNumberMargin(bool on)
{
    // The flag is stored first because updateLineNumberWidth returns at once while it is false.
    // Width 0 hides the margin but leaves its texts in place.
    hasLineNumberMargin = on;
    if (on)
        updateLineNumberWidth();
    else
        execute(SCI_SETMARGINWIDTHN, MARGIN_LINE_NUMBERS, 0);
}

// Sizes the margin for the last document line near the bottom of the view, not for the whole
// document. If that line needs 5 digits and an 8 is 7 pixels wide, the margin gets 5 * 7 + 8 = 43
// pixels; the minimum of four digits keeps it steady in short texts. With no lines on screen yet
// the old width stays.
void QsciDisplayWindow::updateLineNumberWidth()
{
    if (!hasLineNumberMargin)
        return;
    const long onScreen = execute(SCI_LINESONSCREEN);
    if (onScreen <= 0)
        return;
    const long first = execute(SCI_GETFIRSTVISIBLELINE);
    const long last = execute(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first + onScreen + 1));
    const int digits = qMax(nbDigitsFromNbLines(static_cast<unsigned long>(qMax(last, 0L))), kMinLineNumberDigits);
    const long width = execute(SCI_TEXTWIDTH, kLineNumberStyle, reinterpret_cast<long>("8"));
    execute(SCI_SETMARGINWIDTHN, MARGIN_LINE_NUMBERS, digits * width + 8);
}

void QsciDisplayWindow::autoAdjustLineWidth(int scrollValue)
{
    // The distance is measured from the last resize, not the last call, so many small scrolls add
    // up: after a resize at 0, 400 changes nothing and 401 resizes.
    if (std::abs(scrollValue - lastWidthScrollValue) > kWidthRecomputeDistance) {
        lastWidthScrollValue = scrollValue;
        updateLineNumberWidth();
    }
}

// Numbers the rows from their markers alone, for use when there are no records. A 0 in rowNumbers
// means a blank margin, so text, filler, text becomes 1, 0, 2.
void QsciDisplayWindow::refreshTextLine()
{
    const long lines = execute(SCI_GETLINECOUNT);
    rowNumbers.assign(static_cast<size_t>(lines), 0);
    int number = 1;
    for (long line = 0; line < lines; ++line)
        if (!(execute(SCI_MARKERGET, static_cast<unsigned long>(line)) & kFillerOrPaddingMask))
            rowNumbers[static_cast<size_t>(line)] = number++;
    startNumbering(true);
}

void QsciDisplayWindow::refreshTextLine(const QList<BlockUserData*>* records, bool all)
{
    // Without records the markers decide, and the whole text is numbered whatever all says.
    if (!records) {
        refreshTextLine();
        return;
    }
    const long lines = execute(SCI_GETLINECOUNT);
    rowNumbers.assign(static_cast<size_t>(lines), 0);
    // The text and the list may differ in length, so the loop stops at the shorter one; rows past
    // the records are settled by numberRowsAfterRecords.
    const int withRecord = int(qMin<long>(lines, records->size()));
    int number = 1;
    for (int line = 0; line < withRecord; ++line)
        if (records->at(line)->m_status != 3)
            rowNumbers[static_cast<size_t>(line)] = number++;
    numberRowsAfterRecords(records->size());
    startNumbering(all);
}

// Updates the numbers after oldCount rows at first were replaced by newCount rows, without going
// through all records again. The records must already describe the new state. For numbers 1, 2, 0,
// 3, 4 with first 1 and two rows replaced by two text rows, base is 1, the new rows get 2 and 3,
// delta is 2 - 1 = 1, and the rest becomes 4, 5.
void QsciDisplayWindow::refreshTextLine(const QList<BlockUserData*>* records, int first, int oldCount, int newCount)
{
    const long lines = execute(SCI_GETLINECOUNT);
    // The row count this change should lead to. A difference of up to two rows from the real count
    // is accepted and evened out by the resize below; a larger one means the stored numbers do not
    // fit this text, and everything is counted anew.
    const long expected = long(rowNumbers.size()) - oldCount + newCount;
    if (!records || first < 0 || oldCount < 0 || first + oldCount > long(rowNumbers.size())
        || first + newCount > records->size() || expected < lines - 2 || expected > lines + 2) {
        refreshTextLine(records);
        return;
    }
    // The rows before keep their numbers; the rows after move with the lines
    // the operation added or removed.
    auto at = rowNumbers.begin() + first;
    int base = 0;
    // Blank rows hold 0, so the search goes back to the nearest numbered row. If there is none,
    // base stays 0 and the first new number is 1.
    for (auto it = at; it != rowNumbers.begin() && base == 0;)
        base = *--it;
    const int removed = int(std::count_if(at, at + oldCount, [](int n) { return n != 0; }));
    std::vector<int> made(static_cast<size_t>(newCount), 0);
    int added = 0;
    for (int k = 0; k < newCount; ++k)
        if (records->at(first + k)->m_status != 3)
            made[static_cast<size_t>(k)] = base + ++added;
    rowNumbers.erase(at, at + oldCount);
    // The position is taken from begin() again because the erase made the iterator at invalid.
    rowNumbers.insert(rowNumbers.begin() + first, made.begin(), made.end());
    const int delta = added - removed;
    // Blank rows must keep their 0; adding delta to them would give them a number.
    if (delta != 0)
        for (auto it = rowNumbers.begin() + first + newCount; it != rowNumbers.end(); ++it)
            if (*it != 0)
                *it += delta;
    rowNumbers.resize(static_cast<size_t>(lines), 0);
    numberRowsAfterRecords(records->size());
    startNumbering(false);
}

// Goes on counting from the last numbered row among the records. With 1, 2, 0 for three records,
// an unmarked fourth row gets 3 and a marked one stays blank. It overwrites whatever these rows
// held, so it has to run after rowNumbers has its final length.
void QsciDisplayWindow::numberRowsAfterRecords(int records)
{
    // The rows past the records: the padding row, or the empty end of the text.
    const long lines = long(rowNumbers.size());
    int number = 0;
    for (long line = qMin<long>(records, lines) - 1; line >= 0 && number == 0; --line)
        number = rowNumbers[static_cast<size_t>(line)];
    for (long line = records; line < lines; ++line)
        rowNumbers[static_cast<size_t>(line)] =
            execute(SCI_MARKERGET, static_cast<unsigned long>(line)) & kFillerOrPaddingMask ? 0 : ++number;
}

// Starts writing rowNumbers to the margin. From here on pendingNumbers equals the count of false
// entries in rowShown, and numberedText records which state of the text the numbers belong to. If
// all is false the timer stays off, and the rows out of view are numbered when they are scrolled
// to.
void QsciDisplayWindow::startNumbering(bool all)
{
    numberingTimer->stop();
    const long lines = long(rowNumbers.size());
    rowShown.assign(static_cast<size_t>(lines), false);
    pendingNumbers = lines;
    nextToNumber = 0;
    numberedText = textChangeCount();
    if (all && lines <= kNumberAtOnce) {
        numberRows(0, lines);
        return;
    }
    numberVisibleRows();
    if (all)
        numberingTimer->start();
}

// Writes the margin texts for rows from up to but not including to, limited to the existing rows.
// Rows already shown are skipped, so callers may pass overlapping ranges and no row is taken off
// pendingNumbers twice.
void QsciDisplayWindow::numberRows(long from, long to)
{
    from = qMax(from, 0L);
    to = qMin<long>(to, long(rowShown.size()));
    while (from < to && rowShown[static_cast<size_t>(from)])
        ++from;
    // Nothing to do must not repaint: a repaint of the rows on screen asks for them again.
    if (from >= to)
        return;
    batchDecorations([&] {
        QByteArray text;
        for (long line = from; line < to; ++line) {
            if (rowShown[static_cast<size_t>(line)])
                continue;
            const int number = rowNumbers[static_cast<size_t>(line)];
            if (number == 0) {
                // An empty text is needed to wipe a number the row may still show from before.
                execute(SCI_MARGINSETTEXT, static_cast<unsigned long>(line), reinterpret_cast<long>(""));
            } else {
                text.setNum(number);
                execute(SCI_MARGINSETTEXT, static_cast<unsigned long>(line), reinterpret_cast<long>(text.constData()));
                execute(SCI_MARGINSETSTYLE, static_cast<unsigned long>(line), kLineNumberStyle);
            }
            rowShown[static_cast<size_t>(line)] = true;
            --pendingNumbers;
        }
    });
    if (pendingNumbers == 0)
        numberingTimer->stop();
}

void QsciDisplayWindow::numberVisibleRows()
{
    if (pendingNumbers == 0)
        return;
    // Rows numbered for a text since changed would get wrong numbers; the
    // numbers stay for the owner's next refresh, which tells what changed.
    if (numberedText != textChangeCount()) {
        numberingTimer->stop();
        return;
    }
    const long first = execute(SCI_GETFIRSTVISIBLELINE);
    const long onScreen = qMax(execute(SCI_LINESONSCREEN), 1L);
    const long from = execute(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first));
    // The added 1 makes the end exclusive. With first 100, 40 lines on screen and no folding or
    // wrapping, rows 100 to 141 are numbered, a little more than is visible.
    const long to = execute(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first + onScreen + 1)) + 1;
    numberRows(from, to);
}

// One timer turn: the rows in view come first, since the user may have scrolled, then steps from
// nextToNumber until the time is up. If the text has changed, numberVisibleRows has already
// stopped the timer and the second test ends this turn. Once no row is pending, numberRows stops
// the timer.
void QsciDisplayWindow::numberNextSlice()
{
    numberVisibleRows();
    if (pendingNumbers == 0 || numberedText != textChangeCount())
        return;
    QElapsedTimer slice;
    slice.start();
    const long lines = long(rowNumbers.size());
    while (pendingNumbers > 0 && nextToNumber < lines && slice.elapsed() < kNumberingSliceMs) {
        numberRows(nextToNumber, nextToNumber + kNumberingStep);
        nextToNumber += kNumberingStep;
    }
}

// Reached from the scroll bar and from SCN_UPDATEUI, so the same value can arrive twice; comparing
// it with the stored one keeps the second from being reported again. Without a mediator the margin
// width and the highlight are not renewed either.
void QsciDisplayWindow::slot_scrollYValueChange(int value)
{
    if (!mediator)
        return;
    if (direction == PX_LEFT) {
        if (value != mediator->getLeftScrollValue())
            mediator->setLeftScrollValue(value);
    } else if (value != mediator->getRightScrollValue()) {
        mediator->setRightScrollValue(value);
    }
    autoAdjustLineWidth(value);
    // The highlight covers just the lines on screen, so lines scrolled into view have to be
    // searched now.
    slot_delayWork();
}

void QsciDisplayWindow::slot_scrollXValueChange(int value)
{
    if (!mediator)
        return;
    if (direction == PX_LEFT) {
        if (value != mediator->getLeftScrollXValue())
            mediator->setLeftScrollXValue(value);
    } else if (value != mediator->getRightScrollXValue()) {
        mediator->setRightScrollXValue(value);
    }
}

int QsciDisplayWindow::getCurVerticalScrollValue() const
{
    return verticalScrollBar()->value();
}

bool QsciDisplayWindow::event(QEvent* event)
{
    // An editable pane would claim Esc as its own key; the compare window's
    // Esc (which closes its find window) keeps it, as with read-only panes.
    if (event->type() == QEvent::ShortcutOverride && isTextCmpPane) {
        // Qt gives the key to the widget instead of a shortcut when a ShortcutOverride is
        // accepted. Calling QAbstractScrollArea directly goes past the editor's handler that would
        // accept it; Esc with a modifier takes the usual way.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
            return QAbstractScrollArea::event(event);
    }
    return QsciScintillaExt::event(event);
}

void QsciDisplayWindow::keyPressEvent(QKeyEvent* event)
{
    // Typing, Enter, Backspace and Delete in a compare pane, which may hold a
    // million rows: stock would count every character before the caret for
    // each of them.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // editAsTyped is given one continuous range and its replacement, so several selections, a
    // rectangular one and overtype mode go to the stock handler, as do shortcuts and read-only
    // panes.
    const bool simple = isTextCmpPane && plain && !isReadOnly() && execute(SCI_GETSELECTIONS) == 1
                        && !execute(SCI_SELECTIONISRECTANGLE) && !execute(SCI_GETOVERTYPE);
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    const bool noShift = !(event->modifiers() & Qt::ShiftModifier);
    const long caret = execute(SCI_GETCURRENTPOS);
    const long anchor = execute(SCI_GETANCHOR);
    // The caret may stand at either end of the selection; the range has to run forwards.
    long from = qMin(caret, anchor);
    long to = qMax(caret, anchor);
    QByteArray typed;
    if (!simple) {
        QsciScintillaExt::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The order follows Scintilla's end of line modes: 0 is CRLF, 1 is CR, 2 is LF. It differs
        // from the order of indexes setTypedLineEnd takes.
        static const char* ends[] = {"\r\n", "\r", "\n"};
        typed = ends[qBound(0L, execute(SCI_GETEOLMODE), 2L)];
        break;
    }
    case Qt::Key_Backspace:
        if (!noShift)
            return QsciScintillaExt::keyPressEvent(event);
        // With nothing selected the range grows back by a whole character, not a byte: behind a
        // two-byte character at 5 and 6, from moves from 7 to 5. At the start of the text it stays
        // empty.
        if (from == to)
            from = execute(SCI_POSITIONBEFORE, static_cast<unsigned long>(caret));
        break;
    case Qt::Key_Delete:
        if (!noShift)
            return QsciScintillaExt::keyPressEvent(event);
        if (from == to)
            to = execute(SCI_POSITIONAFTER, static_cast<unsigned long>(caret));
        break;
    default:
        if (!printable || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            return QsciScintillaExt::keyPressEvent(event);
        typed = text.toUtf8();
    }
    event->accept();
    // Backspace at the start and Delete at the end of the text have nothing to change. The event
    // is already accepted, so it does not travel on to the parent.
    if (from == to && typed.isEmpty())
        return;
    editAsTyped(from, to, typed);
    execute(SCI_SCROLLCARET);
}

void QsciDisplayWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class has to run first, as it makes the word selection tested next.
    QsciScintillaExt::mouseDoubleClickEvent(event);
    if (hasSelectedText())
        emit delayWork();
}

void QsciDisplayWindow::slot_delayWork()
{
    if (!hasSelectedText())
        return;
    QString word = selectedText();
    if (!word.isEmpty())
        highlightViewWithWord(word);
}

// Marks the places where word occurs in the lines on screen. It goes line by line and searches
// through Scintilla's target, whose old range is saved first and put back at the end so that a
// search in progress elsewhere keeps it.
void QsciDisplayWindow::highlightViewWithWord(QString& word)
{
    const QByteArray bytes = word.toUtf8();
    if (bytes.isEmpty())
        return;
    const long savedStart = execute(SCI_GETTARGETSTART);
    const long savedEnd = execute(SCI_GETTARGETEND);
    execute(SCI_SETSEARCHFLAGS, kWordSearchFlags);
    execute(SCI_SETINDICATORCURRENT, kWordHighlightIndicator);

    const long length = execute(SCI_GETLENGTH);
    const long lineCount = execute(SCI_GETLINECOUNT);
    const long firstDisplay = execute(SCI_GETFIRSTVISIBLELINE);
    const long walk = qMin(execute(SCI_LINESONSCREEN), long(kMaxHighlightLines)) + 1;
    long previous = -1;
    for (long display = firstDisplay; display < firstDisplay + walk; ++display) {
        const long line = execute(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(display));
        // A wrapped document line takes several display lines, which all lead to the same line
        // number; it is searched once.
        if (line == previous)
            continue;
        previous = line;
        const bool last = line + 1 >= lineCount;
        long from = execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        // The document's last character stays outside the range of the last line.
        const long end = last ? length - 1 : execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
        while (from < end) {
            QByteArray text = bytes;
            const long match = searchInTarget(text, static_cast<unsigned long>(from), static_cast<unsigned long>(end));
            if (match < 0)
                break;
            const long matchEnd = execute(SCI_GETTARGETEND);
            // A match that does not end beyond from would keep this loop from moving forward, so
            // it ends the search of the line.
            if (matchEnd > end || matchEnd <= from)
                break;
            if (matchEnd > match)
                execute(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(match), matchEnd - match);
            if (matchEnd == end)
                break;
            from = matchEnd;
        }
        if (last)
            break;
    }
    isHighlighted = true;
    execute(SCI_SETTARGETRANGE, static_cast<unsigned long>(savedStart), savedEnd);
}

void QsciDisplayWindow::slot_clearHightWord()
{
    // Selection changes are frequent, and clearing runs over the whole document, so it is done
    // only when a highlight was drawn.
    if (!isHighlighted)
        return;
    isHighlighted = false;
    clearIndicator(kWordHighlightIndicator);
}

void QsciDisplayWindow::clearIndicator(int indicator)
{
    // SCI_INDICATORCLEARRANGE works on the current indicator, so that must be set first. The whole
    // text is cleared because lines since scrolled out of view may still carry marks.
    execute(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    execute(SCI_INDICATORCLEARRANGE, 0, execute(SCI_GETLENGTH));
}

void QsciDisplayWindow::contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event)
{
    if (!menu)
        return;
    if (isTextCmpPane) {
        QAction* copy = nullptr;
        QAction* selectAll = nullptr;
        // The stock entries are found by object name, which does not change with the language of
        // the menu. If one is missing, the plain copy is left out, while pull open goes to the
        // end.
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("copy"))
                copy = action;
            else if (action->objectName() == QLatin1String("selectall"))
                selectAll = action;
        }
        if (copy) {
            auto* plain = new QAction(tr("Copy (without formatting)"), menu);
            connect(plain, &QAction::triggered, this, &QsciDisplayWindow::on_copy);
            menu->insertAction(copy, plain);
        }
        auto* pull = new QAction(tr("pull open"), menu);
        connect(pull, &QAction::triggered, this, &QsciDisplayWindow::sign_pullOpen);
        if (selectAll)
            menu->insertAction(selectAll, pull);
        else
            menu->addAction(pull);
    }
    menu->addAction(tr("Find Text"), this, &QsciDisplayWindow::slot_findText);
    menu->addAction(tr("Show File in Explorer"), this, &QsciDisplayWindow::slot_showFileInExplorer);
    menu->addAction(tr("Save As ..."), this, &QsciDisplayWindow::sign_saveAsFile);
    // popup returns at once, with the menu still open, so the menu must outlive this call. The
    // actions made above belong to the menu and go with it.
    menu->popup(event->globalPos());
}

// Copies the selection as plain text. Within one row it is taken as it stands; over several rows
// the filler and padding rows are dropped. A selection from the middle of row 1 to the middle of
// row 3, with row 2 a filler, gives the end of row 1 followed by the start of row 3.
void QsciDisplayWindow::on_copy()
{
    const QPair<long, long> selection = getSelection();
    const long firstLine = execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selection.first));
    const long lastLine = execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selection.second));
    if (firstLine == lastLine) {
        QApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
        return;
    }
    // Row by row, so that lines ending in CR alone are rows too.
    QByteArray kept;
    for (long line = firstLine; line <= lastLine; ++line) {
        if (execute(SCI_MARKERGET, static_cast<unsigned long>(line)) & kFillerOrPaddingMask)
            continue;
        // The maximum cuts the first row at the start of the selection; later rows begin at their
        // own start.
        const long start = qMax(selection.first, execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
        const long end = qMin(selection.second, line == lastLine
                                                    ? selection.second
                                                    : execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)));
        kept += rawBytes(start, end);
    }
    // A filler row at the end leaves the line end of the row before it behind.
    if (execute(SCI_MARKERGET, static_cast<unsigned long>(lastLine)) & kFillerOrPaddingMask)
        kept.chop(lineEndBytes(kept.constData(), kept.size()));
    QApplication::clipboard()->setText(utf8ToText(kept.constData(), kept.size()), QClipboard::Clipboard);
}

void QsciDisplayWindow::inputMethodEvent(QInputMethodEvent* event)
{
    // Text still being composed is not passed to the editor. The committed text arrives with an
    // empty preedit string and takes the normal way.
    if (!event->preeditString().isEmpty()) {
        event->ignore();
        return;
    }
    QsciScintillaExt::inputMethodEvent(event);
}

void QsciDisplayWindow::slot_findText()
{
    // Unless the pane offers its own find window, the search is left to whoever listens to
    // sign_find. Otherwise one window is made on first use and kept, and opening it again sets the
    // search back to the start of the text.
    if (!isShowFindItem) {
        emit sign_find(true);
        return;
    }
    if (!textFindWin) {
        textFindWin = new TextFind(direction, nullptr);
        connect(textFindWin, &TextFind::signFindFile, this, &QsciDisplayWindow::slot_FindTextWithPara);
    }
    textFindWin->activateWindow();
    textFindWin->showNormal();
    findPos = 0;
}

// Searches from findPos, backwards for direction 0 and forwards for 1; other values are ignored. A
// backward search has its target end before its start, which Scintilla takes as the direction. On
// a miss findPos stays, so the next try begins at the same place.
void QsciDisplayWindow::slot_FindTextWithPara(int direction, QString text)
{
    if (direction != 0 && direction != 1)
        return;
    QByteArray bytes = text.toUtf8();
    const long length = execute(SCI_GETLENGTH);
    if (length == 0)
        return;
    const long from = findPos;
    const long to = direction == 0 ? 0 : length;
    const long found = searchInTarget(bytes, static_cast<unsigned long>(from), static_cast<unsigned long>(to));
    if (found < 0) {
        QMessageBox::information(this, tr("Not Find"), direction == 0 ? tr("Not Find Prev!") : tr("Not Find Next!"));
        if (textFindWin)
            textFindWin->activateWindow();
        return;
    }
    // Positions count bytes, so the size of the UTF-8 form is added: a 3-byte match at 10 lets the
    // next forward search begin at 13.
    findPos = int(direction == 0 ? found - 1 : found + bytes.size());
    // SCI_GOTOPOS scrolls the match into view but drops the selection, so the selection is set
    // after it.
    execute(SCI_GOTOPOS, static_cast<unsigned long>(found));
    execute(SCI_SETSELECTION, static_cast<unsigned long>(found), found + bytes.size());
}

void QsciDisplayWindow::slot_showFileInExplorer()
{
    showFileInExplorer(filePath);
}

// Hands the text of each row to be saved to callback, without its line end and together with the
// record's m_lineEnd. For rows a, filler, b with three records it is called with a and then b. It
// returns false if a row past the records holds text; that test comes before the first call, so
// nothing has been handed over by then. With no list or an empty text it returns true without a
// call.
bool QsciDisplayWindow::travEveryBlockToSave(const std::function<void(QString&, int)>& callback,
                                             QList<BlockUserData*>* lines)
{
    if (!lines)
        return true;
    const long length = execute(SCI_GETLENGTH);
    if (length == 0)
        return true;
    // The rows are cut from this copy but their positions are asked from the editor, so callback
    // must not change the pane's text.
    const QByteArray all = rawBytes(0, length);
    const long rows = execute(SCI_GETLINECOUNT);
    const int records = lines->size();
    // A row past the records is the padding row or the empty last row; any
    // other one would be dropped by the save.
    for (long row = records; row < rows; ++row) {
        const long start = execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
        const long end = row + 1 < rows ? execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(row + 1)) : length;
        const bool padding = execute(SCI_MARKERGET, static_cast<unsigned long>(row)) & (1 << MARKER_PADDING);
        if (!padding && end - start > lineEndBytes(all.constData() + start, int(end - start)))
            return false;
    }
    // Records beyond the last row have no text to go with and are passed over.
    const long count = qMin<long>(rows, records);
    for (long row = 0; row < count; ++row) {
        const BlockUserData* record = lines->at(int(row));
        if (!record || record->m_status == 3)
            continue;
        const long start = execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
        const long end = row + 1 < rows ? execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(row + 1)) : length;
        const char* bytes = all.constData() + start;
        const int size = int(end - start);
        QString text = utf8ToText(bytes, size - lineEndBytes(bytes, size));
        callback(text, record->m_lineEnd);
    }
    return true;
}
