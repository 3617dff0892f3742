#include "tools/gotowin.h"

#include "editor/scintillaeditview.h"

GotoWin* GotoWin::s_obj = nullptr;

GotoWin* GotoWin::getInstance(QWidget* parent)
{
    if (s_obj)
        return nullptr;
    s_obj = new GotoWin(parent);
    return s_obj;
}

GotoWin::GotoWin(QWidget* parent)
    : QWidget(parent)
{
}

GotoWin::~GotoWin()
{
    s_obj = nullptr;
}

void GotoWin::on_currentEditChange(ScintillaEditView* view)
{
    m_view = view;
}
