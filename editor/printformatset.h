#pragma once
// Asked before printing a document: line numbers or not, black on white or
// the document's colours.
#include <QDialog>
#include <memory>

class Ui_PrintFormatSetClass;

class PrintFormatSet : public QDialog {
    Q_OBJECT
public:
    explicit PrintFormatSet(QWidget* parent = nullptr);
    ~PrintFormatSet() override;

    // colourMode 0 black on white, 1 the document's colours.
    void getFormat(bool& showLineNumbers, int& colourMode);

private:
    std::unique_ptr<Ui_PrintFormatSetClass> ui;
};
