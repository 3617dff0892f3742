// A panel of its own, "vlxplg", put into the window's FTP dock through the
// host commands, which it also asks whether the window is the main one.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Host Commands Sample");
    record->version = QStringLiteral("3.1");
    record->menuType = PLUGIN_MENU_ACTION;
    logCall(QStringLiteral("identify"));
    return true;
}

extern "C" int VLX_PROC_MAIN(QWidget* window, QString&, VlxCurEditCallback, VlxHostCmdCallback hostCmd,
                             vlx_proc_data* record)
{
    if (!record)
        return 0;
    auto* panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("vlxplg"));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("Host commands sample"), panel));
    const bool isMain = hostCmd(window, HOST_CMD_IS_MAIN_WINDOW, window);
    const bool docked = hostCmd(window, HOST_CMD_INIT_FTP_DOCK, panel);
    int shown = 0;
    hostCmd(window, HOST_CMD_SHOW_FTP_DOCK, &shown);
    logCall(QStringLiteral("main main-window=%1 docked=%2 shown=%3").arg(isMain).arg(docked).arg(shown));
    return 0;
}
