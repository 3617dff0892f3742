#include "tools/filetreerows.h"

#include <QSet>
#include <QTreeWidgetItem>

namespace {

void withRowsBelow(QTreeWidgetItem* item, QSet<QTreeWidgetItem*>& rows)
{
    rows.insert(item);
    for (int i = 0; i < item->childCount(); ++i)
        withRowsBelow(item->child(i), rows);
}

} // namespace

void removeRowsWithEntries(const QList<QTreeWidgetItem*>& selected, QList<fileAttriNode_>& entries)
{
    const QSet<QTreeWidgetItem*> chosen(selected.cbegin(), selected.cend());
    // A row inside a selected folder goes with the folder; deleting it first would leave a dangling row.
    QList<QTreeWidgetItem*> going;
    for (QTreeWidgetItem* item : selected) {
        bool inside = false;
        for (QTreeWidgetItem* up = item->parent(); up && !inside; up = up->parent())
            inside = chosen.contains(up);
        if (!inside)
            going << item;
    }
    for (QTreeWidgetItem* item : qAsConst(going)) {
        QSet<QTreeWidgetItem*> rows;
        withRowsBelow(item, rows);
        for (int i = entries.size() - 1; i >= 0; --i)
            if (rows.contains(entries.at(i).selfItem))
                entries.removeAt(i);
        delete item;
    }
}
