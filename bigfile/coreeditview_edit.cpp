// Editing a quick-text document across its blocks: insertion at the caret,
// one-character deletions, deletion of ranges over many blocks, and the
// splits, merges and removals of blocks they lead to. Every change is an
// undoable command on one block's text; a change of the block structure
// clears the undo stack.
#include "bigfile/coreeditview.h"

#include "bigfile/coreeditmode.h"
#include "files/blocklocker.h"

#include <QReadWriteLock>
#include <QScrollBar>
#include <QtDebug>

namespace {

// Strict document order: the block decides first, then the row, then the column. Equal positions
// give false both ways round, so deleteRange swaps its ends only when they are really reversed.
bool after(const CharPostion_& x, const CharPostion_& y)
{
    if (x.block != y.block)
        return x.block > y.block;
    if (x.row != y.row)
        return x.row > y.row;
    return x.column > y.column;
}

// Characters that end a row's text and go together: CR LF or a surrogate pair.
int lastUnitLength(const QString& text)
{
    const int n = text.size();
    // Removing one half of either pair would leave a lone CR or LF or a broken UTF-16 character,
    // so the two count as one unit: "ab\r\n" gives 2, "ab" gives 1.
    if (n >= 2 && ((text.at(n - 2) == QLatin1Char('\r') && text.at(n - 1) == QLatin1Char('\n'))
                   || (text.at(n - 2).isHighSurrogate() && text.at(n - 1).isLowSurrogate())))
        return 2;
    // An empty row gives 0, so a caller that subtracts this from the row's length never gets a
    // negative column.
    return n > 0 ? 1 : 0;
}

} // namespace

// Text may change only in a document that is not in big-file mode, while the view is not busy and
// no save is under way. Insertion, the one-character deletions and deleteRange ask this before
// they touch a block's text.
bool CoreEditView::editable() const
{
    return m_model && m_model->lock && !m_model->bigFile && !m_busy
           && m_model->saveState == CoreEditMode::SAVE_IDLE;
}

// True means the operation is refused and the message has already been sent, so the caller just
// returns. Only readOnly() is tested here; editable() is a separate check that refuses silently.
bool CoreEditView::refuseWhenReadOnly()
{
    if (!readOnly())
        return false;
    emit s_showMsg(tr("The ReadOnly document does not allow this operation."), 3000);
    return true;
}

// Turns a row and column into a character offset inside the block, or -1 when they do not fit the
// rows. With rows of 5 and 3 characters, row 1 column 2 gives 5 + 2 = 7. A column equal to the
// row's length is accepted and gives the same offset as column 0 of the next row.
int CoreEditView::getAbsolutePositionFromCache(const QList<ManualLine_>* rows, int row, int column) const
{
    if (!rows)
        return -1;
    // An empty block has a single position, so the row and column are ignored.
    if (rows->isEmpty())
        return 0;
    if (row < 0 || row > rows->size())
        return -1;
    // One row past the last stands for the end of the block. The column is ignored and the result
    // is the full length, 8 for rows of 5 and 3.
    if (row == rows->size())
        return rowsBeforeLength(*rows, row);
    if (column < 0 || column > rows->at(row).length)
        return -1;
    return rowsBeforeLength(*rows, row) + column;
}

// The offset counts from the start of the caret's block, not of the document. With dropCache the
// cached rows are discarded first, so the result does not rest on rows that an edit has outdated.
int CoreEditView::getCursorAbsolutePosition(bool dropCache)
{
    if (m_cursor.block < 0)
        return -1;
    if (dropCache)
        invalidateCacheBlock(m_cursor.block);
    return getAbsolutePositionFromCache(rowsOf(m_cursor.block), m_cursor.row, m_cursor.column);
}

// Inserts the text as its own undo group, then repairs the wrapping, the caret and the row
// numbers. False means that nothing was inserted.
bool CoreEditView::addLargeTextAtCorrentPos(const QString& text)
{
    if (text.isEmpty() || !editable() || m_cursor.row < 0 || m_cursor.block < 0)
        return false;
    // Noted before the edit, because textChanged is emitted only for the step from unmodified to
    // modified.
    const bool wasModified = m_model->modified;
    m_model->startNewGroup();
    const int block = m_cursor.block;
    // This has to be computed before the insertion, since afterwards the rows no longer match the
    // text. The caret then belongs at position + text.size(): 3 characters put in at offset 10
    // leave it at 13.
    const int position = getAbsolutePositionFromCache(rowsOf(block), m_cursor.row, m_cursor.column);
    if (!insertTextAtCurrentCursorPos(text))
        return false;

    const QString* blockText = m_model->getBlockContent(block, false)->text.load();
    // A block that has outgrown maxBlockChars is split. If it is still small enough, or the split
    // fails, the other branch wraps it again in place and the undo history survives.
    if (blockText && blockText->size() > m_model->maxBlockChars && splitBlock(block)) {
        updateCursorAfterSplit(block, position + text.size());
        // The pieces are new blocks: the commands before them no longer fit.
        m_model->clearUndoStack();
    } else {
        // The rows from before the insertion go first, so that placing the caret and updating the
        // block infos work on the new text.
        invalidateCacheBlock(block);
        updateCursorAfterSplit(block, position + text.size());
        adjustInfoWhenBlockChange(block, nullptr, true);
    }
    viewport()->update();
    update();
    if (m_cursor.block >= 0 && m_cursor.block < m_blockInfos.size())
        ensureLineInVirsualArea(m_blockInfos.at(m_cursor.block).firstRow + m_cursor.row);
    if (!wasModified)
        emit textChanged();
    return true;
}

// Changes the text only; the caret, the cached rows and the block infos are left to the caller.
// All checks come before the undo command, so a refusal leaves the block as it was.
bool CoreEditView::insertTextAtCurrentCursorPos(const QString& text)
{
    const int block = m_cursor.block;
    if (!m_model || block < 0 || block >= m_model->blockNum())
        return false;
    QList<ManualLine_>* rows = rowsOf(block);
    if (!rows)
        return false;
    int offset = 0;
    // Without rows the offset stays 0 whatever the caret says, which lets text go into an empty
    // block.
    if (!rows->isEmpty()) {
        if (m_cursor.row < 0 || m_cursor.row > rows->size())
            return false;
        if (m_cursor.row < rows->size()
            && (m_cursor.column < 0 || m_cursor.column > rows->at(m_cursor.row).length))
            return false;
        offset = getAbsolutePositionFromCache(rows, m_cursor.row, m_cursor.column);
        if (offset < 0)
            return false;
    }
    CoreBlockIndex_* record = m_model->getBlockContent(block, true);
    if (!record || !record->text.load())
        return false;
    m_model->insertTextWithUndo(block, offset, text);
    return true;
}

void CoreEditView::delCharBack()
{
    if (refuseWhenReadOnly() || !editable())
        return;
    // A selection takes precedence over the single character before the caret. Its ends may be in
    // either order, as deleteRange sorts them.
    if (m_selection.isEmpty()) {
        deleteOneCharAtCurrentPosBackward();
        return;
    }
    m_model->startNewGroup();
    deleteRange({m_selection.startRow, m_selection.startColumn, m_selection.startBlock, m_selection.endRow,
                 m_selection.endColumn, m_selection.endBlock},
                nullptr);
}

// Works out the range of the one unit before the caret and leaves the text, the blocks and the new
// caret to deleteRange.
bool CoreEditView::deleteOneCharAtCurrentPosBackward()
{
    const int r = m_cursor.row, c = m_cursor.column, b = m_cursor.block;
    if (r < 0 || b < 0 || !editable())
        return false;
    QList<ManualLine_>* rows = rowsOf(b);
    if (!rows || rows->isEmpty())
        return false;
    m_model->startNewGroup();
    const int n = rows->size();
    Range_ range;
    if (r < n) {
        const QString& t = rows->at(r).text;
        // For "ab\r\n" column 4 gives start 2 and end 4. A caret between CR and LF, at column 3,
        // gives the same range because the LF after it is taken too.
        if (c >= 1) {
            int start = c - 1, end = c;
            if (t.at(c - 1) == QLatin1Char('\n') && c > 1 && t.at(c - 2) == QLatin1Char('\r'))
                start = c - 2;
            else if (t.at(c - 1) == QLatin1Char('\r') && c < t.size() && t.at(c) == QLatin1Char('\n'))
                end = c + 1;
            else if (t.at(c - 1).isLowSurrogate() && c > 1 && t.at(c - 2).isHighSurrogate())
                start = c - 2;
            range = {r, start, b, r, end, b};
        } else if (r > 0) {
            // At column 0 the unit to remove is the end of the row above. If that row ends with a
            // line break the two lines join; if it was merely wrapped, its last character goes.
            const ManualLine_& previous = rows->at(r - 1);
            range = {r - 1, previous.length - lastUnitLength(previous.text), b, r, 0, b};
        } else if (b > 0) {
            QList<ManualLine_>* above = rowsOf(b - 1);
            if (!above || above->isEmpty())
                return false;
            // The range ends at the very start of the caret's block, which yields an empty piece
            // there, so only the block above loses text.
            const ManualLine_& last = above->last();
            range = {above->size() - 1, last.length - lastUnitLength(last.text), b - 1, 0, 0, b};
        } else {
            return false;
        }
    } else if (r == n && c == 0) {
        // The caret stands after the last row, so the unit that ends that row is removed.
        const ManualLine_& last = rows->last();
        range = {n - 1, last.length - lastUnitLength(last.text), b, n, 0, b};
    } else {
        return false;
    }
    return deleteRange(range, nullptr);
}

bool CoreEditView::deleteOneCharAtCurrentPosForward()
{
    const int r = m_cursor.row, b = m_cursor.block;
    if (r < 0 || b < 0 || !editable())
        return false;
    QList<ManualLine_>* rows = rowsOf(b);
    if (!rows || rows->isEmpty() || r >= rows->size())
        return false;
    // A column beyond the row counts as the row's end, and the deletion then takes the first unit
    // of the next row.
    const int c = qMin(m_cursor.column, rows->at(r).length);
    int er = 0, ec = 0, eb = 0;
    // With nothing after the caret this stops before a new undo group is started.
    if (!calcForwardDeleteEndPos(r, c, b, er, ec, eb))
        return false;
    m_model->startNewGroup();
    return deleteRange({r, c, b, er, ec, eb}, nullptr);
}

// Finds the position just after the one unit that follows the given place. The three outputs count
// only when it returns true; false means that nothing follows or that the rows could not be had.
bool CoreEditView::calcForwardDeleteEndPos(int row, int column, int block, int& endRow, int& endColumn,
                                           int& endBlock)
{
    if (block < 0 || row < 0)
        return false;
    QList<ManualLine_>* rows = rowsOf(block);
    if (!rows || rows->isEmpty() || row >= rows->size())
        return false;
    const QString& t = rows->at(row).text;
    const int n = t.size();
    auto nextBlockRows = [&]() -> QList<ManualLine_>* {
        return m_model && block + 1 < m_model->blockNum() ? rowsOf(block + 1) : nullptr;
    };
    auto unitAtStart = [](const QString& s) {
        return s.startsWith(QLatin1String("\r\n"))
                       || (s.size() >= 2 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate())
                   ? 2
                   : 1;
    };
    endBlock = block;
    if (column < n) {
        endRow = row;
        endColumn = column + 1;
        if (t.at(column) == QLatin1Char('\r')) {
            if (column + 1 < n && t.at(column + 1) == QLatin1Char('\n')) {
                endColumn = column + 2;
            } else if (column == n - 1) {
                // The LF of this CR may begin the next row or the next block.
                if (row + 1 < rows->size()) {
                    if (rows->at(row + 1).text.startsWith(QLatin1Char('\n'))) {
                        endRow = row + 1;
                        endColumn = 1;
                    }
                } else if (QList<ManualLine_>* next = nextBlockRows()) {
                    if (!next->isEmpty() && next->first().text.startsWith(QLatin1Char('\n'))) {
                        endRow = 0;
                        endColumn = 1;
                        endBlock = block + 1;
                    }
                }
            }
        } else if (t.at(column).isHighSurrogate() && column + 1 < n && t.at(column + 1).isLowSurrogate()) {
            endColumn = column + 2;
        }
        return true;
    }
    // Reached when the column is at or past the row's end. That place holds no character of its
    // own, so the next row's first unit goes: with "abc" wrapped before "def", column 3 ends at
    // column 1 of the next row.
    if (row + 1 < rows->size()) {
        endRow = row + 1;
        endColumn = unitAtStart(rows->at(row + 1).text);
        return true;
    }
    QList<ManualLine_>* next = nextBlockRows();
    if (!next || next->isEmpty())
        return false;
    endRow = 0;
    endColumn = unitAtStart(next->first().text);
    endBlock = block + 1;
    return true;
}

// Both ends are looked up in startBlock, so the range must lie in one block. piece.block doubles
// as the success flag: it stays -1 until the offsets are known.
void CoreEditView::cmpSingleRangeToBlockRange(const Range_& range, BlockRange_& piece)
{
    piece.block = -1;
    QList<ManualLine_>* rows = rowsOf(range.startBlock);
    if (!rows)
        return;
    if (range.endRow > rows->size())
        return;
    piece.start = getAbsolutePositionFromCache(rows, qMin(range.startRow, rows->size()), range.startColumn);
    piece.end = range.endRow == rows->size() ? rowsBeforeLength(*rows, rows->size()) + range.endColumn
                                             : rowsBeforeLength(*rows, range.endRow) + range.endColumn;
    if (rows->isEmpty())
        piece.start = piece.end = 0;
    piece.block = range.startBlock;
}

// Cuts a range at the block borders: the first block from the start position to its end, the
// blocks between in full, the last from 0 to the end position. With blocks of 100 characters,
// offset 90 of block 1 to offset 5 of block 3 gives 90 to 100, 0 to 100 and 0 to 5.
void CoreEditView::cmpRangeToMultiBlockRange(const Range_& range, QList<BlockRange_>& pieces)
{
    pieces.clear();
    for (int b = range.startBlock; b <= range.endBlock; ++b) {
        CoreBlockIndex_* record = getBlockContent(b);
        const QString* text = record ? record->text.load() : nullptr;
        if (!text)
            continue;
        BlockRange_ piece{b, 0, int(text->size())};
        if (b == range.startBlock || b == range.endBlock) {
            QList<ManualLine_>* rows = rowsOf(b);
            if (!rows)
                continue;
            if (b == range.startBlock)
                piece.start = getAbsolutePositionFromCache(rows, range.startRow, range.startColumn);
            if (b == range.endBlock)
                piece.end = getAbsolutePositionFromCache(rows, range.endRow, range.endColumn);
        }
        // Empty pieces and those with an offset of -1 are dropped, so the first piece in the list
        // may belong to a later block than the range's start.
        if (piece.start >= 0 && piece.end > piece.start)
            pieces.append(piece);
    }
}

// Removes one piece through an undo command and reports whether the block has any text left. Rows,
// caret and block structure are deleteRange's task.
bool CoreEditView::deleteInSingleBlock(const BlockRange_& piece, QString* deletedText, bool& emptied)
{
    CoreBlockIndex_* record = getBlockContent(piece.block);
    const QString* text = record ? record->text.load() : nullptr;
    if (!text) {
        qWarning() << "块不存在:" << piece.block;
        return false;
    }
    // The piece is half-open: end is not deleted and may equal the text length. An empty piece is
    // refused.
    if (!(0 <= piece.start && piece.start < piece.end && piece.end <= text->size())) {
        qWarning() << "删除位置无效: block" << piece.block << "[" << piece.start << "," << piece.end << ")"
                   << "block length:" << text->size();
        return false;
    }
    // Copied before the command takes the characters out; the same copy serves the command and the
    // caller.
    const QString removed = text->mid(piece.start, piece.end - piece.start);
    if (deletedText)
        deletedText->append(removed);
    m_model->pushUndoCommand(new DeleteTextCommand(m_model, piece.block, piece.start, removed));
    // Loaded from the record again, because the pointer in text was taken before the command.
    emptied = record->text.load()->isEmpty();
    return true;
}

// The steps build on each other: the range is cut into pieces per block, the pieces are deleted,
// emptied blocks go and small ones merge, the wrapping and row numbers are repaired, and only then
// is the caret placed. deletedText gets the removed text in document order.
bool CoreEditView::deleteRange(const Range_& range, QString* deletedText)
{
    CharPostion_ e0{range.startRow, range.startColumn, range.startBlock};
    CharPostion_ e1{range.endRow, range.endColumn, range.endBlock};
    if (after(e0, e1))
        std::swap(e0, e1);
    // An empty range counts as success, even in a document that cannot be edited.
    if (e0.row == e1.row && e0.column == e1.column && e0.block == e1.block)
        return true;
    if (!editable())
        return false;
    if (deletedText)
        deletedText->clear();
    const bool wasModified = m_model->modified;
    const int valueBefore = verticalScrollBar()->value();

    QList<BlockRange_> pieces;
    const Range_ ordered{e0.row, e0.column, e0.block, e1.row, e1.column, e1.block};
    if (e0.block == e1.block) {
        BlockRange_ piece;
        cmpSingleRangeToBlockRange(ordered, piece);
        if (piece.block >= 0 && piece.end > piece.start)
            pieces.append(piece);
    } else {
        cmpRangeToMultiBlockRange(ordered, pieces);
    }
    if (pieces.isEmpty())
        return false;

    const int firstBlock = pieces.first().block;
    bool ok = true, structural = false, firstRemoved = false;
    int firstMergedOffset = -1;
    // Going from the last piece to the first keeps the block numbers of the remaining pieces
    // valid: when block 5 goes, only the blocks after it are renumbered.
    for (int k = pieces.size() - 1; k >= 0; --k) {
        const BlockRange_& piece = pieces.at(k);
        QString part;
        bool emptied = false;
        if (!deleteInSingleBlock(piece, deletedText ? &part : nullptr, emptied)) {
            ok = false;
            break;
        }
        // Pieces go from the last to the first: each one's text goes in front.
        if (deletedText)
            deletedText->prepend(part);
        if (emptied && m_model->blockNum() > 0) {
            removeBlockFromCache(piece.block);
            structural = true;
            // Their text is gone from the document: no command may keep it.
            m_model->clearUndoStack();
            if (k == 0)
                firstRemoved = true;
            continue;
        }
        invalidateCacheBlock(piece.block);
        QList<ManualLine_>* rows = loadBlockToCache(piece.block);
        // The last block is left out because it has no next block to merge into. The slots are
        // emptied before the merge, so none keeps rows under a block number that is about to
        // change.
        if (rows && rows->size() <= kSmallBlockRows && piece.block != m_model->getLastBlockId()) {
            ++m_preloadPara->generation;
            emptySlotsFrom(piece.block);
            if (m_model->mergerBlockToNextBlock(piece.block) == 0) {
                removeBlockFromCache(piece.block);
                structural = true;
                m_model->clearUndoStack();
                if (k == 0) {
                    // The text kept before the deletion still leads the merged block, so its
                    // offset holds: after deleting 40 to 60 the caret goes to offset 40.
                    firstMergedOffset = piece.start;
                    break;
                }
            }
        }
    }
    if (structural)
        m_model->clearUndoStack();
    if (!ok) {
        if (structural)
            initLineViewInfo();
        viewport()->update();
        return false;
    }

    int a = firstBlock;
    // A document keeps at least one block. When the last one goes, an empty block with a default
    // info entry takes its place and fills the current slot.
    if (m_model->blockNum() == 0) {
        {
            SpinWriteLocker locker(m_blockInfoLock);
            m_blockInfos.clear();
            m_blockInfos.append(VirtualBlockLineViewInfo_());
        }
        m_model->initEmptyBlock();
        m_prev.clear();
        m_next.clear();
        m_cur.clear();
        fillSlot(m_cur, 0, loadBlockToCache(0));
        m_cur.firstRow = 0;
        m_cur.rowCount = 0;
        a = 0;
    } else if (pieces.size() > 1 || structural) {
        // If the first block was removed, its number now names its follower, so the repair starts
        // one block earlier: at 2 when block 3 went. If autoAdJustBlockInfo has done the next
        // block as well, the later update starts from that one.
        a = qBound(0, firstRemoved ? e0.block - 1 : e0.block, m_model->getLastBlockId());
        if (autoAdJustBlockInfo(a, 2) == 2)
            a = a + 1;
    }
    if (m_topBlock >= m_model->blockNum())
        m_topBlock = m_model->getLastBlockId();

    CharPostion_ caret{0, 0, 0};
    if (firstRemoved) {
        // The caret goes to where the lost text began, the end of the block before. If there is
        // none it stays at the start of the document.
        if (firstBlock > 0)
            cmpCursorBlockTailPos(firstBlock - 1, caret);
    } else if (firstMergedOffset >= 0) {
        // The block's text now begins the block that took its place.
        caret = setCursorPositionInBlock(firstBlock, firstMergedOffset);
    } else {
        // The start of the range still exists, but the new rows may be fewer or shorter. A column
        // past the row's end carries over: column 12 in a row now 10 long becomes column 2 of the
        // next row.
        caret = e0;
        QList<ManualLine_>* rows = rowsOf(caret.block);
        if (rows && !rows->isEmpty()) {
            if (caret.row >= rows->size())
                caret.row = rows->size() - 1;
            const int length = rows->at(caret.row).length;
            if (caret.column > length) {
                if (caret.row + 1 < rows->size()) {
                    caret.column = qMin(caret.column - length, rows->at(caret.row + 1).length);
                    ++caret.row;
                } else {
                    caret.column = length;
                }
            }
        } else {
            caret.row = caret.column = 0;
        }
    }

    adjustInfoWhenBlockChange(qBound(0, a, m_model->getLastBlockId()), nullptr, true);
    // Repairing several blocks can move the scroll bar, so its old value is put back, limited to
    // the new maximum.
    if (pieces.size() > 1)
        verticalScrollBar()->setValue(qMin(valueBefore, verticalScrollBar()->maximum()));
    // This may move the caret on to the next block, so it has to run before the caret and anchor
    // are stored.
    adjustCursorPositionIfAtBlockEnd(caret);
    m_cursor = m_anchor = caret;
    m_selection.clear();
    viewport()->update();
    if (m_cursor.block >= 0 && m_cursor.block < m_blockInfos.size())
        ensureLineInVirsualArea(m_blockInfos.at(m_cursor.block).firstRow + m_cursor.row);
    emitCursorPosition();
    if (!wasModified)
        emit textChanged();
    return true;
}

// Loads the rows of a block again and, with a mode above 1, those of the block after it. The
// result says how far it got: 0 for nothing, 1 for this block, 2 for both.
int CoreEditView::autoAdJustBlockInfo(int block, int mode)
{
    if (!m_model || block < 0 || block >= m_model->blockNum())
        return 0;
    // Slots of this block and later ones borrow rows that are about to go.
    QList<QPair<RowSlot*, int>> held;
    for (RowSlot* slot : {&m_prev, &m_cur, &m_next})
        if (slot->block >= block) {
            // Each slot's block number is noted so that the loop at the end can fill the same slot
            // again.
            held.append({slot, slot->block});
            slot->clear();
        }
    dropWorkerRows(block);
    QList<ManualLine_>* rows = loadBlockToCache(block);
    int result = 0;
    if (rows) {
        result = 1;
        if (mode > 1 && block + 1 < m_model->blockNum() && !rows->isEmpty() && block + 1 < m_blockInfos.size()) {
            dropWorkerRows(block + 1);
            {
                SpinWriteLocker locker(m_blockInfoLock);
                VirtualBlockLineViewInfo_& next = m_blockInfos[block + 1];
                next.firstLine = rows->last().fileLine + (rows->last().endsLine() ? 1 : 0);
                next.firstRow = m_blockInfos.at(block).firstRow + m_blockInfos.at(block).rowCount;
            }
            loadBlockToCache(block + 1);
            result = 2;
        }
    }
    for (const auto& h : held)
        if (h.second < m_model->blockNum())
            fillSlot(*h.first, h.second, loadBlockToCache(h.second));
    return result;
}

// The reverse of getAbsolutePositionFromCache: turns an offset and a length into row and column
// positions. With rows of 5 and 3 characters, start 4 and length 2 give row 0 column 4 to row 1
// column 1. A start that lies in no row returns the default range.
Range_ CoreEditView::cmpRangeInBlock(int block, int start, int length)
{
    Range_ none;
    QList<ManualLine_>* rows = block >= 0 && m_model && block < m_model->blockNum() ? rowsOf(block) : nullptr;
    if (!rows || start < 0)
        return none;
    const int total = rowsBeforeLength(*rows, rows->size());
    auto find = [&](int offset, int& row, int& column) {
        if (offset == 0) {
            row = column = 0;
            return true;
        }
        for (int i = 0; i < rows->size(); ++i) {
            const ManualLine_& r = rows->at(i);
            // The row's end is excluded, so an offset on a border belongs to the row that begins
            // there.
            if (r.start <= offset && offset < r.start + r.length) {
                row = i;
                column = offset - r.start;
                return true;
            }
        }
        return false;
    };
    Range_ range;
    range.startBlock = range.endBlock = block;
    if (!find(start, range.startRow, range.startColumn))
        return none;
    const int end = start + length;
    if (end == total && end > 0) {
        // The end of the block: the position after its last row.
        range.endRow = rows->size();
        range.endColumn = 0;
        return range;
    }
    if (find(end, range.endRow, range.endColumn))
        return range;
    if (end > total && block + 1 < m_model->blockNum()) {
        // What is left over continues in the next block: with 8 characters here and an end of 11,
        // the range ends at offset 3 of that block.
        const Range_ next = cmpRangeInBlock(block + 1, 0, end - total);
        range.endRow = next.endRow;
        range.endColumn = next.endColumn;
        range.endBlock = next.endBlock;
        return range;
    }
    range.endRow = rows->size();
    range.endColumn = 0;
    return range;
}
