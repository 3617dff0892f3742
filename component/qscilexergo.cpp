/*
 * Supplies Go's word lists and section name to the stock C++ lexer, which does the styling; a user
 * language, when switched on, replaces the lists.
 */
#include "qscilexergo.h"

QsciLexerGO::QsciLexerGO(QObject* parent)
    : QsciLexerStockExt(parent)
{
}

const char* QsciLexerGO::language() const
{
    return languageOr("Go");
}

const char* QsciLexerGO::keywords(int set) const
{
    switch (set) {
    case 1:
        return userKeywordsOr(set, "break case chan const continue default defer else fallthrough for func go goto "
                                   "if import interface map package range return select struct switch type var");
    case 2:
        return userKeywordsOr(set, "bool byte complex64 complex128 error float32 float64 int int8 int16 int32 "
                                   "int64 rune string uint uint8 uint16 uint32 uint64 uintptr true false iota nil "
                                   "append cap close complex copy delete imag len make new panic print println "
                                   "real recover");
    // No built-in words here, but sets 3 and 4 can still come from the user language.
    default:
        return userKeywordsOr(set, nullptr);
    }
}
