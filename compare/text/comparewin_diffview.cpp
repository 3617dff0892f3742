// The character differences of the caret's row in the two difference views,
// and the row-level comparisons the window makes from the panes' own rows.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"
#include "ui_comparewin.h"

namespace {

// UTF-8 bytes of a text as the panes hold it.
int utf8Length(const QString& text)
{
    // Scintilla counts positions and style lengths in bytes, while QString counts UTF-16 units:
    // "é" has size 1 but takes 2 bytes in the pane.
    return text.toUtf8().size();
}

// A row of a pane: its bytes, line end and NUL bytes included.
QByteArray rowBytes(QsciDisplayWindow* pane, long row)
{
    const long start = pane->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
    const long end = pane->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row + 1));
    // SCI_POSITIONFROMLINE returns -1 for a row past the text, and the length of the text then
    // serves as the end.
    return pane->rawBytes(start, end < 0 ? pane->execute(QsciScintillaBase::SCI_GETLENGTH) : end);
}

// Makes the line record that the block comparison works on. The text includes its line end, so a
// row of just "\n" does not count as blank; only a row without bytes does.
lineFileInfo_ bytesLine(const QByteArray& bytes, int number)
{
    lineFileInfo_ line;
    line.lineNum = number;
    line.text = QsciScintillaExt::utf8ToText(bytes.constData(), bytes.size());
    line.blank = line.text.isEmpty();
    line.code = CODE_DETECT;
    line.lineEnd = getLineEndType(line.text);
    return line;
}

lineFileInfo_ rowLine(QsciDisplayWindow* pane, long row, int number)
{
    return bytesLine(rowBytes(pane, row), number);
}

// Tells an untouched filler row from one that has had text typed into it. A row without bytes is
// not a bare line end.
bool bareLineEnd(const QByteArray& row)
{
    return row == "\n" || row == "\r\n" || row == "\r";
}

// A difference view wraps its one row: laying out megabytes of it would take
// the GUI for many seconds, so a longer row shows, and is compared, in its head.
constexpr int kDiffViewMaxBytes = 100000;

void setViewText(QsciDisplayWindow* view, const QByteArray& row)
{
    int length = row.size();
    if (length > kDiffViewMaxBytes) {
        length = kDiffViewMaxBytes;
        // UTF-8 continuation bytes have the form 10xxxxxx. If a three-byte character starts at
        // 99999, the byte at 100000 is such a byte, so the cut moves back to 99999 and the
        // character is left out whole.
        while (length > 0 && (uchar(row.at(length)) & 0xC0) == 0x80)
            --length;  // not inside a character
    }
    // Scintilla refuses changes to a read-only document, so the view is opened just for the new
    // text.
    view->setReadOnly(false);
    view->setText(QString::fromUtf8(row.constData(), length));
    view->setReadOnly(true);
}

} // namespace

// Copies the row from each pane into its view and then compares the two views, not the panes. The
// ranges found therefore fit the text that is shown, also when setViewText has cut it. A pane with
// no such row leaves its view as it was.
void CompareWin::on_updateDiffView(int line, int)
{
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        if (line < pane(side)->lines())
            setViewText(diffView(side), rowBytes(pane(side), line));
    // The left record alone decides, as the records of both sides describe the same aligned row;
    // an equal row has no ranges to colour.
    if (!m_leftExternBlockInfo || line >= m_leftExternBlockInfo->size()
        || m_leftExternBlockInfo->at(line)->m_status == ROW_EQUAL)
        return;
    QVector<BlockNode_> nodes[2];
    // One row, number 0 in both views, since each view holds a single row of the pane.
    cmpLineOneByOne(1, 0, 0, ui->leftDiffView, ui->rightDiffView, nullptr, nullptr, nodes[PX_LEFT], nodes[PX_RIGHT]);
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        QVector<UnequalCharsPosInfo_> ranges = rowUnequalRanges(nodes[side]);
        styleRanges(diffView(side), ranges, diffView(side)->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, 0));
    }
}

// Uses getCompareUnqealPos for its ranges only. The records it allocates belong to the caller, so
// they are deleted here.
QVector<UnequalCharsPosInfo_> CompareWin::rowUnequalRanges(QVector<BlockNode_>& nodes)
{
    QStringList rows;
    QList<BlockUserData*> made;
    QVector<UnequalCharsPosInfo_> ranges;
    QVector<int> statuses;
    getCompareUnqealPos(nodes, rows, made, ranges, statuses);
    qDeleteAll(made);
    return ranges;
}

// Compares row by row, the i-th left row with the i-th right one, without looking for a better
// alignment; outputMultiLineCompareResult is the one that aligns anew. Each side's rows count from
// its own start, and with n below 1 the outputs stay untouched.
void CompareWin::cmpLineOneByOne(int n, int leftStart, int rightStart, QsciDisplayWindow* leftPane,
                                 QsciDisplayWindow* rightPane, QList<BlockUserData*>*, QList<BlockUserData*>*,
                                 QVector<BlockNode_>& leftOut, QVector<BlockNode_>& rightOut)
{
    if (n < 1)
        return;
    QList<lineFileInfo_> left, right;
    for (int i = 0; i < n; ++i) {
        left.append(rowLine(leftPane, leftStart + i, i));
        right.append(rowLine(rightPane, rightStart + i, i));
    }
    for (int j = 0; j < n; ++j)
        m_blockCompare->createBlockWithOneLine(j, j, left, right, leftOut, rightOut);
}

// Collects the lines in two row ranges and has them aligned anew. The taken lists tell which pane
// row each line came from: for rows 10 to 13 with an untouched filler at 11 they hold 10, 12, 13.
// spliceSide needs this to carry positions over to the new rows.
void CompareWin::outputMultiLineCompareResult(int leftStart, int leftCount, int leftExtra, int rightStart,
                                              int rightCount, QsciDisplayWindow* leftPane, QsciDisplayWindow* rightPane,
                                              QVector<BlockNode_>& leftOut, QVector<BlockNode_>& rightOut,
                                              QVector<int>* leftTaken, QVector<int>* rightTaken)
{
    // A filler row takes part once something was typed into it; a row without
    // any byte is the end of the text, no line.
    auto take = [](QsciDisplayWindow* p, int from, int count, QList<lineFileInfo_>& lines, QVector<int>* taken) {
        const long rows = p->execute(QsciScintillaBase::SCI_GETLINECOUNT);
        // Only the start is clamped, not the end: from -2 with a count of 5 covers rows 0 to 2.
        for (int row = std::max(from, 0); row < from + count && row < rows; ++row) {
            const QByteArray bytes = rowBytes(p, row);
            const bool filler = p->execute(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(row))
                                & (1 << MARKER_FILLER);
            if (bytes.isEmpty() || (filler && bareLineEnd(bytes)))
                continue;
            // The line is numbered by its place among the taken lines, not by its pane row, as the
            // comparison indexes this list.
            lines.append(bytesLine(bytes, lines.size()));
            if (taken)
                taken->append(row);
        }
    };
    QList<lineFileInfo_> left, right;
    take(leftPane, leftStart, leftCount + leftExtra, left, leftTaken);
    take(rightPane, rightStart, rightCount, right, rightTaken);
    BlocksInfo_ l;
    // The block covers the complete list, so all lines taken take part.
    l.count = l.end = left.size();
    BlocksInfo_ r;
    r.count = r.end = right.size();
    m_blockCompare->blockCmpLcs(l, left, r, right, leftOut, rightOut);
}

// Flattens nodes into row texts, records and byte ranges. Offsets and row numbers count from 0 at
// the first row, so callers add the position and row where the text stands. Statuses are noted for
// lines only, not for fillers. The caller owns the new records.
void CompareWin::getCompareUnqealPos(QVector<BlockNode_>& nodes, QStringList& rows, QList<BlockUserData*>& made,
                                     QVector<UnequalCharsPosInfo_>& ranges, QVector<int>& statuses)
{
    int offset = 0;
    for (const BlockNode_& node : qAsConst(nodes)) {
        if (node.kind == 2) {
            for (int i = 0; i < node.count; ++i) {
                auto* record = new BlockUserData(ROW_FILLER);
                record->m_row = rows.size();
                made.append(record);
                rows.append(QStringLiteral("\n"));
            }
            // Each filler row counts as one byte for its line end; this still holds when
            // spliceSide writes a CR there instead of an LF.
            offset += node.count;
            continue;
        }
        for (const LineNode_& line : node.lines) {
            const int status = line.equal ? ROW_EQUAL : ROW_UNEQUAL;
            statuses.append(status);
            auto* record = new BlockUserData(status);
            record->m_row = rows.size();
            // The line end stands at the end of the last section; a line without sections has
            // none.
            record->m_lineEnd = line.sections.isEmpty() ? 0 : getLineEndType(line.sections.back().text);
            made.append(record);
            QString text;
            for (const SectionNode_& section : line.sections) {
                text += section.text;
                const int u = utf8Length(section.text);
                const int t = section.tailLength;
                // An equal section of tail kind 2 marks just its tail, an unequal one of tail kind
                // 1 all but its tail. With offset 5, 10 bytes and a tail of 2, the first gives
                // {13, 2} and the second {5, 8}.
                if (section.equal && section.tailKind == 2)
                    ranges.append({offset + u - t, t});
                else if (!section.equal)
                    ranges.append({offset, section.tailKind == 1 ? u - t : u});
                offset += u;
            }
            rows.append(text);
        }
    }
}

// Joins two neighbouring rows that hold the same text crosswise, a filler against "x" and then "x"
// against a filler, into one equal row. Both lists lose the same entry, so they stay paired by
// index. Lists of one or two nodes are left alone.
void CompareWin::filterCompareResult(QVector<BlockNode_>& left, QVector<BlockNode_>& right)
{
    if (left.size() != right.size() || left.size() <= 2)
        return;
    auto filler = [](const BlockNode_& n) { return n.kind == 2 && n.count == 1; };
    auto single = [](const BlockNode_& n) {
        return n.kind == 1 && n.lines.size() == 1 && n.lines.first().sections.size() == 1;
    };
    auto sectionText = [](const BlockNode_& n) { return n.lines.first().sections.first().text; };
    // One row whose two lines are equal, from the text of the other side's line.
    auto merged = [](const QString& text) {
        SectionNode_ section;
        section.text = text;
        LineNode_ line;
        line.equal = true;
        line.sections.append(section);
        BlockNode_ node;
        node.lines.append(line);
        return node;
    };
    QVector<int> removed;
    int i = 0;
    while (i < left.size() - 1) {
        // Only single lines made of one section qualify, and their texts have to match exactly.
        if (filler(left[i]) && single(right[i]) && single(left[i + 1]) && filler(right[i + 1])
            && sectionText(right[i]) == sectionText(left[i + 1])) {
            left[i] = merged(sectionText(right[i]));
            right[i].lines.first().equal = true;
            removed.append(i + 1);
            // The second node is used up by this pair, so it must not start another one.
            i += 2;
        } else if (filler(right[i]) && single(left[i]) && single(right[i + 1]) && filler(left[i + 1])
                   && sectionText(left[i]) == sectionText(right[i + 1])) {
            right[i] = merged(sectionText(left[i]));
            left[i].lines.first().equal = true;
            removed.append(i + 1);
            i += 2;
        } else {
            ++i;
        }
    }
    // Removal runs from the back, so the indexes noted for earlier nodes still fit.
    for (int k = removed.size() - 1; k >= 0; --k) {
        left.remove(removed[k]);
        right.remove(removed[k]);
    }
}
