// Find commands: the find window of this window, Find, Replace, Mark, Find
// In Dir, F3 and F4 without the dialog, the batch keyword operations, the
// find-results dock fed by find all, and going to a result's hit.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "find/findresultwin.h"
#include "find/findwin.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>

namespace {

using Sci = QsciScintillaBase;

// Documents this big that wrap lines are reached by moving the caret twice
// instead of centring the hit.
constexpr int kWrappedJumpSize = 20 * 1024 * 1024;

// The hex pane of a hex tab, or null.
ScintillaHexEditView* hexPane(QWidget* page)
{
    // A null page or one of another class makes the cast null, and the test then stops before the
    // type is read. Callers must still check the result.
    auto* hex = qobject_cast<HexEdit*>(page);
    return hex && getDocTypeProperty(page) == HEX_TYPE ? hex->getHexEdit() : nullptr;
}

} // namespace

// Makes the find window on first use and only selects the tab later. A null widget means the
// current tab. The return value is that of setfindWinForceAndSel when the selection is taken,
// otherwise 0. Nothing here shows the window, so callers that want it on screen do that
// themselves.
int MwVellox::initFindWindow(FindTabIndex tab, QWidget* widget, bool takeSelection)
{
    if (!widget)
        widget = ui->editTabWidget->currentWidget();
    // The connections belong in this branch: made on each call, they would run the slots several
    // times for one signal.
    if (!m_pFindWin) {
        m_pFindWin = new FindWin(this);
        m_pFindWin->setWindowTitle(QString());
        loadFindHistory(m_pFindWin);
        m_pFindWin->setTabWidget(ui->editTabWidget);
        // Direct: the records are freed when the signal returns.
        connect(m_pFindWin, &FindWin::sign_findAllInOpenDoc, this, &MwVellox::slot_showfindAllInOpenDocResult,
                Qt::DirectConnection);
        // Direct, so the save has run by the time the emit returns and the replace code can go on
        // from its outcome.
        connect(m_pFindWin, &FindWin::sign_replaceSaveFile, this, &MwVellox::slot_saveFile, Qt::DirectConnection);
        connect(m_pFindWin, &FindWin::sign_clearResult, this, &MwVellox::slot_clearFindResult);
        registerEscKeyShort(m_pFindWin, false);
        m_pFindWin->adjustFont();
    }
    m_pFindWin->setCurrentTab(tab);
    if (widget && takeSelection)
        return setfindWinForceAndSel(m_pFindWin, tab, widget);
    return 0;
}

void MwVellox::find(FindTabIndex tab)
{
    initFindWindow(tab, nullptr, true);
    m_pFindWin->showNormal();
    adjustWInPos(m_pFindWin, 0);
    m_pFindWin->activateWindow();
    m_pFindWin->setFocus();
    m_pFindWin->setCurrentTab(tab);
}

void MwVellox::slot_find()
{
    // While the results pane has the focus, the command searches the results instead of the
    // document. The dock is used without its own null test because updateThemes clears both
    // pointers together, so m_findResultWin has to be tested first.
    if (m_findResultWin && m_dockFindResult->isVisible() && m_findResultWin->hasEditFocus()) {
        m_findResultWin->find();
        return;
    }
    QWidget* page = ui->editTabWidget->currentWidget();
    // Hex tabs have a search of their own. The return stands outside the inner test, so the text
    // find window is not opened for them even when no pane is found.
    if (getDocTypeProperty(page) == HEX_TYPE) {
        if (ScintillaHexEditView* pane = hexPane(page))
            pane->hexFind(pane->selectedText());
        return;
    }
    // Read before initFindWindow, which creates the window. Only a new window is placed, so one
    // the user has moved stays where it is.
    const bool existed = m_pFindWin;
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->showNormal();
    m_pFindWin->activateWindow();
    if (!existed)
        adjustWInPos(m_pFindWin, 0);
}

void MwVellox::slot_replace()
{
    initFindWindow(REPLACE_TAB, nullptr, true);
    m_pFindWin->showNormal();
    m_pFindWin->activateWindow();
}

void MwVellox::slot_markHighlight()
{
    // The selection is handed over under FIND_TAB, and the mark tab is brought forward only
    // afterwards.
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->setCurrentTab(MARK_TAB);
    m_pFindWin->showNormal();
    m_pFindWin->activateWindow();
}

void MwVellox::slot_findInDir()
{
    find(DIR_FIND_TAB);
}

void MwVellox::findInDir(QString folder)
{
    // The folder comes second because find() creates the window that receives it.
    find(DIR_FIND_TAB);
    m_pFindWin->setDirFindDestDirPath(folder);
}

namespace {

enum FindWay { DIALOG_WAY, SHORTCUT_WAY };

} // namespace

void MwVellox::slot_findNext()
{
    findNextOrPrev(0);
}

void MwVellox::slot_findPrev()
{
    findNextOrPrev(1);
}

// Direction 0 is next and 1 is previous. A visible find window searches with the state of its
// dialog. A window created by this very call uses the shortcut search, and so does a hidden one
// when s_f3workMode is 1. A hidden window in another mode repeats the dialog's search with the
// text it still holds.
void MwVellox::findNextOrPrev(int direction)
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (getDocTypeProperty(page) == HEX_TYPE) {
        if (ScintillaHexEditView* pane = hexPane(page))
            pane->hexFindShortCut(direction);
        return;
    }
    // Kept in a variable because after initFindWindow the pointer no longer tells a new window
    // from an old one, and two later decisions depend on it.
    const bool isNew = !m_pFindWin;
    if (isNew)
        initFindWindow(FIND_TAB, nullptr, true);
    FindWay way = DIALOG_WAY;
    if (m_pFindWin->isVisible()) {
        way = DIALOG_WAY;
    } else if (isNew) {
        way = SHORTCUT_WAY;
    } else if (FindWin::s_f3workMode == 1) {
        // In this mode the selection is offered to the hidden window again on each press, so the
        // search can follow what is now selected.
        initFindWindow(FIND_TAB, nullptr, true);
        way = SHORTCUT_WAY;
    }
    m_pFindWin->setCurrentTab(FIND_TAB);
    // A hidden window that existed before may hold no search text. It then gets one more chance to
    // take it from the page before the search starts.
    if (m_pFindWin->getFindText().isEmpty() && !m_pFindWin->isVisible() && !isNew)
        setfindWinForceAndSel(m_pFindWin, FIND_TAB, page);
    if (way == SHORTCUT_WAY)
        m_pFindWin->findByF3F4ShortCut(direction);
    else if (direction == 0)
        m_pFindWin->findNext();
    else
        m_pFindWin->findPrev();
}

// The batch operations work through the same find window as the dialog, so it is created here if
// needed, without a call to show it. The lists are passed on by reference, and the window's result
// is returned unchanged.
int MwVellox::findAtBack(QStringList& keywords, bool ignoreCase)
{
    initFindWindow(FIND_TAB, nullptr, true);
    return m_pFindWin->findAtBack(keywords, ignoreCase);
}

void MwVellox::replaceAtBack(QStringList& finds, QStringList& replaces, bool ignoreCase)
{
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->replaceAtBack(finds, replaces, ignoreCase);
}

int MwVellox::markAtBack(QStringList& keywords)
{
    initFindWindow(FIND_TAB, nullptr, true);
    return m_pFindWin->markAtBack(keywords);
}

ScintillaEditView* MwVellox::getCurEditForReTest()
{
    return getCurEditRwView();
}

void MwVellox::slot_showfindAllInOpenDocResult(QVector<FindRecords*>* results, int hits, QString findText,
                                               bool isBackDirFound, int skipBig, int skipErrCode)
{
    // The dock must exist before the records are handed over, and appendResultsToShow has to
    // finish with them inside this call. The title gives the hits of this search alone, not a sum
    // over earlier ones.
    initFindResultDockWin();
    m_dockFindResult->setWindowTitle(tr("Find result - %1 hit").arg(hits));
    m_findResultWin->appendResultsToShow(results, hits, findText, isBackDirFound, skipBig, skipErrCode);
    m_dockFindResult->show();
}

void MwVellox::slot_clearFindResult()
{
    // Creates the dock if there is none, so clearing before the first search finds an object to
    // work on.
    initFindResultDockWin();
    m_findResultWin->slot_clearAllContents();
}

void MwVellox::slot_findResultPosChangeed(Qt::DockWidgetArea area)
{
    // The Qt enum is stored as its number, for example 8 for Qt::BottomDockWidgetArea.
    VlxSetting::updataKeyValueFromNumSets(FINDPOS_KEY, area);
}

void MwVellox::on_findInResult(QsciScintilla* resultsView, QString text, int direction)
{
    // The results view is passed in place of a tab, so the selection comes from it and not from
    // the current document.
    initFindWindow(FIND_TAB, resultsView, true);
    m_pFindWin->findInResult(resultsView, text, direction);
}

// Goes to a hit by one of three routes: quick text, a file shown in blocks, or a plain text tab.
// Each route tries the current tab first, then the other tabs, and opens the file last. The block
// and plain routes meet again below to unfold and select the hit, while quick text leaves that to
// gotoAndSel.
void MwVellox::on_findResultlineDoubleClick(QString* path, int start, int end, int block, int fileMode)
{
    if (!path)
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (fileMode == FIND_FILE_MODE_QUICK_TEXT) {
        // The type is compared as well as the path, so the same file open in another mode is not
        // mistaken for the quick text tab. It also has to hold before the unchecked casts to
        // CoreEditView below.
        auto quickTab = [&](QWidget* page) {
            return getDocTypeProperty(page) == QUICK_TEXT_TYPE && getRegularFilePathProperty(page) == *path;
        };
        if (quickTab(tabs->currentWidget())) {
            if (!qobject_cast<CoreEditView*>(tabs->currentWidget())->gotoAndSel(block, start, end))
                showMessage(tr("The result failed to be located. It may no longer exist after content "
                               "modifications.!"),
                            5000);
            return;
        }
        for (int i = 0; i < tabs->count(); ++i)
            if (quickTab(tabs->widget(i))) {
                tabs->setCurrentIndex(i);
                qobject_cast<CoreEditView*>(tabs->widget(i))->gotoAndSel(block, start, end);
                return;
            }
        // The new page is expected as the last tab, and quickTab confirms that it is this file
        // before the page is cast and used.
        if (openTextWithSelf(*path, CODE_DETECT, -1) && tabs->count() > 0 && quickTab(tabs->widget(tabs->count() - 1))) {
            tabs->setCurrentIndex(tabs->count() - 1);
            qobject_cast<CoreEditView*>(tabs->currentWidget())->gotoAndSel(block, start, end);
        }
        return;
    }

    // A copy, because getRegularFilePath changes its argument. The path as given still serves for
    // opening and for messages.
    QString wanted = *path;
    getRegularFilePath(wanted);
    auto notFound = [&] {
        showMessage(tr("file %1 was not exists !").arg(*path), 5000);
        QApplication::beep();
    };
    ScintillaEditView* view = nullptr;
    // A negative block sends even the two block modes down the plain text route.
    const bool paged = block >= 0 && (fileMode == FIND_FILE_MODE_BIG_BLOCKS || fileMode == FIND_FILE_MODE_BLOCK_CACHE);
    if (paged) {
        auto blockTab = [&](QWidget* page) {
            return qobject_cast<BigTextRwEdit*>(page) && getRegularFilePathProperty(page) == wanted;
        };
        // The block is loaded before the hit is sought, since start and end are applied to the
        // text then in the view. The slider moves only after a successful load, so it agrees with
        // the block shown.
        auto show = [&](QWidget* page) {
            auto* blocks = qobject_cast<BigTextRwEdit*>(page);
            BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(getFilePathProperty(page));
            if (record && showBigTextFile(blocks->getTextEdit(), record, block))
                blocks->syncSetSliderValue(block);
            view = blocks->getTextEdit();
        };
        if (blockTab(tabs->currentWidget())) {
            show(tabs->currentWidget());
        } else {
            for (int i = 0; !view && i < tabs->count(); ++i)
                if (blockTab(tabs->widget(i))) {
                    tabs->setCurrentIndex(i);
                    show(tabs->widget(i));
                }
            // Only FIND_FILE_MODE_BIG_BLOCKS opens the file again. A FIND_FILE_MODE_BLOCK_CACHE
            // hit whose tab is closed ends in the not-found message.
            if (!view && fileMode == FIND_FILE_MODE_BIG_BLOCKS && openBigTextRwFile(*path, false)
                && blockTab(tabs->currentWidget()))
                show(tabs->currentWidget());
        }
        if (!view) {
            notFound();
            return;
        }
    } else {
        auto textTab = [&](QWidget* page) {
            return qobject_cast<ScintillaEditView*>(page) && getDocTypeProperty(page) == TXT_TYPE
                   && getRegularFilePathProperty(page) == wanted;
        };
        if (textTab(tabs->currentWidget())) {
            view = qobject_cast<ScintillaEditView*>(tabs->currentWidget());
        } else {
            for (int i = 0; !view && i < tabs->count(); ++i)
                if (textTab(tabs->widget(i))) {
                    tabs->setCurrentIndex(i);
                    view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
                }
            if (!view) {
                if (!openFile(*path, -1, -1, -1)) {
                    notFound();
                    return;
                }
                // A successful open does not promise a text view: if the current tab is of another
                // kind, the cast gives null and the hit is reported as not found.
                view = qobject_cast<ScintillaEditView*>(tabs->currentWidget());
                if (!view) {
                    notFound();
                    return;
                }
            }
        }
    }

    const long line = view->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    // A hit inside a closed fold would be selected out of sight. The fold parent is toggled, then
    // the line itself is shown, with the same number as first and last line of the range.
    if (!view->execute(Sci::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line))) {
        view->execute(Sci::SCI_TOGGLEFOLD, static_cast<unsigned long>(view->execute(Sci::SCI_GETFOLDPARENT,
                                                                                    static_cast<unsigned long>(line))));
        view->execute(Sci::SCI_SHOWLINES, static_cast<unsigned long>(line), line);
    }
    if (paged) {
        displaySectionCentered(view, start, end, true);
        return;
    }
    // A view without a recorded size gets its document length, so that the comparison below has a
    // value to work with.
    if (getFileSizeProperty(view) <= 0)
        setFileSizeProperty(view, static_cast<int>(view->execute(Sci::SCI_GETLENGTH)));
    // The limit is 20971520 and counts as big itself. Without wrapping, a document of that size is
    // still centred in the usual way.
    if (getFileSizeProperty(view) >= kWrappedJumpSize && view->wrapMode() != QsciScintilla::WrapNone) {
        // Pending events run between the passes and may change the layout, so the jump is repeated
        // afterwards. User input is held back meanwhile, so a click or key cannot interfere
        // between the two.
        for (int i = 0; i < 2; ++i) {
            view->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start));
            view->execute(Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
            if (i == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        view->updateLineNumberWidth(1);
        return;
    }
    displaySectionCentered(view, start, end, true);
}

// Returns the reason why the file counts as in use, or an empty string if no document holds it.
// Super big text windows are top-level widgets and not tabs, so they are searched separately,
// before the tabs of every main window.
QString MwVellox::openDocumentHolding(const QString& path)
{
    const QFileInfo file(path);
    const QString clean = QDir::cleanPath(file.absoluteFilePath());
    // The canonical path resolves symbolic links but is empty for a file that does not exist.
    // Without the emptiness test in isFile, two different missing files would compare as equal.
    const QString real = file.canonicalFilePath();
    // One file under any of its names.
    auto isFile = [&](const QString& other) {
        if (other.isEmpty())
            return false;
        const QFileInfo info(other);
        return QDir::cleanPath(info.absoluteFilePath()) == clean || (!real.isEmpty() && info.canonicalFilePath() == real);
    };
    for (QWidget* top : QApplication::topLevelWidgets())
        if (getDocTypeProperty(top) == SUPER_BIG_TEXT_TYPE && isFile(getFilePathProperty(top)))
            return tr("it is open in a super big text window");
    if (!s_velloxInstances)
        return QString();
    for (MwVellox* window : *s_velloxInstances) {
        QTabWidget* tabs = window->ui->editTabWidget;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // An index other than -1 marks an untitled document. Its path property holds a title
            // such as "New 1", which QFileInfo would resolve against the working directory and
            // could match by accident.
            if (getFileNewIndexProperty(page) != -1 || !isFile(getFilePathProperty(page)))
                continue;
            switch (getDocTypeProperty(page)) {
            case TXT_TYPE:
                // An unmodified text tab is no obstacle, but the scan goes on, since another
                // window may hold the same file with edits. The other types are reported whether
                // changed or not.
                if (getTextChangeProperty(page))
                    return tr("it has unsaved edits in the editor");
                break;
            case QUICK_TEXT_TYPE:
                return tr("it is open as quick text");
            case BIG_TEXT_BLOCK_TYPE:
                return tr("it is open as a big text in blocks");
            case HEX_TYPE:
                return tr("it is open in the hex view");
            default:
                return tr("it is open in the editor");
            }
        }
    }
    return QString();
}
