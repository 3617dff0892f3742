#pragma once
// The tree of one side of a directory compare. It tells the mediator of its
// scrolling and of every expand or collapse, so that the other tree follows,
// and offers a context menu to which the window adds its entry operations.
#include "compare/cmparemode.h"

#include <QString>
#include <QTreeWidget>
#include <functional>

class MediatorFileTree;
class QMenu;

class PxTreeWidget : public QTreeWidget {
public:
    using ItemMenuCallBack = std::function<void(int side, QMenu* menu, QTreeWidgetItem* item)>;

    explicit PxTreeWidget(QWidget* parent = nullptr);
    ~PxTreeWidget() override;

    void setDirection(PX_DIRECTION side);
    PX_DIRECTION direction() const;
    void setMediator(MediatorFileTree* mediator);
    // Not owned; called with the tree's side before its own entries are added.
    void setContextUserDefineItemMenuCallBack(ItemMenuCallBack* callBack);

    // Scrolls to value, or as far as the tree goes.
    void setVerticalValue(int value);

    // The context menu of an item, ready to show; it deletes itself when closed.
    QMenu* makePopMenu(QTreeWidgetItem* item);

    void slot_scrollValueChange(int value);
    void slot_itemCollapsed(QTreeWidgetItem* item);
    void slot_itemExpanded(QTreeWidgetItem* item);
    void slot_ShowPopMenu(const QPoint& pos);

    // The folder the tree lists, absolute and clean; relative paths start below it.
    QString m_rootDir;

private:
    void mirrorExpand(QTreeWidgetItem* item, int status);

    PX_DIRECTION m_direction = PX_LEFT;
    MediatorFileTree* m_mediator = nullptr;
    ItemMenuCallBack* m_itemMenu = nullptr;
};
