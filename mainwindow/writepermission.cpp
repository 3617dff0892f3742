#include "mainwindow/writepermission.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

namespace {

// Write bits taken away by remove(), by path; the GUI thread alone uses it.
QHash<QString, mode_t>& removedBits()
{
    static QHash<QString, mode_t> bits;
    return bits;
}

} // namespace

bool WritePermission::remove(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return false;
    const mode_t bits = st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    if (::chmod(name.constData(), st.st_mode & 07777 & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) != 0)
        return false;
    // A second Set on a read-only file keeps what the first one took.
    if (bits != 0)
        removedBits().insert(path, bits);
    return true;
}

bool WritePermission::restore(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return false;
    const mode_t bits = removedBits().value(path, S_IWUSR);
    if (::chmod(name.constData(), (st.st_mode & 07777) | bits) != 0)
        return false;
    removedBits().remove(path);
    return true;
}
