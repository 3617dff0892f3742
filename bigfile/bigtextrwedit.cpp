#include "bigfile/bigtextrwedit.h"

#include "editor/scintillaeditview.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

BigTextRwEdit::BigTextRwEdit(QWidget* parent)
    : QWidget(parent)
    , m_edit(new ScintillaEditView(this, 1))
    , m_slider(new QSlider(Qt::Vertical, this))
{
    m_edit->initForMode();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    layout->addWidget(m_slider);
}

ScintillaEditView* BigTextRwEdit::getTextEdit()
{
    return m_edit;
}

void BigTextRwEdit::setRange(int minimum, int maximum)
{
    m_slider->setRange(minimum, maximum);
}

void BigTextRwEdit::setSliderValue(int value)
{
    m_slider->setValue(value);
}

void BigTextRwEdit::syncSetSliderValue(int value)
{
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(value);
}
