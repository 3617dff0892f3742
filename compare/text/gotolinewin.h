#pragma once
// A line number and a side of the compare window to go to.
#include <QWidget>
#include <memory>

class Ui_GoToLineWin;

class GoToLineWin : public QWidget {
    Q_OBJECT
public:
    explicit GoToLineWin(QWidget* parent = nullptr);
    ~GoToLineWin() override;

signals:
    // side 0 left, 1 right; a 0-based line.
    void sign_gotoLine(int side, int line);

public slots:
    void slot_ok();

private:
    std::unique_ptr<Ui_GoToLineWin> ui;
    // The edit that ends when Ok is clicked must not send the line a second time.
    bool m_sent = false;
};
