/*
 * Shows a window-modal progress window for a long loop and limits its repaints by step growth and
 * by time, both counted from the last move.
 */
#include "find/searchprogress.h"

namespace {

constexpr qint64 kRepaintMs = 50;

} // namespace

SearchProgress::SearchProgress(QWidget* parent, const QString& line, int totalSteps)
    : m_win(new ProgressWin(parent))
{
    m_win->setWindowModality(Qt::WindowModal);
    m_win->info(line);
    m_win->setTotalSteps(totalSteps);
    m_win->show();
    m_sinceShown.start();
}

bool SearchProgress::advance(int step, int minDelta)
{
    // The first move skips the time test. With minDelta 10 and a last step of 40, step 49 is
    // refused and step 50 may pass.
    if (step - m_lastStep < minDelta || (m_shownOnce && m_sinceShown.elapsed() < kRepaintMs))
        return false;
    m_shownOnce = true;
    m_lastStep = step;
    m_win->setStep(step, true);
    m_sinceShown.restart();
    return true;
}
