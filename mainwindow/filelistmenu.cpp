/*
 * Passes the list widget's row changes straight on as its own signal, so selecting another row
 * from code asks for that tab just as a click does.
 */
#include "mainwindow/filelistmenu.h"

#include "ui_filelistmenu.h"

FileListMenu::FileListMenu(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_FileListMenuClass)
{
    ui->setupUi(this);
    connect(ui->listWidget, &QListWidget::currentRowChanged, this, &FileListMenu::s_changeToItemFile);
}

FileListMenu::~FileListMenu() = default;

void FileListMenu::addItems(const QStringList& texts)
{
    ui->listWidget->addItems(texts);
}

void FileListMenu::setCurrentRow(int row)
{
    ui->listWidget->setCurrentRow(row);
}
