#pragma once
// Page view of a file shown in blocks (minimal until the full view lands): the
// editing view of one block beside a slider over the blocks.
#include <QWidget>

class QScrollBar;
class ScintillaEditView;

class BigTextRwEdit : public QWidget {
    Q_OBJECT
public:
    explicit BigTextRwEdit(QWidget* parent);

    ScintillaEditView* getTextEdit();
    void setRange(int minimum, int maximum);
    void setSliderValue(int value);

private:
    ScintillaEditView* m_edit;
    QScrollBar* m_slider;
};
