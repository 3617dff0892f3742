#pragma once
// Rewrites one of the user's INI files with some entries changed. The
// settings class does the quoting in a draft of its own; only the complete
// bytes replace the file, synced, so a crash or a full disk leaves the file
// as it was.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class SettingsFileWriter {
public:
    // The keys of removals go (a group with everything below it), then the
    // changes are set; the file's other entries stay. False, with the reason,
    // when the file was not replaced; an existing file that cannot be read or
    // parsed is refused, since the replacement would lose what it holds.
    static bool replaceEntries(const QString& path, const QVariantMap& changes, QString* error,
                               const QStringList& removals = QStringList());
};
