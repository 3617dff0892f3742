#pragma once
// Entries of the settings files that an import brought in. They keep the
// imported values until the program ends: the stores and the settings-file
// writer leave them alone, so nothing written before the restart (the
// options of a closing window, the font and folders stored at exit) takes
// their place.
#include <QString>
#include <QStringList>

class ImportedKeys {
public:
    ImportedKeys() = delete;

    // Holds the keys (as the settings class names them, "group/key") of the
    // INI file at path from now on.
    static void hold(const QString& path, const QStringList& keys);
    // Whether key of the file at path is held; a group is held when a key below it is.
    static bool isHeld(const QString& path, const QString& key);
};
