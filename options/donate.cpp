/*
 * Builds the window from its form and lets Escape close it whichever child has the focus.
 */
#include "options/donate.h"

#include "ui_donate.h"

#include <QShortcut>

Donate::Donate(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_DonateClass>())
{
    ui->setupUi(this);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close, Qt::WindowShortcut);
}

Donate::~Donate() = default;
