#pragma once
// The editor of the configurable part of the editing view's right-click
// menu: items and separator lines in the user's order, stored as item ids
// joined by ":" ("menudef") when Ok is pressed.
#include <QDialog>
#include <QVector>
#include <memory>

class Ui_UserDefineMenuClass;

class UserDefineMenu : public QDialog {
    Q_OBJECT
public:
    explicit UserDefineMenu(QWidget* parent = nullptr);
    ~UserDefineMenu() override;

    // Fills both lists, the chosen one from the stored order.
    void init();
    // Appends the item of id to the chosen ones; ids without an item add nothing.
    void addItem(int id);

    // What the menu shows when nothing is stored.
    static const char* const DEFAULT_ORDER;

public slots:
    void on_add();
    void on_del();
    void on_up();
    void on_down();
    void on_ok();
    void on_reset();

private:
    // Appends every part of order that reads as an id from 0 to 17.
    void addOrder(const QString& order);
    void moveCurrent(int by);

    std::unique_ptr<Ui_UserDefineMenuClass> ui;
    // Entry i is the id of row i of the chosen list.
    QVector<int> m_ids;
};
