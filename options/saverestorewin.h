#pragma once
// The "Save And Restore" page: what a closing window keeps (the session,
// the folders of the folder dock), the save question, the list of recent
// files, notices of outside changes and periodic autosave; shown from the
// option statics and stored when the page goes. Its buttons open the
// temporary folder and export or import the whole settings folder at once.
#include <QWidget>
#include <memory>

class Ui_SaveRestoreWinClass;

class SaveRestoreWin : public QWidget {
    Q_OBJECT
public:
    explicit SaveRestoreWin(QWidget* parent = nullptr);
    ~SaveRestoreWin() override;

    // The main window told of the changes; null for none.
    void setVelloxWin(QWidget* mainWindow);
    // Stores the options; the destructor calls it.
    void save();
    // Styles of the main window's documents read again after an import.
    void refreshImportSet();

    // The folder of the settings files, vlxsets.ini among them.
    static QString settingsFolder();

public slots:
    void on_openTempDir();
    void on_import();
    void on_export();
    void on_addVlxToRightMenu();

private:
    // The folder chosen for an export or import; empty when none was.
    QString chooseFolder();

    std::unique_ptr<Ui_SaveRestoreWinClass> ui;
    QWidget* m_mainWin = nullptr;
};
