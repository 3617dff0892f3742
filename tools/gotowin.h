#pragma once
// Go-to window of text documents (minimal until the text tools land): at most
// one exists, bound to the editing view of its window's current tab.
#include <QPointer>
#include <QWidget>

class ScintillaEditView;

class GotoWin : public QWidget {
    Q_OBJECT
public:
    // A new window when none exists, else null.
    static GotoWin* getInstance(QWidget* parent);
    ~GotoWin() override;

public slots:
    // Null unbinds the window.
    void on_currentEditChange(ScintillaEditView* view);

private:
    explicit GotoWin(QWidget* parent);

    static GotoWin* s_obj;
    QPointer<ScintillaEditView> m_view;
};
