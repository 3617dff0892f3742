// Tab switching and the tab bar's clicks.
#include "mainwindow/mwvellox.h"

#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

void MwVellox::slot_tabCurrentChanged(int index)
{
    if (!m_isReadyTabHandle)
        return;
    if (QWidget* page = ui->editTabWidget->widget(index))
        fileListSetCurItem(page->property("filePath").toString(), page);
}

void MwVellox::slot_tabBarClicked(int)
{
}
