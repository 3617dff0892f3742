#include "langs/styleset.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

int StyleSet::m_curStyleId = 0;

static const char* const DARK_SHEET = "QWidget{background-color:#2b2b2b;color:#d6d6d6;}";
static const char* const LIGHT_SHEET = "QWidget{background-color:#f4f6f8;color:#202020;}";

static QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xd6, 0xd6, 0xd6));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xd6, 0xd6, 0xd6));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xd6, 0xd6, 0xd6));
    palette.setColor(QPalette::Highlight, QColor(0x26, 0x4f, 0x78));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

void StyleSet::setSkin(int skin)
{
    m_curStyleId = skin;
    if (skin == 0) {
        qApp->setPalette(qApp->style()->standardPalette());
        qApp->setStyleSheet(QString());
        return;
    }
    if (isCurrentDeepStyle()) {
        qApp->setPalette(darkPalette());
        qApp->setStyleSheet(DARK_SHEET);
    } else {
        qApp->setPalette(qApp->style()->standardPalette());
        qApp->setStyleSheet(LIGHT_SHEET);
    }
}

bool StyleSet::isCurrentDeepStyle()
{
    return m_curStyleId == 1 || m_curStyleId == 2 || (m_curStyleId >= 4 && m_curStyleId <= 10);
}

void StyleSet::setToolWinStyle(QWidget* widget)
{
    widget->setStyleSheet(isCurrentDeepStyle() ? DARK_SHEET : LIGHT_SHEET);
}
