#pragma once
// The find options page: history size, the shown text of hits, what F3 and
// F4 search, the word highlight and the folding of earlier results. Mode 1
// sits in the find window's Settings tab with "clear history" and "Save";
// mode 0 is a page of the options window and saves when it goes.
#include <QWidget>
#include <memory>

class Ui_findSets;

class findSets : public QWidget {
    Q_OBJECT
public:
    findSets(int mode, QWidget* parent);
    ~findSets() override;

    // Writes every option that changed, and only those.
    void save();

signals:
    void s_clearHistory();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_save();
    void on_clearHistory();

private:
    std::unique_ptr<Ui_findSets> ui;
    int m_mode;
};
