#include "compare/text/diffstatuswin.h"

#include "ui_diffstatuswin.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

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
    delete m_curViewRect;
    m_curViewRect = nullptr;
    // Blocks that fall on one pixel row make one line: a large comparison has
    // tens of thousands of blocks. An edit moves few of the lines, and the
    // ones that stay are kept: a scene drawn anew would be painted whole
    // after every edit.
    std::vector<int> rows;
    rows.reserve(size_t(m_noEqualBlocks.size()));
    for (const noequalblock_& block : qAsConst(m_noEqualBlocks))
        rows.push_back(lineToHeigthPix(block.startBlockNums));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (std::binary_search(rows.begin(), rows.end(), it->first)) {
            ++it;
            continue;
        }
        delete it->second;
        it = m_lines.erase(it);
    }
    for (int y : rows)
        drawLineAt(y);
}

void DiffStatusWin::drawDiffLine(int line)
{
    drawLineAt(lineToHeigthPix(line));
}

void DiffStatusWin::drawLineAt(int y)
{
    QGraphicsLineItem*& item = m_lines[y];
    if (!item)
        item = m_scene->addLine(0, y, kLineWidth, y, QPen(QColor("red")));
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
