/*
 * Reads the plug-in catalogue into entries, checks its shape and decides from a stored date
 * whether it is due again. Reading and checking share parseObject(), but only
 * readPluginCatalogue() insists on this build's architecture, so a catalogue can pass
 * isPluginCatalogue() and still be ignored when read. isPluginListDue() gets the current day as a
 * parameter, which keeps its rule independent of the clock.
 */
#include "plugins/plugincatalogue.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const char* const PLUGIN_CATALOGUE_ARCH = "x64";

namespace {

const QString ARCH_MEMBER = QStringLiteral("arch");
const QString PLUGINS_MEMBER = QStringLiteral("vlx-plugins");

// isJson is set in each case, apart from the result: "[1]" parses but is no object, so it gives
// true there and returns false.
bool parseObject(const QByteArray& bytes, QJsonObject& object, bool* isJson)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    *isJson = !document.isNull() && error.error == QJsonParseError::NoError;
    if (!*isJson || !document.isObject())
        return false;
    object = document.object();
    return true;
}

} // namespace

CatalogueRead readPluginCatalogue(const QByteArray& bytes, QList<OnePluginMsgSt_>& entries)
{
    QJsonObject top;
    bool isJson = false;
    if (!parseObject(bytes, top, &isJson))
        return isJson ? CatalogueRead::Ignored : CatalogueRead::NotJson;
    const QJsonValue arch = top.value(ARCH_MEMBER);
    if (!arch.isString() || arch.toString() != QLatin1String(PLUGIN_CATALOGUE_ARCH))
        return CatalogueRead::Ignored;
    // A missing or mistyped list reads as an empty array and adds nothing. An element that is no
    // object still adds an entry, with six empty texts.
    for (const QJsonValue& element : top.value(PLUGINS_MEMBER).toArray()) {
        const QJsonObject entry = element.toObject();
        auto text = [&entry](const char* member) { return entry.value(QLatin1String(member)).toString(); };
        entries.append({text("display-name"), text("version"), text("download"), text("author"), text("homepage"),
                        text("description")});
    }
    return CatalogueRead::Taken;
}

bool isPluginCatalogue(const QByteArray& bytes)
{
    QJsonObject top;
    bool isJson = false;
    return parseObject(bytes, top, &isJson) && top.value(ARCH_MEMBER).isString()
           && top.value(PLUGINS_MEMBER).isArray();
}

bool isPluginListDue(const QString& stored, const QDate& today)
{
    if (stored.isEmpty())
        return true;
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyy/M/d"));
    // A stored date of today or later is not due.
    return !date.isValid() || date < today;
}

bool isNeedGetPluginListFromWeb()
{
    return isPluginListDue(VlxSetting::getKeyValueFromDelaySets(PUPDATEDATA_KEY), QDate::currentDate());
}
