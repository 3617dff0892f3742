// Its identify entry throws.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

// Logs identify, then throws an int rather than a std::exception, so the record is never filled.
extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data*)
{
    logCall(QStringLiteral("identify"));
    throw 42;
}

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*)
{
    logCall(QStringLiteral("main"));
    return 0;
}
