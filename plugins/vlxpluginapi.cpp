/*
 * Looks up the current editor of the window it was given afresh on each call, keeping no editor
 * pointer itself.
 */
#include "plugins/vlxpluginapi.h"

#include "app/vlxhost.h"

#include <QWidget>

VlxPluginApi::VlxPluginApi(QObject* parent)
    : QObject(parent)
{
}

VlxPluginApi::~VlxPluginApi() = default;

void VlxPluginApi::setMainVellox(QWidget* window)
{
    m_window = window;
}

QsciScintilla* VlxPluginApi::getCurrentEidtHandle()
{
    VlxHost* host = VlxHost::of(m_window);
    return host ? host->getCurEditView() : nullptr;
}
