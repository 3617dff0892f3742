#pragma once
// Binary compare window (a stand-in until the binary compare window lands).
#include <QMainWindow>

class CompareHexWin : public QMainWindow {
    Q_OBJECT
public:
    explicit CompareHexWin(QWidget* parent = nullptr);
};
