/*
 * Shows a short-lived notice window. showTips builds a tip without a parent, shows it and starts
 * its timer, then colours, sizes and places it before the event loop runs again. The timer closes
 * the window, and the delete-on-close attribute set in showTips then frees it; a tip constructed
 * directly lacks that attribute and stays with its owner.
 */
#include "app/ctipwin.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

CTipWin::CTipWin(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CTipWin");
    setWindowFlags(Qt::ToolTip);
    resize(295, 35);
    setMaximumHeight(80);
    QFont font("Arial");
    font.setBold(true);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(3, 3, 3, 3);
    m_labelInfo = new QLabel(this);
    m_labelInfo->setObjectName("labelInfo");
    m_labelInfo->setEnabled(false);
    QFont labelFont("Arial", 12);
    labelFont.setBold(true);
    m_labelInfo->setFont(labelFont);
    layout->addWidget(m_labelInfo);
    setWindowTitle(QCoreApplication::translate("CTipWin", "Msg Tips"));
}

CTipWin::~CTipWin() = default;

void CTipWin::setTipText(QString text)
{
    m_labelInfo->setText(text);
}

void CTipWin::showMsg(int ms)
{
    show();
    // With the tip as context object, the timer is dropped if the tip is destroyed first.
    QTimer::singleShot(ms, this, &CTipWin::slot_delayClose);
}

void CTipWin::slot_delayClose()
{
    close();
}

void CTipWin::showTips(QWidget* parent, QString text, int ms, bool atCursor, QPoint pos, QColor background)
{
    if (!parent)
        return;
    auto* tip = new CTipWin();
    tip->setTipText(text);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->showMsg(ms);

    // The default QColor is invalid and leaves the style's background.
    if (background.isValid()) {
        QPalette palette = tip->palette();
        palette.setColor(QPalette::All, QPalette::Window, background);
        tip->setPalette(palette);
    }

    QFont measureFont;
    measureFont.fromString("Arial,9,-1,5,50,0,0,0,0,0,Regular");
    QRect box = QFontMetrics(measureFont).boundingRect(text);
    tip->resize(box.width() + 20, box.height() + 10);

    if (atCursor) {
        tip->move(QCursor::pos() + QPoint(15, 0));
    } else if (!pos.isNull()) {
        // QPoint(0, 0) counts as null, so that position means "none given" and selects the corner
        // placement below.
        tip->move(pos);
    } else {
        QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        // A parent at (100, 200) with height 600 puts the tip at (110, 780).
        tip->move(origin.x() + 10, origin.y() + parent->height() - 20);
    }
}

void CTipWin::showTipsLeftCornor(QWidget* parent, QString text, int ms)
{
    if (!parent)
        return;
    QPoint origin = parent->mapToGlobal(QPoint(0, 0));
    showTips(parent, text, ms, false, QPoint(origin.x() + 10, origin.y() + parent->height() - 70), QColor(0xfff29d));
}
