#pragma once
// The temporary folder beside the session list ("vellox/temp" in the user's
// configuration folder) and the names of the copies kept in it.
#include <QByteArray>
#include <QString>

class QSettings;

// The session list "vellox/temp/list" (INI, UTF-8), its folder created with
// mode 0700 when absent; the caller deletes it, which writes what changed.
QSettings* getTempIniQSetting();

// Absolute path of the folder; it is not created here.
QString getGlboalTempSaveDir();

// Copy name of a path: lower case, without a leading "/", separators, blanks,
// ':' and '|' turned into '-'; with withoutPrefix 0 preceded by "cache_".
QString getDirtyTempFileName(QString path, int withoutPrefix);

// Deletes the copies that are 21 days old or more: "cache_" copies of files by
// their time of change, "bak" and "swap_" copies by the time in their names.
void cleanNewTempFile();

// Writes bytes to a copy in the folder (created when absent) so that the copy
// holds either its old or its complete new content at every instant; false
// when they could not be kept.
bool writeTempCopy(const QByteArray& bytes, const QString& path);
