/*
 * Splits G-code into tokens in one pass and gives each a style number that is also its index in
 * gcodeStyles. Comments are tried first, then a letter joined to a number, then a bare number;
 * what is left gets Default a byte at a time. No state is kept between calls, which works because
 * a range starts at a line start and no comment runs past its line.
 */
#include "qscilexergcode.h"

#include <iterator>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int styleOfAddress(char letter)
{
    // Folding to upper case makes "g1" and "G1" alike.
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
    // Measured after the sign, so a lone "-" gives 0 and is no number.
    const int digitsFrom = j;
    while (j < text.size() && (isDigit(text.at(j)) || text.at(j) == '.'))
        ++j;
    return j > digitsFrom ? j - i : 0;
}

const QsciLexerCustomExt::Style gcodeStyles[] = {
    {"Default", 0x000000, 0xdcdcdc, false, false},    {"Comment", 0x008000, 0x6a9955, false, true},
    {"G code", 0x0000ff, 0x569cd6, true, false},      {"M code", 0x800080, 0xc586c0, true, false},
    {"Axis", 0x800000, 0xd69d85, false, false},       {"Parameter", 0x008080, 0x4ec9b0, false, false},
    {"Line number", 0x808080, 0x9d9d9d, false, false}, {"Number", 0x804000, 0xb5cea8, false, false},
};

} // namespace

QsciLexerGCode::QsciLexerGCode(QObject* parent)
    : QsciLexerCustomExt("G-code", {"gcode", 94, ";", "(", ")", false}, gcodeStyles, int(std::size(gcodeStyles)),
                         parent)
{
}

void QsciLexerGCode::styleBytes(const QByteArray& text)
{
    int i = 0;
    while (i < text.size()) {
        const char c = text.at(i);
        // At least one byte is taken per turn, so the loop always ends.
        int j = i + 1;
        int style = Default;
        if (c == ';') {
            while (j < text.size() && text.at(j) != '\n' && text.at(j) != '\r')
                ++j;
            style = Comment;
        } else if (c == '(') {
            while (j < text.size() && text.at(j) != ')' && text.at(j) != '\n' && text.at(j) != '\r')
                ++j;
            // An unclosed comment stops before the line break, leaving the next line unaffected.
            if (j < text.size() && text.at(j) == ')')
                ++j;
            style = Comment;
        } else if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && numberLength(text, i + 1) > 0) {
            // "X-12.5" is one Axis token of 6 bytes: the letter and 5 for the number. In "X 10"
            // the letter stays Default and "10" is a Number.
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
