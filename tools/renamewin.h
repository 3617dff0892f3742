#pragma once
// The batch rename window: renames the files of a folder, and of the folders
// below it when asked, by a prefix, a suffix, their case or their extension.
// A rename never replaces a file; one that would is counted as failed.
#include <QWidget>
#include <memory>

class Ui_ReNameWin;

class ReNameWin : public QWidget {
    Q_OBJECT
public:
    explicit ReNameWin(QWidget* parent = nullptr);
    ~ReNameWin() override;

public slots:
    void slot_selectDir();
    // Enables the field of option 1 to 4 (add or delete a prefix or a suffix).
    void slot_renameOptionsChange(int option, bool enabled);
    void slot_userDefineExt();
    void slot_startRename();

private:
    void changeFileName();
    void changeFileExt();
    bool refuseText(const QString& text);
    // Walks the folder, renaming each file to what newName gives (empty: left
    // alone, counted or not as counts says); then the closing notice.
    void renameAll(const std::function<QString(const QString& name, bool* counts)>& newName);

    std::unique_ptr<Ui_ReNameWin> ui;
    int m_addedExtensions = 0;
};
