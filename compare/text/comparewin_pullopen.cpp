// Pull open: within a range of rows, the lines of one side are put first and
// those of the other after them, each facing filler rows, so that nothing in
// the range stays paired. Also the removal of every filler row before typed
// texts are compared again.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/command.h"
#include "compare/text/comparewin_p.h"
#include "ui_comparewin.h"

#include <algorithm>

namespace {

constexpr int kNewTextReserve = 524288;
constexpr int kRowReserve = 5120;

} // namespace

// Reads one row with its line end and returns its length in bytes. The bytes are added to the end
// of buffer, so a caller that wants this row alone must clear it first. A row past the end, or an
// empty last row, gives 0, and info.blank is then true. A row holding just a line end is not blank
// in this sense.
int CompareWin::getOneLineText(QsciDisplayWindow* p, int row, lineFileInfo_& info, QByteArray& buffer)
{
    const long start = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
    const long length = p->execute(QsciScintillaBase::SCI_LINELENGTH, static_cast<unsigned long>(row));
    const QByteArray bytes = start < 0 || length <= 0 ? QByteArray() : p->rawBytes(start, start + length);
    info.lineNum = row;
    info.text = QsciScintillaExt::utf8ToText(bytes.constData(), bytes.size());
    info.blank = info.text.isEmpty();
    info.lineEnd = getLineEndType(info.text);
    buffer += bytes;
    return bytes.size();
}

// Works in two phases: first it reads the lines of both sides and makes new records for them,
// changing nothing in the panes, then it replaces the whole range on each side through spliceSide.
// The early returns for a side without lines therefore leave the texts as they were. The range
// includes both first and last.
void CompareWin::slot_alignWork(int rightOnTop, int first, int last)
{
    if (!m_leftExternBlockInfo || !m_rightExternBlockInfo)
        return;
    runPendingRecompares();
    // Checked a second time, because the pending work may close the window or drop the records.
    if (m_closing || !m_leftExternBlockInfo || !m_rightExternBlockInfo)
        return;
    const PX_DIRECTION a = rightOnTop ? PX_RIGHT : PX_LEFT;
    // Gives the other side, which relies on PX_LEFT and PX_RIGHT being 0 and 1. They also index
    // sides and kept.
    const PX_DIRECTION b = PX_DIRECTION(1 - a);
    last = std::min(last, int(pane(a)->execute(QsciScintillaBase::SCI_GETLINECOUNT)) - 1);
    if (first < 0 || last < first)
        return;

    const bool hook = enableSignTextChange(false);
    EditSignalsOff off(this);
    SideSplice sides[2];
    QList<BlockUserData*> kept[2];
    for (PX_DIRECTION side : {a, b}) {
        QsciDisplayWindow* p = pane(side);
        QList<BlockUserData*>* list = records(side);
        SideSplice& splice = sides[side];
        QByteArray row;
        row.reserve(kRowReserve);
        for (int r = first; r <= last; ++r) {
            if (p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(r)) & kFillerOrPaddingMask)
                continue;
            row.clear();
            lineFileInfo_ info;
            if (getOneLineText(p, r, info, row) == 0)
                continue;  // the empty end of the text
            // Each line gets a fresh record as unequal, since it will face a filler row whatever
            // it was paired with before.
            auto* record = new BlockUserData(ROW_UNEQUAL);
            record->m_blockLines = 1;
            // The line keeps the line end it is saved with.
            record->m_lineEnd = r < list->size() ? list->at(r)->m_lineEnd : info.lineEnd;
            kept[side].append(record);
            splice.texts.append(QsciScintillaExt::utf8ToText(row.constData(), row.size()));
            splice.taken.append(r);
        }
        // With lines on one side only there is nothing to pull apart. The records are still owned
        // by kept at this point and must be freed here: the splices have not received them, so
        // their destructors free nothing twice.
        if (kept[side].isEmpty()) {
            qDeleteAll(kept[a]);
            qDeleteAll(kept[b]);
            enableSignTextChange(hook);
            return;
        }
    }

    // The pane can have more rows than there are records, so the two are counted apart. With 40
    // records and a range from 38 to 41, four rows are replaced but only two records. A range
    // wholly past the records gives zero or less, which the users below raise to 0.
    const int records = std::min(last + 1, int(m_leftExternBlockInfo->size())) - first;
    // Adds to made and texts together, at the same end, so that entry i of both describes the same
    // row.
    auto fillers = [](SideSplice& splice, int count, bool atEnd) {
        for (int i = 0; i < count; ++i) {
            auto* record = new BlockUserData(ROW_FILLER);
            record->m_blockLines = 1;
            if (atEnd) {
                splice.made.append(record);
                splice.texts.append(QString());
            } else {
                splice.made.prepend(record);
                splice.texts.prepend(QString());
            }
        }
    };
    for (PX_DIRECTION side : {a, b}) {
        SideSplice& splice = sides[side];
        splice.side = side;
        splice.first = first;
        splice.rowsNow = last - first + 1;
        splice.oldRecords = std::max(records, 0);
        // From here the splice owns the records. The list in kept stays filled because its size is
        // still needed for the other side's filler rows.
        splice.made = kept[side];
        // Side a gets its filler rows after its lines, side b before them. With 2 lines on a and 3
        // on b, a becomes two lines and three fillers, b two fillers and three lines: five rows
        // each.
        fillers(splice, kept[PX_DIRECTION(1 - side)].size(), side == a);
    }

    // One command serves both sides, so the pull-open is recorded as a single operation. It
    // carries the m_operIndex from before the change, which goes up only after the rows are in
    // place.
    auto* rowsUndo = new UserDataCommand(this);
    rowsUndo->setOperIndex(m_operIndex);
    insertUserDataCommand(rowsUndo);
    // Taken before the splices run, as they may take the records out of made. The count is the
    // same for both sides: the lines of a plus the lines of b.
    const int n = sides[a].made.size();
    for (PX_DIRECTION side : {a, b}) {
        spliceSide(sides[side], rowsUndo, -1);
        pane(side)->execute(QsciScintillaBase::SCI_GOTOPOS,
                            static_cast<unsigned long>(pane(side)->execute(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                                          static_cast<unsigned long>(first))));
    }
    if (!evenRowCounts())
        return;
    // The blocks are rebuilt before the overview strip is updated, which draws from
    // m_leftNoEqualBlocks.
    reblockRows(first, std::max(records, 0), n);
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        findRealEnd(side);
    ++m_operIndex;
    refreshRowNumbers(first, std::max(records, 0), n);
    enableSignTextChange(hook);
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

void CompareWin::removePadLines()
{
    if (!m_leftExternBlockInfo || !m_rightExternBlockInfo)
        return;
    runPendingRecompares();
    enableSignTextChange(false);
    disableTextChangeSignal();
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        QsciDisplayWindow* p = pane(side);
        QList<BlockUserData*>* list = records(side);
        // A last line without a line end of its own shows the one of the filler rows after it.
        int lastLine = list->size() - 1;
        while (lastLine >= 0 && list->at(lastLine)->m_status == ROW_FILLER)
            --lastLine;
        // Must be found while the filler rows are still there. The line length counts the line end
        // and the line end position does not: a row of "abc" and a newline has 4 against 3, so it
        // shows a line end although its record has none.
        const bool borrowed = lastLine >= 0 && list->at(lastLine)->m_lineEnd == 0
                              && p->execute(QsciScintillaBase::SCI_LINELENGTH, static_cast<unsigned long>(lastLine))
                                     > p->execute(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                                  static_cast<unsigned long>(lastLine))
                                           - p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                        static_cast<unsigned long>(lastLine));
        // The editor ignores changes to a read-only text, so the removals below would have no
        // effect.
        p->setReadOnly(false);
        const long rows = qMin<long>(p->execute(QsciScintillaBase::SCI_GETLINECOUNT), list->size());
        // Goes from the bottom up, so a removal does not shift the rows still to be visited: with
        // row 7 gone, rows 0 to 6 still match their records.
        for (long row = rows - 1; row >= 0; --row) {
            // The -1 takes off all markers of the row. Lines that stay lose theirs too, as the
            // marks belong to the comparison being undone.
            p->execute(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(row), -1);
            if (list->at(int(row))->m_status != ROW_FILLER)
                continue;
            const long start = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
            // The filler goes with its line end, up to the start of the next row. Where there is
            // no such row, the end of the text is used.
            long end = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row + 1));
            if (end < 0)
                end = p->execute(QsciScintillaBase::SCI_GETLENGTH);
            p->execute(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
            p->execute(QsciScintillaBase::SCI_REPLACETARGET, 0, reinterpret_cast<long>(""));
        }
        // The last line had no line end of its own: the one the filler rows lent it goes too.
        const long length = p->execute(QsciScintillaBase::SCI_GETLENGTH);
        const long lastChar = length > 0 ? p->execute(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(length - 1)) : 0;
        if (borrowed && (lastChar == '\n' || lastChar == '\r'))
            p->execute(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(length - 1), 1);
    }
    enableSignTextChange(true);
}
