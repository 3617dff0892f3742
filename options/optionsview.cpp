#include "options/optionsview.h"

#include "app/appstate.h"
#include "app/widgethelpers.h"

OptionsView::OptionsView(QWidget* mainWindow, QWidget* parent)
    : QWidget(parent)
    , m_mainWindow(mainWindow)
{
}

void OptionsView::adjustFont()
{
    if (AppState::s_appFont == m_appliedFont)
        return;
    QFont font;
    if (!font.fromString(AppState::s_appFont))
        return;
    setWidgetFont(this, font);
    m_appliedFont = AppState::s_appFont;
}
