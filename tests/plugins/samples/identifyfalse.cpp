// Says it is no plug-in.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Identify False Sample");
    logCall(QStringLiteral("identify"));
    // The record is filled in all the same; only this value says no.
    return false;
}

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*)
{
    // A line here would reveal a call made despite the refusal.
    logCall(QStringLiteral("main"));
    return 0;
}
