#include "bigfile/coreeditctl.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"

CoreEditCtl::CoreEditCtl(CoreEditMode* model, CoreEditView* view, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_view(view)
{
}

bool CoreEditCtl::openFile(QString)
{
    emit m_model->out_msg(tr("Quick Text Mode is not available yet"), 0);
    return false;
}

CoreBlockIndex_* CoreEditCtl::getBlock(int)
{
    return nullptr;
}

bool CoreEditCtl::showBlockInView(int)
{
    return true;
}

void CoreEditCtl::destory()
{
    delete m_view;
    m_view = nullptr;
    delete m_model;
    m_model = nullptr;
}
