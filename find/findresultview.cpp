/*
 * Shows search hits as foldable, read-only text in which line n is described by row n of the
 * owning FindResultWin's list. The owner writes text and rows; this view removes from both
 * together when a hit, a file section or a whole search is deleted, and a new edit has to do the
 * same or later lines are taken for the wrong kind. Menu slots and shortcuts start from the caret
 * or the selection, ask rowKind() what a line is, then fold, copy, delete or save. Selecting with
 * the mouse highlights the text through queued signals.
 */
#include "find/findresultview.h"

#include "app/appstate.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findinresultwin.h"
#include "find/findresultwin.h"
#include "langs/styleset.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>

namespace {

using Sci = QsciScintillaBase;

// The selection highlight of the view.
constexpr int kHighlightIndicator = 29;
// Zooms outside this range are not stored: the constructor and on_zoomValueChange() both put 0 in
// their place.
constexpr int kMinZoom = -5;
constexpr int kMaxZoom = 10;

// Null for each index until the style table exists, so one successful lookup vouches for the
// others.
const GLOBAL_STYLE_OPS* entry(int index)
{
    return StyleSet::s_global_style ? &StyleSet::s_global_style[index] : nullptr;
}

} // namespace

// Scintilla ignores text changes while the document is read-only, even those sent by code, so the
// lock is lifted just for change(). Styling, folding and indicators do not change the text and go
// without this.
template <typename Change>
void FindResultView::writable(Change change)
{
    SendScintilla(SCI_SETREADONLY, 0UL);
    change();
    SendScintilla(SCI_SETREADONLY, 1UL);
}

// Under a parent of another type m_owner stays null, and rowKind() then answers -1 for every line.
FindResultView::FindResultView(QWidget* parent)
    : QsciScintillaExt(parent)
    , m_owner(qobject_cast<FindResultWin*>(parent))
{
    setFolding(QsciScintilla::BoxedTreeFoldStyle, 1);
    setMarginWidth(1, 14);
    setCaretLineVisible(true);
    SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1UL);
    // The horizontal range follows the longest line shown.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    // Tracking only widens the range, so it has to start from the 1 pixel set above; a larger
    // start would leave a scroll bar under short results.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    if (const GLOBAL_STYLE_OPS* caret = entry(5))
        setCaretLineBackgroundColor(caret->bgColor);
    if (const GLOBAL_STYLE_OPS* margin = entry(13))
        setFoldMarginColors(margin->fgColor, margin->bgColor);
    // Markers 25 to 31 are Scintilla's fold symbols. It draws their lines in the back colour and
    // fills them with the fore colour, which is why the entry's two colours go in swapped.
    if (const GLOBAL_STYLE_OPS* markers = entry(11))
        for (int marker : {31, 30, 29, 28, 25, 26, 27})
            setFoldColor(marker, markers->bgColor, markers->fgColor, entry(12)->fgColor);
    SendScintilla(SCI_STYLESETSIZE, 32UL, 12L);
    if (const GLOBAL_STYLE_OPS* text = entry(1)) {
        setColor(text->fgColor);
        setPaper(text->bgColor);
        // Styles 1 and 2 in light skins, 1, 5 and 6 in dark ones.
        const bool dark = StyleSet::isCurrentDeepStyle();
        SendScintilla(SCI_STYLESETBACK, STYLE_COLOUR_TITLE, QColor(187, 187, 255));
        // Fills the row to the right edge of the window. This takes effect only when the line end
        // carries the style too, as setLineBackColorStyle() sees to.
        SendScintilla(SCI_STYLESETEOLFILLED, STYLE_COLOUR_TITLE, 1L);
        if (!dark) {
            SendScintilla(SCI_STYLESETBACK, STYLE_COLOUR_DEST_FILE, QColor(213, 255, 213));
            SendScintilla(SCI_STYLESETEOLFILLED, STYLE_COLOUR_DEST_FILE, 1L);
        } else {
            SendScintilla(SCI_STYLESETFORE, STYLE_DEEP_COLOUR_DEST_FILE, QColor(153, 204, 153));
            SendScintilla(SCI_STYLESETBACK, STYLE_DEEP_COLOUR_DEST_FILE, text->bgColor);
        }
        setFindMarkFgColor();
        setFindMarkBgColor();
        QFont font = text->font;
        setFont(font);
    }
    setTabWidth(4);
    setIndentationsUseTabs(true);
    setReadOnly(true);
    SendScintilla(SCI_EMPTYUNDOBUFFER);

    // Delete works only while the view itself has the focus, so that pressing it in the find bar,
    // a child of this view, does not remove result rows. Escape is meant to work from the children
    // as well.
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &FindResultView::on_del);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &FindResultView::on_close);

    // The box is drawn over the text, so it has to be translucent to leave the text readable.
    SendScintilla(SCI_INDICSETSTYLE, kHighlightIndicator, static_cast<long>(INDIC_ROUNDBOX));
    SendScintilla(SCI_INDICSETALPHA, kHighlightIndicator, 100L);
    SendScintilla(SCI_INDICSETUNDER, kHighlightIndicator, 0L);
    if (const GLOBAL_STYLE_OPS* highlight = entry(15))
        SendScintilla(SCI_INDICSETFORE, kHighlightIndicator, highlight->fgColor);

    // Both queued slots run in the order they were posted. A mouse selection reports its change
    // before the release emits delayWork, so the old highlight is cleared first and the new one
    // stays.
    connect(this, &FindResultView::delayWork, this, &FindResultView::on_delayWork, Qt::QueuedConnection);
    connect(this, &QsciScintilla::selectionChanged, this, &FindResultView::on_clearHightWord, Qt::QueuedConnection);
    // Scrolling repeats the highlight for the current selection; without one the slot returns at
    // once.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FindResultView::on_delayWork);
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, &FindResultView::on_zoomValueChange);

    m_zoom = VlxSetting::getKeyValueFromDelayNumSets(ZOOM_KEY, 0);
    // m_zoom already holds the value when zoomTo() raises its notification, so
    // on_zoomValueChange() sees no change and writes nothing back.
    if (m_zoom >= kMinZoom && m_zoom <= kMaxZoom) {
        zoomTo(m_zoom);
    } else {
        m_zoom = 0;
        VlxSetting::updataKeyValueFromDelayNumSets(ZOOM_KEY, 0);
    }
}

// Takes only the family and point size, and sets them style by style up to the last result style,
// so colours and fills survive a font change.
void FindResultView::setFont(QFont& font)
{
    const QByteArray family = font.family().toUtf8();
    for (int style = 0; style <= STYLE_DEEP_COLOUR_DEST_FILE; ++style) {
        SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(style), family.constData());
        SendScintilla(SCI_STYLESETSIZE, static_cast<unsigned long>(style), static_cast<long>(font.pointSize()));
    }
}

// In dark skins the line number keeps the normal text colour and only the match takes the mark
// colour; in light skins both take it. Lines refer to styles by number, so those already shown
// change colour without being styled again.
void FindResultView::setFindMarkFgColor()
{
    const GLOBAL_STYLE_OPS* text = entry(1);
    const GLOBAL_STYLE_OPS* mark = entry(16);
    if (!text || !mark)
        return;
    if (StyleSet::isCurrentDeepStyle()) {
        SendScintilla(SCI_STYLESETFORE, STYLE_COLOUR_LINE_NUM, text->fgColor);
        SendScintilla(SCI_STYLESETFORE, STYLE_DEEP_COLOUR_KEYWORD_HIGH, mark->fgColor);
    } else {
        SendScintilla(SCI_STYLESETFORE, STYLE_COLOUR_KEYWORD_BACK_HIGH, mark->fgColor);
        SendScintilla(SCI_STYLESETFORE, STYLE_COLOUR_LINE_NUM, mark->fgColor);
    }
}

// The number gets the plain background, which leaves the match as the only marked part of a hit
// line.
void FindResultView::setFindMarkBgColor()
{
    const GLOBAL_STYLE_OPS* text = entry(1);
    const GLOBAL_STYLE_OPS* mark = entry(16);
    if (!text || !mark)
        return;
    SendScintilla(SCI_STYLESETBACK, STYLE_COLOUR_LINE_NUM, text->bgColor);
    SendScintilla(SCI_STYLESETBACK,
                  StyleSet::isCurrentDeepStyle() ? STYLE_DEEP_COLOUR_KEYWORD_HIGH : STYLE_COLOUR_KEYWORD_BACK_HIGH,
                  mark->bgColor);
}

// SCI_LINELENGTH counts the line end bytes, so the style covers them and a filled style can run on
// to the window edge.
void FindResultView::setLineBackColorStyle(int line, int style)
{
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line))),
                  static_cast<long>(style));
}

// Offsets are bytes, not characters. With length -1, a line of 20 bytes styled from byte 6 gets 14
// bytes, line end included. An empty match has length 0 and leaves the line as it is.
void FindResultView::setLineColorStyle(int line, int start, int length, int style)
{
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (length == -1)
        length = static_cast<int>(SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(line))) - start;
    if (length <= 0)
        return;
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(lineStart + start), 0L);
    SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(length), static_cast<long>(style));
}

void FindResultView::setFoldColor(int marker, QColor fore, QColor back, QColor backSelected)
{
    SendScintilla(SCI_MARKERSETFORE, static_cast<unsigned long>(marker), fore);
    SendScintilla(SCI_MARKERSETBACK, static_cast<unsigned long>(marker), back);
    SendScintilla(SCI_MARKERSETBACKSELECTED, static_cast<unsigned long>(marker), backSelected);
}

void FindResultView::clearIndicator(int indicator)
{
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
}

void FindResultView::clearText()
{
    writable([this] { SendScintilla(SCI_CLEARALL); });
}

int FindResultView::caretLine() const
{
    return static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS))));
}

// The answer -1 equals no row kind, so callers can walk past either end of the rows, or run
// without an owner, and simply find no match.
int FindResultView::rowKind(int line) const
{
    if (!m_owner || line < 0 || line >= m_owner->rows().size())
        return -1;
    return m_owner->rows().at(line).rowKind;
}

// Takes the stock copy action out of its place and puts it back at the head of the copy group.
// removeAction() does not delete the action, so the pointer stays good in between.
void FindResultView::contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event)
{
    menu->setObjectName("vx_frmenu");
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("copy"))
            copy = action;
    if (copy)
        menu->removeAction(copy);
    // These texts are also the keys of the translations: a changed text is shown untranslated
    // until its translation entry follows. tr() runs as the menu is built, so the current language
    // applies.
    const struct {
        const char* text;
        void (FindResultView::*slot)();
    } top[] = {{QT_TR_NOOP("find in result"), &FindResultView::on_find},
               {QT_TR_NOOP("select current section"), &FindResultView::on_selectSection}},
      folds[] = {{QT_TR_NOOP("Fold All"), &FindResultView::on_foldAll},
                 {QT_TR_NOOP("Expand All"), &FindResultView::on_expandAll}},
      copies[] = {{QT_TR_NOOP("copy select line (only line content)"), &FindResultView::on_copySelectLine},
                  {QT_TR_NOOP("copy filepath"), &FindResultView::on_copyFilePath},
                  {QT_TR_NOOP("warp"), &FindResultView::on_warp}},
      deletes[] = {{QT_TR_NOOP("delete line (Delete)"), &FindResultView::on_delLine},
                   {QT_TR_NOOP("delete current section"), &FindResultView::on_delSection},
                   {QT_TR_NOOP("delete current result"), &FindResultView::on_delResult},
                   {QT_TR_NOOP("clear"), &FindResultView::on_clear},
                   {QT_TR_NOOP("close"), &FindResultView::on_close}},
      saves[] = {{QT_TR_NOOP("sava as file ..."), &FindResultView::on_savefile},
                 {QT_TR_NOOP("sava as file ...(Exclude info)"), &FindResultView::on_savefileNoInfo}};
    auto add = [&](const auto& entries) {
        for (const auto& e : entries)
            menu->addAction(tr(e.text), this, e.slot);
    };
    add(top);
    menu->addSeparator();
    add(folds);
    menu->addSeparator();
    if (copy)
        menu->addAction(copy);
    add(copies);
    menu->addSeparator();
    add(deletes);
    menu->addSeparator();
    add(saves);
    // popup() returns at once, so the menu has to outlive this call.
    menu->popup(event->globalPos());
}

// The first press of the double click has already moved the caret, so the caret's line is the one
// clicked. The base handler is not called, so its word selection does not happen.
void FindResultView::mouseDoubleClickEvent(QMouseEvent*)
{
    emit lineDoubleClick(caretLine());
}

void FindResultView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class has to finish the selection first, or hasSelectedText() would answer for the
    // state before the release.
    QsciScintillaExt::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && hasSelectedText())
        emit delayWork();
}

void FindResultView::on_delayWork()
{
    QString text = selectedText();
    if (text.isEmpty())
        return;
    ScintillaEditView::highlightViewWithWord(text, this);
    m_highlighted = true;
}

// The flag spares a pass over the whole text for each selection change that has no highlight to
// remove.
void FindResultView::on_clearHightWord()
{
    if (!m_highlighted)
        return;
    m_highlighted = false;
    clearIndicator(kHighlightIndicator);
}

// What goes depends on the caret's row: a header takes its whole search, a file line its section,
// a hit just itself. A line without a row is left alone.
void FindResultView::on_del()
{
    const int line = caretLine();
    switch (rowKind(line)) {
    case RESULT_ROW_HEADER:
        on_delSecOrResult(0);
        break;
    case RESULT_ROW_FILE:
        on_delSecOrResult(1);
        break;
    case RESULT_ROW_HIT:
        delLine(line, false);
        break;
    default:
        break;
    }
}

// Removes line and row as a pair, so the rows below move up with their lines. The fold level of
// the line that moves up is set again, as Scintilla may merge levels when lines are joined.
void FindResultView::delLine(int line, bool force)
{
    const int kind = rowKind(line);
    if (kind < 0 || (!force && kind != RESULT_ROW_HIT))
        return;
    // Read before the deletion, while row line + 1 still describes the next line.
    const int nextKind = rowKind(line + 1);
    writable([&] {
        // SCI_LINEDELETE works on the caret's line, or on the selected ones; moving the caret
        // first also drops the selection, so exactly one line goes.
        SendScintilla(SCI_GOTOLINE, static_cast<unsigned long>(line));
        SendScintilla(SCI_LINEDELETE);
    });
    // Relies on a row's fold level being RESULT_FOLD_HEADER plus its kind; new row kinds must keep
    // to that.
    if (nextKind == RESULT_ROW_HEADER || nextKind == RESULT_ROW_FILE)
        SendScintilla(SCI_SETFOLDLEVEL, static_cast<unsigned long>(line), static_cast<long>(RESULT_FOLD_HEADER + nextKind));
    m_owner->rows().removeAt(line);
}

// Finds the block around the caret, then deletes its text and its rows. For rows header, file,
// hit, hit, file, hit, header with the caret on row 3, mode 1 removes rows 1 to 3 and mode 0
// removes rows 0 to 5.
void FindResultView::on_delSecOrResult(int mode)
{
    const int caret = caretLine();
    if (rowKind(caret) < 0)
        return;
    auto isStart = [mode](int kind) { return mode == 0 ? kind == RESULT_ROW_HEADER : kind == RESULT_ROW_FILE; };
    // A file section also ends at the next search's header, not just at the next file.
    auto isBoundary = [mode](int kind) { return kind == RESULT_ROW_HEADER || (mode == 1 && kind == RESULT_ROW_FILE); };
    int start = caret;
    while (start >= 0 && !isStart(rowKind(start)))
        --start;
    if (start < 0)
        return;
    const int count = m_owner->rows().size();
    // Without a boundary below, the block runs to the last row and boundaryKind stays -1, as no
    // line moves up that needs its level again.
    int end = count - 1;
    int boundaryKind = -1;
    for (int line = caret + 1; line < count; ++line) {
        if (isBoundary(rowKind(line))) {
            end = line - 1;
            boundaryKind = rowKind(line);
            break;
        }
    }
    if (end < start)
        return;
    writable([&] {
        const long from = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(start));
        long to = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(end + 1));
        if (to < 0)
            to = SendScintilla(SCI_GETLENGTH);
        // The second argument is a length, not an end position.
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
    });
    if (boundaryKind >= 0)
        SendScintilla(SCI_SETFOLDLEVEL, static_cast<unsigned long>(start), static_cast<long>(RESULT_FOLD_HEADER + boundaryKind));
    // erase() stops before its second iterator, hence the + 1. The path string of the removed rows
    // stays with the owner until its clear() or destructor.
    m_owner->rows().erase(m_owner->rows().begin() + start, m_owner->rows().begin() + end + 1);
    // Only removing a file section can leave a header without files. That header is no hit row, so
    // delLine() needs force to take it.
    if (mode != 1)
        return;
    QCoreApplication::processEvents();
    // A search left without any file loses its header too.
    if (start > 0 && rowKind(start - 1) == RESULT_ROW_HEADER
        && (start >= m_owner->rows().size() || rowKind(start) == RESULT_ROW_HEADER))
        delLine(start - 1, true);
}

void FindResultView::on_selectSection()
{
    const int caret = caretLine();
    int start = caret;
    while (start >= 0 && rowKind(start) != RESULT_ROW_FILE)
        --start;
    const int count = m_owner ? m_owner->rows().size() : 0;
    int end = caret;
    while (end < count && rowKind(end) != RESULT_ROW_HEADER && rowKind(end) != RESULT_ROW_FILE)
        ++end;
    if (start < 0 || end <= start)
        return;
    const long from = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(start));
    const long to = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(end - 1));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), to);
}

// File lines are contracted as well as headers, so opening a search afterwards shows its files
// still closed.
void FindResultView::on_foldAll()
{
    for (int line = 0; m_owner && line < m_owner->rows().size(); ++line)
        if (rowKind(line) != RESULT_ROW_HIT)
            SendScintilla(SCI_FOLDLINE, static_cast<unsigned long>(line), static_cast<long>(SC_FOLDACTION_CONTRACT));
}

void FindResultView::on_expandAll()
{
    for (int line = 0; m_owner && line < m_owner->rows().size(); ++line)
        if (rowKind(line) != RESULT_ROW_HIT)
            SendScintilla(SCI_FOLDLINE, static_cast<unsigned long>(line), static_cast<long>(SC_FOLDACTION_EXPAND));
}

// Works on whole lines, even when the selection covers just part of the first or last one. Header
// and file lines in between are passed over.
void FindResultView::on_copySelectLine()
{
    const auto selection = getSelection();
    const int first = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selection.first)));
    const int last = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selection.second)));
    QList<int> seenLines;
    QString collected;
    for (int line = first; line <= last; ++line) {
        if (rowKind(line) != RESULT_ROW_HIT)
            continue;
        const ResultLineInfo& row = m_owner->rows().at(line);
        // Hits on one uncut line show the same text: it is copied once.
        if (!row.lineCut) {
            if (seenLines.contains(row.lineNum))
                continue;
            seenLines.append(row.lineNum);
        }
        const QString text = QsciScintillaExt::text(line);
        const int colon = text.indexOf(QLatin1String(": "));
        if (text.isEmpty() || colon < 0)
            continue;
        collected += text.mid(colon + 2);
        if (!collected.endsWith(QLatin1Char('\n')))
            collected += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(collected);
}

// Takes paths from file lines inside the selection only; selected hits do not add the path of
// their file.
void FindResultView::on_copyFilePath()
{
    const auto selection = getSelection();
    const int first = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selection.first)));
    const int last = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selection.second)));
    QStringList paths;
    for (int line = first; line <= last && m_owner && line < m_owner->rows().size(); ++line)
        if (rowKind(line) == RESULT_ROW_FILE)
            paths << *m_owner->rows().at(line).path;
    QApplication::clipboard()->setText(paths.join('\n'));
}

void FindResultView::on_warp()
{
    // Any mode other than character wrapping, word wrapping included, switches to character
    // wrapping.
    setWrapMode(wrapMode() == QsciScintilla::WrapCharacter ? QsciScintilla::WrapNone : QsciScintilla::WrapCharacter);
}

void FindResultView::on_delLine()
{
    delLine(caretLine(), false);
}

void FindResultView::on_delSection()
{
    on_delSecOrResult(1);
}

void FindResultView::on_delResult()
{
    on_delSecOrResult(0);
}

// The owner's clear() drops only rows and paths, so the text has to be emptied here for lines and
// rows to agree.
void FindResultView::on_clear()
{
    clearText();
    if (m_owner)
        m_owner->clear();
}

void FindResultView::on_close()
{
    if (m_owner && m_owner->dock())
        m_owner->dock()->close();
}

void FindResultView::on_savefile()
{
    saveResultTofile(0);
}

void FindResultView::on_savefileNoInfo()
{
    saveResultTofile(1);
}

// With excludeInfo 1 header and file lines are dropped, while the hit lines keep their number
// prefix.
void FindResultView::saveResultTofile(int excludeInfo)
{
    QString path = QFileDialog::getSaveFileName(this, tr("Save File As ..."), AppState::s_lastOpenDirPath,
                                                "Text files (*.txt);;XML files (*.xml);;All types(*)");
    if (path.isEmpty())
        return;
    getRegularFilePath(path);
    QString content = QsciScintillaExt::text();
    if (excludeInfo == 1) {
        // Text ending in a line end leaves an empty last part, "a\nb\n" giving "a", "b" and "",
        // which is removed as it is no line of its own.
        QStringList parts = content.split('\n');
        parts.removeLast();
        QStringList hits;
        // Lines and rows go together as far as both reach.
        for (int i = 0; i < parts.size() && m_owner && i < m_owner->rows().size(); ++i)
            if (m_owner->rows().at(i).rowKind == RESULT_ROW_HIT)
                hits << parts.at(i);
        content = hits.join('\n');
    }
    // saveFile() takes an editor view, so the text goes into a temporary one that also carries the
    // encoding and is gone when this method returns.
    ScintillaEditView hidden(nullptr, 0);
    hidden.setText(content);
    setCodeTypeProperty(&hidden, UTF8_BOM);
    // Any editor window writes it: the results belong to no document.
    VlxHost* writer = VlxHost::main();
    if (writer && writer->saveFile(path, &hidden, true, false) && m_owner) {
        QString done = tr("Save File %1 finished").arg(path);
        emit m_owner->showMsg(done);
    }
}

// The bar is made on first use and kept. m_findBar is a QPointer, so if the bar is destroyed it
// turns null and the next call makes and connects a new one.
void FindResultView::on_find()
{
    if (!m_findBar) {
        m_findBar = new FindInResultWin(this);
        connect(m_findBar, &FindInResultWin::s_find, this, &FindResultView::on_findInResult);
    }
    adjustfindWinPos();
    m_findBar->showWithFocuse();
}

void FindResultView::adjustfindWinPos()
{
    if (!m_findBar)
        return;
    // Sets the bar against the right edge, leaving 20 pixels for a visible scroll bar: a view 800
    // wide and a bar 300 wide give x = 480.
    const int right = width() - m_findBar->width() - (verticalScrollBar()->isVisible() ? 20 : 0);
    m_findBar->move(right, 0);
}

void FindResultView::resizeEvent(QResizeEvent* event)
{
    adjustfindWinPos();
    QsciScintillaExt::resizeEvent(event);
}

// Passes this view along so that the receiver knows which text to search.
void FindResultView::on_findInResult(QString text, int direction)
{
    emit findInResult(this, text, direction);
}

void FindResultView::on_zoomValueChange()
{
    const int zoom = static_cast<int>(SendScintilla(SCI_GETZOOM));
    if (zoom == m_zoom)
        return;
    // A zoom of 11 stays on screen but is stored as 0, so the next view opens at normal size.
    m_zoom = zoom >= kMinZoom && zoom <= kMaxZoom ? zoom : 0;
    VlxSetting::updataKeyValueFromDelayNumSets(ZOOM_KEY, m_zoom);
}
