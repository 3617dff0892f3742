#pragma once
// Document tab widget of a main window: a tab dragged onto the tab row of its
// own window moves there; dropped on another window of this process or
// outside every window, the move is handed to the source window as a queued
// native event.
#include <QPoint>
#include <QTabWidget>

class MwVellox;
class QMimeData;

class DraggableTabWidget : public QTabWidget {
    Q_OBJECT
public:
    // The window and tab named by a tab drag: window is null when the identity
    // names no live window of this process, index -1 when it names no tab there.
    struct DragSource {
        MwVellox* window = nullptr;
        int index = -1;
    };

    static const char* const TAB_INDEX_FORMAT;
    static const char* const TAB_WIDGET_FORMAT;

    explicit DraggableTabWidget(QWidget* parent);
    ~DraggableTabWidget() override;

    void setMainWindows(MwVellox* window);
    void startDrag(int index);

    // Reads the drag formats of a tab. Drag data may come from any process:
    // nothing in it is used as a pointer.
    static DragSource dragSource(const QMimeData* data);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint m_dragStartPoint;
    MwVellox* m_mainWindow = nullptr;
    int m_dragIndex = -1;
};
