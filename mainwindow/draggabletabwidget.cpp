/*
 * Lets tabs be dragged within a window and between windows. The event filter on the tab bar
 * records the press and calls startDrag, which packs the tab's index and its window's identity
 * into the drag data. The widget that gets the drop decodes them with dragSource and either moves
 * its own tab or emits sign_nativeEvent on the source window. setMainWindows has to come first,
 * since without a window the drag carries no identity.
 */
#include "mainwindow/draggabletabwidget.h"

#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

const char* const DraggableTabWidget::TAB_INDEX_FORMAT = "application/tab-index";
const char* const DraggableTabWidget::TAB_WIDGET_FORMAT = "application/tab-widget";

DraggableTabWidget::DraggableTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setAcceptDrops(true);
    tabBar()->setMouseTracking(true);
    // Mouse events over the tabs go to the tab bar, not to this widget, so they have to be caught
    // there.
    tabBar()->installEventFilter(this);
}

DraggableTabWidget::~DraggableTabWidget()
{
    m_mainWindow = nullptr;
}

void DraggableTabWidget::setMainWindows(MwVellox* window)
{
    m_mainWindow = window;
}

bool DraggableTabWidget::eventFilter(QObject* obj, QEvent* event)
{
    if (obj != tabBar())
        return QTabWidget::eventFilter(obj, event);

    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_dragStartPoint = mouse->pos();
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The tab is looked up at the press point, so a quick move onto its neighbour still drags
        // the right one. With a start distance of 10, a move by 8 and 3 counts as 11 and starts
        // the drag.
        if ((mouse->buttons() & Qt::LeftButton)
            && (mouse->pos() - m_dragStartPoint).manhattanLength() > QApplication::startDragDistance()) {
            // Consumed so that the tab bar's own tab moving never starts:
            // reordering is done by our drop.
            startDrag(tabBar()->tabAt(m_dragStartPoint));
            return true;
        }
    }
    return QTabWidget::eventFilter(obj, event);
}

void DraggableTabWidget::startDrag(int index)
{
    if (index < 0 || index >= count())
        return;

    auto* mime = new QMimeData;
    mime->setData(TAB_INDEX_FORMAT, QByteArray::number(index));
    if (m_mainWindow)
        mime->setData(TAB_WIDGET_FORMAT, QByteArray::number(m_mainWindow->dragIdentity()));
    mime->setText(tabText(index));
    m_dragIndex = index;

    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(widget(index)->grab());

    // exec returns only when the drag is over, and the widget may be gone by then.
    QPointer<DraggableTabWidget> alive(this);
    Qt::DropAction result = drag->exec(Qt::MoveAction);
    if (!alive || !m_mainWindow)
        return;

    if (result != Qt::MoveAction)
        emit m_mainWindow->sign_nativeEvent(3, "", m_dragIndex, 0, nullptr);
    // Queued, so the window closes from the event loop after this call has returned.
    if (m_mainWindow->property("needquit").toBool())
        QMetaObject::invokeMethod(m_mainWindow, "close", Qt::QueuedConnection);
}

void DraggableTabWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(TAB_INDEX_FORMAT) || event->mimeData()->hasText())
        event->acceptProposedAction();
}

// The identity is only compared with those of the existing windows, so one that matches none gives
// a source without a window. The index is checked against the current tab count, which may have
// changed during the drag.
DraggableTabWidget::DragSource DraggableTabWidget::dragSource(const QMimeData* data)
{
    DragSource source;
    bool ok = false;
    const qint64 identity = data->data(TAB_WIDGET_FORMAT).trimmed().toLongLong(&ok);
    if (!ok || !MwVellox::s_velloxInstances)
        return source;
    for (MwVellox* window : *MwVellox::s_velloxInstances) {
        if (window->dragIdentity() == identity) {
            source.window = window;
            break;
        }
    }
    if (!source.window)
        return source;

    const int index = data->data(TAB_INDEX_FORMAT).trimmed().toInt(&ok);
    int tabCount = 0;
    source.window->getCurEditIndex(tabCount);
    if (ok && index >= 0 && index < tabCount)
        source.index = index;
    return source;
}

void DraggableTabWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasFormat(TAB_INDEX_FORMAT)) {
        event->acceptProposedAction();
        return;
    }

    int target = tabBar()->tabAt(tabBar()->mapFrom(this, event->pos()));
    // Beside the tabs means the end: with 4 tabs target is 4, which a move within the window
    // lowers to 3.
    if (target < 0)
        target = count();

    const DragSource source = dragSource(data);
    if (source.window && source.window == m_mainWindow) {
        if (source.index < 0)
            return;
        // The page goes where the target tab was before it was taken out.
        const int to = qMin(target, count() - 1);
        if (to != source.index)
            tabBar()->moveTab(source.index, to);
        setCurrentIndex(to);
    } else if (m_mainWindow && source.window && source.index >= 0) {
        emit source.window->sign_nativeEvent(4, "", source.index, target, m_mainWindow);
    }
    event->acceptProposedAction();
}
