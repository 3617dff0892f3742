/*
 * Gives one super-big window its find window and its result dock, both made on first need and then
 * reused. The public calls and the slots first go through initFindWindow or initFindResultDockWin,
 * so no caller has to set anything up. Signals tie the parts together: a find-all in the find
 * window fills the dock, a double click in the dock goes to the super-big window, and a search
 * within the results returns here with the result view as its target.
 */
#include "find/superbigfindwin.h"

#include "bigfile/superbigtextedit.h"
#include "editor/scintillaeditview.h"
#include "find/findresultwin.h"
#include "find/findwin.h"

#include <QDockWidget>
#include <QLayout>
#include <QShortcut>

SuperBigFinder* SuperBigFindWin::make(SuperBigTextEdit* window)
{
    return new SuperBigFindWin(window);
}

SuperBigFindWin::SuperBigFindWin(SuperBigTextEdit* window)
    : m_window(window)
{
}

SuperBigFindWin::~SuperBigFindWin()
{
    // The QPointer is null when the find window is already destroyed. A plain close may only hide
    // a widget; with the attribute set first, the accepted close deletes it too.
    if (m_findWin) {
        m_findWin->setAttribute(Qt::WA_DeleteOnClose);
        m_findWin->close();
    }
}

bool SuperBigFindWin::initFindWindow(QWidget* target)
{
    if (!target)
        target = m_window->getEditor();
    // The connections and the shortcut are made in this block alone, so repeated calls do not
    // double them. If the window was destroyed meanwhile, the QPointer is null and a new one is
    // built.
    if (!m_findWin) {
        m_findWin = new FindWin(m_window);
        loadFindHistory(m_findWin);
        m_findWin->setInSuperBigFileMode(m_window);
        connect(m_findWin, &FindWin::sign_findAllInOpenDoc, this, &SuperBigFindWin::showFindAllResult);
        connect(m_findWin, &FindWin::sign_clearResult, this, &SuperBigFindWin::clearFindResult);
        m_findWin->adjustFont();
        // The find window owns the shortcut, and the window context lets Escape work whichever of
        // its fields has the focus.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), m_findWin, nullptr, nullptr, Qt::WindowShortcut);
        connect(esc, &QShortcut::activated, m_window, &SuperBigTextEdit::on_escQuit);
    }
    return setfindWinForceAndSel(m_findWin, FIND_TAB, target) >= 0;
}

void SuperBigFindWin::showFind()
{
    // Must be read before initFindWindow, which sets the pointer. Only a new window is positioned,
    // so a later call leaves it where the user moved it.
    const bool existed = m_findWin;
    initFindWindow(nullptr);
    if (!m_findWin)
        return;
    m_findWin->activateWindow();
    m_findWin->showNormal();
    if (!existed)
        m_window->adjustWInPos(m_findWin, 650);
}

bool SuperBigFindWin::scanLineNumbers()
{
    if (!initFindWindow(nullptr) || !m_findWin)
        return false;
    return m_findWin->scanGetLinenumInSuperBigFile();
}

void SuperBigFindWin::initFindResultDockWin()
{
    // The dock and its view are made in the same run, so this one pointer answers for both, and
    // callers use them without a null test.
    if (m_findResultDock)
        return;
    // The window's own texts: the dock is part of it.
    m_findResultDock = new QDockWidget(SuperBigTextEdit::tr("Find result"), m_window);
    m_findResultDock->setObjectName("vx_dockfind");
    m_findResultDock->layout()->setContentsMargins(0, 0, 0, 0);
    m_findResultDock->layout()->setSpacing(0);
    m_findResultDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                                  | QDockWidget::DockWidgetFloatable);
    m_findResultDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    m_findResultWin = new FindResultWin(m_findResultDock);
    m_findResultDock->setWidget(m_findResultWin);
    connect(m_findResultWin, &FindResultWin::lineDoubleClicked, m_window,
            &SuperBigTextEdit::on_findResultlineDoubleClick);
    connect(m_findResultWin, &FindResultWin::findInResult, this, &SuperBigFindWin::findInResult);
    // m_window is the context object of the lambda, so the connection ends with the window whose
    // pointer it captured.
    connect(m_findResultWin, &FindResultWin::showMsg, m_window,
            [window = m_window](QString& text) { window->showStatus(text, SuperBigTextEdit::kStatusMsec); });
    m_window->addDockWidget(Qt::BottomDockWidgetArea, m_findResultDock);
}

void SuperBigFindWin::showFindAllResult(QVector<FindRecords*>* records, int hits, QString findText, bool flag,
                                        int skippedBigFiles)
{
    initFindResultDockWin();
    m_findResultDock->setWindowTitle(SuperBigTextEdit::tr("Find result - %1 hit").arg(hits));
    m_findResultWin->appendResultsToShow(records, hits, findText, flag, skippedBigFiles, 0);
    m_findResultDock->show();
}

void SuperBigFindWin::clearFindResult()
{
    initFindResultDockWin();
    m_findResultWin->slot_clearAllContents();
}

void SuperBigFindWin::findInResult(QsciScintilla* view, QString text, int direction)
{
    // Aims the find window at the result view instead of the editor before the search starts.
    initFindWindow(view);
    if (m_findWin)
        m_findWin->findInResult(view, text, direction);
}
