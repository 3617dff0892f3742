#pragma once
// The list of suffix groups ("c|cpp|h") that the directory compare's filter
// menu offers. Every add and delete is announced at once; when the window
// goes, its own changes are applied to the list as stored then, so that two
// such windows open at once keep each other's changes.
#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

class Ui_FilterSuffixWinClass;

class FilterSuffixWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxGroups = 15;

    explicit FilterSuffixWin(QWidget* parent = nullptr);
    ~FilterSuffixWin() override;

    // The groups shown first; not a change.
    void setInitShowList(QStringList groups);

public slots:
    void on_add();
    void on_del();

signals:
    // kind 0: group added, 1: group deleted.
    void s_fresh(int kind, QString group);

private:
    Ui_FilterSuffixWinClass* ui;
    bool m_changed = false;
    QList<QPair<int, QString>> m_changes; // in the order made
};
