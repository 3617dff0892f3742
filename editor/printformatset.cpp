/*
 * Shows the print options and reads the choices straight from the widgets when asked.
 */
#include "editor/printformatset.h"

#include "ui_printformatset.h"

PrintFormatSet::PrintFormatSet(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_PrintFormatSetClass>())
{
    ui->setupUi(this);
}

// Defined here, where the form class is complete, as unique_ptr needs.
PrintFormatSet::~PrintFormatSet() = default;

void PrintFormatSet::getFormat(bool& showLineNumbers, int& colourMode)
{
    showLineNumbers = ui->lineNumCb->isChecked();
    colourMode = ui->blackOnWhiteMode->isChecked() ? 0 : 1;
}
