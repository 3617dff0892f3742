#pragma once
// Base of the component's lexers that style text themselves: stock
// QsciLexerCustom with the component's part, the text of a range, and
// built-in colours that follow the current theme.
#include "qscilexerext.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>

class QsciLexerCustomExt : public QsciLexerCustom, public QsciLexerExt
{
public:
    using QsciLexerExt::readSettings;
    using QsciLexerExt::writeSettings;
    using QsciLexerExt::styleData;
    using QsciLexer::defaultColor;
    using QsciLexer::defaultFont;
    using QsciLexer::defaultPaper;

    QColor defaultPaper(int style) const override;

protected:
    QsciLexerCustomExt(const QsciLexerExt::Defaults& defaults, QObject* parent);
    // Bytes [start, end) of the attached editor's document.
    QByteArray rangeText(int start, int end) const;
    // The light or the dark colour, by the current theme.
    static QColor themed(unsigned int light, unsigned int dark);
    static bool isWordByte(unsigned char c);
};
