#pragma once
// The pseudo-lexer of the global styles: 26 styles, 0 to 25, holding the
// colours and fonts that every view applies beside its own lexer (default
// text, margins, selection, caret, fold markers, marks...). It styles no text.
// Its built-in colours follow the current theme (QsciLexerExt::setCurThemes).
#include "qscilexercustomext.h"

class QsciLexerGlobal : public QsciLexerCustomExt
{
    Q_OBJECT

public:
    enum { StyleCount = 26 };
    // What may be edited in a style: bits of changeOperBit().
    enum { Foreground = 1, Background = 2, FontFace = 4, FontSize = 8 };

    explicit QsciLexerGlobal(QObject* parent = nullptr);

    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    int changeOperBit(int style) const;

protected:
    void styleBytes(const QByteArray&) override {}
};
