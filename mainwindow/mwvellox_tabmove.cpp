// Moving tabs between windows with the number marker of the target,
// bringing a window to the front, keeping it on top, and the reaction to a
// move to another screen.
#include "mainwindow/mwvellox.h"

#include "editor/scintillaeditview.h"
#include "find/findwin.h"
#include "mainwindow/draggabletabwidget.h"
#include "qscilexerext.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

// Takes a document out of its tab and fills the record that receiveDocument() of the other window
// needs: either the live view of an untitled document, or the path, line, lexer and encoding to
// open a file again. False means nothing may be handed over, and the callers stop there.
bool MwVellox::takeDocument(int index, bool byDrag, bool noNewTab, MovedDocument& document)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    // tabClose() below may delete the page. The guarded pointer turns null then, so the final test
    // does not touch freed memory.
    QPointer<QWidget> page = tabs->widget(index);
    if (!page)
        return false;
    auto* view = qobject_cast<ScintillaEditView*>(page.data());
    // A value other than -1 marks an untitled document. It has no file to be read again from, so
    // the view itself moves, with its text and undo history; a page that is no text view cannot
    // move this way.
    if (getFileNewIndexProperty(page) != -1) {
        if (!view)
            return false;
        document.path = getFilePathProperty(view);
        document.untitled = view;
        // removeTab() takes the page out without deleting it, so the pointer in the record stays
        // valid until the target adds the view to its own tabs.
        tabs->removeTab(index);
        takeNewEditFromTab(view);
        updateSaveAllToolBarStatus();
        updateCurTabSaveStatus();
        return true;
    }

    document.path = getFilePathProperty(page);
    if (view) {
        if (QsciLexer* lexer = view->lexer())
            document.lexerId = QsciLexerExt::of(lexer)->lexerId();
        int line = 0;
        int column = 0;
        view->getCursorPosition(&line, &column);
        // The editor counts lines from 0 and openFile() is given a number one higher: a caret on
        // the first line is passed on as 1.
        document.line = line + 1;
        // Read again in the encoding it had, not detected anew.
        if (getDocTypeProperty(view) == TXT_TYPE)
            document.code = CODE_ID(getCodeTypeProperty(view));
    }
    m_closeCancelled = false;
    // What counts as success is not a return value but whether the page has gone: deleted, or no
    // longer found among the tabs.
    tabClose(nullptr, index, false, noNewTab, false, nullptr, byDrag);
    // Still there: the user kept it, or its save failed and said why.
    return !(page && tabs->indexOf(page) >= 0);
}

void MwVellox::receiveDocument(const MovedDocument& document, int insertAt)
{
    // Just one route is taken. An untitled view is put in as it is, while a file is opened afresh
    // from its path, so its old view is not shared between windows.
    if (document.untitled)
        addNewEditAsNewTab(document.untitled, document.path, insertAt);
    else
        openFile(document.path, document.line, document.lexerId, insertAt, document.code);
}

void MwVellox::closeWhenMovedOut(int countBefore, bool byDrag)
{
    // The count must be the one from before the move, since closing the last tab can put a new
    // untitled document in its place. Only a sub window that held exactly one document goes; with
    // 2 it keeps the other, and the main window stays even when emptied.
    if (countBefore != 1 || m_isMainWindow)
        return;
    // During a drag this window is only marked, through the property "needquit", and not closed
    // within this call.
    if (byDrag)
        setProperty("needquit", true);
    else
        close();
}

void MwVellox::moveDocumentTo(int index, MwVellox* target, int insertAt, bool byDrag)
{
    // These tests come before anything is taken, because a document that has left its tab has to
    // end up in some window. A drop onto the same window changes nothing.
    if (!target || target == this || !ui->editTabWidget->widget(index))
        return;
    const int countBefore = ui->editTabWidget->count();
    MovedDocument document;
    // A sub window that is about to close needs no new untitled document.
    if (!takeDocument(index, byDrag, countBefore == 1 && !m_isMainWindow, document))
        return;
    // Between the two calls an untitled view belongs to no tab at all, so no path may return here
    // without delivering it.
    target->receiveDocument(document, insertAt);
    closeWhenMovedOut(countBefore, byDrag);
}

void MwVellox::openFileInNewWin(int index, bool inDrag)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (!tabs->widget(index))
        return;
    const int countBefore = tabs->count();
    // Dragging out the only tab would just trade this window for another with the same content, so
    // the tab stays.
    if (inDrag && countBefore == 1)
        return;
    MovedDocument document;
    // Taken first: a document that stays makes no window.
    if (!takeDocument(index, inDrag, countBefore == 1 && !m_isMainWindow, document))
        return;

    auto* window = new MwVellox(false, nullptr);
    // Listed before its set-up: the plug-ins it calls there find it by identity.
    s_velloxInstances->append(window);
    window->quickshow(false);
    window->setShareMem(m_shareMem);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The document comes last, when the window is set up and listed; -1 puts it behind any tab
    // already there.
    window->receiveDocument(document, -1);
    closeWhenMovedOut(countBefore, inDrag);
}

void MwVellox::openFileInWin(int index, int windowPosition, bool inDrag)
{
    // The position is an index into the list of open windows, and a menu entry can name one that
    // does not exist: with two windows, only 0 and 1 pass.
    if (!s_velloxInstances || windowPosition < 0 || windowPosition >= s_velloxInstances->size())
        return;
    moveDocumentTo(index, s_velloxInstances->at(windowPosition), -1, inDrag);
}

void MwVellox::openFileInWin(int index, MwVellox* target, int targetIndex, bool inDrag)
{
    moveDocumentTo(index, target, targetIndex, inDrag);
}

// Moves the current tab by kind: 0 to a new window, 1 to the window at position n of the list, 2
// to the main window. Only kind 1 uses n, and any other kind does nothing.
void MwVellox::doMoveWindow(int kind, int n)
{
    const int current = ui->editTabWidget->currentIndex();
    if (current < 0)
        return;
    switch (kind) {
    case 0:
        openFileInNewWin(current, false);
        break;
    case 1:
        openFileInWin(current, n, false);
        break;
    case 2: {
        if (m_isMainWindow || !s_velloxInstances)
            return;
        // The main window is looked up by its flag and not taken from position 0, so this does not
        // depend on the order of the list.
        MwVellox* main = nullptr;
        for (MwVellox* window : *s_velloxInstances)
            if (window->m_isMainWindow && !main)
                main = window;
        if (!main || main == this)
            return;
        const int countBefore = ui->editTabWidget->count();
        MovedDocument document;
        // The third argument can be true for any count, as this is a sub window: either other tabs
        // remain, or the window closes and needs no new untitled document.
        if (!takeDocument(current, false, true, document))
            return;
        main->receiveDocument(document, -1);
        closeWhenMovedOut(countBefore, false);
        break;
    }
    default:
        break;
    }
}

// Undoes for this window what addNewEditAsNewTab() sets up: the note widget, three connections,
// the text-change signal and the file-list entry. The two have to stay in step, or a moved view
// would go on reporting to the window it left. The view is handed back alive; a file-backed one is
// refused with null.
ScintillaEditView* MwVellox::takeNewEditFromTab(ScintillaEditView* view)
{
    if (!view || getFileNewIndexProperty(view) == -1)
        return nullptr;
    view->setNoteWidget(nullptr);
    disconnect(view, &QsciScintilla::cursorPositionChanged, this, &MwVellox::slot_LineNumIndexChange);
    disconnect(view, &QsciScintilla::selectionChanged, this, &MwVellox::slot_selectionChange);
    disconnect(view, &QsciScintillaBase::SCN_ZOOM, this, &MwVellox::slot_zoomValueChange);
    disEnableEditTextChangeSign(view);
    delFileListView(getFilePathProperty(view), view);
    return view;
}

void MwVellox::addNewEditAsNewTab(ScintillaEditView* view, QString name, int insertAt)
{
    view->setNoteWidget(this);
    // UniqueConnection keeps a view that returns to a window from being connected twice. The
    // queued delivery lets the editor finish its own change before the status bar asks it for
    // positions and selections.
    connect(view, &QsciScintilla::cursorPositionChanged, this, &MwVellox::slot_LineNumIndexChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(view, &QsciScintilla::selectionChanged, this, &MwVellox::slot_selectionChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(view, &QsciScintillaBase::SCN_ZOOM, this, &MwVellox::slot_zoomValueChange, Qt::UniqueConnection);
    enableEditTextChangeSign(view);

    DraggableTabWidget* tabs = ui->editTabWidget;
    // Adding and selecting the tab would otherwise run the switch slot on a half-prepared
    // document. The lines below set the title, labels, menus and buttons themselves, and nothing
    // returns before the slot is connected again.
    disconnect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged);
    const QIcon icon(getNewFileTabIcon());
    // A negative place or one past the end appends: with 3 tabs, 0 to 3 are inserted at that
    // place, while -1 and 4 go to the end. The index really given is kept, because the calls below
    // need it.
    const int at = insertAt < 0 || insertAt > tabs->count() ? tabs->addTab(view, icon, name)
                                                            : tabs->insertTab(insertAt, view, icon, name);
    tabs->setCurrentIndex(at);
    tabs->setTabToolTip(at, name);
    setWindowTitleMode(name, TEXT_MODE);
    setCodeBarLabel(CODE_ID(getCodeTypeProperty(view)));
    syncCurDocEncodeToMenu(view);
    syncCurDocLexerToMenu(view);
    setLineEndBarLabel(PX_LINE_FORM(getEndTypeProperty(view)));
    syncCurDocLineEndStatusToMenu(view);
    // The flag travels with the view, so unsaved text still shows as unsaved in the new window.
    const bool modified = getTextChangeProperty(view);
    setNeedSaveIcon(at, modified);
    setSaveButtonStatus(modified);
    setSaveAllButtonStatus(modified);
    connect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged, Qt::UniqueConnection);
    // The entry has to be added before it can be made the current one.
    addFileListView(name, view);
    fileListSetCurItem(name, view);
}

void MwVellox::winTopShow()
{
    // Draws attention to the window for 3000 milliseconds; Qt does nothing here if the window is
    // already active.
    QApplication::alert(this, 3000);
    const bool topButtonOn = m_topWinButton && m_topWinButton->isChecked();
    if (!topButtonOn || isMinimized()) {
        if (isMinimized()) {
            // A minimized window keeps its maximized bit, so it comes back in the size it had
            // before.
            if (windowState() & Qt::WindowMaximized)
                showMaximized();
            else
                showNormal();
        } else if (QWindow* native = windowHandle()) {
            // The stay-on-top hint is set for a moment and then taken back, which lifts the window
            // above others without pinning it. The old flags are saved first so that exactly they
            // return.
            const Qt::WindowFlags flags = native->flags();
            native->setFlags(flags | Qt::WindowStaysOnTopHint);
            showNormal();
            native->setFlags(flags);
        }
    }
    raise();
    activateWindow();
}

void MwVellox::on_actionTopWindow(bool on)
{
    if (sender() == ui->actionWindow_At_Top) {
        // The menu entry and the toolbar button mirror each other. The button is connected through
        // clicked, which setChecked() does not emit, so this does not call the slot again.
        if (m_topWinButton && m_topWinButton->isChecked() != on)
            m_topWinButton->setChecked(on);
    } else {
        ui->actionWindow_At_Top->setChecked(on);
    }
    // A find window would stay beneath the window that stays on top.
    if (on && m_pFindWin)
        m_pFindWin->deleteLater();
    // The flags go to the native window, because QWidget::setWindowFlags() would hide the widget.
    // Before a native window exists, windowHandle() is null and the step is skipped.
    if (QWindow* native = windowHandle()) {
        if (on)
            native->setFlags(windowFlags() | Qt::WindowStaysOnTopHint);
        else
            native->setFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
    }
    if (!isVisible())
        show();
}

void MwVellox::on_screenChange(QScreen*)
{
    // At -1 the question is still open, and this move settles it from the first two screens:
    // 1920x1080 beside 2560x1440 stores 1, equal sizes or a single screen store 0. Later moves
    // then signal at 1 and do nothing at 0.
    if (s_needAdjustResolution == 1) {
        emit sign_nativeEvent(1, "", 1, 0, nullptr);
    } else if (s_needAdjustResolution == -1) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        s_needAdjustResolution = screens.size() > 1 && screens[0]->size() != screens[1]->size() ? 1 : 0;
    }
}

void MwVellox::on_actionMoveAsNewWin()
{
    const int current = ui->editTabWidget->currentIndex();
    if (current >= 0)
        openFileInNewWin(current, false);
}

void MwVellox::on_actionMovetoMainWin()
{
    doMoveWindow(2, 0);
}

void MwVellox::on_actionMovetoSubWin()
{
    const int current = ui->editTabWidget->currentIndex();
    if (current < 0)
        return;
    const auto* entry = qobject_cast<QAction*>(sender());
    // Zero stands for "no numbered entry sent this" and leads to a new window. Since position 0
    // belongs to the list too, entry 2 needs at least 3 windows.
    int k = 0;
    for (int i = 1; i <= 3; ++i)
        if (entry && entry == m_moveToActions[i])
            k = i;
    // Fewer windows than the number: a new one, which takes the next free number.
    if (k > 0 && s_velloxInstances && s_velloxInstances->size() >= k + 1)
        openFileInWin(current, k, false);
    else
        openFileInNewWin(current, false);
}

void MwVellox::on_markMoveDstWin()
{
    const auto* entry = qobject_cast<QAction*>(sender());
    if (!entry || !entry->isEnabled() || !s_velloxInstances)
        return;
    // The entry's index is also the window's position in the list, so hovering entry 2 marks the
    // third window. A number beyond the list marks nothing.
    for (int k = 0; k <= 3; ++k)
        if (entry == m_moveToActions[k] && s_velloxInstances->size() > k)
            s_velloxInstances->at(k)->activeTips(k);
}

void MwVellox::activeTips(int number)
{
    if (!isMinimized())
        activateWindow();
    m_tipBlinks = 0;
    // Hovered again while it blinks: the count starts over, with the same marker.
    if (m_tipLabel)
        return;
    // The marker is a plain child outside any layout, so it covers the top left corner without
    // moving the content, and raise() puts it above its siblings.
    m_tipLabel = new QLabel(this);
    m_tipLabel->setFixedSize(50, 50);
    m_tipLabel->setPixmap(QPixmap(QStringLiteral(":/vellox/tip%1.png").arg(number)));
    m_tipLabel->move(0, 0);
    m_tipLabel->show();
    m_tipLabel->raise();
    m_tipTimer = new QTimer(this);
    connect(m_tipTimer, &QTimer::timeout, this, [this] {
        if (m_tipLabel)
            m_tipLabel->setVisible(m_tipLabel->isHidden());
        // The old count is compared, so ticks see 0 to 5 and the sixth one ends it: 6 * 500 ms,
        // three seconds after the start unless a new hover sets the count back.
        if (m_tipBlinks++ >= 5) {
            delete m_tipLabel;
            m_tipTimer->stop();
            // The timer is still inside its own timeout signal here, so it may not be deleted at
            // once; stopping it first prevents a further tick.
            m_tipTimer->deleteLater();
        }
    });
    m_tipTimer->start(500);
}
