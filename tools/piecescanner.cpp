/*
 * Finds and replaces matches in text that arrives piece by piece. begin joins the held text to the
 * new piece and sets m_limit, before which a match must start to be final; next or nextOverlapping
 * hands out matches through accept, and end stores the unfinished tail for the following begin.
 * m_heldGiven carries over how much of that tail was already output, so it serves as context but
 * is not given out twice. replace runs this whole cycle for one piece.
 */
#include "tools/piecescanner.h"

#include <algorithm>

namespace {

// A last line longer than this is not held whole: only its end, this long, waits.
constexpr int kMaxHeldLine = 1 << 20;
constexpr int kLongLineWindow = 4096;
// At most this much of the line before held text is kept in front of it.
constexpr int kMaxContext = 4096;

// Start of the line that holds position at (the text after the line feed before it).
int lineStartOf(const QString& text, int at)
{
    // Position 0 is handled apart because lastIndexOf takes -1 as the last character and would
    // search the whole text.
    return at > 0 ? text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1 : 0;
}

} // namespace

void PieceScanner::setPattern(const QRegularExpression& pattern)
{
    m_pattern = pattern;
    m_usePattern = true;
    // Text held from an earlier search would otherwise be put in front of the next file's first
    // piece.
    reset();
}

void PieceScanner::setText(const QString& text, Qt::CaseSensitivity cs)
{
    m_find = text;
    m_cs = cs;
    m_usePattern = false;
    reset();
}

void PieceScanner::reset()
{
    m_held.clear();
    m_heldGiven = 0;
    m_text.clear();
}

const QString& PieceScanner::begin(const QString& piece, bool last)
{
    m_text = m_held + piece;
    m_from = m_heldGiven;
    m_held.clear();
    m_heldGiven = 0;
    m_last = last;
    const int size = m_text.size();
    if (last) {
        m_limit = size;
    } else {
        // The piece's last line waits: a match that begins in it may go on in the next piece.
        int lastLineEnd = size - 1;
        if (lastLineEnd >= 0 && m_text.at(lastLineEnd) == QLatin1Char('\n'))
            --lastLineEnd;
        // With "ab\ncd\n" the final line feed is skipped and the one at 2 found, so hold is 3 and
        // "cd\n" waits.
        int hold = lastLineEnd >= 0 ? lineStartOf(m_text, lastLineEnd + 1) : 0;
        if (size - hold > kMaxHeldLine)
            hold = size - kLongLineWindow;
        // A plain text found by its characters alone: whatever may still be completed waits.
        if (!m_usePattern)
            hold = std::min(hold, size - m_find.size() + 1);
        // hold can fall before the text already given out, or below zero for a long search text;
        // the limit never goes back behind m_from.
        m_limit = std::max(hold, m_from);
    }
    m_stop = m_limit;
    m_next = m_from;
    m_overlapStarted = false;
    // The search starts at m_from but runs on the whole text, so look-behinds and "^" see the
    // context in front.
    if (m_usePattern)
        m_matches = m_pattern.globalMatch(m_text, m_from);
    return m_text;
}

// Decides whether a match is final. A refused one pulls m_stop back to its start, so that end
// holds it back whole.
bool PieceScanner::accept(int start, int end)
{
    if (m_last)
        return true;
    // A pattern that reached the piece's end may match otherwise once more text follows.
    if (start >= m_limit || (m_usePattern && end >= m_text.size())) {
        m_stop = std::min(m_stop, start);
        return false;
    }
    return true;
}

bool PieceScanner::next(Match& match)
{
    if (m_usePattern) {
        if (!m_matches.hasNext())
            return false;
        // Peeking leaves a refused match in the iterator, so a further call refuses it again
        // instead of skipping past it.
        const QRegularExpressionMatch peek = m_matches.peekNext();
        if (!accept(peek.capturedStart(), peek.capturedEnd()))
            return false;
        match.re = m_matches.next();
        match.start = match.re.capturedStart();
        match.length = match.re.capturedLength();
        return true;
    }
    if (m_find.isEmpty())
        return false;
    const int at = m_text.indexOf(m_find, m_next, m_cs);
    if (at < 0 || !accept(at, at + m_find.size()))
        return false;
    match.start = at;
    match.length = m_find.size();
    m_next = at + m_find.size();
    return true;
}

bool PieceScanner::findAt(int position, Match& match)
{
    if (m_usePattern) {
        match.re = m_pattern.match(m_text, position);
        if (!match.re.hasMatch())
            return false;
        match.start = match.re.capturedStart();
        match.length = match.re.capturedLength();
        return true;
    }
    if (m_find.isEmpty())
        return false;
    match.start = m_text.indexOf(m_find, position, m_cs);
    match.length = m_find.size();
    return match.start >= 0;
}

bool PieceScanner::nextOverlapping(Match& match)
{
    // m_next may be one past the end after an empty match there. Since it moves one beyond each
    // match's start, empty matches cannot repeat forever.
    if (m_next > m_text.size() || !findAt(m_next, match))
        return false;
    if (!accept(match.start, match.start + match.length))
        return false;
    m_next = match.start + 1;
    return true;
}

int PieceScanner::end(int taken)
{
    if (m_last) {
        m_held.clear();
        m_heldGiven = 0;
        return m_text.size();
    }
    // A match that starts before the limit may end behind it; its text is taken, so the final text
    // reaches its end.
    const int finalEnd = std::max(taken, m_stop);
    const int context = std::max(lineStartOf(m_text, finalEnd), finalEnd - kMaxContext);
    m_held = m_text.mid(context);
    // If "\nc" was matched in "ab\ncd\n", finalEnd is 4 and the line starts at 3: "cd\n" is held
    // with 1 character marked as given out.
    m_heldGiven = finalEnd - context;
    return finalEnd;
}

QString PieceScanner::replace(const QString& piece, bool last, const QString* replacement, qint64* count)
{
    const QString& whole = begin(piece, last);
    QString out;
    out.reserve(whole.size());
    int pos = m_from;
    Match match;
    while (next(match)) {
        out.append(whole.constData() + pos, match.start - pos);
        if (replacement)
            out += m_usePattern ? expand(*replacement, match.re) : *replacement;
        pos = match.start + match.length;
        if (count)
            ++*count;
    }
    // end changes the held text but not m_text, which whole refers to, so the tail can still be
    // copied from it.
    const int finalEnd = end(pos);
    out.append(whole.constData() + pos, finalEnd - pos);
    return out;
}

QString PieceScanner::expand(const QString& replacement, const QRegularExpressionMatch& match)
{
    const int groups = match.regularExpression().captureCount();
    const int length = replacement.size();
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        const QChar c = replacement.at(i);
        if (c == QLatin1Char('\\') && i + 1 < length) {
            int number = replacement.at(i + 1).digitValue();
            if (number > 0 && number <= groups) {
                int used = 2;
                if (i + 2 < length) {
                    const int second = replacement.at(i + 2).digitValue();
                    // Two digits are used only if such a group exists: with 12 groups "\12" is
                    // group 12, with 3 it is group 1 followed by "2". "\0" and numbers beyond the
                    // groups stay as written.
                    if (second >= 0 && number * 10 + second <= groups) {
                        number = number * 10 + second;
                        used = 3;
                    }
                }
                out += match.captured(number);
                i += used - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}
