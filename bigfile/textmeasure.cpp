/*
 * Both functions lay the text out through layOut as one unwrapped line and read cursor positions
 * from it, so the last array element is the width widthText returns, before rounding.
 */
#include "bigfile/textmeasure.h"

#include <QTextLayout>
#include <QTextLine>

namespace {

// One unwrapped line of the text; the layout is valid while it lives.
bool layOut(QTextLayout& layout, const QTextOption& option, QTextLine& line)
{
    // Works on a copy, so the caller's wrap mode stays as it was while its tabs and alignment
    // still apply.
    QTextOption single(option);
    single.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(single);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    line = layout.createLine();
    // Setting the width is what fills the line with text, so it must come before endLayout.
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
    return line.isValid();
}

} // namespace

int widthText(QPaintDevice* device, const QFont& font, const QString& text, const QTextOption& option)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font, device);
    QTextLine line;
    if (!layOut(layout, option, line))
        return 0;
    // The cast drops the fraction: 41.8 becomes 41.
    return int(line.cursorToX(text.size()));
}

void measureWidths(const QFont& font, const QString& text, QPaintDevice* device, double*& positions,
                   const QTextOption& option)
{
    positions = nullptr;
    if (text.isEmpty())
        return;
    QTextLayout layout(text, font, device);
    QTextLine line;
    positions = new double[size_t(text.size())];
    // On failure the caller still gets an array to free, filled with zeros.
    if (!layOut(layout, option, line)) {
        for (int i = 0; i < text.size(); ++i)
            positions[i] = 0;
        return;
    }
    for (int i = 0; i < text.size(); ++i)
        positions[i] = line.cursorToX(i + 1);
}
