#pragma once
// The stored macros: the INI file "vellox/vlxmacro" beside the settings, with
// the parallel string lists "name" and "macro", newest first. Opened, read or
// written and released inside each call.
#include <QString>
#include <QStringList>

class MacroFile {
public:
    static QString path();

    // A missing key reads as an empty list. A damaged file gives what can be
    // parsed of it; the lists are not made equal in length here.
    static void read(QStringList& names, QStringList& macros);

    // Replaces both lists; the other keys of the file stay. The new file is
    // complete and synced before it takes the place of the old one, so a
    // crash or a full disk leaves the macros saved before. False, with the
    // reason, when the file was not replaced.
    static bool write(const QStringList& names, const QStringList& macros, QString* error);
};
