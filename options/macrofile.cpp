/*
 * Reads and replaces two parallel lists in one settings file, where position i of the names
 * belongs to position i of the macros.
 */
#include "options/macrofile.h"

#include "app/inifile.h"
#include "app/settingsfilewriter.h"

namespace {

const char NAME_KEY[] = "name";
const char MACRO_KEY[] = "macro";

} // namespace

QString MacroFile::path()
{
    return IniFile::userPath("vellox/vlxmacro");
}

void MacroFile::read(QStringList& names, QStringList& macros)
{
    IniFile file(path());
    names = file.contains(NAME_KEY) ? file.value(NAME_KEY).toStringList() : QStringList();
    macros = file.contains(MACRO_KEY) ? file.value(MACRO_KEY).toStringList() : QStringList();
}

bool MacroFile::write(const QStringList& names, const QStringList& macros, QString* error)
{
    // Both keys go into one replacement, so a failure cannot leave new names beside old macros.
    return SettingsFileWriter::replaceEntries(path(), {{NAME_KEY, names}, {MACRO_KEY, macros}}, error);
}
