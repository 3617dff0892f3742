#pragma once
// Path field that takes a dropped file or folder and then acts as if Return
// had been pressed in it.
#include <QLineEdit>

class DragLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DragLineEdit(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
