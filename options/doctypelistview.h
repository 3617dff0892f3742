#pragma once
// The "File Correlation" page: which extensions count as supported text, in
// eleven named groups. Moves edit the file-type tables at once, so every
// later check sees them; the group table is stored when the page goes after
// a change. Custom extensions waiting in the right-hand list are not kept.
#include <QStringList>
#include <QWidget>
#include <memory>

class QListWidgetItem;
class QMenu;
class Ui_DocTypeListView;

class DocTypeListView : public QWidget {
    Q_OBJECT
public:
    explicit DocTypeListView(QWidget* parent = nullptr);
    ~DocTypeListView() override;

    // Stores the group table when it changed.
    void save();

    // The group names, by row.
    static QStringList s_supportFileExt;

public slots:
    void slot_curRowChanged(int row);
    void slot_customContextMenuRequested(const QPoint& pos);
    void slot_addCustomType();
    void slot_add();
    void slot_sub();
    void slot_customListItemClicked(QListWidgetItem* item);
    void slot_typListItemClicked(QListWidgetItem* item);

private:
    std::unique_ptr<Ui_DocTypeListView> ui;
    QMenu* m_menu;
    bool m_changed = false;
};
