#pragma once
// Tab page of a big file shown in blocks: an editing view in text mode 1
// beside a scroll bar whose value is the block shown. It holds no file data:
// the main window loads a block whenever valueChanged arrives.
#include <QWidget>
#include <memory>

class ScintillaEditView;
class Ui_BigTextRwEdit;

class BigTextRwEdit : public QWidget {
    Q_OBJECT
public:
    explicit BigTextRwEdit(QWidget* parent);
    ~BigTextRwEdit() override;

    ScintillaEditView* getTextEdit();
    void setRange(int minimum, int maximum);
    void getRange(int& minimum, int& maximum) const;
    int getCurValue() const;
    // A change is relayed as valueChanged, so the block loads.
    void setSliderValue(int value);
    // Moves the scroll bar without relaying, for callers that loaded the block.
    void syncSetSliderValue(int value);

    // Non-zero marks a page of a block cache, which is not paged here; nothing sets it.
    int blockCacheMode = 0;

signals:
    void valueChanged(int block);

private:
    void connectRelay();

    std::unique_ptr<Ui_BigTextRwEdit> ui;
};
