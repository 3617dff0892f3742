#pragma once
// Which of the two modified halves of a compare window to save.
#include <QDialog>
#include <memory>

class Ui_closeDlg;

class closeDlg : public QDialog {
    Q_OBJECT
public:
    // exec() results.
    enum Result : int {
        SAVE_BOTH = 3,
        SAVE_LEFT = 1,   // the half shown on the left
        SAVE_RIGHT = 2,  // the half shown on the right
        SAVE_NONE = 0,   // "Save Selected" with no box ticked, Esc, or the title bar
        DISCARD = -1,
        CANCEL = -2,
    };

    explicit closeDlg(QWidget* parent = nullptr);
    ~closeDlg() override;

public slots:
    void save();
    void discard();
    void cancel();

private:
    std::unique_ptr<Ui_closeDlg> ui;
};
