#pragma once
// Relay that keeps the two panes of a compare view scrolled together: each
// pane stores its position here, and a position that differs from the other
// side's makes the owner move the other pane.
#include <QObject>

class MediatorDisplay : public QObject {
    Q_OBJECT
public:
    explicit MediatorDisplay(QObject* parent = nullptr);

    void setLeftScrollValue(int value);
    void setRightScrollValue(int value);
    int getLeftScrollValue() const { return leftScrollValue; }
    int getRightScrollValue() const { return rightScrollValue; }

    void setLeftScrollXValue(int value);
    void setRightScrollXValue(int value);
    int getLeftScrollXValue() const { return leftScrollXValue; }
    int getRightScrollXValue() const { return rightScrollXValue; }

    void setLeftNum(int value);
    void setRightNum(int value);
    int getLeftNum() const { return leftNum; }
    int getRightNum() const { return rightNum; }

signals:
    // side is the pane that moved: 0 left, 1 right.
    void syncCurLineNum(int side);
    void syncCurScrollValue(int side);
    void syncCurScrollXValue(int side);

private:
    int leftNum = 0;
    int rightNum = 0;
    int leftScrollValue = 0;
    int rightScrollValue = 0;
    int leftScrollXValue = 0;
    int rightScrollXValue = 0;
};
