// One entry in the Plugin menu; choosing it opens a new document and writes
// a line into it through the host callbacks.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

#include <QAction>
#include <QVariant>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Menu Action Sample");
    record->version = QStringLiteral("1.0");
    record->menuType = PLUGIN_MENU_ACTION;
    logCall(QStringLiteral("identify"));
    return true;
}

extern "C" int VLX_PROC_MAIN(QWidget* window, QString&, VlxCurEditCallback curEdit, VlxHostCmdCallback hostCmd,
                             vlx_proc_data* record)
{
    if (record) {
        logCall(QStringLiteral("main"));
        // The host calls again, without a record, each time the entry is chosen.
        QObject::connect(record->menuAction, SIGNAL(triggered(bool)), window, SLOT(onPlugWork(bool)));
        return 0;
    }
    QVariant name;
    hostCmd(window, HOST_CMD_NEW_FILE, &name);
    if (QsciScintilla* editor = curEdit(window))
        editor->setText(QStringLiteral("Written by the menu action sample into %1.\n").arg(name.toString()));
    logCall(QStringLiteral("run ") + name.toString());
    return 0;
}
