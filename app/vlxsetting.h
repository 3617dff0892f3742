#pragma once
// The settings store: two INI files in the user's configuration folder, the
// main store (opened by init) and the delayed store (opened on first use).
// Changes stay in memory until the last close, or realTimeSycSaveSet.
// A store whose version cannot be read is repaired, never reset: its keys
// stay, missing ones get their defaults, and a copy of it is kept. A store
// that is missing or empty gets its defaults; the other keeps its keys.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

class VlxSetting {
public:
    VlxSetting() = delete;

    static void init();
    // False when the last close could not write a changed store to disk.
    static bool close();
    static bool isDbExist();

    static QString getKeyValueFromSets(QString key);
    static bool updataKeyValueFromSets(QString key, QString value);
    static void addKeyValueToSets(QString key, QString value);
    static int getKeyValueFromNumSets(QString key);
    static int getKeyValueFromNumSets(QString key, int defaultValue);
    static bool updataKeyValueFromNumSets(QString key, int value);
    static void addKeyValueToNumSets(QString key, int value);
    static QByteArray getKeyByteArrayValue(QString key);
    static void updataKeyByteArrayValue(QString key, QByteArray& value);

    static QString getKeyValueFromDelaySets(QString key);
    static bool updataKeyValueFromDelaySets(QString key, QString value);
    static int getKeyValueFromDelayNumSets(QString key, int defaultValue);
    static bool updataKeyValueFromDelayNumSets(QString key, int value);
    static QByteArray getKeyByteArrayValueFromDelay(QString key);
    static void updataKeyByteArrayValueFromDelay(QString key, QByteArray& value);
    static QByteArray getWinPos(QString key);
    static void updataWinPos(QString key, QByteArray& value);
    static void getKeyValueStringListFromDelay(QString key, QStringList& list);
    static void updataKeyValueStringListFromDelay(QString key, QStringList& list);

    static void realTimeSycSaveSet();
    static QString getMainSetFilePath();
    static void reloadSetAfterImportSet();
    static bool checkNoExistAdd(QString key, QVariant& value);
    static void initVlxSet();
    static void vlxDelaySetInit();

private:
    static QSettings* openStore(const QString& path);
    // Adds what an older (fromOlder) or newer store lacks.
    static void migrate(bool fromOlder);
    // A store whose version cannot be read keeps its keys and gets what it
    // lacks; the damaged file stays beside it.
    static void repairDamaged();
    static void setMain(const QString& key, const QVariant& value);
    static QVariant delayed(const QString& key, const QVariant& absent);
    static void setDelayed(const QString& key, const QVariant& value);
    // Writes a store; on failure it stays in memory, marked changed, and true is not returned.
    static bool writeStore(QSettings*& store);

    static QSettings* s_vlxSet;
    static QSettings* s_vlxDelaySet;
    static bool s_isExistDb;
    static int s_reference;
    static bool s_isContentChanged;
    static bool s_isDelayContentChanged;
    static QString s_vlxSetDirPath;
};
