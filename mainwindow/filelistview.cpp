/*
 * Keeps records beside the visible rows, tying a document's widget to its row and path. Removing,
 * renaming and selecting look a record up by path and widget together, so callers must pass the
 * pair the document was added with. A rename is a removal followed by an addition. Closing from
 * the context menu is handed to the window set through setVelloxWin, and without one it does
 * nothing.
 */
#include "mainwindow/filelistview.h"

#include "app/widgethelpers.h"
#include "mainwindow/mwvellox.h"
#include "ui_filelistview.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>

FileListView::FileListView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_FileListViewClass)
{
    ui->setupUi(this);
    connect(ui->filelistWidget, &QListWidget::itemDoubleClicked, this, &FileListView::itemDoubleClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &FileListView::slot_ShowPopMenu);
}

FileListView::~FileListView() = default;

void FileListView::setVelloxWin(QWidget* window)
{
    m_mainWindow = window;
}

int FileListView::findRecord(const QString& path, bool anyWidget, QWidget* widget) const
{
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].filePath == path && (anyWidget || m_records[i].editor == widget))
            return i;
    return -1;
}

QString FileListView::addFileItem(QString& path, QWidget* widget, bool select)
{
    // A file document whose path is already listed is refused, and so is a widget listed first
    // under that path; the path comes back unchanged either way.
    const int first = findRecord(path, true);
    // Only untitled documents of the same name may share a path.
    if (first != -1 && (getFileNewIndexProperty(widget) == -1 || m_records[first].editor == widget))
        return path;

    auto* item = new QListWidgetItem(QFileInfo(path).fileName());
    item->setToolTip(path);
    ui->filelistWidget->addItem(item);
    if (select)
        ui->filelistWidget->setCurrentItem(item);
    // The widget's address is stored as an integer, and delFileItem(item) turns it back into the
    // pointer that findRecord compares.
    item->setData(Qt::UserRole, quint64(quintptr(widget)));
    m_records.append({widget, item, path});
    return path;
}

void FileListView::delFileItem(QString& path, QWidget* widget)
{
    const int index = findRecord(path, false, widget);
    if (index == -1)
        return;
    m_records.removeAt(index);
    // MatchFixedString ignores case, and files in different folders can share a name, so the
    // tooltip with the full path decides among the matches.
    const QList<QListWidgetItem*> rows =
        ui->filelistWidget->findItems(QFileInfo(path).fileName(), Qt::MatchFixedString);
    for (QListWidgetItem* row : rows) {
        if (row->toolTip() == path) {
            delete row;
            break;
        }
    }
}

void FileListView::delFileItem(QListWidgetItem* item)
{
    if (!item)
        return;
    QString path = item->toolTip();
    auto* widget = reinterpret_cast<QWidget*>(quintptr(item->data(Qt::UserRole).toULongLong()));
    delFileItem(path, widget);
}

void FileListView::editChangeName(QWidget* widget, QString oldPath, QString newPath)
{
    if (oldPath == newPath || findRecord(oldPath, false, widget) == -1)
        return;
    delFileItem(oldPath, widget);
    addFileItem(newPath, widget, true);
}

void FileListView::setCurItem(QString path, QWidget* widget)
{
    const int index = findRecord(path, false, widget);
    if (index != -1)
        ui->filelistWidget->setCurrentItem(m_records[index].item);
}

void FileListView::closeItemFile(QString path)
{
    const int index = findRecord(path, true);
    auto* window = qobject_cast<MwVellox*>(m_mainWindow);
    if (index != -1 && window)
        window->closeFileByEditWidget(m_records[index].editor);
}

void FileListView::slot_ShowPopMenu(const QPoint& pos)
{
    QListWidget* list = ui->filelistWidget;
    // The position is relative to this widget, while itemAt expects coordinates of the list's
    // viewport.
    QListWidgetItem* item = list->itemAt(list->viewport()->mapFrom(this, pos));
    if (!item)
        return;
    const QString path = item->toolTip();
    auto* menu = new QMenu(this);
    menu->setObjectName("vx_frmenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* show = menu->addAction(tr("Show File in Explorer"), this, [path] { showFileInExplorer(path); });
    show->setEnabled(!item->text().isEmpty());
    // The action holds its own copy of the path because closing the file can delete the row it was
    // read from.
    menu->addAction(tr("Close File"), this, [this, path] { closeItemFile(path); });
    menu->exec(QCursor::pos());
}
