// Aligned output of a text comparison, and the whole-file equality test.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"

#include <thread>
#include <vector>

namespace {

constexpr int kParallelRows = 100000;   // from this many rows the two sides are output at once
constexpr int kSplitSideRows = 200000;  // from this many lines a side is output in two parts at once

// UTF-8 byte count of a text as toUtf8 writes it: a surrogate pair is one 4-byte
// character, a lone surrogate becomes '?'.
int utf8Length(const QString& text)
{
    const int size = text.size();
    const ushort* u16 = text.utf16();
    int ascii = 0;
    while (ascii < size && u16[ascii] < 0x80)
        ++ascii;
    if (ascii == size)
        return size;
    int n = ascii;
    for (int i = ascii; i < size; ++i) {
        const ushort u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            n += 4;
            ++i;
        } else {
            n += u < 0x80 || QChar::isSurrogate(u) ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    return n;
}

} // namespace

int getLineEndType(const QString& line)
{
    // Asked of every row: the last two characters are looked at directly.
    const int n = line.size();
    const ushort last = n > 0 ? line.at(n - 1).unicode() : 0;
    if (last == '\n')
        return n > 1 && line.at(n - 2) == QLatin1Char('\r') ? 2 : 1;
    return last == '\r' ? 3 : 0;
}

int CmpareMode::getLineEndType(const LineNode_& line)
{
    return line.sections.isEmpty() ? 0 : ::getLineEndType(line.sections.back().text);
}

void CmpareMode::getLines(PX_DIRECTION side, QList<lineFileInfo_>& out)
{
    // The output is the last step that reads the lines: they move into file
    // order instead of being copied, which halves the memory they take.
    Side& s = m_side[side];
    // Without blank lines the content lines are all lines, in file order already.
    if (out.isEmpty() && s.blank.isEmpty()) {
        out.swap(s.content);
        return;
    }
    out.reserve(out.size() + s.totalLines);
    int c = 0, b = 0;
    for (int k = 0; k < s.totalLines; ++k) {
        QList<lineFileInfo_>* from = nullptr;
        int* at = nullptr;
        if (c < s.content.size() && s.content.at(c).lineNum == k) {
            from = &s.content;
            at = &c;
        } else if (b < s.blank.size() && s.blank.at(b).lineNum == k) {
            from = &s.blank;
            at = &b;
        } else {
            continue;
        }
        out.append(lineFileInfo_());
        std::swap(out.last(), (*from)[(*at)++]);
    }
    s.content.clear();
    s.blank.clear();
}

void CmpareMode::outputBlocks(AbstractCompare* cmp)
{
    if (cmp->cancelled())
        return;
    Side& l = m_side[PX_LEFT];
    Side& r = m_side[PX_RIGHT];
    QList<lineFileInfo_>& allLeft = l.lines;
    QList<lineFileInfo_>& allRight = r.lines;
    getLines(PX_LEFT, allLeft);
    getLines(PX_RIGHT, allRight);
    l.display->clear();
    r.display->clear();
    // Each side has at least its own lines as rows, and fillers for some of the other's.
    const int rows = qMax(l.totalLines, r.totalLines);
    for (Side* s : {&l, &r}) {
        s->display->reserve(rows);
        s->records.reserve(rows);
    }
    // The gaps are paired first; then each side turns its nodes and equal runs
    // into rows, the two sides at once when they are big.
    const int pairs = qMax(qMin(l.gaps.size(), r.gaps.size()), qMin(l.equalRuns.size(), r.equalRuns.size()));
    std::vector<QVector<BlockNode_>> gapNodes[2];
    for (auto& nodes : gapNodes)
        nodes.resize(size_t(pairs));
    for (int k = 0; k < pairs; ++k)
        if (k < l.gaps.size() && k < r.gaps.size())
            cmp->blockCmpLcs(l.gaps.at(k), allLeft, r.gaps.at(k), allRight, gapNodes[PX_LEFT][size_t(k)],
                             gapNodes[PX_RIGHT][size_t(k)]);
    // The rows of pairs [from, to) of one side: the gap, then the equal run.
    auto outputPairs = [&](PX_DIRECTION side, int from, int to, RowsOut& out) {
        const Side& s = m_side[side];
        for (int k = from; k < to; ++k) {
            outputBlock(gapNodes[side][size_t(k)], false, out);
            gapNodes[side][size_t(k)].clear();
            if (k < l.equalRuns.size() && k < r.equalRuns.size())
                outputEqualRun(s.equalRuns.at(k), s.lines, out);
        }
    };
    // A big side is output in two parts at once. The later part starts after an
    // equal run, whose rows are known before: how many, and how the last ends.
    auto outputSide = [&](PX_DIRECTION side) {
        Side& s = m_side[side];
        RowsOut first{s.display, &s.records, &s.ranges};
        const int runs = qMin(l.equalRuns.size(), r.equalRuns.size());
        int cut = 0, rowsBefore = 0;
        if (s.totalLines >= kSplitSideRows) {
            for (int k = 0, done = 0; k < runs && done < s.totalLines / 2; ++k) {
                for (const BlockNode_& node : gapNodes[side][size_t(k)])
                    done += node.kind == 2 ? node.count : node.lines.size();
                done += s.equalRuns.at(k).count;
                cut = k + 1;
                rowsBefore = done;
            }
        }
        if (cut == 0 || cut >= pairs) {
            outputPairs(side, 0, pairs, first);
            s.outOffset = first.offset;
            return;
        }
        QStringList laterRows;
        QList<BlockUserData*> laterRecords;
        QVector<UnequalCharsPosInfo_> laterRanges;
        RowsOut later{&laterRows, &laterRecords, &laterRanges};
        later.firstRow = rowsBefore;
        const QList<lineFileInfo_>& all = side == PX_LEFT ? allLeft : allRight;
        later.afterCr = all.at(s.equalRuns.at(cut - 1).end - 1).text.endsWith(QLatin1Char('\r'));
        laterRows.reserve(rows - rowsBefore);
        laterRecords.reserve(rows - rowsBefore);
        std::thread worker([&] { outputPairs(side, cut, pairs, later); });
        outputPairs(side, 0, cut, first);
        worker.join();
        s.display->append(laterRows);
        s.records.append(laterRecords);
        for (UnequalCharsPosInfo_& range : laterRanges) {
            range.start += first.offset;
            s.ranges.append(range);
        }
        s.outOffset = first.offset + later.offset;
    };
    if (rows >= kParallelRows) {
        std::thread right(outputSide, PX_RIGHT);
        outputSide(PX_LEFT);
        right.join();
    } else {
        outputSide(PX_LEFT);
        outputSide(PX_RIGHT);
    }
}

void CmpareMode::outputBlock(QVector<BlockNode_>& nodes, bool equalRun, RowsOut& out)
{
    for (const BlockNode_& node : qAsConst(nodes)) {
        if (node.kind == 2) {
            // A line feed after a row that ends in a lone CR would make one CR LF
            // line end of the two: the filler row would vanish into the row above.
            const bool afterCr = out.rows->isEmpty() ? out.afterCr : out.rows->last().endsWith(QLatin1Char('\r'));
            const QString filler = afterCr ? QStringLiteral("\r") : QStringLiteral("\n");
            for (int i = 0; i < node.count; ++i) {
                auto* record = new BlockUserData(3);
                record->m_row = out.firstRow + out.rows->size();
                out.records->append(record);
                out.rows->append(filler);
            }
            out.offset += node.count;
            continue;
        }
        for (const LineNode_& line : node.lines) {
            auto* record = new BlockUserData(!line.equal && !equalRun ? 2 : 1);
            record->m_row = out.firstRow + out.rows->size();
            record->m_lineEnd = getLineEndType(line);
            out.records->append(record);
            QString row;
            for (const SectionNode_& section : line.sections) {
                row += section.text;
                const int bytes = utf8Length(section.text);
                if (!section.equal) {
                    UnequalCharsPosInfo_ range;
                    range.start = out.offset;
                    range.length = bytes;
                    out.ranges->append(range);
                }
                out.offset += bytes;
            }
            out.rows->append(row);
        }
    }
}

void CmpareMode::outputEqualRun(const BlocksInfo_& run, const QList<lineFileInfo_>& lines, RowsOut& out)
{
    // The rows the comparer's nodes of an equal run would give, each line one
    // equal piece, without making a node for each of nearly every line.
    for (int i = run.start; i < run.end; ++i) {
        const QString& text = lines.at(i).text;
        auto* record = new BlockUserData(1);
        record->m_row = out.firstRow + out.rows->size();
        record->m_lineEnd = ::getLineEndType(text);
        out.records->append(record);
        out.rows->append(text);
        out.offset += utf8Length(text);
    }
}

bool CmpareMode::isFileTextEqual(AbstractCompare* cmp)
{
    return cmpSkipEmptyLine(cmp ? cmp->m_cancel : nullptr);
}

bool CmpareMode::cmpSkipEmptyLine(const std::atomic<bool>* cancel)
{
    const Side& l = m_side[PX_LEFT];
    const Side& r = m_side[PX_RIGHT];
    // In Python the indentation is the program.
    const QString py = QStringLiteral(".py");
    m_mode = l.path.endsWith(py) || r.path.endsWith(py) ? 1 : 2;
    if (!l.fromFile() || !r.fromFile())
        return false;
    readSides(cancel);
    // Lines left unread by a cancel prove nothing.
    if ((cancel && cancel->load()) || l.content.size() != r.content.size())
        return false;
    return l.digests.words == r.digests.words;
}
