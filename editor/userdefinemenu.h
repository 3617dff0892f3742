#pragma once
// Stand-in of the right-click menu editor: a dialog with the editor's
// constructor that stores nothing yet.
#include <QDialog>

class UserDefineMenu : public QDialog {
    Q_OBJECT
public:
    explicit UserDefineMenu(QWidget* parent = nullptr);
};
