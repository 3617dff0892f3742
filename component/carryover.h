#pragma once
// What is bound to the positions and lines of a range of the editing widget,
// kept across a replacement of the range (qsciscintillaext_bulkedit.cpp).
#include "qsciscintillaext.h"

#include <algorithm>
#include <vector>

struct QsciScintillaExt::CarryOver {
    struct Marker {
        long line;
        long lineStart;
        unsigned mask;
    };
    struct IndicatorRun {
        int indicator;
        long start;
        long end;
        long value;
    };
    struct Fold {
        long line;
        long lineStart;
    };
    long from = 0;
    long to = 0;
    std::vector<Marker> markers;
    unsigned markerBits = 0;
    std::vector<IndicatorRun> runs;
    std::vector<Fold> folded;
    long anchor = 0;
    long caret = 0;
    long firstVisible = 0;
    long firstDocLine = 0;
    long firstDocLineStart = 0;
    long indicatorCurrent = 0;
    long indicatorValue = 0;

    bool inside(long position) const { return position >= from && position <= to; }

    // The old positions whose new places the replacement must tell, sorted.
    std::vector<long> positions() const
    {
        std::vector<long> p;
        for (const Marker& m : markers)
            if (inside(m.lineStart))
                p.push_back(m.lineStart);
        for (const IndicatorRun& r : runs) {
            p.push_back(r.start);
            p.push_back(r.end);
        }
        for (const Fold& f : folded)
            if (inside(f.lineStart))
                p.push_back(f.lineStart);
        for (long x : {anchor, caret, firstDocLineStart})
            if (inside(x))
                p.push_back(x);
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
        return p;
    }
};
