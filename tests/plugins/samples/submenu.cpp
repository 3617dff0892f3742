// A submenu of its own in the Plugin menu, filled by its main entry.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

#include <QMenu>

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Submenu Sample");
    record->version = QStringLiteral("2.0");
    record->menuType = PLUGIN_MENU_SUBMENU;
    logCall(QStringLiteral("identify"));
    return true;
}

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data* record)
{
    logCall(QStringLiteral("main"));
    if (record && record->rootMenu) {
        record->rootMenu->addAction(QStringLiteral("First Step"));
        record->rootMenu->addAction(QStringLiteral("Second Step"));
    }
    return 0;
}
