#include "options/optionsview.h"

#include "app/widgethelpers.h"
#include "mainwindow/mwvellox.h"

OptionsView::OptionsView(QWidget* mainWindow, QWidget* parent)
    : QWidget(parent)
    , m_mainWindow(mainWindow)
{
}

void OptionsView::adjustFont()
{
    if (MwVellox::s_appFont == m_appliedFont)
        return;
    QFont font;
    if (!font.fromString(MwVellox::s_appFont))
        return;
    setWidgetFont(this, font);
    m_appliedFont = MwVellox::s_appFont;
}
