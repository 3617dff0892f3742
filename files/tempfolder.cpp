#include "files/tempfolder.h"

#include "files/diskwriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr int kKeepDays = 21;

} // namespace

QString getGlboalTempSaveDir()
{
    const QSettings list(QSettings::IniFormat, QSettings::UserScope, "vellox/temp/list", QString());
    return QFileInfo(list.fileName()).absolutePath();
}

QSettings* getTempIniQSetting()
{
    auto* list = new QSettings(QSettings::IniFormat, QSettings::UserScope, "vellox/temp/list", QString());
    list->setIniCodec("UTF-8");
    DiskWriter::makeOwnFolder(QFileInfo(list->fileName()).absolutePath());
    return list;
}

QString getDirtyTempFileName(QString path, int withoutPrefix)
{
    path = path.toLower();
    if (path.startsWith('/'))
        path.remove(0, 1);
    for (QChar c : {QChar('/'), QChar('\\'), QChar(' '), QChar(':'), QChar('|')})
        path.replace(c, '-');
    path.replace("--", "-");
    return withoutPrefix == 0 ? "cache_" + path : path;
}

void cleanNewTempFile()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList files =
        QDir(getGlboalTempSaveDir()).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        bool old = false;
        if (name.startsWith("cache_")) {
            old = !name.startsWith("cache_new") && file.lastModified().daysTo(now) >= kKeepDays;
        } else if (name.startsWith("bak") || name.startsWith("swap_")) {
            const QString stamp = name.right(19);
            const QDateTime at = QDateTime::fromString(stamp, "yyyy-MM-dd-hh-mm-ss");
            old = stamp.startsWith("20") && at.isValid() && at.daysTo(now) >= kKeepDays;
        }
        if (old)
            QFile::remove(file.absoluteFilePath());
    }
}

bool writeTempCopy(const QByteArray& bytes, const QString& path)
{
    return DiskWriter::makeOwnFolder(QFileInfo(path).absolutePath()) && DiskWriter::replaceOwnFile(path, bytes, nullptr);
}
