/*
 * Shows plain text in one style unless user keywords are on; then words found in the user's four
 * sets get the style of their set. The sets are rebuilt on each styling call from the lists the
 * base part caches, so a changed user language shows at the next styling.
 */
#include "qscilexertext.h"

#include <QSet>

#include <iterator>

namespace {

// Indexed by style number: the two null entries fill 1 and 2, so that the keyword sets start at 3.
const QsciLexerCustomExt::Style textStyles[] = {
    {"Default", 0x000000, 0xdcdcdc, false, false},
    {nullptr, 0, 0, false, false},
    {nullptr, 0, 0, false, false},
    {"Keyword set 1", 0x0000ff, 0x569cd6, false, false},
    {"Keyword set 2", 0x8000ff, 0xc586c0, false, false},
    {"Keyword set 3", 0x800000, 0xd69d85, false, false},
    {"Keyword set 4", 0x008080, 0x4ec9b0, false, false},
};

} // namespace

QsciLexerText::QsciLexerText(QObject* parent)
    : QsciLexerCustomExt("Text", {"txt", 96, "", "", "", false}, textStyles, int(std::size(textStyles)), parent)
{
}

QString QsciLexerText::description(int style) const
{
    // The keyword styles exist for user languages only.
    if (style >= KeywordSet1 && !isUserDefineKeywords())
        return QString();
    return QsciLexerCustomExt::description(style);
}

void QsciLexerText::styleBytes(const QByteArray& text)
{
    if (!isUserDefineKeywords()) {
        setStyling(text.size(), Default);
        return;
    }
    QSet<QByteArray> sets[4];
    for (int i = 0; i < 4; ++i) {
        if (const char* words = getUserDefineKeywords(i + 1)) {
            // simplified() turns line breaks and repeated spaces into single spaces, so the split
            // gives no empty words.
            for (const QByteArray& w : QByteArray(words).simplified().split(' '))
                sets[i].insert(w);
        }
    }
    int i = 0;
    while (i < text.size()) {
        int j = i;
        const bool word = isWordByte(static_cast<unsigned char>(text.at(i)));
        // Each run is all word bytes or all others, and has at least one byte.
        while (j < text.size() && isWordByte(static_cast<unsigned char>(text.at(j))) == word)
            ++j;
        int style = Default;
        if (word) {
            const QByteArray w = QByteArray::fromRawData(text.constData() + i, j - i);
            for (int s = 0; s < 4; ++s) {
                // Case matters, and the lowest set wins for a word listed twice.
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
