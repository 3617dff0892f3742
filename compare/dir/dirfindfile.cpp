/*
 * Turns Return in the name field and the next and previous buttons into one signal, which request
 * builds from the widgets as they stand at that moment. No search state is kept here, so each
 * press sends the full criteria again.
 */
#include "compare/dir/dirfindfile.h"

#include "ui_dirfindfile.h"

DirFindFile::DirFindFile(int side, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_DirFindFile)
{
    ui->setupUi(this);
    if (side == 0)
        ui->findLeftRadioButton->setChecked(true);
    else if (side == 1)
        ui->findRightRadioButton->setChecked(true);
    connect(ui->fileNameLineEdit, &QLineEdit::returnPressed, this, &DirFindFile::slot_findNext);
    connect(ui->pushNextButton, &QPushButton::clicked, this, &DirFindFile::slot_findNext);
    connect(ui->pushPrevButton, &QPushButton::clicked, this, &DirFindFile::slot_findPrev);
    // Closing only hides the bar, so the name and flags are still there when it is shown again.
    connect(ui->pushCloseButton, &QPushButton::clicked, this, &QWidget::hide);
}

DirFindFile::~DirFindFile()
{
    delete ui;
}

void DirFindFile::getForce()
{
    ui->fileNameLineEdit->setFocus();
    ui->fileNameLineEdit->selectAll();
}

// The name is trimmed but not tested, so an empty one is sent too.
void DirFindFile::request(int prevOrNext)
{
    emit signFindFile(ui->findLeftRadioButton->isChecked() ? 0 : 1, prevOrNext, ui->fileNameLineEdit->text().trimmed(),
                      ui->caseSensitiveCheckBox->isChecked(), ui->wholeWordCheckBox->isChecked());
}

void DirFindFile::slot_findNext()
{
    request(1);
}

void DirFindFile::slot_findPrev()
{
    request(0);
}
