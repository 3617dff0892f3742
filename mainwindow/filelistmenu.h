#pragma once
// Plain list of tab titles that a main window pops up from its tab-list
// button; every change of the current row asks for that tab.
#include <QStringList>
#include <QWidget>
#include <memory>

class Ui_FileListMenuClass;

class FileListMenu : public QWidget {
    Q_OBJECT
public:
    explicit FileListMenu(QWidget* parent = nullptr);
    ~FileListMenu() override;

    void addItems(const QStringList& texts);
    void setCurrentRow(int row);

signals:
    void s_changeToItemFile(int row);

private:
    std::unique_ptr<Ui_FileListMenuClass> ui;
};
