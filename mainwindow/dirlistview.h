#pragma once
// The folder dock: opened folders as the roots of a tree, each folder listed
// the first time it is expanded, one level at a time (sub-folders first,
// then files). The listing gives the event loop turns while it fills the
// tree; whatever removes items meanwhile goes through removeItem, which stops
// a listing whose item goes away, and a close of the window waits while the
// view is busy (a running listing is cancelled and rolled back first).
#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <memory>

class MwVellox;
class QTreeWidgetItem;
class Ui_DirListViewClass;

class DirListView : public QWidget {
    Q_OBJECT
public:
    explicit DirListView(QWidget* parent = nullptr);
    ~DirListView() override;

    void setVelloxWin(QWidget* window);
    QTreeWidgetItem* openDir(QString& path, int index, bool expand);
    void restoreLastOpenDir(QStringList& paths);
    void saveCurrentOpenDir();
    QString getCurrentSelectDirPath();
    void openFileDir(QString& filePath);
    // False when the item, or this view, went away during the listing.
    bool loadChildItem(QTreeWidgetItem* item);
    int findItem(QTreeWidgetItem* start, QString& path, QTreeWidgetItem*& found);
    void restoreLastItem(QTreeWidgetItem* folder, QStringList& names);
    void closeDir(QTreeWidgetItem* item);

public slots:
    void on_openDir();
    void on_ShowPopMenu(const QPoint& pos);
    void on_itemDoubleClicked(QTreeWidgetItem* item, int column);
    void on_expandItem(QTreeWidgetItem* item);
    void on_reloadSelDir(QTreeWidgetItem* item);
    void on_itemClick(QTreeWidgetItem* item, int column);
    void on_deleteSelFile(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fill { Done, Cancelled, ItemGone, ViewGone };

    Fill fillFolder(QTreeWidgetItem* item, const QString& path);
    QTreeWidgetItem* newItem(int type, const QString& name, const QString& path) const;
    void removeItem(QTreeWidgetItem* item);
    void refuseBusy();
    void showMessage(const QString& text);

    std::unique_ptr<Ui_DirListViewClass> ui;
    MwVellox* m_mainWindow = nullptr;
    bool m_isBusy = false;
    // The folder item being filled; null when none is, or when it was removed.
    QTreeWidgetItem* m_listingItem = nullptr;
    bool m_cancelListing = false;
    QIcon m_dirIcon;
    QIcon m_fileIcon;
};
