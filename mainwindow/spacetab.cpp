/*
 * Converts the text in one pass over its bytes, tracking the visual column and whether the line is
 * still in its indentation. Each step first calls mark with the input it consumes and then appends
 * the output, so the caret is mapped while the result grows. A line end resets column and
 * indentation.
 */
#include "mainwindow/spacetab.h"

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isContinuation(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; they are copied but take no column.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

QByteArray convertSpaceTab(const QByteArray& text, SpaceTab mode, int tabWidth, long caret, long* newCaret)
{
    // A width of 0 or less counts as 1, since nextStop divides by it.
    const long w = tabWidth > 0 ? tabWidth : 1;
    const long size = text.size();
    const char* in = text.constData();
    QByteArray out;
    out.reserve(mode == TAB_TO_SPACE ? int(size + size / 4) : text.size());
    // -1 stands until the caret's byte is reached; a caret at the end of the text keeps it and
    // goes to the end of the result.
    long caretOut = -1;
    long column = 0;
    bool leading = true;
    // Called with the input range [from, to) that the next output replaces.
    auto mark = [&](long from, long to) {
        if (caretOut < 0 && caret >= from && caret < to)
            caretOut = out.size();
    };
    // The stop strictly after column: with w 4, column 2 gives 4 and column 4 gives 8.
    auto nextStop = [&] { return (column / w + 1) * w; };

    long i = 0;
    while (i < size) {
        const char c = in[i];
        if (isLineEnd(c)) {
            mark(i, i + 1);
            out.append(c);
            column = 0;
            leading = true;
            ++i;
            continue;
        }
        if (mode == TAB_TO_SPACE) {
            mark(i, i + 1);
            if (c == '\t') {
                const long stop = nextStop();
                out.append(QByteArray(int(stop - column), ' '));
                column = stop;
            } else {
                out.append(c);
                if (!isContinuation(c))
                    ++column;
            }
            ++i;
            continue;
        }
        // The column is not kept here, as it is next needed after a line end has set it to 0.
        if (mode == LEADING_SPACE_TO_TAB && !leading) {
            mark(i, i + 1);
            out.append(c);
            ++i;
            continue;
        }
        if (c == ' ') {
            const long lastBeforeStop = nextStop() - 1;
            // The run only matters up to the stop, so a long run is looked at in steps.
            long run = 0;
            while (i + run < size && in[i + run] == ' ' && column + run <= lastBeforeStop)
                ++run;
            if (column + run - 1 == lastBeforeStop) {
                // A single space before a stop stays a space unless a blank follows: with w 4,
                // ALL_SPACE_TO_TAB leaves "abc d" alone but turns the two spaces of "ab  d" into a
                // tab.
                if (run >= 2 || (i + 1 < size && (in[i + 1] == ' ' || in[i + 1] == '\t'))) {
                    mark(i, i + run);
                    out.append('\t');
                } else {
                    mark(i, i + 1);
                    out.append(' ');
                }
                column = lastBeforeStop + 1;
                i += run;
                continue;
            }
            if (i + run < size && in[i + run] == '\t') {
                // The spaces lie before the stop the tab reaches anyway.
                mark(i, i + run + 1);
                out.append('\t');
                column = lastBeforeStop + 1;
                i += run + 1;
                continue;
            }
            mark(i, i + 1);
            out.append(' ');
            ++column;
            leading = false;
            ++i;
            continue;
        }
        mark(i, i + 1);
        out.append(c);
        if (c == '\t')
            column = nextStop();
        else if (!isContinuation(c))
            ++column;
        leading = false;
        ++i;
    }
    if (newCaret)
        *newCaret = caretOut < 0 ? out.size() : caretOut;
    return out;
}
