// Tab switching and the tab bar's clicks.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QToolButton>

void MwVellox::slot_tabCurrentChanged(int index)
{
    if (!m_isReadyTabHandle)
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (m_preTabIndex != -1 && getDocTypeProperty(tabs->widget(m_preTabIndex)) == QUICK_TEXT_TYPE)
        if (auto* quick = qobject_cast<CoreEditView*>(tabs->widget(m_preTabIndex)))
            quick->releaseCacheWhenLostFocus();
    m_preTabIndex = index;
    QWidget* page = tabs->widget(index);
    if (!page)
        return;

    // The fields, buttons and menus that text and quick-text documents share.
    auto syncDocument = [this](QWidget* document, bool canUndo, bool canRedo) {
        setCodeBarLabel(CODE_ID(getCodeTypeProperty(document)));
        setLineEndBarLabel(PX_LINE_FORM(getEndTypeProperty(document)));
        setSaveButtonStatus(getTextChangeProperty(document));
        if (m_undo)
            m_undo->setEnabled(canUndo);
        if (m_redo)
            m_redo->setEnabled(canRedo);
        syncCurDocEncodeToMenu(document);
        syncCurDocLineEndStatusToMenu(document);
        syncCurDocLexerToMenu(document);
    };
    const QString path = getFilePathProperty(page);
    ScintillaEditView* view = nullptr;
    switch (getDocTypeProperty(page)) {
    case TXT_TYPE:
        view = qobject_cast<ScintillaEditView*>(page);
        if (!view)
            return;
        setWindowTitleMode(path, OpenAttr(page->property("openid").toInt()));
        if (checkRoladFile(view, -1))
            return;
        break;
    case BIG_TEXT_BLOCK_TYPE:
        setWindowTitleMode(path, BIG_TEXT_READWRITE_MODE);
        if (auto* blocks = qobject_cast<BigTextRwEdit*>(page))
            view = blocks->getTextEdit();
        break;
    case HEX_TYPE:
        setWindowTitleMode(path, HEX_READONLY_MODE);
        setCodeBarLabel(CODE_NONE);
        fileListSetCurItem(path, page);
        return;
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(page)) {
            setWindowTitleMode(path, OpenAttr(page->property("openid").toInt()));
            syncDocument(quick, quick->canUndo(), quick->canRedo());
            quick->viewport()->setFocus();
            fileListSetCurItem(path, page);
        }
        return;
    default:
        return;
    }
    if (!view)
        return;

    syncDocument(view, view->isUndoAvailable(), view->isRedoAvailable());
    if (view->wrapMode() != (s_autoWarp != 0 ? QsciScintilla::WrapMode(getWrapMode()) : QsciScintilla::WrapNone)
        && !view->property("nolexer").isValid())
        view->setWrapMode(s_autoWarp == 0 ? QsciScintilla::WrapNone : QsciScintilla::WrapMode(getWrapMode()));
    view->viewport()->setFocus(Qt::OtherFocusReason);
    fileListSetCurItem(path, page);
}

void MwVellox::slot_tabBarClicked(int)
{
}
