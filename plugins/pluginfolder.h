#pragma once
// Where plug-in libraries are looked for, and which of them may be loaded:
// only what the user put there, in a folder nobody else can write to.
#include <QString>

// The folder "plugin" beside the program, unless setPluginFolderPath chose another.
QString pluginFolderPath();
// Points the plug-in folder elsewhere (each test at its own); empty restores the default.
void setPluginFolderPath(const QString& folder);

// A real folder (not a link) owned by the current user or root that no one
// else may write to. False with the reason otherwise.
bool isTrustedPluginFolder(const QString& folder, QString* reason);
// A regular file (not a link) owned by the current user or root, not
// writable by group or others. False with the reason otherwise.
bool isTrustedPluginFile(const QString& path, QString* reason);
