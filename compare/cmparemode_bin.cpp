// Binary compare of two files and the hex dumps of its result.
#include "compare/binlcsresult.h"
#include "compare/cmparemode.h"
#include "compare/lcs.h"
#include "files/inplacefile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Upper bound for a compare that reads both files whole; a file of exactly this size still passes.
// A range compare returns from workBin before this test, so it also works on larger files.
constexpr qint64 kMaxBinFileSize = 10485760;
// As soon as one side has this many bytes, cmp takes the LCS block by block: two files of 16383
// bytes are matched whole, while 16384 against 300 goes by blocks.
constexpr int kWholeLcsBelow = 16384;
constexpr int kBlockSize = 8192;
constexpr int kCells = 16;
constexpr int kLineLength = 66; // 16 cells of 3, 16 characters, CR LF
// Offset of the character column within a dump line: 16 cells of 3 characters come before it. It
// must change together with kCells and kLineLength.
constexpr int kCharColumn = 48;

// One section of a side, pointing into the compared bytes.
struct Span {
    // Not owned: it points into the buffer of a side, so a span is valid only while that buffer is
    // neither reread nor freed.
    const unsigned char* data = nullptr;
    int length = 0;
    bool equal = false;
};
using Spans = std::vector<Span>;

// Work record for dumping one side. The lists and the text are appended to, so several dumps can
// follow one another; start is the text offset at which this dump begins, and end receives the
// offset just after it.
struct DumpSide {
    Spans sections;
    QList<BinUnequalPos_>* hex = nullptr;
    QList<BinUnequalPos_>* ascii = nullptr;
    QString* text = nullptr;
    int start = 0;
    int* end = nullptr;
};

// Writes dump lines into a buffer sized by the caller.
class LineWriter {
public:
    // Nothing here checks bounds: the buffer must hold whole lines of kLineLength for all cells to
    // come, the padding of finishLine included.
    explicit LineWriter(char* out) : m_out(out) {}
    int pos() const { return m_pos; }
    // Writes one cell and holds its character back until the line's 16th cell, when the character
    // column and CR LF follow in one go. Byte 0x4F gives "4F " and the character O; a null pointer
    // gives "-- " and a blank, which marks a position this side does not have.
    void cell(const unsigned char* byte)
    {
        static const char digits[] = "0123456789ABCDEF";
        if (byte) {
            m_out[m_pos] = digits[*byte >> 4];
            m_out[m_pos + 1] = digits[*byte & 15];
            // Bytes outside printable ASCII become a blank, so a CR or LF in the data can not
            // break the line layout that the offsets rely on.
            m_chars[m_cells] = *byte >= 0x20 && *byte <= 0x7E ? char(*byte) : ' ';
        } else {
            m_out[m_pos] = '-';
            m_out[m_pos + 1] = '-';
            m_chars[m_cells] = ' ';
        }
        m_out[m_pos + 2] = ' ';
        m_pos += 3;
        if (++m_cells == kCells) {
            std::copy(m_chars, m_chars + kCells, m_out + m_pos);
            m_out[m_pos + kCells] = '\r';
            m_out[m_pos + kCells + 1] = '\n';
            m_pos += kCells + 2;
            m_cells = 0;
        }
    }
    void finishLine()
    {
        // Ends when cell resets the count after the 16th cell; at the start of a line nothing is
        // written.
        while (m_cells != 0)
            cell(nullptr);
    }

private:
    char* m_out;
    int m_pos = 0;
    int m_cells = 0;
    char m_chars[kCells];
};

// Appends one side's dump, section k taking widths[k] cells, and records the ranges
// of its unequal sections.
void writeSide(DumpSide& side, const std::vector<int>& widths, std::vector<char>& buffer)
{
    qint64 cells = 0;
    for (int w : widths)
        cells += w;
    // Rounded up to whole lines, since the last one is padded: 17 cells need 2 lines, 132 bytes.
    // The resize must come before the writer takes the pointer, as it may move the buffer.
    buffer.resize(size_t((cells + kCells - 1) / kCells * kLineLength));
    LineWriter out(buffer.data());
    // Needs at least one section, or the unsigned subtraction wraps. Both sectioning functions
    // guarantee it by pushing a tail, even an empty one.
    const size_t last = side.sections.size() - 1;
    for (size_t k = 0; k < side.sections.size(); ++k) {
        const Span& sec = side.sections[k];
        const int s = side.start + out.pos();
        for (int i = 0; i < sec.length; ++i)
            out.cell(sec.data + i);
        // Pads the section to the width agreed for both sides, so that section k+1 starts at the
        // same offset left and right.
        for (int i = sec.length; i < widths[k]; ++i)
            out.cell(nullptr);
        // Done before the end offset is taken, so the range of an unequal last section also covers
        // its padding. It also makes each dump end on a line boundary, which the next block's
        // start offset depends on.
        if (k == last)
            out.finishLine();
        if (sec.equal)
            continue;
        const int e = side.start + out.pos();
        // A section of width 0 is recorded too, with both offsets the same.
        side.hex->append({s, e});
        for (int line = s / kLineLength; line < e / kLineLength; ++line)
            side.ascii->append({line * kLineLength + kCharColumn, (line + 1) * kLineLength});
    }
    // The buffer holds ASCII alone, one byte for each character, so buffer positions are also
    // offsets in the text.
    side.text->append(QString::fromLatin1(buffer.data(), out.pos()));
    *side.end = side.start + out.pos();
}

// Sections of two ranges position by position; returns the number of equal positions.
int sectionByPosition(const unsigned char* left, int leftLength, const unsigned char* right, int rightLength,
                      Spans& l, Spans& r)
{
    // Only positions both sides have are compared; the surplus of the longer side goes into its
    // tail.
    const int m = std::min(leftLength, rightLength);
    int equal = 0;
    int runStart = 0;
    // Starting as unequal makes the sections alternate from an unequal one, which is empty when
    // the first bytes agree. ABCD against ABXDE gives an empty section, AB, C or X, D, then a tail
    // of 0 or 1 bytes, and returns 3.
    bool prevEqual = false;
    for (int i = 0; i < m; ++i) {
        const bool same = left[i] == right[i];
        if (same != prevEqual) {
            l.push_back({left + runStart, i - runStart, prevEqual});
            r.push_back({right + runStart, i - runStart, prevEqual});
            runStart = i;
            prevEqual = same;
        }
        equal += same;
    }
    // An equal run that reaches the end is closed here. An unequal one is left open, so that it
    // joins the tail in a single section.
    if (prevEqual) {
        l.push_back({left + runStart, m - runStart, true});
        r.push_back({right + runStart, m - runStart, true});
        runStart = m;
    }
    l.push_back({left + runStart, leftLength - runStart, false});
    r.push_back({right + runStart, rightLength - runStart, false});
    return equal;
}

// Sections of both sides along their LCS: before each LCS byte the bytes each side
// skips, then the byte itself.
void sectionByLcs(const unsigned char* lcs, int lcsLength, const unsigned char* left, int leftLength,
                  const unsigned char* right, int rightLength, Spans& l, Spans& r)
{
    // Both positions only move forward, taking the first match for each LCS byte. For LCS AC, ABC
    // splits into empty, A, B, C, empty and AXXC into empty, A, XX, C, empty: 2 * length + 1
    // sections on either side, with equal ones at odd indexes.
    int lp = 0, rp = 0;
    for (int i = 0; i < lcsLength; ++i) {
        const int lFrom = lp, rFrom = rp;
        while (lp < leftLength && left[lp] != lcs[i])
            ++lp;
        while (rp < rightLength && right[rp] != lcs[i])
            ++rp;
        // Tested before anything is pushed for this byte, so the two lists keep the same number of
        // sections. Both positions go back to just after the last matched pair, and no skipped
        // byte is lost.
        if (lp == leftLength || rp == rightLength) {
            // Not a subsequence of both: what is left goes into the tails.
            lp = lFrom;
            rp = rFrom;
            break;
        }
        l.push_back({left + lFrom, lp - lFrom, false});
        l.push_back({left + lp++, 1, true});
        r.push_back({right + rFrom, rp - rFrom, false});
        r.push_back({right + rp++, 1, true});
    }
    l.push_back({left + lp, leftLength - lp, false});
    r.push_back({right + rp, rightLength - rp, false});
}

// Gives each pair of sections the width of the longer one, so the shorter is padded with dashes. B
// against XX takes 2 cells. Both lists must have the same number of sections.
std::vector<int> lcsWidths(const Spans& l, const Spans& r)
{
    std::vector<int> widths(l.size());
    for (size_t k = 0; k < l.size(); ++k)
        widths[k] = std::max(l[k].length, r[k].length);
    return widths;
}

// Sections made by position have equal lengths on both sides except for the last, so only that one
// is widened. For sides of 4 and 5 bytes the left tail grows from 0 to 1 cell, and both dumps come
// to 5 cells.
std::vector<int> positionWidths(const Spans& sections, int sideLength, int longer)
{
    std::vector<int> widths(sections.size());
    for (size_t k = 0; k < sections.size(); ++k)
        widths[k] = sections[k].length;
    widths.back() += longer - sideLength;
    return widths;
}

void toNodes(const Spans& spans, QList<BinSectionNode_>& nodes)
{
    nodes.reserve(int(spans.size()));
    // QByteArray copies the bytes here, so the nodes stay valid after the side's buffer is gone.
    for (const Span& s : spans)
        nodes.append({s.equal, QByteArray(reinterpret_cast<const char*>(s.data), s.length)});
}

// What the user is told when a file no longer is as the compare found it.
QString changeText(const QString& path, qint64 before, qint64 now)
{
    // The sizes choose the message; equal sizes mean the content changed without a change of
    // length.
    if (now < before)
        return CmpareMode::tr("File %1 was cut short on disk from %2 to %3 bytes; reload to compare it again.")
            .arg(path)
            .arg(before)
            .arg(now);
    if (now > before)
        return CmpareMode::tr("File %1 grew on disk from %2 to %3 bytes; reload to compare it again.")
            .arg(path)
            .arg(before)
            .arg(now);
    return CmpareMode::tr("File %1 was changed on disk while it was compared; reload to compare it again.").arg(path);
}

} // namespace

std::unique_ptr<CmpareMode> CmpareMode::binaryJob(const QString& leftPath, const QString& rightPath)
{
    // The default constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CmpareMode> job(new CmpareMode);
    job->m_side[PX_LEFT].path = leftPath;
    job->m_side[PX_RIGHT].path = rightPath;
    return job;
}

void CmpareMode::takeBinFiles(BinLcsResult_* job)
{
    // The record borrows these pointers; they last no longer than the buffers of this engine. The
    // sizes are those of the bytes read, which equal the file sizes only in a whole-file compare.
    job->leftData = m_side[PX_LEFT].bytes;
    job->rightData = m_side[PX_RIGHT].bytes;
    job->leftSize = m_side[PX_LEFT].size;
    job->rightSize = m_side[PX_RIGHT].size;
}

void CmpareMode::workBin(BinLcsResult_* job)
{
    // Both files are opened, and their sizes recorded, before any check, so the record holds the
    // sizes even when the job ends in an error.
    InPlaceFile left, right;
    left.open(m_side[PX_LEFT].path);
    right.open(m_side[PX_RIGHT].path);
    const InPlaceFile* const files[2] = {&left, &right};
    job->leftSize = left.size();
    job->rightSize = right.size();
    for (int i = 0; i < 2; ++i) {
        if (!files[i]->isOpen()) {
            emit outputMsg(-1, tr("Can not read file %1 !").arg(m_side[i].path));
            return;
        }
    }
    // A left start of -1 means no range was given. The right start has no such meaning: a negative
    // one is refused by takeRanges.
    const bool range = job->mode == 1 && job->leftStartPos != -1;
    if (range) {
        // Stepped on from a range of these files: they must be as that compare found them.
        const qint64 known[2] = {job->leftKnownSize, job->rightKnownSize};
        for (int i = 0; i < 2; ++i) {
            // A known size of 0 or less skips the check. Coming before the test for empty files,
            // this reports a file since emptied as cut short.
            if (known[i] > 0 && known[i] != files[i]->size()) {
                emit outputMsg(-1, changeText(m_side[i].path, known[i], files[i]->size()));
                return;
            }
        }
    }
    if (left.size() == 0 || right.size() == 0) {
        emit outputMsg(-1, QStringLiteral("File is empty!"));
        return;
    }
    if (range) {
        if (!takeRanges(job))
            return;
        // Taken after takeRanges, which may have shortened the lengths to fit the files.
        const qint64 starts[2] = {job->leftStartPos, job->rightStartPos};
        const int lengths[2] = {job->leftCmpLen, job->rightCmpLen};
        if (readBinSides(files, starts, lengths, job))
            outputOneByOneByteWithPos(job);
        return;
    }
    // Any other mode ends here without a message or a dump.
    if (job->mode != 0 && job->mode != 1)
        return;
    if (left.size() > kMaxBinFileSize || right.size() > kMaxBinFileSize) {
        emit outputMsg(-1, tr("Error : Max Bin File Size is 10M ! Exceeding file size !"));
        return;
    }
    const qint64 starts[2] = {0, 0};
    // The size limit above keeps these conversions within int.
    const int lengths[2] = {int(left.size()), int(right.size())};
    if (!readBinSides(files, starts, lengths, job))
        return;
    if (job->mode == 1) {
        outputOneByOneByte(job);
        return;
    }
    cmp(job);
    // A stopped compare gives no dump, as its LCS may be incomplete.
    if (job->isStop.load(std::memory_order_relaxed))
        return;
    emit moveStep();
    // The flag was set by cmp just before and tells which of the record's LCS fields are filled.
    if (job->isBlockCmp)
        outputBinMultiBlock(job);
    else
        outputBinBlock(job);
}

bool CmpareMode::takeRanges(BinLcsResult_* job)
{
    // Ranges reach the engine from the window's range fields; one that cannot be
    // compared must not read outside the files.
    if (job->leftStartPos < 0 || job->rightStartPos < 0 || job->leftCmpLen < 1 || job->rightCmpLen < 1) {
        emit outputMsg(-1, tr("Compare range error: start positions must not be negative and lengths at least 1 !"));
        return false;
    }
    // A start equal to the size is refused as well, so at least one byte remains for the cut
    // below.
    if (job->leftStartPos >= job->leftSize || job->rightStartPos >= job->rightSize) {
        emit outputMsg(-1, tr("File Start Pos Exceeding File Size !"));
        return false;
    }
    // Start 90 and length 50 in a file of 100 bytes become length 10. The minimum is taken in 64
    // bits, because the rest of a large file may not fit an int.
    job->leftCmpLen = int(std::min<qint64>(job->leftCmpLen, job->leftSize - job->leftStartPos));
    job->rightCmpLen = int(std::min<qint64>(job->rightCmpLen, job->rightSize - job->rightStartPos));
    return true;
}

bool CmpareMode::readBinSides(const InPlaceFile* const files[2], const qint64 start[2], const int length[2],
                              BinLcsResult_* job)
{
    bool cut[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        Side& s = m_side[i];
        if (!files[i]->read(start[i], length[i], s.read)) {
            // A read that fails on a file as it was opened is an error of the disk.
            if (files[i]->change() == InPlaceFile::UNCHANGED) {
                emit outputMsg(-1, tr("Can not read file %1 !").arg(s.path));
                return false;
            }
            // A failed read on a changed file does not return yet; the check after both reads
            // words the error with the old and new sizes.
            cut[i] = true;
        }
        // Points into the side's own byte array and must be taken again after every read into it.
        s.bytes = reinterpret_cast<unsigned char*>(s.read.data());
        s.size = s.read.size();
    }
    // Checked after both reads: a file written meanwhile may have given bytes
    // from before and after the change.
    qint64* sizes[2] = {&job->leftSize, &job->rightSize};
    for (int i = 0; i < 2; ++i) {
        const bool changed = files[i]->change() != InPlaceFile::UNCHANGED;
        const qint64 now = files[i]->sizeNow();
        if (!changed && !cut[i])
            continue;
        // The message needs the old size, so it is sent before the record gets the new one.
        // Returning at the first changed side keeps it to one error even when both files changed.
        emit outputMsg(-1, changeText(m_side[i].path, *sizes[i], now));
        *sizes[i] = now;
        return false;
    }
    return true;
}

void CmpareMode::cmp(BinLcsResult_* job)
{
    const int leftSize = int(m_side[PX_LEFT].size);
    const int rightSize = int(m_side[PX_RIGHT].size);
    // Works on the bytes the sides hold, so readBinSides must have succeeded first.
    Lcs lcs(m_side[PX_LEFT].bytes, m_side[PX_RIGHT].bytes, leftSize, rightSize);
    // Relays progress messages as this engine's own signal; the connection ends with the local
    // object.
    connect(&lcs, &Lcs::reportStep, this, &CmpareMode::outputMsg);
    lcs.setParameter(job);
    if (leftSize >= kWholeLcsBelow || rightSize >= kWholeLcsBelow) {
        job->isBlockCmp = true;
        job->blockSize = kBlockSize;
        lcs.cmp(kBlockSize, job->blockLcsBytes, job->blockLcsLens);
    } else {
        job->isBlockCmp = false;
        job->lcsBytes = lcs.cmp(job->equalSize);
    }
}

int CmpareMode::outputBinBlock(int leftLength, int rightLength, int leftStart, int rightStart,
                               const unsigned char* left, const unsigned char* right, QList<BinUnequalPos_>& leftHex,
                               QList<BinUnequalPos_>& rightHex, QList<BinUnequalPos_>& leftAscii,
                               QList<BinUnequalPos_>& rightAscii, QString& leftText, QString& rightText,
                               int& leftEnd, int& rightEnd)
{
    // The start offset is copied here, so a caller may pass the same variable as start and end.
    DumpSide l{{}, &leftHex, &leftAscii, &leftText, leftStart, &leftEnd};
    DumpSide r{{}, &rightHex, &rightAscii, &rightText, rightStart, &rightEnd};
    const int equal = sectionByPosition(left, leftLength, right, rightLength, l.sections, r.sections);
    emit moveStep();
    emit moveStep(); // sectioned in step, the two lists always agree
    const int longer = std::max(leftLength, rightLength);
    std::vector<char> buffer;
    writeSide(l, positionWidths(l.sections, leftLength, longer), buffer);
    emit moveStep();
    writeSide(r, positionWidths(r.sections, rightLength, longer), buffer);
    emit moveStep();
    return equal;
}

void CmpareMode::outputBinBlock(int lcsLength, int leftLength, int rightLength, int leftStart, int rightStart,
                                const unsigned char* lcs, const unsigned char* left, const unsigned char* right,
                                QList<BinUnequalPos_>& leftHex, QList<BinUnequalPos_>& rightHex,
                                QList<BinUnequalPos_>& leftAscii, QList<BinUnequalPos_>& rightAscii,
                                QString& leftText, QString& rightText, int& leftEnd, int& rightEnd)
{
    DumpSide l{{}, &leftHex, &leftAscii, &leftText, leftStart, &leftEnd};
    DumpSide r{{}, &rightHex, &rightAscii, &rightText, rightStart, &rightEnd};
    sectionByLcs(lcs, lcsLength, left, leftLength, right, rightLength, l.sections, r.sections);
    // A dump along an LCS emits five steps, so a block-wise compare emits five for each block; a
    // receiver that counts steps depends on this number.
    emit moveStep();
    emit moveStep(); // sectioned in step, the two lists always agree
    const std::vector<int> widths = lcsWidths(l.sections, r.sections);
    emit moveStep();
    std::vector<char> buffer;
    writeSide(l, widths, buffer);
    emit moveStep();
    writeSide(r, widths, buffer);
    emit moveStep();
}

void CmpareMode::outputBinBlock(BinLcsResult_* job)
{
    takeBinFiles(job);
    const int leftSize = int(job->leftSize);
    const int rightSize = int(job->rightSize);
    int leftEnd = 0, rightEnd = 0;
    outputBinBlock(job->equalSize, leftSize, rightSize, 0, 0, job->lcsBytes, job->leftData, job->rightData,
                   job->leftHexPos, job->rightHexPos, job->leftAsciiPos, job->rightAsciiPos, job->leftHexText,
                   job->rightHexText, leftEnd, rightEnd);
    // The window keeps the sections of a whole-file compare; files this small section again in no time.
    Spans l, r;
    sectionByLcs(job->lcsBytes, job->equalSize, job->leftData, leftSize, job->rightData, rightSize, l, r);
    toNodes(l, job->leftBinOut);
    toNodes(r, job->rightBinOut);
}

void CmpareMode::outputBinMultiBlock(BinLcsResult_* job)
{
    takeBinFiles(job);
    const int leftSize = int(job->leftSize);
    const int rightSize = int(job->rightSize);
    const int block = job->blockSize;
    // Only blocks full on both sides are counted. With 20000 and 30000 bytes there are 2, and the
    // rest of 3616 and 13616 bytes forms one last pair.
    const int n = std::min(leftSize, rightSize) / block;
    int leftPos = 0, rightPos = 0;
    for (int i = 0; i < n; ++i) {
        // Both sides use the same data offset, so a block is matched only against the block at the
        // same place. The text positions are kept apart from it, because padding makes a dump
        // longer than its bytes alone would.
        const int offset = i * block;
        outputBinBlock(job->blockLcsLens[i], block, block, leftPos, rightPos, job->blockLcsBytes[i],
                       job->leftData + offset, job->rightData + offset, job->leftHexPos, job->rightHexPos,
                       job->leftAsciiPos, job->rightAsciiPos, job->leftHexText, job->rightHexText, leftPos, rightPos);
    }
    const int g = n * block;
    // Skipped when both files end exactly at g. The size test keeps the index within the list when
    // no LCS was stored for the rest. One side may have no bytes left here; its dump is then all
    // dashes.
    if ((leftSize > g || rightSize > g) && job->blockLcsLens.size() > n) {
        outputBinBlock(job->blockLcsLens[n], leftSize - g, rightSize - g, leftPos, rightPos, job->blockLcsBytes[n],
                       job->leftData + g, job->rightData + g, job->leftHexPos, job->rightHexPos, job->leftAsciiPos,
                       job->rightAsciiPos, job->leftHexText, job->rightHexText, leftPos, rightPos);
    }
}

void CmpareMode::outputOneByOneByteWithPos(BinLcsResult_* job)
{
    // takeBinFiles is not used, as it would replace the file sizes in the record with the lengths
    // of the ranges.
    job->leftData = m_side[PX_LEFT].bytes;
    job->rightData = m_side[PX_RIGHT].bytes;
    int leftEnd = 0, rightEnd = 0;
    // The zeros are offsets in the dump text, not in the files: the buffers already begin at the
    // start of each range. The result counts equal positions.
    job->equalSize = outputBinBlock(job->leftCmpLen, job->rightCmpLen, 0, 0, job->leftData, job->rightData,
                                    job->leftHexPos, job->rightHexPos, job->leftAsciiPos, job->rightAsciiPos,
                                    job->leftHexText, job->rightHexText, leftEnd, rightEnd);
}

void CmpareMode::outputOneByOneByte(BinLcsResult_* job)
{
    takeBinFiles(job);
    int leftEnd = 0, rightEnd = 0;
    // In this mode equalSize is a count of equal positions, not the length of an LCS.
    job->equalSize = outputBinBlock(int(job->leftSize), int(job->rightSize), 0, 0, job->leftData, job->rightData,
                                    job->leftHexPos, job->rightHexPos, job->leftAsciiPos, job->rightAsciiPos,
                                    job->leftHexText, job->rightHexText, leftEnd, rightEnd);
}
