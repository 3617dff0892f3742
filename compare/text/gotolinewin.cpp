/*
 * Turns a typed line number and a chosen side into one signal, then closes the window.
 */
#include "compare/text/gotolinewin.h"

#include "ui_gotolinewin.h"

GoToLineWin::GoToLineWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_GoToLineWin)
{
    ui->setupUi(this);
    connect(ui->lineEditNum, &QLineEdit::editingFinished, this, &GoToLineWin::slot_ok);
    connect(ui->pushButton, &QPushButton::clicked, this, &GoToLineWin::slot_ok);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QWidget::close);
}

GoToLineWin::~GoToLineWin() = default;

void GoToLineWin::slot_ok()
{
    if (m_sent)
        return;
    bool ok = false;
    const int line = ui->lineEditNum->text().toInt(&ok, 10);
    // Empty, non-numeric or below 1: nothing is sent and the window stays open for another try.
    if (!ok || line < 1)
        return;
    // Set before the emit and close, as losing focus there can run this slot again.
    m_sent = true;
    emit sign_gotoLine(ui->radioButton->isChecked() ? 0 : 1, line - 1);
    close();
}
