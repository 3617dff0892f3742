#include "qscilexertext.h"

#include <QList>
#include <QSet>

QsciLexerText::QsciLexerText(QObject* parent)
    : QsciLexerCustomExt({"txt", 96, "", "", "", false}, parent)
{
}

const char* QsciLexerText::language() const
{
    return languageOr("Text");
}

QString QsciLexerText::description(int style) const
{
    if (style == Default)
        return QStringLiteral("Default");
    if (isUserDefineKeywords() && style >= KeywordSet1 && style <= KeywordSet4)
        return QStringLiteral("Keyword set %1").arg(style - KeywordSet1 + 1);
    return QString();
}

QColor QsciLexerText::defaultColor(int style) const
{
    switch (style) {
    case KeywordSet1: return themed(0x0000ff, 0x569cd6);
    case KeywordSet2: return themed(0x8000ff, 0xc586c0);
    case KeywordSet3: return themed(0x800000, 0xd69d85);
    case KeywordSet4: return themed(0x008080, 0x4ec9b0);
    default: return themed(0x000000, 0xdcdcdc);
    }
}

void QsciLexerText::styleText(int start, int end)
{
    if (!editor() || end <= start)
        return;
    startStyling(start);
    if (!isUserDefineKeywords()) {
        setStyling(end - start, Default);
        return;
    }
    QSet<QByteArray> sets[4];
    for (int i = 0; i < 4; ++i) {
        if (const char* words = getUserDefineKeywords(i + 1)) {
            for (const QByteArray& w : QByteArray(words).simplified().split(' '))
                sets[i].insert(w);
        }
    }
    const QByteArray text = rangeText(start, end);
    int i = 0;
    while (i < text.size()) {
        int j = i;
        const bool word = isWordByte(static_cast<unsigned char>(text.at(i)));
        while (j < text.size() && isWordByte(static_cast<unsigned char>(text.at(j))) == word)
            ++j;
        int style = Default;
        if (word) {
            const QByteArray w = QByteArray::fromRawData(text.constData() + i, j - i);
            for (int s = 0; s < 4; ++s) {
                if (sets[s].contains(w)) {
                    style = KeywordSet1 + s;
                    break;
                }
            }
        }
        setStyling(j - i, style);
        i = j;
    }
}
