#pragma once
// The find window of a text compare window: finds plain text or a regular
// expression, forwards or backwards, in the source pane of the side chosen,
// with its own options and messages in its own status bar. Nothing is kept
// in the settings.
#include "app/searchflags.h"
#include "compare/cmparemode.h"

#include <QMainWindow>
#include <memory>

class QsciDisplayWindow;
class QsciScintilla;
class Ui_FindCmpWin;

class FindCmpWin : public QMainWindow {
    Q_OBJECT
public:
    FindCmpWin(PX_DIRECTION dir, QWidget* parent = nullptr);
    ~FindCmpWin() override;

    void setCurrentTab(FindTabIndex index);
    void setWorkEdit(QsciDisplayWindow* pane);
    void setFindText(QString& text);
    // The compare window's history list; its entries are offered in the find box.
    void setFindHistory(QList<QString>* list);
    void addFindHistory(QString& text);
    bool isFirstFind() const { return m_isFindFirst; }

    void updateParameterFromUI();
    // One search step in edit: selects the hit and says so; status tells a wrap.
    bool processFindNext(QsciScintilla* edit, SearchIncrementalType startType, QString text, FindStatus& status,
                         FindNextType next, bool ensureVisible);

signals:
    void sgin_searchDirectionChange(PX_DIRECTION dir);

public slots:
    void slot_findNext();
    void slot_isSearchLeft(bool checked);
    void slot_findModeRegularBtChange(bool checked);

private:
    void showMessage(const QString& text, int ms, bool always = false);

    std::unique_ptr<Ui_FindCmpWin> ui;
    QsciDisplayWindow* m_workEdit = nullptr;
    bool m_isFindFirst = true;
    bool m_uiBackward = false;
    bool m_uiWholeWord = false;
    bool m_uiMatchCase = false;
    bool m_uiWrap = true;
    int m_searchMode = TAB_MODE_NORMAL;
    QString m_findText;
    bool m_isRegex = false;
    bool m_caseSensitive = false;
    bool m_wholeWord = false;
    bool m_wrap = true;
    bool m_isForward = true;
    QList<QString>* m_historyList = nullptr;
};
