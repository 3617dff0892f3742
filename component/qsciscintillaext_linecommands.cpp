// Moving selected lines on a rectangular or multiple selection.
//
// Stock moves the lines of an ordinary selection well, but on a rectangle or
// on several selections it copies and clears the wrong ranges: bytes from
// outside the text (zero bytes, other memory) end up in the document and
// lines are lost. Such a selection is first turned into the ordinary one over
// the same whole lines, which stock then moves as it always does.
#include "qsciscintillaext.h"

#include <algorithm>

bool QsciScintillaExt::isSelectedLinesMove(unsigned int msg)
{
    return msg == SCI_MOVESELECTEDLINESUP || msg == SCI_MOVESELECTEDLINESDOWN;
}

bool QsciScintillaExt::selectionIsOrdinary() const
{
    return forward(SCI_GETSELECTIONS, 0, 0) == 1 && !forward(SCI_SELECTIONISRECTANGLE, 0, 0);
}

long QsciScintillaExt::moveSelectedLines(unsigned int msg)
{
    if (selectionIsOrdinary())
        return forward(msg, 0, 0);
    const auto lineOf = [this](long pos) { return forward(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos), 0); };
    const auto startOf = [this](long line) { return forward(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line), 0); };
    // The lines each part covers as an ordinary selection would: one that
    // ends at the very start of a line leaves that line out.
    long first = forward(SCI_GETLINECOUNT, 0, 0);
    long last = 0;
    const long count = forward(SCI_GETSELECTIONS, 0, 0);
    for (long i = 0; i < count; ++i) {
        const long start = forward(SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i), 0);
        const long end = forward(SCI_GETSELECTIONNEND, static_cast<unsigned long>(i), 0);
        const long startLine = lineOf(start);
        long endLine = lineOf(end);
        if (end > start && endLine > startLine && end == startOf(endLine))
            --endLine;
        first = std::min(first, startLine);
        last = std::max(last, endLine);
    }
    const long from = startOf(first);
    const long to = forward(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last), 0);
    forward(SCI_BEGINUNDOACTION, 0, 0);
    forward(SCI_CLEARSELECTIONS, 0, 0);
    forward(SCI_SETSELECTION, static_cast<unsigned long>(to), from);
    const long r = forward(msg, 0, 0);
    forward(SCI_ENDUNDOACTION, 0, 0);
    return r;
}
