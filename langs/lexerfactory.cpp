/*
 * Turns a language id into a styled lexer by way of one table that maps each id to a tag and a
 * creating function. createLexer finds the row, builds the lexer, gives it its tag and id, and
 * only then lets QtLangSet load the styles, because the loading picks its files by both. Several
 * ids share a lexer class, so the tag and the id are what tell their lexers apart.
 */
#include "langs/lexerfactory.h"

#include "langs/lexertagfile.h"
#include "langs/qtlangset.h"
#include "qscilexerbuiltin.h"
#include "qscilexergcode.h"
#include "qscilexerglobal.h"
#include "qscilexergo.h"
#include "qscilexerlog.h"
#include "qscilexerstockext.h"
#include "qscilexertext.h"

namespace {

// Gives each lexer class a plain function of one signature, so the table can hold a pointer to it.
template <class T>
QsciLexer* make()
{
    return new T;
}

struct LexerRow {
    int id;
    const char* tag;
    QsciLexer* (*create)();
};

// Ordered by id. The tag is the key of every stored style of the language.
const LexerRow lexerTable[] = {
    {0, "php", make<QsciLexerHTMLExt>},
    {1, "c", make<QsciLexerCPPExt>},
    {2, "cpp", make<QsciLexerCPPExt>},
    {3, "csharp", make<QsciLexerCSharpExt>},
    {4, "objc", make<QsciLexerCPPExt>},
    {5, "java", make<QsciLexerJavaExt>},
    {6, "rc", make<QsciLexerCPPExt>},
    {7, "html", make<QsciLexerHTMLExt>},
    {8, "xml", make<QsciLexerXMLExt>},
    {9, "makefile", make<QsciLexerMakefileExt>},
    {10, "pascal", make<QsciLexerPascalExt>},
    {11, "batch", make<QsciLexerBatchExt>},
    {12, "ini", make<QsciLexerPropertiesExt>},
    {15, "asp", make<QsciLexerHTMLExt>},
    {16, "sql", make<QsciLexerSQLExt>},
    {17, "vb", make<QsciLexerVB>},
    {19, "css", make<QsciLexerCSSExt>},
    {20, "perl", make<QsciLexerPerlExt>},
    {21, "python", make<QsciLexerPythonExt>},
    {22, "lua", make<QsciLexerLuaExt>},
    {23, "tex", make<QsciLexerTeXExt>},
    {24, "fortran", make<QsciLexerFortranExt>},
    {25, "bash", make<QsciLexerBashExt>},
    {26, "flash", make<QsciLexerCPPExt>},
    {27, "nsis", make<QsciLexerNsis>},
    {28, "tcl", make<QsciLexerTCLExt>},
    {29, "lisp", make<QsciLexerLisp>},
    {31, "", make<QsciLexerAsm>},
    {32, "diff", make<QsciLexerDiffExt>},
    {33, "props", make<QsciLexerPropertiesExt>},
    {35, "ruby", make<QsciLexerRubyExt>},
    {37, "vhdl", make<QsciLexerVHDLExt>},
    {42, "verilog", make<QsciLexerVerilogExt>},
    {43, "matlab", make<QsciLexerMatlabExt>},
    {47, "cmake", make<QsciLexerCMakeExt>},
    {48, "yaml", make<QsciLexerYAMLExt>},
    {52, "powershell", make<QsciLexerPowerShell>},
    {53, "r", make<QsciLexerR>},
    {54, "jsp", make<QsciLexerHTMLExt>},
    {55, "coffeescript", make<QsciLexerCoffeeScriptExt>},
    {56, "json", make<QsciLexerJSONExt>},
    {57, "javascript", make<QsciLexerJavaScriptExt>},
    {58, "fortran77", make<QsciLexerFortran77Ext>},
    {61, "ihex", make<QsciLexerIntelHex>},
    {80, "rust", make<QsciLexerRust>},
    {81, "spice", make<QsciLexerSpiceExt>},
    {84, "typescript", make<QsciLexerCPPExt>},
    {86, "markdown", make<QsciLexerMarkdownExt>},
    {90, "idl", make<QsciLexerIDLExt>},
    {91, "go", make<QsciLexerGO>},
    {92, "AllGlobal", make<QsciLexerGlobal>},
    {93, "log", make<QsciLexerLog>},
    {94, "gcode", make<QsciLexerGCode>},
    {95, "apdl", make<QsciLexerApdl>},
    {96, "txt", make<QsciLexerText>},
    {97, "trn", make<QsciLexerCPPExt>},
    // User languages on the plain-text and the cpp lexer, tagged with their name.
    {201, "", make<QsciLexerText>},
    {202, "", make<QsciLexerCPPExt>},
};

// The ids have gaps, so an id is no index into the table: id 15 (asp) is the fourteenth row. The
// returned pointer leads into the constant table and stays valid.
const LexerRow* findRow(int id)
{
    for (const LexerRow& row : lexerTable) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// Id 200 is left out: it has no row, so createLexer returns null for it.
bool isUserLanguage(int id)
{
    return id == 201 || id == 202;
}

} // namespace

QString LexerFactory::getTagByLexerId(int lexerId)
{
    if (lexerId == -1)
        return QStringLiteral("null");
    // An empty tag is no proof of a missing lexer: ids 31, 201 and 202 have rows with an empty tag
    // as well.
    const LexerRow* row = findRow(lexerId);
    return row ? QString::fromLatin1(row->tag) : QString();
}

QsciLexer* LexerFactory::createLexer(int lexerId, QString name, bool isOrigin, int styleId)
{
    const LexerRow* row = findRow(lexerId);
    if (!row)
        return nullptr;
    // A user language's name becomes part of its file paths.
    if (isUserLanguage(lexerId) && !isPlainFileName(name))
        return nullptr;
    QsciLexer* lexer = row->create();
    QsciLexerExt* ext = QsciLexerExt::of(lexer);
    if (isUserLanguage(lexerId)) {
        ext->setLexerTag(name);
        ext->setIsUserDefineKeywords(true);
    } else {
        ext->setLexerTag(QString::fromLatin1(row->tag));
    }
    // The lexer class of php also serves html, asp and jsp, so these comment marks are set by id.
    if (lexerId == 0) {
        ext->setCommentLineSymbol("//");
        ext->setCommentStart("/*");
        ext->setCommentEnd("*/");
    }
    // Needed before the styles are read: QtLangSet asks the lexer for its id, and without 31 the
    // assembler's empty tag would lead to no file.
    ext->setLexerId(lexerId);

    const QString tag = ext->lexerTag();
    // With isOrigin, another language's theme data is tried only after the first call returns
    // false. For styleId 0 that call returns true without reading, so the lexer keeps the styles
    // it was built with.
    if (!isOrigin)
        QtLangSet::readLangSettings(lexer, tag, styleId, 0);
    else if (!QtLangSet::readLangOriginSettings(lexer, tag, styleId, false, nullptr))
        QtLangSet::readLangOriginSettingsFromOtherLang(lexer, tag, styleId, false);
    return lexer;
}
