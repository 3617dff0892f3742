// Window events (activation, double click on the tab row, close, drops of
// files and folders) and the queued native events.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigtextrwedit.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

// Activation is only observed and goes on to the base class, while a double click on the tab
// widget is consumed.
bool MwVellox::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_funStatus & (1u << FUN_RELOAD_DEFERRED)) {
            // Cleared before the event is sent, so later activations send nothing until the bit is
            // set again.
            setFunBitStatus(FUN_RELOAD_DEFERRED, false);
            QWidget* current = ui->editTabWidget->currentWidget();
            ScintillaEditView* view = nullptr;
            if (current && getDocTypeProperty(current) == BIG_TEXT_BLOCK_TYPE) {
                // The tab page of a big text is only a container; the event needs the editor
                // inside it.
                if (auto* blocks = qobject_cast<BigTextRwEdit*>(current))
                    view = blocks->getTextEdit();
            } else {
                // The cast accepts null, so with no tab open, or a page of another class, the view
                // stays null and no event is sent.
                view = qobject_cast<ScintillaEditView*>(current);
            }
            if (view)
                emit sign_nativeEvent(5, "", 0, 0, view);
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && obj == ui->editTabWidget) {
        slot_actionNewFile_toggle(false);
        if (m_saveFile)
            m_saveFile->setEnabled(false);
        return true;
    }
    return QMainWindow::eventFilter(obj, event);
}

void MwVellox::closeEvent(QCloseEvent* event)
{
    // Only 0 lets the window close; an ignored close event keeps it open.
    if (doCloseEventWork() == 0)
        event->accept();
    else
        event->ignore();
}

void MwVellox::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only after the drag was accepted. Whether the entries are local files is
    // sorted out in dropEvent.
    if (event->mimeData()->hasFormat("text/uri-list"))
        event->accept();
    else
        event->ignore();
}

// Entering sets nothing up, so leaving has nothing to undo.
void MwVellox::dragLeaveEvent(QDragLeaveEvent*)
{
}

void MwVellox::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    for (const QUrl& url : urls) {
        QString path = url.toLocalFile();
        // toLocalFile() is empty for a URL that is not a local file, such as a web address; the
        // other entries are still handled.
        if (path.isEmpty())
            continue;
        QFileInfo info(path);
        if (info.isDir()) {
            // The dock is set up before m_dirListView is used, and the pointer is still tested
            // afterwards.
            initDirListDockWin();
            if (m_dirListView)
                m_dirListView->openDir(path, -1, true);
        } else if (info.exists()) {
            openFile(path, -1, -1, -1);
        }
    }
    event->accept();
}

void MwVellox::receiveEditDrop(QDropEvent* event)
{
    dropEvent(event);
}

// True means the data was a tab, even if nothing moves because it was dropped on its own window.
// False leaves other data, such as files, to the caller.
bool MwVellox::receiveTabDrop(const QMimeData* data)
{
    if (!data->hasFormat(DraggableTabWidget::TAB_INDEX_FORMAT))
        return false;
    // Moved by the source window after the drag has ended, never inside the drag loop.
    const DraggableTabWidget::DragSource source = DraggableTabWidget::dragSource(data);
    if (source.window && source.window != this && source.index >= 0) {
        int count = 0;
        // The tab is to go to the position of the current one here, or to the count, behind the
        // last tab, when there is none.
        const int current = getCurEditIndex(count);
        emit source.window->sign_nativeEvent(4, QString(), source.index, current == -1 ? count : current, this);
    }
    return true;
}

void MwVellox::sendNativeEvent(int eventType, QString filePath, int num, int num2, void* data)
{
    emit sign_nativeEvent(eventType, filePath, num, num2, data);
}

// Delays the event until control is back in the event loop. The type behind data depends on the
// number: a MwVellox for 4, a ScintillaEditView for 5. The guarded pointer is taken now, while the
// object exists, and turns null if it is destroyed before the call runs.
void MwVellox::queueNativeEvent(int eventType, QString filePath, int num, int num2, void* data)
{
    QPointer<QObject> object;
    if (eventType == 4)
        object = static_cast<MwVellox*>(data);
    else if (eventType == 5)
        object = static_cast<ScintillaEditView*>(data);

    // With this window as the context, Qt drops the call if the window itself is destroyed first.
    QMetaObject::invokeMethod(this, [this, eventType, filePath, num, num2, data, object] {
        if (eventType == 4 || eventType == 5) {
            // Gone meanwhile, for example closed during Close All with its
            // save questions: the event has nothing left to act on.
            if (!object)
                return;
            // A living object is not enough for a move: the target must also still be in the list
            // of open windows.
            if (eventType == 4 && !(s_velloxInstances && s_velloxInstances->contains(static_cast<MwVellox*>(data))))
                return;
        }
        on_nativeEvent(eventType, filePath, num, num2, data);
    }, Qt::QueuedConnection);
}

void MwVellox::on_nativeEvent(int eventType, QString filePath, int num, int num2, void* data)
{
    // The meaning of the arguments changes with the number. For 4, num is the tab index in this
    // window, num2 the position in the target and data the target window. Unlisted numbers do
    // nothing.
    switch (eventType) {
    case 1:
        QApplication::beep();
        s_zoomValue = qBound(-10, s_zoomValue + 1, 20);
        zoomto(s_zoomValue);
        // Lets the first zoom be processed before the second one follows.
        QCoreApplication::processEvents();
        s_zoomValue = qBound(-10, s_zoomValue - 1, 20);
        zoomto(s_zoomValue);
        showMessage(tr("Warning:Different screen resolutions ! If the display is chaotic, click the zoom in button on "
                       "the toolbar."),
                    8000);
        break;
    case 2:
        openFile(filePath, -1, -1, -1);
        winTopShow();
        break;
    case 3:
        openFileInNewWin(num, true);
        break;
    case 4:
        openFileInWin(num, static_cast<MwVellox*>(data), num2, true);
        // Queued, so the window closes only after this handler has returned.
        if (property("needquit").toBool())
            QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        break;
    case 5:
        checkRoladFile(static_cast<ScintillaEditView*>(data), -1);
        break;
    default:
        break;
    }
}
