// The text compare window: construction, tool bar, options, swapping the
// halves, drag and drop, find and go-to entry points, and destruction.
#include "compare/text/comparewin.h"

#include "app/ctipwin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/panes/mediatordisplay.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/alignwin.h"
#include "compare/text/command.h"
#include "compare/text/compareworker.h"
#include "compare/text/diffstatuswin.h"
#include "compare/text/filecmprulewin.h"
#include "compare/text/findcmpwin.h"
#include "compare/text/gotolinewin.h"
#include "compare/text/modifyrecords.h"
#include "ui_comparewin.h"

#include <QAction>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>

namespace {

// Mode 1 is the strict button down, 2 the ignore button down and 0 neither of them. The value 2 is
// what buildToolBar passes as the fallback when it reads the setting.
constexpr int kDefaultCmpMode = 2;
// Zoom is kept as a percentage, while a pane counts zoom in points relative to its font. One
// kZoomStep stands for one point, so 130 means zoomTo(3).
constexpr int kDefaultZoom = 100;
constexpr int kMaxZoom = 300;
// The two guards stop at round values when the steps start from 100. At 80 zoom out still works
// and gives 70, and 70 is below 71, so the next press is ignored. At 290 zoom in gives 300, and
// 300 is above 299.
constexpr int kMinZoomOut = 71;   // below this, zoom out does nothing
constexpr int kMaxZoomIn = 299;   // above this, zoom in does nothing
constexpr int kZoomStep = 10;
constexpr int kTipMs = 1500;
constexpr int kFillerChar = 28;  // the character the filler and padding markers show
// The component takes colours with blue in the high byte and red in the low one. 0x7AA0FF is
// therefore blue 0x7A (122), green 0xA0 (160) and red 0xFF (255), not the other way round.
constexpr long kUnequalRowBack = 0x7AA0FF;  // (255, 160, 122)
constexpr int kUnequalRowAlpha = 32;
constexpr long kDiffViewUnequalBack = 0xBFFFFF;
constexpr int kBreakRefreshLimit = 200;  // more blocks than this: the strip is not redrawn by "break"

// The component's own setup messages of a compare pane.
constexpr unsigned int kPaneSetup = QsciScintillaExt::SCI_COMPAREPANESETUP;
constexpr unsigned int kMarkerSetup = QsciScintillaExt::SCI_COMPAREMARKERSETUP;

} // namespace

CompareWin::CompareWin(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_CompareWin)
{
    ui->setupUi(this);
    // The mode has to be set before init(), which connects the textChanged signals only when it is
    // 1. In this mode the panes start empty and typed or pasted text is followed from the
    // beginning.
    m_isMemoryMode = 1;
    init();
}

CompareWin::CompareWin(QString leftPath, QString rightPath, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_CompareWin)
{
    ui->setupUi(this);
    ui->leftPath->setText(leftPath);
    ui->rightPath->setText(rightPath);
    // With mode 0, init() leaves textChanged unconnected. This constructor stores the paths and
    // nothing more: no step of it starts a comparison.
    m_isMemoryMode = 0;
    init();
    ui->leftSrc->filePath = leftPath;
    ui->rightSrc->filePath = rightPath;
    m_leftExternBlockInfo = nullptr;
    m_rightExternBlockInfo = nullptr;
}

// Runs once per window, after setupUi and after m_isMemoryMode is set. The order matters in
// places: the mediator exists before the panes receive it, the fonts are set before the stored
// zoom is applied on top of them, and the worker is moved to its thread before that thread starts.
void CompareWin::init()
{
    connect(ui->leftBt, &QToolButton::clicked, this, &CompareWin::slot_openLeftFile);
    connect(ui->rightBt, &QToolButton::clicked, this, &CompareWin::slot_openRightFile);
    connect(ui->leftSaveBt, &QToolButton::clicked, this, &CompareWin::slot_saveLeftFile);
    connect(ui->rightSaveBt, &QToolButton::clicked, this, &CompareWin::slot_saveRightFile);
    connect(ui->leftCodeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareWin::slot_leftCodeChange);
    connect(ui->rightCodeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareWin::slot_rightCodeChange);
    connect(ui->leftSaveCodeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareWin::on_leftSaveCodeChange);
    connect(ui->rightSaveCodeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CompareWin::on_rightSaveCodeChange);

    // 1. and 2. The difference views wrap; both halves' splitters stay at one height.
    ui->leftDiffView->setWrapMode(QsciScintilla::WrapWord);
    ui->rightDiffView->setWrapMode(QsciScintilla::WrapWord);
    for (VxSplitter* splitter : {ui->splitter_left, ui->splitter_right}) {
        splitter->setStretchFactor(0, 6);
        splitter->setStretchFactor(1, 1);
    }
    // No splitter position can be -1 in practice, so the first real move of either splitter passes
    // the comparison in the handlers below.
    m_leftSplitterPos = -1;
    m_rightSplitterPos = -1;
    m_isShowMaximized = 0;
    // The two handlers drive each other, and the stored positions end the loop. Drag the left
    // splitter to 300: m_leftSplitterPos becomes 300 and the right one is moved. If that move
    // signals in turn, the right handler stores 300, finds the left already there and stops.
    connect(ui->splitter_left, &QSplitter::splitterMoved, this, [this](int pos, int index) {
        if (pos == m_leftSplitterPos)
            return;
        m_leftSplitterPos = pos;
        if (pos != m_rightSplitterPos)
            ui->splitter_right->moveToSplitter(pos, index);
    });
    connect(ui->splitter_right, &QSplitter::splitterMoved, this, [this](int pos, int index) {
        if (pos == m_rightSplitterPos)
            return;
        m_rightSplitterPos = pos;
        if (pos != m_leftSplitterPos)
            ui->splitter_left->moveToSplitter(pos, index);
    });

    // 3.
    ui->leftSrc->execute(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    ui->rightSrc->execute(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    setAcceptDrops(true);
    connect(ui->leftPath, &QLineEdit::returnPressed, this, &CompareWin::on_leftPathReturnPressed);
    connect(ui->rightPath, &QLineEdit::returnPressed, this, &CompareWin::on_rightPathReturnPressed);
    m_isSwap = 0;

    // 4.
    m_cancelCmp = std::make_shared<std::atomic<bool>>(false);
    m_blockCompare = std::make_shared<BlockCompare>();
    // The comparison object gets a plain pointer to the flag, not a share in it. The flag must
    // stay alive for as long as that object can still read it.
    m_blockCompare->m_cancel = m_cancelCmp.get();
    ui->leftSrc->setDirection(PX_LEFT);
    ui->rightSrc->setDirection(PX_RIGHT);
    ui->leftDiffView->setDirection(PX_LEFT);
    ui->rightDiffView->setDirection(PX_RIGHT);
    // -1 means that no difference block is current. slot_breakBt turns it into 0 before using it
    // as an index.
    m_curBlockIndex = -1;
    m_leftCode = CODE_DETECT;
    m_rightCode = CODE_DETECT;
    m_leftSkipModify = 0;
    m_rightSkipModify = 0;
    m_mediator = new MediatorDisplay(this);
    ui->leftSrc->setMediator(m_mediator);
    ui->rightSrc->setMediator(m_mediator);

    // 5.
    buildToolBar();

    // 6.
    m_leftNoEqualBlocks.clear();
    m_rightNoEqualBlocks.clear();
    m_leftNeedSave = false;
    m_rightNeedSave = false;

    // 7.
    QFont font(QStringLiteral("Courier"), 12, QFont::Normal, false);
    const QFontMetrics metrics(font);
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->setMarginsFont(font);
        pane->setFont(font);
        pane->setMarginWidth(MARGIN_LINE_NUMBERS, metrics.horizontalAdvance(QStringLiteral("0000")));
        pane->setBraceMatching(QsciScintilla::SloppyBraceMatch);
        pane->setTabWidth(4);
    }
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc})
        pane->execute(kPaneSetup, 0, 0);
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->setMarginWidth(MARGIN_BLOCKS, metrics.horizontalAdvance(QStringLiteral("000")));
        pane->setMarginType(MARGIN_BLOCKS, QsciScintilla::SymbolMargin);
    }

    // 8.
    m_rightArrowPixmap = new QPixmap(QStringLiteral(":/Resources/img/right3.png"));
    m_leftArrowPixmap = new QPixmap(QStringLiteral(":/Resources/img/left3.png"));
    ui->leftSrc->markerDefine(*m_rightArrowPixmap, MARKER_BLOCK_ARROW);
    ui->rightSrc->markerDefine(*m_leftArrowPixmap, MARKER_BLOCK_ARROW);
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->setMarginSensitivity(MARGIN_BLOCKS, true);
        pane->setMarginMarkerMask(MARGIN_LINE_NUMBERS, 0);
        pane->execute(QsciScintillaBase::SCI_MARKERDEFINE, MARKER_BLOCK_BAR, QsciScintillaBase::SC_MARK_VLINE);
        pane->execute(QsciScintillaBase::SCI_MARKERSETBACK, MARKER_BLOCK_BAR, MARGIN_VER_LINE_COLOR_VALUE);
        pane->execute(QsciScintillaBase::SCI_MARKERDEFINE, MARKER_FILLER,
                      QsciScintillaBase::SC_MARK_CHARACTER + kFillerChar);
        pane->execute(kMarkerSetup, MARKER_FILLER, 12);
        pane->execute(QsciScintillaBase::SCI_SETMARGINBACKN, MARGIN_LINE_NUMBERS, 0xFFFFFF);
        pane->execute(QsciScintillaBase::SCI_MARKERDEFINE, MARKER_PADDING,
                      QsciScintillaBase::SC_MARK_CHARACTER + kFillerChar);
        pane->execute(kMarkerSetup, MARKER_PADDING, 14);
        // A background marker colours the whole row instead of drawing a symbol in a margin. The
        // unequal one is blended at 32 of 255, about an eighth, so the text and its own styles
        // remain readable through it.
        pane->execute(QsciScintillaBase::SCI_MARKERDEFINE, MARKER_UNEQUAL, QsciScintillaBase::SC_MARK_BACKGROUND);
        pane->execute(QsciScintillaBase::SCI_MARKERSETBACK, MARKER_UNEQUAL, kUnequalRowBack);
        pane->execute(QsciScintillaBase::SCI_MARKERSETALPHA, MARKER_UNEQUAL, kUnequalRowAlpha);
        pane->execute(QsciScintillaBase::SCI_MARKERDEFINE, MARKER_EQUAL, QsciScintillaBase::SC_MARK_BACKGROUND);
        pane->execute(QsciScintillaBase::SCI_MARKERSETBACK, MARKER_EQUAL, STYLE_EQUAL_BACK_COLOR_VALUE);
    }

    // 9.
    connect(ui->leftSrc, &QsciScintilla::marginClicked, this, &CompareWin::slot_leftMarginClicked);
    connect(ui->rightSrc, &QsciScintilla::marginClicked, this, &CompareWin::slot_rightMarginClicked);

    // 10. The component's own undo never runs: the window keeps its own.
    for (QsciDisplayWindow* view : {ui->leftSrc, ui->rightSrc, ui->leftDiffView, ui->rightDiffView})
        view->execute(QsciScintillaBase::SCI_STYLESETFORE, STYLE_UNEQUAL_CHARS, STYLE_NO_EQUAL_FORE_COLOR_VALUE);
    for (QsciDisplayWindow* view : {ui->leftDiffView, ui->rightDiffView})
        view->execute(QsciScintillaBase::SCI_STYLESETBACK, STYLE_UNEQUAL_CHARS, kDiffViewUnequalBack);
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->execute(QsciScintillaBase::SCI_STYLESETFORE, STYLE_EQUAL_TEXT, STYLE_EQUAL_TEXT_COLOUR_VALUE);
        // The key sits in the low 16 bits and its modifiers above them. SCI_NULL swallows the key,
        // which turns off Ctrl+Z here and Alt+Backspace below. If the component reverted text by
        // itself, the window's undo entries would no longer match the text they describe.
        pane->execute(QsciScintillaBase::SCI_ASSIGNCMDKEY,
                      'Z' + (QsciScintillaBase::SCMOD_CTRL << 16), QsciScintillaBase::SCI_NULL);
        pane->execute(QsciScintillaBase::SCI_ASSIGNCMDKEY,
                      QsciScintillaBase::SCK_BACK + (QsciScintillaBase::SCMOD_ALT << 16), QsciScintillaBase::SCI_NULL);
    }
    ui->leftDiffView->setReadOnly(true);
    ui->rightDiffView->setReadOnly(true);

    // 11.
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->setIsShowFindItem(false);
        // These signals are queued, so their slots run from the event loop once the pane has
        // finished the event that raised them. slot_findFile can then open and activate another
        // window without doing so in the middle of the pane's own handling.
        connect(pane, &QsciDisplayWindow::sign_find, this, &CompareWin::slot_findFile, Qt::QueuedConnection);
        connect(pane, &QsciDisplayWindow::sign_saveAsFile, this, &CompareWin::slot_saveAsFile, Qt::QueuedConnection);
    }
    connect(ui->leftSrc, &QsciDisplayWindow::sign_pullOpen, this, &CompareWin::on_pullOpenLeft, Qt::QueuedConnection);
    connect(ui->rightSrc, &QsciDisplayWindow::sign_pullOpen, this, &CompareWin::on_pullOpenRight,
            Qt::QueuedConnection);

    // 12.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(find, &QAction::triggered, this, [this] { slot_findFile(true); });
    // No menu or button shows these actions. A shortcut of such an action works once the action is
    // added to a widget, so without the addAction calls Ctrl+F, Ctrl+G and Ctrl+S would do
    // nothing.
    addAction(find);
    auto* gotoLine = new QAction(this);
    gotoLine->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    connect(gotoLine, &QAction::triggered, this, &CompareWin::slot_gotoLine);
    addAction(gotoLine);
    ui->leftSrc->setCaretLineVisible(true);
    ui->rightSrc->setCaretLineVisible(true);
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, &CompareWin::slot_saveFile);
    addAction(save);
    registerEscKeyShort();

    // 13.
    m_cmpWorker = new CompareWorker();
    m_cmpWorker->moveToThread(&m_workThread);
    connect(&m_workThread, &QThread::finished, m_cmpWorker, &QObject::deleteLater);
    // Sender and receiver live on different threads here, so Qt queues both directions:
    // doCompareWork runs on m_workThread and slot_doCmpAfterEdit back on the thread of the window.
    // No widget is touched from the worker's side by these connections.
    connect(this, &CompareWin::sendModify, m_cmpWorker, &CompareWorker::doCompareWork);
    connect(m_cmpWorker, &CompareWorker::startCompare, this, &CompareWin::slot_doCmpAfterEdit);
    m_workThread.start(QThread::InheritPriority);

    // 14.
    if (m_isMemoryMode == 1)
        enableSignTextChange(true);

    // 15.
    m_zoomValue = VlxSetting::getKeyValueFromDelayNumSets(CMPZOOM_KEY, kDefaultZoom);
    if (m_zoomValue != kDefaultZoom) {
        // A stored value above the limit is cut to it before it is converted: 330 becomes 300 and
        // then zoomTo(20), while 150 gives zoomTo(5). The line number margin is sized afterwards
        // because its digits grow with the zoom.
        m_zoomValue = qMin(m_zoomValue, kMaxZoom);
        for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
            pane->zoomTo((m_zoomValue - kDefaultZoom) / kZoomStep);
            pane->updateLineNumberWidth();
        }
    }

    // 16. and 17.
    ui->statusBar->showMessage(tr("Drag file support ..."));
    ui->leftSrc->isTextCmpPane = true;
    ui->rightSrc->isTextCmpPane = true;
}

void CompareWin::buildToolBar()
{
    // Creates a button, appends it to the tool bar and returns it for connecting. The buttons
    // appear in the order of the calls below, so moving a call moves its button.
    auto button = [this](const QString& text, const QString& tip, const char* icon, int width) {
        auto* b = new QToolButton(ui->mainToolBar);
        b->setText(text);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        b->setIcon(QIcon(QStringLiteral(":/Resources/img/%1").arg(QLatin1String(icon))));
        b->setMinimumSize(width, 48);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        ui->mainToolBar->addWidget(b);
        return b;
    };
    QToolBar* bar = ui->mainToolBar;

    m_whiteBt = button(tr("white"), tr("white"), "hidechar.png", 48);
    m_whiteBt->setCheckable(true);
    connect(m_whiteBt, &QToolButton::toggled, this, &CompareWin::slot_whiteCharClick);
    connect(button(tr("rule"), tr("rule"), "rule.png", 48), &QToolButton::clicked, this, &CompareWin::slot_rultBt);
    QToolButton* breakBt = button(tr("break"), tr("break"), "break.png", 48);
    breakBt->setCheckable(true);
    connect(breakBt, &QToolButton::clicked, this, &CompareWin::slot_breakBt);
    connect(button(tr("pull"), tr("pull open"), "pullopen.png", 48), &QToolButton::clicked, this,
            &CompareWin::slot_pullopenBt);
    // The mode is read before the strict and ignore buttons are made, since their checked state is
    // derived from it. m_initCmpMode keeps the value as loaded, and the destructor writes the
    // setting back only if the mode differs from it.
    m_cmpMode = VlxSetting::getKeyValueFromDelayNumSets(CMPMODE_KEY, kDefaultCmpMode);
    m_initCmpMode = m_cmpMode;
    bar->addSeparator();

    m_strictBt = button(tr("strict"), tr("strict"), "strict.png", 48);
    m_strictBt->setCheckable(true);
    m_strictBt->setChecked(m_cmpMode == 1);
    // The strict and ignore buttons are connected to clicked, not to toggled. setChecked does not
    // emit clicked, so each slot can release the other button, or put its own back, without
    // starting the other slot. With toggled the two would call each other.
    connect(m_strictBt, &QToolButton::clicked, this, &CompareWin::slot_strictBt);
    m_ignoreBt = button(tr("ignore"), tr("ignore"), "tolerant.png", 48);
    m_ignoreBt->setCheckable(true);
    m_ignoreBt->setChecked(m_cmpMode == 2);
    connect(m_ignoreBt, &QToolButton::clicked, this, &CompareWin::slot_tolerantBt);
    bar->addSeparator();

    QToolButton* undo = button(tr("undo"), tr("undo Alt+Z"), "undo.png", 48);
    undo->setShortcut(QKeySequence(QStringLiteral("Alt+Z")));
    connect(undo, &QToolButton::clicked, this, &CompareWin::slot_undoBt);
    bar->addSeparator();

    QToolButton* pre = button(tr("pre"), tr("pre (F3)"), "pre2.png", 56);
    pre->setShortcut(QKeySequence(Qt::Key_F3));
    connect(pre, &QToolButton::clicked, this, &CompareWin::slot_preBt);
    QToolButton* next = button(tr("next"), tr("next (F4)"), "next2.png", 56);
    next->setShortcut(QKeySequence(Qt::Key_F4));
    connect(next, &QToolButton::clicked, this, &CompareWin::slot_nextBt);
    bar->addSeparator();

    connect(button(tr("zoomin"), QString(), "zoomin.png", 48), &QToolButton::clicked, this, &CompareWin::slot_zoomin);
    connect(button(tr("zoomout"), QString(), "zoomout.png", 48), &QToolButton::clicked, this,
            &CompareWin::slot_zoomout);
    bar->addSeparator();

    connect(button(tr("clear"), tr("clear current compare"), "clear.png", 48), &QToolButton::clicked, this,
            &CompareWin::slot_clearBt);
    connect(button(tr("swap"), tr("swap left Right windows"), "swap.png", 48), &QToolButton::clicked, this,
            &CompareWin::slot_swapBt);
    QToolButton* refresh = button(tr("refresh"), tr("compare again (F5)"), "reload.png", 56);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QToolButton::clicked, this, &CompareWin::slot_reloadBt);
    bar->addSeparator();

    connect(button(tr("status"), tr("show diff views"), "diffall.png", 48), &QToolButton::clicked, this,
            &CompareWin::slot_diffViewBt);
}

void CompareWin::registerEscKeyShort()
{
    // Window-and-children context, here and on the find window: two
    // application-wide Esc keys are ambiguous and neither would fire.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &CompareWin::on_escQuit);
}

CompareWin::~CompareWin()
{
    m_closing = true;
    // The worker may still be deciding: nothing it says reaches the window now.
    disconnect(this, &CompareWin::sendModify, m_cmpWorker, &CompareWorker::doCompareWork);
    disconnect(m_cmpWorker, &CompareWorker::startCompare, this, &CompareWin::slot_doCmpAfterEdit);
    // A task still in flight is told to stop and left to free what it holds on
    // its own thread: the window never waits for it.
    if (!m_isCmpFinished)
        m_cancelCmp->store(true);
    // Deleting an entry frees the records it holds and undoes nothing, so the texts are left alone
    // here.
    qDeleteAll(m_undoCommands);
    m_undoCommands.clear();
    abandonJob();
    abandonFill();

    // The panes let go of the mediator before it is deleted below, so neither is left with a
    // dangling pointer. disableTextChangeSignal also has to come before the delete, because it
    // disconnects the mediator's signals.
    ui->leftSrc->setMediator(nullptr);
    ui->rightSrc->setMediator(nullptr);
    disableTextChangeSignal();
    m_blockCompare.reset();
    delete m_mediator;
    m_mediator = nullptr;
    if (m_cmpEngine) {
        // The lambda captures a local copy of the pointer and not the window, so it can still run
        // after the window is gone. The record lists go out of use together with the engine, which
        // is why their pointers are reset at the same moment.
        CmpareMode* engine = m_cmpEngine;
        m_cmpEngine = nullptr;
        m_leftExternBlockInfo = nullptr;
        m_rightExternBlockInfo = nullptr;
        disposeInBackground([engine] { delete engine; });
    }
    m_workThread.quit();
    // This waits for the edit worker's thread to end, not for a comparison task in flight.
    // Destroying a QThread that is still running aborts the program, and m_workThread is a member
    // that goes away right after this body.
    m_workThread.wait();
    if (m_cmpMode != m_initCmpMode)
        VlxSetting::updataKeyValueFromDelayNumSets(CMPMODE_KEY, m_cmpMode);
    qDeleteAll(m_leftModifyRecords);
    qDeleteAll(m_rightModifyRecords);
    delete m_rightArrowPixmap;
    delete m_leftArrowPixmap;
}

// From UTF8_NOBOM to BIG5 a code's value is also its row in the encoding boxes. WINDOWS_1250 lies
// outside that run and has row 12 assigned by hand; a code that fits neither case is shown as row
// 13. Changing the order of the enum or of the boxes breaks the match.
int CompareWin::getIndexFromCode(CODE_ID code)
{
    constexpr int kUnknownIndex = 13;
    constexpr int kWindows1250Index = 12;
    if (code >= UTF8_NOBOM && code <= BIG5)
        return code;
    return code == WINDOWS_1250 ? kWindows1250Index : kUnknownIndex;
}

// The way back from a row to a code. Rows that stand for no particular encoding give CODE_DETECT,
// and so does -1, which a combo box reports when nothing is selected.
CODE_ID CompareWin::getCodeFromIndex(int index)
{
    if (index >= 0 && index <= BIG5)
        return CODE_ID(index);
    return index == 12 ? WINDOWS_1250 : CODE_DETECT;
}

// Converts the half seen on screen into the side that owns the data, and relies on the two
// directions being 0 and 1. While swapped, the displayed left gives 1 - PX_LEFT, that is PX_RIGHT.
// The conversion is its own inverse, so applying it twice changes nothing.
PX_DIRECTION CompareWin::getUiRealDirection(PX_DIRECTION displayed) const
{
    return m_isSwap == 1 ? PX_DIRECTION(1 - displayed) : displayed;
}

PX_DIRECTION CompareWin::displayedLeft() const
{
    return m_isSwap == 1 ? PX_RIGHT : PX_LEFT;
}

PX_DIRECTION CompareWin::displayedRight() const
{
    return m_isSwap == 1 ? PX_LEFT : PX_RIGHT;
}

// Takes the side that owns the data, not the half on screen. A direction chosen by the user in a
// dialog has to go through getUiRealDirection first, or the wrong pane is used while the halves
// are swapped.
QsciDisplayWindow* CompareWin::pane(PX_DIRECTION side) const
{
    return side == PX_LEFT ? ui->leftSrc : ui->rightSrc;
}

QsciDisplayWindow* CompareWin::diffView(PX_DIRECTION side) const
{
    return side == PX_LEFT ? ui->leftDiffView : ui->rightDiffView;
}

// The result is null while there is no comparison result, for instance after clearInterStatus, so
// callers must check it.
QList<BlockUserData*>* CompareWin::records(PX_DIRECTION side) const
{
    return side == PX_LEFT ? m_leftExternBlockInfo : m_rightExternBlockInfo;
}

// This and the next two return references, which lets code written for either side assign as well
// as read. Assigning through needSave does not change the save icon; syncNeedSaveIcon has to be
// called afterwards.
CODE_ID& CompareWin::code(PX_DIRECTION side)
{
    return side == PX_LEFT ? m_leftCode : m_rightCode;
}

bool& CompareWin::needSave(PX_DIRECTION side)
{
    return side == PX_LEFT ? m_leftNeedSave : m_rightNeedSave;
}

bool& CompareWin::saveCodeChanged(PX_DIRECTION side)
{
    return side == PX_LEFT ? m_leftSaveCodeChanged : m_rightSaveCodeChanged;
}

// The mouse position decides, not the keyboard focus. Anything that is not over the left pane
// counts as the right one, even a mouse outside the window, so Ctrl+S then saves the right side.
// The mapping goes through the left pane's own container and therefore stays correct after a swap.
bool CompareWin::cursorOverLeftPane(bool frame) const
{
    const QPoint at = ui->leftChildWidget->mapFromGlobal(QCursor::pos());
    return (frame ? ui->leftSrc->frameGeometry() : ui->leftSrc->geometry()).contains(at);
}

void CompareWin::slot_whiteCharClick(bool checked)
{
    if (auto* b = qobject_cast<QToolButton*>(sender()))
        b->setIcon(QIcon(checked ? QStringLiteral(":/Resources/img/showchar.png")
                                 : QStringLiteral(":/Resources/img/hidechar.png")));
    for (QsciDisplayWindow* view : {ui->leftSrc, ui->rightSrc, ui->leftDiffView, ui->rightDiffView}) {
        view->execute(QsciScintillaBase::SCI_SETVIEWWS, checked ? 1 : 0);
        view->execute(QsciScintillaBase::SCI_SETVIEWEOL, checked ? 1 : 0);
    }
}

void CompareWin::slot_rultBt()
{
    // show() returns at once and no pointer to the dialog is kept; it frees itself when closed.
    // Being application modal, it keeps the user from changing the mode through the tool bar while
    // it displays the old values. The choice comes back through slot_cmpModeChange.
    auto* rule = new FileCmpRuleWin(m_cmpMode, m_blankMatch, m_equalRate, nullptr);
    rule->setAttribute(Qt::WA_DeleteOnClose);
    rule->setWindowModality(Qt::ApplicationModal);
    connect(rule, &FileCmpRuleWin::sign_cmpModeChange, this, &CompareWin::slot_cmpModeChange);
    rule->show();
}

// Rebuilds the difference blocks from the row records: with the button down they stay as
// createNonEqualBlock made them, with it up megreUnEqualBlock is applied to them. Without a
// comparison result there is nothing to rebuild and the call does nothing.
void CompareWin::slot_breakBt(bool check)
{
    if (!m_leftExternBlockInfo || !m_rightExternBlockInfo)
        return;
    if (m_curBlockIndex < 0)
        m_curBlockIndex = 0;
    // The index of the current block loses its meaning once the list is rebuilt, so its start row
    // is remembered instead. This has to be read before createNonEqualBlock replaces the lists.
    const int line = m_curBlockIndex < m_leftNoEqualBlocks.size()
                         ? m_leftNoEqualBlocks.at(m_curBlockIndex).startBlockNums
                         : 0;
    runPendingRecompares();
    createNonEqualBlock(m_leftExternBlockInfo, m_rightExternBlockInfo, m_leftNoEqualBlocks, m_rightNoEqualBlocks);
    m_blocksMaximal = !check;
    if (!check)
        megreUnEqualBlock();
    // Takes the first block whose end reaches the remembered row. For row 40 and blocks at 10 with
    // 5 rows and at 38 with 3 rows, the first ends at 15 and is passed over, the second gives 41
    // and becomes current.
    for (int i = 0; i < m_leftNoEqualBlocks.size(); ++i) {
        const noequalblock_& b = m_leftNoEqualBlocks.at(i);
        if (b.startBlockNums + b.lineNums >= line) {
            m_curBlockIndex = i;
            break;
        }
    }
    // The old block markers are removed on both sides before new ones are set, otherwise bars and
    // arrows of the former grouping would remain. If the new margins cannot be made, the window
    // closes.
    cleanMargins(PX_LEFT);
    cleanMargins(PX_RIGHT);
    if (!createMargins(m_leftExternBlockInfo, m_rightExternBlockInfo)) {
        close();
        return;
    }
    ui->statusBar->showMessage(tr("current has %1 differents").arg(m_leftNoEqualBlocks.size()));
    if (m_leftNoEqualBlocks.size() < kBreakRefreshLimit)
        updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

void CompareWin::slot_pullopenBt()
{
    auto* align = new AlignWin(nullptr);
    int line = 0, index = 0;
    ui->leftSrc->getCursorPosition(&line, &index);
    if (line >= 0)
        align->setStartLine(line + 1);
    align->setAttribute(Qt::WA_DeleteOnClose);
    connect(align, &AlignWin::alignLine, this, &CompareWin::slot_alignWork);
    align->show();
}

void CompareWin::on_pullOpenLeft()
{
    pullOpenAtCaret(PX_LEFT);
}

void CompareWin::on_pullOpenRight()
{
    pullOpenAtCaret(PX_RIGHT);
}

// Hands the selected rows to slot_alignWork, or the caret row twice when nothing is selected: a
// caret on row 5 gives 5 and 5. The side is that of the pane that sent the signal, so no
// conversion for swapped halves is needed.
void CompareWin::pullOpenAtCaret(PX_DIRECTION side)
{
    QsciDisplayWindow* p = pane(side);
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    if (p->hasSelectedText()) {
        p->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        slot_alignWork(side, lineFrom, lineTo);
    } else {
        p->getCursorPosition(&lineFrom, &indexFrom);
        slot_alignWork(side, lineFrom, lineFrom);
    }
}

// The argument is the button's state after the click. Down means mode 1 with a level of 90, up
// means mode 0 with 50. Coming from ignore, a click releases the ignore button, raises the level
// from 50 to 90 and compares again.
void CompareWin::slot_strictBt(bool isStrict)
{
    const int mode = isStrict ? 1 : 0;
    const int level = isStrict ? 90 : 50;
    // A re-compare would drop unsaved sides: the user is asked first.
    if (mode != m_cmpMode && !settleBeforeReread()) {
        // The click has already flipped the button, so a refusal by the user has to set it back to
        // what m_cmpMode still says. Nothing else has been changed at this point.
        m_strictBt->setChecked(m_cmpMode == 1);
        return;
    }
    if (m_ignoreBt->isChecked())
        m_ignoreBt->setChecked(false);
    if (level != m_equalRate) {
        m_equalRate = level;
        m_blockCompare->m_level = level;
        m_blockCompare->m_blankLineMatch = m_blankMatch;
    }
    if (mode != m_cmpMode) {
        m_cmpMode = mode;
        // The comparison comes last, after both the mode and the level in m_blockCompare are
        // updated, since it is to run with the new values.
        slot_doCmp();
    }
}

// Works like slot_strictBt, but both of its modes, 2 and 0, use level 50. The level therefore
// changes here only when it held another value before, such as the 90 of strict mode.
void CompareWin::slot_tolerantBt(bool isTolerant)
{
    const int mode = isTolerant ? 2 : 0;
    if (mode != m_cmpMode && !settleBeforeReread()) {
        m_ignoreBt->setChecked(m_cmpMode == 2);
        return;
    }
    if (m_strictBt->isChecked())
        m_strictBt->setChecked(false);
    if (m_equalRate != 50) {
        m_equalRate = 50;
        m_blockCompare->m_level = 50;
        m_blockCompare->m_blankLineMatch = m_blankMatch;
    }
    if (mode != m_cmpMode) {
        m_cmpMode = mode;
        slot_doCmp();
    }
}

void CompareWin::slot_zoomin()
{
    if (m_zoomValue > kMaxZoomIn)
        return;
    // The percentage and the panes move together, ten percent for one point, so the value stored
    // here restores the same size through zoomTo in init(). Unlike the compare mode, the zoom is
    // written at each step and not on closing.
    m_zoomValue += kZoomStep;
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->zoomIn();
        pane->updateLineNumberWidth();
    }
    VlxSetting::updataKeyValueFromDelayNumSets(CMPZOOM_KEY, m_zoomValue);
    CTipWin::showTipsLeftCornor(this, tr("Zoom Value is %1% ").arg(m_zoomValue), kTipMs);
}

void CompareWin::slot_zoomout()
{
    if (m_zoomValue < kMinZoomOut)
        return;
    m_zoomValue -= kZoomStep;
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->zoomOut();
        pane->updateLineNumberWidth();
    }
    VlxSetting::updataKeyValueFromDelayNumSets(CMPZOOM_KEY, m_zoomValue);
    CTipWin::showTipsLeftCornor(this, tr("Zoom Value is %1% ").arg(m_zoomValue), kTipMs);
}

void CompareWin::slot_clearBt(bool)
{
    if (m_isBusy) {
        ui->statusBar->showMessage(tr("now busy, please try later ..."));
    } else if (settleBeforeReread()) {
        // Reached only when no work is running and the user has agreed to give up unsaved changes.
        // Both encodings return to detection so that the next pair of files is not read with those
        // of the last one.
        clearStatus();
        ui->leftPath->clear();
        ui->rightPath->clear();
        ui->leftSrc->filePath.clear();
        ui->rightSrc->filePath.clear();
        m_leftCode = CODE_DETECT;
        m_rightCode = CODE_DETECT;
    }
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

// Only the halves on screen trade places: adding a container to the other layout takes it out of
// its former one. ui->leftSrc keeps its text, path, records and save state, and m_isSwap tells the
// direction helpers to convert. The arrow pixmaps are exchanged so that they still point at the
// opposite pane.
void CompareWin::slot_swapBt(bool)
{
    if (m_isSwap == 0) {
        m_isSwap = 1;
        ui->verticalLayout_left->addWidget(ui->rightChildWidget);
        ui->verticalLayout_right->addWidget(ui->leftChildWidget);
        ui->leftSrc->markerDefine(*m_leftArrowPixmap, MARKER_BLOCK_ARROW);
        ui->rightSrc->markerDefine(*m_rightArrowPixmap, MARKER_BLOCK_ARROW);
        ui->leftLabel->setText(tr("right text code"));
        ui->rightLabel->setText(tr("left text code"));
    } else {
        m_isSwap = 0;
        ui->verticalLayout_left->addWidget(ui->leftChildWidget);
        ui->verticalLayout_right->addWidget(ui->rightChildWidget);
        ui->leftSrc->markerDefine(*m_rightArrowPixmap, MARKER_BLOCK_ARROW);
        ui->rightSrc->markerDefine(*m_leftArrowPixmap, MARKER_BLOCK_ARROW);
        ui->leftLabel->setText(tr("left text code"));
        ui->rightLabel->setText(tr("right text code"));
    }
}

void CompareWin::slot_diffViewBt()
{
    // The button works as a toggle. An existing dock is closed; otherwise one is created and
    // filled at once with the present blocks, as it would stay empty until the next update.
    if (m_diffStatusDock) {
        m_diffStatusDock->close();
        return;
    }
    initDiffStatusDockWin();
    updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
}

void CompareWin::slot_openLeftFile()
{
    // Only the side being opened goes back to detection, and the other keeps its encoding. A drop,
    // in contrast, resets both.
    m_leftCode = CODE_DETECT;
    openFile(PX_LEFT);
}

void CompareWin::slot_openRightFile()
{
    m_rightCode = CODE_DETECT;
    openFile(PX_RIGHT);
}

void CompareWin::openFile(int side)
{
    QLineEdit* field = side == PX_LEFT ? ui->leftPath : ui->rightPath;
    QFileDialog dialog(this, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!field->text().isEmpty())
        dialog.setDirectory(QFileInfo(field->text()).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The question about unsaved changes comes after the file dialog, so a user who cancels the
    // dialog is not asked. Up to here neither the path field nor the pane has been touched.
    if (!settleBeforeReread())
        return;
    const QString path = dialog.selectedFiles().first();
    // The handlers that follow edits are disconnected before the new file is brought in, so that
    // replacing the text is not handled like typing.
    disableTextChangeSignal();
    field->setText(path);
    pane(PX_DIRECTION(side))->filePath = path;
    slot_doCmp();
}

void CompareWin::on_leftPathReturnPressed()
{
    pathReturnPressed(PX_LEFT);
}

void CompareWin::on_rightPathReturnPressed()
{
    pathReturnPressed(PX_RIGHT);
}

void CompareWin::pathReturnPressed(PX_DIRECTION side)
{
    if (!settleBeforeReread())
        return;
    const QString path = (side == PX_LEFT ? ui->leftPath : ui->rightPath)->text();
    // A path that does not exist is not taken over into the pane, which keeps the one it had. The
    // comparison is started in either case, so Return on an unchanged path compares again.
    if (QFileInfo::exists(path) && path != pane(side)->filePath)
        pane(side)->filePath = path;
    slot_doCmp();
}

void CompareWin::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->accept();
    else
        event->ignore();
}

void CompareWin::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several dropped items is used. toLocalFile gives an empty string for an
    // address that is not a local file, and isFile rules out folders; both end the drop before the
    // user is asked anything.
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (!settleBeforeReread())
        return;
    disableTextChangeSignal();
    // Each pane's own geometry decides, so a drop follows the pane while the halves are swapped.
    const QPoint global = QCursor::pos();
    if (ui->leftSrc->geometry().contains(ui->leftChildWidget->mapFromGlobal(global))) {
        ui->leftPath->setText(path);
        ui->leftSrc->filePath = path;
        event->accept();
    } else if (ui->rightSrc->geometry().contains(ui->rightChildWidget->mapFromGlobal(global))) {
        ui->rightPath->setText(path);
        ui->rightSrc->filePath = path;
        event->accept();
    }
    // This part also runs when the drop landed on neither pane: the paths are then unchanged and
    // the same files are compared again with fresh detection.
    m_leftCode = CODE_DETECT;
    m_rightCode = CODE_DETECT;
    slot_doCmp();
}

void CompareWin::slot_findFile(bool)
{
    // After this call m_findWin holds a find window, whether reused or new, so the cast below
    // succeeds.
    initFindWindow(cursorOverLeftPane(false) ? PX_LEFT : PX_RIGHT);
    auto* find = qobject_cast<FindCmpWin*>(m_findWin.data());
    find->setCurrentTab(FIND_TAB);
    find->activateWindow();
    find->raise();
    find->show();
}

// An open find window is reused and merely pointed at the given pane. The history belongs to the
// compare window and is lent by address, so it survives the find window, which is deleted on
// closing. A selection in the pane becomes the search text.
void CompareWin::initFindWindow(PX_DIRECTION side)
{
    auto* find = qobject_cast<FindCmpWin*>(m_findWin.data());
    if (!find) {
        find = new FindCmpWin(side, this);
        m_findWin = find;
        find->setAttribute(Qt::WA_DeleteOnClose);
        find->setFindHistory(&m_findHistory);
        connect(find, &FindCmpWin::sgin_searchDirectionChange, this, &CompareWin::slot_searchDireChange);
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), find, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, this, &CompareWin::on_escQuit);
    }
    find->setWorkEdit(pane(side));
    if (pane(side)->hasSelectedText()) {
        QString text = pane(side)->selectedText();
        find->setFindText(text);
    }
}

void CompareWin::slot_searchDireChange(PX_DIRECTION dir)
{
    // The direction means the half on screen. While swapped, choosing left therefore searches
    // ui->rightSrc.
    if (auto* find = qobject_cast<FindCmpWin*>(m_findWin.data()))
        find->setWorkEdit(pane(getUiRealDirection(dir)));
}

// Esc closes the find window if there is one and leaves the compare window open, whichever of the
// two has the focus.
void CompareWin::on_escQuit()
{
    if (m_findWin)
        m_findWin->close();
}

void CompareWin::slot_gotoLine()
{
    auto* go = new GoToLineWin(nullptr);
    go->setAttribute(Qt::WA_DeleteOnClose);
    connect(go, &GoToLineWin::sign_gotoLine, this, &CompareWin::slot_gotoEditLine);
    go->show();
}

void CompareWin::slot_gotoEditLine(int dire, int lineNum)
{
    QsciDisplayWindow* target = pane(getUiRealDirection(PX_DIRECTION(dire)));
    target->setCursorPosition(lineNum, 1);
    target->setFocus();
    gotoViewLine(lineNum);
    updateDiffWinCurView();
    ui->statusBar->showMessage(tr("goto line nusm %1 finish!").arg(lineNum + 1), 5000);
}

// Both panes go to the same row, as matching lines share a row number. SCI_GOTOLINE moves the
// caret but scrolls only as far as needed to show it; the second message then brings the row to
// the top.
void CompareWin::gotoViewLine(int line)
{
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc}) {
        p->execute(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(line));
        p->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
    }
}

void CompareWin::updateDiffWinCurView()
{
    // The left pane's position stands for both panes here. Nothing is done while the diff view has
    // not been created.
    if (m_diffStatusWin)
        m_diffStatusWin->updateDiffWinCurView(int(ui->leftSrc->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)),
                                              int(ui->leftSrc->execute(QsciScintillaBase::SCI_LINESONSCREEN)));
}

void CompareWin::slot_saveFile()
{
    if (cursorOverLeftPane(true))
        slot_saveLeftFile();
    else
        slot_saveRightFile();
}

void CompareWin::enableEdit(bool on)
{
    ui->leftSrc->setEnabled(on);
    ui->rightSrc->setEnabled(on);
}

void CompareWin::syncNeedSaveIcon()
{
    ui->leftSaveBt->setIcon(QIcon(m_leftNeedSave ? QStringLiteral(":/Resources/img/needsave.png")
                                                 : QStringLiteral(":/Resources/img/save.png")));
    ui->rightSaveBt->setIcon(QIcon(m_rightNeedSave ? QStringLiteral(":/Resources/img/needsave.png")
                                                   : QStringLiteral(":/Resources/img/save.png")));
}

// Returns the former state, so a caller can switch the signals off for a while and restore what
// was there. The flag also prevents a second connection, with which slot_textChanged would run
// twice for one change.
bool CompareWin::enableSignTextChange(bool on)
{
    const bool was = m_signTextChangeOn;
    if (on && !m_signTextChangeOn) {
        connect(ui->leftSrc, &QsciScintilla::textChanged, this, &CompareWin::slot_textChanged, Qt::QueuedConnection);
        connect(ui->rightSrc, &QsciScintilla::textChanged, this, &CompareWin::slot_textChanged, Qt::QueuedConnection);
        m_signTextChangeOn = true;
    } else if (!on && m_signTextChangeOn) {
        disconnect(ui->leftSrc, &QsciScintilla::textChanged, this, &CompareWin::slot_textChanged);
        disconnect(ui->rightSrc, &QsciScintilla::textChanged, this, &CompareWin::slot_textChanged);
        m_signTextChangeOn = false;
    }
    return was;
}

// Despite the similar name this is a different set from enableSignTextChange, with its own flag:
// scroll synchronisation, SCN_MODIFIED and caret moves, but not textChanged. Code that must change
// a pane unnoticed has to switch off both, as clearStatus does.
void CompareWin::disableTextChangeSignal()
{
    if (!m_textChangeSignalOn)
        return;
    m_textChangeSignalOn = false;
    if (m_mediator) {
        disconnect(m_mediator, &MediatorDisplay::syncCurScrollValue, nullptr, nullptr);
        disconnect(m_mediator, &MediatorDisplay::syncCurScrollXValue, nullptr, nullptr);
    }
    disconnect(ui->leftSrc, &QsciScintillaBase::SCN_MODIFIED, this, &CompareWin::slot_left_SCN_MODIFIED);
    disconnect(ui->rightSrc, &QsciScintillaBase::SCN_MODIFIED, this, &CompareWin::slot_right_SCN_MODIFIED);
    disconnect(ui->leftSrc, &QsciScintillaExt::cursorPosChange, this, &CompareWin::on_updateDiffView);
    disconnect(ui->rightSrc, &QsciScintillaExt::cursorPosChange, this, &CompareWin::on_updateDiffView);
}

void CompareWin::enableTextChangeSignal()
{
    if (m_textChangeSignalOn)
        return;
    connect(m_mediator, &MediatorDisplay::syncCurScrollValue, this, &CompareWin::slot_syncCurScrollValue,
            Qt::QueuedConnection);
    connect(m_mediator, &MediatorDisplay::syncCurScrollXValue, this, &CompareWin::slot_syncCurScrollXValue,
            Qt::QueuedConnection);
    // The modification signals are connected directly, unlike the others here. The text pointer in
    // this notification is valid only while the component is sending it, so a queued call would
    // come too late to read it.
    connect(ui->leftSrc, &QsciScintillaBase::SCN_MODIFIED, this, &CompareWin::slot_left_SCN_MODIFIED);
    connect(ui->rightSrc, &QsciScintillaBase::SCN_MODIFIED, this, &CompareWin::slot_right_SCN_MODIFIED);
    connect(ui->leftSrc, &QsciScintillaExt::cursorPosChange, this, &CompareWin::on_updateDiffView,
            Qt::QueuedConnection);
    connect(ui->rightSrc, &QsciScintillaExt::cursorPosChange, this, &CompareWin::on_updateDiffView,
            Qt::QueuedConnection);
    m_textChangeSignalOn = true;
}

// Drops what belongs to the last comparison and leaves the texts in the panes. The undo entries go
// as well, because they refer to records and rows that no longer exist afterwards; with the list
// empty, the operation index can start from 0 again.
void CompareWin::clearInterStatus()
{
    qDeleteAll(m_undoCommands);
    m_undoCommands.clear();
    m_operIndex = 0;
    m_leftNoEqualBlocks.clear();
    m_rightNoEqualBlocks.clear();
    m_leftNeedSave = false;
    m_rightNeedSave = false;
    m_curBlockIndex = -1;
    // Must follow the two flag assignments above, since the icons are chosen from them.
    syncNeedSaveIcon();
    if (m_cmpEngine) {
        CmpareMode* engine = m_cmpEngine;
        m_cmpEngine = nullptr;
        disposeInBackground([engine] { delete engine; });
    }
    m_leftExternBlockInfo = nullptr;
    m_rightExternBlockInfo = nullptr;
    qDeleteAll(m_leftModifyRecords);
    qDeleteAll(m_rightModifyRecords);
    m_leftModifyRecords.clear();
    m_rightModifyRecords.clear();
    m_blocksMaximal = true;
    m_realEnd[PX_LEFT] = m_realEnd[PX_RIGHT] = 0;
}

// Empties the window completely. Marking is stopped first, before the data of the comparison is
// released. Both sets of change signals are then switched off before the panes are cleared, or
// removing the text would be reported as an edit.
void CompareWin::clearStatus()
{
    stopMarkingEqualRows();
    clearInterStatus();
    enableSignTextChange(false);
    disableTextChangeSignal();
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc}) {
        // The component ignores changes to a read-only document, so the pane has to be writable
        // for clear() to have an effect.
        p->setReadOnly(false);
        p->clear();
    }
    if (m_isMemoryMode == 0)
        m_isMemoryMode = 1;
    // Only textChanged is connected again, as the window now waits for typed or pasted text. The
    // scroll, modification and caret signals stay off until enableTextChangeSignal is called.
    enableSignTextChange(true);
    m_blockCompare->m_result = 0;
    m_isCmpFinished = true;
    // A flag left at true by an earlier cancel would make the next comparison stop as soon as it
    // looks at it.
    m_cancelCmp->store(false);
}
