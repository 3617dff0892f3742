#pragma once
// An INI file of the program's own (settings stores, session list, macros,
// shortcuts, find history, language and style files): its text is UTF-8 that
// a person can read and edit, and every string comes back as it was written,
// characters beyond U+FFFF included. Every such file is opened through this
// class, so that all readers and writers of one file agree on its text.
#include <QSettings>

class IniFile : public QSettings {
public:
    explicit IniFile(const QString& path, QObject* parent = nullptr);

    // The file "<name>.ini" in the user's configuration folder, for a name
    // such as "vellox/vlxsets".
    static QString userPath(const QString& name);
};
