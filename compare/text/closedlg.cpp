/*
 * Ends the dialog with a result code for the button pressed; saving is left to the caller of
 * exec().
 */
#include "compare/text/closedlg.h"

#include "ui_closedlg.h"

closeDlg::closeDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_closeDlg)
{
    ui->setupUi(this);
    connect(ui->saveBt, &QPushButton::clicked, this, &closeDlg::save);
    connect(ui->discardBt, &QPushButton::clicked, this, &closeDlg::discard);
    connect(ui->cancelBt, &QPushButton::clicked, this, &closeDlg::cancel);
}

closeDlg::~closeDlg() = default;

void closeDlg::save()
{
    const bool left = ui->leftBox->isChecked();
    const bool right = ui->rightBox->isChecked();
    // Both boxes are tested first, otherwise two ticks would end as SAVE_LEFT and lose the right
    // half.
    done(left && right ? SAVE_BOTH : left ? SAVE_LEFT : right ? SAVE_RIGHT : SAVE_NONE);
}

void closeDlg::discard()
{
    done(DISCARD);
}

void closeDlg::cancel()
{
    done(CANCEL);
}
