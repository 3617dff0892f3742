#pragma once
// The catalogue of available plug-ins, "pluginlist.json": a JSON object with
// the string "arch" and the array "vlx-plugins" of entries.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// One catalogue entry; a missing or non-string member reads as empty.
struct OnePluginMsgSt_ {
    QString displayName;
    QString version;
    QString download;
    QString author;
    QString homepage;
    QString description;
};

// The only "arch" this build takes: the catalogue's name for x86-64.
// A build for another architecture needs its own value here.
extern const char* const PLUGIN_CATALOGUE_ARCH;

enum class CatalogueRead {
    Taken,      // entries appended (none when "vlx-plugins" is missing)
    NotJson,    // the bytes do not parse
    Ignored,    // not an object, or "arch" is not this build's
};

// Appends the entries of a catalogue for this build's architecture.
CatalogueRead readPluginCatalogue(const QByteArray& bytes, QList<OnePluginMsgSt_>& entries);

// Whether bytes have the catalogue's shape, whatever its architecture.
bool isPluginCatalogue(const QByteArray& bytes);

// Whether the catalogue is due for a new download: the delayed "pupdatedata"
// ("yyyy/M/d") is empty, not a date, or before today.
bool isNeedGetPluginListFromWeb();
bool isPluginListDue(const QString& stored, const QDate& today);
