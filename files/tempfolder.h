#pragma once
// The temporary folder beside the session list ("vellox/temp" in the user's
// configuration folder) and the names of the copies kept in it.
#include <QByteArray>
#include <QSet>
#include <QString>

class QSettings;

// The session list "vellox/temp/list" (INI, UTF-8), its folder created with
// mode 0700 when absent; the caller deletes it, which writes what changed.
QSettings* getTempIniQSetting();

// Absolute path of the folder; it is not created here.
QString getGlboalTempSaveDir();

// Copy name of a path, unique to the exact path: the readable form of
// getFormerDirtyTempFileName, cut to fit, then "-" and a hash of the path.
// With withoutPrefix 0 preceded by "cache_". Every name made from it,
// backups with their time included, stays within 255 bytes.
QString getDirtyTempFileName(QString path, int withoutPrefix);

// The copy name older versions gave a path: lower case, without a leading
// "/", separators, blanks, ':' and '|' turned into '-'. Paths that differ in
// case or in those characters share it, so it is only looked for, never written.
QString getFormerDirtyTempFileName(QString path, int withoutPrefix);

// Deletes the copies that are 21 days old or more: "cache_" copies of files by
// their time of change, "bak" and "swap_" copies by the time in their names.
// A copy the session list refers to, or one of inUse (paths of copies that
// restored documents still need), is kept whatever its age.
void cleanNewTempFile(const QSet<QString>& inUse);

// Writes bytes to a copy in the folder (created when absent) so that the copy
// holds either its old or its complete new content at every instant; false
// with the reason in error when they could not be kept.
bool writeTempCopy(const QByteArray& bytes, const QString& path, QString* error = nullptr);
