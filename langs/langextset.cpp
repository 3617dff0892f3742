#include "langs/langextset.h"

#include "langs/extlexermanager.h"

#include <QFile>
#include <QSettings>

void LangExtSet::loadExtRelevanceToMagr()
{
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vellox/tag_ext"), QString());
    if (!QFile::exists(file.fileName()))
        return;
    file.setIniCodec("UTF-8");
    static const QString idSuffix = QStringLiteral("_lexId");
    ExtLexerManager* registry = ExtLexerManager::getInstance();
    for (const QString& tag : file.childKeys()) {
        if (tag.endsWith(idSuffix))
            continue;
        const int id = file.value(tag + idSuffix, 0).toInt();
        for (const QString& extension : file.value(tag).toStringList())
            registry->addNewExtType(extension, id, tag);
    }
}
