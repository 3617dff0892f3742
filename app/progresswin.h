#pragma once
// Progress dialog of long work: steps on a bar, a log, and a cancel that is
// confirmed before the work is told to stop (isCancel, quitClick).
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

class ProgressWin : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWin(QWidget* parent = nullptr);

    void info(QString line);
    void setTotalSteps(int total);
    void addTotalSteps(int more);
    int getTotalStep();
    void moveStep(bool processEvents = false);
    void setStep(int step, bool processEvents = false);
    bool isCancel();
    void setCancel();

signals:
    void quitClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slot_quitBt();

private:
    void showStep(bool processEvents);
    void paintStep();

    int m_curStep = 0;
    bool m_isCancel = false;
    QElapsedTimer m_painted;  // since the bar last took a step
    QTimer m_pendingPaint;    // shows a step that came too soon after the last
    QTextBrowser* m_output;
    QLabel* m_label;
    QProgressBar* m_progressBar;
    QPushButton* m_quitBt;
};
