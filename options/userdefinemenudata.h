#pragma once
// The stored order of the editing view's right-click menu: item ids joined
// by ":" in the delayed settings store.
#include <QObject>
#include <QString>

class UserDefineMenuData : public QObject {
    Q_OBJECT
public:
    explicit UserDefineMenuData(QObject* parent = nullptr);

    // Empty when nothing is stored.
    static QString getRightMenuSet();
    static void setRightMenuSet(QString& order);
};
