/*
 * Implements a pane of the hex document on top of Scintilla: address margin, colours, linked
 * scrolling, searching and the context menu. Scintilla messages go through execute, which depends
 * on the two direct-call values init fetches first. Scroll changes reach relayScroll from the
 * scroll bar and from Scintilla's update signal, and go on to the mediator for the other pane.
 * m_pageStart, set by showHexLineNum, is the file offset of the first line and also the place
 * where searches begin. m_direction decides which duties a pane has, the left one carrying the hex
 * commands.
 */
#include "compare/hex/scintillahexeditview.h"

#include "app/vlxhost.h"
#include "compare/hex/hexfindwin.h"
#include "compare/panes/mediatordisplay.h"
#include "langs/styleset.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr qint64 kFourGiB = 0x100000000LL;
constexpr int kAddressMargin = 0;

// Scintilla takes colours with red in the lowest byte, so QColor(255, 242, 157) becomes 0x9DF2FF.
long bgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

ScintillaHexEditView::ScintillaHexEditView(QWidget* parent)
    : QsciScintillaExt(parent)
{
    init();
}

ScintillaHexEditView::~ScintillaHexEditView() = default;

void ScintillaHexEditView::init()
{
    // Both values have to be in place before the first execute below, since without the function
    // each message would be dropped with -1.
    m_directFunction = reinterpret_cast<DirectFunction>(SendScintillaPtrResult(SCI_GETDIRECTFUNCTION));
    if (!m_directFunction)
        throw std::runtime_error("ScintillaEditView::init : SCI_GETDIRECTFUNCTION message failed");
    m_directPointer = SendScintillaPtrResult(SCI_GETDIRECTPOINTER);
    if (!m_directPointer)
        throw std::runtime_error("ScintillaEditView::init : SCI_GETDIRECTPOINTER message failed");

    const QFont font("Courier New", 11, QFont::Normal, false);
    setFont(font);
    setMarginsFont(font);
    execute(SCI_SETTABWIDTH, 4);
    updateThemes();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScintillaHexEditView::slot_scrollYValueChange);
    // The component moves its scroll bar silently when it scrolls by itself
    // (caret, keys, a new text): the other pane follows, no hint is shown.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & SC_UPDATE_V_SCROLL)
            relayScroll(verticalScrollBar()->value());
    });
    setMarginType(kAddressMargin, QsciScintilla::TextMargin);
    m_marginWidth = 0;
}

long ScintillaHexEditView::execute(unsigned int msg, unsigned long wParam, long lParam) const
{
    // A missing function and an exception both yield -1, so callers cannot tell a failure from a
    // message that itself returns -1.
    if (!m_directFunction)
        return -1;
    try {
        return long(m_directFunction(std::intptr_t(m_directPointer), msg, wParam, lParam));
    } catch (...) {
        return -1;
    }
}

void ScintillaHexEditView::setNoteWidget(QWidget* window)
{
    // A window without a host leaves the earlier host in place.
    if (VlxHost* main = VlxHost::of(window))
        m_mainWindow = main;
}

int ScintillaHexEditView::addressMarginWidth() const
{
    // Measured from a digit in the margin's own style, so the width follows font and zoom: 8
    // digits for a page starting below 4 GiB, otherwise 12, plus 6 pixels.
    const int digit = int(execute(SCI_TEXTWIDTH, STYLE_LINENUMBER, long("8")));
    return digit * (m_pageStart < kFourGiB ? 8 : 12) + 6;
}

void ScintillaHexEditView::showHexLineNum(qint64 start)
{
    // Stored first, because addressMarginWidth reads it to choose the number of digits.
    m_pageStart = start;
    execute(SCI_SETMARGINWIDTHN, kAddressMargin, addressMarginWidth());
    if (m_marginWidth == 0)
        m_marginWidth = marginWidth(kAddressMargin);
    char label[24];
    const int count = lines();
    for (int i = 0; i < count; ++i) {
        const qint64 address = start + 16LL * i;
        std::snprintf(label, sizeof label, address < kFourGiB ? "%08llX " : "%012llX ",
                      static_cast<unsigned long long>(address));
        // Scintilla copies the margin text, which lets one buffer serve all lines.
        execute(SCI_MARGINSETTEXT, ulong(i), long(label));
        execute(SCI_MARGINSETSTYLE, ulong(i), STYLE_LINENUMBER);
    }
}

void ScintillaHexEditView::updateThemes()
{
    // init calls this too, so a view can be built before the styles are loaded; it then keeps its
    // default colours.
    if (!StyleSet::s_global_style)
        return;
    const GLOBAL_STYLE_OPS& text = StyleSet::s_global_style[1];
    const GLOBAL_STYLE_OPS& margin = StyleSet::s_global_style[9];
    setColor(text.fgColor);
    setPaper(text.bgColor);
    setMarginsBackgroundColor(margin.bgColor);
    setMarginsForegroundColor(margin.fgColor);
    execute(SCI_SETCARETFORE, bgr(StyleSet::s_global_style[7].fgColor));
}

void ScintillaHexEditView::getCurOneLineDisplayWidth(int& left, int& right)
{
    const int start = positionFromLineIndex(0, 0);
    // Trimming removes the last space and the line end: a full hex line of 50 characters counts
    // 47, which puts right just after the last digit.
    const int length = text(0).toUtf8().trimmed().size();
    left = int(execute(SCI_POINTXFROMPOSITION, 0, start));
    right = int(execute(SCI_POINTXFROMPOSITION, 0, start + length));
}

void ScintillaHexEditView::slot_zoomValueChange()
{
    if (m_direction != PX_LEFT)
        return;
    m_marginWidth = addressMarginWidth();
    execute(SCI_SETMARGINWIDTHN, kAddressMargin, m_marginWidth);
}

void ScintillaHexEditView::slot_scrollYValueChange(int value)
{
    const QScrollBar* bar = verticalScrollBar();
    // Reaching either end of the scroll range brings up the page hint; a page that fits without
    // scrolling has both ends at the same value.
    if ((value >= bar->maximum() || value == bar->minimum()) && m_mainWindow)
        m_mainWindow->showChangePageTips(this);
    relayScroll(value);
}

void ScintillaHexEditView::relayScroll(int value)
{
    if (!m_mediator)
        return;
    // A value the mediator already reports is not sent again. This ends the echo when the other
    // pane's bar moves in answer, and drops the second report when both signals announce one
    // scroll.
    if (m_direction == PX_RIGHT && value != m_mediator->getRightScrollValue())
        m_mediator->setRightScrollValue(value);
    else if (m_direction == PX_LEFT && value != m_mediator->getLeftScrollValue())
        m_mediator->setLeftScrollValue(value);
}

void ScintillaHexEditView::on_hexFind()
{
    if (!m_findWin) {
        // The pane is the parent because HexFindWin takes its file and view from it; the
        // Qt::Window flag still makes it a separate top-level window. It is created once and
        // reused, so its pattern survives closing.
        m_findWin = new HexFindWin(this);
        m_findWin->setWindowFlag(Qt::Window);
        connect(m_findWin, &HexFindWin::sign_found, this, &ScintillaHexEditView::sign_found);
    }
    m_findWin->setHexWhatFind(selectedText());
    m_findWin->setCurStartFindPos(m_pageStart);
    m_findWin->show();
    m_findWin->raise();
    m_findWin->activateWindow();
}

void ScintillaHexEditView::hexFind(QString)
{
    on_hexFind();
    m_findWin->setCurStartFindPos(m_pageStart);
}

void ScintillaHexEditView::hexFindShortCut(int direction)
{
    // The first use opens the window; later ones search without showing it again. Selecting the
    // same bytes as before does not restart the search, since doFind compares patterns.
    if (!m_findWin)
        on_hexFind();
    // Without a selection the pattern in the window stays.
    if (hasSelectedText())
        m_findWin->setHexWhatFind(selectedText());
    if (direction != 0)
        m_findWin->on_findPrev();
    else
        m_findWin->on_findNext();
}

void ScintillaHexEditView::releaseFindFile()
{
    // The file is held by the window's searcher, so without a window there is nothing to let go.
    if (m_findWin)
        m_findWin->releaseFile();
}

void ScintillaHexEditView::on_copyHex()
{
    // Each token ends with a space, so the bytes of neighbouring lines stay separated once the
    // line ends are gone.
    QApplication::clipboard()->setText(selectedText().remove(QStringLiteral("\r\n")));
}

void ScintillaHexEditView::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts any drag at this stage; dropEvent decides by content.
    event->accept();
}

void ScintillaHexEditView::dropEvent(QDropEvent* event)
{
    // The base class is not called, so dropped text is never inserted into the pane; only URLs are
    // passed on, and only with a host.
    if (m_mainWindow && event->mimeData()->hasUrls())
        m_mainWindow->receiveEditDrop(event);
    else
        event->ignore();
}

void ScintillaHexEditView::contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event)
{
    if (!menu)
        return;
    if (m_direction == PX_LEFT) {
        // The component's copy would keep the line ends.
        if (QAction* copy = menu->findChild<QAction*>(QStringLiteral("copy"))) {
            // removeAction only detaches the entry; the replacement is appended after the
            // remaining ones. If no action has this object name, no Copy is added.
            menu->removeAction(copy);
            menu->addAction(tr("Copy"), this, &ScintillaHexEditView::on_copyHex);
        }
        menu->addAction(tr("Modify"), this, &ScintillaHexEditView::on_modifyHex);
        menu->addAction(tr("Complex Modify"), this, &ScintillaHexEditView::on_cplModifyHex);
        menu->addSeparator();
        menu->addAction(tr("hex finds"), this, &ScintillaHexEditView::on_hexFind);
        menu->addAction(tr("hex tools"), this, &ScintillaHexEditView::on_hexTools);
    }
    // popup returns at once, so the menu has to outlive this call.
    menu->popup(event->globalPos());
}
