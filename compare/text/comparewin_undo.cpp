// The window's own undo: one click takes back every entry of the newest
// operation, newest first: texts, then row records, markers and blocks.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/command.h"
#include "compare/text/comparewin_p.h"
#include "ui_comparewin.h"

// Commands of one operation share an operation index and lie together at the end of the list. With
// the indexes 3, 4, 4 one click undoes both entries of 4, the last one first, and leaves 3 for the
// next click.
void CompareWin::slot_undoBt(bool)
{
    // Typed text still waiting for its re-compare must reach the records first, or the undo would
    // work on rows that do not match the pane.
    runPendingRecompares();
    if (m_undoCommands.isEmpty()) {
        ui->statusBar->showMessage(tr("no more undo operator!"));
        return;
    }
    {
        EditSignalsOff off(this);
        // undoUserData gathers here which rows the whole operation adds and removes, so both spans
        // start empty for each click.
        m_undoSpan[PX_LEFT] = m_undoSpan[PX_RIGHT] = RowSpan();
        const int index = m_undoCommands.last()->getOperIndex();
        while (!m_undoCommands.isEmpty() && m_undoCommands.last()->getOperIndex() == index) {
            // Taken off the list before it runs, the command belongs to this loop, which frees it
            // after its side has been read.
            Command* command = m_undoCommands.takeLast();
            command->undo();
            if (command->m_side == PX_LEFT || command->m_side == PX_RIGHT)
                needSave(PX_DIRECTION(command->m_side)) = true;
            delete command;
        }
        // Runs once for the whole operation: between two of its commands a side's text and its row
        // records may not match yet.
        if (!setLastBlockFormat(m_leftExternBlockInfo, m_rightExternBlockInfo))
            requestOrderlyStop();
        for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
            findRealEnd(side);
        ui->statusBar->showMessage(tr("current has %1 differents").arg(m_leftNoEqualBlocks.size()));
        refreshRowNumbers();
    }
    syncNeedSaveIcon();
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
    // The caret usually stays on its row, so no caret signal refreshes the
    // diff views: their text would still show the row before the undo.
    int line = 0, index = 0;
    // The right pane counts only if it has the focus; in every other case the left one supplies
    // the caret.
    pane(ui->rightSrc->hasFocus() ? PX_RIGHT : PX_LEFT)->getCursorPosition(&line, &index);
    on_updateDiffView(line, index);
}

// Type 1 was an insertion, so its bytes are deleted; type 2 was a deletion, so its text goes back
// in. Positions and lengths are in bytes and hold only because later edits have been undone
// before. An insertion of 3 bytes at 10 is undone by deleting bytes 10 to 12.
void CompareWin::undoEdit(ModifyOperRecords* record)
{
    QsciDisplayWindow* p = pane(PX_DIRECTION(record->side));
    if (record->type == 1) {
        p->execute(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(record->position), record->length);
    } else if (record->type == 2) {
        // Through the target, which takes a length: the text may hold NUL bytes.
        p->execute(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(record->position),
                   record->position);
        // The target is empty, so replacing it inserts the text without overwriting anything.
        p->execute(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(record->text.size()),
                   reinterpret_cast<long>(record->text.constData()));
    }
}

// The range to replace is as long as the new text, which is what the pane holds now. With start
// 100, 5 old bytes and 12 new ones, bytes 100 to 111 give way to the old 5; a position of 110
// becomes 105, one of 103 stays.
void CompareWin::undoReplace(ReplaceOperRecords* record)
{
    const long start = record->start;
    const long length = record->oldText.size();
    replaceRows(PX_DIRECTION(record->side), start, start + record->newText.size(), record->oldText,
                [start, length](long pos) { return std::min(pos, start + length); });
}

void CompareWin::undoUserData(UserDataOperRecords* record)
{
    QList<BlockUserData*>* list = records(PX_DIRECTION(record->side));
    if (!list)
        return;
    RowSpan& span = m_undoSpan[record->side];
    if (record->kind == UserDataOperRecords::REMOVED) {
        for (const BlockUserData* r : qAsConst(record->records)) {
            const int at = std::max(0, std::min(r->m_row, int(list->size())));
            // The list gets its own copy, because it frees its records independently of the
            // command that holds the originals. The row is first brought into the range 0 to size,
            // since inserting further out is not allowed.
            list->insert(at, new BlockUserData(*r));
            span.inserted(at, 1);
        }
        if (record->reMark && !record->records.isEmpty()) {
            const int row = record->records.first()->m_row;
            // Marking the differences compares rows of both sides, so it waits until both lists
            // are equally long.
            if (m_leftExternBlockInfo->size() == m_rightExternBlockInfo->size())
                signLineNoEqualText(row, record->records.size());
            gotoViewLine(row);
        }
    } else {
        // From the last record to the first, so that a removal does not move the rows still to go.
        // For rows 4, 5 and 6, taking 4 first would turn 5 into 4, and the next step would remove
        // the old 6.
        for (int i = record->records.size() - 1; i >= 0; --i) {
            const int row = record->records.at(i)->m_row;
            if (row < 0 || row >= list->size())
                continue;
            delete list->takeAt(row);
            span.removed(row, 1);
        }
    }
}

// Takes back the copying of a block from side s to side o. If the block was filler on s, its rows
// had been removed from both panes and are inserted again; otherwise the rows are still there and
// only o's text is put back. Records, markers and the block lists follow the text.
void CompareWin::undoSync(OperatorRecord* record)
{
    const PX_DIRECTION s = PX_DIRECTION(record->side);
    const PX_DIRECTION o = PX_DIRECTION(1 - s);
    OperatorInfo& si = record->info(s);
    OperatorInfo& oi = record->info(o);
    QList<BlockUserData*>* sList = records(s);
    QList<BlockUserData*>* oList = records(o);
    QsciDisplayWindow* sPane = pane(s);
    QsciDisplayWindow* oPane = pane(o);
    const int line = si.startRow;
    const int rows = si.rows;
    // What the panes show from the block on moves down with the rows put back.
    auto putBack = [rows](long at, long length) {
        return [at, length](long pos) { return pos + (pos >= at ? length : 0); };
    };

    if (si.status == ROW_FILLER) {
        const long sAt = rowStartOrEnd(sPane, line);
        const QByteArray fillers = si.texts.value(0);
        replaceRows(s, sAt, sAt, fillers, putBack(sAt, fillers.size()));
        const long oAt = rowStartOrEnd(oPane, line);
        const QByteArray lines = oi.texts.value(0);
        replaceRows(o, oAt, oAt, lines, putBack(oAt, lines.size()));
        for (int i = 0; i < rows; ++i) {
            sList->insert(line + i, si.records.at(i));
            oList->insert(line + i, oi.records.at(i));
        }
        // The records behind the inserted rows still carry their old row numbers: with 3 rows put
        // back at 10, those from index 13 on move by 3.
        shiftRows(sList, line + rows, rows);
        shiftRows(oList, line + rows, rows);
    } else {
        const long from = rowStartOrEnd(oPane, oi.startRow);
        const long to = rowStartOrEnd(oPane, oi.startRow + oi.rows);
        const QByteArray text = oi.texts.value(0);
        replaceRows(o, from, to, text, [from, &text](long pos) { return std::min(pos, from + long(text.size())); });
        for (int i = 0; i < rows; ++i) {
            // The records in place belong to the list and must be freed before their slots are
            // overwritten.
            delete sList->at(oi.startRow + i);
            (*sList)[oi.startRow + i] = si.records.at(i);
            delete oList->at(oi.startRow + i);
            (*oList)[oi.startRow + i] = oi.records.at(i);
        }
    }
    // The lists own these records now; the command must not keep pointers to them.
    si.records.clear();
    oi.records.clear();

    for (int k = line; k < line + rows; ++k) {
        markRow(sPane, k, sList->at(k)->m_status);
        markRow(oPane, k, oList->at(k)->m_status);
    }

    // The block goes back where it was, when the blocks around it are still
    // those the copy left; operations since then, undone again, may have
    // joined or split them: then the blocks around its rows are made afresh.
    QList<noequalblock_>& sBlocks = s == PX_LEFT ? m_leftNoEqualBlocks : m_rightNoEqualBlocks;
    QList<noequalblock_>& oBlocks = s == PX_LEFT ? m_rightNoEqualBlocks : m_leftNoEqualBlocks;
    const int index = si.blockIndex;
    const int after = si.status == ROW_FILLER ? line : line + rows;
    const bool fits = sBlocks.size() == oBlocks.size() && index <= sBlocks.size()
                      && (index == 0
                          || sBlocks.at(index - 1).startBlockNums + sBlocks.at(index - 1).lineNums <= line)
                      && (index == sBlocks.size() || sBlocks.at(index).startBlockNums >= after);
    if (!fits) {
        reblockRows(line, si.status == ROW_FILLER ? 0 : rows, rows);
    } else {
        for (QsciDisplayWindow* p : {sPane, oPane})
            for (int k = 0; k < rows; ++k)
                p->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(line + k),
                           k == 0 ? MARKER_BLOCK_ARROW : MARKER_BLOCK_BAR);
        sBlocks.insert(index, si.block);
        oBlocks.insert(oi.blockIndex, oi.block);
        // Only rows that were inserted push the later blocks down: with 3 rows, a block starting
        // at 20 now starts at 23. The new block already has its final start and is skipped.
        if (si.status == ROW_FILLER) {
            for (int k = index + 1; k < sBlocks.size(); ++k)
                sBlocks[k].startBlockNums += rows;
            for (int k = oi.blockIndex + 1; k < oBlocks.size(); ++k)
                oBlocks[k].startBlockNums += rows;
        }
    }
    signLineNoEqualText(line, rows);
    gotoViewLine(line);
}
