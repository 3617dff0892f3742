/*
 * Turns file names into new ones and carries the renames out on disk. changedName and
 * changedExtension work on strings alone and answer with an empty string when a file is to stay as
 * it is, so a caller tests for that before it calls renameNoReplace. walk hands out folders and
 * file names through two callbacks, and no state is kept between calls.
 */
#include "tools/batchrename.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The error number comes as an argument because a later call may change errno. The constant false
// lets a caller return this result directly; error may be null.
bool fail(QString* error, const QString& path, int code)
{
    if (error)
        *error = QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && BatchRename::isNameText(name);
}

} // namespace

bool BatchRename::isNameText(const QString& text)
{
    return !text.contains(QLatin1Char('/')) && !text.contains(QChar(0));
}

QString BatchRename::changedName(const QString& name, NameOperation operation, const QString& text)
{
    // Only the last dot counts: "a.tar.gz" splits into "a.tar" and ".gz", and ".profile" has an
    // empty name part.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString part = dot < 0 ? name : name.left(dot);
    const QString rest = dot < 0 ? QString() : name.mid(dot);
    QString changed;
    switch (operation) {
    case AddPrefix:
        changed = text + part;
        break;
    case DelPrefix:
        // A text that makes up the whole name part is refused: taking "img" from "img.png" would
        // leave just ".png".
        if (!part.startsWith(text) || part == text)
            return QString();
        changed = part.mid(text.size());
        break;
    case AddSuffix:
        changed = part + text;
        break;
    case DelSuffix:
        if (!part.endsWith(text) || part == text)
            return QString();
        changed = part.left(part.size() - text.size());
        break;
    case Lower:
        changed = part.toLower();
        break;
    case Upper:
        changed = part.toUpper();
        break;
    }
    const QString result = changed + rest;
    return isPlainName(result) && result != name ? result : QString();
}

QString BatchRename::changedExtension(const QString& name, const QString& extension, const QString& filter)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    // The comparison is case-sensitive, so the filter "txt" passes over "a.TXT".
    if (!filter.isEmpty() && name.mid(dot + 1) != filter)
        return QString();
    const QString result = name.left(dot + 1) + extension;
    return isPlainName(result) && result != name ? result : QString();
}

bool BatchRename::renameNoReplace(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Just these two codes lead to the fallback below; another one, such as EEXIST for a taken
    // name, is reported at once.
    if (errno != EINVAL && errno != ENOSYS)
        return fail(error, to, errno);
    // A file system without that rename: a new link cannot replace anything either.
    if (::link(source.constData(), target.constData()) != 0)
        return fail(error, to, errno);
    // Until this succeeds the file has both names. On failure the new name is taken back, and
    // errno is saved first because the second unlink can overwrite it.
    if (::unlink(source.constData()) != 0) {
        const int code = errno;
        ::unlink(target.constData());
        return fail(error, from, code);
    }
    return true;
}

void BatchRename::walk(const QString& folder, bool children, const std::function<void(int)>& visitFolder,
                       const std::function<void(const QString&, const QString&)>& visitFile)
{
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QString current = pending.takeFirst();
        QDir dir(current);
        if (children) {
            const QStringList folders = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                      QDir::Name | QDir::IgnoreCase);
            // Prepending makes the list a stack, so everything below one folder is finished before
            // its sibling is taken.
            for (const QString& name : folders)
                pending.prepend(dir.filePath(name));
        }
        visitFolder(pending.size());
        // The listing is taken first: a file renamed here is not met again.
        const QStringList files = dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : files)
            visitFile(current, name);
    }
}
