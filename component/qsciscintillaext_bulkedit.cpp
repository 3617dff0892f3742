// Edits of many places written back as one replacement of a range.
//
// Stock announces each change of the text to every listener and turns its
// bytes into text for its accessibility events: one replacement per match
// would do that for every match. These edits build the new text of the
// range first and replace the range once; what is bound to positions and
// lines inside it (markers, indicators, contracted folds, the selection, the
// first visible line) is taken before and put back at the new places of its
// text.
#include "accessibleevents.h"
#include "carryover.h"
#include "hugepagescope.h"

#include <QPointer>

#include <algorithm>

QsciScintillaExt::CarryOver QsciScintillaExt::takeCarryOver(long from, long to) const
{
    CarryOver c;
    c.from = from;
    c.to = to;
    const auto lineOf = [this](long pos) { return forward(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos), 0); };
    const auto startOf = [this](long line) { return forward(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line), 0); };
    const long firstLine = lineOf(from);
    const long lastLine = lineOf(to);

    // The change history's markers too: it draws again only the lines that change.
    constexpr long allMarkers = -1;
    for (long line = forward(SCI_MARKERNEXT, static_cast<unsigned long>(firstLine), allMarkers);
         line >= 0 && line <= lastLine; line = forward(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), allMarkers)) {
        const unsigned mask = static_cast<unsigned>(forward(SCI_MARKERGET, static_cast<unsigned long>(line), 0));
        c.markers.push_back({line, startOf(line), mask});
        c.markerBits |= mask;
    }

    for (int indicator = 0; indicator <= INDIC_MAX; ++indicator) {
        for (long at = forward(SCI_INDICATORSTART, static_cast<unsigned long>(indicator), from); at < to;) {
            const long end = forward(SCI_INDICATOREND, static_cast<unsigned long>(indicator), at);
            const long value = forward(SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), at);
            if (value && end > from)
                c.runs.push_back({indicator, std::max(at, from), std::min(end, to), value});
            if (end <= at)
                break;
            at = end;
        }
    }

    for (long line = forward(SCI_CONTRACTEDFOLDNEXT, static_cast<unsigned long>(firstLine), 0);
         line >= 0 && line <= lastLine;
         line = forward(SCI_CONTRACTEDFOLDNEXT, static_cast<unsigned long>(line + 1), 0))
        c.folded.push_back({line, startOf(line)});

    c.anchor = forward(SCI_GETANCHOR, 0, 0);
    c.caret = forward(SCI_GETCURRENTPOS, 0, 0);
    c.firstVisible = forward(SCI_GETFIRSTVISIBLELINE, 0, 0);
    c.firstDocLine = forward(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(c.firstVisible), 0);
    c.firstDocLineStart = startOf(c.firstDocLine);
    c.indicatorCurrent = forward(SCI_GETINDICATORCURRENT, 0, 0);
    c.indicatorValue = forward(SCI_GETINDICATORVALUE, 0, 0);
    return c;
}

void QsciScintillaExt::replaceCarrying(long from, long to, const QByteArray& text, const CarryOver& c,
                                       const std::function<long(long)>& map,
                                       const std::vector<RangeReplace::Change>* changes)
{
    beforeRangeReplace();
    const long growth = text.size() - (to - from);
    auto newPosition = [&](long pos) { return pos < from ? pos : pos > to ? pos + growth : map(pos); };
    auto newLine = [&](long line, long lineStart) {
        return c.inside(lineStart) ? forward(SCI_LINEFROMPOSITION, static_cast<unsigned long>(newPosition(lineStart)), 0)
                                   : line;
    };
    // The stock widget turns every byte it is told of into text of its own
    // (for accessibility): the replacement goes in unannounced and is told
    // once to what follows changes here, as the two notifications would.
    const long lines = forward(SCI_GETLINECOUNT, 0, 0);
    const QByteArray removed = AccessibleEvents::listening() ? rawBytes(from, to) : QByteArray();
    const long eventMask = forward(SCI_GETMODEVENTMASK, 0, 0);
    forward(SCI_SETMODEVENTMASK, 0, 0);
    forward(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    {
        // Stock copies both texts into its undo history and may grow its
        // buffers: on 4 KiB pages a range of 100 MiB costs a quarter second of faults.
        HugePageScope hugePages;
        forward(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), reinterpret_cast<long>(text.constData()));
    }
    forward(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask), 0);
    ++m_textChanges;
    m_search.textDeleted(from, to - from);
    m_search.textInserted(from, text.size());
    if (forward(SCI_GETLENGTH, 0, 0) == 0)
        m_quickModeAsked = false;
    checkLongLines(from, text.size(), text.constData());
    m_changeHistory.replaced(from, to - from, text.size(), changes);
    announceChange(from, removed, text);
    emit textChanged();
    if (forward(SCI_GETLINECOUNT, 0, 0) != lines)
        emit linesChanged();

    const long newTo = from + text.size();
    if (c.markerBits) {
        // Lines removed by the replacement left their markers on the first line.
        const long lastLine = forward(SCI_LINEFROMPOSITION, static_cast<unsigned long>(newTo), 0);
        for (long line = forward(SCI_MARKERNEXT, static_cast<unsigned long>(c.markers.front().line), c.markerBits);
             line >= 0 && line <= lastLine;
             line = forward(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), c.markerBits))
            for (int marker = 0; marker < 32; ++marker)
                if (c.markerBits & (1u << marker))
                    forward(SCI_MARKERDELETE, static_cast<unsigned long>(line), marker);
        for (const CarryOver::Marker& m : c.markers)
            forward(SCI_MARKERADDSET, static_cast<unsigned long>(newLine(m.line, m.lineStart)), static_cast<long>(m.mask));
    }

    // Inserted text takes the indicators of the character before it.
    for (int indicator = 0; indicator <= INDIC_MAX; ++indicator) {
        if (!forward(SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), from > 0 ? from - 1 : 0)
            && std::none_of(c.runs.begin(), c.runs.end(), [indicator](const auto& r) { return r.indicator == indicator; }))
            continue;
        forward(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator), 0);
        forward(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from), text.size());
    }
    for (const CarryOver::IndicatorRun& run : c.runs) {
        const long start = newPosition(run.start);
        const long end = newPosition(run.end);
        if (end <= start)
            continue;
        forward(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(run.indicator), 0);
        forward(SCI_SETINDICATORVALUE, static_cast<unsigned long>(run.value), 0);
        forward(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
    }
    forward(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(c.indicatorCurrent), 0);
    forward(SCI_SETINDICATORVALUE, static_cast<unsigned long>(c.indicatorValue), 0);

    if (!c.folded.empty()) {
        std::vector<long> lines;
        for (const CarryOver::Fold& f : c.folded)
            lines.push_back(newLine(f.line, f.lineStart));
        // Fold levels exist only once the text is styled, and a header's
        // level depends on the line after it.
        const long last = *std::max_element(lines.begin(), lines.end());
        forward(SCI_COLOURISE, 0, forward(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 2), 0));
        for (long line : lines)
            forward(SCI_FOLDLINE, static_cast<unsigned long>(line), SC_FOLDACTION_CONTRACT);
    }

    forward(SCI_SETSEL, static_cast<unsigned long>(newPosition(c.anchor)), newPosition(c.caret));
    const long firstVisible = c.inside(c.firstDocLineStart)
                                  ? forward(SCI_VISIBLEFROMDOCLINE,
                                            static_cast<unsigned long>(newLine(c.firstDocLine, c.firstDocLineStart)), 0)
                                  : c.firstVisible;
    forward(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstVisible), 0);
}

namespace {

// The place of an old position among positions whose new places are mapped.
long lookUp(const std::vector<long>& positions, const std::vector<long>& mapped, long pos)
{
    const auto it = std::lower_bound(positions.begin(), positions.end(), pos);
    return it != positions.end() && *it == pos ? mapped[static_cast<size_t>(it - positions.begin())] : pos;
}

} // namespace

bool QsciScintillaExt::replaceRange(long from, long to, const RangeMaker& make)
{
    const long length = forward(SCI_GETLENGTH, 0, 0);
    from = std::clamp(from, 0L, length);
    to = std::clamp(to, from, length);
    const CarryOver carry = takeCarryOver(from, to);
    const std::vector<long> positions = carry.positions();
    QByteArray text;
    std::vector<long> mapped;
    if (!make(positions, &text, &mapped))
        return false;
    mapped.resize(positions.size(), from);
    replaceCarrying(from, to, text, carry, [&](long pos) { return lookUp(positions, mapped, pos); }, nullptr);
    return true;
}

QsciScintillaExt::ReplaceAllResult QsciScintillaExt::replaceAllInRange(const QByteArray& pattern,
                                                                       const QByteArray& replacement, bool expand,
                                                                       long from, long to,
                                                                       const RangeReplace::Progress& progress)
{
    ReplaceAllResult result;
    const long length = forward(SCI_GETLENGTH, 0, 0);
    from = std::clamp(from, 0L, length);
    to = std::clamp(to, from, length);
    result.newEnd = to;
    const auto flags = static_cast<unsigned>(forward(SCI_GETSEARCHFLAGS, 0, 0));
    const CarryOver carry = takeCarryOver(from, to);
    const std::vector<long> positions = carry.positions();

    const long copyStart = std::max(0L, from - SearchEngine::contextBefore);
    const long copyEnd = std::min(length, to + SearchEngine::contextAfter);
    const char* data = reinterpret_cast<const char*>(
        forward(SCI_GETRANGEPOINTER, static_cast<unsigned long>(copyStart), copyEnd - copyStart));
    if (!data) {
        if (copyEnd > copyStart) {
            result.status = SearchEngine::SearchFailed;
            return result;
        }
        data = "";
    }

    // The pass works on a copy: while progress lets events run, the user's
    // typing is held off and any other change of the text is noticed, so that
    // the new range never replaces text it was not made from.
    // A progress that deleted the widget ends the pass without touching it.
    QPointer<QsciScintillaExt> alive(this);
    const long readOnly = forward(SCI_GETREADONLY, 0, 0);
    forward(SCI_SETREADONLY, 1, 0);
    const quint64 changes = m_textChanges;
    bool changed = false;
    std::vector<long> mapped;
    // The change history marks only what the matches became.
    const bool keepChanges = m_changeHistory.mode() & ChangeHistory::Enabled;
    const RangeReplace::Result pass = RangeReplace::run(
        {data, copyStart, copyEnd, length, m_search.timeBudget()}, from, to, pattern, flags, replacement, expand, positions, &mapped,
        keepChanges, [&](long matchStart) {
            const bool goOn = !progress || progress(matchStart);
            if (!alive)
                return false;
            changed = m_textChanges != changes;
            return goOn && !changed;
        });
    if (!alive) {
        result.stopped = true;
        return result;
    }
    forward(SCI_SETREADONLY, static_cast<unsigned long>(readOnly), 0);
    if (changed) {
        result.status = SearchEngine::SearchFailed;
        return result;
    }
    result.status = pass.status;
    result.stopped = pass.stopped;
    if (pass.count == 0)
        return result;

    replaceCarrying(from, to, pass.text, carry, [&](long pos) { return lookUp(positions, mapped, pos); },
                    keepChanges ? &pass.changes : nullptr);
    result.count = pass.count;
    result.newEnd = from + pass.text.size();
    return result;
}
