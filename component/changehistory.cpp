#include "changehistory.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <iterator>

namespace {

bool isOriginLike(std::uint8_t state)
{
    return state == ChangeRuns::Original || state == ChangeRuns::RevertedToOrigin;
}

std::uint8_t revertedState(std::uint8_t state)
{
    return isOriginLike(state) ? ChangeRuns::RevertedToOrigin : ChangeRuns::RevertedToModified;
}

using Segments = std::vector<ChangeRuns::Segment>;
using Changes = std::vector<RangeReplace::Change>;

// Walks the segments of an old text that starts at position: the parts up to
// each limit go to a visitor with their state.
class SegmentWalk {
public:
    SegmentWalk(const Segments& old, long position)
        : m_old(old)
        , m_at(position)
    {
    }
    template <typename Visit>
    void to(long limit, Visit visit)
    {
        while (m_at < limit && m_index < m_old.size()) {
            const long step = std::min(m_old[m_index].length - m_offset, limit - m_at);
            visit(step, m_old[m_index].state);
            m_at += step;
            m_offset += step;
            if (m_offset == m_old[m_index].length) {
                ++m_index;
                m_offset = 0;
            }
        }
    }

private:
    const Segments& m_old;
    long m_at;
    size_t m_index = 0;
    long m_offset = 0;
};

// The states of the text a replacement made: the bytes between the changes
// as they were, the new bytes of each change in state.
Segments afterChanges(const Segments& old, long position, long removed, const Changes& changes, std::uint8_t state)
{
    Segments out;
    SegmentWalk walk(old, position);
    auto keep = [&out](long length, std::uint8_t s) { out.push_back({length, s}); };
    for (const RangeReplace::Change& c : changes) {
        walk.to(c.oldStart, keep);
        walk.to(c.oldEnd, [](long, std::uint8_t) {});
        if (c.newEnd > c.newStart)
            out.push_back({c.newEnd - c.newStart, state});
    }
    walk.to(position + removed, keep);
    return out;
}

// The states of the old text back: the bytes between the changes as they
// were, the old bytes of each change reverted.
Segments beforeChanges(const Segments& old, long position, long removed, const Changes& changes)
{
    Segments out;
    SegmentWalk walk(old, position);
    auto keep = [&out](long length, std::uint8_t s) { out.push_back({length, s}); };
    for (const RangeReplace::Change& c : changes) {
        walk.to(c.oldStart, keep);
        walk.to(c.oldEnd, [&out](long length, std::uint8_t s) { out.push_back({length, revertedState(s)}); });
    }
    walk.to(position + removed, keep);
    return out;
}

} // namespace

ChangeHistory::ChangeHistory(QsciScintillaBase* editor)
    : m_editor(editor)
{
}

long ChangeHistory::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_editor->SendScintilla(message, wParam, lParam);
}

void ChangeHistory::setMode(int mode)
{
    m_mode = mode & (Enabled | Markers | Indicators);
    if (!(m_mode & Enabled))
        m_mode = Disabled;
    // Every start (also a restart after a reload) takes the document as it is.
    m_runs.reset(m_mode ? send(QsciScintillaBase::SCI_GETLENGTH) : 0);
    m_steps.clear();
    m_index = 0;
    m_saved = 0;
    m_savedReachable = m_mode && !send(QsciScintillaBase::SCI_GETMODIFY);
    m_redoing = false;
    clearMarkers();
    if (m_mode & Markers)
        prepareForFirstEdit();
}

void ChangeHistory::prepareForFirstEdit()
{
    // In a big document the first edit would stall on stock's bookkeeping.
    // Stock makes the table of markers, an entry per line, at the first
    // marker (the history's comes with the first edit) with room for a few
    // more lines only, and grows it once they are used. And it moves the gap
    // of its text and style buffers to each edit, after a load from the end
    // of the text. So a marker is put on and taken off, and more line ends
    // than that room are put in and taken out again in the middle of the
    // text, unannounced and past the undo history: the table is made and
    // grown, and the first edit anywhere moves at most half the text.
    constexpr long bigDocument = 1 << 16; // lines; below it no stall is felt
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    // Line ends put into a folded part would unfold it.
    if (lines < bigDocument || send(QsciScintillaBase::SCI_GETREADONLY)
        || !send(QsciScintillaBase::SCI_GETALLLINESVISIBLE))
        return;
    // At a line start: taken out again, the line ends there leave every line
    // with its own data (fold level, state, margin text); after a line's
    // text, the line would lose its margin text to the join.
    const long at = send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lines / 2));
    static const char lineEnds[] = "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
    const long eventMask = send(QsciScintillaBase::SCI_GETMODEVENTMASK);
    const long undo = send(QsciScintillaBase::SCI_GETUNDOCOLLECTION);
    send(QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
    send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    send(QsciScintillaBase::SCI_MARKERADD, 0, FirstMarker);
    send(QsciScintillaBase::SCI_MARKERDELETE, 0, FirstMarker);
    // Through the target, which leaves the selection as it is.
    const long targetStart = send(QsciScintillaBase::SCI_GETTARGETSTART);
    const long targetEnd = send(QsciScintillaBase::SCI_GETTARGETEND);
    const long length = static_cast<long>(sizeof(lineEnds) - 1);
    send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at);
    send(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(length), reinterpret_cast<long>(lineEnds));
    send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at + length);
    send(QsciScintillaBase::SCI_REPLACETARGET, 0, reinterpret_cast<long>(""));
    send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(targetStart), targetEnd);
    send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(undo));
    send(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
}

ChangeHistory::Step& ChangeHistory::stepAt(int index)
{
    // Steps from before the history started have no record; they get one now.
    return m_steps[index];
}

void ChangeHistory::openStep()
{
    // A new action below the save point makes the saved state unreachable.
    if (m_savedReachable && m_index < m_saved)
        m_savedReachable = false;
    m_steps.erase(m_steps.upper_bound(m_index), m_steps.end());
    ++m_index;
    m_steps[m_index].serial = m_nextSerial++;
}

std::uint8_t ChangeHistory::stateOfStep(int index) const
{
    return m_savedReachable && index <= m_saved ? ChangeRuns::Saved : ChangeRuns::Modified;
}

void ChangeHistory::modified(int position, int type, int length)
{
    if (!(m_mode & Enabled))
        return;
    const int textChange = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
    const bool text = type & textChange;
    if (!text && !(type & QsciScintillaBase::SC_MOD_CONTAINER))
        return;
    if (type & QsciScintillaBase::SC_PERFORMED_USER) {
        if ((type & QsciScintillaBase::SC_STARTACTION) || !m_steps.count(m_index))
            openStep();
        if (text)
            userChange(position, type, length);
    } else if (type & QsciScintillaBase::SC_PERFORMED_UNDO) {
        if (text)
            undoChange(position, type, length);
        if (type & QsciScintillaBase::SC_LASTSTEPINUNDOREDO)
            --m_index;
    } else if (type & QsciScintillaBase::SC_PERFORMED_REDO) {
        if (!m_redoing) {
            stepAt(m_index + 1).deletions.clear(); // recorded again as the step runs
            m_redoing = true;
        }
        if (text)
            redoChange(position, type, length);
        if (type & QsciScintillaBase::SC_LASTSTEPINUNDOREDO) {
            ++m_index;
            m_redoing = false;
        }
    }
    // A notification missed (a narrowed event mask) would leave the runs out of
    // step with the text: start again rather than mark wrong lines.
    if (text && m_runs.length() != send(QsciScintillaBase::SCI_GETLENGTH))
        setMode(m_mode);
}

void ChangeHistory::replaced(long position, long removed, long inserted, const Changes* changes)
{
    if (!(m_mode & Enabled))
        return;
    openStep();
    Step& step = stepAt(m_index);
    Segments old = m_runs.remove(position, removed);
    const ChangeRuns::Point deleted{ChangeRuns::Modified, step.serial, false};
    if (!changes) {
        step.deletions.push_back({position, removed, std::move(old)});
        if (inserted)
            m_runs.insert(position, inserted, ChangeRuns::Modified);
        else
            m_runs.addPoint(position, deleted);
        refreshLines(position, position + inserted);
    } else {
        m_runs.insert(position, afterChanges(old, position, removed, *changes, ChangeRuns::Modified));
        step.deletions.push_back({position, removed, std::move(old)});
        step.bulk = {position, removed, inserted, *changes};
        for (const RangeReplace::Change& c : *changes)
            if (c.newEnd == c.newStart)
                m_runs.addPoint(c.newStart, deleted);
        refreshChangedLines(*changes, true);
    }
    if (m_runs.length() != send(QsciScintillaBase::SCI_GETLENGTH))
        setMode(m_mode);
}

bool ChangeHistory::undoBulk(Step& step, int position, int type, long length)
{
    const Bulk& bulk = step.bulk;
    if (bulk.position != position)
        return false;
    if (type & QsciScintillaBase::SC_MOD_DELETETEXT) {
        if (length != bulk.inserted)
            return false;
        m_runs.remove(position, length);
        return true;
    }
    if (length != bulk.removed)
        return false;
    auto record = std::find_if(step.deletions.rbegin(), step.deletions.rend(), [&](const Deletion& d) {
        return d.position == position && d.length == length;
    });
    if (record == step.deletions.rend())
        return false;
    m_runs.insert(position, beforeChanges(record->segments, position, length, bulk.changes));
    step.deletions.erase(std::next(record).base());
    const std::uint64_t serial = step.serial;
    m_runs.removePoints(position, [serial](const ChangeRuns::Point& p) { return !p.reverted && p.step == serial; });
    for (const RangeReplace::Change& c : bulk.changes) {
        if (c.oldEnd == c.oldStart) {
            const bool origin = isOriginLike(m_runs.stateAt(c.oldStart - 1)) && isOriginLike(m_runs.stateAt(c.oldStart));
            m_runs.addPoint(c.oldStart, {origin ? ChangeRuns::RevertedToOrigin : ChangeRuns::RevertedToModified,
                                         serial, true});
        }
    }
    refreshChangedLines(bulk.changes, false);
    return true;
}

bool ChangeHistory::redoBulk(Step& step, int position, int type, long length, std::uint8_t state)
{
    const Bulk& bulk = step.bulk;
    if (bulk.position != position)
        return false;
    if (type & QsciScintillaBase::SC_MOD_DELETETEXT) {
        if (length != bulk.removed)
            return false;
        step.deletions.push_back({position, length, m_runs.remove(position, length)});
        return true;
    }
    if (length != bulk.inserted || step.deletions.empty())
        return false;
    m_runs.insert(position, afterChanges(step.deletions.back().segments, position, bulk.removed, bulk.changes, state));
    const std::uint64_t serial = step.serial;
    m_runs.removePoints(position, [serial](const ChangeRuns::Point& p) { return p.reverted && p.step == serial; });
    const ChangeRuns::Point deleted{state, serial, false};
    for (const RangeReplace::Change& c : bulk.changes)
        if (c.newEnd == c.newStart)
            m_runs.addPoint(c.newStart, deleted);
    refreshChangedLines(bulk.changes, true);
    return true;
}

void ChangeHistory::userChange(int position, int type, long length)
{
    Step& step = stepAt(m_index);
    if (type & QsciScintillaBase::SC_MOD_INSERTTEXT) {
        m_runs.insert(position, length, ChangeRuns::Modified);
        refreshLines(position, position + length);
        return;
    }
    step.deletions.push_back({position, length, m_runs.remove(position, length)});
    m_runs.addPoint(position, {ChangeRuns::Modified, step.serial, false});
    refreshLines(position, position);
}

void ChangeHistory::undoChange(int position, int type, long length)
{
    Step& step = stepAt(m_index);
    if (undoBulk(step, position, type, length))
        return;
    if (type & QsciScintillaBase::SC_MOD_DELETETEXT) {
        // Text this step inserted goes away: the place is reverted.
        m_runs.remove(position, length);
        m_runs.removePoints(position, [](const ChangeRuns::Point& p) { return p.reverted; });
        const bool origin = isOriginLike(m_runs.stateAt(position - 1)) && isOriginLike(m_runs.stateAt(position));
        m_runs.addPoint(position, {origin ? ChangeRuns::RevertedToOrigin : ChangeRuns::RevertedToModified,
                                   step.serial, true});
        refreshLines(position, position);
        return;
    }
    // Text this step deleted comes back, reverted to what it was.
    std::vector<ChangeRuns::Segment> segments{{length, ChangeRuns::Modified}};
    for (auto it = step.deletions.rbegin(); it != step.deletions.rend(); ++it) {
        if (it->position == position && it->length == length) {
            segments = it->segments;
            step.deletions.erase(std::next(it).base());
            break;
        }
    }
    for (ChangeRuns::Segment& s : segments)
        s.state = isOriginLike(s.state) ? ChangeRuns::RevertedToOrigin : ChangeRuns::RevertedToModified;
    m_runs.insert(position, segments);
    const std::uint64_t serial = step.serial;
    m_runs.removePoints(position, [serial](const ChangeRuns::Point& p) { return !p.reverted && p.step == serial; });
    refreshLines(position, position + length);
}

void ChangeHistory::redoChange(int position, int type, long length)
{
    const int index = m_index + 1;
    Step& step = stepAt(index);
    const std::uint8_t state = stateOfStep(index);
    if (redoBulk(step, position, type, length, state))
        return;
    const std::uint64_t serial = step.serial;
    if (type & QsciScintillaBase::SC_MOD_INSERTTEXT) {
        m_runs.insert(position, length, state);
        m_runs.removePoints(position, [serial](const ChangeRuns::Point& p) { return p.reverted && p.step == serial; });
        refreshLines(position, position + length);
        return;
    }
    step.deletions.push_back({position, length, m_runs.remove(position, length)});
    m_runs.addPoint(position, {state, serial, false});
    refreshLines(position, position);
}

void ChangeHistory::savePointReached()
{
    if (!(m_mode & Enabled))
        return;
    if (m_savedReachable && m_index == m_saved)
        return; // undo or redo came back to the saved state
    m_saved = m_index;
    m_savedReachable = true;
    m_runs.convert(ChangeRuns::Modified, ChangeRuns::Saved, [this](long s, long e) { refreshLines(s, e); });
}

void ChangeHistory::undoHistoryEmptied()
{
    if (!(m_mode & Enabled))
        return;
    m_steps.clear();
    m_index = 0;
    m_saved = 0;
    m_savedReachable = !send(QsciScintillaBase::SCI_GETMODIFY);
    m_redoing = false;
}

void ChangeHistory::refreshLines(long start, long end)
{
    if (!(m_mode & Markers))
        return;
    const Lines lines = linesNow();
    const long first = send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    ChangeRuns::Cursor cursor(m_runs, send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first)));
    refreshLineRange(lines, first, send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end)),
                     &cursor);
}

void ChangeHistory::refreshChangedLines(const Changes& changes, bool newSide)
{
    if (!(m_mode & Markers) || changes.empty())
        return;
    // Changes are in text order; a line holding several is drawn once.
    const Lines lines = linesNow();
    const auto lineOf = [this](long pos) {
        return send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    };
    const long firstLine = lineOf(newSide ? changes.front().newStart : changes.front().oldStart);
    ChangeRuns::Cursor cursor(m_runs, send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine)));
    long done = -1;
    for (const RangeReplace::Change& c : changes) {
        const long first = lineOf(newSide ? c.newStart : c.oldStart);
        const long last = lineOf(newSide ? c.newEnd : c.oldEnd);
        refreshLineRange(lines, std::max(first, done + 1), last, &cursor);
        done = std::max(done, last);
    }
}

ChangeHistory::Lines ChangeHistory::linesNow() const
{
    return {send(QsciScintillaBase::SCI_GETLINECOUNT), send(QsciScintillaBase::SCI_GETLENGTH)};
}

void ChangeHistory::refreshLineRange(const Lines& lines, long first, long last, ChangeRuns::Cursor* cursor)
{
    first = std::max(first, 0L);
    last = std::min(last, lines.count - 1);
    if (first > last)
        return;
    long start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    for (long line = first; line <= last; ++line) {
        const bool lastLine = line + 1 >= lines.count;
        const long end = lastLine ? lines.length
                                  : send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
        refreshLine(line, cursor->statesIn(start, end, lastLine));
        start = end;
    }
}

void ChangeHistory::refreshLine(long line, unsigned states)
{
    const auto l = static_cast<unsigned long>(line);
    long wanted = 0;
    for (int marker = FirstMarker; marker <= LastMarker; ++marker)
        if (states & (1u << (marker - FirstMarker + 1)))
            wanted |= 1L << marker;
    long present = send(QsciScintillaBase::SCI_MARKERGET, l) & MarkerMask;
    if (present == wanted)
        return;
    for (int marker = FirstMarker; marker <= LastMarker; ++marker) {
        const long bit = 1L << marker;
        if ((wanted & bit) && !(present & bit))
            send(QsciScintillaBase::SCI_MARKERADD, l, marker);
        // Joined lines can carry a marker twice.
        while (!(wanted & bit) && (present & bit)) {
            send(QsciScintillaBase::SCI_MARKERDELETE, l, marker);
            present = send(QsciScintillaBase::SCI_MARKERGET, l) & MarkerMask;
        }
    }
}

void ChangeHistory::clearMarkers()
{
    for (int marker = FirstMarker; marker <= LastMarker; ++marker)
        send(QsciScintillaBase::SCI_MARKERDELETEALL, static_cast<unsigned long>(marker));
}
