#include "options/shortcutkeymgr.h"

#include "app/diskwriter.h"
#include "app/inifile.h"
#include "app/settingsfilewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

QVector<ShortcutKeySt> shortCutTable;
QMap<QString, int>* ShortcutKeyMgr::s_shortcutKeysMap = nullptr;

namespace {

const char SHORTCUT_FILE[] = "vellox/shortcuttab";
const char COMPONENT_STORE[] = "vellox/scishortcut";

struct DefaultRow {
    const char* name;
    const char* key;
    const char* seq;
    bool canModify;
};

// Rows 0 to 26; the fold and unfold rows follow a pattern and are made in a loop.
const DefaultRow kRows[] = {
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "New File"), "newfile", "Ctrl+N", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Open File"), "openfile", "Ctrl+O", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Save File"), "savefile", "Ctrl+S", false},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Save All File"), "saveall", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Close"), "close", "Ctrl+W", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Close All"), "closeall", "Ctrl+Shift+W", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Find"), "find", "Ctrl+F", false},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Replace"), "replace", "Ctrl+H", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Dir Find"), "dirfind", "Ctrl+Shift+D", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Mark"), "mark", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "word highlight(F8)"), "wordlight", "F8", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "clear all highlight(F7)"), "clearwordlight", "F7", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Zoom In"), "zoomin", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Zoom Out"), "zoomout", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Word Wrap"), "wordwrap", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Show Blank"), "showblank", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Indent Guide"), "indentguide", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Pre Hex Page"), "prepage", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Next Hex Page"), "nextpage", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Goto Hex Page"), "goto", "Ctrl+G", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "File Compare"), "filecmp", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Dir Compare"), "dircmp", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Bin Compare"), "bincmp", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "reload file"), "reloadfile", "F5", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Add/Del Line Comment"), "linecom", "Ctrl+Q", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Add Block Comment"), "bkcom", "Ctrl+K", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Del Block Comment"), "cbkcom", "Ctrl+Shift+K", true},
};

QString translated(const char* text)
{
    return QCoreApplication::translate("ShortcutKeyMgr", text);
}

QString storePath(const char* organisation)
{
    return IniFile::userPath(organisation);
}

// A text the parser could not read gives Qt::Key_unknown.
bool isSequenceText(const QKeySequence& seq)
{
    for (int i = 0; i < seq.count(); ++i)
        if ((seq[i] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            return false;
    return true;
}

bool storeEntry(const QString& key, const QString& value, QString* error)
{
    return SettingsFileWriter::replaceEntries(storePath(SHORTCUT_FILE), {{key, value}}, error);
}

} // namespace

ShortcutKeySt::ShortcutKeySt(QString name, QString key, QString seqText, bool canModify)
    : key(std::move(key))
    , name(std::move(name))
    , keySeq(QKeySequence::fromString(seqText, QKeySequence::NativeText))
    , canModify(canModify)
{
}

ShortcutKeyMgr::ShortcutKeyMgr(QWidget* parent)
    : QMainWindow(parent)
{
}

QString ShortcutKeyMgr::shortcutFilePath()
{
    return storePath(SHORTCUT_FILE);
}

void ShortcutKeyMgr::initShortcutKeysMap()
{
    if (s_shortcutKeysMap)
        return;
    s_shortcutKeysMap = new QMap<QString, int>();

    for (const DefaultRow& row : kRows)
        shortCutTable.append(ShortcutKeySt(translated(row.name), row.key, row.seq, row.canModify));
    for (int n = 1; n <= 8; ++n)
        shortCutTable.append(ShortcutKeySt(translated(QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Fold Level %1")).arg(n),
                                           QString("fold_%1").arg(n), QString("Alt+%1").arg(n)));
    for (int n = 1; n <= 8; ++n)
        shortCutTable.append(ShortcutKeySt(translated(QT_TRANSLATE_NOOP("ShortcutKeyMgr", "UNFold Level %1")).arg(n),
                                           QString("unfold_%1").arg(n), QString("Alt+Shift+%1").arg(n)));

    for (int i = 0; i < shortCutTable.size(); ++i)
        s_shortcutKeysMap->insert(shortCutTable.at(i).key, i);

    loadUserDefSet();
}

void ShortcutKeyMgr::loadUserDefSet()
{
    if (!s_shortcutKeysMap)
        return;
    IniFile file(shortcutFilePath());
    for (const QString& name : file.allKeys()) {
        const auto row = s_shortcutKeysMap->constFind(name);
        if (row == s_shortcutKeysMap->constEnd())
            continue;
        // An unquoted value with commas reads as a list: damaged, like any
        // text that is no sequence. The row keeps its key then.
        const QVariant value = file.value(name);
        if (value.userType() != QMetaType::QString)
            continue;
        const QKeySequence seq = QKeySequence::fromString(value.toString(), QKeySequence::NativeText);
        if (isSequenceText(seq))
            shortCutTable[*row].keySeq = seq;
    }
}

QKeySequence ShortcutKeyMgr::getUserDefShortcutKey(QString key)
{
    if (!s_shortcutKeysMap)
        return QKeySequence();
    const auto row = s_shortcutKeysMap->constFind(key);
    return row == s_shortcutKeysMap->constEnd() ? QKeySequence() : shortCutTable.at(*row).keySeq;
}

bool ShortcutKeyMgr::ModifyShortCutKey(QString key, QString seqText)
{
    initShortcutKeysMap();
    const auto row = s_shortcutKeysMap->constFind(key);
    if (row == s_shortcutKeysMap->constEnd() || !shortCutTable.at(*row).canModify)
        return false;

    QString error;
    if (!storeEntry(key, seqText, &error)) {
        qWarning("shortcut key not stored: %s", qPrintable(error));
        return false;
    }
    // Changed only once stored, so the table never shows a key the next start would not have.
    shortCutTable[*row].keySeq = QKeySequence::fromString(seqText, QKeySequence::NativeText);
    return true;
}

bool ShortcutKeyMgr::resetShortcutStores(QString* error)
{
    for (const char* store : {SHORTCUT_FILE, COMPONENT_STORE}) {
        const QFileInfo file(storePath(store));
        if ((file.exists() || file.isSymLink()) && !DiskWriter::replaceOwnFile(file.filePath(), QByteArray(), error))
            return false;
    }
    return true;
}
