/*
 * Turns the find bar's two buttons into one signal with a direction and the trimmed text; the
 * searching is left to the receiver.
 */
#include "compare/panes/textfind.h"

#include "ui_textfind.h"

TextFind::TextFind(int, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_TextFind)
{
    ui->setupUi(this);
    connect(ui->pushPrevButton, &QPushButton::clicked, this, &TextFind::slot_findPrev);
    connect(ui->pushNextButton, &QPushButton::clicked, this, &TextFind::slot_findNext);
    connect(ui->pushCloseButton, &QPushButton::clicked, this, &QWidget::hide);
}

// Defined here because unique_ptr needs the complete Ui_TextFind to delete it.
TextFind::~TextFind() = default;

void TextFind::slot_findPrev()
{
    emit signFindFile(0, ui->textLineEdit->text().trimmed());
}

void TextFind::slot_findNext()
{
    emit signFindFile(1, ui->textLineEdit->text().trimmed());
}
