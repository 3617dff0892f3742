#include "bigfile/coreeditview.h"

CoreEditView::CoreEditView(CoreEditMode* model, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
{
}

CoreEditMode* CoreEditView::getModel() const
{
    return m_model;
}

void CoreEditView::setCoreEditCtl(CoreEditCtl* ctl)
{
    m_ctl = ctl;
}

CoreEditCtl* CoreEditView::getCoreEditCtl() const
{
    return m_ctl;
}

void CoreEditView::setShowBlank(int)
{
}

void CoreEditView::gotoLine(int, bool)
{
}

bool CoreEditView::canUndo() const
{
    return false;
}

bool CoreEditView::canRedo() const
{
    return false;
}

void CoreEditView::undo()
{
}

void CoreEditView::redo()
{
}

void CoreEditView::releaseCacheWhenLostFocus()
{
}

QString CoreEditView::selectedText()
{
    return QString();
}

bool CoreEditView::gotoAndSel(int, int, int)
{
    return false;
}
