#pragma once
// Go on the C++ lexer of stock QScintilla (Scintilla has no Go lexer), with
// Go's keywords and built-in types. Its settings section is "Go".
#include "qscilexerstockext.h"

namespace lexerdefaults {
inline constexpr QsciLexerExt::Defaults go{"go", 91, "//", "/*", "*/", true};
}

class QsciLexerGO : public QsciLexerStockExt<QsciLexerCPP, lexerdefaults::go>
{
public:
    explicit QsciLexerGO(QObject* parent = nullptr);
    const char* language() const override;
    const char* keywords(int set) const override;
};
