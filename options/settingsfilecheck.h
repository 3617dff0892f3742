#pragma once
// Whether a file is a settings file such as the program writes: UTF-8 text,
// with tabs and line ends its only control characters, that the settings
// class reads without a format error. The import asks it of every INI file
// of a folder before anything is replaced.
#include <QString>

// False, with the reason naming the file, when the file at path cannot be
// read or is no such file, or (numberKey given) does not hold numberKey as
// an integer.
bool isSettingsFile(const QString& path, const QString& numberKey, QString* error);
