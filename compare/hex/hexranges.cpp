/*
 * Converts positions between the hex pane, the text pane and byte indices by splitting each into
 * line and column and rescaling both. Starts and ends round differently inside a token, so that
 * only bytes with both digits selected count; cutHexSelection applies the same rule to the
 * selected text itself.
 */
#include "compare/hex/hexranges.h"

namespace {

constexpr int kTokenChars = 3;

// A hex-pane position to its cell in a line of cellsPerLine, counting a
// position `past` or more characters into a token as the next cell.
int toCell(int pos, int cellsPerLine, int past)
{
    // Column 4 lies one character into the second token: with past 1 it gives 1 + 1 = cell 2, with
    // past 2 it stays in cell 1.
    const int column = pos % kHexLineChars;
    const int cell = column / kTokenChars + (column % kTokenChars >= past ? 1 : 0);
    return cellsPerLine * (pos / kHexLineChars) + cell;
}

int textToHex(int pos)
{
    const int column = pos % kTextLineChars;
    return kHexLineChars * (pos / kTextLineChars) + (column < kBytesPerLine ? kTokenChars * column : kTokenChars * kBytesPerLine);
}

int bytesToHex(int index)
{
    return kHexLineChars * (index / kBytesPerLine) + kTokenChars * (index % kBytesPerLine);
}

} // namespace

void tranHexRangeToTextRange(int start, int end, int& textStart, int& textEnd)
{
    textStart = toCell(start, kTextLineChars, 1);
    textEnd = toCell(end, kTextLineChars, 2);
}

void tranTextRangeToHexRange(int start, int end, int& hexStart, int& hexEnd)
{
    hexStart = textToHex(start);
    hexEnd = textToHex(end);
}

void tranHexRangeToFilePos(int start, int end, int& first, int& last)
{
    first = toCell(start, kBytesPerLine, 1);
    last = toCell(end, kBytesPerLine, 2);
}

void tranBytesRangeToHexRange(int start, int end, int& hexStart, int& hexEnd)
{
    hexStart = bytesToHex(start);
    hexEnd = bytesToHex(end);
}

HexSelection_ cutHexSelection(const QString& selected, int start, int end, int shownBytes)
{
    HexSelection_ sel;
    tranHexRangeToFilePos(start, end, sel.first, sel.last);
    sel.last = qMin(sel.last, shownBytes);
    if (sel.last <= sel.first) {
        sel.last = sel.first;
        return sel;
    }
    // Half tokens at either end are no bytes of the selection.
    const int head = (start % kHexLineChars) % kTokenChars;
    // With "AA BB CC " selected from 1 to 7 the text is "A BB C": two characters go at the front
    // and one at the back, leaving BB, which is byte 1.
    const int tail = (end % kHexLineChars) % kTokenChars == 1 ? 1 : 0;
    QString text = selected.mid(head == 1 ? 2 : head == 2 ? 1 : 0);
    text.chop(tail);
    text = text.trimmed().remove(QStringLiteral("\r\n"));
    sel.tokens = text.split(' ');
    // Filler tokens are dropped here: a full line of 16 tokens with 10 bytes shown is cut to 10.
    sel.tokens = sel.tokens.mid(0, sel.last - sel.first);
    sel.hexText = sel.tokens.join(' ');
    return sel;
}
