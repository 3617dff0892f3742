/*
 * Shows the compare rule it is constructed with and, on apply, reads the controls back, emits them
 * in one sign_cmpModeChange signal and closes, while the other button closes without a signal.
 */
#include "compare/text/filecmprulewin.h"

#include "ui_filecmprulewin.h"

namespace {
constexpr int kLevels[] = {50, 70, 90};  // the items of the match-rate box
}

FileCmpRuleWin::FileCmpRuleWin(int mode, bool blankLinesMatch, int matchLevel, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_FileCmpRuleWin)
{
    ui->setupUi(this);
    if (mode == 1)
        ui->radioButtonIgnoreBackWhite->setChecked(true);
    else if (mode == 2)
        ui->radioButtonIgnoreAllWhite->setChecked(true);
    else if (mode == 0)
        ui->radioButtonDefault->setChecked(true);
    ui->checkBoxBlankMatch->setChecked(blankLinesMatch);
    // A level of 70 selects item 1 and 90 item 2; 50 and any unknown level select item 0.
    ui->comboBoxEqualRato->setCurrentIndex(matchLevel == 70 ? 1 : matchLevel == 90 ? 2 : 0);
    connect(ui->pushButton, &QPushButton::clicked, this, &FileCmpRuleWin::slot_apply);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QWidget::close);
}

FileCmpRuleWin::~FileCmpRuleWin() = default;

void FileCmpRuleWin::slot_apply()
{
    const int mode = ui->radioButtonDefault->isChecked()           ? 0
                     : ui->radioButtonIgnoreBackWhite->isChecked() ? 1
                     : ui->radioButtonIgnoreAllWhite->isChecked()  ? 2
                                                                   : 0;
    const int index = ui->comboBoxEqualRato->currentIndex();
    // With no item selected the index is -1, which would read outside kLevels, so everything but 1
    // and 2 gives 50.
    const int level = index == 1 || index == 2 ? kLevels[index] : kLevels[0];
    emit sign_cmpModeChange(mode, ui->checkBoxBlankMatch->isChecked(), level);
    close();
}
