#pragma once
// Tab page of a quick-text document (minimal until the huge-file views land):
// the signals and queries its window relies on, over a view that shows nothing.
#include <QAbstractScrollArea>

class CoreEditCtl;
class CoreEditMode;

class CoreEditView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CoreEditView(CoreEditMode* model, QWidget* parent);

    CoreEditMode* getModel() const;
    void setCoreEditCtl(CoreEditCtl* ctl);
    CoreEditCtl* getCoreEditCtl() const;

    void setShowBlank(int mode);
    // Shows the 1-based file line; with moveCursor the caret goes there.
    void gotoLine(int line, bool moveCursor);
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void releaseCacheWhenLostFocus();
    // The selected text, and the selection of a found range of a block; none
    // and false until the quick-text view lands.
    QString selectedText();
    bool gotoAndSel(int block, int start, int end);

signals:
    void cursorPositionChanged(int line, int index);
    void textChanged();
    void s_showMsg(QString text, int milliseconds);

private:
    CoreEditMode* m_model;
    CoreEditCtl* m_ctl = nullptr;
};
