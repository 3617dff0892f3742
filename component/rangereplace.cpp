#include "rangereplace.h"

#include "hugepageadvice.h"

#include <algorithm>
#include <cstring>
#include <memory>

RangeReplace::Result RangeReplace::run(const Source& source, long from, long to, const QByteArray& pattern,
                                       unsigned flags, const QByteArray& replacement, bool expand,
                                       const std::vector<long>& positions, std::vector<long>* mapped,
                                       bool keepChanges, const Progress& progress)
{
    Result result;
    from = std::clamp(from, source.dataStart, source.dataEnd);
    to = std::clamp(to, from, source.dataEnd);

    // The work copy keeps room in front, so that the replaced text right before
    // each search start can be laid in front of the old bytes still to search.
    const long room = SearchEngine::contextBefore;
    // Look-behind of a regular expression may reach the whole context; the
    // literal search only tests the character before a match.
    const long behind = (flags & SearchEngine::RegExp) ? SearchEngine::contextBefore : 4;
    const long copyStart = std::max(source.dataStart, from - room);
    const long copyEnd = std::min(source.dataEnd, to + SearchEngine::contextAfter);
    // Both the work copy and the new text are as big as the range: on huge
    // pages filling them costs a fault per 2 MiB instead of one per 4 KiB.
    const size_t workSize = static_cast<size_t>(room + copyEnd - copyStart);
    std::unique_ptr<char[]> work(new char[workSize]);
    adviseHugePages(work.get(), workSize);
    auto at = [&](long pos) { return work.get() + room + (pos - copyStart); };
    std::memcpy(at(copyStart), source.data + (copyStart - source.dataStart), static_cast<size_t>(copyEnd - copyStart));

    if (mapped)
        mapped->assign(positions.size(), 0);
    size_t next = 0;
    auto mapBelow = [&](long limit, auto newPositionOf) {
        for (; mapped && next < positions.size() && positions[next] < limit; ++next)
            (*mapped)[next] = newPositionOf(positions[next]);
    };

    SearchEngine engine;
    engine.setTimeBudget(source.timeBudget);
    QByteArray& out = result.text;
    out.reserve(static_cast<int>(to - from));
    adviseHugePages(out.data(), static_cast<size_t>(out.capacity()));
    long p = from; // where the next search starts, in the old text
    // Bytes right before at(p) that hold the new text.
    long valid = std::min(behind, from - copyStart);
    for (;;) {
        const long np = from + out.size(); // p in the new text
        const long delta = np - p;
        const SearchEngine::Text text{at(p) - valid, np - valid, valid + (copyEnd - p), source.docLength + delta};
        long matchEnd = 0;
        const unsigned searchFlags = result.count ? SearchEngine::flagsAfterMatch(flags) : flags;
        const long found = engine.find(text, np, to + delta, pattern, searchFlags, &matchEnd);
        if (found < 0) {
            if (found != SearchEngine::NoMatch)
                result.status = found;
            break;
        }
        const long r = found - delta;
        const long t = matchEnd - delta;
        if (t > to)
            break;
        if (progress && !progress(r)) {
            result.stopped = true;
            break;
        }
        const QByteArray expanded = expand ? engine.expandReplacement(replacement) : replacement;
        const long n = expanded.size();
        const long newStart = np + (r - p);
        mapBelow(r, [&](long x) { return np + (x - p); });
        mapBelow(t, [&](long) { return newStart; });

        out.append(at(p), static_cast<int>(r - p));
        out.append(expanded);
        ++result.count;
        if (keepChanges)
            result.changes.push_back({r, t, newStart, newStart + n});

        // The new text before t goes in front of the old bytes after it.
        const long need = std::min(behind, newStart + n);
        if (n >= need) {
            std::memcpy(at(t) - need, expanded.constData() + (n - need), static_cast<size_t>(need));
        } else {
            if (t - r != n)
                std::memmove(at(t) - need, at(r) - (need - n), static_cast<size_t>(need - n));
            std::memcpy(at(t) - n, expanded.constData(), static_cast<size_t>(n));
        }
        valid = need;
        // The engine now sees the match as replaced, as in the document.
        engine.textDeleted(found, matchEnd - found);
        engine.textInserted(found, n);
        p = t;
        if (t == to)
            break; // the match reached the range end
    }
    const long np = from + out.size();
    mapBelow(to + 1, [&](long x) { return np + (x - p); });
    out.append(at(p), static_cast<int>(to - p));
    return result;
}
