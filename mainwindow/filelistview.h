#pragma once
// The open-files dock: one row per open document of a main window, the file
// name shown, the path as tooltip and the document's widget stored in the
// row. The window keeps it in step as documents open, are renamed and close.
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class QListWidgetItem;
class Ui_FileListViewClass;

struct FileListItemData {
    QWidget* editor;        // the tab's widget, not owned
    QListWidgetItem* item;  // owned by the list widget
    QString filePath;       // for an untitled document its name
};

class FileListView : public QWidget {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);
    ~FileListView() override;

    void setVelloxWin(QWidget* window);
    QString addFileItem(QString& path, QWidget* widget, bool select);
    void delFileItem(QString& path, QWidget* widget);
    void delFileItem(QListWidgetItem* item);
    void editChangeName(QWidget* widget, QString oldPath, QString newPath);
    void setCurItem(QString path, QWidget* widget);
    void closeItemFile(QString path);

signals:
    void itemDoubleClicked(QListWidgetItem* item);

public slots:
    void slot_ShowPopMenu(const QPoint& pos);

private:
    // The first record with the path, of any widget or of that widget.
    int findRecord(const QString& path, bool anyWidget, QWidget* widget = nullptr) const;

    std::unique_ptr<Ui_FileListViewClass> ui;
    QWidget* m_mainWindow = nullptr;
    QList<FileListItemData> m_records;
};
