#pragma once
// Controller of a quick-text tab: the main window makes one per tab to open the
// file and show its first block in the view. It owns the model and the view
// until destory(), and shows the progress of indexing a big file.
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class IndexProgress;
struct CoreBlockIndex_;

class CoreEditCtl : public QObject {
    Q_OBJECT
public:
    CoreEditCtl(CoreEditMode* model, CoreEditView* view, QObject* parent);
    ~CoreEditCtl() override;

    // True when the file was mapped and indexed.
    bool openFile(QString path);
    // The block after loading it; null when there is none.
    CoreBlockIndex_* getBlock(int index);
    // False when the block was shown; true when it could not be loaded.
    bool showBlockInView(int index);
    // Closes and deletes the view, then releases and deletes the model; twice is harmless.
    void destory();
    // Shows the progress of an indexing in a window of its own, with Cancel.
    IndexProgress* indexProgress();

private:
    // Both may go with the window that is their parent before the controller.
    QPointer<CoreEditMode> m_model;
    QPointer<CoreEditView> m_view;
    std::unique_ptr<IndexProgress> m_progress;
};
