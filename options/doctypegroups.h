#pragma once
// Edits of the file-type groups. A group is its extensions, each with its
// leading dot, joined by ":"; the groups are stored joined by "|", so
// neither may be part of an extension.
#include <QString>
#include <QStringList>

class DocTypeGroups {
public:
    DocTypeGroups() = delete;

    // The extensions of a text typed as "ext:ext:...": each part trimmed and
    // given a leading dot when it has none. Parts holding "|" or a blank go
    // to refused (when given); empty parts are dropped.
    static QStringList parseCustomExts(const QString& text, QStringList* refused);
    // The group's entry with ext appended.
    static QString appendExt(const QString& entry, const QString& ext);
    // The group's entry without its item at index, the others as they were;
    // the entry unchanged when there is no such item.
    static QString removeExtAt(const QString& entry, int index);
    // Whether one of the groups still holds ext, case ignored as the set of
    // supported extensions ignores it.
    static bool holdsExt(const QStringList& groups, const QString& ext);
};
