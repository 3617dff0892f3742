// Construction, text modes, the direct-call channel, the one-time set-up and
// the margin and option switches of the editing view.
#include "editor/scintillaeditview.h"

#include "app/appstate.h"
#include "app/linenumdigits.h"
#include "app/vlxhost.h"
#include "langs/styleset.h"
#include "qscilexerext.h"

#include <QPixmap>
#include <QScrollBar>
#include <stdexcept>

// init copies the tab length and tab choice into a view, so assigning them later does not by
// itself alter a view already set up.
int ScintillaEditView::s_tabLens = 4;
bool ScintillaEditView::s_noUseTab = true;
int ScintillaEditView::s_bigTextSize = 200;
bool ScintillaEditView::s_txtEnabelIndent = false;
int ScintillaEditView::s_selectWordHighlightMode = -1;

namespace {

constexpr int lineNumberStyle = 33;
constexpr int symbolMarginWidth = 14;
constexpr int changeHistoryWidth = 8;
constexpr int bookmarkMask = 1 << BOOKMARK_MARKER;
constexpr int changeHistoryMask = 0x1E00000; // markers 21 to 24
// Width of margins other than 0, 1 and 3 when shown.
constexpr int otherMarginWidth = 3;

// Scintilla takes colours with red in the low byte, the reverse of the usual RGB order:
// QColor(255, 128, 0) gives 255 + 128 * 256 = 33023, or 0x0080FF.
long colourValue(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

// Stores the mode only. Until initForMode runs there is no direct function, so execute does
// nothing and returns -1.
ScintillaEditView::ScintillaEditView(QWidget* parent, int textMode)
    : QsciScintillaExt(parent)
    , m_textMode(textMode)
{
}

// Fetches the direct channel here because the hidden editor does not go through init; without it
// the messages sent by createEditForSearch would be dropped. It can therefore throw.
ScintillaEditView::ScintillaEditView()
    : QsciScintillaExt(nullptr)
    , m_textMode(0)
{
    initScinFuncPtr();
}

ScintillaEditView::~ScintillaEditView()
{
    // The scroll bar outlives this part of the object.
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    m_addrLineNumMap.clear();
    releaseAllMark();
    delete m_bookmarkPng;
}

ScintillaEditView* ScintillaEditView::createEditForSearch()
{
    // The undo buffer is emptied before collection stops, since Scintilla wants no old undo steps
    // left that later, unrecorded edits would put out of step with the text.
    auto* view = new ScintillaEditView();
    view->execute(SCI_EMPTYUNDOBUFFER);
    view->execute(SCI_SETUNDOCOLLECTION, 0);
    view->setWrapMode(QsciScintilla::WrapNone);
    return view;
}

void ScintillaEditView::initScinFuncPtr()
{
    // Sent through the ordinary message route, because execute itself depends on the two values
    // being fetched.
    m_directFunction = reinterpret_cast<QsciScintillaExt::DirectFunction>(SendScintillaPtrResult(SCI_GETDIRECTFUNCTION));
    m_directPointer = SendScintillaPtrResult(SCI_GETDIRECTPOINTER);
    if (!m_directFunction)
        throw std::runtime_error("ScintillaEditView::init : SCI_GETDIRECTFUNCTION message failed");
    if (!m_directPointer)
        throw std::runtime_error("ScintillaEditView::init : SCI_GETDIRECTPOINTER message failed");
}

// Calls the component's own window procedure without the Qt wrapper. Exceptions stop here and
// become -1, so a failure looks the same as a message whose genuine answer is -1.
intptr_t ScintillaEditView::execute(unsigned int msg, unsigned long wParam, long lParam) const
{
    if (!m_directFunction)
        return -1;
    try {
        return m_directFunction(reinterpret_cast<std::intptr_t>(m_directPointer), msg, wParam, lParam);
    } catch (...) {
        return -1;
    }
}

// Modes other than 0, 1 and 3 get no set-up at all, not even the direct channel. The page colours
// come after init, because init applies the theme and would otherwise have the last word.
void ScintillaEditView::initForMode()
{
    switch (m_textMode) {
    case 0:
        init();
        break;
    case 1:
    case 3:
        init();
        initBigTextRwColor();
        break;
    default:
        break;
    }
}

void ScintillaEditView::initBigTextRwColor()
{
    if (!StyleSet::s_global_style)
        return;
    const GLOBAL_STYLE_OPS& text = StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT];
    if (text.fgColor.isValid())
        setColor(text.fgColor);
    setColorMessage(SCI_SETCARETFORE, StyleSet::s_global_style[GLOBAL_STYLE_CARET].fgColor);
    if (text.bgColor.isValid())
        setPaper(text.bgColor);
}

void ScintillaEditView::init()
{
    // Must come first: the margin, tab and indicator set-up below goes through execute, which
    // would silently return -1. Running init twice would also double the connections made below,
    // as they are not unique ones.
    initScinFuncPtr();
    if (m_textMode == 1)
        setStyleSheet("QScrollBar:vertical {\t\t\twidth: 14px;\t\t\tpadding-top:20px;\t\t\tpadding-bottom:20px;\t\t\t}");
    initMargins();
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    if (AppState::s_enableAutoPrompt)
        setAutoPrompt(true);
    if (StyleSet::s_global_style)
        setFont(StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].font);
    setMarginsFont(QFont("Courier New", 11, QFont::Normal, false));
    execute(SCI_SETTABWIDTH, static_cast<unsigned long>(s_tabLens));
    // The setting is stored the other way round: s_noUseTab true sends 0, which makes indentation
    // use spaces.
    execute(SCI_SETUSETABS, !s_noUseTab);
    initSelectionsAndIndicators();
    setCaretLineVisible(true);
    execute(SCI_SETCARETLINEVISIBLEALWAYS, 1);
    updateThemes(nullptr);

    // Queued, so both slots run from the event loop once the component has finished the change
    // that raised the signal, not in the middle of it.
    connect(this, &QsciScintillaExt::cursorPosChange, this, &ScintillaEditView::slot_linePosChanged,
            Qt::QueuedConnection);
    connect(this, &QsciScintilla::selectionChanged, this, &ScintillaEditView::slot_clearHightWord,
            Qt::QueuedConnection);
    // Starts the horizontal range at one pixel; with the width tracking switched on below, it
    // grows to the widest line displayed. The default width would offer scrolling even for short
    // lines.
    execute(SCI_SETSCROLLWIDTH, 1);
    // Direct, so the margin texts of the newly visible lines are set within the same scroll step.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScintillaEditView::slot_scrollYValueChange,
            Qt::DirectConnection);
    // The bar stays silent when the view scrolls by itself (keys, the program):
    // such a scroll is told by the widget's next update.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // The comparison keeps a scroll that the bar has already reported from being handled a
        // second time, since the slot stores each value it handles.
        if ((updated & SC_UPDATE_V_SCROLL) && verticalScrollBar()->value() != m_curScrollValue)
            slot_scrollYValueChange(verticalScrollBar()->value());
    });
    connect(this, &ScintillaEditView::delayWork, this, &ScintillaEditView::slot_delayWork, Qt::QueuedConnection);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))
            fillWholePageMargin();
    });
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, &ScintillaEditView::fillVisiblePageMargin);
    // A window grown before its first paint shows lines no resize told of.
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, &ScintillaEditView::fillVisiblePageMargin);

    execute(SCI_SETEOLMODE, SC_EOL_LF);
    setAutoIndent(true);
    execute(SCI_SETSCROLLWIDTHTRACKING, 1);
    execute(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW);
    // The last line can be scrolled up to the top.
    if (m_textMode == 0)
        execute(SCI_SETENDATLASTLINE, 0);
}

void ScintillaEditView::initMargins()
{
    execute(SCI_SETMARGINWIDTHN, _SC_MARGE_SYMBOL, AppState::s_showBookmark ? symbolMarginWidth : 0);
    execute(SCI_SETMARGINTYPEN, _SC_MARGE_SYMBOL, SC_MARGIN_COLOUR);
    // The mask lets this margin draw the bookmark marker alone: marker 1 gives 1 << 1 = 2. Fold
    // and history markers stay out of it.
    execute(SCI_SETMARGINMASKN, _SC_MARGE_SYMBOL, bookmarkMask);
    if (!m_bookmarkPng)
        m_bookmarkPng = new QPixmap(QStringLiteral(":/Resources/img/bookmark.png"));
    markerDefine(*m_bookmarkPng, BOOKMARK_MARKER);
    // Without sensitivity the component reports no clicks in this margin and slot_bookMarkClicked
    // would not run.
    setMarginSensitivity(_SC_MARGE_SYMBOL, true);
    connect(this, &QsciScintilla::marginClicked, this, &ScintillaEditView::slot_bookMarkClicked,
            Qt::UniqueConnection);

    // Pages show numbers or addresses of the whole file, which the component cannot count, so
    // their margin holds text set line by line. They also leave before folding and change history
    // are set up.
    if (m_textMode == 1 || m_textMode == 3) {
        execute(SCI_SETMARGINTYPEN, _SC_MARGE_LINENUMBER, SC_MARGIN_TEXT);
        execute(SCI_SETMARGINWIDTHN, _SC_MARGE_CHANGEHISTORY, 0);
        return;
    }
    execute(SCI_SETMARGINTYPEN, _SC_MARGE_LINENUMBER, SC_MARGIN_NUMBER);
    updateLineNumberWidth(0);
    setFolding(QsciScintilla::BoxedTreeFoldStyle, _SC_MARGE_FOLDER);
    if (AppState::s_showModifymark)
        initChangeHistoryMargin();
    else
        execute(SCI_SETMARGINWIDTHN, _SC_MARGE_CHANGEHISTORY, 0);
}

// Prepares how the history markers look; the margin stays empty until startChangeHistory makes the
// component record changes.
void ScintillaEditView::initChangeHistoryMargin()
{
    execute(SCI_SETMARGINTYPEN, _SC_MARGE_CHANGEHISTORY, SC_MARGIN_COLOUR);
    setStyleColor(SCI_SETMARGINBACKN, _SC_MARGE_CHANGEHISTORY, QColor(224, 224, 224));
    execute(SCI_SETMARGINMASKN, _SC_MARGE_CHANGEHISTORY, changeHistoryMask);
    const struct {
        int marker;
        QColor colour;
    } markers[] = {
        {SC_MARKNUM_HISTORY_MODIFIED, StyleSet::m_curStyleId == SKIN_BEAN_GREEN ? QColor(128, 160, 191) : QColor(255, 128, 0)},
        {SC_MARKNUM_HISTORY_REVERTED_TO_MODIFIED, QColor(160, 192, 0)},
        {SC_MARKNUM_HISTORY_REVERTED_TO_ORIGIN, QColor(64, 160, 191)},
        {SC_MARKNUM_HISTORY_SAVED, QColor(0, 160, 0)},
    };
    for (const auto& m : markers) {
        // Foreground and background get the same colour, so outline and filling of a marker do not
        // differ.
        setStyleColor(SCI_MARKERSETFORE, static_cast<unsigned long>(m.marker), m.colour);
        setStyleColor(SCI_MARKERSETBACK, static_cast<unsigned long>(m.marker), m.colour);
    }
    execute(SCI_SETMARGINWIDTHN, _SC_MARGE_CHANGEHISTORY, changeHistoryWidth);
}

void ScintillaEditView::initSelectionsAndIndicators()
{
    execute(SCI_SETMULTIPLESELECTION, 1);
    execute(SCI_SETADDITIONALSELECTIONTYPING, 1);
    // A paste goes into each selection, not just the main one.
    execute(SCI_SETMULTIPASTE, SC_MULTIPASTE_EACH);
    execute(SCI_SETADDITIONALCARETSVISIBLE, 1);
    // Lets a rectangular selection reach past the end of short lines, so a column keeps its shape;
    // ordinary caret movement still stops at the line end.
    execute(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION);

    // The five mark colours, drawn over the text.
    for (int indicator = MARK_INDICATOR_FIRST; indicator <= MARK_INDICATOR_LAST; ++indicator) {
        execute(SCI_INDICSETSTYLE, static_cast<unsigned long>(indicator), INDIC_ROUNDBOX);
        // Drawn over the text, the box has to be translucent: 130 of 255 leaves the characters
        // readable.
        execute(SCI_INDICSETALPHA, static_cast<unsigned long>(indicator), 130);
        execute(SCI_INDICSETUNDER, static_cast<unsigned long>(indicator), 0);
    }
    for (int indicator : {BOX_INDICATOR_27, BOX_INDICATOR_26, SMART_HIGHLIGHT_INDICATOR}) {
        execute(SCI_INDICSETSTYLE, static_cast<unsigned long>(indicator), INDIC_STRAIGHTBOX);
        execute(SCI_INDICSETALPHA, static_cast<unsigned long>(indicator), 100);
        execute(SCI_INDICSETUNDER, static_cast<unsigned long>(indicator), 0);
    }
    execute(SCI_SETWHITESPACESIZE, 3);
}

void ScintillaEditView::setStyleColor(unsigned int msg, unsigned long wParam, const QColor& color)
{
    // An entry the skin has not filled keeps the component's colour.
    if (color.isValid())
        execute(msg, wParam, colourValue(color));
}

void ScintillaEditView::setColorMessage(unsigned int msg, const QColor& color)
{
    if (color.isValid())
        execute(msg, static_cast<unsigned long>(colourValue(color)));
}

// Changes only the stored number. Margins and connections are chosen when initForMode runs, so a
// mode set later affects just the code that reads it at run time, such as the line number width.
void ScintillaEditView::setTextMode(int mode)
{
    m_textMode = mode;
}

int ScintillaEditView::getTextMode() const
{
    return m_textMode;
}

void ScintillaEditView::setTextBlockCacheMode(bool on)
{
    m_isBlockCacheMode = on;
}

unsigned ScintillaEditView::getBigTextBlockStartLine() const
{
    return m_bigTextBlockStartLine;
}

void ScintillaEditView::setBigTextBlockStartLine(unsigned line)
{
    m_bigTextBlockStartLine = line;
}

void ScintillaEditView::setNoteWidget(QWidget* owner)
{
    // A page of the super-big window has no editor window to call.
    if (m_textMode == 3)
        return;
    // An owner that is not a VlxHost is ignored: the earlier owner stays and no actions are added.
    if (VlxHost::of(owner)) {
        m_noteWin = owner;
        addClearMarkActions();
    }
}

VlxHost* ScintillaEditView::host() const
{
    // Looked up anew on each call through the guarded pointer, so a destroyed window is not
    // reached by a stale address.
    return VlxHost::of(m_noteWin.data());
}

QWidget* ScintillaEditView::documentWidget()
{
    VlxHost* window = host();
    // A view without an editor window carries its own document properties.
    return window ? window->documentOf(this) : this;
}

int ScintillaEditView::lineNumberCharWidth() const
{
    // Measures one digit in the line number style, so the margin width follows that style's font
    // and the zoom.
    return static_cast<int>(execute(SCI_TEXTWIDTH, lineNumberStyle, reinterpret_cast<long>("8")));
}

void ScintillaEditView::updateLineNumberWidth(int lineNumberMarginDynamicWidth)
{
    if (m_textMode == 3) {
        // Addresses have a fixed number of digits, so the lines on screen do not matter: 8 digits
        // of 8 pixels need 8 * 8 + 6 = 70.
        execute(SCI_SETMARGINWIDTHN, _SC_MARGE_LINENUMBER, m_addrDigits * lineNumberCharWidth() + 6);
        return;
    }
    const intptr_t linesOnScreen = execute(SCI_LINESONSCREEN);
    if (linesOnScreen <= 0)
        return; // not laid out yet
    unsigned long number;
    if (lineNumberMarginDynamicWidth != 0) {
        // Only as wide as the lines down to the bottom of the screen need.
        const intptr_t lastVisible = execute(SCI_GETFIRSTVISIBLELINE) + linesOnScreen + 1;
        number = static_cast<unsigned long>(execute(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(lastVisible)));
    } else {
        number = static_cast<unsigned long>(execute(SCI_GETLINECOUNT));
    }
    // A block page shows the file's line numbers, which go on from the blocks before it.
    if (m_textMode == 1)
        number += m_bigTextBlockStartLine;
    // At least four digits keep the margin from jumping in small documents: at 8 pixels a digit
    // that is 4 * 8 + 6 = 38, and 46 with the extra digit of a block page.
    int digits = qMax(4, nbDigitsFromNbLines(number));
    if (m_textMode == 1)
        ++digits;
    execute(SCI_SETMARGINWIDTHN, _SC_MARGE_LINENUMBER, digits * lineNumberCharWidth() + 6);
}

void ScintillaEditView::updateLineNumberWidth()
{
    updateLineNumberWidth(0);
}

void ScintillaEditView::autoAdjustLineWidth(int scrollValue)
{
    // Compares with the last adjusted position, not the last one seen, so slow scrolling adds up:
    // from 0, a value of 200 is skipped and 201 measures the margin again.
    if (qAbs(scrollValue - m_lastAdjustScrollValue) < 201)
        return;
    m_lastAdjustScrollValue = scrollValue;
    updateLineNumberWidth(1);
}

void ScintillaEditView::showMargin(int margin, bool show)
{
    if (margin == _SC_MARGE_LINENUMBER) {
        if (show)
            updateLineNumberWidth(0);
        else
            execute(SCI_SETMARGINWIDTHN, _SC_MARGE_LINENUMBER, 0);
        // The line number margin has no fixed width, so showing it means measuring again; other
        // margins take a constant below.
        return;
    }
    const int width = margin == _SC_MARGE_SYMBOL || margin == _SC_MARGE_FOLDER ? symbolMarginWidth : otherMarginWidth;
    execute(SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), show ? width : 0);
}

void ScintillaEditView::updateLineNumbersMargin(bool forcedHide)
{
    showMargin(_SC_MARGE_LINENUMBER, !forcedHide);
}

void ScintillaEditView::setIndentGuide(bool on)
{
    QsciLexer* current = lexer();
    if (!current)
        return;
    const QsciLexerExt* ext = QsciLexerExt::of(current);
    const bool python = ext && ext->lexerId() == 21;
    // Python blocks have no closing line, so guides on blank lines follow the next non-empty line
    // only. Other languages take the deeper of the lines before and after.
    execute(SCI_SETINDENTATIONGUIDES, !on ? SC_IV_NONE : python ? SC_IV_LOOKFORWARD : SC_IV_LOOKBOTH);
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end.
    QsciScintillaExt::setIndentGuide(on);
}

void ScintillaEditView::setAutoPrompt(bool on)
{
    if (!on) {
        setAutoCompletionSource(QsciScintilla::AcsNone);
        return;
    }
    // Suggestions come from words already in the document, ignoring case, and open after two typed
    // characters. Switching off clears only the source, so these settings are simply set again
    // next time.
    setAutoCompletionSource(QsciScintilla::AcsDocument);
    setAutoCompletionCaseSensitivity(false);
    setAutoCompletionThreshold(2);
}

void ScintillaEditView::showBookmark(bool show)
{
    if (!show)
        execute(SCI_MARKERDELETEALL, BOOKMARK_MARKER);
    execute(SCI_SETMARGINWIDTHN, _SC_MARGE_SYMBOL, show ? symbolMarginWidth : 0);
}

void ScintillaEditView::showChangeHistoryMargin(bool show)
{
    // Changes the width alone; whether changes are recorded is up to startChangeHistory, so hiding
    // the margin loses no history.
    execute(SCI_SETMARGINWIDTHN, _SC_MARGE_CHANGEHISTORY, show ? changeHistoryWidth : 0);
}

bool ScintillaEditView::isChangeHistoryOn()
{
    return execute(SCI_GETCHANGEHISTORY) != 0;
}

void ScintillaEditView::startChangeHistory(bool on)
{
    // Scintilla accepts this only while the undo history is on and empty, so it belongs after
    // loading a text and before the first edit. The markers flag is what makes recorded changes
    // appear in the margin.
    execute(SCI_SETCHANGEHISTORY, on ? SC_CHANGE_HISTORY_ENABLED | SC_CHANGE_HISTORY_MARKERS
                                     : SC_CHANGE_HISTORY_DISABLED);
}

void ScintillaEditView::clearIndicator(int indicator)
{
    // The clear message names no indicator and acts on the current one, so this must be set first.
    // It stays current afterwards, and code that fills another indicator has to select its own.
    execute(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    execute(SCI_INDICATORCLEARRANGE, 0, static_cast<long>(execute(SCI_GETLENGTH)));
}

void ScintillaEditView::changeOpenWithQuickMode()
{
    if (VlxHost* window = host())
        window->reOpenQuickTextMode(this);
}

void ScintillaEditView::playUserMacroRecord(unsigned int msg, unsigned long wParam, void* lParam)
{
    VlxHost* window = host();
    // Integer division picks the four numbers 5000 to 5003: 5003 / 4 is 1250, while 4999 gives
    // 1249 and 5004 gives 1251. Other messages, or a view without a window, do nothing here.
    if (msg / 4 == 1250 && window)
        window->playUserMacroRecord(msg, wParam, lParam);
}

void ScintillaEditView::addMacroRecord(unsigned int msg, unsigned long wParam, void* lParam)
{
    if (execute(SCI_ISRECORDINGMACRO) == 1)
        emit SCN_MACRORECORD(msg, wParam, lParam);
}

void ScintillaEditView::slot_scrollYValueChange(int value)
{
    // Stored before the work below, so that an update notice for the same scroll finds the value
    // unchanged and does not start it again.
    m_curScrollValue = value;
    fillVisiblePageMargin();
    slot_delayWork();
    autoAdjustLineWidth(value);
}

// Positions are byte offsets. It sends through the view's ordinary message call, since a plain
// QsciScintilla has no execute.
void displaySectionCentered(QsciScintilla* view, int start, int end, bool downwards)
{
    // Visible policies: 8 even, 16 jumps.
    constexpr unsigned long even = 8;
    constexpr unsigned long jumpsEven = 16 | 8;
    auto send = [view](unsigned int msg, long wParam = 0, long lParam = 0) {
        return view->SendScintilla(msg, static_cast<unsigned long>(wParam), lParam);
    };
    auto lineOf = [&send](int pos) { return send(QsciScintillaBase::SCI_LINEFROMPOSITION, pos); };
    const int point = downwards ? end : start;
    // Unfold both ends first.
    send(QsciScintillaBase::SCI_ENSUREVISIBLE, lineOf(start));
    send(QsciScintillaBase::SCI_ENSUREVISIBLE, lineOf(end));
    // The first pass may jump to bring the line into view; the second, after the caret has moved,
    // settles it with the even policy, which is also what remains set in the view.
    send(QsciScintillaBase::SCI_SETVISIBLEPOLICY, jumpsEven);
    send(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, lineOf(point));
    send(QsciScintillaBase::SCI_GOTOPOS, point);
    send(QsciScintillaBase::SCI_SETVISIBLEPOLICY, even);
    send(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, lineOf(point));
    // Brings the whole range into view where it fits; where it does not, Scintilla favours the
    // second position, the end.
    send(QsciScintillaBase::SCI_SCROLLRANGE, start, end);
    // Going to a position drops the selection, so the anchor is set after it: caret at end, anchor
    // at start, and the text between selected.
    send(QsciScintillaBase::SCI_GOTOPOS, end);
    send(QsciScintillaBase::SCI_SETANCHOR, start);
    // Makes the new caret column the one that later up and down movements keep to.
    send(QsciScintillaBase::SCI_CHOOSECARETX);
}
