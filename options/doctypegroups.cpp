/*
 * Edits group entries as plain strings: each method splits at ":" or joins with it and hands back
 * a new value, keeping no state.
 */
#include "options/doctypegroups.h"

#include <QRegularExpression>

QStringList DocTypeGroups::parseCustomExts(const QString& text, QStringList* refused)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    QStringList exts;
    for (QString part : text.split(QLatin1Char(':'))) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        // Trimming came first, so only a blank inside a part counts: " h:.cpp::a b" gives .h and
        // .cpp and refuses "a b".
        if (part.contains(QLatin1Char('|')) || part.contains(blank)) {
            if (refused)
                refused->append(part);
            continue;
        }
        if (!part.startsWith(QLatin1Char('.')))
            part.prepend(QLatin1Char('.'));
        exts << part;
    }
    return exts;
}

QString DocTypeGroups::appendExt(const QString& entry, const QString& ext)
{
    return entry.isEmpty() ? ext : entry + QLatin1Char(':') + ext;
}

QString DocTypeGroups::removeExtAt(const QString& entry, int index)
{
    // Splitting an empty string would give one empty item, not none.
    if (entry.isEmpty())
        return entry;
    QStringList items = entry.split(QLatin1Char(':'));
    if (index < 0 || index >= items.size())
        return entry;
    items.removeAt(index);
    return items.join(QLatin1Char(':'));
}

bool DocTypeGroups::holdsExt(const QStringList& groups, const QString& ext)
{
    // Whole items are compared, so ".c" is not found in a group holding just ".cpp".
    for (const QString& group : groups)
        if (!group.isEmpty() && group.split(QLatin1Char(':')).contains(ext, Qt::CaseInsensitive))
            return true;
    return false;
}
