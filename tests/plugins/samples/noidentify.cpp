// A main entry without the identify entry.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*)
{
    logCall(QStringLiteral("main"));
    return 0;
}
