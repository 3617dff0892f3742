#include "options/macrofile.h"

#include "app/settingsfilewriter.h"

#include <QSettings>

namespace {

const char NAME_KEY[] = "name";
const char MACRO_KEY[] = "macro";

} // namespace

QString MacroFile::path()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellox/vlxmacro", QString()).fileName();
}

void MacroFile::read(QStringList& names, QStringList& macros)
{
    QSettings file(path(), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    names = file.contains(NAME_KEY) ? file.value(NAME_KEY).toStringList() : QStringList();
    macros = file.contains(MACRO_KEY) ? file.value(MACRO_KEY).toStringList() : QStringList();
}

bool MacroFile::write(const QStringList& names, const QStringList& macros, QString* error)
{
    return SettingsFileWriter::replaceEntries(path(), {{NAME_KEY, names}, {MACRO_KEY, macros}}, error);
}
