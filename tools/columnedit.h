#pragma once
// The column editor: one text or a number sequence into every selection of a
// rectangular or multiple selection of the current document, or, without such
// a selection, into every line from the caret's line down at the caret's
// column. Each confirmation is one undo step of the document.
#include "editor/columnmodeinfo.h"

#include <QWidget>
#include <memory>

class QTabWidget;
class ScintillaEditView;
class Ui_ColumnEdit;

// Orders of the records: from the top of the document down, and back to the
// order in which the selections were made.
struct SortInPositionOrder {
    bool operator()(const ColumnModeInfo& l, const ColumnModeInfo& r) const { return l.leftPos < r.leftPos; }
};
struct SortInSelectOrder {
    bool operator()(const ColumnModeInfo& l, const ColumnModeInfo& r) const { return l.order < r.order; }
};

class ColumnEdit : public QWidget {
    Q_OBJECT
public:
    explicit ColumnEdit(QWidget* parent = nullptr);
    ~ColumnEdit() override;

    // Every confirmation edits the current tab of this widget.
    void setTabWidget(QTabWidget* tabs);

public slots:
    void slot_insertNumEnable(bool checked);
    void slot_insertTextEnable(bool checked);
    void slot_addPrefix(int state);
    void slot_addSuffix(int state);
    void slot_bigChar(bool hex);
    void slot_ok();
    void on_alignEnable(bool checked);

private:
    struct Request;
    QString itemText(const Request& request, int value) const;
    void columnPath(ScintillaEditView* view, const Request& request);
    void linePath(ScintillaEditView* view, const Request& request);

    std::unique_ptr<Ui_ColumnEdit> ui;
    QTabWidget* m_tabWidget = nullptr;
};
