/*
 * Takes a typed line range, checks it, and emits it to the receiver before closing; a rejected
 * range leaves the window open for correction.
 */
#include "compare/text/alignwin.h"

#include "ui_alignwin.h"

AlignWin::AlignWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_AlignWin)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &AlignWin::slot_ok);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QWidget::close);
}

AlignWin::~AlignWin() = default;

void AlignWin::setStartLine(int line)
{
    ui->leftStart->setText(QString::number(line));
}

void AlignWin::slot_ok()
{
    bool startOk = false, endOk = false;
    const int start = ui->leftStart->text().toInt(&startOk, 10);
    const int end = ui->leftEnd->text().toInt(&endOk, 10);
    // Nothing is said about a wrong range: the fields stay as typed.
    if (!startOk || !endOk || start < 1 || end < start)
        return;
    // Typed 3 to 5 goes out as 2 and 4; equal start and end pass as a range of one line.
    emit alignLine(ui->rightOnTop->isChecked() ? 1 : 0, start - 1, end - 1);
    close();
}
