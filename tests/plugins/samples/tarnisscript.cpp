// The script plug-in: a console widget through the entry tarnisConsole.
#include "plugins/vlxplugininterface.h"
#include "samplelog.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Answers the host's identify call with a name and an action menu type, and does nothing in its
// main entry beyond logging. The console widget is made only when tarnisConsole is called, as a
// child of the window passed in. It offers closeLibrary(int) as the signal by which it can ask to
// be closed.
class SampleConsole : public QWidget {
    Q_OBJECT
public:
    explicit SampleConsole(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("sampleConsole"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Tarnis console sample"), this));
    }

signals:
    void closeLibrary(int reason);
};

} // namespace

extern "C" bool VLX_PROC_IDENTIFY(vlx_proc_data* record)
{
    record->name = QStringLiteral("Tarnis Script");
    record->menuType = PLUGIN_MENU_ACTION;
    logCall(QStringLiteral("identify"));
    return true;
}

extern "C" int VLX_PROC_MAIN(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*)
{
    logCall(QStringLiteral("main"));
    return 0;
}

extern "C" QWidget* tarnisConsole(QWidget* window)
{
    logCall(QStringLiteral("console"));
    return new SampleConsole(window);
}

#include "tarnisscript.moc"
