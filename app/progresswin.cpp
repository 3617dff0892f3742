/*
 * Shows the progress of long work in a dialog and lets the user cancel it. m_curStep holds the
 * true count, while a clock and a timer limit how often the bar is drawn. The Cancel button,
 * Escape and closing the window lead to the same question; a yes sets a flag, which the work has
 * to poll, and emits quitClick. The unit also registers a factory at load time, through which
 * WorkProgress hands out such dialogs.
 */
#include "app/progresswin.h"

#include "app/workprogress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// A run can take hundreds of steps a second; the bar is painted at screen rate.
constexpr int kPaintIntervalMs = 30;
} // namespace

ProgressWin::ProgressWin(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ProgressWin");
    setWindowModality(Qt::WindowModal);
    resize(553, 176);
    setWindowIcon(QIcon(":/Resources/edit/global/vlx.ico"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(3, 3, 3, 3);

    m_output = new QTextBrowser(this);
    m_output->setObjectName("output");
    m_output->setReadOnly(true);
    m_output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_output);

    auto* barRow = new QHBoxLayout();
    barRow->setSpacing(6);
    m_label = new QLabel(tr("current progress"), this);
    m_label->setObjectName("label");
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("progressBar");
    m_progressBar->setValue(0);
    barRow->addWidget(m_label);
    barRow->addWidget(m_progressBar);
    layout->addLayout(barRow);

    auto* buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(6);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_quitBt = new QPushButton(tr("Cancel"), this);
    m_quitBt->setObjectName("quitBt");
    buttonRow->addWidget(m_quitBt);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttonRow);

    setWindowTitle(tr("work progress"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    connect(m_quitBt, &QPushButton::clicked, this, &ProgressWin::slot_quitBt);
    // showStep starts this timer for a step it holds back; paintStep then draws whatever m_curStep
    // has become by that time.
    m_pendingPaint.setSingleShot(true);
    m_pendingPaint.setInterval(kPaintIntervalMs);
    connect(&m_pendingPaint, &QTimer::timeout, this, &ProgressWin::paintStep);
}

void ProgressWin::info(QString line)
{
    m_output->append(line);
}

void ProgressWin::setTotalSteps(int total)
{
    m_progressBar->setValue(0);
    m_progressBar->setMaximum(total);
    m_curStep = 0;
}

// The current step stays, so 5 of 10 with 10 more becomes 5 of 20.
void ProgressWin::addTotalSteps(int more)
{
    m_progressBar->setMaximum(m_progressBar->maximum() + more);
}

int ProgressWin::getTotalStep()
{
    return m_progressBar->maximum();
}

void ProgressWin::moveStep(bool processEvents)
{
    ++m_curStep;
    showStep(processEvents);
}

void ProgressWin::setStep(int step, bool processEvents)
{
    m_curStep = step;
    showStep(processEvents);
}

// With a first step at 0 ms and others at 10 and 20 ms, the first is painted, the second starts
// the timer and the third finds it running; at about 40 ms the timer paints the third.
void ProgressWin::showStep(bool processEvents)
{
    // The bar paints itself at once when its value changes, so a step is
    // handed to it at most once an interval; the last step always shows.
    if (!m_painted.isValid() || m_painted.elapsed() >= kPaintIntervalMs || m_curStep >= m_progressBar->maximum())
        paintStep();
    else if (!m_pendingPaint.isActive())
        m_pendingPaint.start();
    // Lets the dialog repaint and take clicks while the work occupies the GUI thread. The timer,
    // too, fires only when events are processed.
    if (processEvents)
        QCoreApplication::processEvents();
}

void ProgressWin::paintStep()
{
    m_pendingPaint.stop();
    m_progressBar->setValue(m_curStep);
    m_painted.start();
}

bool ProgressWin::isCancel()
{
    return m_isCancel;
}

void ProgressWin::setCancel()
{
    // Set before the signal, so that a slot asking isCancel already gets true.
    m_isCancel = true;
    emit quitClick();
}

void ProgressWin::slot_quitBt()
{
    if (QMessageBox::question(this, tr("Notice"), tr("Are you sure to cancel?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        setCancel();
}

void ProgressWin::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handling of Escape rejects the dialog; close sends the key through closeEvent
    // and its question instead.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgressWin::closeEvent(QCloseEvent* event)
{
    // Once the last step is reached there is nothing to cancel, and the window closes without a
    // question.
    if (m_curStep < m_progressBar->maximum()) {
        slot_quitBt();
        if (!m_isCancel) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

namespace {

// Long work of the engines on the GUI thread shows an application-modal progress window.
class ProgressWinReport : public WorkProgress {
public:
    ProgressWinReport(const QString& text, int steps)
    {
        m_win.setWindowModality(Qt::ApplicationModal);
        m_win.info(text);
        m_win.setTotalSteps(steps);
        m_win.show();
    }

    bool step() override
    {
        // A cancel confirmed while moveStep processed events is seen here at the next call, which
        // returns false and moves the bar no further.
        if (m_win.isCancel())
            return false;
        m_win.moveStep(true);
        return true;
    }

private:
    ProgressWin m_win;
};

// The constant exists for the call that initialises it. The caller owns the report, and the window
// goes with it.
const bool s_progressWindows = WorkProgress::setFactory([](const QString& text, int steps) {
    return std::unique_ptr<WorkProgress>(new ProgressWinReport(text, steps));
});

} // namespace
