#include "compare/text/diffstatuswin.h"

#include "ui_diffstatuswin.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

constexpr int kStripWidth = 60;
constexpr int kLineWidth = 90;       // drawn lines and the view rectangle
constexpr int kHeightMargin = 30;    // pixels of the strip below the drawn text

// A row or pixel scaled by num / den, in 64 bits: a million rows times a
// thousand pixels does not fit in an int.
int scaled(qint64 value, qint64 num, qint64 den)
{
    return den <= 0 ? 0 : int(value * num / den);
}

} // namespace

DiffStatusWin::DiffStatusWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_DiffStatusWinClass)
{
    ui->setupUi(this);
    setMaximumWidth(kStripWidth);
    // Clicks and the wheel are the strip's, wherever they land on it.
    ui->graphicsView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_scene = new QGraphicsScene(this);
    ui->graphicsView->setScene(m_scene);
}

DiffStatusWin::~DiffStatusWin() = default;

int DiffStatusWin::drawHeight() const
{
    return height() - kHeightMargin;
}

void DiffStatusWin::setMaxLineNums(int count)
{
    m_maxLineNums = count;
}

int DiffStatusWin::lineToHeigthPix(int line) const
{
    return scaled(line, drawHeight(), m_maxLineNums);
}

int DiffStatusWin::yPixToLine(int y) const
{
    return scaled(y, m_maxLineNums, drawHeight());
}

void DiffStatusWin::updateDiffStatus(int lineCount, QList<noequalblock_>& blocks)
{
    if (lineCount < 1)
        return;
    m_maxLineNums = lineCount;
    drawDiffLog(blocks);
}

void DiffStatusWin::drawDiffLog(QList<noequalblock_>& blocks)
{
    m_noEqualBlocks = blocks;
    updateAll();
}

void DiffStatusWin::updateAll()
{
    m_scene->clear();
    m_curViewRect = nullptr;
    // Blocks that fall on one pixel row make one line: a large comparison has
    // tens of thousands of blocks, and as many items would take the strip
    // long to draw after every edit.
    int drawn = -1;
    for (const noequalblock_& block : qAsConst(m_noEqualBlocks)) {
        const int y = lineToHeigthPix(block.startBlockNums);
        if (y == drawn)
            continue;
        drawn = y;
        drawDiffLine(block.startBlockNums);
    }
}

void DiffStatusWin::drawDiffLine(int line)
{
    const int y = lineToHeigthPix(line);
    m_scene->addLine(0, y, kLineWidth, y, QPen(QColor("red")));
}

void DiffStatusWin::updateDiffWinCurView(int firstLine, int visibleLines)
{
    delete m_curViewRect;
    const int y = lineToHeigthPix(qMax(firstLine, 0));
    const int h = scaled(visibleLines, drawHeight(), m_maxLineNums);
    m_curViewRect = m_scene->addRect(0, y, kLineWidth, h, QPen(QColor(0, 0, 255)));
}

void DiffStatusWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit gotoLine(yPixToLine(event->pos().y()));
    QWidget::mousePressEvent(event);
}

void DiffStatusWin::wheelEvent(QWheelEvent* event)
{
    emit syncWheelScroll(scaled(event->angleDelta().y(), m_maxLineNums, drawHeight()));
}

void DiffStatusWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scene->setSceneRect(0, 0, 100, event->size().height());
    if (!m_noEqualBlocks.isEmpty())
        updateAll();
}
