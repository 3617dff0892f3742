/*
 * Runs the searcher over one text from match to match and turns the matches into records with
 * their lines. The table of line starts is built at the first match, so a text without one costs
 * no extra scan.
 */
#include "find/filehits.h"

#include "find/hittext.h"
#include "find/textsearcher.h"

#include <algorithm>
#include <vector>

namespace {

// Where each line of a UTF-8 text starts, as the editing component counts
// lines: after an LF, a CR LF pair, or a lone CR.
std::vector<long> lineStartsOf(const QByteArray& text)
{
    std::vector<long> starts{0};
    const char* b = text.constData();
    const long n = text.size();
    // A CR before an LF adds nothing, the LF does: "a\r\nb\rc" gives the starts 0, 3 and 5.
    for (long i = 0; i < n; ++i) {
        if (b[i] == '\n' || (b[i] == '\r' && (i + 1 >= n || b[i + 1] != '\n')))
            starts.push_back(i + 1);
    }
    return starts;
}

} // namespace

int collectFileHits(TextSearcher& searcher, const QByteArray& text, const QByteArray& pattern, int flags,
                    const HitLineOptions& shown, FindRecords& set)
{
    searcher.setText(text);
    const long length = text.size();
    std::vector<long> starts;
    const int before = set.records.size();
    for (long from = 0;;) {
        long end = 0;
        const long at = searcher.find(from, length, pattern, flags, &end);
        if (at < -1)
            return FILE_SEARCH_FAILED;
        if (at < 0 || end > length)
            break;
        if (starts.empty())
            starts = lineStartsOf(text);
        const auto line = std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1;
        const long lineStart = starts[size_t(line)];
        const long lineLength = (size_t(line) + 1 < starts.size() ? starts[size_t(line) + 1] : length) - lineStart;
        // The length includes the line break, so it is 0 only for a last line without any bytes.
        if (lineLength >= 1) {
            FindRecord r;
            r.lineNum = int(line);
            r.matchStart = int(at);
            r.matchEnd = int(end);
            r.blockId = -1;
            fillHitLine(r, lineStart, lineLength, -1, shown.wholeLine, shown.partLength,
                        [&text](long s, long e) { return text.mid(int(s), int(e - s)); });
            set.records.append(r);
        }
        if (end == length)
            break;
        from = end;
    }
    // The set may come with records of its own, so its growth decides.
    return set.records.size() > before ? FILE_HITS : FILE_NO_HIT;
}
