// Difference blocks of the aligned rows, the row markers and margins, the
// evening out of the two panes' row counts, and the panes' scroll sync.
#include "compare/text/comparewin.h"

#include "compare/panes/mediatordisplay.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/diffstatuswin.h"
#include "ui_comparewin.h"

#include <QMessageBox>

namespace {

// Turns the row records of both panes into difference blocks and shows them in the panes as
// Scintilla markers. createNonEqualBlock makes blocks of one row each, megreUnEqualBlock joins
// neighbours, and createMargins then walks the joined blocks to fill the records' parameters and
// set arrows and bars, so the three have to run in that order. Both block lists are paired by
// index and share their row numbers. Apart from that, setLastBlockFormat brings the panes to the
// same number of rows, and two slots make one pane follow the other's scrolling through the
// mediator.
long lineStart(QsciDisplayWindow* pane, long row)
{
    return pane->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
}

} // namespace

// Gives every unequal or filler row a block of its own, in the order of the records: unequal rows
// 3, 4 and 5 become three blocks of one row, which megreUnEqualBlock joins later. A null record
// list leaves its block list empty.
void CompareWin::createNonEqualBlock(QList<BlockUserData*>* left, QList<BlockUserData*>* right,
                                     QList<noequalblock_>& leftBlocks, QList<noequalblock_>& rightBlocks)
{
    leftBlocks.clear();
    rightBlocks.clear();
    auto fill = [](QList<BlockUserData*>* records, QList<noequalblock_>& blocks) {
        if (!records)
            return;
        for (const BlockUserData* r : qAsConst(*records)) {
            if (r->m_status != ROW_UNEQUAL && r->m_status != ROW_FILLER)
                continue;
            noequalblock_ block;
            block.startBlockNums = r->m_row;
            block.lineNums = 1;
            block.isSkip = false;
            // The type is kept because the merge joins only rows of one type; a changed row and a
            // filler row stay apart even when they are neighbours.
            block.type = r->m_status;
            blocks.append(block);
        }
    };
    fill(left, leftBlocks);
    fill(right, rightBlocks);
}

// Joins blocks in place where the next one follows directly and has the same type on both sides at
// once. If rows 4 and 5 are unequal on the left, but on the right row 4 is unequal and row 5 a
// filler, the two blocks stay separate in both lists. That keeps entry i of one list the partner
// of entry i of the other.
void CompareWin::megreUnEqualBlock()
{
    QList<noequalblock_>& left = m_leftNoEqualBlocks;
    QList<noequalblock_>& right = m_rightNoEqualBlocks;
    // The loop reads both lists with one index, so lists of different sizes are left as they are,
    // without a new status message.
    if (left.isEmpty() || left.size() != right.size())
        return;
    int leftCurrent = 0, rightCurrent = 0;
    for (int i = 1; i < left.size(); ++i) {
        noequalblock_& l = left[i];
        noequalblock_& r = right[i];
        noequalblock_& lc = left[leftCurrent];
        noequalblock_& rc = right[rightCurrent];
        // A current block at row 10 with 2 rows takes in a block that starts at 12 and then has 3
        // rows; one that starts at 13 becomes the new current block.
        if (l.startBlockNums == lc.startBlockNums + lc.lineNums && l.type == lc.type
            && r.startBlockNums == rc.startBlockNums + rc.lineNums && r.type == rc.type) {
            lc.lineNums += l.lineNums;
            rc.lineNums += r.lineNums;
            // A length of zero marks the block as absorbed. Erasing waits until after the loop, so
            // the indexes used in it stay valid.
            l.lineNums = 0;
            r.lineNums = 0;
        } else {
            leftCurrent = i;
            rightCurrent = i;
        }
    }
    auto absorbed = [](const noequalblock_& b) { return b.lineNums == 0; };
    left.erase(std::remove_if(left.begin(), left.end(), absorbed), left.end());
    right.erase(std::remove_if(right.begin(), right.end(), absorbed), right.end());
    ui->statusBar->showMessage(tr("has %1 differents").arg(left.size()));
}

// Marks the rows from..to-1 by their record's status, so a long list can be done in slices. Only
// the slice that starts at 0 wipes the pane, and it wipes all kinds of markers, block arrows and
// bars too: that slice has to come first and the margins have to be made afterwards.
void CompareWin::setMarker(PX_DIRECTION side, QList<BlockUserData*>* list, int from, int to, bool equalRows)
{
    if (!list)
        return;
    QsciDisplayWindow* p = pane(side);
    // The rows get their markers afresh, one call each: nothing of an earlier result may stay.
    if (from == 0)
        p->execute(QsciScintillaBase::SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
    to = qMin(to, list->size());
    for (int k = qMax(from, 0); k < to; ++k) {
        const BlockUserData* r = list->at(k);
        int marker = 0;
        switch (r->m_status) {
        case ROW_EQUAL:
            // Without equalRows an equal row gets no marker at all.
            if (!equalRows)
                continue;
            marker = MARKER_EQUAL;
            break;
        case ROW_UNEQUAL:
            marker = MARKER_UNEQUAL;
            break;
        case ROW_FILLER:
            marker = MARKER_FILLER;
            break;
        default:
            continue;
        }
        // SCI_MARKERADDSET takes a bit mask, not a marker number: marker 3 is passed as 8.
        p->execute(QsciScintillaBase::SCI_MARKERADDSET, static_cast<unsigned long>(r->m_row), 1L << marker);
    }
}

// Puts markers back from a mask as SCI_MARKERGET returns it. Bits below MARKER_BLOCK_ARROW or
// above MARKER_EQUAL are ignored.
void CompareWin::setLineMarkers(QsciDisplayWindow* target, int row, int mask)
{
    for (int marker = MARKER_BLOCK_ARROW; marker <= MARKER_EQUAL; ++marker)
        if (mask & (1 << marker))
            target->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(row), marker);
}

// First cuts each pane back to its records plus at most one more row, then adds one line end to
// the shorter pane if they still differ by one row. With 50 records and 53 rows, the text from the
// start of row 50 on goes. Returns false, after a message, when the counts differ by more than
// one.
bool CompareWin::setLastBlockFormat(QList<BlockUserData*>* left, QList<BlockUserData*>* right)
{
    QList<BlockUserData*>* lists[2] = {left, right};
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        QsciDisplayWindow* p = pane(side);
        const long rows = p->execute(QsciScintillaBase::SCI_GETLINECOUNT);
        const long n = lists[side] ? lists[side]->size() : 0;
        // One row more than the records is normal: a text that ends in a line end has an empty row
        // after it.
        if (rows <= n + 1)
            continue;
        // Markers go before the text does, because Scintilla moves the markers of deleted lines to
        // the line above, here the last row that stays.
        for (long row = rows - 1; row >= n; --row)
            if (p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(row)))
                p->execute(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(row), -1);
        const long from = lineStart(p, n);
        const long end = p->execute(QsciScintillaBase::SCI_GETLENGTH);
        p->execute(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), end);
        p->execute(QsciScintillaBase::SCI_REPLACETARGET, 0, reinterpret_cast<long>(""));
    }

    const long leftRows = ui->leftSrc->execute(QsciScintillaBase::SCI_GETLINECOUNT);
    const long rightRows = ui->rightSrc->execute(QsciScintillaBase::SCI_GETLINECOUNT);
    if (leftRows == rightRows)
        return true;
    // A single appended line end can make up for one row and no more.
    if (qAbs(leftRows - rightRows) != 1) {
        QMessageBox::warning(this, tr("Error"), tr("The current comparison has encountered an error.Quit temporarily."));
        return false;
    }
    QsciDisplayWindow* shorter = leftRows < rightRows ? ui->leftSrc : ui->rightSrc;
    // Index of the shorter pane's last row; with 20 and 21 rows it is 19, and the row added below
    // becomes row 20.
    const long last = qMin(leftRows, rightRows) - 1;
    // Read before the append, so that it can be compared with what the row still has afterwards.
    const int mask = int(shorter->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(last)));
    // After a line that ends in a lone CR, a line feed would make one CR LF line
    // end of both and the padding row would vanish.
    const long length = shorter->execute(QsciScintillaBase::SCI_GETLENGTH);
    const bool loneCr = length > 0 && shorter->execute(QsciScintillaBase::SCI_GETCHARAT, length - 1) == '\r';
    const QByteArray end = loneCr ? QByteArrayLiteral("\r") : QByteArrayLiteral("\n");
    shorter->execute(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(end.size()),
                     reinterpret_cast<long>(end.constData()));
    // The row keeps its markers across the append here: only what it lost comes back.
    setLineMarkers(shorter, int(last),
                   mask & ~int(shorter->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(last))));
    // The added row may have taken over markers; it is to carry the padding marker alone, by which
    // judgeJoinedRow tells it from a line.
    shorter->execute(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(last + 1), -1);
    shorter->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(last + 1), MARKER_PADDING);
    return true;
}

// Does the whole walk in one go: the callback never asks for a pause, so false means that a block
// ran past the records. Missing record lists count as success.
bool CompareWin::createMargins(QList<BlockUserData*>* left, QList<BlockUserData*>* right)
{
    MarginWalk walk;
    return createMargins(left, right, walk, [] { return true; }) != WalkEnd::Stopped;
}

// A walk that can be paused: its place is kept in walk, and a call with the same walk goes on from
// there. The left block list stands for both sides, as starts and lengths are the same in the two.
CompareWin::WalkEnd CompareWin::createMargins(QList<BlockUserData*>* left, QList<BlockUserData*>* right,
                                              MarginWalk& walk, const std::function<bool()>& more)
{
    if (!left || !right)
        return WalkEnd::Done;
    // The walk asks whether to go on once per this many rows.
    constexpr int kRowsPerAsk = 1024;
    int untilAsk = kRowsPerAsk;
    // The row goes back to 0 only on the step to the next block, so a resumed walk continues in
    // the middle of its block.
    for (; walk.block < m_leftNoEqualBlocks.size(); ++walk.block, walk.row = 0) {
        const noequalblock_& block = m_leftNoEqualBlocks.at(walk.block);
        const int s = block.startBlockNums;
        const int n = block.lineNums;
        // A block whose start has no record on both sides is passed over without a message; one
        // that starts well but runs past the end stops the walk below.
        if (s < 0 || s >= left->size() || s >= right->size() || !left->at(s) || !right->at(s))
            continue;
        for (; walk.row < n; ++walk.row) {
            // The question comes before the row is handled, so after a pause that row is the first
            // one done, neither skipped nor marked twice. The counter starts afresh in each call,
            // which lets each call get through rows before it asks.
            if (--untilAsk == 0) {
                untilAsk = kRowsPerAsk;
                if (!more())
                    return WalkEnd::Paused;
            }
            const int k = walk.row;
            const int row = s + k;
            if (k == 0) {
                // The first row stores kind 1 with the full length, later rows kind 2 with the
                // rows left. A block of 3 at row 7 gives (1, 3), (2, 2) and (2, 1).
                left->at(s)->setParam(1, n);
                right->at(s)->setParam(1, n);
                ui->leftSrc->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(s),
                                     MARKER_BLOCK_ARROW);
                ui->rightSrc->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(s),
                                      MARKER_BLOCK_ARROW);
                continue;
            }
            if (row >= left->size() || row >= right->size()) {
                QMessageBox::warning(this, tr("Error"),
                                     tr("The current comparison has encountered an error.Quit temporarily."));
                return WalkEnd::Stopped;
            }
            left->at(row)->setParam(2, n - k);
            right->at(row)->setParam(2, n - k);
            ui->leftSrc->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(row), MARKER_BLOCK_BAR);
            ui->rightSrc->execute(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(row), MARKER_BLOCK_BAR);
        }
    }
    return WalkEnd::Done;
}

// Removes the status markers from the whole pane; arrows, bars and the padding marker stay.
void CompareWin::clearMarker(PX_DIRECTION side)
{
    for (int marker : {MARKER_FILLER, MARKER_UNEQUAL, MARKER_EQUAL})
        pane(side)->execute(QsciScintillaBase::SCI_MARKERDELETEALL, marker);
}

// Counterpart of clearMarker for arrows and bars. rebuildBlocks calls it before createMargins,
// since Scintilla would add a marker a second time to a row that has it.
void CompareWin::cleanMargins(PX_DIRECTION side)
{
    for (int marker : {MARKER_BLOCK_ARROW, MARKER_BLOCK_BAR})
        pane(side)->execute(QsciScintillaBase::SCI_MARKERDELETEALL, marker);
}

// Gives 0 for equal lines, 1 for changed ones, 2 for text on the left only and 3 for text on the
// right only. A missing record or another pair, such as two fillers, gives -1.
int CompareWin::getLineCompareStatus(BlockUserData* left, BlockUserData* right)
{
    if (!left || !right)
        return -1;
    if (left->m_status == ROW_EQUAL && right->m_status == ROW_EQUAL)
        return 0;
    if (left->m_status == ROW_UNEQUAL && right->m_status == ROW_UNEQUAL)
        return 1;
    if (left->m_status == ROW_UNEQUAL && right->m_status == ROW_FILLER)
        return 2;
    if (left->m_status == ROW_FILLER && right->m_status == ROW_UNEQUAL)
        return 3;
    return -1;
}

// The side passed in is the one that moved, and the other pane follows. The value is also written
// back to the mediator for the following pane, so both stored values agree.
void CompareWin::slot_syncCurScrollValue(int side)
{
    if (!m_mediator)
        return;
    if (side == PX_RIGHT) {
        const int value = m_mediator->getRightScrollValue();
        ui->leftSrc->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(value));
        m_mediator->setLeftScrollValue(value);
        ui->leftSrc->autoAdjustLineWidth(m_mediator->getLeftScrollValue());
    } else {
        const int value = m_mediator->getLeftScrollValue();
        ui->rightSrc->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(value));
        m_mediator->setRightScrollValue(value);
        ui->rightSrc->autoAdjustLineWidth(m_mediator->getRightScrollValue());
    }
    updateDiffWinCurView();
}

// The same for the horizontal offset, which Scintilla counts in pixels, so neither line widths nor
// the difference window are updated.
void CompareWin::slot_syncCurScrollXValue(int side)
{
    if (!m_mediator)
        return;
    if (side == PX_RIGHT) {
        const int value = m_mediator->getRightScrollXValue();
        ui->leftSrc->execute(QsciScintillaBase::SCI_SETXOFFSET, static_cast<unsigned long>(value));
        m_mediator->setLeftScrollXValue(value);
    } else {
        const int value = m_mediator->getLeftScrollXValue();
        ui->rightSrc->execute(QsciScintillaBase::SCI_SETXOFFSET, static_cast<unsigned long>(value));
        m_mediator->setRightScrollXValue(value);
    }
}
