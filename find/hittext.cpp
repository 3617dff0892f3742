#include "find/hittext.h"

#include <algorithm>

namespace {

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
    while (k < bytes.size() && (static_cast<unsigned char>(bytes.at(k)) & 0xC0) == 0x80)
        ++k;
    *skip = k;
    bool endsLine = false;
    QString text = withoutLineEnd(QString::fromUtf8(bytes.constData() + k, bytes.size() - k), &endsLine);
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
