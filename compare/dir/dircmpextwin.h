#pragma once
// The folder-compare page of the options window: shows the directory
// compare's option statics and, when it goes, writes every changed one back
// to its static and to the settings store.
#include <QWidget>

class Ui_DirCmpExtWin;

class DirCmpExtWin : public QWidget {
    Q_OBJECT
public:
    explicit DirCmpExtWin(QWidget* parent = nullptr);
    ~DirCmpExtWin() override;

private:
    Ui_DirCmpExtWin* ui;
};
