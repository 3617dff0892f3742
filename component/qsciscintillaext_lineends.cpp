// Line-end conversion in one replacement of the whole text.
//
// Stock conversion replaces one line end at a time, and the widget counts
// characters from the document start for every insertion it announces: the
// conversion grows with the square of the document. One replacement does the
// same in one pass and one undo step; what is bound to lines and positions
// (markers, indicators, selection, folds, scroll) is carried over.
#include "carryover.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Line starts of a text and the same text with every CR, LF and CR LF as eol.
struct Conversion {
    std::vector<long> oldStarts{0};
    std::vector<long> newStarts{0};
    QByteArray text;
};

Conversion convert(const QByteArray& old, const QByteArray& eol)
{
    Conversion c;
    c.text.reserve(old.size() + old.size() / 8);
    const char* data = old.constData();
    const long size = old.size();
    long from = 0;
    for (long i = 0; i < size; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        c.text.append(data + from, static_cast<int>(i - from));
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        c.text.append(eol);
        from = i + 1;
        c.oldStarts.push_back(from);
        c.newStarts.push_back(c.text.size());
    }
    c.text.append(data + from, static_cast<int>(size - from));
    return c;
}

// Where a position of the old text lands: same line, same column, and a
// position inside an old line end at the start of the new one.
long mapPosition(const Conversion& c, long eolLength, long position)
{
    const auto next = std::upper_bound(c.oldStarts.begin(), c.oldStarts.end(), position);
    const size_t line = static_cast<size_t>(next - c.oldStarts.begin()) - 1;
    const long contentEnd = line + 1 < c.newStarts.size() ? c.newStarts[line + 1] - eolLength : c.text.size();
    return std::min(c.newStarts[line] + (position - c.oldStarts[line]), contentEnd);
}

} // namespace

void QsciScintillaExt::convertEols(int eolMode)
{
    const QByteArray eol = eolMode == SC_EOL_CRLF ? QByteArray("\r\n") : eolMode == SC_EOL_CR ? QByteArray("\r") : QByteArray("\n");
    const long length = forward(SCI_GETLENGTH, 0, 0);
    const QByteArray old = rawBytes(0, length);
    const Conversion c = convert(old, eol);
    if (c.text == old)
        return;
    const CarryOver carry = takeCarryOver(0, length);
    forward(SCI_BEGINUNDOACTION, 0, 0);
    replaceCarrying(0, length, c.text, carry, [&](long position) { return mapPosition(c, eol.size(), position); },
                    nullptr);
    forward(SCI_ENDUNDOACTION, 0, 0);
}
