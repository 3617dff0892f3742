/*
 * Draws a radio button with wrapped text. The size hint and the painting share lineWidth and
 * kTextFlags, so the lines break where they were measured.
 */
#include "find/wrapradiobutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

int WrapRadioButton::lineWidth() const
{
    return fontMetrics().averageCharWidth() * kLineChars;
}

QSize WrapRadioButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The height is left open and only the width limits the text; a single word longer than the
    // line can still widen the result.
    const QSize text = fontMetrics().boundingRect(QRect(0, 0, lineWidth(), QWIDGETSIZE_MAX), kTextFlags, this->text()).size();
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, this);
}

QSize WrapRadioButton::minimumSizeHint() const
{
    // A narrower button would wrap into more lines than its height allows.
    return sizeHint();
}

void WrapRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    // The style draws the mark alone; the text follows in lines of our own.
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);
    option.text = text;
    QRect label = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    // A button stretched by its layout still breaks its text at the measured width.
    label.setWidth(qMin(label.width(), lineWidth()));
    style()->drawItemText(&painter, label, kTextFlags, option.palette, isEnabled(), text, QPalette::WindowText);
}

bool WrapRadioButton::hitButton(const QPoint& pos) const
{
    // The stock click area follows one line of text.
    return rect().contains(pos);
}
