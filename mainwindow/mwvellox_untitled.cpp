// Untitled documents: their ids and names, File > New, the first document of
// an empty window and new documents that hold a given text.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QToolButton>

void MwVellox::slot_actionNewFile_toggle(bool)
{
    const int id = FileManager::getInstance()->getNextNewFileId();
    // The name number starts at the id and skips names this window already
    // has (restored documents keep their old names under fresh ids).
    QString name;
    // With id 2 and a tab already called "New 2", the second round gives "New 3", while the
    // document still gets id 2. Id and name number may therefore differ, and code must not work
    // out one from the other.
    int number = id;
    do {
        name = tr("New %1").arg(number++);
    } while (isNewFileNameExist(name));
    newTxtFile(name, id, CODE_DETECT, QString(), nullptr);
}

// Only untitled tabs count, those whose index is not -1, so a saved file whose path happens to
// equal the name does not block it. Names used in other windows are not looked at.
bool MwVellox::isNewFileNameExist(QString& name)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QWidget* page = tabs->widget(i);
        if (getFileNewIndexProperty(page) != -1 && getFilePathProperty(page) == name)
            return true;
    }
    return false;
}

// Without a view a new tab is made; with one, its existing tab is reused. A contentPath names a
// file whose text is loaded into the document, while the document itself stays untitled under the
// given name and id.
ScintillaEditView* MwVellox::newTxtFile(QString name, int newId, CODE_ID code, QString contentPath,
                                        ScintillaEditView* view)
{
    // Noted before the next line overwrites view, because the steps below differ for new and
    // reused tabs.
    const bool newTab = !view;
    view = takeTextView(view);

    if (code == CODE_DETECT)
        code = CODE_ID(s_new_file_def_code);
    PX_LINE_FORM lineEnd = UNIX_LINE;

    if (!contentPath.isEmpty()) {
        // A failed load is only reported: the tab is still created, with its id and name, and the
        // view is still returned.
        const int result = FileManager::getInstance()->loadFileDataInText(view, contentPath, code, lineEnd, this,
                                                                          false, this, false, -2);
        if (result == TEXT_LOAD_INVALID_CHARS)
            showMessage(tr("File %1 open success. But Exist Garbled code !").arg(contentPath), 0);
        else if (result != TEXT_LOAD_OK)
            showMessage(tr("Restore Last Temp File %1 Failed").arg(contentPath), 0);
    } else {
        // -1 means that the setting has not been read yet, so the stored value is fetched once and
        // then kept for later documents. A value of 0 selects DOS line ends, others UNIX.
        if (s_newFileLb == -1)
            s_newFileLb = VlxSetting::getKeyValueFromNumSets(NEWLB_KEY, 1);
        lineEnd = s_newFileLb == 0 ? DOS_LINE : UNIX_LINE;
        if (s_newFileLang == -1)
            s_newFileLang = VlxSetting::getKeyValueFromNumSets(NEWLANG_KEY, PLAIN_TEXT_LANG);
    }

    // A reused view may already be connected; the unique flag keeps the slot from running twice
    // for each move of the cursor.
    connect(view, &QsciScintilla::cursorPositionChanged, this, &MwVellox::slot_LineNumIndexChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(view, &QsciScintilla::selectionChanged, this, &MwVellox::slot_selectionChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    enableEditTextChangeSign(view);

    DraggableTabWidget* tabs = ui->editTabWidget;
    // Adding and selecting the tab emits currentChanged while the page still lacks its path, type
    // and index. The slot is therefore detached here and attached again once these properties are
    // set.
    disconnect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged);
    if (newTab)
        tabs->setCurrentIndex(tabs->addTab(view, QIcon(getNewFileTabIcon()), name));
    // A reused view can sit in a background tab; the title, menus and buttons must then go on
    // describing the tab in front.
    const bool current = tabs->currentWidget() == view;

    setFilePathProperty(view, name);
    tabs->setTabToolTip(tabs->indexOf(view), name);
    setFileOpenAttrProperty(view, TEXT_MODE);
    setFileNewIndexProperty(view, newId);
    // Text restored from contentPath counts as unsaved, since the document has no file of its own;
    // an empty new document starts unchanged.
    setTextChangeProperty(view, !contentPath.isEmpty());
    setCodeTypeProperty(view, code);

    if (current) {
        setWindowTitleMode(name, TEXT_MODE);
        setCodeBarLabel(code);
        syncCurDocEncodeToMenu(view);
    }

    setDocTypeProperty(view, TXT_TYPE);
    setEndTypeProperty(view, lineEnd);
    setLineEndBarLabel(lineEnd);
    setDocEolMode(view, lineEnd);
    if (current)
        syncCurDocLineEndStatusToMenu(view);

    connect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged, Qt::UniqueConnection);

    if (s_autoWarp != 0)
        view->setWrapMode(QsciScintilla::WrapMode(getWrapMode()));
    setEditShowBlankStatus(view, s_showblank);
    // The zoom is set before the signal is connected, so that for a new view it does not reach
    // slot_zoomValueChange as if the user had zoomed.
    if (s_zoomValue != 0)
        view->zoomTo(s_zoomValue);
    connect(view, &QsciScintillaBase::SCN_ZOOM, this, &MwVellox::slot_zoomValueChange, Qt::UniqueConnection);

    // The language can still be -1 when the text came from contentPath, because only the branch
    // for empty documents reads the setting.
    if (s_newFileLang == -1)
        autoSetDocLexer(view, -1);
    else
        setEditLangs(view, LangType(s_newFileLang), QString());

    if (current) {
        // Each zoom step counts as 10 percent: a step of 3 shows 130, a step of -2 shows 80.
        const int percent = 100 + 10 * s_zoomValue;
        showMessage(tr("New File Finished [Text Mode] Zoom %1%").arg(percent), 8000);
        setZoomLabelValue(percent);
    }
    if (s_indent == 1)
        view->setIndentGuide(true);
    if (newTab)
        addFileListView(name, view);
    if (current) {
        view->setFocus(Qt::OtherFocusReason);
        // The buttons still show what the window had before this document.
        if (m_undo)
            m_undo->setEnabled(view->isUndoAvailable());
        if (m_redo)
            m_redo->setEnabled(view->isRedoAvailable());
    }
    // Started last, after the text is loaded, so that loading is not recorded as a change.
    view->startChangeHistory(s_showModifymark);
    return view;
}

void MwVellox::createNewEditWithText(QString& text, LangType lang)
{
    // The new tab becomes the current one, which is why the current view fetched next is the new
    // document. A lang of -1 keeps the language it was created with.
    slot_actionNewFile_toggle(false);
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    if (!view)
        return;
    view->setText(text);
    if (lang != -1)
        setEditLangs(view, lang, QString());
}

// Reads the id from the page's properties, so it has to run while the page still exists. Saved
// files carry -1 and have no id to give back.
void MwVellox::releaseNewFileId(QWidget* page)
{
    if (getDocTypeProperty(page) == TXT_TYPE && getFileNewIndexProperty(page) >= 0)
        FileManager::getInstance()->delNewFileNode(getFileNewIndexProperty(page));
}

QString MwVellox::getShortName(QString const& name)
{
    // Up to 20 characters stay whole. A name of 21 becomes its first 16 and three dots, 19 in all.
    if (name.size() <= 20)
        return name;
    return QString("%1...").arg(name.left(16));
}

void MwVellox::on_initTabNewOne()
{
    if (ui->editTabWidget->count() != 0)
        return;
    // Reached only when there are no tabs, so restored or opened documents are never joined by an
    // empty one. The save buttons are switched off afterwards, as the new document holds nothing
    // to save.
    slot_actionNewFile_toggle(false);
    setSaveButtonStatus(false);
    setSaveAllButtonStatus(false);
}
