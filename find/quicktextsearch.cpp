/*
 * Finds, counts, lists and replaces hits in a text kept as numbered blocks. A block is searched
 * alone, then its tail joined to the head of the next is searched for a hit over their border.
 * Counting and listing share walk(), while replaceAll() runs a similar scheme of its own: workers
 * prepare blocks from their starts, and the calling thread holds one block pending until its
 * successor arrives. A hit over the border takes characters from that successor, whose prepared
 * result is then made again from the new start. Single steps forward and backward load the blocks
 * one by one.
 */
#include "find/quicktextsearch.h"

#include "app/searchregex.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/preloadthread.h"
#include "files/blocklocker.h"
#include "find/hittext.h"
#include "find/orderedblocks.h"

#include <algorithm>

namespace {

using Hits = QVector<QPair<int, int>>;

// Line ends of a block: an LF, a lone CR, or a CR LF pair at its LF.
QVector<int> lineEndsOf(const QString& text)
{
    // Filled in rising order, which the upper_bound in findAll() relies on. For a, CR, LF, b, CR,
    // c, LF the result is 2, 4, 6: the CR at 1 is passed over because its LF counts for the pair.
    QVector<int> ends;
    const QChar* c = text.constData();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const ushort u = c[i].unicode();
        if (u == '\n' || (u == '\r' && (i + 1 >= n || c[i + 1].unicode() != '\n')))
            ends.append(i);
    }
    return ends;
}

} // namespace

// One block as a worker made it: its text and its hits from its start.
struct QuickTextSearch::BlockHits {
    // Stays false when textForSearch() returns false; walk() then stops as if it had been
    // cancelled.
    bool exists = false;
    QString text;
    Hits hits;
    // Empty when no lines were asked for or the block has no hits, so an empty list does not mean
    // a text of one line.
    QVector<int> lineEnds;
};

// A block taken but not yet finished: its end is looked at with the next block.
struct QuickTextSearch::Pending {
    // -1 until the first block is taken, so that walk() has nothing to finish for a document
    // without blocks.
    int block = -1;
    BlockHits made;
    int from = 0; // where a hit across the previous block end left this block
};

// The pattern is built for a plain text too, but there isValid() passes over it and the searches
// use m_text with caseRule().
QuickTextSearch::QuickTextSearch(CoreEditMode* model, const QString& text, bool regex, bool matchCase)
    : m_model(model)
    , m_text(text)
    , m_regex(regex)
    , m_matchCase(matchCase)
    , m_pattern(searchRegex(text, QRegularExpression::MultilineOption
                                      | (matchCase ? QRegularExpression::NoPatternOption
                                                   : QRegularExpression::CaseInsensitiveOption)))
{
}

int QuickTextSearch::window() const
{
    // A plain hit of n characters over a border has at most n - 1 on either side, so a text of one
    // character gives 0 and no border search at all. The length of a regular-expression match is
    // not known beforehand; twice the pattern's length bounds how far it is followed on each side.
    return m_regex ? 2 * m_text.size() : m_text.size() - 1;
}

QString QuickTextSearch::blockText(int block) const
{
    QString text;
    m_model->textForSearch(block, text);
    return text;
}

int QuickTextSearch::matchIn(const QString& text, int offset, int& length) const
{
    // An offset past the end means no hit here, and findNext() goes on to the next block. length
    // has a meaning only when the result is not -1.
    if (offset < 0 || offset > text.size())
        return -1;
    if (!m_regex) {
        const int at = text.indexOf(m_text, offset, caseRule());
        length = m_text.size();
        return at;
    }
    // Matching from an offset, unlike matching a cut text, still lets ^ and lookbehind see the
    // characters before it.
    const QRegularExpressionMatch m = m_pattern.match(text, offset);
    if (!m.hasMatch())
        return -1;
    length = m.capturedLength();
    return m.capturedStart();
}

Hits QuickTextSearch::hitsIn(const QString& text, int from, bool lastBlock, const QRegularExpression& pattern) const
{
    Hits hits;
    if (!m_regex) {
        const int n = m_text.size();
        // Stepping on by n keeps hits from overlapping: aa in aaaa is found at 0 and 2, not at 1.
        // It also needs a search text that is not empty, as a step of 0 would not move on.
        for (int at = text.indexOf(m_text, from, caseRule()); at >= 0; at = text.indexOf(m_text, at + n, caseRule()))
            hits.append({at, n});
        return hits;
    }
    QRegularExpressionMatchIterator it = pattern.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The end of a block is also the start of the next one, which finds
        // an empty match there itself.
        if (!lastBlock && m.capturedLength() == 0 && m.capturedStart() == text.size())
            break;
        hits.append({m.capturedStart(), m.capturedLength()});
    }
    return hits;
}

int QuickTextSearch::lastBefore(const QString& text, int end, int& length) const
{
    // Must come first: an end of 0 would make the start position below -1, which lastIndexOf()
    // takes as the last character.
    if (end <= 0)
        return -1;
    if (!m_regex) {
        length = m_text.size();
        // A plain hit only has to start before end and may run past it.
        return text.lastIndexOf(m_text, std::min(end, text.size()) - 1, caseRule());
    }
    int found = -1;
    // The text is cut at end, so a match must also finish by there. Matches come in forward order
    // only, so all are walked and the last one wins.
    QRegularExpressionMatchIterator it = m_pattern.globalMatch(text.left(end));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found = m.capturedStart();
        length = m.capturedLength();
    }
    return found;
}

int QuickTextSearch::crossAt(const QString& text, int from, const QString& next, int window, int& length) const
{
    const Cross c = crossMatch(text, from, next, window);
    length = c.length;
    return c.at;
}

QuickTextSearch::Cross QuickTextSearch::crossMatch(const QString& text, int from, const QString& next, int window) const
{
    Cross c;
    // The tail never reaches back before from, so characters already used by an earlier hit or
    // replacement cannot be matched again. It is negative when from lies past the end of text, and
    // then there is no result.
    const int tail = std::min(window, text.size() - std::max(from, 0));
    if (tail < 0 || window <= 0 || next.isEmpty())
        return c;
    const QString joined = text.right(tail) + next.left(window);
    // A hit must start in the tail or right at its end and run into next. For abcd with window 3,
    // xxab and cdyy join to xabcdy with a tail of 3: the hit at 1 ends at 5, past 3, and its place
    // in the first block is 4 - 3 + 1 = 2.
    auto accept = [&](int at, int n) { return at <= tail && at + n > tail; };
    if (!m_regex) {
        // Looking at the first hit is enough with the window from window(): neither side of the
        // joined text is then long enough to hold a whole hit.
        const int at = joined.indexOf(m_text, 0, caseRule());
        if (at >= 0 && accept(at, m_text.size())) {
            c.at = text.size() - tail + at;
            c.length = m_text.size();
        }
        return c;
    }
    QRegularExpressionMatchIterator it = m_pattern.globalMatch(joined);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Matches come in rising order, so none after this one can start in the tail.
        if (m.capturedStart() > tail)
            break;
        if (accept(m.capturedStart(), m.capturedLength())) {
            c.at = text.size() - tail + m.capturedStart();
            c.length = m.capturedLength();
            // Kept for replaceAll(), which expands groups from it. The match holds its own subject
            // text, so it outlives joined.
            c.match = m;
            break;
        }
    }
    return c;
}

QuickTextSearch::Cross QuickTextSearch::crossForward(const QString& text, int from, const QString& next) const
{
    // A hit that begins right at the block end is the next block's own.
    Cross c = crossMatch(text, from, next, window());
    if (c.at >= text.size())
        c = Cross();
    return c;
}

int QuickTextSearch::crossBackward(const QString& previous, const QString& text, int& length) const
{
    const int w = window();
    const int tail = std::min(w, previous.size());
    if (w <= 0 || tail <= 0 || text.isEmpty())
        return -1;
    const QString joined = previous.right(tail) + text.left(w);
    if (!m_regex) {
        // Unlike crossMatch(), a hit starting right at the border is refused here: it belongs to
        // text, which lastBefore() has already searched.
        const int at = joined.lastIndexOf(m_text, -1, caseRule());
        if (at < 0 || at >= tail)
            return -1;
        length = m_text.size();
        return previous.size() - tail + at;
    }
    int found = -1;
    QRegularExpressionMatchIterator it = m_pattern.globalMatch(joined);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() >= tail)
            break;
        // Matches that end within the previous block are passed over; findPrev() finds those when
        // it searches that block itself.
        if (m.capturedStart() + m.capturedLength() > tail) {
            found = previous.size() - tail + m.capturedStart();
            length = m.capturedLength();
        }
    }
    return found;
}

QuickTextSearch::Outcome QuickTextSearch::findNext(int block, int offset, QuickHit& hit, const Step& step) const
{
    const int count = m_model->blockNum();
    if (block < 0 || block >= count)
        return NOT_FOUND;
    int from = std::max(offset, 0);
    QString text = blockText(block);
    for (int i = block;; ++i) {
        int length = 0;
        // The block is searched before its border, since a hit inside it starts earlier than one
        // that runs out of it.
        int at = matchIn(text, from, length);
        if (at >= 0) {
            hit = {i, at, length};
            return FOUND;
        }
        if (i + 1 >= count)
            return NOT_FOUND;
        QString next = blockText(i + 1);
        // from is handed on so that a hit over the border cannot start before the place the search
        // began.
        const Cross cross = crossForward(text, from, next);
        if (cross.at >= 0) {
            hit = {i, cross.at, cross.length};
            return FOUND;
        }
        // Asked only once the block and its border gave nothing, so a cancel never hides a hit
        // already found.
        if (step && !step(i + 1))
            return CANCELLED;
        // The next block was loaded for the border and is reused, so no block is loaded twice in
        // one search.
        text = std::move(next);
        from = 0;
    }
}

QuickTextSearch::Outcome QuickTextSearch::findPrev(int block, int offset, QuickHit& hit, const Step& step) const
{
    if (block < 0 || block >= m_model->blockNum())
        return NOT_FOUND;
    int end = std::max(offset, 0);
    QString text = blockText(block);
    for (int i = block;; --i) {
        int length = 0;
        int at = lastBefore(text, end, length);
        if (at >= 0) {
            hit = {i, at, length};
            return FOUND;
        }
        if (i == 0)
            return NOT_FOUND;
        QString previous = blockText(i - 1);
        // A hit over this border starts in the previous block, before anything in text, so it is
        // looked at after text and before the rest of the previous block.
        at = crossBackward(previous, text, length);
        if (at >= 0) {
            hit = {i - 1, at, length};
            return FOUND;
        }
        if (step && !step(i - 1))
            return CANCELLED;
        text = std::move(previous);
        // From here on whole blocks are searched; only the first one is limited by offset.
        end = text.size();
    }
}

QuickTextSearch::BlockHits QuickTextSearch::searchBlock(int block, const QRegularExpression& pattern, bool lines) const
{
    BlockHits made;
    made.exists = m_model->textForSearch(block, made.text);
    // The flag for the last block lets hitsIn() keep an empty match at the very end, which no
    // later block would find.
    if (made.exists)
        made.hits = hitsIn(made.text, 0, block + 1 >= m_model->blockNum(), pattern);
    if (lines && !made.hits.isEmpty())
        made.lineEnds = lineEndsOf(made.text);
    return made;
}

bool QuickTextSearch::walk(const Take& take, const std::function<bool()>& idle, bool lines) const
{
    const int count = m_model->blockNum();
    Pending pending;
    // Finishes the pending block with the text of the one after it (null at the end).
    auto finish = [&](const QString* next) {
        const QString& text = pending.made.text;
        const bool last = !next;
        // The worker searched from the start of the block. If a hit over the previous border took
        // its first characters, those hits may overlap it, so the block is searched again from
        // there on the calling thread.
        const Hits hits = pending.from == 0 ? pending.made.hits : hitsIn(text, pending.from, last, m_pattern);
        // The border search starts after the last hit, or after the taken head when there is none,
        // so that hits never overlap.
        const int lastEnd = hits.isEmpty() ? pending.from : hits.last().first + hits.last().second;
        QuickHit cross;
        if (next) {
            const Cross c = crossForward(text, lastEnd, *next);
            if (c.at >= 0)
                cross = {pending.block, c.at, c.length};
        }
        const bool go = take(pending.block, text, hits, cross, next ? *next : QString(), pending.made.lineEnds);
        // Counts what the hit took from the next block: in a text of 10 characters, a hit at 8
        // with length 5 takes 8 + 5 - 10 = 3. The value is set even when take() asks to stop.
        pending.from = cross.found() ? cross.start + cross.length - text.size() : 0;
        return go;
    };
    const QString pattern = m_pattern.pattern();
    const QRegularExpression::PatternOptions options = m_pattern.patternOptions();
    // Each block is finished when the following one is taken, so the last is still pending when
    // run() returns and is finished after it, unless the run was stopped.
    return OrderedBlocks<BlockHits>::run(
               count,
               [&](int block) {
                   // A pattern of its own per call: nothing of it is shared between threads.
                   const QRegularExpression own(pattern, options);
                   return searchBlock(block, own, lines);
               },
               [&](int block, BlockHits& made) {
                   if (!made.exists)
                       return false;
                   if (pending.block >= 0 && !finish(&made.text))
                       return false;
                   // finish() has just set from for the block now being stored, not for the one it
                   // finished; for the first block it is still 0.
                   const int from = pending.from;
                   pending.block = block;
                   pending.made = std::move(made);
                   pending.from = from;
                   return true;
               },
               idle)
           && (pending.block < 0 || finish(nullptr));
}

int QuickTextSearch::count(const CountSteps& steps, bool* cancelled) const
{
    int total = 0;
    const bool done = walk(
        [&](int block, const QString&, const Hits& hits, const QuickHit& cross, const QString&, const QVector<int>&) {
            total += hits.size();
            if (cross.found()) {
                ++total;
                // The count handed over already includes the block's inner hits and this one.
                if (steps.crossHit && !steps.crossHit(total))
                    return false;
            }
            return !steps.blockDone || steps.blockDone(block, total);
        },
        steps.idle, false);
    // This is also set when a block's text could not be had, since walk() returns false then too.
    if (cancelled)
        *cancelled = !done;
    return total;
}

bool QuickTextSearch::findAll(const ShownText& shown, BlockStartLines* lines,
                              const std::function<bool(const FindRecord&)>& hit,
                              const std::function<bool(int block)>& blockDone, const std::function<bool()>& idle) const
{
    return walk(
        [&](int block, const QString& text, const Hits& hits, const QuickHit& cross, const QString& next,
            const QVector<int>& madeEnds) {
            if (hits.isEmpty() && !cross.found())
                return !blockDone || blockDone(block);
            // Without lines, or when it has no number for the block, the -1 leads to the model's
            // own count.
            int firstLine = lines ? lines->getBlockPhysicalStartLineNum(block) : -1;
            if (firstLine < 0) {
                int ignored = 0;
                m_model->getBlockPhysicalStartLineAndNum(block, firstLine, ignored);
            }
            // The workers found the line ends of blocks with hits; a block with
            // only a hit across its end has them found here.
            const QVector<int> ends = madeEnds.isEmpty() ? lineEndsOf(text) : madeEnds;
            auto record = [&](int start, int length, const QString* after) {
                FindRecord r;
                // Counts the line ends up to the hit: with ends at 3 and 8, a hit at 5 has one
                // before it and gets firstLine + 1.
                r.lineNum = firstLine + int(std::upper_bound(ends.begin(), ends.end(), start) - ends.begin());
                r.matchStart = start;
                // For a hit over the border this lies past the end of text; after then gives the
                // next block's text, from which the rest can be shown.
                r.matchEnd = start + length;
                r.blockId = block;
                r.lineCut = true;
                const QuickShownText t = quickHitText(text, start, start + length, after, shown.wholeLine,
                                                      shown.partLength);
                r.lineContents = t.text;
                r.lineStartPos = t.lineStart;
                return hit(r);
            };
            for (const QPair<int, int>& h : hits)
                if (!record(h.first, h.second, nullptr))
                    return false;
            // Comes after the inner hits because it starts behind them all, which keeps the
            // records in file order.
            if (cross.found() && !record(cross.start, cross.length, &next))
                return false;
            return !blockDone || blockDone(block);
        },
        idle, true);
}

QString QuickTextSearch::expandReplacement(const QString& replacement, const QRegularExpressionMatch& match)
{
    // Highest number that can be expanded. It is 0 for a match without captured groups, where \0
    // still gives the whole match.
    const int groups = match.lastCapturedIndex();
    QString out;
    out.reserve(replacement.size());
    for (int i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == QLatin1Char('\\') && i + 1 < replacement.size() && replacement.at(i + 1).isDigit()) {
            // The longest number of one or two digits that names a group.
            int number = replacement.at(i + 1).digitValue();
            int used = 1;
            if (i + 2 < replacement.size() && replacement.at(i + 2).isDigit()) {
                const int two = number * 10 + replacement.at(i + 2).digitValue();
                // With 3 as the highest group, \12 is not group 12 but group 1 followed by a plain
                // 2.
                if (two <= groups) {
                    number = two;
                    used = 2;
                }
            }
            if (number <= groups) {
                out += match.captured(number);
                // Skips the digits; the loop's own step moves past the backslash.
                i += used;
                continue;
            }
        }
        // Anything else is copied as it stands, including a backslash before a number that is too
        // high. There is no escape for a backslash: two of them before a 1 give one backslash and
        // then group 1.
        out += c;
    }
    return out;
}

bool QuickTextSearch::isWholeMatch(const QString& selected) const
{
    if (selected.isEmpty())
        return false;
    if (!m_regex)
        return selected.compare(m_text, caseRule()) == 0;
    // Only the selection is matched, so lookaround cannot see the text around it. The first match
    // has to cover it all: a|ab does not accept a selected ab, because its match is just a.
    const QRegularExpressionMatch m = m_pattern.match(selected);
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == selected.size();
}

QString QuickTextSearch::replaced(const QString& text, int from, bool lastBlock, const QString& replacement,
                                  const QRegularExpression& pattern, int& count, int& lastEnd) const
{
    QString out;
    out.reserve(text.size());
    out += text.midRef(0, from);
    // End of the source text already dealt with; what lies between it and the next hit is copied
    // unchanged.
    int kept = from;
    count = 0;
    lastEnd = 0;
    auto put = [&](int at, int length, const QString& piece) {
        out += text.midRef(kept, at - kept);
        out += piece;
        kept = at + length;
        // A position in the new text, not in the source. Replacing X by -- in aXbXc gives a--b--c
        // with lastEnd 6. It stays 0 without a hit, so the whole result is then open to the border
        // search.
        lastEnd = out.size();
        ++count;
    };
    if (!m_regex) {
        const int n = m_text.size();
        for (int at = text.indexOf(m_text, from, caseRule()); at >= 0; at = text.indexOf(m_text, at + n, caseRule()))
            put(at, n, replacement);
    } else {
        QRegularExpressionMatchIterator it = pattern.globalMatch(text, from);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Same rule as in hitsIn(): the next block replaces an empty match at its own start,
            // so doing it here too would insert the replacement twice.
            if (!lastBlock && m.capturedLength() == 0 && m.capturedStart() == text.size())
                break;
            put(m.capturedStart(), m.capturedLength(), expandReplacement(replacement, m));
        }
    }
    out += text.midRef(kept);
    return out;
}

int QuickTextSearch::replaceAll(const QString& replacement, QList<int>& changed,
                                const std::function<bool(int, int)>& blockDone,
                                const std::function<bool()>& idle) const
{
    // What a worker makes of a block: its text and that text replaced from its start.
    struct Made {
        bool exists = false;
        QString text;
        QString out;
        int count = 0;
        int lastEnd = 0;
    };
    // Called only for blocks whose text a worker has already handed over. As each block is read
    // once per run, no worker reads a text that was changed here.
    auto store = [&](int block, const QString& text) {
        SpinWriteLocker locker(m_model->lock);
        CoreBlockIndex_* record = m_model->blocks.at(block);
        // Tested before setContent() gives the record its new text, so that a block already loaded
        // is not counted again.
        if (!record->text.load())
            ++m_model->loadedCount;
        record->setContent(new QString(text));
        record->flags = CoreBlockIndex_::MODIFIED;
        // Blocks are stored in rising order, so comparing with the last entry is enough to keep
        // duplicates out.
        if (changed.isEmpty() || changed.last() != block)
            changed.append(block);
    };

    const int blocks = m_model->blockNum();
    int total = 0;
    int pendingBlock = -1;
    Made pending;
    int cut = 0; // characters of the pending block a replacement across the previous end took
    bool stopped = false;
    // Finishes the pending block with the next one's text (null at the end).
    auto finish = [&](const QString* next) {
        if (cut > 0) {
            // What is left of the block is replaced again from its new start.
            pending.text = pending.text.mid(cut);
            // The worker's result included the characters now gone, so its text, count and lastEnd
            // are all replaced. As the text is cut here, its new start counts as a line start for
            // ^.
            pending.out = replaced(pending.text, 0, !next, replacement, m_pattern, pending.count, pending.lastEnd);
        }
        QString out = std::move(pending.out);
        int count = pending.count;
        int taken = 0;
        if (next) {
            // The search runs on the text already replaced, but only behind the last replacement,
            // where it still equals the source. Replacement text therefore never becomes part of a
            // hit.
            const Cross c = crossForward(out, pending.lastEnd, *next);
            if (c.at >= 0) {
                // Has to be worked out before out is shortened in the next line, as it needs the
                // old length.
                taken = c.at + c.length - out.size();
                out = out.left(c.at) + (m_regex ? expandReplacement(replacement, c.match) : replacement);
                ++count;
            }
        }
        // A block that lost its head is stored even without a hit of its own, or the characters
        // taken would stay in the document.
        if (count > 0 || cut > 0)
            store(pendingBlock, out);
        total += count;
        // Set for the next call, which works on the following block.
        cut = taken;
        if (blockDone && !blockDone(pendingBlock, total)) {
            // The head that went into the replacement leaves the next block too.
            if (taken > 0)
                store(pendingBlock + 1, next->mid(taken));
            // The next block keeps its other hits unreplaced and they are not in the total. taken
            // is above 0 only when there is a next block, so next is not null where it is used.
            stopped = true;
            return false;
        }
        return true;
    };
    const QString pattern = m_pattern.pattern();
    const QRegularExpression::PatternOptions options = m_pattern.patternOptions();
    const bool done = OrderedBlocks<Made>::run(
        blocks,
        [&](int block) {
            const QRegularExpression own(pattern, options);
            Made made;
            made.exists = m_model->textForSearch(block, made.text);
            if (made.exists)
                made.out = replaced(made.text, 0, block + 1 >= blocks, replacement, own, made.count, made.lastEnd);
            return made;
        },
        [&](int block, Made& made) {
            if (!made.exists)
                return false;
            // Must run before pending is overwritten: it needs the old block together with the new
            // one's untouched text.
            if (pendingBlock >= 0 && !finish(&made.text))
                return false;
            pendingBlock = block;
            pending = std::move(made);
            return true;
        },
        idle);
    // The last block has no successor to finish it, so it is done here, and only if all blocks
    // came through.
    if (done && pendingBlock >= 0 && !stopped)
        finish(nullptr);
    return total;
}
