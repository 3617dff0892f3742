#pragma once
// The favourites manager: edits a caller's list of paths in place. The list
// is rewritten from the rows when the dialog goes, and only when the user
// changed something.
#include <QDialog>
#include <QStringList>
#include <memory>

class Ui_FavoritesFileViewClass;

class FavoritesFileView : public QDialog {
    Q_OBJECT
public:
    FavoritesFileView(QWidget* parent, QStringList& list);
    ~FavoritesFileView() override;

    bool isChanged() const { return m_changed; }

public slots:
    void on_up();
    void on_down();
    void on_delete();

private:
    void moveCurrent(int by);

    std::unique_ptr<Ui_FavoritesFileViewClass> ui;
    QStringList& m_list;
    bool m_changed = false;
};
