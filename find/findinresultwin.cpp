/*
 * A small bar with a text field and buttons for next, previous and close. Both search buttons send
 * the field's text with a direction through s_find, or beep when it is empty, so receivers never
 * get an empty text from here.
 */
#include "find/findinresultwin.h"

#include "langs/styleset.h"
#include "ui_findinresultwin.h"

#include <QApplication>
#include <QStyle>

FindInResultWin::FindInResultWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FindInResultWinClass)
{
    ui->setupUi(this);
    ui->toolButtonNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui->toolButtonPrev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->toolButtonClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(ui->toolButtonNext, &QToolButton::clicked, this, &FindInResultWin::on_findNext);
    connect(ui->toolButtonPrev, &QToolButton::clicked, this, &FindInResultWin::on_findPrev);
    // Hiding keeps the widget and its text for the next showWithFocuse().
    connect(ui->toolButtonClose, &QToolButton::clicked, this, &QWidget::hide);
    // A child widget does not paint its own background by default; without this the Window colour
    // set below would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::All, QPalette::Window,
                     StyleSet::isCurrentDeepStyle() ? QColor(Qt::darkGray) : QColor(204, 213, 240));
    setPalette(colours);
}

FindInResultWin::~FindInResultWin() = default;

void FindInResultWin::showWithFocuse()
{
    show();
    ui->lineEdit->setFocus();
    // With the old text selected, typing replaces it.
    ui->lineEdit->selectAll();
}

void FindInResultWin::on_findNext()
{
    if (ui->lineEdit->text().isEmpty())
        QApplication::beep();
    else
        emit s_find(ui->lineEdit->text(), 0);
}

void FindInResultWin::on_findPrev()
{
    if (ui->lineEdit->text().isEmpty())
        QApplication::beep();
    else
        emit s_find(ui->lineEdit->text(), 1);
}
