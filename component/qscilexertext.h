#pragma once
// The plain-text lexer: everything in the default style, or, for a user
// language (user keywords on), the words of its keyword sets 1 to 4 in
// styles 3 to 6.
#include "qscilexercustomext.h"

class QsciLexerText : public QsciLexerCustomExt
{
    Q_OBJECT

public:
    enum { Default = 0, KeywordSet1 = 3, KeywordSet2 = 4, KeywordSet3 = 5, KeywordSet4 = 6 };

    explicit QsciLexerText(QObject* parent = nullptr);

    QString description(int style) const override;

protected:
    void styleBytes(const QByteArray& text) override;
};
