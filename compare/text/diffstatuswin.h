#pragma once
// Overview strip of a text compare window: the whole left text in the strip's
// height, one red line per difference block and a blue rectangle for the rows
// the panes show. A click jumps there; the wheel scrolls the panes.
#include "compare/text/noequalblock.h"

#include <QList>
#include <QWidget>
#include <map>
#include <memory>

class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsScene;
class Ui_DiffStatusWinClass;

class DiffStatusWin : public QWidget {
    Q_OBJECT
public:
    explicit DiffStatusWin(QWidget* parent = nullptr);
    ~DiffStatusWin() override;

    // A line count below 1 changes nothing.
    void updateDiffStatus(int lineCount, QList<noequalblock_>& blocks);
    void updateDiffWinCurView(int firstLine, int visibleLines);
    void drawDiffLine(int line);

    void setMaxLineNums(int count);
    int lineToHeigthPix(int line) const;
    int yPixToLine(int y) const;
    void drawDiffLog(QList<noequalblock_>& blocks);
    void updateAll();

signals:
    void gotoLine(int line);
    void syncWheelScroll(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Pixels of the strip that stand for the whole text.
    int drawHeight() const;
    // One red line at a pixel row, unless one is drawn there already.
    void drawLineAt(int y);

    std::unique_ptr<Ui_DiffStatusWinClass> ui;
    int m_maxLineNums = 1;
    QList<noequalblock_> m_noEqualBlocks;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsRectItem* m_curViewRect = nullptr;
    std::map<int, QGraphicsLineItem*> m_lines; // the block lines drawn, by their pixel row
};
