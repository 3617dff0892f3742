#include "app/settingsfilewriter.h"

#include "app/diskwriter.h"
#include "app/importedkeys.h"
#include "app/inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool SettingsFileWriter::replaceEntries(const QString& path, const QVariantMap& changes, QString* error,
                                        const QStringList& removals)
{
    QByteArray original;
    QFile current(path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return fail(error, QString("%1: %2").arg(path, current.errorString()));
        original = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return fail(error, QString("%1: %2").arg(path, current.errorString()));
    }
    current.close();

    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(error, folder.errorString());
    // Parsed from a copy under a new name: the settings class keeps what it
    // parsed of a path for the whole process, and tells a parse error only
    // when it reads the file itself.
    const QString readPath = folder.filePath("current.ini");
    QFile readCopy(readPath);
    if (!readCopy.open(QIODevice::WriteOnly) || readCopy.write(original) != original.size() || !readCopy.flush())
        return fail(error, QString("%1: %2").arg(readPath, readCopy.errorString()));
    readCopy.close();
    const QString draftPath = folder.filePath("draft.ini");
    {
        IniFile file(readPath);
        // Entries the parser did not see would be dropped by the replacement.
        if (file.status() != QSettings::NoError)
            return fail(error, QCoreApplication::translate("SettingsFileWriter", "%1 could not be read as a settings file")
                                   .arg(path));
        IniFile draft(draftPath);
        for (const QString& key : file.allKeys())
            draft.setValue(key, file.value(key));
        for (const QString& key : removals)
            if (!ImportedKeys::isHeld(path, key))
                draft.remove(key);
        for (auto it = changes.begin(); it != changes.end(); ++it)
            if (!ImportedKeys::isHeld(path, it.key()))
                draft.setValue(it.key(), it.value());
        draft.sync();
        if (draft.status() != QSettings::NoError)
            return fail(error, QCoreApplication::translate("SettingsFileWriter", "%1 could not be written").arg(draftPath));
    }
    // The settings class writes no file for a draft left without entries.
    QByteArray bytes;
    QFile draft(draftPath);
    if (draft.exists()) {
        if (!draft.open(QIODevice::ReadOnly))
            return fail(error, QString("%1: %2").arg(draftPath, draft.errorString()));
        bytes = draft.readAll();
        if (draft.error() != QFileDevice::NoError)
            return fail(error, QString("%1: %2").arg(draftPath, draft.errorString()));
    }

    const QString target = QFileInfo(path).absolutePath();
    if (!DiskWriter::makeOwnFolder(target))
        return fail(error, QString("%1: %2").arg(target, qt_error_string()));
    return DiskWriter::replaceOwnFile(path, bytes, error);
}
