#pragma once
// The go-to dialog of text documents: moves the caret of the current tab's
// editing view to a line (and optional display column) or to a position.
// At most one exists; it follows the current tab of the window that opened
// it, and the mode chosen last is kept for the next one of this run.
#include <QPointer>
#include <QWidget>
#include <memory>

class ScintillaEditView;
class Ui_GotoWinClass;

class GotoWin : public QWidget {
    Q_OBJECT
public:
    // A new dialog when none exists, else null.
    static GotoWin* getInstance(QWidget* parent);
    ~GotoWin() override;

public slots:
    // Null unbinds the dialog.
    void on_currentEditChange(ScintillaEditView* view);
    void on_goto();
    void on_currentPosChange(int line, int index);
    void on_modeChange(bool lineMode);

private:
    explicit GotoWin(QWidget* parent);
    void showCurrentPos();
    void gotoLine(int number);
    void showMaxValue();

    static GotoWin* s_obj;
    static int s_lastMode; // 0 line, 1 offset

    std::unique_ptr<Ui_GotoWinClass> ui;
    QPointer<ScintillaEditView> m_view;
    int m_lineNums = 0;
    int m_textLength = 0;
};
