// A plug-in of a menu type the host does not know: counted, nothing more.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Hidden Sample");
    record->menuType = 5;
    logCall(QStringLiteral("identify"));
    return true;
}

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*)
{
    logCall(QStringLiteral("main"));
    return 0;
}
