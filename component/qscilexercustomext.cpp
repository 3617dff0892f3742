#include "qscilexercustomext.h"

#include <Qsci/qsciscintilla.h>

QsciLexerCustomExt::QsciLexerCustomExt(const QsciLexerExt::Defaults& defaults, QObject* parent)
    : QsciLexerCustom(parent)
    , QsciLexerExt(this, defaults)
{
}

QColor QsciLexerCustomExt::defaultPaper(int) const
{
    return themed(0xffffff, 0x1e1e1e);
}

QByteArray QsciLexerCustomExt::rangeText(int start, int end) const
{
    QsciScintilla* view = editor();
    if (!view || end <= start)
        return QByteArray();
    QByteArray bytes(end - start + 1, '\0');
    view->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, static_cast<long>(start), static_cast<long>(end),
                        bytes.data());
    bytes.chop(1);
    return bytes;
}

QColor QsciLexerCustomExt::themed(unsigned int light, unsigned int dark)
{
    return QColor(QRgb(isDarkTheme() ? dark : light));
}

bool QsciLexerCustomExt::isWordByte(unsigned char c)
{
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
