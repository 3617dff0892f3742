/*
 * Keeps a process-wide table of entry names per settings file: hold adds to it and isHeld looks
 * names up, both under one mutex and both by the path that fileKey makes.
 */
#include "app/importedkeys.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <atomic>
#include <mutex>

namespace {

std::mutex& heldLock()
{
    static std::mutex lock;
    return lock;
}

QHash<QString, QSet<QString>>& heldKeys()
{
    static QHash<QString, QSet<QString>> held;
    return held;
}

// Every settings write asks; until an import nothing is held.
std::atomic<bool> anyHeld{false};

QString fileKey(const QString& path)
{
    // Different spellings of one path, such as a/../b.ini and b.ini, meet in one entry; symbolic
    // links are not resolved.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void ImportedKeys::hold(const QString& path, const QStringList& keys)
{
    std::lock_guard<std::mutex> guard(heldLock());
    QSet<QString>& held = heldKeys()[fileKey(path)];
    for (const QString& key : keys)
        held.insert(key);
    anyHeld = true;
}

bool ImportedKeys::isHeld(const QString& path, const QString& key)
{
    if (!anyHeld)
        return false;
    std::lock_guard<std::mutex> guard(heldLock());
    const auto file = heldKeys().constFind(fileKey(path));
    if (file == heldKeys().constEnd())
        return false;
    if (file->contains(key))
        return true;
    // The slash keeps the group "ab" from counting as held because of "abc/x".
    const QString below = key + QLatin1Char('/');
    for (const QString& held : *file)
        if (held.startsWith(below))
            return true;
    return false;
}
