#pragma once
// A window that makes the program the handler of chosen file extensions and
// keeps the list of those it made ("vellox/fileAss"). Rows are marked to be
// added or deleted and take effect at Apply; the list changes when the
// window closes after an Apply that did something. Nothing opens it yet.
#include <QWidget>
#include <memory>

class FileAssociation;
class QCloseEvent;
class Ui_VlxFileAssociationClass;

class VlxFileAssociation : public QWidget {
    Q_OBJECT
public:
    // association: the desktop's side; null for the freedesktop.org one.
    explicit VlxFileAssociation(QWidget* parent = nullptr, std::unique_ptr<FileAssociation> association = {});
    ~VlxFileAssociation() override;

    // One row per extension of the list.
    void loadSet();
    // The path of the list.
    static QString listPath();

    // The state of a row, kept in column 0.
    enum RowState { ToAdd = 1, ToDelete = 2, Added = 3, Deleted = 4 };

public slots:
    void on_add();
    void on_del();
    void on_save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui_VlxFileAssociationClass> ui;
    std::unique_ptr<FileAssociation> m_association;
    bool m_changed = false;
};
