#pragma once
// Page view of a big file shown in blocks (minimal): an editing view in text
// mode 1 beside the block slider.
#include <QWidget>

class QSlider;
class ScintillaEditView;

class BigTextRwEdit : public QWidget {
    Q_OBJECT
public:
    explicit BigTextRwEdit(QWidget* parent);

    ScintillaEditView* getTextEdit();
    void setRange(int minimum, int maximum);
    void setSliderValue(int value);
    // Moves the slider without emitting its value change.
    void syncSetSliderValue(int value);

private:
    ScintillaEditView* m_edit;
    QSlider* m_slider;
};
