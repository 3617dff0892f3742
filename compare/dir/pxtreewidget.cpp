/*
 * Connects the tree's own scroll, expand and collapse signals to slots that report them to the
 * mediator, and builds the context menu on request. The side set by setDirection decides which of
 * the mediator's setters is used, so it has to be set before the reports mean anything. Without a
 * mediator the tree works alone and reports nothing.
 */
#include "compare/dir/pxtreewidget.h"

#include "app/filenamedelegate.h"
#include "app/widgethelpers.h"
#include "compare/dir/mediatorfiletree.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>

PxTreeWidget::PxTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new FileNameDelegate(this));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PxTreeWidget::slot_scrollValueChange);
    connect(this, &QTreeWidget::itemCollapsed, this, &PxTreeWidget::slot_itemCollapsed);
    connect(this, &QTreeWidget::itemExpanded, this, &PxTreeWidget::slot_itemExpanded);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &PxTreeWidget::slot_ShowPopMenu);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

PxTreeWidget::~PxTreeWidget() = default;

void PxTreeWidget::setDirection(PX_DIRECTION side)
{
    m_direction = side;
}

PX_DIRECTION PxTreeWidget::direction() const
{
    return m_direction;
}

void PxTreeWidget::setMediator(MediatorFileTree* mediator)
{
    m_mediator = mediator;
}

void PxTreeWidget::setContextUserDefineItemMenuCallBack(ItemMenuCallBack* callBack)
{
    m_itemMenu = callBack;
}

// Moving the bar emits valueChanged, so slot_scrollValueChange runs for this call too. If 500 is
// asked for and the maximum is 300, this tree reports 300.
void PxTreeWidget::setVerticalValue(int value)
{
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() == value)
        return;
    bar->setValue(qMin(value, bar->maximum()));
}

void PxTreeWidget::slot_scrollValueChange(int value)
{
    if (!m_mediator)
        return;
    if (m_direction == PX_LEFT) {
        // A value the mediator already holds for this side is not sent again; this stops the echo
        // when the bar was moved to follow the other tree.
        if (value != m_mediator->getLeftScrollValue())
            m_mediator->setLeftScrollValue(value);
    } else if (value != m_mediator->getRightScrollValue()) {
        m_mediator->setRightScrollValue(value);
    }
}

// Calls the setter of the opposite side, because that setter names the tree to be changed. The
// entry is identified by the relative path in the tooltip role of column 0.
void PxTreeWidget::mirrorExpand(QTreeWidgetItem* item, int status)
{
    if (!m_mediator || !item)
        return;
    const QString path = item->data(0, Qt::ToolTipRole).toString();
    if (m_direction == PX_LEFT)
        m_mediator->setRightItemStatus(path, status);
    else
        m_mediator->setLeftItemStatus(path, status);
}

void PxTreeWidget::slot_itemCollapsed(QTreeWidgetItem* item)
{
    mirrorExpand(item, 0);
}

void PxTreeWidget::slot_itemExpanded(QTreeWidgetItem* item)
{
    mirrorExpand(item, 1);
}

QMenu* PxTreeWidget::makePopMenu(QTreeWidgetItem* item)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Both the pointer and the function are tested, since calling an empty std::function throws.
    if (m_itemMenu && *m_itemMenu)
        (*m_itemMenu)(m_direction, menu, item);
    QAction* show = menu->addAction(QCoreApplication::translate("PxTreeWidget", "Show File in Explorer"));
    show->setEnabled(!item->text(0).isEmpty());
    // The two-argument arg fills both places in one pass, so a folder name that contains %2 is not
    // filled in again.
    const QString path = QString("%1/%2").arg(m_rootDir, item->data(0, Qt::ToolTipRole).toString());
    // The path is captured by value, so the action does not depend on the item still existing.
    connect(show, &QAction::triggered, this, [path] { showFileInExplorer(path); });
    return menu;
}

void PxTreeWidget::slot_ShowPopMenu(const QPoint& pos)
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!item)
        return;
    makePopMenu(item)->exec(QCursor::pos());
}
