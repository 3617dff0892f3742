// Identifies itself but has no main entry.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("No Main Sample");
    record->version = QStringLiteral("0.1");
    record->menuType = PLUGIN_MENU_ACTION;
    logCall(QStringLiteral("identify"));
    return true;
}
