// Input events around the component's own handling: mouse selections start
// the smart highlight, a double click opens a marked web address, the wheel
// scrolls sideways and turns blocks, Esc closes tool windows, and drops go to
// the main window (files) or move a document tab between windows.
#include "editor/scintillaeditview.h"

#include "app/appstate.h"
#include "app/vlxhost.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

namespace {

constexpr int urlIndicatorBit = 1 << URL_INDICATOR;

} // namespace

void ScintillaEditView::mouseReleaseEvent(QMouseEvent* event)
{
    QsciScintillaExt::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && hasSelectedText())
        emit delayWork();
}

bool ScintillaEditView::openUrlAtCaret()
{
    // The first press of the double click has placed the caret.
    const auto pos = static_cast<long>(execute(SCI_GETCURRENTPOS));
    if (!(execute(SCI_INDICATORALLONFOR, static_cast<unsigned long>(pos)) & urlIndicatorBit))
        return false;
    const auto start = static_cast<long>(execute(SCI_INDICATORSTART, URL_INDICATOR, pos));
    const auto end = static_cast<long>(execute(SCI_INDICATOREND, URL_INDICATOR, pos));
    if (pos < start || pos > end)
        return false;
    execute(SCI_SETSEL, static_cast<unsigned long>(pos), pos);
    const QByteArray bytes = rawBytes(start, end);
    // Typing since the last refresh may have grown the marked range over other text.
    if (!bytes.startsWith("http://") && !bytes.startsWith("https://"))
        return false;
    const QUrl url(QString::fromUtf8(bytes.constData(), bytes.size()), QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    QDesktopServices::openUrl(url);
    return true;
}

void ScintillaEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (AppState::s_hightWebAddr == 1 && openUrlAtCaret())
        return;
    const bool hadSelection = hasSelectedText();
    QsciScintillaExt::mouseDoubleClickEvent(event);
    if (!hadSelection && hasSelectedText())
        emit delayWork();
}

void ScintillaEditView::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (event->modifiers() & Qt::ShiftModifier) {
        QScrollBar* bar = horizontalScrollBar();
        if (delta != 0) {
            const int step = bar->pageStep() / 4;
            bar->setValue(bar->value() + (delta > 0 ? -step : step));
        }
        event->accept();
        return;
    }
    if (m_textMode != 1) {
        QsciScintillaExt::wheelEvent(event);
        return;
    }

    // A block page: two further notches at an edge turn to the neighbouring
    // block; a notch the other way starts that count again.
    QScrollBar* bar = verticalScrollBar();
    const bool up = delta > 0;
    qint16& count = up ? m_wheelUpCount : m_wheelDownCount;
    qint16& opposite = up ? m_wheelDownCount : m_wheelUpCount;
    const bool beforeEdge = up ? m_curScrollValue > bar->minimum() : m_curScrollValue < bar->maximum();
    if (beforeEdge)
        m_curScrollValue = bar->value();
    else
        ++count;
    if (count > 1) {
        count = 0;
        if (VlxHost* window = host())
            window->trunbigFilePageNum(this, up ? 0 : 1, m_isBlockCacheMode);
        event->accept();
        return;
    }
    if (opposite >= 1)
        opposite = 0;
    QsciScintillaExt::wheelEvent(event);
}

void ScintillaEditView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (VlxHost* window = host())
            window->on_quitActiveWindow();
    }
    QsciScintillaExt::keyPressEvent(event);
}

void ScintillaEditView::dragEnterEvent(QDragEnterEvent* event)
{
    event->accept();
}

void ScintillaEditView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    VlxHost* window = host();
    if (!data->urls().isEmpty()) {
        if (window)
            window->receiveEditDrop(event);
        return;
    }
    if (window && window->receiveTabDrop(data)) {
        event->acceptProposedAction();
        return;
    }
    QsciScintillaExt::dropEvent(event);
}
