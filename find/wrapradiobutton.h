#pragma once
// A radio button whose text breaks into lines of a few dozen characters, so
// that one long choice does not set the width of its window.
#include <QRadioButton>

class WrapRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    static constexpr int kLineChars = 60;
    static constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    int lineWidth() const;
};
