// Copying a difference block to the other side by a click on its arrow: the
// clicked side's lines replace the other side's rows of the block, or, where
// the clicked side has only filler rows, the other side's lines go with them.
#include "compare/text/comparewin.h"

#include "app/ctipwin.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/command.h"
#include "compare/text/comparewin_p.h"
#include "ui_comparewin.h"

#include <algorithm>

namespace {

constexpr int kTipMs = 1500;

// A position outside the pane gives 0, which is neither CR nor LF, so a block at the very start or
// end of the text has no neighbour to join with there.
char byteAt(const QsciDisplayWindow* p, long pos)
{
    return pos >= 0 && pos < p->execute(QsciScintillaBase::SCI_GETLENGTH)
               ? char(p->execute(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(pos)))
               : 0;
}

// A CR that meets an LF makes one line end of two: the row between would be lost.
bool joins(char before, char after)
{
    return before == '\r' && after == '\n';
}

} // namespace

void CompareWin::slot_leftMarginClicked(int margin, int line, Qt::KeyboardModifiers state)
{
    runPendingRecompares();
    doMarginClicked(PX_LEFT, margin, line, state);
    if (!m_rightNeedSave) {
        m_rightNeedSave = true;
        syncNeedSaveIcon();
    }
    // The left list's count stands for both sides, because a copy takes the block out of both
    // lists at the same index.
    ui->statusBar->showMessage(tr("current has %1 differents").arg(m_leftNoEqualBlocks.size()));
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

void CompareWin::slot_rightMarginClicked(int margin, int line, Qt::KeyboardModifiers state)
{
    runPendingRecompares();
    doMarginClicked(PX_RIGHT, margin, line, state);
    if (!m_leftNeedSave) {
        m_leftNeedSave = true;
        syncNeedSaveIcon();
    }
    ui->statusBar->showMessage(tr("current has %1 differents").arg(m_leftNoEqualBlocks.size()));
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

// The block is found and the line ends are checked before any text changes, so a refusal leaves
// rows, records and blocks as they were. The type of the clicked side's block then picks the
// branch, and both branches fill one record from which the copy can be undone.
void CompareWin::doMarginClicked(PX_DIRECTION s, int, int line, Qt::KeyboardModifiers)
{
    if (!m_cmpEngine || !m_leftExternBlockInfo || !m_rightExternBlockInfo)
        return;
    const PX_DIRECTION o = PX_DIRECTION(1 - s);
    QList<noequalblock_>& sBlocks = s == PX_LEFT ? m_leftNoEqualBlocks : m_rightNoEqualBlocks;
    QList<noequalblock_>& oBlocks = s == PX_LEFT ? m_rightNoEqualBlocks : m_leftNoEqualBlocks;
    // The binary search needs the blocks sorted by start row. Only a block's first row counts:
    // with blocks starting at 4 and 10, a click on row 10 finds the second, while one on row 11
    // matches nothing and returns.
    const auto found = std::partition_point(sBlocks.begin(), sBlocks.end(),
                                            [line](const noequalblock_& b) { return b.startBlockNums < line; });
    if (found == sBlocks.end() || found->startBlockNums != line)
        return;
    const int idx = int(found - sBlocks.begin());
    if (idx >= oBlocks.size())
        return;

    EditSignalsOff off(this);
    // These flags and the edit state are reset by hand, so each way out below this point has to
    // restore them.
    m_leftSkipModify = m_rightSkipModify = 1;
    enableEdit(false);
    m_curBlockIndex = idx > 0 ? idx - 1 : 0;

    QsciDisplayWindow* sPane = pane(s);
    QsciDisplayWindow* oPane = pane(o);
    QList<BlockUserData*>* sList = records(s);
    QList<BlockUserData*>* oList = records(o);
    const int rows = sBlocks.at(idx).lineNums;
    const int st = sBlocks.at(idx).type;
    auto* record = new OperatorRecord;
    record->side = s;
    record->type = 1;
    OperatorInfo& si = record->info(s);
    OperatorInfo& oi = record->info(o);
    si.startRow = oi.startRow = line;
    si.rows = oi.rows = rows;
    si.status = st;
    oi.status = oBlocks.at(idx).type;

    const long sFrom = rowStartOrEnd(sPane, line);
    const long sTo = rowStartOrEnd(sPane, line + rows);
    const long oFrom = rowStartOrEnd(oPane, line);
    const long oTo = rowStartOrEnd(oPane, line + rows);
    const bool removes = st == ROW_FILLER;
    // The check covers each seam where bytes become neighbours. A removal has one, between the
    // bytes around the other side's range; a copy has two, before and after the inserted text. If
    // the other pane has CR before the block and the copied text starts with LF, the two would
    // merge and that pane would have a row fewer than its records.
    if (removes ? joins(byteAt(oPane, oFrom - 1), byteAt(oPane, oTo))
                : joins(byteAt(oPane, oFrom - 1), byteAt(sPane, sFrom)) || joins(byteAt(sPane, sTo - 1), byteAt(oPane, oTo))) {
        delete record;
        enableEdit(true);
        m_leftSkipModify = m_rightSkipModify = 0;
        CTipWin::showTipsLeftCornor(this, tr("This block is not copied: a line ending in CR alone would join the "
                                             "line after it."), kTipMs);
        return;
    }
    oi.texts.append(oPane->rawBytes(oFrom, oTo));
    // Marker number -1 removes all markers of a row. This comes before the text changes because
    // Scintilla hands the markers of a deleted line to a neighbouring one.
    for (int k = line + rows - 1; k >= line; --k)
        for (QsciDisplayWindow* p : {sPane, oPane})
            p->execute(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(k), -1);

    if (removes) {
        // The lines are the other side's only: they go, and so do the filler
        // rows facing them. The filler bytes are kept too, so that the undo
        // puts back exactly what was there.
        si.texts.append(sPane->rawBytes(sFrom, sTo));
        replaceRows(s, sFrom, sTo, QByteArray());
        replaceRows(o, oFrom, oTo, QByteArray());
        si.block = sBlocks.takeAt(idx);
        oi.block = oBlocks.takeAt(idx);
        si.blockIndex = oi.blockIndex = idx;
        // After takeAt, idx names the block that followed, so the shift starts there: with 3 rows
        // removed, a block starting at 20 now starts at 17.
        for (int k = idx; k < sBlocks.size(); ++k) {
            sBlocks[k].startBlockNums -= rows;
            oBlocks[k].startBlockNums -= rows;
        }
        for (int k = 0; k < rows; ++k) {
            // The index stays at line because the later records slide down into it. The records
            // move to the undo record and are not freed.
            si.records.append(sList->takeAt(line));
            oi.records.append(oList->takeAt(line));
        }
        shiftRows(sList, line, -rows);
        shiftRows(oList, line, -rows);
        // The blocks on either side of the gap may now be one run: the next
        // edit rebuilds the blocks whole.
        if (idx > 0 && idx < sBlocks.size()) {
            const noequalblock_& a = sBlocks.at(idx - 1);
            const noequalblock_& b = sBlocks.at(idx);
            // With blocks of 3 rows at 2 and 2 rows at 5 and the next at 7, removing the middle
            // one moves the last to 5, and 2 + 3 = 5 means they touch. They form one run only if
            // the types match on both sides.
            if (a.startBlockNums + a.lineNums == b.startBlockNums && a.type == b.type
                && oBlocks.at(idx - 1).type == oBlocks.at(idx).type)
                m_blocksMaximal = false;
        }
    } else {
        const QByteArray text = sPane->rawBytes(sFrom, sTo);
        // The clicked side's text stays, so its byte range is still valid here; restyling it drops
        // the colours of differing characters.
        sPane->execute(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(sFrom), 0);
        sPane->execute(QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(sTo - sFrom), STYLE_EQUAL_TEXT);
        replaceRows(o, oFrom, oTo, text);
        for (int k = line; k < line + rows; ++k)
            for (QsciDisplayWindow* p : {sPane, oPane})
                p->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(k), MARKER_EQUAL);
        si.block = sBlocks.takeAt(idx);
        oi.block = oBlocks.takeAt(idx);
        si.blockIndex = oi.blockIndex = idx;
        for (int k = line; k < line + rows; ++k) {
            BlockUserData* sr = sList->at(k);
            BlockUserData* orr = oList->at(k);
            // Unlike in a removal, the records stay in the lists, so copies are kept before status
            // and line end are overwritten.
            si.records.append(new BlockUserData(*sr));
            oi.records.append(new BlockUserData(*orr));
            sr->m_status = orr->m_status = ROW_EQUAL;
            sr->setParam(0, 0);
            orr->setParam(0, 0);
            // The other side now holds these lines: saved with their own line ends.
            orr->m_lineEnd = sr->m_lineEnd;
        }
        UserDataCommand* lineEnds = nullptr;
        settleLineEnds(o, line, rows, lineEnds);
    }

    auto* command = new AsyncCommand(this);
    command->m_side = o;
    command->addRecord(record);
    // The command takes the current index before it is raised, so the next operation gets a
    // different one.
    command->setOperIndex(m_operIndex);
    m_undoCommands.append(command);
    ++m_operIndex;

    enableEdit(true);
    m_leftSkipModify = m_rightSkipModify = 0;
    // A removal shortens both panes and a copy can put lines where filler rows stood, so the end
    // of text is looked up again on both sides.
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        findRealEnd(side);
    // For a block of 3 rows at row 12 this passes 12, 3, 0 after a removal and 12, 3, 3 after a
    // copy.
    refreshRowNumbers(line, rows, removes ? 0 : rows);
    asyncVerticalScrollValue(s);
    sPane->viewport()->update();
    oPane->viewport()->update();
}
