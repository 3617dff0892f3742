// Language tables: default extensions, the extension registry's filler,
// the language-name map and the language of a file path.
#include "mainwindow/langtables.h"

#include "app/inifile.h"
#include "editor/scintillaeditview.h"
#include "langs/extlexermanager.h"
#include "langs/langextset.h"
#include "langs/lexertagfile.h"
#include "mainwindow/mwvellox.h"

#include <QFileInfo>

// Turns file extensions and language names into lexer ids. initFileTypeLangMap fills the shared
// ExtLexerManager once, first with the pairs below, then with the user languages from the ini
// file, and finally calls LangExtSet. getLangLexerIdByFileExt asks that same registry, so the
// filling must come first for an extension to be known. The names in s_lexerNameIds go a separate
// way, into the window's own m_lexerNameToIndex, and do not need the registry.
FileExtLexer s_fileExtMapLexerId[100] = {
    {"h", 1},     {"c", 1},     {"cs", 3},    {"cpp", 2},  {"cxx", 2},   {"rc", 6},   {"html", 7},  {"htm", 7},
    {"htmls", 7}, {"ini", 12},  {"js", 57},   {"ts", 84},  {"css", 19},  {"java", 5}, {"xml", 8},   {"py", 21},
    {"pas", 10},  {"php", 0},   {"sh", 25},   {"pl", 20},  {"rb", 35},   {"bat", 11}, {"go", 91},   {"txt", 96},
    {"pro", 12},  {"pri", 12},  {"trn", 97},  {"json", 56}, {"jsp", 54}, {"lua", 22}, {"sql", 16},  {"yml", 48},
    {"m", 43},    {"md", 86},   {"nsi", 27},  {"nsh", 27}, {"v", 42},    {"rs", 80},  {"frm", 17},  {"log", 93},
    {"asm", 31},  {"ps1", 52},  {"NULL", 100},
};

// Names may share an id: "bash" and "shell" are both 25, "ini" and "props" both 12, so an id does
// not lead back to one name. Keep the bound equal to the number of rows, because
// initLexerNameToIndex walks the whole array.
const LexerNameId s_lexerNameIds[56] = {
    {"UserDefine", 200}, {"apdl", 95},      {"asm", 31},         {"asp", 15},        {"bash", 25},
    {"batch", 11},       {"c", 1},          {"cmake", 47},       {"coffeescript", 55}, {"cpp", 2},
    {"csharp", 3},       {"css", 19},       {"diff", 32},        {"fortran", 24},    {"fortran77", 58},
    {"gcode", 94},       {"go", 91},        {"html", 7},         {"idl", 90},        {"ihex", 61},
    {"ini", 12},         {"java", 5},       {"javascript", 57},  {"json", 56},       {"jsp", 54},
    {"lisp", 29},        {"lua", 22},       {"makefile", 9},     {"markdown", 86},   {"matlab", 43},
    {"nsis", 27},        {"objc", 4},       {"pascal", 10},      {"perl", 20},       {"php", 0},
    {"postscript", 34},  {"powershell", 52}, {"props", 12},      {"python", 21},     {"r", 53},
    {"rc", 6},           {"ruby", 35},      {"rust", 80},        {"shell", 25},      {"spice", 81},
    {"sql", 16},         {"tcl", 28},       {"tex", 23},         {"trn", 97},        {"txt", 96},
    {"typescript", 84},  {"vb", 17},        {"verilog", 42},     {"vhdl", 37},       {"xml", 8},
    {"yaml", 48},
};

namespace {

// Each key is a user language's name; its list holds the extensions and, last, the id.
void addUserLanguageExtensions(ExtLexerManager* registry)
{
    IniFile index(IniFile::userPath(QStringLiteral("vellox/userlang/ext_tag")));
    for (const QString& name : index.childKeys()) {
        QStringList list = index.value(name).toStringList();
        if (list.isEmpty())
            continue;
        bool ok = false;
        // takeLast reads the id and also shortens the list, so the loop below sees extensions
        // only: "foo", "bar", "205" registers foo and bar under 205. It needs a non-empty list,
        // hence the check above.
        const int id = list.takeLast().toInt(&ok, 10);
        if (!ok)
            continue;
        for (const QString& extension : list)
            registry->addNewExtType(extension, id, name);
    }
}

} // namespace

void initFileTypeLangMap()
{
    ExtLexerManager* registry = ExtLexerManager::getInstance();
    // Any content counts as filled, so a second call neither repeats the built-in pairs nor reads
    // the user languages again.
    if (registry->size() != 0)
        return;
    for (const FileExtLexer& entry : s_fileExtMapLexerId) {
        // The "NULL" row ends the table before its unused tail. Id 0 could not mark the end, as it
        // belongs to php.
        if (entry.id == 100)
            break;
        // The assembler's empty tag is known by its file name, as in the language windows.
        registry->addNewExtType(entry.ext, entry.id, lexerTagFileName(ScintillaEditView::getTagByLexerId(entry.id), entry.id));
    }
    addUserLanguageExtensions(registry);
    LangExtSet::loadExtRelevanceToMagr();
}

void MwVellox::initLexerNameToIndex()
{
    if (!m_lexerNameToIndex.isEmpty())
        return;
    for (const LexerNameId& entry : s_lexerNameIds)
        m_lexerNameToIndex.insert(QString::fromLatin1(entry.name), LexerNode{nullptr, entry.lexerId});
}

LexerInfo MwVellox::getLangLexerIdByFileExt(QString filePath)
{
    // The text after the last dot of the file name; ".bashrc" gives "bashrc".
    const QString name = QFileInfo(filePath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Without the test, a name with no dot would give mid(0), and "Makefile" would be looked up as
    // an extension. "a.tar.gz" gives "gz"; "name." gives an empty suffix.
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    LexerInfo info{96, QStringLiteral("txt")};
    ExtLexerManager::getInstance()->getLexerTypeByExt(suffix, info);
    return info;
}
