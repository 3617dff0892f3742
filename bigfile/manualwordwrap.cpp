/*
 * Cuts text into rows in one forward pass. manualWordWrap asks findBreakPosition3 where the row
 * ends, copies that stretch and starts the next row there, so the rows joined give the text back.
 * Widths are sums of per-character estimates. The file line number goes up only after a row with a
 * line end, so the wrapped rows of one line share a number.
 */
#include "bigfile/manualwordwrap.h"

namespace {

// A soft break is taken only this close after the last space.
constexpr int kSoftBreakReach = 10;
// The stop flag is looked at after this many rows.
constexpr int kStopCheckRows = 4096;

// Fractions are cut off: with w = 8 an "a" counts 9, a character in 0x80 to 0xFF 8, a CJK
// ideograph 16. Each half of a surrogate pair counts 12.
int estimatedWidth(char16_t c, int w)
{
    if (c < 0x80)
        return w + 1;
    if (c <= 0xFF)
        return int(1.1 * w);
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || c >= 0xFFFD)
        return 2 * w;
    if (c >= 0x3000 && c <= 0x303F)
        return int(1.5 * w);
    if (c >= 0xFF00 && c <= 0xFFEF)
        return int(1.8 * w);
    return int(1.5 * w);
}

} // namespace

int ManualLine_::tailBreakCharNum(int kind)
{
    static const int LINE_BREAK_TYPE_SKIP[] = {0, 1, 2, 1, 0};
    return kind >= 0 && kind <= BREAK_SOFT ? LINE_BREAK_TYPE_SKIP[kind] : 0;
}

int findBreakPosition3(const QString& text, int start, int, int maxWidth, int mWidth, int& breakKind)
{
    const int n = text.size();
    if (start >= n)
        return n;
    const QChar* c = text.constData();
    int width = 0;
    int lastSpace = -1;
    for (int i = start; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u == '\n') {
            breakKind = BREAK_LF;
            return i + 1;
        }
        if (u == '\r') {
            if (i + 1 < n && c[i + 1] == QLatin1Char('\n')) {
                breakKind = BREAK_CRLF;
                return i + 2;
            }
            breakKind = BREAK_CR;
            return i + 1;
        }
        width += estimatedWidth(u, mWidth);
        if (width > maxWidth) {
            // With 9 per character and a maxWidth of 60, "abc defgh" overflows at index 6; the
            // space at 3 is near enough, so the row is "abc ". A space at the row's very start
            // does not count.
            if (u < 0x100 && lastSpace > start && i - lastSpace <= kSoftBreakReach) {
                breakKind = BREAK_SOFT;
                return lastSpace + 1;
            }
            breakKind = BREAK_HARD;
            // A surrogate pair stays on one row.
            if (c[i].isLowSurrogate() && i - 1 >= start)
                return i - 1 > start ? i - 1 : i + 1;
            return i;
        }
        if (u == ' ')
            lastSpace = i;
    }
    return n;
}

void manualWordWrap(const QString& text, int firstLine, int, int maxWidth, int mWidth, QList<ManualLine_>& rows,
                    const std::atomic<bool>* stop)
{
    if (maxWidth <= 0 || text.isEmpty())
        return;
    const int n = text.size();
    int line = firstLine;
    for (int start = 0, made = 0; start < n; ++made) {
        if (stop && made % kStopCheckRows == 0 && stop->load(std::memory_order_relaxed))
            return;
        int kind = BREAK_HARD;
        int end = findBreakPosition3(text, start, 0, maxWidth, mWidth, kind);
        // A width too small for one character gives back start itself; taking one character or
        // pair keeps the loop moving.
        if (end <= start) {
            end = start + 1;
            if (end < n && text.at(start).isHighSurrogate() && text.at(end).isLowSurrogate())
                ++end;
        }
        ManualLine_ row;
        row.text = text.mid(start, end - start);
        row.start = start;
        row.length = end - start;
        row.breakKind = kind;
        row.fileLine = line;
        rows.append(row);
        if (row.endsLine())
            ++line;
        start = end;
    }
}
