// Aligned output of a text comparison, and the whole-file equality test.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"

namespace {

// UTF-8 byte count of a text as toUtf8 writes it: a surrogate pair is one 4-byte
// character, a lone surrogate becomes '?'.
int utf8Length(const QString& text)
{
    int n = 0;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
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
    if (line.endsWith(QLatin1String("\r\n")))
        return 2;
    if (line.endsWith(QLatin1Char('\n')))
        return 1;
    if (line.endsWith(QLatin1Char('\r')))
        return 3;
    return 0;
}

int CmpareMode::getLineEndType(const LineNode_& line)
{
    return line.sections.isEmpty() ? 0 : ::getLineEndType(line.sections.back().text);
}

QList<lineFileInfo_> CmpareMode::getLines(PX_DIRECTION side) const
{
    const Side& s = m_side[side];
    QList<lineFileInfo_> all;
    all.reserve(s.totalLines);
    int c = 0, b = 0;
    for (int k = 0; k < s.totalLines; ++k) {
        if (c < s.content.size() && s.content.at(c).lineNum == k)
            all.append(s.content.at(c++));
        else if (b < s.blank.size() && s.blank.at(b).lineNum == k)
            all.append(s.blank.at(b++));
    }
    return all;
}

void CmpareMode::outputBlocks(AbstractCompare* cmp)
{
    if (cmp->cancelled())
        return;
    QList<lineFileInfo_> allLeft = getLines(PX_LEFT);
    QList<lineFileInfo_> allRight = getLines(PX_RIGHT);
    Side& l = m_side[PX_LEFT];
    Side& r = m_side[PX_RIGHT];
    l.display->clear();
    r.display->clear();
    QVector<BlockNode_> leftNodes, rightNodes;
    const int pairs = qMax(qMin(l.gaps.size(), r.gaps.size()), qMin(l.equalRuns.size(), r.equalRuns.size()));
    for (int k = 0; k < pairs; ++k) {
        if (k < l.gaps.size() && k < r.gaps.size()) {
            leftNodes.clear();
            rightNodes.clear();
            cmp->blockCmpLcs(l.gaps.at(k), allLeft, r.gaps.at(k), allRight, leftNodes, rightNodes);
            outputBlock(PX_LEFT, leftNodes, false);
            outputBlock(PX_RIGHT, rightNodes, false);
        }
        if (k < l.equalRuns.size() && k < r.equalRuns.size()) {
            leftNodes.clear();
            rightNodes.clear();
            cmp->createBlockWithMultiEqualLines(l.equalRuns.at(k), allLeft, r.equalRuns.at(k), allRight, leftNodes,
                                                rightNodes);
            outputBlock(PX_LEFT, leftNodes, true);
            outputBlock(PX_RIGHT, rightNodes, true);
        }
    }
}

void CmpareMode::outputBlock(PX_DIRECTION side, QVector<BlockNode_>& nodes, bool equalRun)
{
    Side& s = m_side[side];
    for (const BlockNode_& node : qAsConst(nodes)) {
        if (node.kind == 2) {
            for (int i = 0; i < node.count; ++i) {
                auto* record = new BlockUserData(3);
                record->m_row = s.display->size();
                s.records.append(record);
                s.display->append(QStringLiteral("\n"));
            }
            s.outOffset += node.count;
            continue;
        }
        for (const LineNode_& line : node.lines) {
            auto* record = new BlockUserData(!line.equal && !equalRun ? 2 : 1);
            record->m_row = s.display->size();
            record->m_lineEnd = getLineEndType(line);
            s.records.append(record);
            QString row;
            for (const SectionNode_& section : line.sections) {
                row += section.text;
                const int bytes = utf8Length(section.text);
                if (!section.equal) {
                    UnequalCharsPosInfo_ range;
                    range.start = s.outOffset;
                    range.length = bytes;
                    s.ranges.append(range);
                }
                s.outOffset += bytes;
            }
            s.display->append(row);
        }
    }
}

bool CmpareMode::isFileTextEqual(AbstractCompare* cmp)
{
    Q_UNUSED(cmp)
    return cmpSkipEmptyLine();
}

bool CmpareMode::cmpSkipEmptyLine()
{
    const Side& l = m_side[PX_LEFT];
    const Side& r = m_side[PX_RIGHT];
    // In Python the indentation is the program.
    const QString py = QStringLiteral(".py");
    m_mode = l.path.endsWith(py) || r.path.endsWith(py) ? 1 : 2;
    if (!l.file || !r.file)
        return false;
    readSides();
    if (l.content.size() != r.content.size())
        return false;
    for (int i = 0; i < l.content.size(); ++i)
        if (l.content.at(i).hash != r.content.at(i).hash)
            return false;
    return true;
}
