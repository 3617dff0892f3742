// Stepping between difference blocks (F3, F4) and the overview strip's dock.
#include "compare/text/comparewin.h"

#include "app/ctipwin.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/diffstatuswin.h"
#include "ui_comparewin.h"

#include <QDockWidget>
#include <QLayout>
#include <QScrollBar>

namespace {
constexpr int kTipMs = 1500;
constexpr int kStatusMs = 3000;
} // namespace

// Puts both panes on the first row of a block: each is scrolled to it, then the caret follows. One
// row number serves both sides, since filler rows keep a block level left and right. The scrolling
// comes before the caret move so that the block ends up at the top: a caret move alone scrolls
// only as far as it takes to show the line. An index outside the list, or a block marked isSkip,
// moves nothing.
void CompareWin::goNoEqualPos(int index)
{
    if (index < 0 || index >= m_leftNoEqualBlocks.size() || m_leftNoEqualBlocks.at(index).isSkip)
        return;
    const unsigned long row = static_cast<unsigned long>(m_leftNoEqualBlocks.at(index).startBlockNums);
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
        p->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, row);
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
        p->execute(QsciScintillaBase::SCI_GOTOLINE, row);
}

// Used where a step found its block. The number shown counts from 1, so index 0 reads as diff 1,
// and the total includes skipped blocks.
void CompareWin::showBlock(int index)
{
    goNoEqualPos(index);
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
        p->updateLineNumberWidth();
    ui->statusBar->showMessage(tr("the %1 diff, total %2 diff").arg(index + 1).arg(m_leftNoEqualBlocks.size()));
    updateDiffWinCurView();
}

// Gives the row that slot_preBt and slot_nextBt search from, normally the top row on screen, so a
// step follows the user's scrolling rather than the last block visited. Take 100 lines with 30 on
// screen and the view at its end, top 70: if the current block starts at 85, the answer is 85, and
// the next step finds a block at 92 instead of finding 85 again.
int CompareWin::navigationRow() const
{
    const int top = int(ui->leftSrc->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    if (m_curBlockIndex < 0 || m_curBlockIndex >= m_leftNoEqualBlocks.size())
        return top;
    // A view scrolled to its end cannot bring a later block to its top: there
    // the current block, when it is in view, is where the steps go on from.
    const int current = m_leftNoEqualBlocks.at(m_curBlockIndex).startBlockNums;
    const int rows = int(ui->leftSrc->execute(QsciScintillaBase::SCI_LINESONSCREEN));
    const int lines = int(ui->leftSrc->execute(QsciScintillaBase::SCI_GETLINECOUNT));
    const bool atEnd = top + rows >= lines;
    return atEnd && current > top && current < top + rows ? current : top;
}

void CompareWin::slot_preBt(bool)
{
    const int n = m_leftNoEqualBlocks.size();
    if (n == 0) {
        CTipWin::showTipsLeftCornor(this, tr("no more unequal block!"), kTipMs);
        return;
    }
    const int v = navigationRow();
    int i = -1;
    // The search runs from the end, so the first hit is the nearest block above the row. With
    // blocks at 10, 20 and 30 and the row at 25, it stops at index 1.
    for (int k = n - 1; k >= 0; --k) {
        if (m_leftNoEqualBlocks.at(k).startBlockNums < v) {
            i = k;
            break;
        }
    }
    if (i < 0) {
        CTipWin::showTipsLeftCornor(this, tr("the first one!"), kTipMs);
        i = 0;
    }
    if (i == n - 1 && m_leftNoEqualBlocks.at(i).startBlockNums < v) {
        m_curBlockIndex = n - 1;
        goNoEqualPos(n - 1);
        return;
    }
    // The loop below steps back before it tests, so it starts one block past the one found. For
    // blocks at 10, 20 and 30 and row 20, i is 0, c starts at 1 and block 0 is shown.
    int c = qMin(i + 1, n - 1);
    m_curBlockIndex = c;
    const int start = c;
    // Walks back over skipped blocks. It ends because c falls on each pass until 0, where either
    // the block is shown or the index goes back to where the walk began.
    forever {
        if (c > 0) {
            m_curBlockIndex = --c;
        } else {
            CTipWin::showTipsLeftCornor(this, tr("the first one!"), kTipMs);
        }
        if (!m_leftNoEqualBlocks.at(c).isSkip)
            break;
        if (c == 0) {
            m_curBlockIndex = start;
            ui->statusBar->showMessage(tr("already the first one!"), kStatusMs);
            return;
        }
    }
    showBlock(c);
}

void CompareWin::slot_nextBt(bool)
{
    const int n = m_leftNoEqualBlocks.size();
    if (n == 0) {
        CTipWin::showTipsLeftCornor(this, tr("no more unequal block!"), kTipMs);
        return;
    }
    const int v = navigationRow();
    int j = -1;
    for (int k = 0; k < n; ++k) {
        if (m_leftNoEqualBlocks.at(k).startBlockNums > v) {
            j = k;
            break;
        }
    }
    if (j < 0) {
        CTipWin::showTipsLeftCornor(this, tr("the last one!"), kTipMs);
        j = n - 1;
    }
    // One before the block found, as the loop steps forward before it tests. For blocks at 10, 20
    // and 30 and row 20, j is 2, c starts at 1 and block 2 is shown.
    int c = j - 1;
    m_curBlockIndex = c;
    // The block found is the first one, so there is none before it to start from. The index must
    // not stay at -1, which navigationRow takes as no current block.
    if (c == -1) {
        m_curBlockIndex = 0;
        goNoEqualPos(0);
        return;
    }
    const int start = c;
    forever {
        if (c < n - 1) {
            m_curBlockIndex = ++c;
        } else {
            CTipWin::showTipsLeftCornor(this, tr("the last one!"), kTipMs);
        }
        if (!m_leftNoEqualBlocks.at(c).isSkip)
            break;
        if (c == n - 1) {
            m_curBlockIndex = start;
            ui->statusBar->showMessage(tr("already the last one!"), kStatusMs);
            return;
        }
    }
    showBlock(c);
}

void CompareWin::initDiffStatusDockWin()
{
    if (m_diffStatusDock)
        return;
    auto* dock = new QDockWidget(tr("Diff Status"), this);
    dock->layout()->setMargin(0);
    dock->layout()->setSpacing(0);
    // Closing the dock destroys it, and the strip goes with it as its child.
    dock->setAttribute(Qt::WA_DeleteOnClose);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* strip = new DiffStatusWin(dock);
    strip->setAttribute(Qt::WA_DeleteOnClose);
    // Queued, so the jump runs from the event loop after the strip has finished handling its own
    // event.
    connect(strip, &DiffStatusWin::gotoLine, this, [this](int line) { slot_gotoEditLine(0, line); },
            Qt::QueuedConnection);
    connect(strip, &DiffStatusWin::syncWheelScroll, this, [this](int value) {
        QScrollBar* bar = ui->leftSrc->verticalScrollBar();
        const int step = bar->singleStep();
        // The signal is sent with the wanted position and the bar itself is not set here: what
        // listens to the bar does the scrolling. A positive value goes up, so with the bar at 40
        // and a step of 1 the panes are asked for 39.
        emit bar->valueChanged(value > 0 ? bar->value() - step : bar->value() + step);
    });
    dock->setWidget(strip);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    m_diffStatusDock = dock;
    m_diffStatusWin = strip;
}

void CompareWin::updateDiffStatusWin(int lineCount, QList<noequalblock_>& blocks)
{
    if (!m_diffStatusWin)
        return;
    m_diffStatusWin->updateDiffStatus(lineCount, blocks);
    // The strip needs its new rows first, as the current view is then marked against them.
    updateDiffWinCurView();
}
