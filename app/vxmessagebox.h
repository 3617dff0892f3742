#pragma once
// Question box with up to five answers. exec() returns the id 0..4 of the
// answer; the keys Y, N, C and D choose 0, 1, 2 and 3, Esc and closing the
// window choose 2.
#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;

class VxMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit VxMessageBox(QWidget* parent = nullptr);

    void setMsg(QString message, QString text0, QString text1, QString text2, QString text3 = QString(),
                QString text4 = QString());

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_msgLabel;
    QPushButton* m_buttons[5];
    QButtonGroup* m_group;
};
