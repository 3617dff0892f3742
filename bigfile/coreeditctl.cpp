/*
 * Ties a block model to its view: opening goes to the model with a progress window attached, and
 * showing a block loads it in the model before the view is asked to draw it. Model and view are
 * held by guarded pointers, which turn null when a parent window deletes them first, so each use
 * tests them. Teardown runs from the destructor as well as on request.
 */
#include "bigfile/coreeditctl.h"

#include "app/progresswin.h"
#include "app/vlxhelpers.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"

#include <QApplication>
#include <memory>

namespace {

// The shared progress window over an indexing run of the model.
class IndexProgressWindow : public IndexProgress {
public:
    explicit IndexProgressWindow(CoreEditMode* model)
        : m_model(model)
    {
    }

    void begin(int steps) override
    {
        m_window = std::make_unique<ProgressWin>(nullptr);
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->info(QCoreApplication::translate("CoreEditCtl",
                                                   "load big text file %1 in progress\nfile size %2, please wait ...")
                           .arg(m_model->filePath, tranFileSize(m_model->fileSize())));
        m_window->setTotalSteps(steps);
        m_window->show();
    }
    bool advance(int done) override
    {
        // There is a window only between begin and end; outside that time an advance lets the work
        // go on.
        if (!m_window)
            return true;
        m_window->setStep(done, true);
        return !m_window->isCancel();
    }
    void end() override { m_window.reset(); }

private:
    CoreEditMode* m_model;
    std::unique_ptr<ProgressWin> m_window;
};

} // namespace

CoreEditCtl::CoreEditCtl(CoreEditMode* model, CoreEditView* view, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_view(view)
    , m_progress(new IndexProgressWindow(model))
{
    connect(model, &CoreEditMode::s_beep, this, [] { QApplication::beep(); });
}

CoreEditCtl::~CoreEditCtl()
{
    destory();
}

IndexProgress* CoreEditCtl::indexProgress()
{
    return m_progress.get();
}

bool CoreEditCtl::openFile(QString path)
{
    // The model reports success as 0; its negative codes, a cancel among them, all become false
    // here.
    return m_model && m_model->loadFileDataWithIndex(path, m_progress.get()) == 0;
}

CoreBlockIndex_* CoreEditCtl::getBlock(int index)
{
    // The load also gives 0 for a block already in memory. After it the record is fetched without
    // loading again.
    if (!m_model || m_model->loadOneBlockContens(index) != 0)
        return nullptr;
    return m_model->getBlockContent(index, false);
}

bool CoreEditCtl::showBlockInView(int index)
{
    if (!m_view || !getBlock(index))
        return true;
    m_view->showBlock(index);
    return false;
}

void CoreEditCtl::destory()
{
    // The view goes first, while the model it shows still exists. Setting both pointers to null
    // makes a second call do nothing.
    if (m_view) {
        m_view->close();
        delete m_view;
        m_view = nullptr;
    }
    if (m_model) {
        m_model->destory();
        delete m_model;
        m_model = nullptr;
    }
}
