// The dynamic part of the Tools menu, the plug-ins' menu entries and main
// entries, the plug-in manager and the plug-ins' docks.
#include "mainwindow/mwvellox.h"

#include "plugins/pluginfolder.h"
#include "plugins/pluginloader.h"
#include "plugins/vlxpluginmanager.h"
#include "ui_mwvellox.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>

namespace {

// Compared in full with the name a plug-in reports for itself, so it must match that text exactly.
const QString CONSOLE_PLUGIN_NAME = QStringLiteral("Tarnis Script");

} // namespace

// Fills the Tools menu once per window: the status bit makes later calls return at once. Loading
// runs from here through loadPluginLib and loadPluginProcs to onPlugFound, which makes the menu
// entry, calls the plug-in and files its record.
void MwVellox::slot_dynamicLoadToolMenu()
{
    if (m_funStatus & (1u << FUN_TOOL_MENU_LOADED))
        return;
    setFunBitStatus(FUN_TOOL_MENU_LOADED, true);

    connect(ui->actionPlugin_Manager, &QAction::triggered, this, &MwVellox::slot_pluginMgr, Qt::UniqueConnection);
    QAction* batchFind = ui->menuTools->addAction(tr("Batch Find"));
    connect(batchFind, &QAction::triggered, this, &MwVellox::slot_batchFind);
    // onPlugFound appends to this list, so it has to be empty before loading starts.
    pluginRecords.clear();
    loadPluginLib();
}

// Plug-in widgets are found by the object name "vlxplg", at any depth below the window.
void MwVellox::destroyAllPluginModule()
{
    const QList<QObject*> widgets = findChildren<QObject*>("vlxplg");
    // Out of the FTP dock at once: the rebuild that follows docks the plug-in's new widget.
    if (ftpDock && widgets.contains(ftpDock->widget())) {
        // deleteLater waits for the event loop, so without this the dock would still hold the old
        // widget when initFtpDockWin runs, and that method accepts a new widget only into an empty
        // dock.
        ftpDock->setWidget(nullptr);
        ftpDock->hide();
    }
    for (QObject* object : widgets)
        object->deleteLater();
}

void MwVellox::loadPluginLib()
{
    // No plug-in folder is a normal state: the menu stays empty and no message appears.
    const QFileInfo folder(pluginFolderPath());
    if (!folder.isDir())
        return;
    loadPluginProcs(folder.absoluteFilePath(), ui->menuPlugin);
}

void MwVellox::loadPluginProcs(const QString& folder, QMenu* menu)
{
    // loadProc gets two callbacks, one that takes a found plug-in into the menu and one that
    // reports a path that failed. The menu is passed through to the first of them.
    const int count = loadProc(
        folder, [this](vlx_proc_data& record, QMenu* into) { onPlugFound(record, into); }, menu,
        [this](const QString& path) { showPluginFailure(path); });
    if (count > 0)
        showMessage(tr("load plugin in dir %1 success, plugin num %2").arg(QFileInfo(folder).absoluteFilePath()).arg(count),
                    0);
}

void MwVellox::onPlugFound(vlx_proc_data& record, QMenu* menu)
{
    if (!menu)
        return;
    // The plug-in chooses its kind of entry: a submenu it can fill itself through rootMenu, or a
    // single action that carries the library path as its data. Any other value drops the plug-in,
    // which is then neither called nor recorded.
    if (record.menuType == PLUGIN_MENU_SUBMENU) {
        auto* submenu = new QMenu(record.name, menu);
        menu->addMenu(submenu);
        record.rootMenu = submenu;
    } else if (record.menuType == PLUGIN_MENU_ACTION) {
        auto* action = new QAction(record.name, menu);
        menu->addAction(action);
        action->setData(record.libPath);
        record.menuAction = action;
    } else {
        return;
    }
    // The menu fields must be set before this call, because the plug-in works on the record.
    // Appending comes after it, so the stored copy includes what the plug-in wrote there.
    sendParaToPlugin(record);
    pluginRecords.append(record);
}

void MwVellox::sendParaToPlugin(VLX_PROC_DATA& record)
{
    callPluginMain(record.libPath, &record);
}

void MwVellox::onPlugWork(bool)
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // The path comes from the action's data, set in onPlugFound. The null record tells this call
    // apart from the one made while loading.
    callPluginMain(action->data().toString(), nullptr);
}

// Resolves the library's VLX_PROC_MAIN and calls it with this window and the two host functions.
// The plug-in passes the window back with each callback, where it is checked against the live
// windows.
void MwVellox::callPluginMain(const QString& path, vlx_proc_data* record)
{
    QString reason;
    auto entry = reinterpret_cast<VlxProcMainFun>(resolvePluginEntry(path, "VLX_PROC_MAIN", &reason));
    if (!entry) {
        qWarning("Plug-in %s not run: %s", qUtf8Printable(path), qUtf8Printable(reason));
        showMessage(tr("plugin %1 load failed !").arg(path), 10000);
        return;
    }
    // The plug-in gets a copy of its own, so nothing it does to the string reaches the caller's
    // path.
    QString libPath = path;
    try {
        // The leading colons pick the free functions; without them the members of the same names
        // would be found.
        entry(this, libPath, VlxCurEditCallback(&::getCurEditView), VlxHostCmdCallback(&::pluginInvoke), record);
    } catch (...) {
        // The exception stops here, because it must not travel on through Qt's signal and event
        // handling.
        qWarning("Plug-in %s failed: its VLX_PROC_MAIN threw", qUtf8Printable(path));
        showPluginFailure(path);
    }
}

void MwVellox::showPluginFailure(const QString& path)
{
    showMessage(tr("plugin %1 load failed !").arg(path), 0);
    QApplication::beep();
}

void MwVellox::slot_pluginMgr()
{
    auto* manager = new VlxPluginManager(pluginRecords, this);
    manager->setAttribute(Qt::WA_DeleteOnClose);
    registerEscKeyShort(manager, true);
    manager->show();
    adjustWInPos(manager, 0);
}

// Docks the widget a plug-in supplies, creating the dock on first use. If the dock already holds a
// widget, that one is kept and the dock is merely shown.
void MwVellox::initFtpDockWin(QWidget* widget)
{
    auto dockFont = [](QWidget* target) {
        QFont font;
        if (target && font.fromString(s_appFont)) {
            // The widget is set by itself first, since loopSetWidgetFont covers just what lies
            // below it. An unreadable font description changes neither.
            target->setFont(font);
            loopSetWidgetFont(target, font);
        }
    };
    if (ftpDock) {
        // Emptied by a language switch: the plug-in's new widget takes the place.
        if (!ftpDock->widget() && widget) {
            dockFont(widget);
            ftpDock->setWidget(widget);
        }
        ftpDock->show();
        return;
    }
    ftpDock = new QDockWidget(tr("Vlx Ftp"), this);
    // QMainWindow recognises docks by object name when it saves and restores its layout, so this
    // name should stay stable.
    ftpDock->setObjectName(QStringLiteral("vlxFtpDock"));
    ftpDock->layout()->setContentsMargins(0, 0, 0, 0);
    ftpDock->layout()->setSpacing(0);
    ftpDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                         | QDockWidget::DockWidgetFloatable);
    ftpDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The font as it stands: one chosen in the options but not yet stored counts.
    dockFont(widget);
    ftpDock->setWidget(widget);
    addDockWidget(Qt::RightDockWidgetArea, ftpDock);
    ftpDock->show();
}

void MwVellox::showTarnisConsole()
{
    if (!m_isMainWindow) {
        showMessage(tr("Only the main window can show the Tarnis console"), 3000);
        return;
    }
    // One console at a time. The dock deletes itself on close, so opening another relies on this
    // pointer being null again by then.
    if (consoleDock)
        return;
    for (const vlx_proc_data& record : pluginRecords) {
        if (record.name != CONSOLE_PLUGIN_NAME)
            continue;
        QString reason;
        auto entry = reinterpret_cast<VlxTarnisConsoleFun>(resolvePluginEntry(record.libPath, "tarnisConsole", &reason));
        QWidget* console = nullptr;
        if (entry) {
            try {
                // The console is optional: a missing entry point, an exception or a null result
                // all leave the pointer null, and no dock is made.
                console = entry(this);
            } catch (...) {
                qWarning("Plug-in %s failed: its tarnisConsole threw", qUtf8Printable(record.libPath));
                showPluginFailure(record.libPath);
            }
        }
        if (console) {
            consoleDock = new QDockWidget(tr("Tarnis"), this);
            consoleDock->setObjectName(QStringLiteral("vlxTarnisDock"));
            consoleDock->setAttribute(Qt::WA_DeleteOnClose);
            consoleDock->layout()->setSpacing(0);
            // The dock has no close button, as the closable feature is left out. It goes away when
            // the console emits closeLibrary.
            consoleDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
            consoleDock->setAllowedAreas(Qt::BottomDockWidgetArea);
            consoleDock->setWidget(console);
            // The console is known here just as a QWidget, so its signal can be named only as text
            // and is looked up at run time.
            connect(console, SIGNAL(closeLibrary(int)), this, SLOT(on_closeLibrary(int)));
            addDockWidget(Qt::BottomDockWidgetArea, consoleDock);
            consoleDock->show();
        }
        // The search ends at the first plug-in with the right name, whether or not it delivered a
        // console.
        return;
    }
}

void MwVellox::on_closeLibrary(int)
{
    // Closing also deletes the dock, and with it the console widget inside.
    if (consoleDock)
        consoleDock->close();
}
