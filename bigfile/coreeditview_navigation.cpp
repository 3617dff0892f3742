// The quick-text view's navigation: rows brought into view, the caret centred,
// go to a file line or a found range; a block that grew too long is split; the
// file is read again in another encoding, or found changed on disk; the
// skin's colours; undo and redo.
#include "bigfile/coreeditview.h"

#include "bigfile/bigsave.h"
#include "bigfile/coreeditctl.h"
#include "bigfile/coreeditmode.h"
#include "files/blocklocker.h"
#include "langs/styleset.h"

#include <QReadWriteLock>
#include <QScrollBar>
#include <QThread>
#include <QtDebug>

// Moves the view and its caret around a document kept as numbered blocks. A position is a block, a
// row inside it and a column; adding the block record's firstRow to that row gives the document
// row the scroll bar counts in. Go-to, found ranges and undo work out such a position, put it in
// m_cursor and m_anchor, scroll to it and announce it with emitCursorPosition. Splitting and
// reloading change the block list itself, so they also drop cached rows and rebuild m_blockInfos,
// writing it under m_blockInfoLock.
void CoreEditView::ensureLineInVirsualArea(int row)
{
    if (row < 0 || m_topBlock < 0 || m_rowHeight <= 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    // A row past what the bar can reach needs the range recomputed first, because setValue clamps
    // to the current maximum.
    if (row >= bar->maximum() + bar->pageStep())
        autoAdjustVerticalScrollbar();
    const int value = bar->value();
    const int visible = viewport()->height() / m_rowHeight;
    // The last visible row already counts as out of view. With 30 visible rows and the bar at 100,
    // row 129 scrolls to 105, which leaves five rows below it.
    if (value < row && row - value >= (visible < 2 ? 0 : visible - 1)) {
        bar->setValue(visible < 2 ? row - 1 + 6 : row - visible + 6);
        viewport()->update();
    } else if (row < value) {
        // Keeps four rows of context above the target: row 50 puts the bar at 46, and rows 0 to 4
        // put it at 0.
        bar->setValue(row < 5 ? 0 : row - 4);
        viewport()->update();
    }
}

void CoreEditView::centerCurrentLineInVirsualArea()
{
    if (m_cursor.row < 0 || m_cursor.block < 0 || m_cursor.block >= m_blockInfos.size() || m_topBlock < 0
        || m_rowHeight <= 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int visible = qMax(1, viewport()->height() / m_rowHeight);
    const int row = m_blockInfos.at(m_cursor.block).firstRow + m_cursor.row;
    if (row >= bar->maximum() + bar->pageStep())
        autoAdjustVerticalScrollbar();
    // With 30 visible rows, document row 200 puts the bar at 185; rows near the start stop at 0.
    bar->setValue(qMax(0, row - visible / 2));
    viewport()->update();
}

void CoreEditView::gotoLine(int line, bool moveCursor)
{
    const int target = line < 2 ? 0 : line - 1;
    const int row = realLineNum2virsualLineNum(target);
    if (row < 0)
        return;
    // Scrolling happens even when the caret is to stay where it is.
    ensureLineInVirsualArea(row);
    if (moveCursor && cursorGoToPhysicalLine(target)) {
        m_selection.clear();
        viewport()->update();
        emitCursorPosition();
    }
}

bool CoreEditView::gotoAndSel(int block, int start, int end)
{
    CoreBlockIndex_* record = getBlockContent(block);
    if (!record || start < 0 || end < start || !record->text.load())
        return false;
    const Range_ range = cmpRangeInBlock(block, start, end - start);
    // A range whose ends coincide selects nothing, so it is refused before the caret or the
    // selection is touched.
    if (range.startRow == range.endRow && range.startColumn == range.endColumn && range.startBlock == range.endBlock)
        return false;
    // Caret and anchor both go to the end of the range; the selected extent itself is kept by
    // setSelRange.
    m_cursor = {range.endRow, range.endColumn, range.endBlock};
    m_anchor = m_cursor;
    setSelRange(range);
    centerCurrentLineInVirsualArea();
    viewport()->update();
    emitCursorPosition();
    return true;
}

// Splits a block longer than the model's blockStep into nearly equal pieces and gives each new
// piece its own row record. Returns false when the text is absent, short enough, or no cut
// succeeded.
bool CoreEditView::splitBlock(int block)
{
    CoreBlockIndex_* record = getBlockContent(block);
    if (!record || !record->text.load())
        return false;
    const QString& text = *record->text.load();
    const int length = text.size();
    const int step = m_model->blockStep;
    if (step >= length)
        return false;
    // Rounded up, so that the average piece fits the step: 2500 characters with a step of 1000
    // make 3 pieces of 833, cut at 833 and 1666, and the last takes the 834 left.
    const int pieces = (length + step - 1) / step;
    const int size = length / pieces;

    // Cut points from the front, each moved off a CR LF or a surrogate pair.
    QList<int> cuts;
    for (int k = 1; k < pieces; ++k) {
        int at = k * size;
        if (at > 0 && at < length
            && ((text.at(at - 1) == QLatin1Char('\r') && text.at(at) == QLatin1Char('\n'))
                || (text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate())))
            ++at;
        // Keeps the cuts strictly ascending and inside the text, so no piece is empty.
        if (at < length && (cuts.isEmpty() || at > cuts.last()))
            cuts.append(at);
    }
    int made = 0;
    // Cutting from the back leaves the front part in place, so the smaller offsets stay valid and
    // each new piece lands at block + 1.
    for (int k = cuts.size() - 1; k >= 0; --k) {
        if (!m_model->splitBlockAtPosition(block, cuts.at(k)))
            continue;
        ++made;
        SpinWriteLocker locker(m_blockInfoLock);
        VirtualBlockLineViewInfo_ info;
        info.firstRow = 0;
        // Placeholders that keep the records in step with the model's blocks; the real first line
        // and row are filled in below.
        info.firstLine = -1;
        info.lineCount = 0;
        info.estRowCount = -1;
        info.rowCount = 1;
        m_blockInfos.insert(block + 1, info);
    }
    if (made == 0)
        return false;
    ++m_preloadPara->generation;
    for (int b = block; b <= block + made; ++b) {
        for (RowSlot* slot : {&m_prev, &m_cur, &m_next})
            if (slot->holds(b))
                slot->clear();
        m_worker->unloadBlock(b);
    }
    // Later blocks kept their numbers in the records; their rows are keyed by
    // the old indexes.
    m_worker->deleteBlock(block + made + 1);
    emptySlotsFrom(block + made + 1);

    QList<ManualLine_>* rows = loadBlockToCache(block);
    for (int b = block + 1; b <= block + made; ++b) {
        const VirtualBlockLineViewInfo_ previous = m_blockInfos.at(b - 1);
        int firstLine = previous.firstLine;
        if (rows && !rows->isEmpty())
            firstLine = rows->last().fileLine + (rows->last().endsLine() ? 1 : 0);
        {
            SpinWriteLocker locker(m_blockInfoLock);
            m_blockInfos[b].firstLine = firstLine;
            m_blockInfos[b].firstRow = previous.firstRow + previous.rowCount;
        }
        rows = loadBlockToCache(b);
    }
    adjustInfoWhenBlockChange(block + made, rows, true);
    return true;
}

// Carries a caret offset, counted from the start of the block before the split, over to the piece
// that now holds it. With pieces of 833, 833 and 834 characters, 1700 becomes 867, then 34 in the
// third.
void CoreEditView::updateCursorAfterSplit(int block, int position)
{
    if (m_cursor.block != block)
        return;
    int b = block;
    for (; b < m_model->blockNum(); ++b) {
        const QString* text = getBlockContent(b)->text.load();
        const int length = text ? text->size() : 0;
        if (position < length)
            break;
        if (position == length) {
            QList<ManualLine_>* rows = rowsOf(b);
            // An offset exactly at the end of a piece moves to the start of the next one if the
            // piece ends a line; otherwise the caret stays behind its last character.
            if (!(rows && !rows->isEmpty() && rows->last().endsLine() && b + 1 < m_model->blockNum()))
                break;
        }
        position -= length;
    }
    if (b >= m_model->blockNum()) {
        b = m_model->getLastBlockId();
        const QString* text = getBlockContent(b)->text.load();
        position = text ? text->size() : 0;
    }
    setCursorPositionInBlock(b, position);
    m_anchor = m_cursor;
    emitCursorPosition();
}

void CoreEditView::showFileChange(const QString& text)
{
    BigSave::tellFileChanged(this, text);
}

bool CoreEditView::reloadWithEncode(CODE_ID code)
{
    if (!m_model || m_model->filePath.isEmpty()) {
        qWarning() << "文件路径为空，无法重新加载";
        return false;
    }
    // A copy, so the path outlasts the model's reset.
    const QString path = m_model->filePath;
    // The slots refer to rows obtained through the worker, so they are emptied before its cache
    // is.
    m_prev.clear();
    m_cur.clear();
    m_next.clear();
    // The worker decodes from the mapped file outside the model's lock: it
    // stops before the file is unmapped and starts again on the new index.
    m_preloadPara->stop = true;
    m_preloadThread->quit();
    m_preloadThread->wait();
    m_preloadPara->stop = false;
    ++m_preloadPara->generation;
    m_worker->clearCache();
    m_model->reInit();
    m_model->code = code;
    {
        SpinWriteLocker locker(m_blockInfoLock);
        m_blockInfos.clear();
    }
    const int result = m_model->loadFileDataWithIndex(path, m_ctl ? m_ctl->indexProgress() : nullptr);
    // Started again before the result is tested, so the worker runs after a failed load too.
    m_preloadThread->start(QThread::InheritPriority);
    if (result != 0) {
        qWarning() << "重新加载文件失败:" << result;
        return false;
    }
    // The document is the file again: nothing to undo, nothing to save.
    m_model->clearUndoStack();
    m_model->resetModifyedBlockId();
    m_model->modified = false;
    m_selection.clear();
    m_topBlock = 0;
    initLineViewInfo();
    m_cursor = {0, 0, 0};
    m_anchor = m_cursor;
    viewport()->update();
    verticalScrollBar()->setValue(0);
    emitCursorPosition();
    return true;
}

void CoreEditView::updateThemes()
{
    if (!StyleSet::s_global_style)
        return;
    QPalette palette = viewport()->palette();
    const QColor background = StyleSet::s_global_style[1].bgColor;
    // Set for the three groups, so the background stays the same when the view loses focus or is
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Window, background);
    }
    viewport()->setPalette(palette);
    viewport()->update();
}

bool CoreEditView::canUndo() const
{
    return m_model && m_model->canUndo();
}

bool CoreEditView::canRedo() const
{
    return m_model && m_model->canRedo();
}

void CoreEditView::undo()
{
    if (m_model && m_model->canUndo() && editable())
        afterUndoOrRedo(m_model->undo(), false);
}

void CoreEditView::redo()
{
    if (m_model && m_model->canRedo() && editable())
        afterUndoOrRedo(m_model->redo(), true);
}

// Brings row records, caret and scroll position in line with the text the model has just changed.
// The list of touched blocks is read first and reset afterwards, so the next step starts with an
// empty one.
void CoreEditView::afterUndoOrRedo(UndoCursor at, bool redone)
{
    // Undo lists the group's last block first, redo its first block first.
    const QList<int> touched = m_model->getModifiedBlockId();
    if (touched.size() == 1) {
        invalidateCacheBlock(touched.first());
        adjustInfoWhenBlockChange(touched.first(), nullptr, false);
    } else if (!touched.isEmpty()) {
        // For two neighbours both directions pick the later block: undo lists 8, 7 and takes the
        // first, redo lists 7, 8 and takes the second.
        const int block = redone ? touched.at(1) : touched.first();
        adjustInfoWhenBlockChange(autoAdJustBlockInfo(block, 2) == 2 ? block + 1 : block, nullptr, false);
    }
    m_model->resetModifyedBlockId();
    if (at.block < 0 || at.position < 0)
        return;
    // Without rows the offset can't be turned into a row and column, so the view is just
    // repainted.
    if (!rowsOf(at.block)) {
        viewport()->update();
        return;
    }
    CharPostion_ position = setCursorPositionInBlock(at.block, at.position);
    adjustCursorPositionIfAtBlockEnd(position);
    m_cursor = m_anchor = position;
    m_selection.clear();
    viewport()->update();
    if (m_cursor.block < m_blockInfos.size())
        ensureLineInVirsualArea(m_blockInfos.at(m_cursor.block).firstRow + m_cursor.row);
    emitCursorPosition();
}
