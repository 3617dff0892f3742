/*
 * Shows a list of paths as rows that the buttons can move or delete. The caller's list is held by
 * reference and must outlive the dialog, since the destructor copies the rows back into it.
 */
#include "mainwindow/favoritesfileview.h"

#include "ui_favoritesfileview.h"

#include <QStyle>

FavoritesFileView::FavoritesFileView(QWidget* parent, QStringList& list)
    : QDialog(parent)
    , ui(new Ui_FavoritesFileViewClass)
    , m_list(list)
{
    ui->setupUi(this);
    ui->upBt->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->downBt->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui->listWidget->addItems(list);
    connect(ui->upBt, &QPushButton::clicked, this, &FavoritesFileView::on_up);
    connect(ui->downBt, &QPushButton::clicked, this, &FavoritesFileView::on_down);
    connect(ui->pushButton, &QPushButton::clicked, this, &FavoritesFileView::on_delete);
}

// Runs before the base class deletes the child widgets, so the rows can still be read.
FavoritesFileView::~FavoritesFileView()
{
    if (!m_changed)
        return;
    m_list.clear();
    for (int row = 0; row < ui->listWidget->count(); ++row)
        m_list.append(ui->listWidget->item(row)->text());
}

void FavoritesFileView::moveCurrent(int by)
{
    QListWidget* rows = ui->listWidget;
    const int row = rows->currentRow();
    if (!rows->currentItem() || row + by < 0 || row + by >= rows->count())
        return;
    // Taking the row out first makes row + by the final position: moving A in A, B, C by 1 leaves
    // B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem* item = rows->takeItem(row);
    rows->insertItem(row + by, item);
    rows->setCurrentItem(item);
    m_changed = true;
}

void FavoritesFileView::on_up()
{
    moveCurrent(-1);
}

void FavoritesFileView::on_down()
{
    moveCurrent(1);
}

void FavoritesFileView::on_delete()
{
    QListWidget* rows = ui->listWidget;
    const int row = rows->currentRow();
    if (row < 0 || row >= rows->count())
        return;
    delete rows->takeItem(row);
    m_changed = true;
}
