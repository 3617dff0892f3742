#pragma once
// Gives a plug-in the current editable editor of the main window it was
// handed: null for no window, a widget that is no main window, a window
// gone, or a document that may not be edited (after the window's notice).
#include <QObject>
#include <QPointer>

class QWidget;
class QsciScintilla;

class VlxPluginApi : public QObject {
    Q_OBJECT
public:
    explicit VlxPluginApi(QObject* parent = nullptr);
    ~VlxPluginApi() override;

    void setMainVellox(QWidget* window);
    QsciScintilla* getCurrentEidtHandle();

private:
    QPointer<QWidget> m_window;
};
