/*
 * Answers the name, colours, font and editable parts of each global style from one fixed table
 * indexed by style number. Queries go through styleAt(), which turns a number outside the table
 * into null, so each method has its own answer for unknown styles. Colours are picked by theme at
 * the time of the call, so nothing here needs refreshing when the theme changes, but a caller
 * holding an earlier colour has to ask again.
 */
#include "qscilexerglobal.h"

#include <QFontDatabase>

namespace {

// One row of the table. Rows also carry colours that their editable bits leave out: "Caret colour"
// allows only the foreground to be edited but still has a background for both themes.
struct GlobalStyle {
    const char* description;
    int editable;
    unsigned int lightFore, lightBack, darkFore, darkBack;
};

// All four bits, 1 + 2 + 4 + 8 = 15.
constexpr int all = QsciLexerGlobal::Foreground | QsciLexerGlobal::Background | QsciLexerGlobal::FontFace
                    | QsciLexerGlobal::FontSize;
constexpr int fore = QsciLexerGlobal::Foreground;
constexpr int back = QsciLexerGlobal::Background;
// Both colours but no font, 1 + 2 = 3.
constexpr int colours = fore | back;

// Index = style number = entry of the program's global style table.
const GlobalStyle globalStyles[QsciLexerGlobal::StyleCount] = {
    {"Global override", all, 0x000000, 0xffffff, 0xdcdcdc, 0x1e1e1e},
    {"Default style", all, 0x000000, 0xffffff, 0xdcdcdc, 0x1e1e1e},
    {"Indent guideline style", colours, 0xc0c0c0, 0xffffff, 0x505050, 0x1e1e1e},
    {"Brace highlight style", all, 0xff0000, 0xffffff, 0xff8000, 0x1e1e1e},
    {"Bad brace colour", all, 0x800000, 0xffffff, 0xff3c3c, 0x1e1e1e},
    {"Current line background colour", back, 0x000000, 0xe8e8ff, 0xdcdcdc, 0x2d2d2d},
    {"Selected text colour", colours, 0x000000, 0xc0c0c0, 0xffffff, 0x46466e},
    {"Caret colour", fore, 0x000000, 0xffffff, 0xffffff, 0x1e1e1e},
    {"Edge colour", fore, 0xc0c0c0, 0xffffff, 0x505050, 0x1e1e1e},
    {"Line number margin", all, 0x808080, 0xe4e4e4, 0x8c8c8c, 0x252525},
    {"Bookmark margin", back, 0x000000, 0xf0f0f0, 0xdcdcdc, 0x252525},
    {"Fold", colours, 0x808080, 0xffffff, 0x8c8c8c, 0x1e1e1e},
    {"Fold active", fore, 0xff0000, 0xffffff, 0xff8000, 0x1e1e1e},
    {"Fold margin", colours, 0xf0f0f0, 0xf0f0f0, 0x252525, 0x252525},
    {"White space symbol", fore, 0xffb56a, 0xffffff, 0x646464, 0x1e1e1e},
    {"Smart highlighting", fore, 0x00ff00, 0xffffff, 0x00a000, 0x1e1e1e},
    {"Find mark style", colours, 0xff0000, 0xffff00, 0xff5050, 0x3c3c00},
    {"Mark style 1", back, 0x000000, 0x00ffff, 0xdcdcdc, 0x007070},
    {"Mark style 2", back, 0x000000, 0xff8000, 0xdcdcdc, 0x805000},
    {"Mark style 3", back, 0x000000, 0xffff00, 0xdcdcdc, 0x707000},
    {"Mark style 4", back, 0x000000, 0x8000ff, 0xdcdcdc, 0x500090},
    {"Mark style 5", back, 0x000000, 0x008000, 0xdcdcdc, 0x006000},
    {"Incremental highlight", back, 0x000000, 0x0080ff, 0xdcdcdc, 0x004080},
    {"Tag match highlight", fore, 0x0080ff, 0xffffff, 0x3c9cff, 0x1e1e1e},
    {"Tag attribute highlight", fore, 0xff0080, 0xffffff, 0xff60a0, 0x1e1e1e},
    {"URL hovered", fore, 0x0000ff, 0xffffff, 0x60a0ff, 0x1e1e1e},
};

// Valid styles are 0 to 25; -1 and 26 give null.
const GlobalStyle* styleAt(int style)
{
    return style >= 0 && style < QsciLexerGlobal::StyleCount ? &globalStyles[style] : nullptr;
}

} // namespace

// The base gets no style table and a count of 0, so the overrides below supply what it would
// otherwise look up there.
QsciLexerGlobal::QsciLexerGlobal(QObject* parent)
    : QsciLexerCustomExt("Global", {"AllGlobal", 92, "", "", "", false}, nullptr, 0, parent)
{
}

QString QsciLexerGlobal::description(int style) const
{
    const GlobalStyle* s = styleAt(style);
    return s ? QString::fromLatin1(s->description) : QString();
}

QColor QsciLexerGlobal::defaultColor(int style) const
{
    const GlobalStyle* s = styleAt(style);
    // An unknown style takes the stock lexer's colour, passing over the base class, while
    // defaultPaper() falls back to the base class itself.
    return s ? themed(s->lightFore, s->darkFore) : QsciLexer::defaultColor(style);
}

QColor QsciLexerGlobal::defaultPaper(int style) const
{
    const GlobalStyle* s = styleAt(style);
    return s ? themed(s->lightBack, s->darkBack) : QsciLexerCustomExt::defaultPaper(style);
}

// The style number is ignored: each style, known or not, starts with the system's fixed-width font
// at 11 points.
QFont QsciLexerGlobal::defaultFont(int) const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(11);
    return font;
}

// The result is a mask to test with the enum's bits: style 5 gives 2 (background only), style 9
// gives 15, an unknown style 0, meaning nothing can be edited.
int QsciLexerGlobal::changeOperBit(int style) const
{
    const GlobalStyle* s = styleAt(style);
    return s ? s->editable : 0;
}
