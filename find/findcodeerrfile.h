#pragma once
// The list of files a find in folders skipped because their encoding was
// not recognised, with "No More" to search such files from now on.
#include <QStringList>
#include <QWidget>
#include <memory>

class Ui_FindCodeErrFileClass;

class FindCodeErrFile : public QWidget {
    Q_OBJECT
public:
    FindCodeErrFile(QWidget* parent, QStringList& paths);
    ~FindCodeErrFile() override;

signals:
    void s_nomore();

private slots:
    void on_nomore();

private:
    std::unique_ptr<Ui_FindCodeErrFileClass> ui;
};
