// The dynamic part of the Tools menu and the plug-in menus.
#include "mainwindow/mwvellox.h"

#include "ui_mwvellox.h"

void MwVellox::slot_dynamicLoadToolMenu()
{
    if (m_funStatus & (1u << FUN_TOOL_MENU_LOADED))
        return;
    setFunBitStatus(FUN_TOOL_MENU_LOADED, true);

    connect(ui->actionPlugin_Manager, &QAction::triggered, this, &MwVellox::slot_pluginMgr, Qt::UniqueConnection);
    QAction* batchFind = ui->menuTools->addAction(tr("Batch Find"));
    connect(batchFind, &QAction::triggered, this, &MwVellox::slot_batchFind);
    loadPluginLib();
}

void MwVellox::destroyAllPluginModule()
{
    for (QObject* object : findChildren<QObject*>("vlxplg"))
        object->deleteLater();
}

void MwVellox::loadPluginLib()
{
}

void MwVellox::slot_pluginMgr()
{
}
