// View options of the window and its documents: zoom, wrap, whitespace,
// indentation guide, margins, text options, and go to line.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "mainwindow/draggabletabwidget.h"
#include "qscilexerext.h"
#include "tools/gotowin.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QToolButton>
#include <climits>

namespace {

// The views of the text tabs only, last tab first.
QList<ScintillaEditView*> textTabs(QTabWidget* tabs)
{
    QList<ScintillaEditView*> views;
    for (int i = tabs->count() - 1; i >= 0; --i)
        if (getDocTypeProperty(tabs->widget(i)) == TXT_TYPE)
            if (auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i)))
                views << view;
    return views;
}

} // namespace

// Gives the editable text view behind a page: the page itself for a text tab, the inner editor for
// a file shown in blocks. Other types give null, as does a page whose class does not match its
// type, so callers must test the result.
ScintillaEditView* MwVellox::textViewOf(QWidget* page)
{
    switch (getDocTypeProperty(page)) {
    case TXT_TYPE:
        return qobject_cast<ScintillaEditView*>(page);
    case BIG_TEXT_BLOCK_TYPE:
        if (auto* blocks = qobject_cast<BigTextRwEdit*>(page))
            return blocks->getTextEdit();
        return nullptr;
    default:
        return nullptr;
    }
}

ScintillaEditView* MwVellox::getCurEditRwView()
{
    return textViewOf(ui->editTabWidget->currentWidget());
}

void MwVellox::slot_showToolBar(bool visible)
{
    ui->vx_mainToolBar->setVisible(visible);
    VlxSetting::updataKeyValueFromNumSets(SHOWBAR_KEY, visible ? 1 : 0);
}

void MwVellox::slot_zoomin()
{
    // The step stays within -10 to 20: at 20 another call computes 21 and is cut back to 20. The
    // shared value is updated before zoomto(), as documents created later start from it.
    s_zoomValue = qBound(-10, s_zoomValue + 1, 20);
    zoomto(s_zoomValue);
}

void MwVellox::slot_zoomout()
{
    s_zoomValue = qBound(-10, s_zoomValue - 1, 20);
    zoomto(s_zoomValue);
}

// Stores the step, shows it and applies it to the tabs, but leaves s_zoomValue alone; callers set
// that first. A step of 5 is shown as 150 percent.
void MwVellox::zoomto(int step)
{
    VlxSetting::updataKeyValueFromNumSets(ZOOM_KEY, step);
    const int percent = 100 + 10 * step;
    showMessage(tr("Current Zoom Value is %1%").arg(percent), 0);
    setZoomLabelValue(percent);
    zoomTextTabs(step, nullptr);
}

// Brings the views that are tab pages themselves to the same step. The except argument is the view
// the user has just zoomed, which already has it; null leaves none out.
void MwVellox::zoomTextTabs(int step, QWidget* except)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
        if (!view || view == except)
            continue;
        // A zoom set by the program is not a zoom made by the user.
        disconnect(view, &QsciScintillaBase::SCN_ZOOM, this, &MwVellox::slot_zoomValueChange);
        // With the signal still connected, this call would enter slot_zoomValueChange, which calls
        // zoomTextTabs() again for the other views.
        view->zoomTo(step);
        // The line numbers change size with the text, so their margin is measured again.
        view->updateLineNumberWidth(0);
        connect(view, &QsciScintillaBase::SCN_ZOOM, this, &MwVellox::slot_zoomValueChange, Qt::UniqueConnection);
    }
}

void MwVellox::slot_zoomValueChange()
{
    // The view is taken from the signal's sender, so this slot works only when a view's signal
    // triggers it; a direct call ends in the message.
    auto* view = qobject_cast<ScintillaEditView*>(sender());
    if (!view) {
        showMessage(tr("The mode of the current document does not allow this operation."), 8000);
        return;
    }
    view->updateLineNumberWidth(0);
    const int zoom = int(view->execute(QsciScintillaBase::SCI_GETZOOM));
    // The setting and the label are touched only for a new value, but the other tabs are aligned
    // in either case.
    if (zoom != s_zoomValue) {
        s_zoomValue = zoom;
        VlxSetting::updataKeyValueFromNumSets(ZOOM_KEY, zoom);
        const int percent = 100 + 10 * zoom;
        showMessage(tr("Current Zoom Value is %1%").arg(percent), 0);
        setZoomLabelValue(percent);
    }
    zoomTextTabs(s_zoomValue, view);
}

void MwVellox::slot_wordwrap(bool on)
{
    QToolButton* button = m_toolBarButtons[TB_WORD_WRAP];
    // The menu entry and the toolbar button show the same option. Whichever one was clicked, this
    // brings both to the given state; the button may be missing.
    auto showChecked = [this, button](bool checked) {
        if (ui->actionWrap->isChecked() != checked)
            ui->actionWrap->setChecked(checked);
        if (button && button->isChecked() != checked)
            button->setChecked(checked);
    };
    if (ScintillaEditView* view = textViewOf(ui->editTabWidget->currentWidget())) {
        // The question is asked only when wrapping is switched on for a document marked as having
        // no lexer; switching it off goes ahead at once.
        if (on && getNoLexerProperty(view)) {
            const auto answer = QMessageBox::question(
                this, tr("Warnning"),
                tr("This file is relatively large, and automatic line wrapping may be slow. \nDo you want to enable "
                   "automatic line wrapping?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
            if (answer != QMessageBox::Yes) {
                // The clicked control is already checked, so a refusal has to reset it. Returning
                // here also leaves the stored option as it was.
                showChecked(false);
                return;
            }
        }
        // The top of the view stays on the same document line.
        const auto shown = view->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const auto line = view->execute(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(shown));
        view->setWrapMode(on ? QsciScintilla::WrapMode(getWrapMode()) : QsciScintilla::WrapNone);
        view->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
    } else {
        showMessage(tr("The mode of the current document does not allow this operation."), 8000);
    }
    // Only the current document is changed above, but the option is stored even when the page
    // cannot wrap, and new documents follow it. 0 stands for no wrapping.
    s_autoWarp = on ? getWrapMode() : 0;
    VlxSetting::updataKeyValueFromNumSets(WARP_KEY, s_autoWarp);
    showChecked(on);
}

void MwVellox::slot_show_spaces(bool checked)
{
    // s_showblank is a set of two bits: 1 for spaces and 2 for line ends. With both shown the
    // value is 3, and hiding spaces gives 3 & ~1 = 2, so line ends stay visible.
    changeBlankShowStatus(checked ? (s_showblank | 1) : (s_showblank & ~1));
}

void MwVellox::slot_show_line_end(bool checked)
{
    changeBlankShowStatus(checked ? (s_showblank | 2) : (s_showblank & ~2));
}

void MwVellox::slot_allWhite(bool checked)
{
    changeBlankShowStatus(checked ? 3 : 0);
}

// The single path for changes of the whitespace option: the three slots above only work out the
// new value. An unchanged value returns at once, without touching views or settings.
void MwVellox::changeBlankShowStatus(int value)
{
    if (value == s_showblank)
        return;
    s_showblank = value;
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QWidget* page = tabs->widget(i);
        // These pages have their own setter and are not covered by textViewOf(), so they are tried
        // first.
        if (auto* quick = qobject_cast<CoreEditView*>(page))
            quick->setShowBlank(value);
        else if (ScintillaEditView* view = textViewOf(page))
            setEditShowBlankStatus(view, value);
    }
    VlxSetting::updataKeyValueFromNumSets(BLANK_KEY, value);
    syncBlankShowStatus();
    // The button stands for both kinds together, so 1 or 2 alone leaves it unchecked.
    if (QToolButton* button = m_toolBarButtons[TB_SHOW_BLANK])
        button->setChecked(value == 3);
}

void MwVellox::slot_indentGuide(bool on)
{
    for (ScintillaEditView* view : textTabs(ui->editTabWidget))
        view->setIndentGuide(on);
    // Open text tabs were changed directly; documents created later read this value.
    s_indent = on ? 1 : 0;
    VlxSetting::updataKeyValueFromNumSets(INDENT_KEY, s_indent);
}

void MwVellox::on_showBookMark(bool on)
{
    VlxSetting::updataKeyValueFromNumSets(SHOWMK_KEY, on ? 1 : 0);
    s_showBookmark = on;
    QTabWidget* tabs = ui->editTabWidget;
    // Goes through textViewOf() and not textTabs(), so the editors of files shown in blocks are
    // included.
    for (int i = tabs->count() - 1; i >= 0; --i)
        if (ScintillaEditView* view = textViewOf(tabs->widget(i)))
            view->showBookmark(on);
}

void MwVellox::on_showModifyMark(bool on)
{
    VlxSetting::updataKeyValueFromNumSets(MODIFYMK_KEY, on ? 1 : 0);
    // newTxtFile() passes this value to startChangeHistory(), so documents created later follow
    // the same choice.
    s_showModifymark = on;
    for (ScintillaEditView* view : textTabs(ui->editTabWidget)) {
        view->startChangeHistory(on);
        view->showChangeHistoryMargin(on);
    }
    if (on)
        QMessageBox::information(
            this, tr("Please Restart Vlx"),
            tr("Please restart the software, otherwise modifying the border markings may not display properly!"),
            QMessageBox::Ok);
}

// Only the shared value and the setting change here; no view is told about it.
void MwVellox::slot_showWebAddr(bool on)
{
    s_hightWebAddr = on ? 1 : 0;
    VlxSetting::updataKeyValueFromNumSets(SHOWWEB_KEY, s_hightWebAddr);
}

// Passes the current s_enableAutoPrompt to the open text tabs, so the value has to be set before
// the call.
void MwVellox::setAutoPrompt()
{
    for (ScintillaEditView* view : textTabs(ui->editTabWidget))
        view->setAutoPrompt(s_enableAutoPrompt);
}

void MwVellox::setTxtAutoIndent()
{
    for (ScintillaEditView* view : textTabs(ui->editTabWidget))
        if (view->lexer() && QsciLexerExt::of(view->lexer())->lexerId() == PLAIN_TEXT_LANG)
            view->setAutoIndent(ScintillaEditView::s_txtEnabelIndent);
}

void MwVellox::slot_gotoline()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    // The input starts at 1, so line - 1 below cannot drop under 0 before it is converted to an
    // unsigned number. Cancelling leaves ok false and the document where it is.
    auto askLine = [this](bool* ok) {
        return QInputDialog::getInt(this, tr("Go to line"), tr("Line Num:"), 1, 1, INT_MAX, 1, ok,
                                    Qt::WindowCloseButtonHint);
    };
    bool ok = false;
    switch (getDocTypeProperty(page)) {
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(page)) {
            const int line = askLine(&ok);
            if (ok)
                quick->gotoLine(line, true);
        }
        break;
    case HEX_TYPE:
        slot_gotoHexPage();
        break;
    case BIG_TEXT_BLOCK_TYPE: {
        auto* blocks = qobject_cast<BigTextRwEdit*>(page);
        if (!blocks)
            break;
        const int line = askLine(&ok);
        if (!ok)
            break;
        const QString path = getFilePathProperty(page);
        FileManager* files = FileManager::getInstance();
        BigTextEditFileMgr* record = files->getBigFileEditMgr(path);
        if (!record)
            break;
        const int block = files->getBigFileBlockId(path, quint32(line - 1));
        quint32 blockStart = 0;
        qint64 lastLine = 0;
        {
            // The block list is shared and is read only under its lock. The needed numbers are
            // copied out, so the lock is already released when the message or the new block is
            // shown.
            BlockReadLocker locker(record->rwLock);
            if (block >= 0 && block < record->blocks.size()) {
                blockStart = record->blocks.at(block).lineNumStart;
            } else if (!record->blocks.isEmpty()) {
                const BlockIndex& last = record->blocks.last();
                lastLine = qint64(last.lineNumStart) + last.lineNum - 1;
            }
        }
        if (block < 0) {
            QApplication::beep();
            showMessage(tr("out of file line range,mar line num is %1 !").arg(lastLine), 0);
            break;
        }
        ScintillaEditView* view = blocks->getTextEdit();
        // The view holds one block at a time, so the block with the wanted line has to be in place
        // before a line within it can be selected. The slider is then moved to match.
        showBigTextFile(view, record, block, false, false);
        blocks->syncSetSliderValue(block);
        const long k = long(line) - long(blockStart);
        view->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(k));
        view->execute(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(k - 1));
        break;
    }
    case TXT_TYPE: {
        auto* view = qobject_cast<ScintillaEditView*>(page);
        if (!view)
            break;
        GotoWin* win = GotoWin::getInstance(this);
        if (!win)
            break; // the open one already follows the current tab
        win->setWindowFlag(Qt::Window);
        win->setAttribute(Qt::WA_DeleteOnClose);
        QTabWidget* tabs = ui->editTabWidget;
        // With win as the context object the connection ends when the window is deleted on
        // closing. A tab that is not a text view, or no tab at all, reaches the window as null.
        connect(tabs, &QTabWidget::currentChanged, win, [win, tabs](int index) {
            win->on_currentEditChange(qobject_cast<ScintillaEditView*>(tabs->widget(index)));
        });
        registerEscKeyShort(win, true);
        win->show();
        // currentChanged fires only on the next switch of tabs, so the window is given its first
        // view by hand.
        win->on_currentEditChange(view);
        break;
    }
    default:
        break;
    }
}
