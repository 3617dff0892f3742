#pragma once
// Controller of a quick-text tab (minimal until the huge-file views land): it
// owns the model and the view; opening a file reports that the mode is not
// available yet and fails.
#include <QObject>
#include <QString>

class CoreEditMode;
class CoreEditView;
struct CoreBlockIndex_;

class CoreEditCtl : public QObject {
    Q_OBJECT
public:
    CoreEditCtl(CoreEditMode* model, CoreEditView* view, QObject* parent);

    bool openFile(QString path);
    // The block after loading it; null when there is none.
    CoreBlockIndex_* getBlock(int index);
    // False when the block was shown.
    bool showBlockInView(int index);
    // Deletes the view and the model; twice is harmless.
    void destory();

private:
    CoreEditMode* m_model;
    CoreEditView* m_view;
};
