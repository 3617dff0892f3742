/*
 * Relays the moves of a scroll bar as requests to load a block, and lets a caller move the bar
 * without such a request. The relay is a queued signal connection made in one place, so that it
 * can be cut for a silent move and restored the same way.
 */
#include "bigfile/bigtextrwedit.h"

#include "editor/scintillaeditview.h"
#include "ui_bigtextrwedit.h"

BigTextRwEdit::BigTextRwEdit(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_BigTextRwEdit)
{
    ui->setupUi(this);
    ui->textEdit->setTextMode(1);
    ui->textEdit->initForMode();
    ui->verticalSlider->setSingleStep(1);
    connectRelay();
}

// Defined here, where the generated form class is complete, as the unique_ptr needs to delete it.
BigTextRwEdit::~BigTextRwEdit() = default;

void BigTextRwEdit::connectRelay()
{
    // Queued: the block loads from the event loop once the scroll bar's own
    // handling of the move is over, once per value.
    connect(ui->verticalSlider, &QScrollBar::valueChanged, this, &BigTextRwEdit::valueChanged, Qt::QueuedConnection);
}

ScintillaEditView* BigTextRwEdit::getTextEdit()
{
    return ui->textEdit;
}

void BigTextRwEdit::setRange(int minimum, int maximum)
{
    ui->verticalSlider->setRange(minimum, maximum);
}

void BigTextRwEdit::getRange(int& minimum, int& maximum) const
{
    minimum = ui->verticalSlider->minimum();
    maximum = ui->verticalSlider->maximum();
}

int BigTextRwEdit::getCurValue() const
{
    return ui->verticalSlider->value();
}

void BigTextRwEdit::setSliderValue(int value)
{
    ui->verticalSlider->setValue(value);
}

void BigTextRwEdit::syncSetSliderValue(int value)
{
    if (value == ui->verticalSlider->value())
        return;
    // Cuts just the relay instead of blocking the scroll bar's signals, so its other listeners
    // still hear of the move. The connection must be restored afterwards, or later scrolling would
    // load nothing.
    disconnect(ui->verticalSlider, &QScrollBar::valueChanged, this, &BigTextRwEdit::valueChanged);
    ui->verticalSlider->setValue(value);
    connectRelay();
}
