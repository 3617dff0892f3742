#pragma once
// What the folder walks of the batch tools share: the entry of their queue
// of folders still to list, and the record of the folders already entered,
// so that a link to a folder is followed only into one not walked yet and a
// link back into the tree never makes the walk go round.
#include <QSet>
#include <QString>

class QTreeWidgetItem;

struct WalkFileInfo {
    int index = 0;
    QTreeWidgetItem* parent = nullptr; // the row the folder's rows go under
    QString path;
};

class FolderVisits {
public:
    // True the first time the folder (by its path with every link resolved) is met.
    bool enter(const QString& folder);

private:
    QSet<QString> m_entered;
};
