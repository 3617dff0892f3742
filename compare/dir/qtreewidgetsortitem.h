#pragma once
// A row of a directory tree. Its ordering test serves the three header keys
// and the follower sort, and answers "comes after" rather than "less than",
// so that the toolkit's descending sort shows folders first and keys from
// smallest to largest.
#include <QTreeWidgetItem>

class QTreeWidgetSortItem : public QTreeWidgetItem {
public:
    explicit QTreeWidgetSortItem(int type);
    QTreeWidgetSortItem(const QStringList& strings, int type);

    bool operator<(const QTreeWidgetItem& other) const override;

    // The key: 0 name, 1 size, 2 modification time, the column clicked.
    static int s_sortType;
    // True only inside a follower sort: the follow positions alone decide.
    static bool s_syncOrder;
};
