/*
 * Lists the paths as rows of a tree in a window of its own; one button closes it, the other only
 * emits s_nomore and leaves the reaction to the receiver.
 */
#include "find/findcodeerrfile.h"

#include "ui_findcodeerrfile.h"

FindCodeErrFile::FindCodeErrFile(QWidget* parent, QStringList& paths)
    : QWidget(parent, Qt::Window)
    , ui(new Ui_FindCodeErrFileClass)
{
    ui->setupUi(this);
    QList<QTreeWidgetItem*> items;
    for (const QString& path : paths)
        items.append(new QTreeWidgetItem(QStringList{path}));
    // The tree takes ownership of the items.
    ui->treeWidget->addTopLevelItems(items);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &FindCodeErrFile::on_nomore);
}

FindCodeErrFile::~FindCodeErrFile() = default;

void FindCodeErrFile::on_nomore()
{
    emit s_nomore();
}
