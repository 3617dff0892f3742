#pragma once
// The relay between the two trees of a directory compare: keeps them on the
// same scroll row and repeats an expand or collapse of one on the other.
#include <QObject>
#include <QString>

class MediatorFileTree : public QObject {
    Q_OBJECT
public:
    explicit MediatorFileTree(QObject* parent = nullptr);

    // Store a side's scroll value; a value the other side does not hold is
    // announced with the side that moved.
    void setLeftScrollValue(int value);
    void setRightScrollValue(int value);
    int getLeftScrollValue() const;
    int getRightScrollValue() const;

    // Ask the named side to give the entry of that path the state (1 expanded, 0 collapsed).
    void setLeftItemStatus(QString name, int status);
    void setRightItemStatus(QString name, int status);

signals:
    void syncCurScrollValue(int direction);
    void syncExpandStatus(QString name, int direction, int status);

private:
    int m_leftScrollValue = 0;
    int m_rightScrollValue = 0;
};
