#include "tools/filetreerows.h"

#include <QSet>
#include <QTreeWidgetItem>

#include <algorithm>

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
    // One pass over the entries for all rows: a removal per entry would move the rest each time.
    QSet<QTreeWidgetItem*> rows;
    for (QTreeWidgetItem* item : qAsConst(going))
        withRowsBelow(item, rows);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&rows](const fileAttriNode_& e) { return rows.contains(e.selfItem); }),
                  entries.end());
    qDeleteAll(going);
}
