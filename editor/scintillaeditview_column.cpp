// Column editing: a text or a number sequence into every selection of a
// rectangular or multiple selection, and the selections set again afterwards.
#include "editor/scintillaeditview.h"

#include <algorithm>

namespace {

using Base = QsciScintillaBase;

// Replaces one record's range, first turning its virtual space into spaces,
// and leaves the record covering the new text. Returns the length change.
qint64 replaceRecord(const ScintillaEditView& view, ColumnModeInfo& r, const QByteArray& text)
{
    // Kept in locals because the record's own counts are cleared at the end. By then the virtual
    // columns have become real spaces.
    const qint64 anchorSpaces = r.anchorVirtualSpaces;
    const qint64 caretSpaces = r.caretVirtualSpaces;
    qint64 targetStart = r.leftPos;
    qint64 targetEnd = r.rightPos;
    qint64 spaces = 0;
    if (r.leftPos == r.rightPos) {
        // Both ends at one line end: the virtual columns between them.
        spaces = std::max(anchorSpaces, caretSpaces);
        // With both ends at position 10, the anchor 2 and the caret 5 columns beyond it, 5 spaces
        // are inserted and the target is 12 to 15. The text "ab" then gives a record from 12 to 14
        // and a length change of 5 + 2 - 3 = 4.
        targetStart += std::min(anchorSpaces, caretSpaces);
        targetEnd += spaces;
        if (spaces > 0)
            view.execute(Base::SCI_INSERTTEXT, static_cast<unsigned long>(r.leftPos),
                         reinterpret_cast<long>(QByteArray(int(spaces), ' ').constData()));
    } else {
        // The direction is true when the anchor is the left end, which decides whose virtual space
        // belongs to which side.
        const qint64 leftSpaces = r.direction ? anchorSpaces : caretSpaces;
        const qint64 rightSpaces = r.direction ? caretSpaces : anchorSpaces;
        // The right side is filled first, since spaces inserted at the left would shift rightPos.
        // The right spaces lie inside the target and are replaced, while the left ones stay in
        // front of it.
        if (rightSpaces > 0)
            view.execute(Base::SCI_INSERTTEXT, static_cast<unsigned long>(r.rightPos),
                         reinterpret_cast<long>(QByteArray(int(rightSpaces), ' ').constData()));
        if (leftSpaces > 0)
            view.execute(Base::SCI_INSERTTEXT, static_cast<unsigned long>(r.leftPos),
                         reinterpret_cast<long>(QByteArray(int(leftSpaces), ' ').constData()));
        spaces = leftSpaces + rightSpaces;
        targetStart += leftSpaces;
        targetEnd += leftSpaces + rightSpaces;
    }
    QByteArray bytes = text;
    view.replaceTarget(bytes, long(targetStart), long(targetEnd));
    r.leftPos = targetStart;
    r.rightPos = targetStart + text.size();
    r.anchorVirtualSpaces = 0;
    r.caretVirtualSpaces = 0;
    return spaces + text.size() - (targetEnd - targetStart);
}

// Each replacement moves the text behind it, so the sum of the changes so far is added to a record
// before its turn. This holds only if the records come in ascending document order. texts needs an
// entry for each record, and an invalid record passes over its own.
void replaceAll(const ScintillaEditView& view, std::vector<ColumnModeInfo>& records,
                const std::vector<QByteArray>& texts)
{
    qint64 shift = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        ColumnModeInfo& r = records[i];
        if (!r.isValid())
            continue;
        r.leftPos += shift;
        r.rightPos += shift;
        shift += replaceRecord(view, r, texts[i]);
    }
}

} // namespace

// Reads the selections in Scintilla's own order, so a record's index is its selection number.
// Fewer than two selections give an empty list, which means there is nothing to edit by column.
std::vector<ColumnModeInfo> ScintillaEditView::getColumnModeSelectInfo()
{
    std::vector<ColumnModeInfo> records;
    const long count = long(execute(SCI_GETSELECTIONS));
    if (count < 2)
        return records;
    const bool rectangular = execute(SCI_SELECTIONISRECTANGLE) != 0;
    records.reserve(size_t(count));
    for (long i = 0; i < count; ++i) {
        const unsigned long n = static_cast<unsigned long>(i);
        const qint64 anchor = execute(SCI_GETSELECTIONNANCHOR, n);
        const qint64 caret = execute(SCI_GETSELECTIONNCARET, n);
        const qint64 anchorSpaces = execute(SCI_GETSELECTIONNANCHORVIRTUALSPACE, n);
        const qint64 caretSpaces = execute(SCI_GETSELECTIONNCARETVIRTUALSPACE, n);
        // Equal positions do not tell which side the anchor is on, so the virtual columns decide.
        // An anchor 6 columns and a caret 2 columns past the same line end give the direction
        // false, with the caret on the left.
        if (anchor == caret && rectangular)
            records.emplace_back(anchor, anchor, i, anchorSpaces < caretSpaces, caretSpaces, anchorSpaces);
        else if (caret < anchor)
            records.emplace_back(caret, anchor, i, false, caretSpaces, anchorSpaces);
        else
            records.emplace_back(anchor, caret, i, true, caretSpaces, anchorSpaces);
    }
    return records;
}

void ScintillaEditView::columnReplace(std::vector<ColumnModeInfo>& records, QByteArray& text)
{
    replaceAll(*this, records, std::vector<QByteArray>(records.size(), text));
}

// Builds all texts first, because the padding needs the last one before anything is written. With
// initial 5, increment 10 and repeat 2, five records get 5, 5, 15, 15 and 25. The base must be one
// that QString::number accepts, from 2 to 36.
void ScintillaEditView::columnReplace(std::vector<ColumnModeInfo>& records, int initial, int increment, int repeat,
                                      int base, bool capital, QByteArray& prefix, QByteArray& suffix, int alignment,
                                      bool zeroPad)
{
    if (records.empty())
        return;
    repeat = std::max(1, repeat);
    // Every record, valid or not, takes its number of the sequence; the values
    // wrap around in 32 bits.
    auto format = [&](size_t k) {
        const int value = int(quint32(initial) + quint32(increment) * quint32(k / size_t(repeat)));
        QString digits = QString::number(value, base);
        // Only the digits are raised, so the prefix and suffix keep their case.
        if (base == 16 && capital)
            digits = digits.toUpper();
        return prefix + digits.toUtf8() + suffix;
    };
    std::vector<QByteArray> texts(records.size());
    for (size_t k = 0; k < records.size(); ++k)
        texts[k] = format(k);
    if (alignment != 0) {
        // The last text sets the width in bytes, and a longer one stays as it is. The early return
        // for empty records is what makes back() valid here.
        const int width = texts.back().size();
        for (QByteArray& t : texts) {
            const int missing = width - t.size();
            if (missing <= 0)
                continue;
            // Alignment 1 pads on the right with spaces, other non-zero values pad on the left.
            // Zeros go between prefix and digits: with the prefix "x", 8 beside a last text of
            // "x10" becomes "x08".
            if (alignment == 1)
                t.append(QByteArray(missing, ' '));
            else if (zeroPad && !prefix.isEmpty())
                t.insert(prefix.size(), QByteArray(missing, '0'));
            else
                t.prepend(QByteArray(missing, zeroPad ? '0' : ' '));
        }
    }
    replaceAll(*this, records, texts);
}

// Meant for records that the replacement has already moved to their new ranges. The loop stops at
// the shorter of the two lists, and an invalid record leaves the selection of its number
// untouched.
void ScintillaEditView::setMultiSelections(const std::vector<ColumnModeInfo>& records)
{
    const size_t count = std::min(size_t(execute(SCI_GETSELECTIONS)), records.size());
    for (size_t i = 0; i < count; ++i) {
        const ColumnModeInfo& r = records[i];
        if (!r.isValid())
            continue;
        const unsigned long n = static_cast<unsigned long>(i);
        // The start message receives the anchor's end and the end message the caret's, so a
        // selection made from right to left keeps its direction.
        execute(SCI_SETSELECTIONNSTART, n, long(r.direction ? r.leftPos : r.rightPos));
        execute(SCI_SETSELECTIONNEND, n, long(r.direction ? r.rightPos : r.leftPos));
        // Sent after the positions, because setting a position resets its virtual space. That is
        // also why a count of zero needs no message.
        if (r.anchorVirtualSpaces != 0)
            execute(SCI_SETSELECTIONNANCHORVIRTUALSPACE, n, long(r.anchorVirtualSpaces));
        if (r.caretVirtualSpaces != 0)
            execute(SCI_SETSELECTIONNCARETVIRTUALSPACE, n, long(r.caretVirtualSpaces));
    }
}

// Counts the digits without a sign. A base below 2 would divide by zero or never finish the loop,
// so it is answered at once.
int getNbDigits(int number, int base)
{
    if (base < 2)
        return 1;
    // Negated in 64 bits, since the smallest int has no positive counterpart in 32.
    quint64 rest = number < 0 ? quint64(-qint64(number)) : quint64(number);
    int digits = 1;
    while (rest >= quint64(base)) {
        rest /= quint64(base);
        ++digits;
    }
    // Hexadecimal counts are rounded up to whole bytes: 291 is 123 in base 16, three digits, and
    // gives 4.
    if (base == 16 && digits % 2 != 0)
        ++digits;
    return digits;
}
