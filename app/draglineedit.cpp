/*
 * Turns a drop into typed input: a drag is accepted only if it carries a URI list, and the drop
 * then puts its first path into the field.
 */
#include "app/draglineedit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

DragLineEdit::DragLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAcceptDrops(true);
}

void DragLineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat("text/uri-list"))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DragLineEdit::dragMoveEvent(QDragMoveEvent*)
{
    // The line edit's own handling would move the text cursor under the mouse.
}

void DragLineEdit::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    // toLocalFile gives an empty string for a URL that is not a local file, such as a web address.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        event->ignore();
        return;
    }
    setText(path);
    event->acceptProposedAction();
    // Emitted after setText, so connected slots already read the new path.
    emit returnPressed();
}
