// Dock windows of a main window: folders, open files and find results.
#include "mainwindow/mwvellox.h"

#include "mainwindow/dirlistview.h"

#include <QDockWidget>

void MwVellox::initDirListDockWin()
{
    if (!m_dockDirListWin) {
        m_dockDirListWin = new QDockWidget(tr("Dir List"), this);
        m_dockDirListWin->setObjectName("dirListDock");
        m_dirListView = new DirListView(m_dockDirListWin);
        m_dirListView->setVelloxWin(this);
        m_dockDirListWin->setWidget(m_dirListView);
        addDockWidget(Qt::LeftDockWidgetArea, m_dockDirListWin);
    }
    m_dockDirListWin->show();
}

void MwVellox::on_dirListView(bool checked)
{
    if (checked)
        initDirListDockWin();
    else if (m_dockDirListWin)
        m_dockDirListWin->hide();
}

void MwVellox::initFileListDockWin()
{
}

void MwVellox::slot_fileListView(bool)
{
}

void MwVellox::on_showFileList()
{
}

void MwVellox::slot_searchResultShow()
{
}
