#pragma once
// A text compare window on two files or two texts, its result waited for, and
// what the tests read of it: panes, rows, markers, styles and the status bar.
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/comparewin.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace comparewindow {

inline QsciDisplayWindow* pane(CompareWin* w, int side)
{
    return w->findChild<QsciDisplayWindow*>(side == 0 ? "leftSrc" : "rightSrc");
}

inline QsciDisplayWindow* diffView(CompareWin* w, int side)
{
    return w->findChild<QsciDisplayWindow*>(side == 0 ? "leftDiffView" : "rightDiffView");
}

inline QComboBox* box(CompareWin* w, const char* name)
{
    return w->findChild<QComboBox*>(name);
}

inline QString status(CompareWin* w)
{
    return w->statusBar()->currentMessage();
}

inline bool idle(CompareWin* w)
{
    return w->m_isBusy == 0 && w->m_isCmpFinished;
}

// A window on two files, the sides read in the given encodings (-2 detects).
inline CompareWin* compareFiles(const QString& left, const QString& right, CODE_ID leftCode = CODE_DETECT,
                                CODE_ID rightCode = CODE_DETECT)
{
    auto* w = new CompareWin(left, right, nullptr);
    w->m_leftCode = leftCode;
    w->m_rightCode = rightCode;
    w->resize(1000, 600);
    w->show();
    w->slot_doCmp();
    if (!testsupport::waitFor([w] { return idle(w); }, testsupport::workTimeout(30000)))
        qWarning("the comparison did not end");
    return w;
}

// Deleted without its close questions.
struct WindowDeleter {
    void operator()(CompareWin* w) const
    {
        if (!w)
            return;
        w->m_leftNeedSave = w->m_rightNeedSave = false;
        delete w;
    }
};
using Window = std::unique_ptr<CompareWin, WindowDeleter>;

// A row of a pane as its bytes, line end included.
inline QByteArray row(QsciDisplayWindow* p, int line)
{
    const long start = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    long end = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
    if (end < 0)
        end = p->execute(QsciScintillaBase::SCI_GETLENGTH);
    return p->rawBytes(start, end);
}

inline int markers(QsciDisplayWindow* p, int line)
{
    return int(p->execute(QsciScintillaBase::SCI_MARKERGET, line));
}

inline int lines(QsciDisplayWindow* p)
{
    return int(p->execute(QsciScintillaBase::SCI_GETLINECOUNT));
}

// The byte positions of a view styled as unequal characters, as "start:length" runs.
inline QStringList styledRuns(QsciDisplayWindow* p)
{
    QStringList runs;
    const long length = p->execute(QsciScintillaBase::SCI_GETLENGTH);
    long start = -1;
    for (long pos = 0; pos <= length; ++pos) {
        const bool styled = pos < length && p->execute(QsciScintillaBase::SCI_GETSTYLEAT, pos) == STYLE_UNEQUAL_CHARS;
        if (styled && start < 0)
            start = pos;
        if (!styled && start >= 0) {
            runs << QString("%1:%2").arg(start).arg(pos - start);
            start = -1;
        }
    }
    return runs;
}

// Acts on the next modal widget that becomes active: a button clicked, Esc,
// or its title bar's close; before runs on it first (ticking boxes).
class ModalAct {
public:
    explicit ModalAct(std::function<void(QWidget*)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_done)
                return;
            m_done = true;
            m_timer.stop();
            for (QLabel* label : modal->findChildren<QLabel*>())
                m_text += label->text() + '\n';
            m_act(modal);
        });
        m_timer.start();
    }
    bool done() const { return m_done; }
    QString text() const { return m_text; }

    static void click(QWidget* modal, const QString& button)
    {
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
            QString text = b->text();
            if (text.remove('&') == button || b->objectName() == button) {
                b->click();
                return;
            }
        }
        QFAIL(qPrintable("no button " + button));
    }

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    bool m_done = false;
    QString m_text;
};

} // namespace comparewindow
