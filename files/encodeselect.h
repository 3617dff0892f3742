#pragma once
// Lets the user pick one of twelve encodings. exec() gives the chosen
// CODE_ID + 1 (every choice is 1 or more), -1 after Cancel or OK without a
// current row, 0 when the window was closed otherwise.
#include <QDialog>
#include <QList>
#include <memory>

class QTreeWidgetItem;
class Ui_EncodeSelectClass;

class EncodeSelect : public QDialog {
    Q_OBJECT
public:
    explicit EncodeSelect(QWidget* parent = nullptr, int code = -1);
    ~EncodeSelect() override;

private slots:
    void on_ok();
    void on_cancel();
    void on_itemDoubleClick(QTreeWidgetItem* item, int column);

private:
    void initEncodeList();

    std::unique_ptr<Ui_EncodeSelectClass> ui;
    QList<QTreeWidgetItem*> m_items;
};
