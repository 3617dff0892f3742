/*
 * Builds the text shown for a search hit, together with the position where that text begins. For
 * documents read as bytes, fillHitLine either decodes the whole line or has a range around the
 * match computed, read through the caller's callback and trimmed to whole characters. For
 * quick-text blocks, quickHitText does similar work on decoded text and counts characters instead
 * of bytes. The start position has to agree with the first shown character, so whatever is dropped
 * in front is added to it. No state is kept between calls.
 */
#include "find/hittext.h"

#include <algorithm>

namespace {

// Removes one line end at most. "\r\n" is tested first, since testing for "\n" alone would leave
// the "\r" behind.
QString withoutLineEnd(QString text, bool* hadOne)
{
    *hadOne = true;
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    else
        *hadOne = false;
    return text;
}

} // namespace

// For a line at 100 of length 50, a match at 120 to 125 and a window of 10, the range is 110 to
// 139 and cut. With a window of 30 it is limited to 100 to 150 and not cut.
HitTextRange hitTextRange(long lineStart, long lineLength, long matchStart, long matchEnd, long window)
{
    const long start = std::max(matchStart - window, lineStart);
    const long wanted = matchEnd + window + 4;
    const long lineEnd = lineStart + lineLength;
    return {start, std::min(wanted, lineEnd), wanted <= lineEnd};
}

QString hitPartText(const QByteArray& bytes, bool cut, int* skip)
{
    int k = 0;
    // A range can begin inside a UTF-8 character. Its remaining bytes have the form 10xxxxxx and
    // cannot be decoded alone.
    while (k < bytes.size() && (static_cast<unsigned char>(bytes.at(k)) & 0xC0) == 0x80)
        ++k;
    *skip = k;
    bool endsLine = false;
    QString text = withoutLineEnd(QString::fromUtf8(bytes.constData() + k, bytes.size() - k), &endsLine);
    // A range that stops exactly at the line's end counts as cut, yet its text is complete and
    // needs no marker.
    if (endsLine)
        return text;
    if (cut) {
        // Two characters: a surrogate pair counts as one.
        for (int i = 0; i < 2 && !text.isEmpty(); ++i)
            text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate()
                              && text.at(text.size() - 2).isHighSurrogate()
                          ? 2
                          : 1);
    }
    return text + QLatin1String(" ...");
}

QString hitLineText(const QByteArray& line)
{
    const int nul = line.indexOf('\0');
    bool endsLine = false;
    return withoutLineEnd(QString::fromUtf8(line.constData(), nul < 0 ? line.size() : nul), &endsLine);
}

void fillHitLine(FindRecord& record, long lineStart, long lineLength, int window, bool wholeLine, int partLength,
                 const std::function<QByteArray(long, long)>& bytes)
{
    if (window <= 0 && wholeLine) {
        record.lineCut = false;
        record.lineStartPos = static_cast<int>(lineStart);
        record.lineContents = hitLineText(bytes(lineStart, lineStart + lineLength));
        return;
    }
    const long w = window == -1 ? partLength : window;
    const HitTextRange range = hitTextRange(lineStart, lineLength, record.matchStart, record.matchEnd, w);
    record.lineCut = range.cut;
    int skip = 0;
    record.lineContents = hitPartText(bytes(range.start, range.end), range.cut, &skip);
    // With a range start of 110 and one byte skipped, the shown text begins at 111.
    record.lineStartPos = static_cast<int>(range.start + skip);
}

namespace {

constexpr int kQuickLineReach = 100;
constexpr int kQuickWholeLine = 200;
constexpr int kQuickWholeLineAcross = 500;

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The first line end in text from `from` on within reach characters; the
// position reached when there is none.
int lineEndFrom(const QString& text, int from, int reach)
{
    const int limit = std::min(text.size(), from + reach);
    for (int i = from; i < limit; ++i)
        if (isLineEnd(text.at(i)))
            return i;
    return limit;
}

} // namespace

QuickShownText quickHitText(const QString& block, int start, int end, const QString* next, bool wholeLine,
                            int partLength)
{
    int lineStart = std::max(0, start - kQuickLineReach);
    for (int i = start - 1; i >= 0 && i >= start - kQuickLineReach; --i)
        if (isLineEnd(block.at(i))) {
            lineStart = i + 1;
            break;
        }
    QString line;
    if (next) {
        // end counts from the start of block: with 50 characters in block, an end of 53 lies at 3
        // in next.
        const int inNext = end - block.size();
        line = block.mid(lineStart) + next->left(lineEndFrom(*next, inNext, kQuickLineReach));
    } else {
        line = block.mid(lineStart, lineEndFrom(block, end, kQuickLineReach) - lineStart);
    }
    // One space for each line-end character, so that offsets stay.
    for (QChar& c : line)
        if (isLineEnd(c))
            c = QLatin1Char(' ');
    if (wholeLine && line.size() <= (next ? kQuickWholeLineAcross : kQuickWholeLine))
        return {line, lineStart};
    // With the hit at 50 in a line of 250 and a partLength of 20, characters 30 to 70 are shown.
    // Both sides count from the hit's start, so a long hit is itself shortened.
    const int o = start - lineStart;
    const int from = std::max(o - partLength, 0);
    const int to = std::min(line.size(), o + partLength);
    QString piece = line.mid(from, to - from);
    if (to < line.size())
        piece += QLatin1String("...");
    return {piece, lineStart + from};
}
