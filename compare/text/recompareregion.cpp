#include "compare/text/recompareregion.h"

#include <algorithm>
#include <climits>

namespace {

// The rows a run of edits touched, in the rows after the last of them, and
// how many rows the run added (removed when negative).
struct Span {
    int lo = INT_MAX;
    int hi = INT_MIN;  // exclusive
    int delta = 0;

    bool empty() const { return lo >= hi; }
    int before() const { return hi - delta; }  // end of the rows before the run
};

Span touchedRows(const QList<ModifyRecords_*>& edits)
{
    Span s;
    for (const ModifyRecords_* e : edits) {
        const int line = e->line;
        if (e->type == 1) {
            // Rows after `line` move down by the lines added.
            const int added = std::max(e->linesAdded, 0);
            if (!s.empty()) {
                if (s.lo > line)
                    s.lo += added;
                if (s.hi > line)
                    s.hi += added;
            }
            s.lo = std::min(s.lo, line);
            s.hi = std::max(s.hi, line + added + 1);
            s.delta += added;
        } else {
            // Rows line + 1 .. line + removed join row `line`; rows after move up.
            const int removed = std::max(-e->linesAdded, 0);
            if (!s.empty()) {
                if (s.lo > line + removed)
                    s.lo -= removed;
                else if (s.lo > line)
                    s.lo = line;
                if (s.hi > line + removed + 1)
                    s.hi -= removed;
                else if (s.hi > line + 1)
                    s.hi = line + 1;
            }
            s.lo = std::min(s.lo, line);
            s.hi = std::max(s.hi, line + 1);
            s.delta -= removed;
        }
    }
    return s;
}

// The region of one contiguous edit: its rows and, for added lines, as many
// old rows again as context, so that a split line can pair with what follows.
bool contiguousRegion(const QList<ModifyRecords_*>& edits, int g, int f, RecompareRegion& r)
{
    int added = 0, removed = 0;
    bool inserts = false, deletes = false;
    for (const ModifyRecords_* e : edits) {
        if (e->linesAdded > 0)
            added += e->linesAdded;
        else
            removed -= e->linesAdded;
        (e->type == 1 ? inserts : deletes) = true;
    }
    r = RecompareRegion();
    r.first = g;
    if (added == 0 && removed == 0) {
        r.oldRows = g < f ? 1 : 0;
        r.newRows = 1;
    } else if (removed == 0) {
        r.newRows = added + 1;
        if (g < f) {
            r.extraRows = g + added < f ? added : std::max(f - g - 1, 0);
            r.oldRows = r.extraRows + 1;
        }
    } else {
        // Lines both added and removed: only the deletion and insertion of a paste.
        if (added > 0 && (edits.size() > 2 || !(inserts && deletes)))
            return false;
        r.oldRows = g + removed < f ? removed + 1 : f - g;
        r.newRows = added + 1;
    }
    r.oldRows = std::max(r.oldRows, 0);
    r.otherRows = r.oldRows;
    return true;
}

} // namespace

const ModifyRecords_* anchorEdit(const QList<ModifyRecords_*>& edits)
{
    if (edits.isEmpty())
        return nullptr;
    const bool inserts = std::all_of(edits.begin(), edits.end(), [](const ModifyRecords_* e) { return e->type == 1; });
    return inserts ? edits.first() : edits.last();
}

RecompareRegion recompareRegion(const QList<ModifyRecords_*>& edited, const QList<ModifyRecords_*>& other,
                                int anchorRow, int rows)
{
    const Span s = touchedRows(edited);
    RecompareRegion r;
    if (other.isEmpty() && contiguousRegion(edited, anchorRow, rows, r)) {
        const int end = r.first + r.newRows + r.extraRows;
        if (r.first <= s.lo && end >= s.hi && r.first + r.oldRows >= std::min(s.before(), rows))
            return r;
    }

    // One region over every edit of both sides, in the rows before them.
    const Span o = touchedRows(other);
    const int first = o.empty() ? s.lo : std::min(s.lo, o.lo);
    const int end = o.empty() ? s.before() : std::max(s.before(), o.before());
    const int records = std::min(end, rows);
    r = RecompareRegion();
    r.first = first;
    r.oldRows = std::max(records - first, 0);
    // A side's rows past the records (its padding or last row) belong to the
    // region only where that side was edited.
    r.newRows = std::max(records, s.before()) + s.delta - first;
    r.otherRows = o.empty() ? r.oldRows : std::max(records, o.before()) + o.delta - first;
    return r;
}
