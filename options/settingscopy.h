#pragma once
// The folder copy of the settings export and import. Folders named "temp",
// hidden entries and links are left out at every depth; a link is neither
// followed nor copied. Every file is first staged as a synced copy beside
// its target, and only when all are staged do they take their names, so a
// copy that fails part-way leaves every file of the target as it was.
#include <QString>
#include <QStringList>
#include <functional>

// Copies the files and folders of fromDir into toDir, made when missing.
// coverFileIfExist replaces files of the same names; without it an existing
// one stops the copy before anything changes. False, with the reason, when
// the folders (links resolved) are the same or one lies inside the other, or
// when a file could not be read or written. written receives the paths
// replaced or made; afterEachFile runs after each staged file. acceptFile is
// asked about each file to be copied before anything is written; a refusal
// stops the copy with the reason it gives.
bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist,
                        QString* error = nullptr, QStringList* written = nullptr,
                        const std::function<void()>& afterEachFile = {},
                        const std::function<bool(const QString& file, QString* error)>& acceptFile = {});

// False, with the reason, when a and b (links resolved, also for a path that
// does not exist yet) are one folder or one lies inside the other.
bool areSeparateFolders(const QString& a, const QString& b, QString* error);
