// Editing in the text compare window: every edit of a pane is kept for its
// re-compare and for the undo, and the rows around it are compared again and
// put back into both panes at once, with their records, styles, markers,
// blocks and line numbers. The pull-open shares the splice of the new rows.
#include "compare/text/comparewin.h"

#include "compare/panes/mediatordisplay.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/command.h"
#include "compare/text/comparewin_p.h"
#include "compare/text/modifyrecords.h"
#include "compare/text/recompareregion.h"
#include "ui_comparewin.h"

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {

// Keeps the aligned comparison up to date while a pane is edited. Each Scintilla notification goes
// through recordEdit, which queues the edit and an undo command; slot_doCmpAfterEdit later takes
// the queue, and doCmpAfterEdit compares the region around it again, splices the result into both
// panes and renews the blocks. Throughout, record i, pane row i and the same row of the other side
// have to match. The commands of one step share m_operIndex. After an undo, the RowSpan of each
// side tells autoAdjustLineUserData and autoAdjustMargins which rows to renew.
long lineStart(const QsciDisplayWindow* p, long row)
{
    return p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
}

int lineEndLength(const QByteArray& row)
{
    // CR LF is tested first, since such a row also ends in LF and would otherwise count as 1.
    if (row.endsWith("\r\n"))
        return 2;
    return row.endsWith('\n') || row.endsWith('\r') ? 1 : 0;
}

// The line-end kind of a row's bytes, as the records keep it.
int lineEndKind(const QByteArray& row)
{
    // The kinds are 1 for LF, 2 for CR LF, 3 for a lone CR and 0 for no line end; CR LF has to be
    // tested before LF.
    if (row.endsWith("\r\n"))
        return 2;
    if (row.endsWith('\n'))
        return 1;
    return row.endsWith('\r') ? 3 : 0;
}

bool isFiller(const BlockUserData* r)
{
    return r->m_status == ROW_FILLER;
}

// Joined lines keep the markers of all of them, so a row may hold a marker
// many times: the row's markers are set again without it, each once.
void dropMarker(QsciDisplayWindow* p, int row, int marker)
{
    const auto line = static_cast<unsigned long>(row);
    const long mask = p->execute(QsciScintillaBase::SCI_MARKERGET, line);
    if (!(mask & (1L << marker)))
        return;
    // -1 takes all markers off the row, repeated ones included; the mask then brings the others
    // back once each.
    p->execute(QsciScintillaBase::SCI_MARKERDELETE, line, -1);
    p->execute(QsciScintillaBase::SCI_MARKERADDSET, line, mask & ~(1L << marker));
}

} // namespace

// Returns the list itself, so that callers can add to it and empty it. The entries belong to the
// list until doCmpAfterEdit deletes them.
QList<ModifyRecords_*>& CompareWin::pendingEdits(PX_DIRECTION side)
{
    return side == PX_LEFT ? m_leftModifyRecords : m_rightModifyRecords;
}

void CompareWin::slot_left_SCN_MODIFIED(int position, int modificationType, const char* text, int length,
                                        int linesAdded, int, int, int, int, int)
{
    recordEdit(PX_LEFT, position, modificationType, text, length, linesAdded);
}

void CompareWin::slot_right_SCN_MODIFIED(int position, int modificationType, const char* text, int length,
                                         int linesAdded, int, int, int, int, int)
{
    recordEdit(PX_RIGHT, position, modificationType, text, length, linesAdded);
}

// Runs before a deletion, while the rows and their markers can still be told apart, and leaves its
// verdict in m_joinedRow and m_joinedIsLine for the notification after it. A deletion inside one
// row leaves -1, which means nothing to correct.
void CompareWin::judgeJoinedRow(PX_DIRECTION side, int position, int length)
{
    QsciDisplayWindow* p = pane(side);
    const long first = p->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long last = p->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length));
    m_joinedRow[side] = -1;
    if (last == first)
        return;
    // The row keeps what is left of the first row and of the last one; it is
    // a line when either part comes from a line.
    const long mask = (1L << MARKER_FILLER) | (1L << MARKER_PADDING);
    // The first row leaves something only if the deletion starts behind its beginning. When the
    // line end of an untouched filler row is deleted, nothing of it is left, so head is false.
    const bool head = position > lineStart(p, first)
                      && !(p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(first)) & mask);
    // In that case the row below stays whole and tail is true if it is a line: the joined row then
    // counts as a line and not as a filler.
    const bool tail = position + length < rowStartOrEnd(p, last + 1)
                      && !(p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(last)) & mask);
    m_joinedRow[side] = int(first);
    m_joinedIsLine[side] = head || tail;
}

// Handles the notifications before and after a change. With a skip count other than zero the
// change is neither judged nor recorded, which keeps programmatic changes out of the queue and the
// undo list.
void CompareWin::recordEdit(PX_DIRECTION side, int position, int type, const char* text, int length, int linesAdded)
{
    const qint32 skip = side == PX_LEFT ? m_leftSkipModify : m_rightSkipModify;
    QsciDisplayWindow* p = pane(side);
    // Joined rows keep the markers of all of them: a filler row joined to a
    // line would make the line a filler row.
    if ((type & QsciScintillaBase::SC_MOD_BEFOREDELETE) && skip == 0)
        judgeJoinedRow(side, position, length);
    if ((type & QsciScintillaBase::SC_MOD_DELETETEXT) && m_joinedRow[side] >= 0) {
        const int row = m_joinedRow[side];
        // Reset at once, so the verdict holds for this one deletion.
        m_joinedRow[side] = -1;
        if (m_joinedIsLine[side]) {
            dropMarker(p, row, MARKER_FILLER);
            dropMarker(p, row, MARKER_PADDING);
        } else if (!(p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(row)) & (1L << MARKER_FILLER))) {
            // Neither part came from a line, so the row has to be a filler, even if it only had
            // the padding marker.
            p->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(row), MARKER_FILLER);
        }
    }
    // Scintilla also reports style and marker changes here; just inserted and deleted text goes
    // on.
    const int kind = type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT);
    if (kind == 0 || !text || skip != 0)
        return;
    auto* pending = new ModifyRecords_;
    pending->position = position;
    pending->type = kind;
    pending->length = length;
    pending->linesAdded = linesAdded;
    pending->inPaste = p->isInPasteStatus();
    // Looked up after the change: for a deletion over several rows this is the row that is left.
    pending->line = int(p->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    pendingEdits(side).append(pending);

    auto* undo = new ModifyOperRecords;
    undo->side = side;
    undo->position = position;
    undo->type = kind;
    undo->length = length;
    undo->linesAdded = linesAdded;
    // A copy of its own, as Scintilla's pointer holds only during the notification; the explicit
    // length keeps NUL bytes.
    undo->text = QByteArray(text, length);
    auto* command = new EditCommand(this);
    command->m_side = side;
    command->addRecord(undo);
    // The same index that doCmpAfterEdit gives to its commands before it raises it, so the edit
    // and its re-alignment form one group.
    command->setOperIndex(m_operIndex);
    m_undoCommands.append(command);

    // Text typed past the end of the side's text is its new end.
    long& end = m_realEnd[side];
    // With the end at 100, 5 bytes inserted at 40 move it to 105, and at 120 to 125. Deleting 10
    // bytes at 40 moves it to 90, deleting 95 to 110 moves it to 95, and a deletion wholly behind
    // it changes nothing.
    if (kind == QsciScintillaBase::SC_MOD_INSERTTEXT)
        end = position <= end ? end + length : position + length;
    else if (position + length <= end)
        end -= length;
    else if (position < end)
        end = position;

    emit sendModify(side, kind, pending->inPaste);
    // The icon is synced only when the side turns from saved to modified, not with each key.
    if (!needSave(side)) {
        needSave(side) = true;
        syncNeedSaveIcon();
    }
}

// Aligns the queued edits again and then brings scrolling, row numbers and the difference display
// up to date. When it returns early the edits stay queued for a later call.
void CompareWin::slot_doCmpAfterEdit(int side)
{
    // A close, a running comparison or a re-compare in progress (a message box
    // of the orderly stop turns the event loop) leave nothing to re-align here.
    if (m_closing || m_isBusy || m_inRecompare || !m_leftExternBlockInfo || !m_rightExternBlockInfo)
        return;
    {
        // The guard lives for this block alone: it covers the changes the re-compare makes to the
        // panes and ends before the display is refreshed.
        EditSignalsOff off(this);
        m_inRecompare = true;
        doCmpAfterEdit(PX_DIRECTION(side));
        m_inRecompare = false;
    }
    // Checked again because doCmpAfterEdit may itself have asked for the stop.
    if (m_closing)
        return;
    // The panes keep their own history only so that their edits tell the
    // deleted text; nothing takes it back, so it does not grow.
    ui->leftSrc->execute(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    ui->rightSrc->execute(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    asyncVerticalScrollValue(PX_DIRECTION(side));
    // Nothing to number again when the queued re-compare found its edits taken already.
    if (m_recomparedRows[0] != -1)
        refreshRowNumbers(std::max(m_recomparedRows[0], -1), m_recomparedRows[1], m_recomparedRows[2]);
    // -1 means that no numbering is outstanding. A -2 from doCmpAfterEdit has been raised to -1
    // for the call above, which makes refreshRowNumbers number all rows.
    m_recomparedRows[0] = -1;
    ui->leftSrc->viewport()->update();
    ui->rightSrc->viewport()->update();
    ui->statusBar->showMessage(tr("current has %1 differents").arg(m_leftNoEqualBlocks.size()));
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

// One call empties the queues of both sides, so after the left side there is often nothing left to
// do for the right. Closing and reloading use this to work on rows that are already aligned.
void CompareWin::runPendingRecompares()
{
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        if (!pendingEdits(side).isEmpty())
            slot_doCmpAfterEdit(side);
}

// Finds the region touched by the pending edits of both sides, compares its rows afresh and
// replaces them in both panes, then evens the row counts and renews the blocks. s is the side with
// the edit, o the other one. With no pending edits on s it does nothing.
void CompareWin::doCmpAfterEdit(PX_DIRECTION s)
{
    const PX_DIRECTION o = PX_DIRECTION(1 - s);
    QList<ModifyRecords_*>& edits = pendingEdits(s);
    if (edits.isEmpty())
        return;
    QList<ModifyRecords_*>& otherEdits = pendingEdits(o);
    QList<BlockUserData*>* sList = records(s);
    QsciDisplayWindow* sPane = pane(s);
    QsciDisplayWindow* oPane = pane(o);
    const int f = sList->size();
    const long anchor = anchorEdit(edits)->position;
    const int anchorRow = int(sPane->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(anchor)));
    // The region takes in the other side's edits too, which is why both queues can be emptied
    // further down.
    const RecompareRegion region = recompareRegion(edits, otherEdits, anchorRow, f);
    const int g = region.first;

    SideSplice sides[2];
    SideSplice& sNew = sides[s];
    SideSplice& oNew = sides[o];
    QVector<BlockNode_> sNodes, oNodes;
    // The edited side is passed as the left one, even if it is the right pane; the node lists and
    // the taken rows keep to s and o in the same way.
    outputMultiLineCompareResult(g, region.newRows, region.extraRows, g, region.otherRows, sPane, oPane, sNodes, oNodes,
                                 &sNew.taken, &oNew.taken);
    // Has to come before rows are made from the nodes, so that a joined pair of rows is dropped on
    // both sides.
    filterCompareResult(sNodes, oNodes);
    QVector<int> statuses;
    getCompareUnqealPos(sNodes, sNew.texts, sNew.made, sNew.ranges, statuses);
    getCompareUnqealPos(oNodes, oNew.texts, oNew.made, oNew.ranges, statuses);
    sNew.side = s;
    oNew.side = o;
    sNew.first = oNew.first = g;
    sNew.rowsNow = region.newRows + region.extraRows;
    oNew.rowsNow = region.otherRows;
    // No more records can go than exist from g on: with 100 records, g at 98 and 5 old rows, it is
    // 2.
    sNew.oldRecords = oNew.oldRecords = std::min(region.oldRows, std::max(f - g, 0));

    // Both sides' pending edits are taken by this region.
    qDeleteAll(edits);
    edits.clear();
    qDeleteAll(otherEdits);
    otherEdits.clear();
    // Row i must face row i. With different numbers of new rows that cannot hold, so the window is
    // stopped before a pane or record has been touched.
    if (sNew.made.size() != oNew.made.size()) {
        requestOrderlyStop();
        return;
    }

    auto* rowsUndo = new UserDataCommand(this);
    rowsUndo->setOperIndex(m_operIndex);
    insertUserDataCommand(rowsUndo);
    const int n = sNew.made.size();
    // Both splices get s as the command side: the change in the other pane also belongs to the
    // edit made in s.
    spliceSide(sNew, rowsUndo, s);
    spliceSide(oNew, rowsUndo, s);

    if (!evenRowCounts())
        return;
    // Reads the statuses of both sides, so it has to follow both splices.
    reblockRows(g, sNew.oldRecords, n);
    // Two re-compares before one refresh: counted afresh.
    m_recomparedRows[0] = m_recomparedRows[0] == -1 ? g : -2;
    // Old and new row counts, kept for the numbering that slot_doCmpAfterEdit does later.
    m_recomparedRows[1] = sNew.oldRecords;
    m_recomparedRows[2] = n;
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        findRealEnd(side);
    // Raised last, so that all commands made above carry the index of the edit that caused them.
    ++m_operIndex;
}

// Replaces the rows of one side in a fixed order: old markers and records go, the text is
// exchanged, styles and markers are set, and the new records take their places. The removed
// records move to the undo record, the new ones to the side's list, and the undo gets copies of
// those. Record numbers after the splice are shifted last, followed by a check of the line ends.
void CompareWin::spliceSide(SideSplice& splice, UserDataCommand* rowsUndo, int commandSide)
{
    const PX_DIRECTION side = splice.side;
    QsciDisplayWindow* p = pane(side);
    QList<BlockUserData*>* list = records(side);
    const int first = splice.first;
    const long paneRows = p->execute(QsciScintillaBase::SCI_GETLINECOUNT);
    // The region may reach past the last row, so the count is limited to rows the pane has.
    const int rowsNow = int(std::min<long>(splice.rowsNow, std::max<long>(paneRows - first, 0)));

    // The replaced rows' starts, and which lines end past the side's text:
    // their line ends are borrowed from the filler rows after them.
    QVector<long> starts;
    // One entry more than there are rows: with 3 rows, the fourth position is the end of the last
    // one.
    for (int r = 0; r <= rowsNow; ++r)
        starts.append(rowStartOrEnd(p, first + r));
    const long from = starts.first();
    const long to = starts.last();
    const QByteArray old = p->rawBytes(from, to);
    QVector<bool> borrows;
    for (int k = 0; k < splice.taken.size(); ++k) {
        const int r = splice.taken[k] - first;
        const int ending = lineEndLength(old.mid(int(starts[r] - from), int(starts[r + 1] - starts[r])));
        // Suppose the side's text ends at 40 without a line end and the row's bytes end at 41 with
        // an LF: 41 - 1 is not below 40, so the LF is borrowed. Such a line is recorded below
        // without a line end.
        borrows.append(ending > 0 && starts[r + 1] - ending >= m_realEnd[side]);
    }

    // Done before the text changes, so that no old marker moves to another line.
    for (int r = first + rowsNow - 1; r >= first; --r)
        p->execute(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(r), -1);
    auto* removed = new UserDataOperRecords(side, UserDataOperRecords::REMOVED);
    // The index stays at first, because each removal brings the next record there.
    for (int r = 0; r < splice.oldRecords && first < list->size(); ++r)
        removed->records.append(list->takeAt(first));
    rowsUndo->addRecord(removed);

    // The new text; a filler row after a row that ends in a lone CR is a CR,
    // or the two would make one CR LF line end.
    QByteArray text;
    QVector<long> newStarts;
    // The byte in front of the range counts as well, as the first new row may be a filler that
    // follows a lone CR.
    char before = from > 0 ? char(p->execute(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(from - 1))) : 0;
    for (int k = 0; k < splice.made.size(); ++k) {
        newStarts.append(text.size());
        if (isFiller(splice.made[k]))
            text += before == '\r' ? '\r' : '\n';
        else
            text += splice.texts.at(k).toUtf8();
        if (!text.isEmpty())
            before = text.back();
    }
    // The end of the last row, needed for the limit newStarts[k + 1] below.
    newStarts.append(text.size());
    // With the same text the pane is not touched and no replace command is made; styles, markers
    // and records are renewed all the same.
    if (text != old) {
        // Positions in a line that stays go with it; in a filler row, to the
        // row that now stands there.
        QVector<int> lineOfRow(rowsNow, -1);
        // lineOfRow leads from an old row to its line and madeOfLine from the line to its new row,
        // so a position finds its line again even if fillers were added or dropped above it.
        for (int k = 0; k < splice.taken.size(); ++k)
            lineOfRow[splice.taken[k] - first] = k;
        QVector<int> madeOfLine;
        for (int k = 0; k < splice.made.size(); ++k)
            if (!isFiller(splice.made[k]))
                madeOfLine.append(k);
        const int rowsMade = splice.made.size();
        auto inside = [&, from, to](long pos) -> long {
            if (pos >= to)
                return from + text.size();
            // The last start not above pos. With starts 100, 110, 125 and pos 112, upper_bound
            // gives index 2, so the row is 1 and the offset in it 2.
            const int r = int(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
            const int line = r >= 0 && r < rowsNow ? lineOfRow[r] : -1;
            if (line >= 0 && line < madeOfLine.size()) {
                const int k = madeOfLine[line];
                // If that line now starts 30 bytes into the new text, position 112 becomes 100 +
                // 30 + 2 = 132. The minimum keeps it from running past the end of the line's new
                // row.
                return from + std::min(newStarts[k] + (pos - starts[r]), newStarts[k + 1]);
            }
            return from + newStarts[std::min(std::max(r, 0), rowsMade)];
        };
        replaceRowsForUndo(side, from, to, text, commandSide, inside);
    }
    // The whole range first gets the style of equal text, then the differences are drawn over it;
    // in the other order they would be wiped out.
    p->execute(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0);
    p->execute(QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(text.size()), STYLE_EQUAL_TEXT);
    styleRanges(p, splice.ranges, from);

    auto* inserted = new UserDataOperRecords(side, UserDataOperRecords::INSERTED);
    int line = 0;
    for (int k = 0; k < splice.made.size(); ++k) {
        BlockUserData* r = splice.made[k];
        r->m_row = first + k;
        list->insert(first + k, r);
        // The line counter moves on only for rows that are not fillers, since borrows has one
        // entry per line and none for fillers.
        if (!isFiller(r) && line < borrows.size() && borrows[line++])
            r->m_lineEnd = 0;
        markRow(p, first + k, r->m_status);
    }
    // Copied after row number and borrowed line end are set, so the undo keeps these values too.
    for (BlockUserData* r : qAsConst(splice.made))
        inserted->records.append(new BlockUserData(*r));
    rowsUndo->addRecord(inserted);
    const int n = splice.made.size();
    // The side's list holds these records now, so the splice lets go of them.
    splice.made.clear();
    const int next = first + n;
    // If 3 records at row 10 gave way to 5, the next one is at index 15 but still says 13, so all
    // from there on are raised by 2. When the first one fits, the walk over the rest is spared.
    if (next < list->size() && list->at(next)->m_row != next)
        shiftRows(list, next, next - list->at(next)->m_row);
    settleLineEnds(side, first, n, rowsUndo);
}

// Notes old and new text together with the range, then makes the change. The record names the pane
// that changes; the command names the side whose edit caused it, and the two may differ.
void CompareWin::replaceRowsForUndo(PX_DIRECTION side, long start, long end, const QByteArray& text,
                                    int commandSide, const std::function<long(long)>& mapInside)
{
    auto* record = new ReplaceOperRecords;
    record->side = side;
    record->start = int(start);
    record->end = int(end);
    // Has to be read before replaceRows, which removes this text.
    record->oldText = pane(side)->rawBytes(start, end);
    record->newText = text;
    auto* command = new ReplaceCommand(this);
    command->m_side = commandSide;
    command->addRecord(record);
    command->setOperIndex(m_operIndex);
    m_undoCommands.append(command);
    replaceRows(side, start, end, text, mapInside);
}

// Exchanges the bytes from start to end and tells the pane where positions in the range go.
// Without mapInside they go to start.
void CompareWin::replaceRows(PX_DIRECTION side, long start, long end, const QByteArray& text,
                             const std::function<long(long)>& mapInside)
{
    QsciDisplayWindow* p = pane(side);
    // The rows that begin inside the range get their markers afresh from the
    // caller. The row after it keeps its own, put back once the range is
    // replaced: the component deletes before it inserts, and the lines the
    // deletion removes leave their markers on a line above, even one before
    // the range when a CR there meets an LF after it for that moment.
    long afterRow = -1;
    long afterMarkers = 0;
    for (long row = p->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));; ++row) {
        const long at = lineStart(p, row);
        if (at < 0 || at > end)
            break;
        // The row that begins exactly at the end is not part of the range; its mask is noted
        // before its markers are taken off with the others.
        if (at == end) {
            afterRow = row;
            afterMarkers = p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(row));
        }
        if (at >= start)
            p->execute(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(row), -1);
        if (at == end)
            break;
    }
    const long newEnd = start + text.size();
    p->replaceRange(start, end, [&](const std::vector<long>& positions, QByteArray* out, std::vector<long>* mapped) {
        *out = text;
        // A position at or behind the old end goes to the end of the new text, so the caret is not
        // left in the middle of a changed row.
        for (long pos : positions)
            mapped->push_back(pos >= end ? newEnd : mapInside ? mapInside(pos) : start);
        return true;
    });
    // An empty last row after the range is gone when the new text has no line end.
    const long row = p->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(newEnd));
    // A row has to begin exactly at the new end. If it does not, the following row has merged into
    // the last new one, which must not get its markers.
    if (afterRow >= 0 && afterMarkers != 0 && lineStart(p, row) == newEnd)
        p->execute(QsciScintillaBase::SCI_MARKERADDSET, static_cast<unsigned long>(row), afterMarkers);
}

// Puts the command in front of all commands of the current step. With indexes 4, 5, 5 in the list
// and the current one at 5, it is inserted at place 1, ahead of the edits that were recorded while
// typing.
void CompareWin::insertUserDataCommand(UserDataCommand* command)
{
    int at = m_undoCommands.size();
    while (at > 0 && m_undoCommands.at(at - 1)->getOperIndex() == m_operIndex)
        --at;
    m_undoCommands.insert(at, command);
}

// Leaves the row with exactly one of the three status markers, set once. Arrow, bar and padding
// markers stay, and an unknown status changes nothing.
void CompareWin::markRow(QsciDisplayWindow* target, int row, int status)
{
    int keep = 0;
    switch (status) {
    case ROW_EQUAL:
        keep = MARKER_EQUAL;
        break;
    case ROW_UNEQUAL:
        keep = MARKER_UNEQUAL;
        break;
    case ROW_FILLER:
        keep = MARKER_FILLER;
        break;
    default:
        return;
    }
    for (int marker : {MARKER_FILLER, MARKER_UNEQUAL, MARKER_EQUAL})
        if (marker != keep)
            dropMarker(target, row, marker);
    // Scintilla keeps count of repeated markers, so a row that already has this one is not given
    // it again.
    if (!(target->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(row)) & (1L << keep)))
        target->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(row), keep);
}

// Adds delta, which may be negative, to the row number of each record from the given index to the
// end.
void CompareWin::shiftRows(QList<BlockUserData*>* list, int from, int delta)
{
    if (delta == 0)
        return;
    // Every record is an allocation of its own: the walk over a million of
    // them waits on memory, and goes faster in slices on several threads.
    constexpr int kSlice = 1 << 14;
    // Holds the first index of each slice: 40000 records from 0 give 0, 16384 and 32768.
    QVector<int> slices;
    for (int i = std::max(from, 0); i < list->size(); i += kSlice)
        slices.append(i);
    auto shift = [list, delta](int start) {
        const int end = std::min(start + kSlice, int(list->size()));
        for (int i = start; i < end; ++i)
            list->at(i)->m_row += delta;
    };
    // The slices do not overlap, so no two threads change one record, and blockingMap returns only
    // when all are done. A single slice runs on the calling thread.
    if (slices.size() > 1)
        QtConcurrent::blockingMap(slices, shift);
    else if (!slices.isEmpty())
        shift(slices.first());
}

// Renews the blocks just around the changed rows, so an edit in a large comparison need not walk
// all of them. The record lists already hold the new rows, while the blocks still have the old row
// numbers.
void CompareWin::reblockRows(int first, int oldCount, int newCount)
{
    QList<noequalblock_>& left = m_leftNoEqualBlocks;
    QList<noequalblock_>& right = m_rightNoEqualBlocks;
    QList<BlockUserData*>* lRecords = m_leftExternBlockInfo;
    QList<BlockUserData*>* rRecords = m_rightExternBlockInfo;
    // The searches below need sorted blocks that are joined as far as possible and paired lists;
    // where that is not given, everything is rebuilt.
    if (!m_blocksMaximal || left.size() != right.size() || lRecords->size() != rRecords->size()) {
        rebuildBlocks();
        return;
    }
    const int delta = newCount - oldCount;
    const int oldEnd = first + oldCount;
    auto endOf = [](const noequalblock_& b) { return b.startBlockNums + b.lineNums; };
    // The blocks that touch the changed rows may grow into them or merge across them.
    const int i0 = int(std::partition_point(left.begin(), left.end(),
                                            [&](const noequalblock_& b) { return endOf(b) < first; })
                       - left.begin());
    // i0 up to j0 are the blocks that overlap the changed rows or touch them. With first 10 and
    // oldEnd 12, a block of rows 8 and 9 is in, as is one that starts at 12, but not one that
    // starts at 13.
    const int j0 = int(std::partition_point(left.begin(), left.end(),
                                            [&](const noequalblock_& b) { return b.startBlockNums <= oldEnd; })
                       - left.begin());
    int spanStart = first;
    int spanEnd = oldEnd;
    if (i0 < j0) {
        spanStart = std::min(first, left.at(i0).startBlockNums);
        spanEnd = std::max(oldEnd, endOf(left.at(j0 - 1)));
    }
    // The end moves from old to new row numbers: 14 becomes 16 if two rows were added. The start
    // lies at or before the change and stays.
    spanEnd = std::min(spanEnd + delta, int(lRecords->size()));
    spanStart = std::min(spanStart, spanEnd);

    // Maximal runs of rows whose statuses on both sides stay the same.
    QList<noequalblock_> newLeft, newRight;
    for (int row = spanStart; row < spanEnd; ++row) {
        const int ls = lRecords->at(row)->m_status;
        const int rs = rRecords->at(row)->m_status;
        // A row belongs to a block only if it differs on both sides, so an equal status on either
        // side ends the run.
        if ((ls != ROW_UNEQUAL && ls != ROW_FILLER) || (rs != ROW_UNEQUAL && rs != ROW_FILLER))
            continue;
        if (!newLeft.isEmpty() && endOf(newLeft.last()) == row && newLeft.last().type == ls
            && newRight.last().type == rs) {
            ++newLeft.last().lineNums;
            ++newRight.last().lineNums;
            continue;
        }
        noequalblock_ l;
        l.startBlockNums = row;
        l.type = ls;
        // The partner block has the same start and length and differs in its type alone, which
        // keeps the two lists paired.
        noequalblock_ r = l;
        r.type = rs;
        newLeft.append(l);
        newRight.append(r);
    }
    // The new blocks take the place of the erased ones at i0, so both lists stay sorted by row.
    left.erase(left.begin() + i0, left.begin() + j0);
    right.erase(right.begin() + i0, right.begin() + j0);
    for (int k = 0; k < newLeft.size(); ++k) {
        left.insert(i0 + k, newLeft.at(k));
        right.insert(i0 + k, newRight.at(k));
    }
    // Blocks behind the change keep their length and move by the difference in rows.
    for (int k = i0 + newLeft.size(); k < left.size() && delta != 0; ++k) {
        left[k].startBlockNums += delta;
        right[k].startBlockNums += delta;
    }

    // Margins of the rows in the span: arrows and bars of the blocks there only.
    for (int row = spanStart; row < spanEnd; ++row) {
        // Clears what createMargins or an earlier call stored, since a row in the span may no
        // longer belong to a block.
        lRecords->at(row)->setParam(0, 0);
        rRecords->at(row)->setParam(0, 0);
        for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc}) {
            dropMarker(p, row, MARKER_BLOCK_ARROW);
            dropMarker(p, row, MARKER_BLOCK_BAR);
        }
    }
    // Same scheme as in createMargins: in a block of 4 the rows store 4, 3, 2 and 1, the first as
    // kind 1 and the others as kind 2.
    for (const noequalblock_& b : qAsConst(newLeft)) {
        for (int k = 0; k < b.lineNums; ++k) {
            const int row = b.startBlockNums + k;
            const int kind = k == 0 ? 1 : 2;
            lRecords->at(row)->setParam(kind, b.lineNums - k);
            rRecords->at(row)->setParam(kind, b.lineNums - k);
            for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
                p->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(row),
                           k == 0 ? MARKER_BLOCK_ARROW : MARKER_BLOCK_BAR);
        }
    }
    // As a full rebuild of the blocks tells it.
    ui->statusBar->showMessage(tr("has %1 differents").arg(left.size()));
}

// Makes blocks and margins from the records of the whole comparison. On failure it has already
// asked for the stop, so callers may ignore the result.
bool CompareWin::rebuildBlocks()
{
    createNonEqualBlock(m_leftExternBlockInfo, m_rightExternBlockInfo, m_leftNoEqualBlocks, m_rightNoEqualBlocks);
    megreUnEqualBlock();
    // The merge has joined all it can, so the next edit may use the local way in reblockRows.
    m_blocksMaximal = true;
    bool made = true;
    ui->leftSrc->batchDecorations([&] {
        ui->rightSrc->batchDecorations([&] {
            cleanMargins(PX_LEFT);
            cleanMargins(PX_RIGHT);
            made = createMargins(m_leftExternBlockInfo, m_rightExternBlockInfo);
        });
    });
    if (!made)
        requestOrderlyStop();
    return made;
}

// A negative first row numbers both panes completely; otherwise only the change from oldCount to
// newCount rows at first is passed on.
void CompareWin::refreshRowNumbers(int first, int oldCount, int newCount)
{
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        if (first < 0)
            pane(side)->refreshTextLine(records(side));
        else
            pane(side)->refreshTextLine(records(side), first, oldCount, newCount);
    }
}

// Finds the byte position where the side's own text ends, without the filler rows at the bottom.
// If the record of the last line has no line end although the pane shows one, that one is borrowed
// and not counted. A side made of fillers alone ends at 0.
void CompareWin::findRealEnd(PX_DIRECTION side)
{
    long& end = m_realEnd[side];
    end = 0;
    QList<BlockUserData*>* list = records(side);
    if (!list)
        return;
    int last = list->size() - 1;
    while (last >= 0 && isFiller(list->at(last)))
        --last;
    if (last < 0)
        return;
    QsciDisplayWindow* p = pane(side);
    const long start = std::max(lineStart(p, last), 0L);
    end = rowStartOrEnd(p, last + 1);
    // Two bytes suffice for the longest line end; the maximum keeps the read inside the row.
    if (list->at(last)->m_lineEnd == 0)
        end -= lineEndLength(p->rawBytes(std::max(start, end - 2), end));
}

// Compares the line ends noted in the records with the bytes in the pane, for the given rows and
// the nearest line before them. A null log gets a command only once a record outside the rows has
// to change.
void CompareWin::settleLineEnds(PX_DIRECTION side, int first, int count, UserDataCommand*& log)
{
    QList<BlockUserData*>* list = records(side);
    int last = list->size() - 1;
    while (last >= 0 && isFiller(list->at(last)))
        --last;
    int from = std::min(first, list->size()) - 1;
    while (from >= 0 && isFiller(list->at(from)))
        --from;
    // With no line in front, the check starts at row 0; the fillers there are passed over.
    from = std::max(from, 0);
    const int to = std::min(first + count, list->size());
    QsciDisplayWindow* p = pane(side);
    for (int i = from; i < to; ++i) {
        const BlockUserData* r = list->at(i);
        // The last line may show a line end that is only borrowed from the filler below, so its 0
        // stays.
        if (isFiller(r) || (i == last && r->m_lineEnd == 0))
            continue;
        const long start = lineStart(p, i);
        const long end = rowStartOrEnd(p, i + 1);
        const int kind = lineEndKind(p->rawBytes(std::max(start, end - 2), end));
        // An edit right after a CR may have split or made the CR LF of the line before.
        if (kind == r->m_lineEnd || (r->m_lineEnd != 0 && i < first - 1))
            continue;
        if (i >= first) {
            list->at(i)->m_lineEnd = kind;
            continue;
        }
        // Outside the rows of the operation: the record is swapped for a
        // changed copy, and the undo swaps it back.
        if (!log) {
            log = new UserDataCommand(this);
            log->setOperIndex(m_operIndex);
            insertUserDataCommand(log);
        }
        auto* changed = new BlockUserData(*list->at(i));
        changed->m_lineEnd = kind;
        auto* removed = new UserDataOperRecords(side, UserDataOperRecords::REMOVED);
        // The old record moves to the undo and is not deleted. The undo gets a copy of the changed
        // one, as the list holds the other.
        removed->records.append(list->at(i));
        auto* inserted = new UserDataOperRecords(side, UserDataOperRecords::INSERTED);
        inserted->records.append(new BlockUserData(*changed));
        (*list)[i] = changed;
        log->addRecord(removed);
        log->addRecord(inserted);
    }
}

// setLastBlockFormat changes the panes directly, without an undo command. So the text behind the
// last record is read before and after it, and any difference becomes a replace command of the
// current step.
bool CompareWin::evenRowCounts()
{
    long from[2];
    QByteArray tail[2];
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        QsciDisplayWindow* p = pane(side);
        // If the last record's row has no line end, this is the end of the text: the tail is empty
        // before and "\n" after a padding row was added.
        from[side] = rowStartOrEnd(p, records(side)->size());
        tail[side] = p->rawBytes(from[side], p->execute(QsciScintillaBase::SCI_GETLENGTH));
    }
    if (!setLastBlockFormat(m_leftExternBlockInfo, m_rightExternBlockInfo)) {
        requestOrderlyStop();
        return false;
    }
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        QsciDisplayWindow* p = pane(side);
        const QByteArray now = p->rawBytes(from[side], p->execute(QsciScintillaBase::SCI_GETLENGTH));
        if (now == tail[side])
            continue;
        auto* record = new ReplaceOperRecords;
        record->side = side;
        record->start = int(from[side]);
        // The range is measured with the old tail, as it describes the text before the change.
        record->end = int(from[side] + tail[side].size());
        record->oldText = tail[side];
        record->newText = now;
        auto* command = new ReplaceCommand(this);
        command->addRecord(record);
        command->setOperIndex(m_operIndex);
        m_undoCommands.append(command);
    }
    return true;
}

// Closes the window once the running calls have returned to the event loop. m_closing is set at
// once, so no further re-compare starts until then, and a second request does nothing.
void CompareWin::requestOrderlyStop()
{
    if (m_closing)
        return;
    m_closing = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Gives the mediator the scroll value of the edited side when the panes have drifted apart after a
// splice.
void CompareWin::asyncVerticalScrollValue(PX_DIRECTION side)
{
    const int left = ui->leftSrc->getCurVerticalScrollValue();
    const int right = ui->rightSrc->getCurVerticalScrollValue();
    if (left == right || !m_mediator)
        return;
    if (side == PX_RIGHT)
        m_mediator->setRightScrollValue(right);
    else
        m_mediator->setLeftScrollValue(left);
}

// Draws the character differences of rows that already face each other, with the same row numbers
// in both panes. Rows are compared in pairs and not aligned again, so text and records stay as
// they are.
void CompareWin::signLineNoEqualText(int firstRow, int count)
{
    if (count < 1)
        return;
    QVector<BlockNode_> nodes[2];
    cmpLineOneByOne(count, firstRow, firstRow, ui->leftSrc, ui->rightSrc, nullptr, nullptr, nodes[PX_LEFT],
                    nodes[PX_RIGHT]);
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        QVector<UnequalCharsPosInfo_> ranges = rowUnequalRanges(nodes[side]);
        QsciDisplayWindow* p = pane(side);
        // The ranges of all rows count from the start of firstRow, so this one base fits them all.
        const long base = rowStartOrEnd(p, firstRow);
        const long end = rowStartOrEnd(p, firstRow + count);
        // What the rows showed before goes: their differences are drawn afresh.
        p->execute(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(base), 0);
        p->execute(QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(end - base), STYLE_EQUAL_TEXT);
        styleRanges(p, ranges, base);
    }
}

// Brings row numbers and status markers back in line with the records after an undo. It has to run
// before autoAdjustMargins, which resets the spans read here.
void CompareWin::autoAdjustLineUserData(PX_DIRECTION side)
{
    QList<BlockUserData*>* list = records(side);
    if (!list)
        return;
    // Goes up from the bottom and stops at the first number that fits, so a change low in the list
    // costs little.
    for (int i = list->size() - 1; i >= 0 && list->at(i)->m_row != i; --i)
        list->at(i)->m_row = i;
    QsciDisplayWindow* p = pane(side);
    const RowSpan& span = m_undoSpan[side];
    // An empty span gives no hint where to look, so the whole pane is marked again. That also
    // wipes arrows and bars; autoAdjustMargins rebuilds them, as it takes an empty span for a full
    // rebuild.
    if (span.empty()) {
        p->batchDecorations([&] {
            clearMarker(side);
            setMarker(side, list);
        });
        return;
    }
    for (int row = span.lo; row < std::min(span.hi, int(list->size())); ++row)
        markRow(p, row, list->at(row)->m_status);
}

// The local way needs a span on both sides and the same change in row count, since reblockRows
// works with one old and one new count for both.
void CompareWin::autoAdjustMargins()
{
    const RowSpan& l = m_undoSpan[PX_LEFT];
    const RowSpan& r = m_undoSpan[PX_RIGHT];
    if (l.empty() || r.empty() || l.delta != r.delta) {
        rebuildBlocks();
    } else {
        const int lo = std::min(l.lo, r.lo);
        const int hi = std::max(l.hi, r.hi);
        // hi counts in new rows, so the old count is hi less delta less lo: with lo 10, hi 18 and
        // delta 3, 5 old rows became 8.
        reblockRows(lo, hi - l.delta - lo, hi - lo);
    }
    // Emptied so that the next undo starts with spans of its own.
    m_undoSpan[PX_LEFT] = RowSpan();
    m_undoSpan[PX_RIGHT] = RowSpan();
}

// Widens the span until it also covers the given rows, in the row numbers that hold at this
// moment; a count of 0 just takes in the place.
void CompareWin::RowSpan::touch(int row, int count)
{
    if (empty()) {
        lo = row;
        hi = row + count;
        return;
    }
    lo = std::min(lo, row);
    hi = std::max(hi, row + count);
}

// First moves the span to the row numbers after the removal. From 10..20, removing 5 rows at 12
// leaves 10..15; removing 3 rows at 2 gives 7..17 and then 2..17, as the place of the removal is
// taken in.
void CompareWin::RowSpan::removed(int row, int count)
{
    if (!empty()) {
        lo = lo >= row + count ? lo - count : std::min(lo, row);
        hi = hi >= row + count ? hi - count : std::min(hi, row);
    }
    touch(row, 0);
    delta -= count;
}

// Rows put in at 12 widen 10..20 to 10..24 if there are 4 of them. Put in at 10, they first move
// the span to 14..24, and touch brings its start back to 10.
void CompareWin::RowSpan::inserted(int row, int count)
{
    if (!empty()) {
        if (lo >= row)
            lo += count;
        // An insertion exactly at the end does not move the end here; touch then extends it by the
        // new rows.
        if (hi > row)
            hi += count;
    }
    touch(row, count);
    delta += count;
}
