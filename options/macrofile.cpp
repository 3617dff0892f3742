#include "options/macrofile.h"

#include "mainwindow/diskwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char NAME_KEY[] = "name";
const char MACRO_KEY[] = "macro";

bool fail(QString* error, const QString& path, int code)
{
    if (error)
        *error = QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

// Makes the content of one of our files at path durable: it must be a regular
// file of ours (a link is not followed); it becomes 0600.
int syncOwnFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat st;
    int code = 0;
    if (::fstat(fd, &st) != 0)
        code = errno;
    else if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        code = EPERM;
    else if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

int syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a folder (EINVAL): nothing to wait for there.
    int code = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

} // namespace

QString MacroFile::path()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellox/vlxmacro", QString()).fileName();
}

void MacroFile::read(QStringList& names, QStringList& macros)
{
    QSettings file(path(), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    names = file.contains(NAME_KEY) ? file.value(NAME_KEY).toStringList() : QStringList();
    macros = file.contains(MACRO_KEY) ? file.value(MACRO_KEY).toStringList() : QStringList();
}

bool MacroFile::write(const QStringList& names, const QStringList& macros, QString* error)
{
    const QString target = path();
    const QString folder = QFileInfo(target).absolutePath();
    if (!DiskWriter::makeOwnFolder(folder))
        return fail(error, folder, errno);

    // The settings class writes the new content beside the store under a
    // name of its own; only that complete, synced file replaces the store.
    const QString temp =
        QString("%1/.vlxmacro-%2.ini").arg(folder).arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    {
        QSettings current(target, QSettings::IniFormat);
        current.setIniCodec("UTF-8");
        QSettings next(temp, QSettings::IniFormat);
        next.setIniCodec("UTF-8");
        for (const QString& key : current.allKeys())
            if (key != NAME_KEY && key != MACRO_KEY)
                next.setValue(key, current.value(key));
        next.setValue(NAME_KEY, names);
        next.setValue(MACRO_KEY, macros);
        next.sync();
        if (next.status() != QSettings::NoError) {
            DiskWriter::removeOwnFile(temp);
            if (error)
                *error = QCoreApplication::translate("MacroFile", "%1 could not be written").arg(temp);
            return false;
        }
    }
    if (const int code = syncOwnFile(temp)) {
        DiskWriter::removeOwnFile(temp);
        return fail(error, temp, code);
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        DiskWriter::removeOwnFile(temp);
        return fail(error, target, code);
    }
    if (const int code = syncFolder(folder))
        return fail(error, folder, code);
    return true;
}
