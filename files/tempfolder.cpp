#include "files/tempfolder.h"

#include "app/diskwriter.h"
#include "app/inifile.h"
#include "files/sessionlist.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace {

constexpr int kKeepDays = 21;
// Whole days of elapsed time: daysTo counts midnights, so just after one a
// copy 20 days and a minute old would count as 21.
constexpr qint64 kKeepSecs = kKeepDays * 24 * 3600;
// A file name holds at most 255 bytes; the longest name made from a copy
// name is its backup, "bak_" + name + "-" + a 19-character time.
constexpr int kMaxCopyName = 255 - 24;
// Hex digits of the path's hash: 64 bits, so two open paths never meet.
constexpr int kHashDigits = 16;

// The longest start of text whose UTF-8 form has at most bytes bytes.
QString cutToBytes(const QString& text, int bytes)
{
    QString cut = text;
    while (cut.toUtf8().size() > bytes) {
        int end = cut.size() - 1;
        if (end > 0 && cut.at(end).isLowSurrogate())
            --end;
        cut.truncate(end);
    }
    return cut;
}

} // namespace

QString getGlboalTempSaveDir()
{
    return QFileInfo(IniFile::userPath("vellox/temp/list")).absolutePath();
}

QSettings* getTempIniQSetting()
{
    QSettings* list = new IniFile(IniFile::userPath("vellox/temp/list"));
    DiskWriter::makeOwnFolder(QFileInfo(list->fileName()).absolutePath());
    return list;
}

QString getDirtyTempFileName(QString path, int withoutPrefix)
{
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(kHashDigits));
    const QString readable = cutToBytes(getFormerDirtyTempFileName(path, 1), kMaxCopyName - 1 - kHashDigits);
    const QString name = readable + '-' + hash;
    return withoutPrefix == 0 ? "cache_" + name : name;
}

QString getFormerDirtyTempFileName(QString path, int withoutPrefix)
{
    path = path.toLower();
    if (path.startsWith('/'))
        path.remove(0, 1);
    for (QChar c : {QChar('/'), QChar('\\'), QChar(' '), QChar(':'), QChar('|')})
        path.replace(c, '-');
    path.replace("--", "-");
    return withoutPrefix == 0 ? "cache_" + path : path;
}

void cleanNewTempFile(const QSet<QString>& inUse)
{
    const QString folder = getGlboalTempSaveDir();
    QSet<QString> keep;
    {
        const std::unique_ptr<QSettings> list(getTempIniQSetting());
        keep = sessionListCopies(*list, folder);
    }
    for (const QString& copy : inUse)
        keep.insert(QDir::cleanPath(copy));
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        if (keep.contains(QDir::cleanPath(file.absoluteFilePath())))
            continue;
        const QString name = file.fileName();
        bool old = false;
        if (name.startsWith("cache_")) {
            old = !name.startsWith("cache_new") && file.lastModified().secsTo(now) >= kKeepSecs;
        } else if (name.startsWith("bak") || name.startsWith("swap_")) {
            const QString stamp = name.right(19);
            const QDateTime at = QDateTime::fromString(stamp, "yyyy-MM-dd-hh-mm-ss");
            old = stamp.startsWith("20") && at.isValid() && at.secsTo(now) >= kKeepSecs;
        }
        if (old)
            QFile::remove(file.absoluteFilePath());
    }
}

bool writeTempCopy(const QByteArray& bytes, const QString& path, QString* error)
{
    return DiskWriter::makeOwnFolder(QFileInfo(path).absolutePath(), error)
           && DiskWriter::replaceOwnFile(path, bytes, error);
}
