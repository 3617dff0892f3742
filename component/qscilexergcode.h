#pragma once
// G-code of machine tools: G and M codes, axis words, other address words,
// line numbers (N), numbers and comments (";" to the line end and "( )").
#include "qscilexercustomext.h"

class QsciLexerGCode : public QsciLexerCustomExt
{
    Q_OBJECT

public:
    enum { Default = 0, Comment = 1, GCode = 2, MCode = 3, Axis = 4, Parameter = 5, LineNumber = 6, Number = 7 };

    explicit QsciLexerGCode(QObject* parent = nullptr);


protected:
    void styleBytes(const QByteArray& text) override;
};
