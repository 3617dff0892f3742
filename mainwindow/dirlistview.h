#pragma once
// Folder dock content (minimal): the folders opened beside the tabs.
#include <QStringList>
#include <QWidget>

class MwVellox;
class QTreeWidget;
class QTreeWidgetItem;

class DirListView : public QWidget {
    Q_OBJECT
public:
    explicit DirListView(QWidget* parent);

    void setVelloxWin(QWidget* window);
    QTreeWidgetItem* openDir(QString& path, int index, bool expand);
    void restoreLastOpenDir(QStringList& paths);
    void saveCurrentOpenDir();

private:
    MwVellox* m_mainWindow = nullptr;
    QTreeWidget* m_tree;
};
