/*
 * Fills the preview's text box with a fixed notice, whatever is passed in.
 */
#include "editor/markdownview.h"

#include "ui_markdownview.h"

MarkdownView::MarkdownView(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui_MarkdownViewClass>())
{
    ui->setupUi(this);
}

// Defaulted here, where unique_ptr sees the complete form class it deletes.
MarkdownView::~MarkdownView() = default;

void MarkdownView::viewMarkdown(QString&, int)
{
    ui->textEdit->setPlainText(
        tr("NOTE: Current Qt version is lower than 5.14, so you can't preview Markdown for the time being.\n"));
}
