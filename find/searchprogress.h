#pragma once
#include "app/progresswin.h"

#include <QElapsedTimer>
#include <memory>

// The progress window of a long search loop: the bar moves when the step
// has grown by the loop's rule, and at most every 50 ms, so that painting
// and event processing do not dominate the loop.
class SearchProgress {
public:
    SearchProgress(QWidget* parent, const QString& line, int totalSteps);
    // Moves the bar to step when it passed the last shown one by minDelta or
    // more (processing pending events); true when it moved.
    bool advance(int step, int minDelta);
    void info(const QString& line) { m_win->info(line); }
    void moveStep() { m_win->moveStep(true); }
    bool isCancel() const { return m_win->isCancel(); }

private:
    std::unique_ptr<ProgressWin> m_win;
    QElapsedTimer m_sinceShown;
    int m_lastStep = 0;
    bool m_shownOnce = false;
};
