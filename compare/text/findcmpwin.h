#pragma once
// Find window of a text compare window (a stand-in until find in the compare
// window lands): it keeps the pane, the text and the history it is given.
#include "compare/cmparemode.h"

#include <QMainWindow>

class QLabel;
class QsciDisplayWindow;

class FindCmpWin : public QMainWindow {
    Q_OBJECT
public:
    FindCmpWin(PX_DIRECTION dir, QWidget* parent = nullptr);

    void setCurrentTab(int index);
    void setWorkEdit(QsciDisplayWindow* pane);
    void setFindText(QString& text);
    void setFindHistory(QList<QString>* history);

signals:
    void sgin_searchDirectionChange(PX_DIRECTION dir);

private:
    QsciDisplayWindow* m_workEdit = nullptr;
    QList<QString>* m_historyList = nullptr;
    QString m_findText;
};
