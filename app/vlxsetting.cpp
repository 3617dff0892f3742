#include "app/vlxsetting.h"

#include "app/diskwriter.h"
#include "app/importedkeys.h"
#include "app/inifile.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <utility>
#include <vector>

QSettings* VlxSetting::s_vlxSet = nullptr;
QSettings* VlxSetting::s_vlxDelaySet = nullptr;
bool VlxSetting::s_isExistDb = false;
int VlxSetting::s_reference = 0;
bool VlxSetting::s_isContentChanged = false;
bool VlxSetting::s_isDelayContentChanged = false;
QString VlxSetting::s_vlxSetDirPath;

static const int CUR_VERSION = 67;
static const char* const FRESH_APP_FONT = "Courier 10 Pitch,10,-1,5,50,0,0,0,0,0,Regular";

namespace {

using Defaults = std::vector<std::pair<QString, QVariant>>;

// QSettings writes its changes from the event loop by itself; the store
// writes only at the last close or when asked to.
class NoAutoSync : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
};

NoAutoSync* noAutoSync()
{
    static NoAutoSync* filter = new NoAutoSync;
    return filter;
}

const Defaults& freshMainValues()
{
    static const Defaults values = {
        {VERSION_KEY, CUR_VERSION}, {SKINID_KEY, 0}, {LANGS_KEY, 0}, {WARP_KEY, 2}, {INDENT_KEY, 0},
        {BLANK_KEY, 0}, {MAXTSIZE_KEY, 200}, {RESTORE_KEY, 1}, {ICONSIZE_KEY, 1}, {ZOOM_KEY, 100},
        {FINDPOS_KEY, 8}, {FILEPOS_KEY, 1}, {SHOWFILELIST_KEY, 0}, {SHOWBAR_KEY, 1}, {SHOWMK_KEY, 0},
        {MODIFYMK_KEY, 1}, {SHOWWEB_KEY, 0}, {FRFS_KEY, 14}, {APPFONT_KEY, QString(FRESH_APP_FONT)},
        {AUTOSAVE_KEY, 3}, {NFCODE_KEY, 0}, {OFCODE_KEY, 0}, {FCCODE_KEY, 0}, {SCCODE_KEY, 4},
        {PROMPT_KEY, 0}, {STATUS_KEY, 1}, {NOTIFY_KEY, 1}, {TNEWAI_KEY, 0},
        {"tablens", 4}, {"tabnouse", 0}, {"hexmode", 1}, {"hexhigh", 1},
    };
    return values;
}

const Defaults& freshDelayValues()
{
    static const Defaults values = {
        {RECENTDIR_KEY, QString("")}, {RECENTFILE_KEY, QString("")}, {RECENTOPENFILE_KEY, QString("")},
        {FINDOPAQ_KEY, -1}, {OPAQV_KEY, 40}, {FRESMODE_KEY, 0}, {FRLEN_KEY, 260}, {HGMWORD_KEY, 0},
        {FAUTOFOLD_KEY, 1},
        {"cmphidefile", 0}, {"cmpallfile", 1}, {"dirmode", 0}, {"isskipdir", 0}, {"skipdir", QString(".svn:.vs")},
        {"isskipext", 0}, {"skipext", QString(".sln:.vcxproj")}, {"isskipprefix", 0}, {"skipprefix", QString("ui_")},
    };
    return values;
}

// What an older or newer store receives when a key is missing, in this order.
// "fautofold" is handled apart: it lives in the delayed store.
const Defaults& migrationValues()
{
    static const Defaults values = {
        {SKINID_KEY, 1}, {STATUS_KEY, 1}, {LANGS_KEY, 0}, {WARP_KEY, 2}, {INDENT_KEY, 0}, {BLANK_KEY, 0},
        {MAXTSIZE_KEY, 200}, {RESTORE_KEY, 1}, {ICONSIZE_KEY, 1}, {ZOOM_KEY, 100}, {FINDPOS_KEY, 8},
        {FILEPOS_KEY, 1}, {SHOWFILELIST_KEY, 0}, {SHOWMK_KEY, 0}, {TNEWAI_KEY, 0}, {SHOWBAR_KEY, 1},
        {MODIFYMK_KEY, 1}, {FRFS_KEY, 14}, {SHOWWEB_KEY, 0}, {LATI_KEY, 0}, {APPFONT_KEY, QString(FRESH_APP_FONT)},
        {NFCODE_KEY, 0}, {FCCODE_KEY, 0}, {SCCODE_KEY, 4}, {OFCODE_KEY, 0}, {NOTIFY_KEY, 1},
        {FAUTOFOLD_KEY, 1},
        {AUTOSAVE_KEY, 3}, {PROMPT_KEY, 0}, {ASKSAVE_KEY, 0}, {NEWLB_KEY, 1}, {NEWLANG_KEY, 96},
    };
    return values;
}

// Gives the store each key of the list that it lacks; true when one was added.
bool addMissing(QSettings* store, const Defaults& values)
{
    bool added = false;
    for (const auto& entry : values) {
        if (!store->contains(entry.first)) {
            store->setValue(entry.first, entry.second);
            added = true;
        }
    }
    return added;
}

// Keeps a copy of a damaged store file beside it, under the first free name
// of "<file>.bak", "<file>.bak.1", ...
void keepBackup(const QString& path)
{
    constexpr int kMostBackups = 100;
    for (int n = 0; n < kMostBackups; ++n) {
        const QString backup = path + ".bak" + (n ? QStringLiteral(".%1").arg(n) : QString());
        if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())
            continue;
        QString error;
        DiskWriter::copyToOwnFile(path, true, backup, &error);
        return;
    }
}

} // namespace

QSettings* VlxSetting::openStore(const QString& path)
{
    QSettings* store = new IniFile(path);
    store->installEventFilter(noAutoSync());
    return store;
}

bool VlxSetting::writeStore(QSettings*& store)
{
    // A settings object keeps its first error for good, so after an error it
    // cannot tell how a later write went. Then a fresh object on the same
    // file, which shares what is not written yet, tries again and tells. It
    // is made only after this object's own write: made before, it would
    // write the pending values while it is built, before its codec is set.
    const bool erred = store->status() != QSettings::NoError;
    store->sync();
    if (erred) {
        QSettings* fresh = openStore(store->fileName());
        delete store;
        store = fresh;
    }
    // A format error tells of damaged lines read back during the sync, which
    // still wrote the store; only an access error means it was not written.
    return store->status() != QSettings::AccessError;
}

void VlxSetting::init()
{
    ++s_reference;
    if (s_isExistDb)
        return;
    if (!s_vlxSet)
        s_vlxSet = openStore(IniFile::userPath("vellox/vlxsets"));
    else
        s_vlxSet->sync(); // a store kept from an earlier cycle sees the file as it is now
    if (s_vlxDelaySet)
        s_vlxDelaySet->sync();

    bool readable = false;
    const int version = s_vlxSet->value(VERSION_KEY).toInt(&readable);
    if (!readable) {
        // No file, or an empty one: a new store. Keys without a version that
        // can be read: a damaged one, whose keys are the user's and stay.
        if (s_vlxSet->allKeys().isEmpty() && QFileInfo(s_vlxSet->fileName()).size() <= 0)
            initVlxSet();
        else
            repairDamaged();
    } else if (version < CUR_VERSION) {
        setMain(VERSION_KEY, CUR_VERSION);
        migrate(true);
    } else if (version > CUR_VERSION) {
        migrate(false);
    }
    s_isExistDb = true;
}

void VlxSetting::migrate(bool fromOlder)
{
    for (const auto& entry : migrationValues()) {
        QVariant value = entry.second;
        if (entry.first == FAUTOFOLD_KEY) {
            vlxDelaySetInit();
            if (!s_vlxDelaySet->contains(entry.first))
                setDelayed(entry.first, value);
            continue;
        }
        checkNoExistAdd(entry.first, value);
        // Older stores had a smaller size limit; a newer one holds the user's.
        if (fromOlder && entry.first == MAXTSIZE_KEY)
            setMain(MAXTSIZE_KEY, 200);
    }
}

void VlxSetting::repairDamaged()
{
    keepBackup(s_vlxSet->fileName());
    setMain(VERSION_KEY, CUR_VERSION);
    addMissing(s_vlxSet, freshMainValues());
    vlxDelaySetInit();
    if (addMissing(s_vlxDelaySet, freshDelayValues()))
        s_isDelayContentChanged = true;
}

bool VlxSetting::close()
{
    if (s_reference <= 0)
        return true;
    if (--s_reference > 0)
        return true;
    s_isExistDb = false;
    // A store that cannot be written keeps its values for the rest of the run
    // and is tried again at the next last close.
    if (s_isContentChanged && writeStore(s_vlxSet)) {
        delete s_vlxSet;
        s_vlxSet = nullptr;
        s_isContentChanged = false;
    }
    if (s_vlxDelaySet && s_isDelayContentChanged && writeStore(s_vlxDelaySet)) {
        delete s_vlxDelaySet;
        s_vlxDelaySet = nullptr;
        s_isDelayContentChanged = false;
    }
    return !s_isContentChanged && !s_isDelayContentChanged;
}

bool VlxSetting::isDbExist()
{
    return s_isExistDb;
}

QString VlxSetting::getKeyValueFromSets(QString key)
{
    return s_vlxSet->value(key, QString("")).toString();
}

void VlxSetting::setMain(const QString& key, const QVariant& value)
{
    if (ImportedKeys::isHeld(s_vlxSet->fileName(), key))
        return;
    s_vlxSet->setValue(key, value);
    s_isContentChanged = true;
}

QVariant VlxSetting::delayed(const QString& key, const QVariant& absent)
{
    vlxDelaySetInit();
    return s_vlxDelaySet->value(key, absent);
}

void VlxSetting::setDelayed(const QString& key, const QVariant& value)
{
    vlxDelaySetInit();
    if (ImportedKeys::isHeld(s_vlxDelaySet->fileName(), key))
        return;
    s_vlxDelaySet->setValue(key, value);
    s_isDelayContentChanged = true;
}

bool VlxSetting::updataKeyValueFromSets(QString key, QString value)
{
    setMain(key, value);
    return true;
}

void VlxSetting::addKeyValueToSets(QString key, QString value)
{
    updataKeyValueFromSets(key, value);
}

int VlxSetting::getKeyValueFromNumSets(QString key)
{
    return getKeyValueFromNumSets(key, 0);
}

int VlxSetting::getKeyValueFromNumSets(QString key, int defaultValue)
{
    return s_vlxSet->value(key, defaultValue).toInt();
}

bool VlxSetting::updataKeyValueFromNumSets(QString key, int value)
{
    setMain(key, value);
    return true;
}

void VlxSetting::addKeyValueToNumSets(QString key, int value)
{
    updataKeyValueFromNumSets(key, value);
}

QByteArray VlxSetting::getKeyByteArrayValue(QString key)
{
    return s_vlxSet->value(key, QByteArray()).toByteArray();
}

void VlxSetting::updataKeyByteArrayValue(QString key, QByteArray& value)
{
    setMain(key, value);
}

QString VlxSetting::getKeyValueFromDelaySets(QString key)
{
    return delayed(key, QString("")).toString();
}

bool VlxSetting::updataKeyValueFromDelaySets(QString key, QString value)
{
    setDelayed(key, value);
    return true;
}

int VlxSetting::getKeyValueFromDelayNumSets(QString key, int defaultValue)
{
    return delayed(key, defaultValue).toInt();
}

bool VlxSetting::updataKeyValueFromDelayNumSets(QString key, int value)
{
    setDelayed(key, value);
    return true;
}

QByteArray VlxSetting::getKeyByteArrayValueFromDelay(QString key)
{
    return delayed(key, QByteArray()).toByteArray();
}

void VlxSetting::updataKeyByteArrayValueFromDelay(QString key, QByteArray& value)
{
    setDelayed(key, value);
}

QByteArray VlxSetting::getWinPos(QString key)
{
    return getKeyByteArrayValueFromDelay(key);
}

void VlxSetting::updataWinPos(QString key, QByteArray& value)
{
    updataKeyByteArrayValueFromDelay(key, value);
}

void VlxSetting::getKeyValueStringListFromDelay(QString key, QStringList& list)
{
    list = delayed(key, QString("")).toStringList();
}

void VlxSetting::updataKeyValueStringListFromDelay(QString key, QStringList& list)
{
    setDelayed(key, list);
}

void VlxSetting::realTimeSycSaveSet()
{
    if (s_isContentChanged && writeStore(s_vlxSet))
        s_isContentChanged = false;
}

QString VlxSetting::getMainSetFilePath()
{
    if (s_vlxSetDirPath.isEmpty() && s_vlxSet) {
        QString dir = QFileInfo(s_vlxSet->fileName()).absolutePath();
        s_vlxSetDirPath = getRegularFilePath(dir);
    }
    return s_vlxSetDirPath;
}

// The store takes the values its file now holds on disk for the keys that
// both have, and every key of the file is held until the program ends.
// Its other keys keep their values.
static void takeImportedValues(QSettings* store)
{
    // The next write reads the file anew and lays only the keys set since
    // on it, so every key of the store is set again.
    QVariantMap values;
    for (const QString& key : store->allKeys())
        values.insert(key, store->value(key));
    // Settings objects on one path share their in-memory content, so the
    // imported file is read through a copy of its own.
    QTemporaryFile copy;
    if (!copy.open())
        return;
    QFile imported(store->fileName());
    if (imported.open(QIODevice::ReadOnly))
        copy.write(imported.readAll());
    copy.flush();
    IniFile importedSet(copy.fileName());
    // Whether this run ends cleanly is no setting: the exit still records it.
    QStringList keys = importedSet.allKeys();
    keys.removeAll(STATUS_KEY);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store->setValue(it.key(), keys.contains(it.key()) ? importedSet.value(it.key()) : it.value());
    ImportedKeys::hold(store->fileName(), keys);
}

void VlxSetting::reloadSetAfterImportSet()
{
    vlxDelaySetInit();
    takeImportedValues(s_vlxSet);
    takeImportedValues(s_vlxDelaySet);
    writeStore(s_vlxSet);
    writeStore(s_vlxDelaySet);
    s_isContentChanged = false;
    s_isDelayContentChanged = false;
}

bool VlxSetting::checkNoExistAdd(QString key, QVariant& value)
{
    if (s_vlxSet->contains(key))
        return true;
    setMain(key, value);
    return false;
}

void VlxSetting::initVlxSet()
{
    for (const auto& entry : freshMainValues())
        s_vlxSet->setValue(entry.first, entry.second);
    s_isContentChanged = true;
    // A new main store says nothing about the delayed one: what it holds
    // (recent files, skip lists) stays, and only what it lacks is added.
    vlxDelaySetInit();
    if (addMissing(s_vlxDelaySet, freshDelayValues()))
        s_isDelayContentChanged = true;
}

void VlxSetting::vlxDelaySetInit()
{
    if (s_vlxDelaySet)
        return;
    s_vlxDelaySet = openStore(IniFile::userPath("vellox/delayset"));
    // A delayed store that is missing or empty gets its defaults.
    if (s_vlxDelaySet->allKeys().isEmpty() && QFileInfo(s_vlxDelaySet->fileName()).size() <= 0
        && addMissing(s_vlxDelaySet, freshDelayValues()))
        s_isDelayContentChanged = true;
}
