#pragma once
// The range of lines (from 1) of the current document to export, and for a
// file export the output path. It only checks the input; the view that made
// it reads the range back and does the export (outResult).
#include <QDialog>
#include <QPointer>
#include <memory>

class ScintillaEditView;
class Ui_OutputSelectLinesClass;

class OutputSelectLines : public QDialog {
    Q_OBJECT
public:
    // mode 0: made by a text document's editing view (the parent), which it
    // can select lines in; 1: made by a quick-text view.
    OutputSelectLines(QString filePath, int lineNum, QWidget* parent, int mode);
    ~OutputSelectLines() override;

    // The two boxes as decimal integers (0 when not a number) and the path as typed.
    void getOutputfilePara(int& startLine, int& endLine, QString& filePath);
    // Checks for a request of type 1 (to a file) or 2 (to the clipboard).
    void output(int type);

signals:
    // 1 write to the output file, 2 copy to the clipboard, 3 select (mode 1).
    void outResult(int type);

public slots:
    void on_ok();
    void on_toClipboard();
    void on_select();
    void on_selectLines();

private:
    std::unique_ptr<Ui_OutputSelectLinesClass> ui;
    QString m_filePath;
    int m_mode;
    QPointer<ScintillaEditView> m_view;
    bool m_linesSelected = false;
};
