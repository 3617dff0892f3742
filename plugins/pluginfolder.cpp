/*
 * Holds the plug-in folder setting and decides, from file system metadata alone, whether a folder
 * or file may be used for loading. Both checks read one lstat result, test it in turn and stop at
 * the first failure, whose text goes to the caller's reason. The file check doesn't look at the
 * containing folder, so a caller needs both: whoever can write to the folder can swap the file.
 */
#include "plugins/pluginfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString s_folderOverride;

bool fail(QString* reason, const QString& text)
{
    // A null reason is allowed here; the caller then gets only the false.
    if (reason)
        *reason = text;
    return false;
}

// The owner may be us, or root for a folder an administrator installed.
bool ownedByUsOrRoot(const struct stat& st)
{
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

bool lstatOf(const QString& path, struct stat* st, QString* reason)
{
    // lstat describes a link itself, where stat would follow it and hide it from the link tests
    // below.
    if (::lstat(QFile::encodeName(path).constData(), st) == 0)
        return true;
    return fail(reason, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString pluginFolderPath()
{
    if (!s_folderOverride.isEmpty())
        return s_folderOverride;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugin");
}

void setPluginFolderPath(const QString& folder)
{
    s_folderOverride = folder;
}

bool isTrustedPluginFolder(const QString& folder, QString* reason)
{
    struct stat st;
    if (!lstatOf(folder, &st, reason))
        return false;
    if (S_ISLNK(st.st_mode))
        return fail(reason, QStringLiteral("the folder is a symbolic link"));
    if (!S_ISDIR(st.st_mode))
        return fail(reason, QStringLiteral("not a folder"));
    if (!ownedByUsOrRoot(st))
        return fail(reason, QStringLiteral("the folder belongs to another user"));
    // Either bit is enough to refuse: mode 0775 leaves 0020 here, while 0755 leaves 0.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return fail(reason, QStringLiteral("the folder is writable by group or others"));
    return true;
}

bool isTrustedPluginFile(const QString& path, QString* reason)
{
    struct stat st;
    if (!lstatOf(path, &st, reason))
        return false;
    if (S_ISLNK(st.st_mode))
        return fail(reason, QStringLiteral("the file is a symbolic link"));
    if (!S_ISREG(st.st_mode))
        return fail(reason, QStringLiteral("not a regular file"));
    if (!ownedByUsOrRoot(st))
        return fail(reason, QStringLiteral("the file belongs to another user"));
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return fail(reason, QStringLiteral("the file is writable by group or others"));
    return true;
}
