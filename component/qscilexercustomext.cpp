/*
 * Base for lexers that style text in the application instead of in Scintilla. styleText() fetches
 * the requested range, sets the start position and hands the bytes to styleBytes(). Names, colours
 * and fonts come from a style table that the lexer points to but does not own.
 */
#include "qscilexercustomext.h"

#include <Qsci/qsciscintilla.h>

QsciLexerCustomExt::QsciLexerCustomExt(const char* name, const QsciLexerExt::Defaults& defaults, const Style* styles,
                                       int count, QObject* parent)
    : QsciLexerExtOf<QsciLexerCustom>(defaults, parent)
    , m_name(name)
    , m_styles(styles)
    , m_count(count)
{
}

const QsciLexerCustomExt::Style* QsciLexerCustomExt::find(int style) const
{
    // The style number is the index here, so an unused number needs a row with a null description.
    return style >= 0 && style < m_count && m_styles[style].description ? &m_styles[style] : nullptr;
}

const char* QsciLexerCustomExt::language() const
{
    return languageOr(m_name);
}

QString QsciLexerCustomExt::description(int style) const
{
    const Style* s = find(style);
    return s ? QString::fromLatin1(s->description) : QString();
}

QColor QsciLexerCustomExt::defaultColor(int style) const
{
    const Style* s = find(style);
    return s ? themed(s->light, s->dark) : themed(0x000000, 0xdcdcdc);
}

QColor QsciLexerCustomExt::defaultPaper(int) const
{
    return themed(0xffffff, 0x1e1e1e);
}

QFont QsciLexerCustomExt::defaultFont(int style) const
{
    QFont font = QsciLexerCustom::defaultFont(style);
    if (const Style* s = find(style)) {
        font.setBold(s->bold);
        font.setItalic(s->italic);
    }
    return font;
}

void QsciLexerCustomExt::styleText(int start, int end)
{
    QsciScintilla* view = editor();
    if (!view || end <= start)
        return;
    // One extra byte takes the NUL that SCI_GETTEXTRANGE appends, and chop() drops it: 10 to 14
    // needs 5 bytes and leaves 4.
    QByteArray bytes(end - start + 1, '\0');
    view->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, static_cast<long>(start), static_cast<long>(end),
                        bytes.data());
    bytes.chop(1);
    startStyling(start);
    styleBytes(bytes);
}

QColor QsciLexerCustomExt::themed(unsigned int light, unsigned int dark)
{
    return QColor(QRgb(isDarkTheme() ? dark : light));
}

bool QsciLexerCustomExt::isWordByte(unsigned char c)
{
    // Counting bytes from 0x80 up keeps multi-byte UTF-8 letters whole.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
