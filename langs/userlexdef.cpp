/*
 * Stores one user-defined language in an ini file and reads it back. The setters collect mother,
 * suffixes and keyword sets in the object, and writeUserSettings then writes what they hold at
 * that moment. readUserSettings is static and hands its results to the caller's variables, so it
 * needs no object and changes none.
 */
#include "langs/userlexdef.h"

#include "app/inifile.h"
#include "app/settingsfilewriter.h"
#include "app/vlxhelpers.h"
#include "langs/lexertagfile.h"

#include <QVariantMap>

QString UserLangMotherToName(int mother)
{
    return mother == MOTHER_CPP ? QStringLiteral("Cpp") : QStringLiteral("None");
}

UserLexDef::UserLexDef(QObject* parent)
    : QObject(parent)
{
}

QString UserLexDef::langFilePath(const QString& name)
{
    return QStringLiteral("%1/%2.ini").arg(getUserLangDirPath(), name);
}

bool UserLexDef::readUserSettings(const QString& name, QStringList& keywords, QString& mother, QString& suffixes)
{
    if (!isPlainFileName(name))
        return false;
    IniFile file(langFilePath(name));
    // The outputs are untouched up to here, so a false return leaves the caller's old values in
    // place.
    if (!file.contains(QStringLiteral("mz")))
        return false;
    keywords.clear();
    for (const char* key : {"keyword", "keyword1", "keyword2", "keyword3"})
        keywords.append(file.value(QLatin1String(key)).toString());
    mother = file.value(QStringLiteral("mother")).toString();
    suffixes = file.value(QStringLiteral("ext")).toString();
    return true;
}

void UserLexDef::setMotherLang(UserLangMother mother)
{
    m_mother = UserLangMotherToName(mother);
}

void UserLexDef::setExtFileTypes(QString suffixes)
{
    m_suffixes = suffixes;
}

void UserLexDef::setKeyword(QString words, int set)
{
    if (set < 0 || set > 3)
        return;
    QByteArray bytes = words.toUtf8();
    // An empty text becomes a single zero byte; a text that already ends in one gets no second.
    if (!bytes.endsWith('\0'))
        bytes.append('\0');
    m_keywords[set] = bytes;
}

bool UserLexDef::writeUserSettings(QString name, QString* error)
{
    const QString path = langFilePath(name);
    QStringList stale;
    {
        // The block ends the life of this IniFile before the file is replaced.
        IniFile file(path);
        stale = file.allKeys();
    }
    // Read as a C string, so the closing zero byte stays out of the file.
    const auto words = [this](int set) { return QString::fromUtf8(m_keywords[set].constData()); };
    const QVariantMap entries{
        {QStringLiteral("mz"), name},           {QStringLiteral("mother"), m_mother},
        {QStringLiteral("ext"), m_suffixes},    {QStringLiteral("keyword"), words(0)},
        {QStringLiteral("keyword1"), words(1)}, {QStringLiteral("keyword2"), words(2)},
        {QStringLiteral("keyword3"), words(3)},
    };
    return SettingsFileWriter::replaceEntries(path, entries, error, stale);
}
