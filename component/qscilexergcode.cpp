#include "qscilexergcode.h"

#include <cstring>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int styleOfAddress(char letter)
{
    switch (letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter) {
    case 'G': return QsciLexerGCode::GCode;
    case 'M': return QsciLexerGCode::MCode;
    case 'N': return QsciLexerGCode::LineNumber;
    case 'X': case 'Y': case 'Z': case 'A': case 'B': case 'C': case 'U': case 'V': case 'W':
    case 'I': case 'J': case 'K': case 'R':
        return QsciLexerGCode::Axis;
    default: return QsciLexerGCode::Parameter;
    }
}

// Length of a number such as "-12.5" at i, 0 when there is none.
int numberLength(const QByteArray& text, int i)
{
    int j = i;
    if (j < text.size() && (text.at(j) == '-' || text.at(j) == '+'))
        ++j;
    const int digitsFrom = j;
    while (j < text.size() && (isDigit(text.at(j)) || text.at(j) == '.'))
        ++j;
    return j > digitsFrom ? j - i : 0;
}

} // namespace

QsciLexerGCode::QsciLexerGCode(QObject* parent)
    : QsciLexerCustomExt({"gcode", 94, ";", "(", ")", false}, parent)
{
}

const char* QsciLexerGCode::language() const
{
    return languageOr("G-code");
}

QString QsciLexerGCode::description(int style) const
{
    static const char* const names[] = {"Default", "Comment", "G code", "M code", "Axis", "Parameter",
                                        "Line number", "Number"};
    return style >= 0 && style <= Number ? QString::fromLatin1(names[style]) : QString();
}

QColor QsciLexerGCode::defaultColor(int style) const
{
    switch (style) {
    case Comment: return themed(0x008000, 0x6a9955);
    case GCode: return themed(0x0000ff, 0x569cd6);
    case MCode: return themed(0x800080, 0xc586c0);
    case Axis: return themed(0x800000, 0xd69d85);
    case Parameter: return themed(0x008080, 0x4ec9b0);
    case LineNumber: return themed(0x808080, 0x9d9d9d);
    case Number: return themed(0x804000, 0xb5cea8);
    default: return themed(0x000000, 0xdcdcdc);
    }
}

QFont QsciLexerGCode::defaultFont(int style) const
{
    QFont font = QsciLexer::defaultFont(style);
    font.setBold(style == GCode || style == MCode);
    font.setItalic(style == Comment);
    return font;
}

void QsciLexerGCode::styleText(int start, int end)
{
    if (!editor() || end <= start)
        return;
    const QByteArray text = rangeText(start, end);
    startStyling(start);
    int i = 0;
    while (i < text.size()) {
        const char c = text.at(i);
        int j = i + 1;
        int style = Default;
        if (c == ';') {
            while (j < text.size() && text.at(j) != '\n' && text.at(j) != '\r')
                ++j;
            style = Comment;
        } else if (c == '(') {
            while (j < text.size() && text.at(j) != ')' && text.at(j) != '\n' && text.at(j) != '\r')
                ++j;
            if (j < text.size() && text.at(j) == ')')
                ++j;
            style = Comment;
        } else if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && numberLength(text, i + 1) > 0) {
            j = i + 1 + numberLength(text, i + 1);
            style = styleOfAddress(c);
        } else if (numberLength(text, i) > 0) {
            j = i + numberLength(text, i);
            style = Number;
        }
        setStyling(j - i, style);
        i = j;
    }
}
