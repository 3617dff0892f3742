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
            setCodeBarLabel(CODE_ID(getCodeTypeProperty(quick)));
            setLineEndBarLabel(PX_LINE_FORM(getEndTypeProperty(quick)));
            setSaveButtonStatus(getTextChangeProperty(quick));
            if (m_undo)
                m_undo->setEnabled(quick->canUndo());
            if (m_redo)
                m_redo->setEnabled(quick->canRedo());
            syncCurDocEncodeToMenu(quick);
            syncCurDocLineEndStatusToMenu(quick);
            syncCurDocLexerToMenu(quick);
            quick->viewport()->setFocus();
            fileListSetCurItem(path, page);
        }
        return;
    default:
        return;
    }
    if (!view)
        return;

    setCodeBarLabel(CODE_ID(getCodeTypeProperty(view)));
    setLineEndBarLabel(PX_LINE_FORM(getEndTypeProperty(view)));
    setSaveButtonStatus(getTextChangeProperty(view));
    if (m_undo)
        m_undo->setEnabled(view->isUndoAvailable());
    if (m_redo)
        m_redo->setEnabled(view->isRedoAvailable());
    syncCurDocEncodeToMenu(view);
    syncCurDocLineEndStatusToMenu(view);
    syncCurDocLexerToMenu(view);
    if (view->wrapMode() != (s_autoWarp != 0 ? QsciScintilla::WrapMode(getWrapMode()) : QsciScintilla::WrapNone)
        && !view->property("nolexer").isValid())
        view->setWrapMode(s_autoWarp == 0 ? QsciScintilla::WrapNone : QsciScintilla::WrapMode(getWrapMode()));
    view->viewport()->setFocus(Qt::OtherFocusReason);
    fileListSetCurItem(path, page);
}

void MwVellox::slot_tabBarClicked(int)
{
}
