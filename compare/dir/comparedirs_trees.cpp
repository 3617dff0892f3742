// The two trees kept together: scrolling, expanding, the counterpart of a
// clicked entry, and the sort of one tree that the other then follows.
#include "compare/dir/comparedirs.h"

#include "app/filenamecodec.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/mediatorfiletree.h"
#include "compare/dir/pxtreewidget.h"
#include "compare/dir/qtreewidgetsortitem.h"

#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStatusBar>

// The direction names the side that was scrolled, 0 for left. The other tree is moved to its
// value, and the mediator is then given that value for the moved side so that its two values
// agree.
void CompareDirs::slot_syncCurScrollValue(int direction)
{
    if (direction == 0) {
        const int value = m_mediator->getLeftScrollValue();
        m_trees[1]->setVerticalValue(value);
        m_mediator->setRightScrollValue(value);
    } else {
        const int value = m_mediator->getRightScrollValue();
        m_trees[0]->setVerticalValue(value);
        m_mediator->setLeftScrollValue(value);
    }
}

// Here the direction is the tree to change, not the one that changed. Status 1 expands, other
// values collapse. Names that are unknown, not folders or without a row in a tree are ignored.
void CompareDirs::slot_syncExpandStatus(QString name, int direction, int status)
{
    if (direction != 0 && direction != 1)
        return;
    auto it = m_entryMap[direction].constFind(name);
    if (it == m_entryMap[direction].constEnd() || it->type != DIR_ENTRY_FOLDER || !it->selfItem
        || !it->selfItem->treeWidget())
        return;
    const bool expand = status == 1;
    // A row already in the wanted state is left alone, so the two trees do not keep answering each
    // other.
    if (it->selfItem->isExpanded() != expand)
        it->selfItem->setExpanded(expand);
}

// The tooltip of column 0 holds the relative path, which is the key shared by both trees. It is
// looked up as stored and converted just for display. Without a counterpart the other tree keeps
// its current row.
void CompareDirs::itemClicked(int side, QTreeWidgetItem* item)
{
    const QString path = item->data(0, Qt::ToolTipRole).toString();
    if (QTreeWidgetItem* counterpart = findItemByRelativePath(1 - side, path))
        m_trees[1 - side]->setCurrentItem(counterpart);
    statusBar()->showMessage(tr("current file: %1").arg(FileNameCodec::shown(path)));
}

void CompareDirs::slot_itemLeftClick(QTreeWidgetItem* item, int)
{
    itemClicked(0, item);
}

void CompareDirs::slot_itemRightClick(QTreeWidgetItem* item, int)
{
    itemClicked(1, item);
}

void CompareDirs::sortTree(int side, int logicalIndex, Qt::SortOrder order)
{
    // Static, so shared by the rows of both trees; it has to be set before each sort.
    QTreeWidgetSortItem::s_sortType = logicalIndex;
    QHeaderView* header = m_trees[side]->header();
    const char* slot = side == 0 ? SLOT(slot_onLeftSort(int, Qt::SortOrder)) : SLOT(slot_onRightSort(int, Qt::SortOrder));
    // Sorting moves the header's sort indicator, which would call the same slot again. The
    // connection is dropped for the sort and restored afterwards.
    disconnect(header, SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this, slot);
    m_trees[side]->sortItems(logicalIndex, order);
    connect(header, SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this, slot);
}

void CompareDirs::slot_onLeftSort(int logicalIndex, Qt::SortOrder order)
{
    sortTree(0, logicalIndex, order);
    // Sent after the sort, so that a receiver can read the finished row order from the tree.
    emit synvOrder(0, order);
}

void CompareDirs::slot_onRightSort(int logicalIndex, Qt::SortOrder order)
{
    sortTree(1, logicalIndex, order);
    emit synvOrder(1, order);
}

// Numbers the rows of the leading tree folder by folder and sorts the other tree by those numbers.
// If a folder shows c, a, b, their counterparts get 0, 1, 2. The leader's sort order is not
// needed, as the positions already contain it.
void CompareDirs::slot_syncOrder(int dire, Qt::SortOrder)
{
    if (dire != 0 && dire != 1)
        return;
    const int follower = 1 - dire;
    QTreeWidgetItem* root = m_trees[dire]->topLevelItem(0);
    if (!root)
        return;
    {
        // Positions only steer the sort below; the view need not hear of each.
        const QSignalBlocker quiet(m_trees[follower]->model());
        // A queue of folders still to number, starting at the root; children that have children of
        // their own are added at its end.
        QList<QTreeWidgetItem*> parents{root};
        QHash<QString, QTreeWidgetItem*> siblings;
        while (!parents.isEmpty()) {
            QTreeWidgetItem* parent = parents.takeFirst();
            // The counterparts of a folder's entries are the children of its
            // counterpart: found there first, in the whole map only if not.
            siblings.clear();
            const QString path = parent->data(0, Qt::ToolTipRole).toString();
            QTreeWidgetItem* counterpart =
                parent == root ? m_trees[follower]->topLevelItem(0) : findItemByRelativePath(follower, path);
            for (int i = 0; counterpart && i < counterpart->childCount(); ++i)
                siblings.insert(counterpart->child(i)->data(0, Qt::ToolTipRole).toString(), counterpart->child(i));
            for (int i = 0; i < parent->childCount(); ++i) {
                QTreeWidgetItem* child = parent->child(i);
                const QString childPath = child->data(0, Qt::ToolTipRole).toString();
                // Gives null for a path not among the siblings, also when the folder has no
                // counterpart at all.
                QTreeWidgetItem* other = siblings.value(childPath);
                if (!other)
                    other = findItemByRelativePath(follower, childPath);
                if (other)
                    other->setData(0, ROLE_FOLLOW_POS, i);
                if (child->childCount() > 0)
                    parents.append(child);
            }
        }
    }
    // The blocker has gone out of scope, so the view hears of this sort. The flag is static and
    // must cover just this one call; left on, it would also apply to the next sort by column.
    QTreeWidgetSortItem::s_syncOrder = true;
    sortTree(follower, 0, Qt::DescendingOrder);
    QTreeWidgetSortItem::s_syncOrder = false;
}
