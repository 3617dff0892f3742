// Its main entry throws.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

#include <stdexcept>

// Identifies itself normally as an action plug-in, then logs and throws a std::runtime_error from
// main, so the failure comes only after identification has succeeded.
extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Throwing Main Sample");
    record->menuType = PLUGIN_MENU_ACTION;
    logCall(QStringLiteral("identify"));
    return true;
}

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*)
{
    logCall(QStringLiteral("main"));
    throw std::runtime_error("main entry of the throwing sample");
}
