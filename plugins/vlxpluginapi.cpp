#include "plugins/vlxpluginapi.h"

#include <QWidget>

namespace {

VlxCurEditCallback s_curEdit;

} // namespace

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
    return m_window && s_curEdit ? s_curEdit(m_window) : nullptr;
}

void VlxPluginApi::setCurEditCallback(const VlxCurEditCallback& curEdit)
{
    s_curEdit = curEdit;
}
