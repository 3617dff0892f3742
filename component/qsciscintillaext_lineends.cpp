// Line-end conversion in one replacement of the whole text.
//
// Stock conversion replaces one line end at a time, and the widget counts
// characters from the document start for every insertion it announces: the
// conversion grows with the square of the document. One replacement does the
// same in one pass and one undo step; what is bound to lines and positions
// (markers, indicators, selection, folds, scroll) is carried over, since the
// line count does not change.
#include "qsciscintillaext.h"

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

struct IndicatorRun {
    int indicator;
    long start;
    long end;
    long value;
};

} // namespace

void QsciScintillaExt::convertEols(int eolMode)
{
    const QByteArray eol = eolMode == SC_EOL_CRLF ? QByteArray("\r\n") : eolMode == SC_EOL_CR ? QByteArray("\r") : QByteArray("\n");
    const long length = forward(SCI_GETLENGTH, 0, 0);
    const QByteArray old = rawBytes(0, length);
    const Conversion c = convert(old, eol);
    if (c.text == old)
        return;
    auto map = [&](long position) { return mapPosition(c, eol.size(), position); };

    // The change history draws its own markers from the replacement.
    constexpr unsigned historyMarkers = (1u << SC_MARKNUM_HISTORY_REVERTED_TO_ORIGIN) | (1u << SC_MARKNUM_HISTORY_SAVED)
        | (1u << SC_MARKNUM_HISTORY_MODIFIED) | (1u << SC_MARKNUM_HISTORY_REVERTED_TO_MODIFIED);
    std::vector<std::pair<long, unsigned>> markers;
    for (long line = forward(SCI_MARKERNEXT, 0, ~historyMarkers); line >= 0;
         line = forward(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), ~historyMarkers))
        markers.emplace_back(line, static_cast<unsigned>(forward(SCI_MARKERGET, static_cast<unsigned long>(line), 0)) & ~historyMarkers);

    std::vector<IndicatorRun> runs;
    for (int indicator = 0; indicator <= INDIC_MAX; ++indicator) {
        for (long at = 0; at < length;) {
            const long end = forward(SCI_INDICATOREND, static_cast<unsigned long>(indicator), at);
            const long value = forward(SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), at);
            if (value)
                runs.push_back({indicator, at, end, value});
            if (end <= at)
                break;
            at = end;
        }
    }

    std::vector<long> folded;
    for (long line = forward(SCI_CONTRACTEDFOLDNEXT, 0, 0); line >= 0;
         line = forward(SCI_CONTRACTEDFOLDNEXT, static_cast<unsigned long>(line + 1), 0))
        folded.push_back(line);

    const long anchor = map(forward(SCI_GETANCHOR, 0, 0));
    const long caret = map(forward(SCI_GETCURRENTPOS, 0, 0));
    const long firstVisible = forward(SCI_GETFIRSTVISIBLELINE, 0, 0);
    const long indicatorCurrent = forward(SCI_GETINDICATORCURRENT, 0, 0);
    const long indicatorValue = forward(SCI_GETINDICATORVALUE, 0, 0);
    const bool quickModeAsked = m_quickModeAsked;

    forward(SCI_BEGINUNDOACTION, 0, 0);
    forward(SCI_SETTARGETRANGE, 0, length);
    forward(SCI_REPLACETARGET, static_cast<unsigned long>(c.text.size()), reinterpret_cast<long>(c.text.constData()));
    forward(SCI_ENDUNDOACTION, 0, 0);
    m_quickModeAsked = quickModeAsked; // the emptied document in between is no new text

    for (const auto& [line, mask] : markers)
        forward(SCI_MARKERADDSET, static_cast<unsigned long>(line), static_cast<long>(mask));
    for (const IndicatorRun& run : runs) {
        forward(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(run.indicator), 0);
        forward(SCI_SETINDICATORVALUE, static_cast<unsigned long>(run.value), 0);
        const long start = map(run.start);
        forward(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), map(run.end) - start);
    }
    forward(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicatorCurrent), 0);
    forward(SCI_SETINDICATORVALUE, static_cast<unsigned long>(indicatorValue), 0);
    if (!folded.empty()) {
        forward(SCI_COLOURISE, 0, -1); // fold levels exist only once the text is styled
        for (long line : folded)
            forward(SCI_FOLDLINE, static_cast<unsigned long>(line), SC_FOLDACTION_CONTRACT);
    }
    forward(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    forward(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstVisible), 0);
}
