/*
 * Joins a stock lexer class and a constant of defaults through one template, so a language needs
 * only a constant and an alias, not a class written out. The constructor passes the constant to
 * the component's part. Later calls of language() and keywords() ask that part first and use the
 * stock lexer's answer otherwise. The constants are only starting values: tag, id and comment
 * symbols can be changed on each object afterwards.
 */
#pragma once
// The stock lexer classes of the language table, each with the component's
// part (QsciLexerExt): QsciLexerCPPExt is stock QsciLexerCPP reporting the tag
// "cpp", the language id 2 and the C comment symbols, and so on. A factory
// creates them and sets what a row of its table changes (tag, id, symbols).
#include "qscilexerext.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercmake.h>
#include <Qsci/qscilexercoffeescript.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercsharp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerdiff.h>
#include <Qsci/qscilexerfortran.h>
#include <Qsci/qscilexerfortran77.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexeridl.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexerlua.h>
#include <Qsci/qscilexermakefile.h>
#include <Qsci/qscilexermarkdown.h>
#include <Qsci/qscilexermatlab.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerruby.h>
#include <Qsci/qscilexerspice.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexertcl.h>
#include <Qsci/qscilexertex.h>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qscilexervhdl.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qscilexeryaml.h>

// D is a reference parameter, so each constant makes a distinct type; the constants are inline so
// that an alias names the same type in every source file. There is no Q_OBJECT, as moc does not
// support templates, so the meta-object is still the stock class's. Use QsciLexerExt::of() to
// recognise these lexers, not the class name or qobject_cast.
template <class Stock, const QsciLexerExt::Defaults& D>
class QsciLexerStockExt : public QsciLexerExtOf<Stock>
{
public:
    // D is a constant with static storage, so it is ready to use in any constructor call.
    explicit QsciLexerStockExt(QObject* parent = nullptr)
        : QsciLexerExtOf<Stock>(D, parent)
    {
    }
    // The qualified call reaches the stock name without coming back to this override. While
    // another section is being read, that section's name is returned instead.
    const char* language() const override { return this->languageOr(Stock::language()); }
    // With user keywords on, the stock words are not used even for sets the user left empty, and
    // sets above 4 give null.
    const char* keywords(int set) const override { return this->userKeywordsOr(set, Stock::keywords(set)); }
};

namespace lexerdefaults {
// tag, language id, line comment, block comment start and end, folds
inline constexpr QsciLexerExt::Defaults html{"html", 7, "", "<!--", "-->", true};
// Tags and ids are each unique in this list. Keep tags so when adding a language: the tag is the
// key of stored styles and names the user language file.
inline constexpr QsciLexerExt::Defaults cpp{"cpp", 2, "//", "/*", "*/", true};
inline constexpr QsciLexerExt::Defaults csharp{"csharp", 3, "//", "/*", "*/", true};
inline constexpr QsciLexerExt::Defaults java{"java", 5, "//", "/*", "*/", true};
// An empty string means the language has no such symbol; here only block comments exist.
inline constexpr QsciLexerExt::Defaults xml{"xml", 8, "", "<!--", "-->", true};
// No folding, like batch, spice and markdown below.
inline constexpr QsciLexerExt::Defaults makefile{"makefile", 9, "#", "", "", false};
// Pascal also knows "(*" and "*)", but one pair is all a constant can hold.
inline constexpr QsciLexerExt::Defaults pascal{"pascal", 10, "//", "{", "}", true};
// A command word rather than a sign: it needs a space before the comment text, and the symbol does
// not include one.
inline constexpr QsciLexerExt::Defaults batch{"batch", 11, "REM", "", "", false};
// The tag is "props", not "properties", so the user language file goes by the short name.
inline constexpr QsciLexerExt::Defaults props{"props", 33, "#", "", "", true};
inline constexpr QsciLexerExt::Defaults sql{"sql", 16, "--", "/*", "*/", true};
inline constexpr QsciLexerExt::Defaults css{"css", 19, "", "/*", "*/", true};
inline constexpr QsciLexerExt::Defaults perl{"perl", 20, "#", "", "", true};
inline constexpr QsciLexerExt::Defaults python{"python", 21, "#", "", "", true};
// The block start begins with the line symbol. Code looking for comments has to try "--[[" before
// "--".
inline constexpr QsciLexerExt::Defaults lua{"lua", 22, "--", "--[[", "]]", true};
inline constexpr QsciLexerExt::Defaults tex{"tex", 23, "%", "", "", true};
// The free-form comment sign; the fixed-form language has its own entry, fortran77.
inline constexpr QsciLexerExt::Defaults fortran{"fortran", 24, "!", "", "", true};
inline constexpr QsciLexerExt::Defaults bash{"bash", 25, "#", "", "", true};
inline constexpr QsciLexerExt::Defaults tcl{"tcl", 28, "#", "", "", true};
// No comment symbols at all, yet it folds: the two are independent.
inline constexpr QsciLexerExt::Defaults diff{"diff", 32, "", "", "", true};
// Ruby accepts these two only at the start of a line.
inline constexpr QsciLexerExt::Defaults ruby{"ruby", 35, "#", "=begin", "=end", true};
inline constexpr QsciLexerExt::Defaults vhdl{"vhdl", 37, "--", "", "", true};
inline constexpr QsciLexerExt::Defaults verilog{"verilog", 42, "//", "/*", "*/", true};
// MATLAB wants each of these alone on its line, and as in Lua the block start begins with the line
// symbol.
inline constexpr QsciLexerExt::Defaults matlab{"matlab", 43, "%", "%{", "%}", true};
inline constexpr QsciLexerExt::Defaults cmake{"cmake", 47, "#", "", "", true};
inline constexpr QsciLexerExt::Defaults yaml{"yaml", 48, "#", "", "", true};
// Start and end are the same text, so only counting tells which one is meant. Both also begin with
// the line symbol.
inline constexpr QsciLexerExt::Defaults coffeescript{"coffeescript", 55, "#", "###", "###", true};
// Standard JSON has no comments, hence three empty symbols.
inline constexpr QsciLexerExt::Defaults json{"json", 56, "", "", "", true};
inline constexpr QsciLexerExt::Defaults javascript{"javascript", 57, "//", "/*", "*/", true};
// Fixed-form comments start in the first column.
inline constexpr QsciLexerExt::Defaults fortran77{"fortran77", 58, "C", "", "", true};
// SPICE takes "*" as a comment only at the start of a line.
inline constexpr QsciLexerExt::Defaults spice{"spice", 81, "*", "", "", false};
// Markdown has no comments of its own; these are the HTML ones.
inline constexpr QsciLexerExt::Defaults markdown{"markdown", 86, "", "<!--", "-->", false};
inline constexpr QsciLexerExt::Defaults idl{"idl", 90, "//", "/*", "*/", true};
} // namespace lexerdefaults

using QsciLexerHTMLExt = QsciLexerStockExt<QsciLexerHTML, lexerdefaults::html>;
using QsciLexerCPPExt = QsciLexerStockExt<QsciLexerCPP, lexerdefaults::cpp>;
using QsciLexerCSharpExt = QsciLexerStockExt<QsciLexerCSharp, lexerdefaults::csharp>;
using QsciLexerJavaExt = QsciLexerStockExt<QsciLexerJava, lexerdefaults::java>;
using QsciLexerXMLExt = QsciLexerStockExt<QsciLexerXML, lexerdefaults::xml>;
using QsciLexerMakefileExt = QsciLexerStockExt<QsciLexerMakefile, lexerdefaults::makefile>;
using QsciLexerPascalExt = QsciLexerStockExt<QsciLexerPascal, lexerdefaults::pascal>;
using QsciLexerBatchExt = QsciLexerStockExt<QsciLexerBatch, lexerdefaults::batch>;
using QsciLexerPropertiesExt = QsciLexerStockExt<QsciLexerProperties, lexerdefaults::props>;
using QsciLexerSQLExt = QsciLexerStockExt<QsciLexerSQL, lexerdefaults::sql>;
using QsciLexerCSSExt = QsciLexerStockExt<QsciLexerCSS, lexerdefaults::css>;
using QsciLexerPerlExt = QsciLexerStockExt<QsciLexerPerl, lexerdefaults::perl>;
using QsciLexerPythonExt = QsciLexerStockExt<QsciLexerPython, lexerdefaults::python>;
using QsciLexerLuaExt = QsciLexerStockExt<QsciLexerLua, lexerdefaults::lua>;
using QsciLexerTeXExt = QsciLexerStockExt<QsciLexerTeX, lexerdefaults::tex>;
using QsciLexerFortranExt = QsciLexerStockExt<QsciLexerFortran, lexerdefaults::fortran>;
using QsciLexerBashExt = QsciLexerStockExt<QsciLexerBash, lexerdefaults::bash>;
using QsciLexerTCLExt = QsciLexerStockExt<QsciLexerTCL, lexerdefaults::tcl>;
using QsciLexerDiffExt = QsciLexerStockExt<QsciLexerDiff, lexerdefaults::diff>;
using QsciLexerRubyExt = QsciLexerStockExt<QsciLexerRuby, lexerdefaults::ruby>;
using QsciLexerVHDLExt = QsciLexerStockExt<QsciLexerVHDL, lexerdefaults::vhdl>;
using QsciLexerVerilogExt = QsciLexerStockExt<QsciLexerVerilog, lexerdefaults::verilog>;
using QsciLexerMatlabExt = QsciLexerStockExt<QsciLexerMatlab, lexerdefaults::matlab>;
using QsciLexerCMakeExt = QsciLexerStockExt<QsciLexerCMake, lexerdefaults::cmake>;
using QsciLexerYAMLExt = QsciLexerStockExt<QsciLexerYAML, lexerdefaults::yaml>;
using QsciLexerCoffeeScriptExt = QsciLexerStockExt<QsciLexerCoffeeScript, lexerdefaults::coffeescript>;
using QsciLexerJSONExt = QsciLexerStockExt<QsciLexerJSON, lexerdefaults::json>;
using QsciLexerJavaScriptExt = QsciLexerStockExt<QsciLexerJavaScript, lexerdefaults::javascript>;
using QsciLexerFortran77Ext = QsciLexerStockExt<QsciLexerFortran77, lexerdefaults::fortran77>;
using QsciLexerSpiceExt = QsciLexerStockExt<QsciLexerSpice, lexerdefaults::spice>;
using QsciLexerMarkdownExt = QsciLexerStockExt<QsciLexerMarkdown, lexerdefaults::markdown>;
using QsciLexerIDLExt = QsciLexerStockExt<QsciLexerIDL, lexerdefaults::idl>;
