#pragma once
// The plug-in manager: the plug-ins loaded into a main window, and the
// catalogue of available ones read from "pluginlist.json" in the plugin
// folder, searched by name. It installs and downloads nothing.
#include "plugins/plugincatalogue.h"
#include "plugins/vlxplugininterface.h"

#include <QList>
#include <QMainWindow>
#include <memory>

class QMenu;
class QTreeWidgetItem;
class Ui_VlxPluginManagerClass;

class VlxPluginManager : public QMainWindow {
    Q_OBJECT
public:
    explicit VlxPluginManager(const QList<vlx_proc_data>& records, QWidget* parent = nullptr);
    ~VlxPluginManager() override;

    // True when the bytes were a catalogue for this build and were listed.
    bool getPluginListByJsonFile(const QByteArray& bytes);
    void init(const QList<vlx_proc_data>& records);
    // Sorts the entries by name and lists them; an empty list leaves the tree as it is.
    void initTables(QList<OnePluginMsgSt_>& entries);

signals:
    void s_sendCmd(int command, void* argument);

private slots:
    void on_itemChanged(QTreeWidgetItem* item, int column);
    void on_itemClicked(QTreeWidgetItem* item, int column);
    void on_search();
    void on_openPluginDir();
    void on_refresh();

private:
    void readCatalogueFile();

    std::unique_ptr<Ui_VlxPluginManagerClass> ui;
    QList<OnePluginMsgSt_> catalogue;
    QString lastSearchText;
    int searchPos = 0;
    QList<QTreeWidgetItem*> foundItems;
    QMenu* copyMenu = nullptr;
};
