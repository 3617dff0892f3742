#include "mainwindow/dirlistview.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "mainwindow/mwvellox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

DirListView::DirListView(QWidget* parent)
    : QWidget(parent)
    , m_tree(new QTreeWidget(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree, 0, 0);
    m_tree->setHeaderHidden(true);
}

void DirListView::setVelloxWin(QWidget* window)
{
    m_mainWindow = qobject_cast<MwVellox*>(window);
}

QTreeWidgetItem* DirListView::openDir(QString& path, int index, bool)
{
    getRegularFilePath(path);
    auto* item = new QTreeWidgetItem(1001);
    QString name = QFileInfo(path).fileName();
    item->setText(0, name.isEmpty() ? path : name);
    item->setToolTip(0, path);
    if (index < 0 || index > m_tree->topLevelItemCount())
        m_tree->addTopLevelItem(item);
    else
        m_tree->insertTopLevelItem(index, item);
    return item;
}

void DirListView::restoreLastOpenDir(QStringList& paths)
{
    for (QString path : paths)
        openDir(path, -1, false);
}

void DirListView::saveCurrentOpenDir()
{
    QStringList paths;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        paths << m_tree->topLevelItem(i)->toolTip(0);
    VlxSetting::updataKeyValueStringListFromDelay(RSDIRHL_KEY, paths);
}
