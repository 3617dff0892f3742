/*
 * Defines the row order of the directory trees: naturallyBefore states the order wanted on screen,
 * and operator< asks it with the operands exchanged. The key and the follower flag are static and
 * therefore shared by the rows of both trees, so they must be set before a sort starts and stay
 * put until it ends.
 */
#include "compare/dir/qtreewidgetsortitem.h"

#include "compare/dir/dirrow.h"
#include "compare/dir/fileattrinode.h"

int QTreeWidgetSortItem::s_sortType = 0;
bool QTreeWidgetSortItem::s_syncOrder = false;

namespace {

QString relativePathOf(const QTreeWidgetItem& item)
{
    return item.data(0, Qt::ToolTipRole).toString();
}

int comparePaths(const QTreeWidgetItem& a, const QTreeWidgetItem& b)
{
    return relativePathOf(a).compare(relativePathOf(b), Qt::CaseInsensitive);
}

// Whether a stands before b in the natural order of the current key.
bool naturallyBefore(const QTreeWidgetItem& a, const QTreeWidgetItem& b)
{
    // The follow positions come before the folder rule, so a follower sort repeats the given order
    // exactly.
    if (QTreeWidgetSortItem::s_syncOrder)
        return a.data(0, ROLE_FOLLOW_POS).toInt() < b.data(0, ROLE_FOLLOW_POS).toInt();
    const bool aFolder = a.type() == DIR_ENTRY_FOLDER;
    const bool bFolder = b.type() == DIR_ENTRY_FOLDER;
    if (aFolder != bFolder)
        return aFolder;
    switch (QTreeWidgetSortItem::s_sortType) {
    case 0:
        return comparePaths(a, b) < 0;
    case 1:
        if (aFolder)
            return a.data(0, ROLE_FOLDER_SIZE).toLongLong() < b.data(0, ROLE_FOLDER_SIZE).toLongLong();
        // Compared as numbers, 9 stands before 10; as text it would be the reverse. A text that is
        // no number counts as 0.
        return a.text(1).toLongLong() < b.text(1).toLongLong();
    case 2:
        if (aFolder)
            return comparePaths(a, b) < 0;
        return a.text(2).compare(b.text(2), Qt::CaseInsensitive) < 0;
    default:
        // With an unknown key no row stands before another of its kind, so they count as equal.
        return false;
    }
}

} // namespace

QTreeWidgetSortItem::QTreeWidgetSortItem(int type)
    : QTreeWidgetItem(type)
{
}

QTreeWidgetSortItem::QTreeWidgetSortItem(const QStringList& strings, int type)
    : QTreeWidgetItem(strings, type)
{
}

bool QTreeWidgetSortItem::operator<(const QTreeWidgetItem& other) const
{
    // Example: for sizes 10 and 20, the row of 20 is "less" than the row of 10, so a descending
    // sort shows 10 first.
    return naturallyBefore(other, *this);
}
