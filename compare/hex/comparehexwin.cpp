/*
 * Shows two files as hex dumps side by side and marks their unequal bytes. doCmp checks the paths,
 * settles the range, fills the working record m_cmpResult and starts a pool task. When that ends,
 * slot_fileCompareFinish puts the dumps into the panes and copies the figures to m_summary, which
 * the info button and the range steps read later. m_busy is set from start to finish, so that only
 * one task at a time uses the record. Scrolling of either pane goes through the mediator to the
 * other.
 */
#include "compare/hex/comparehexwin.h"
#include "ui_comparehexwin.h"

#include "app/progresswin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/cmparemode.h"
#include "compare/hex/hexcmprangewin.h"
#include "compare/hex/hexrulewin.h"
#include "compare/lcs.h"
#include "compare/panes/mediatordisplay.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/threadfilecmpparameter.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <climits>

namespace {

using Base = QsciScintillaBase;

// This is 10 * 1024 * 1024 bytes; a file of exactly this size is still compared whole.
constexpr qint64 kMaxWholeSize = 10485760;
constexpr long kUnequalBackground = 0xF0F0F0;
constexpr long kNoBackground = 0xFFFFFF;
// Styles of the dumps: unequal hex pairs, their ASCII columns, the address margin.
constexpr int kUnequalHexStyle = 1;
constexpr int kUnequalAsciiStyle = 2;
constexpr int kAddressStyle = 3;
constexpr int kAddressMargin = 0;
constexpr int kDumpLineMargin = 1;

// Pixel width of text in a style of the pane.
int textWidth(QsciDisplayWindow* pane, int style, const char* text)
{
    return int(pane->execute(Base::SCI_TEXTWIDTH, ulong(style), long(text)));
}

// The end of a span is exclusive: start 10 and end 12 style the two characters at 10 and 11.
// Positions count from the start of the pane's text, so the text must be set first.
void styleSpans(QsciDisplayWindow* pane, const QList<BinUnequalPos_>& spans, int style)
{
    for (const BinUnequalPos_& span : spans) {
        pane->execute(Base::SCI_STARTSTYLING, ulong(span.start));
        pane->execute(Base::SCI_SETSTYLING, ulong(span.end - span.start), style);
    }
}

} // namespace

CompareHexWin::CompareHexWin(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_CompareHexWin)
{
    ui->setupUi(this);
    init();
}

// Delegates first so that the panes exist when setPath uses them. It only fills in the paths; no
// compare is started here.
CompareHexWin::CompareHexWin(QString leftPath, QString rightPath, QWidget* parent)
    : CompareHexWin(parent)
{
    setPath(0, leftPath);
    setPath(1, rightPath);
}

CompareHexWin::~CompareHexWin()
{
    // The task writes into the working record: it ends before the record goes.
    stopTask();
    VlxSetting::updataKeyValueFromNumSets(HEXMODE_KEY, m_mode);
    VlxSetting::updataKeyValueFromNumSets(HEXHIGH_KEY, m_highlight);
    delete m_cmpResult;
    delete m_progress;
    VlxSetting::close();
}

void CompareHexWin::init()
{
    setWindowFlag(Qt::Window);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(22, 22));
    addToolBar(Qt::TopToolBarArea, bar);
    // A row without text becomes a separator. The two page buttons have no slot in the table
    // because their handlers take no bool and do not fit the pointer type; they are told apart by
    // their text below.
    struct Tool {
        const char* text;
        bool tip;
        const char* icon;
        void (CompareHexWin::*slot)(bool);
    };
    static const Tool tools[] = {
        {QT_TR_NOOP("info"), true, ":/Resources/img/info.png", &CompareHexWin::slot_cmpInfoBt},
        {QT_TR_NOOP("rule"), true, ":/Resources/img/rule.png", &CompareHexWin::slot_rultBt},
        {QT_TR_NOOP("clear"), false, ":/Resources/img/clear.png", &CompareHexWin::slot_clearBt},
        {QT_TR_NOOP("swap"), true, ":/Resources/img/swap.png", &CompareHexWin::slot_swapBt},
        {QT_TR_NOOP("reload"), true, ":/Resources/img/reload.png", &CompareHexWin::slot_reloadBt},
        {nullptr, false, nullptr, nullptr},
        {QT_TR_NOOP("pre page"), true, ":/Resources/img/pre2.png", nullptr},
        {QT_TR_NOOP("next page"), true, ":/Resources/img/next2.png", nullptr},
        {nullptr, false, nullptr, nullptr},
    };
    for (const Tool& tool : tools) {
        if (!tool.text) {
            bar->addSeparator();
            continue;
        }
        auto* button = new QToolButton(bar);
        // The table holds the source texts, marked for translation by QT_TR_NOOP; the lookup
        // happens here. The test for "pre page" uses the source text and so works in any language.
        button->setText(tr(tool.text));
        if (tool.tip)
            button->setToolTip(tr(tool.text));
        button->setIcon(QIcon(QString::fromLatin1(tool.icon)));
        button->setFixedSize(48, 48);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->addWidget(button);
        if (tool.slot)
            connect(button, &QToolButton::clicked, this, tool.slot);
        else if (QByteArray(tool.text) == "pre page")
            connect(button, &QToolButton::clicked, this, &CompareHexWin::on_preBt);
        else
            connect(button, &QToolButton::clicked, this, &CompareHexWin::on_nextBt);
    }
    m_swap = 0;

    // One record serves the window for its whole life: each compare fills it, and
    // slot_fileCompareFinish releases its contents after use.
    m_cmpResult = new BinLcsResult_;

    ui->leftSrc->setDirection(PX_LEFT);
    ui->rightSrc->setDirection(PX_RIGHT);
    m_mediator = new MediatorDisplay(this);
    ui->leftSrc->setMediator(m_mediator);
    ui->rightSrc->setMediator(m_mediator);
    connect(m_mediator, &MediatorDisplay::syncCurScrollValue, this, &CompareHexWin::slot_syncCurScrollValue);
    connect(m_mediator, &MediatorDisplay::syncCurScrollXValue, this, &CompareHexWin::slot_syncCurScrollXValue);

    const QFont font("Courier 10 Pitch", 10, QFont::Normal);
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        // The dumps are numbered by the address margins below, not by the pane.
        pane->setLineNumberMargin(false);
        pane->setFont(font);
        // The dump's styles share the pane's face; they differ in colour only.
        for (int style : {0, kUnequalHexStyle, kUnequalAsciiStyle}) {
            // The temporary byte array lives until the end of this statement, so the pointer is
            // valid during the call but must not be kept.
            pane->execute(Base::SCI_STYLESETFONT, ulong(style), long(font.family().toLatin1().constData()));
            pane->execute(Base::SCI_STYLESETSIZE, ulong(style), font.pointSize());
        }
        // Scintilla colours are written blue, green, red from the high byte down, so 0x0000FF is
        // red.
        pane->execute(Base::SCI_STYLESETFORE, kUnequalHexStyle, 0x0000FF);
        pane->execute(Base::SCI_STYLESETFORE, kUnequalAsciiStyle, 0x000000);
        pane->execute(Base::SCI_STYLESETBACK, kAddressStyle, kUnequalBackground);
        // Addresses and dump line numbers in a small face.
        for (int style : {kAddressStyle, int(Base::STYLE_LINENUMBER)}) {
            pane->execute(Base::SCI_STYLESETFONT, ulong(style), long("Courier"));
            pane->execute(Base::SCI_STYLESETSIZE, ulong(style), 8);
        }
        pane->setMarginLineNumbers(kDumpLineMargin, true);
        // Measured in the line number style, so the face and size have to be set before this.
        pane->setMarginWidth(kDumpLineMargin, textWidth(pane, Base::STYLE_LINENUMBER, "00000000"));
        pane->setTabWidth(4);
        pane->execute(QsciScintillaExt::SCI_COMPAREPANESETUP, 0, 0);
    }

    // Must come before the two reads; the destructor closes the settings after writing both values
    // back.
    VlxSetting::init();
    m_mode = VlxSetting::getKeyValueFromNumSets(HEXMODE_KEY);
    m_highlight = VlxSetting::getKeyValueFromNumSets(HEXHIGH_KEY);
    if (m_highlight)
        setHighlight(true);

    connect(ui->leftPath, &QLineEdit::returnPressed, this, &CompareHexWin::slot_doCmp);
    connect(ui->rightPath, &QLineEdit::returnPressed, this, &CompareHexWin::slot_doCmp);
    connect(ui->leftBt, &QToolButton::clicked, this, &CompareHexWin::slot_openLeftFile);
    connect(ui->rightBt, &QToolButton::clicked, this, &CompareHexWin::slot_openRightFile);
    ui->statusbar->showMessage(tr("Drag file support ..."));
}

// Changes only the background of the unequal hex pairs. Their red text stays, so differences
// remain visible with the highlight off.
void CompareHexWin::setHighlight(bool on)
{
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc})
        pane->execute(Base::SCI_STYLESETBACK, kUnequalHexStyle, on ? kUnequalBackground : kNoBackground);
}

void CompareHexWin::setPath(int side, const QString& path)
{
    (side == 0 ? ui->leftPath : ui->rightPath)->setText(path);
    (side == 0 ? ui->leftSrc : ui->rightSrc)->filePath = path;
}

void CompareHexWin::slot_openLeftFile()
{
    openFile(0);
}

void CompareHexWin::slot_openRightFile()
{
    openFile(1);
}

void CompareHexWin::openFile(int side)
{
    // The dialog opens in the folder of this side's present file. During a running compare the new
    // path is still taken, but doCmp then only shows its busy message.
    const QString current = (side == 0 ? ui->leftPath : ui->rightPath)->text();
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QString(), folder);
    if (path.isEmpty())
        return;
    setPath(side, path);
    doCmp(CMP_FRESH);
}

void CompareHexWin::slot_doCmp()
{
    doCmp(CMP_FRESH);
}

// Leaves both panes writable for the dumps that come next; slot_fileCompareFinish makes them
// read-only again.
void CompareHexWin::clearStatus()
{
    for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
        pane->clear();
        pane->setReadOnly(false);
    }
}

// Starts a compare of the two paths, or returns without one when a path is empty or no plain file,
// a compare is running, or the range was cancelled. The kind matters only when a file is above the
// size limit: then a fresh compare asks for a range and the other kinds step from the last one.
void CompareHexWin::doCmp(int kind)
{
    const QString left = ui->leftPath->text();
    const QString right = ui->rightPath->text();
    if (left.isEmpty() || right.isEmpty())
        return;
    // The running task writes to m_cmpResult, so nothing below this test may touch the record
    // before it ends.
    if (m_busy) {
        ui->statusbar->showMessage(tr("Comparison in progress, please wait ..."));
        return;
    }
    const QFileInfo leftInfo(left);
    const QFileInfo rightInfo(right);
    if (!leftInfo.isFile() || !rightInfo.isFile())
        return;

    // One file above the limit is enough to put both sides on a range. Mode 0 refuses such a pair
    // instead.
    if (leftInfo.size() > kMaxWholeSize || rightInfo.size() > kMaxWholeSize) {
        if (m_mode == 0) {
            slot_outMsgCmpMode(-1, tr("Error : Max Bin File Size is 10M ! Exceeding file size !"));
            return;
        }
        // Before any range was chosen there is none to step from.
        if (!m_hasRange)
            kind = CMP_FRESH;
        if (kind == CMP_FRESH) {
            HexCmpRangeWin range(this);
            range.exec();
            bool cancelled = true;
            range.getRange(cancelled, m_leftStart, m_leftLength, m_rightStart, m_rightLength);
            if (cancelled)
                return;
            m_hasRange = true;
        } else {
            const int step = kind == CMP_NEXT ? 1 : -1;
            // Each side steps by its own length: from 4096 with length 1024, next gives 5120 and
            // previous 3072. A step back past the start of the file stops at 0.
            m_leftStart = qMax<qint64>(0, m_leftStart + step * qint64(m_leftLength));
            m_rightStart = qMax<qint64>(0, m_rightStart + step * qint64(m_rightLength));
            // Stepping through the same files: the job tells when they changed since.
            if (left == m_comparedLeft && right == m_comparedRight) {
                m_cmpResult->leftKnownSize = m_summary.leftSize;
                m_cmpResult->rightKnownSize = m_summary.rightSize;
            }
        }
        m_cmpResult->leftStartPos = m_leftStart;
        m_cmpResult->rightStartPos = m_rightStart;
        m_cmpResult->leftCmpLen = m_leftLength;
        m_cmpResult->rightCmpLen = m_rightLength;
        ui->statusbar->showMessage(
            tr("left File Start Pos %1, content size %2. right File Start Pos %3, content size %4.")
                .arg(m_leftStart)
                .arg(m_leftLength)
                .arg(m_rightStart)
                .arg(m_rightLength));
    }

    clearStatus();
    // Set before the task starts and cleared only at the end of slot_fileCompareFinish, after the
    // record has been released.
    m_busy = true;
    m_comparedLeft = left;
    m_comparedRight = right;
    if (!m_progress) {
        m_progress = new ProgressWin(this);
        connect(m_progress, &ProgressWin::quitClick, this, &CompareHexWin::slot_cancelCmp);
    }
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->info(tr("cmpare bin file in progress\nplease wait ..."));
    // The step count takes int sizes, so a file of 3,000,000,000 bytes is passed as 2,147,483,647.
    m_progress->setTotalSteps(
        Lcs::getCmpTotalStep(int(qMin<qint64>(leftInfo.size(), INT_MAX)), int(qMin<qint64>(rightInfo.size(), INT_MAX))));
    m_progress->show();

    m_watcher = new QFutureWatcher<ThreadFileCmpParameter_*>(this);
    // Connected before setFuture, so that a task which ends at once is not missed.
    connect(m_watcher, &QFutureWatcherBase::finished, this, &CompareHexWin::slot_fileCompareFinish);
    auto* record = new ThreadFileCmpParameter_(left, right);
    // Kept on the watcher for the failure message, because the task record cannot be fetched when
    // the task has thrown.
    m_watcher->setProperty("rightPath", right);
    // Read on the pool thread: set here, where the window may change its mode.
    m_cmpResult->mode = m_mode;
    // The pool thread gets its own copies of the record pointer and the window's thread, taken
    // here.
    BinLcsResult_* job = m_cmpResult;
    QThread* windowThread = thread();
    m_watcher->setFuture(CmpareMode::commitAsyncTask(
        [this, job, windowThread](ThreadFileCmpParameter_* task) {
            // Runs on the pool thread. release gives up the smart pointer, and the task record
            // then carries the engine to the window for deletion. The engine belongs to the pool
            // thread, and an object can only be pushed to another thread from its own, so the move
            // has to be made here once the work is done.
            CmpareMode* engine = CmpareMode::binaryJob(task->leftPath, task->rightPath).release();
            // The signals are emitted on the pool thread while the window lives on another, so
            // they are queued and the dialogs are touched only on the window's thread.
            connect(engine, &CmpareMode::outputMsg, this, &CompareHexWin::slot_outMsgCmpMode);
            connect(engine, &CmpareMode::moveStep, this, [this] { slot_outMsgCmpMode(1, QString()); });
            task->engine = engine;
            engine->workBin(job);
            // Deleted by the window, on its thread.
            engine->moveToThread(windowThread);
            return task;
        },
        record));
}

// Kind -1 is an error box and needs no progress window; the other kinds do. Kind 0 sets the text,
// 1 moves one step, 2 jumps to one before the end (99 of 100), and 3 goes to the step given as
// text. Other kinds are ignored.
void CompareHexWin::slot_outMsgCmpMode(int kind, QString text)
{
    if (kind == -1) {
        QMessageBox::warning(this, QStringLiteral("Error"), text, QMessageBox::Ok);
        return;
    }
    if (!m_progress)
        return;
    switch (kind) {
    case 0:
        m_progress->info(text);
        break;
    case 1:
        m_progress->moveStep();
        break;
    case 2:
        m_progress->setStep(m_progress->getTotalStep() - 1);
        break;
    case 3:
        m_progress->setStep(text.toInt());
        break;
    default:
        break;
    }
}

void CompareHexWin::slot_fileCompareFinish()
{
    ThreadFileCmpParameter_* task = nullptr;
    bool failed = false;
    // result throws again here if the job ended with an exception.
    try {
        task = m_watcher->result();
    } catch (...) {
        failed = true;
    }
    const QString right = m_watcher->property("rightPath").toString();
    // This slot runs from the watcher's own signal, so the watcher may not be deleted directly.
    // Clearing the pointer at once keeps stopTask from waiting on a finished run.
    m_watcher->deleteLater();
    m_watcher = nullptr;
    if (failed) {
        QMessageBox::warning(this, QStringLiteral("Error"),
                             tr("Binary comparison failed, file '%1' may not be in binary format !").arg(right));
        delete m_progress;
        m_busy = false;
        // A failed compare closes the whole window, whereas a cancelled one goes on below and
        // leaves the panes empty.
        close();
        return;
    }
    if (task) {
        if (task->engine) {
            // The engine was moved to this thread at the end of the job, which is why it can be
            // deleted here.
            task->engine->releaseFile();
            delete task->engine;
        }
        delete task;
    }

    BinLcsResult_* job = m_cmpResult;
    const bool stopped = job->isStop.load();
    if (!stopped) {
        // The texts go in first: the margins below count their lines, and the spans refer to
        // positions in them.
        ui->leftSrc->setText(job->leftHexText);
        ui->rightSrc->setText(job->rightHexText);
        // Uses the mode the job ran with, since m_mode may have been changed while it was running.
        setLineDisplayMode(job->mode);
        styleSpans(ui->leftSrc, job->leftHexPos, kUnequalHexStyle);
        slot_outMsgCmpMode(1, QString());
        styleSpans(ui->rightSrc, job->rightHexPos, kUnequalHexStyle);
        slot_outMsgCmpMode(1, QString());
        styleSpans(ui->leftSrc, job->leftAsciiPos, kUnequalAsciiStyle);
        styleSpans(ui->rightSrc, job->rightAsciiPos, kUnequalAsciiStyle);
    }

    // Copied before the release, because the figures are needed after the record is given up. A
    // cancelled run is copied too, and its stop flag keeps the info button from showing its
    // numbers.
    m_summary.isStop.store(stopped);
    m_summary.leftSize = job->leftSize;
    m_summary.rightSize = job->rightSize;
    m_summary.equalSize = job->equalSize;
    m_summary.isBlockCmp = job->isBlockCmp;
    m_summary.blockLcsLens = job->blockLcsLens;
    m_summary.mode = job->mode;
    m_summary.leftStartPos = job->leftStartPos;
    m_summary.leftCmpLen = job->leftCmpLen;
    m_summary.rightStartPos = job->rightStartPos;
    m_summary.rightCmpLen = job->rightCmpLen;
    job->release();
    slot_outMsgCmpMode(1, QString());
    ui->leftSrc->setReadOnly(true);
    ui->rightSrc->setReadOnly(true);

    delete m_progress;
    showMaximized();
    m_busy = false;
}

// Mode 0 shows plain line numbers and mode 1 shows addresses; in each case the margin of the other
// is closed to width 0. Another mode leaves the margins as they are.
void CompareHexWin::setLineDisplayMode(int mode)
{
    if (mode == 0) {
        for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
            pane->setMarginWidth(kAddressMargin, 0);
            pane->setMarginLineNumbers(kAddressMargin, false);
            pane->setMarginLineNumbers(kDumpLineMargin, true);
            pane->setMarginWidth(kDumpLineMargin, textWidth(pane, Base::STYLE_LINENUMBER, "00000000"));
        }
    } else if (mode == 1) {
        for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
            pane->setMarginWidth(kDumpLineMargin, 0);
            pane->setMarginLineNumbers(kDumpLineMargin, false);
            pane->execute(Base::SCI_SETMARGINTYPEN, kAddressMargin, Base::SC_MARGIN_TEXT);
            pane->setMarginWidth(kAddressMargin, textWidth(pane, kAddressStyle, "0000000000"));
        }
        char label[16];
        const int lines = ui->rightSrc->lines();
        for (int i = 0; i < lines; ++i) {
            std::snprintf(label, sizeof label, "%08lX", static_cast<unsigned long>(quint32(i * 16)));
            for (QsciDisplayWindow* pane : {ui->leftSrc, ui->rightSrc}) {
                pane->execute(Base::SCI_MARGINSETTEXT, ulong(i), long(label));
                pane->execute(Base::SCI_MARGINSETSTYLE, ulong(i), kAddressStyle);
            }
        }
    }
}

// side is the pane that moved. The value is also stored for the other pane, so that the mediator
// ends with equal values on both sides.
void CompareHexWin::slot_syncCurScrollValue(int side)
{
    QsciDisplayWindow* other = side == PX_RIGHT ? ui->leftSrc : ui->rightSrc;
    const int value = side == PX_RIGHT ? m_mediator->getRightScrollValue() : m_mediator->getLeftScrollValue();
    other->execute(Base::SCI_SETFIRSTVISIBLELINE, ulong(value));
    if (side == PX_RIGHT)
        m_mediator->setLeftScrollValue(value);
    else
        m_mediator->setRightScrollValue(value);
}

void CompareHexWin::slot_syncCurScrollXValue(int side)
{
    QsciDisplayWindow* other = side == PX_RIGHT ? ui->leftSrc : ui->rightSrc;
    const int value = side == PX_RIGHT ? m_mediator->getRightScrollXValue() : m_mediator->getLeftScrollXValue();
    // The same exchange as for the lines, but this offset is in pixels.
    other->execute(Base::SCI_SETXOFFSET, ulong(value));
    if (side == PX_RIGHT)
        m_mediator->setLeftScrollXValue(value);
    else
        m_mediator->setRightScrollXValue(value);
}

void CompareHexWin::slot_clearBt(bool)
{
    // Refused during a compare, because its end would fill the emptied panes again.
    if (m_busy) {
        ui->statusbar->showMessage(tr("now busy, please try later ..."));
        return;
    }
    setPath(0, QString());
    setPath(1, QString());
    clearStatus();
}

void CompareHexWin::slot_cmpInfoBt(bool)
{
    if (ui->leftPath->text().isEmpty() || ui->rightPath->text().isEmpty())
        return;
    const BinLcsResult_& s = m_summary;
    // Besides hiding a cancelled run, this covers the time before the first compare and empty
    // files, for which there is no ratio to show.
    if (s.isStop.load() || s.leftSize <= 0 || s.rightSize <= 0)
        return;
    qint64 equal = s.equalSize;
    // A block compare keeps one count for each block: 100, 50 and 25 give 175. The sum is built in
    // 64 bits.
    if (s.isBlockCmp) {
        equal = 0;
        for (int count : s.blockLcsLens)
            equal += count;
    }
    // A start of -1 means that no range was used, so the whole file is the base of the ratio;
    // otherwise it is the range length. With 512 equal bytes, 1024 on the left and 2048 on the
    // right, the ratios are 0.5 and 0.25.
    const qint64 leftSize = s.leftStartPos == -1 ? s.leftSize : s.leftCmpLen;
    const qint64 rightSize = s.rightStartPos == -1 ? s.rightSize : s.rightCmpLen;
    if (leftSize <= 0 || rightSize <= 0)
        return;
    QMessageBox::information(
        this, tr("Compare Result"),
        tr("Left size %1 byte, right size %2 byte \nEqual content size %3 \nLeft Equal ratio %4 Right Equal ratio %5")
            .arg(leftSize)
            .arg(rightSize)
            .arg(equal)
            .arg(double(equal) / leftSize, 0, 'g', 6)
            .arg(double(equal) / rightSize, 0, 'g', 6));
}

// Only raises the flag. The task has to notice it and end by itself, after which
// slot_fileCompareFinish cleans up as usual.
void CompareHexWin::slot_cancelCmp()
{
    m_cmpResult->isStop.store(true);
}

// Does for the destructor what slot_fileCompareFinish does for a normal end: it waits for the task
// and frees the engine and the task record. It does nothing when no task is running.
void CompareHexWin::stopTask()
{
    if (!m_watcher)
        return;
    m_cmpResult->isStop.store(true);
    // Blocks without running the event loop, so the finish slot does not come in between; deleting
    // the watcher below then drops its pending signal.
    m_watcher->waitForFinished();
    ThreadFileCmpParameter_* task = nullptr;
    try {
        task = m_watcher->result();
    } catch (...) {
    }
    if (task) {
        // The engine may still be null here, which delete accepts.
        delete task->engine;
        delete task;
    }
    delete m_watcher;
    m_watcher = nullptr;
}

void CompareHexWin::slot_swapBt(bool)
{
    if (ui->leftPath->text().isEmpty() && ui->rightPath->text().isEmpty())
        return;
    // Each half moves into the other's layout; the logical sides stay.
    QBoxLayout* first = ui->verticalLayout_left;
    QBoxLayout* second = ui->verticalLayout_right;
    // m_swap tells which half stands in the left layout now, 0 for the original place, so a second
    // press puts both back.
    QWidget* inFirst = m_swap == 0 ? ui->leftChildWidget : ui->rightChildWidget;
    QWidget* inSecond = m_swap == 0 ? ui->rightChildWidget : ui->leftChildWidget;
    first->removeWidget(inFirst);
    second->removeWidget(inSecond);
    first->addWidget(inSecond);
    second->addWidget(inFirst);
    m_swap = 1 - m_swap;
}

void CompareHexWin::slot_rultBt(bool)
{
    // The window deletes itself when closed, so no pointer to it is kept.
    auto* rule = new HexRuleWin(m_mode, m_highlight, this);
    rule->setWindowFlag(Qt::Window);
    rule->setAttribute(Qt::WA_DeleteOnClose);
    rule->setWindowModality(Qt::ApplicationModal);
    connect(rule, &HexRuleWin::modeChange, this, &CompareHexWin::slot_cmpModeChange);
    rule->show();
}

void CompareHexWin::slot_cmpModeChange(int mode, int highlight)
{
    if (mode == m_mode && highlight == m_highlight)
        return;
    // Taken over even while a compare is running; doCmp then refuses to start, and the new mode
    // holds from the next compare on.
    m_mode = mode;
    if (highlight != m_highlight) {
        m_highlight = highlight;
        setHighlight(highlight != 0);
    }
    clearStatus();
    doCmp(CMP_FRESH);
}

void CompareHexWin::slot_reloadBt(bool)
{
    clearStatus();
    // For files above the size limit a reload asks for the range again, since it counts as a fresh
    // compare.
    doCmp(CMP_FRESH);
}

void CompareHexWin::on_preBt()
{
    doCmp(CMP_PREVIOUS);
}

// With files within the size limit there are no pages, and this compares the whole files again.
void CompareHexWin::on_nextBt()
{
    doCmp(CMP_NEXT);
}

void CompareHexWin::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts whatever is dragged in; dropEvent sorts out what can be used.
    event->accept();
}

void CompareHexWin::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a local file changes a path; the compare of the current paths follows anyway.
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const QPoint at = event->pos();
        // The drop position is in window coordinates while the panes lie deeper in the layout, so
        // each pane's corner is mapped to the window first. This also keeps the sides right after
        // a swap.
        auto inside = [this, at](QWidget* pane) {
            return QRect(pane->mapTo(this, QPoint(0, 0)), pane->size()).contains(at);
        };
        if (inside(ui->leftSrc))
            setPath(0, path);
        else if (inside(ui->rightSrc))
            setPath(1, path);
    }
    doCmp(CMP_FRESH);
}
