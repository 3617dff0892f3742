// Opening files into a window: the road by size into the text editor, the
// quick-text view or the open-mode choice, File > Open and Open File In Mode,
// and the set-up that turns a loaded view into a finished tab.
#include "mainwindow/mwvellox.h"

#include "app/ctipwin.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "bigfile/coreeditctl.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigfilemessage.h"
#include "files/doctypedata.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/tabicons.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Being qint64, it makes the products below 64-bit: 4000 * 1048576 is 4194304000, already more
// than a signed 32-bit int can hold.
constexpr qint64 kMiB = 1048576;
// Below this size the quick-text view opens without asking.
constexpr qint64 kQuickTextLimit = 4000 * kMiB;
// Above this the choice preselects the super-big window instead of blocks.
constexpr qint64 kSuperBigPreselect = 6000 * kMiB;
// Above this block mode is not offered.
constexpr qint64 kBlockModeLimit = 10000 * kMiB;

} // namespace

// Leaves the encoding to detection. Callers that know the encoding use the overload below.
bool MwVellox::openFile(QString path, int line, int lexerId, int index)
{
    return openFile(path, line, lexerId, index, CODE_DETECT);
}

// Opens a path in the window or brings its existing tab forward. The order matters: missing paths
// and folders are refused first, then open tabs are searched, and only then does the suffix or the
// size pick a viewer. A line of -1 means no jump.
bool MwVellox::openFile(QString path, int line, int lexerId, int index, CODE_ID code)
{
    path = getDocumentFilePath(path);
    QFileInfo info(path);
    if (!info.exists()) {
        QApplication::beep();
        QMessageBox::warning(this, tr("Error"), tr("file %1 not exist.").arg(path), QMessageBox::Ok);
        return false;
    }
    if (info.isDir()) {
        QApplication::beep();
        QMessageBox::warning(this, tr("Error"), tr("%1 is a folder, not a file.").arg(path), QMessageBox::Ok);
        return false;
    }
    // Remembered before the file is read, so the next file dialog can start in this folder even if
    // the opening fails.
    s_lastOpenDirPath = info.absolutePath();

    const int open = findFileIsOpenAtVellox(path);
    if (open != -1) {
        DraggableTabWidget* tabs = ui->editTabWidget;
        tabs->setCurrentIndex(open);
        QWidget* page = tabs->widget(open);
        if (auto* view = qobject_cast<ScintillaEditView*>(page)) {
            view->setFocus(Qt::OtherFocusReason);
            if (line != -1)
                view->execute(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(line - 1));
        } else if (auto* quick = qobject_cast<CoreEditView*>(page)) {
            quick->setFocus();
            if (line != -1)
                quick->gotoLine(line, true);
        }
        showMessage(tr("file %1 already open at tab %2").arg(path).arg(open), 8000);
        return true;
    }

    // The suffix alone decides here, before any size check. Line, lexer, tab index and encoding do
    // not apply to the hex view.
    if (DocTypeData::isHexExt(info.suffix()))
        return openHexFile(path);

    const bool opened = openTextFile(path, code, false, lexerId, index, nullptr);
    if (opened) {
        // openTextFile may have passed the file on to the quick-text view, which is no
        // ScintillaEditView. The cast then gives null and the steps for the text editor are
        // skipped.
        if (auto* view = qobject_cast<ScintillaEditView*>(ui->editTabWidget->currentWidget())) {
            if (line > 0)
                view->execute(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(line - 1));
            if (m_undo)
                m_undo->setEnabled(false);
            if (m_redo)
                m_redo->setEnabled(false);
            view->startChangeHistory(s_showModifymark);
        }
    }
    return opened;
}

// Returns the index of the tab that shows this file, or -1. The path is normalised first, so
// callers may pass it as they got it.
int MwVellox::findFileIsOpenAtVellox(QString path)
{
    path = getDocumentFilePath(path);
    DraggableTabWidget* tabs = ui->editTabWidget;
    // Two tabs of one file would let one save overwrite the other's edits.
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        // A new-file index other than -1 marks an untitled document, whose path names no file on
        // disk, so it never matches.
        if (getFileNewIndexProperty(page) == -1 && isSameDocumentFile(getRegularFilePathProperty(page), path))
            return i;
    }
    return -1;
}

// Loads a file into the text editor, or passes it on when it is too large or has too long a line.
// With forceTextMode the size is not checked at all. A null view asks for a new tab; otherwise the
// given view is filled again.
bool MwVellox::openTextFile(QString path, CODE_ID code, bool forceTextMode, int lexerId, int tabIndex,
                            ScintillaEditView* view)
{
    path = getDocumentFilePath(path);
    const QString swapPath = getSwapFilePath(path);

    if (!forceTextMode) {
        // A reference, so the correction below also changes the shared setting. The valid range is
        // 1 to 200 MiB; 0 or 500 both become 200 and are stored that way.
        int& limit = ScintillaEditView::s_bigTextSize;
        if (limit < 1 || limit > 200) {
            limit = 200;
            VlxSetting::updataKeyValueFromNumSets(MAXTSIZE_KEY, 200);
        }
        const qint64 size = QFileInfo(path).size();
        // With the limit at 200, a file of exactly 209715200 bytes still goes to the text editor.
        // Larger ones go to the quick-text view, and from 4000 MiB on the user is asked.
        if (size > limit * kMiB) {
            if (size < kQuickTextLimit)
                return openTextWithSelf(path, code, tabIndex);
            return openByModeChoice(path, size, code, tabIndex);
        }
    }

    // The user is asked only if a swap file exists. Files passed on above never get here, so
    // recovery belongs to the text editor alone.
    const bool recover = QFileInfo::exists(swapPath) && askRecoverSwapFile(path, swapPath);

    // Taken before takeTextView, which replaces a null view and would hide the difference. It
    // decides later whether a failed load deletes the view.
    const bool newTab = !view;
    view = takeTextView(view);
    setDocTypeProperty(view, TXT_TYPE);
    if (forceTextMode)
        view->execute(QsciScintillaExt::SCI_FORCETEXTMODE, 0, 0);

    PX_LINE_FORM lineEnd = UNIX_LINE;
    const int result = FileManager::getInstance()->loadFileDataInText(
        view, recover ? swapPath : path, code, lineEnd, this, false, this, recover ? false : forceTextMode, lexerId);
    // Invalid characters are tolerated in the file itself, which opens with a message, but not in
    // a swap file, where they count as a failed recovery.
    const bool loaded = result == TEXT_LOAD_OK || (result == TEXT_LOAD_INVALID_CHARS && !recover);
    if (!loaded) {
        // A new view is in no tab yet, so nobody else would delete it. A view passed in belongs to
        // its caller and only gets its change tracking back, which takeTextView had switched off.
        if (newTab)
            delete view;
        else
            enableEditTextChangeSign(view);
        // A failed recovery ends here and leaves the swap file on disk. The original is not opened
        // in its place.
        if (recover) {
            showMessage(tr("File %1 Open Failed").arg(swapPath), 0);
            return false;
        }
        switch (result) {
        case TEXT_LOAD_UNREADABLE:
        case TEXT_LOAD_DECODED_EMPTY:
            showMessage(tr("File %1 open failed，Is the file locked or is there a disk error !").arg(path), 0);
            return false;
        case TEXT_LOAD_LONG_LINE:
            // Starts over in the quick-text view with fresh detection. The index -1 appends the
            // tab at the end, whatever index was asked for.
            return openTextWithSelf(path, CODE_DETECT, -1);
        default: // too big: the loader said why; missing: the file went away
            return false;
        }
    }

    // Given the path of the real file even after a recovery, so the tab stands for that file and
    // not for the swap file.
    setNormalTextEditInitPro(view, path, code, lineEnd, getReadOnlyProperty(view), false, tabIndex, newTab,
                             forceTextMode);

    if (recover) {
        // Recovered text differs from the file on disk and must count as unsaved. This has to
        // follow the set-up, which has just marked the page unmodified.
        setTextChangeProperty(view, true);
        DraggableTabWidget* tabs = ui->editTabWidget;
        setNeedSaveIcon(tabs->indexOf(view), true);
        if (tabs->currentWidget() == view) {
            setSaveButtonStatus(true);
            setSaveAllButtonStatus(true);
        }
        // Removed only once its text is loaded and marked as unsaved; the failure exits above
        // leave it in place.
        QFile::remove(swapPath);
    }

    view->startChangeHistory(s_showModifymark);
    if (result == 6)
        showMessage(tr("File %1 open success. But Exist Garbled code !").arg(path), 0);

    // An untouched first untitled document gives way to the first file opened.
    DraggableTabWidget* tabs = ui->editTabWidget;
    // Two tabs mean the new one and a single older one. Had the new file been inserted at position
    // 0, its index property would be -1 and nothing would close.
    if (newTab && tabs->count() == 2) {
        QWidget* first = tabs->widget(0);
        if (getFileNewIndexProperty(first, -1) == 0 && !getTextChangeProperty(first))
            slot_tabClose(0);
    }
    return true;
}

// Asks how to open a file of 4000 MiB or more and returns whether it was opened. Encoding and tab
// index are passed on only for the quick-text choice.
bool MwVellox::openByModeChoice(const QString& path, qint64 size, CODE_ID code, int tabIndex)
{
    BigFileMessage choice(0, this);
    // Names the limit of the text editor in force, which every file asked about exceeds.
    choice.setTip(tr("File %1 \nFile Size %2 > %3M, How to Open it ?")
                      .arg(path, tranFileSize(size))
                      .arg(ScintillaEditView::s_bigTextSize));
    choice.setModeDisable(TXT_TYPE);
    // A file of 5000 MiB preselects blocks, one of 7000 MiB the super-big window. At 12000 MiB the
    // super-big window is preselected and the block choice is disabled as well. At exactly 4000
    // MiB no preselection is set here.
    if (size > kSuperBigPreselect)
        choice.setDefOpenMode(SUPER_BIG_TEXT_TYPE);
    else if (size > kQuickTextLimit)
        choice.setDefOpenMode(BIG_TEXT_BLOCK_TYPE);
    if (size > kBlockModeLimit)
        choice.setModeDisable(BIG_TEXT_BLOCK_TYPE);

    switch (choice.exec()) {
    case BIG_TEXT_BLOCK_TYPE:
        return openBigTextRwFile(path, true);
    case SUPER_BIG_TEXT_TYPE:
        return openSuperBigTextRwFile(path);
    case QUICK_TEXT_TYPE:
        return openTextWithSelf(path, code, tabIndex);
    case HEX_TYPE:
        return openHexFile(path);
    default: // Cancel, or the dialog closed from its title bar: nothing opens
        return false;
    }
}

// Opens a file in the quick-text view. Model, view and controller are built and the file is loaded
// first; a tab is made only after that, so a failure leaves no empty tab behind.
bool MwVellox::openTextWithSelf(QString path, CODE_ID code, int tabIndex)
{
    getRegularFilePath(path);
    auto* model = new CoreEditMode(this);
    // Both encodings have to be in the model before the controller opens the file.
    model->code = code;
    model->fallbackCode = s_open_file_def_code.load();
    connect(model, &CoreEditMode::out_msg, this, &MwVellox::showMessage);
    auto* view = new CoreEditView(model, nullptr);
    connect(view, &CoreEditView::s_showMsg, this, &MwVellox::showMessage);
    setDocTypeProperty(view, QUICK_TEXT_TYPE);
    auto* ctl = new CoreEditCtl(model, view, this);
    view->setCoreEditCtl(ctl);

    if (!ctl->openFile(path)) {
        // The controller is torn down at once but deleted only when control returns to the event
        // loop, so events already under way can still end.
        ctl->destory();
        ctl->deleteLater();
        showMessage(tr("File %1 Open Failed").arg(path), 8000);
        return false;
    }
    // Without a first block there is nothing to show, and the tab still opens.
    if (ctl->getBlock(0))
        ctl->showBlockInView(0);

    // Read after loading. A model flagged bigFile makes the page read-only; otherwise edits are
    // tracked, and since the signal is connected only now, loading does not count as an edit.
    view->setProperty("ro", model->bigFile);
    if (!model->bigFile)
        connect(view, &CoreEditView::textChanged, this, &MwVellox::slot_editViewMofidyChange, Qt::UniqueConnection);

    // Passes the encoding held by the model rather than the argument, which may be just
    // CODE_DETECT.
    setNormalTextEditInitSelfPro(view, path, model->code, PX_LINE_FORM(model->lineEndForm.load()), model->bigFile,
                                 false, tabIndex, true);
    return true;
}

// File > Open: lets the user pick one or more files and opens each through openFile, so files
// already open are only brought forward.
void MwVellox::slot_actionOpenFile_toggle(bool)
{
    // The stored folder is read only when this session has none yet.
    if (s_lastOpenDirPath.isEmpty())
        s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);

    // In the folder of the current file, with that file selected.
    QString start = s_lastOpenDirPath;
    QWidget* current = ui->editTabWidget->currentWidget();
    // An untitled document has no folder, so it leaves the start at the last one used.
    if (current && getFileNewIndexProperty(current) == -1)
        start = getFilePathProperty(current);

    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QString(), start,
        tr("Any types (*);;Any types (*.*);;Text files (*.txt);;Python files (*.py);;Json files (*.json);;"
           "XML files (*.xml);;Html files (*.html);;JavaScript files (*.js);;h files (*.h);;cpp file(*.cpp);;"
           "java files (*.java);;CSharp file (*.cs);;All types (*.*)"));
    // Cancelling ends here, with the remembered folder as it was.
    if (paths.isEmpty())
        return;
    for (const QString& path : paths)
        openFile(path, -1, -1, -1);
    s_lastOpenDirPath = QFileInfo(paths.first()).absolutePath();
}

void MwVellox::on_openFileInMode()
{
    BigFileMessage choice(1, this);
    choice.setTip(tr("How to Open File ?"));
    const int mode = choice.exec();
    // The path comes from the dialog itself, so it can be read only after exec returns. An empty
    // one means that no file was chosen.
    QString path = choice.getSelectOpenFile();
    getRegularFilePath(path);
    if (path.isEmpty())
        return;

    // No look for an open tab: the text choices open a second one.
    switch (mode) {
    case TXT_TYPE:
        // The true here forces text mode: the size limit is skipped, and the set-up leaves out
        // wrapping and the lexer.
        openTextFile(path, CODE_DETECT, true, -1, -1, nullptr);
        break;
    case BIG_TEXT_BLOCK_TYPE:
        openBigTextRwFile(path, true);
        break;
    case SUPER_BIG_TEXT_TYPE:
        openSuperBigTextRwFile(path);
        break;
    case QUICK_TEXT_TYPE:
        openTextWithSelf(path, CODE_DETECT, -1);
        break;
    case HEX_TYPE:
        openHexFile(path);
        break;
    default: // Cancel, or the dialog closed from its title bar
        break;
    }
}

// The set-up that follows syncs the displays itself.
int MwVellox::insertDocumentTab(QWidget* page, const QString& path, int tabIndex)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    // Adding and selecting the tab would fire currentChanged while the page still lacks its path,
    // encoding and other properties, so the slot is detached meanwhile.
    disconnect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged);
    const QIcon icon(getNewFileTabIcon());
    const QString text = getShortName(QFileInfo(path).fileName());
    // The index returned by the tab widget is used, not the one asked for, because insertTab
    // appends when the index is out of range.
    const int at = tabIndex == -1 ? tabs->addTab(page, icon, text) : tabs->insertTab(tabIndex, page, icon, text);
    tabs->setCurrentIndex(at);
    // UniqueConnection keeps the slot from being attached twice, which would run it twice for each
    // tab change.
    connect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged, Qt::UniqueConnection);
    return at;
}

// Writes the state of a loaded file to its page and tab. The page must already be in the tab
// widget, because its index is looked up here. Labels and menus describe the current document, so
// they change only when current is true.
void MwVellox::setFileTabProperties(QWidget* page, const QString& path, CODE_ID code, PX_LINE_FORM lineEnd,
                                    bool modified, bool current)
{
    if (current) {
        setCodeBarLabel(code);
        setLineEndBarLabel(lineEnd);
    }
    setEndTypeProperty(page, lineEnd);
    setFilePathProperty(page, path);
    DraggableTabWidget* tabs = ui->editTabWidget;
    const int index = tabs->indexOf(page);
    tabs->setTabToolTip(index, path);
    // Marks the page as a file on disk. findFileIsOpenAtVellox and the file dialog recognise one
    // by this -1.
    setFileNewIndexProperty(page, -1);
    setTextChangeProperty(page, modified);
    setSaveButtonStatus(modified);
    // Save All is only switched on here, never off: other tabs may still hold unsaved changes.
    if (modified)
        setSaveAllButtonStatus(true);
    setNeedSaveIcon(index, modified);
    setCodeTypeProperty(page, code);
    // Comes last, once the page carries its new encoding and line end, so the menus do not show
    // the previous values.
    if (current) {
        syncCurDocEncodeToMenu(page);
        syncCurDocLineEndStatusToMenu(page);
        syncCurDocLexerToMenu(page);
    }
}

// Finishes a text view after loading, for a new tab as well as for one loaded again. It can run
// repeatedly on the same view because its signal connections are unique.
void MwVellox::setNormalTextEditInitPro(ScintillaEditView* view, QString path, CODE_ID code, PX_LINE_FORM lineEnd,
                                        bool readOnly, bool modified, int tabIndex, bool newTab, bool forcedText)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (newTab)
        insertDocumentTab(view, path, tabIndex);
    const bool current = tabs->currentWidget() == view;

    // Queued, so the slot runs from the event loop and not in the middle of the editor's own
    // change.
    connect(view, &QsciScintilla::cursorPositionChanged, this, &MwVellox::slot_LineNumIndexChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(view, &QsciScintilla::selectionChanged, this, &MwVellox::slot_selectionChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // Change tracking starts only now that the text is in, so the loading itself does not mark the
    // document modified.
    enableEditTextChangeSign(view);

    addWatchFilePath(path);

    // Before the line-end menu reads it back.
    setDocEolMode(view, lineEnd);
    setFileTabProperties(view, path, code, lineEnd, modified, current);
    const int index = tabs->indexOf(view);

    const bool noLexer = getNoLexerProperty(view);
    const QString largeNotice = tr("The file is large, so turn off syntax and auto wrap .");
    if (s_autoWarp != 0 && !noLexer && !forcedText)
        view->setWrapMode(QsciScintilla::WrapMode(getWrapMode()));
    else if (forcedText)
        showMessage(largeNotice, 5000);

    // On a new view the zoom is set before SCN_ZOOM is connected, so applying the stored zoom does
    // not come back as a change by the user.
    if (s_zoomValue != 0)
        view->zoomTo(s_zoomValue);
    connect(view, &QsciScintillaBase::SCN_ZOOM, this, &MwVellox::slot_zoomValueChange, Qt::UniqueConnection);

    if (readOnly) {
        setFileOpenAttrProperty(view, TEXT_READONLY_MODE);
        if (current) {
            setWindowTitleMode(path, TEXT_READONLY_MODE);
            tabs->setTabIcon(index, QIcon(TabReadOnlyFile));
            showMessage(tr("File %1 Open Finished [Text ReadOnly Mode]").arg(QFileInfo(path).fileName()), 8000);
        }
    } else {
        setFileOpenAttrProperty(view, TEXT_MODE);
        if (current) {
            setWindowTitleMode(path, TEXT_MODE);
            // Each zoom step counts as 10 percent: 3 shows 130%, -2 shows 80%.
            showMessage(tr("File %1 Open Finished [Text Mode] Zoom %2%").arg(path).arg(100 + 10 * s_zoomValue),
                        8000);
            setZoomLabelValue(100 + 10 * s_zoomValue);
        }
    }

    // A lexer the view already has is kept. Forced text and pages marked as having no lexer skip
    // the choice and have any lexer removed just below.
    if (!view->lexer() && !noLexer && !forcedText)
        autoSetDocLexer(view, -1);
    if (noLexer || forcedText) {
        view->setLexer(nullptr);
        showMessage(largeNotice, 5000);
    }

    setEditShowBlankStatus(view, s_showblank);
    if (s_indent == 1)
        view->setIndentGuide(true);
    // A view that is loaded again was listed when its tab was created, so only new tabs are added.
    if (newTab)
        addFileListView(path, view);
    // What the user types next goes into the document just shown.
    if (current)
        view->setFocus(Qt::OtherFocusReason);
}

// The counterpart for views that are not the text editor. It shares the tab and property steps,
// but adds no file watch, lexer or wrapping.
void MwVellox::setNormalTextEditInitSelfPro(QWidget* view, QString path, CODE_ID code, PX_LINE_FORM lineEnd,
                                            bool readOnly, bool modified, int tabIndex, bool newTab)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (newTab)
        insertDocumentTab(view, path, tabIndex);
    const bool current = tabs->currentWidget() == view;

    if (auto* quick = qobject_cast<CoreEditView*>(view)) {
        connect(quick, &CoreEditView::cursorPositionChanged, this, &MwVellox::slot_LineNumIndexChange,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        quick->setShowBlank(s_showblank);
    }

    setFileTabProperties(view, path, code, lineEnd, modified, current);
    const int index = tabs->indexOf(view);

    if (readOnly) {
        setFileOpenAttrProperty(view, QUICK_TEXT_READONLY_MODE);
        if (current) {
            setWindowTitleMode(path, QUICK_TEXT_READONLY_MODE);
            tabs->setTabIcon(index, QIcon(TabReadOnlyFile));
            showMessage(tr("File %1 Open Finished [Quick Text ReadOnly Mode]").arg(QFileInfo(path).fileName()),
                        8000);
        }
    } else {
        setFileOpenAttrProperty(view, QUICK_TEXT_READWRITE_MODE);
        if (current) {
            setWindowTitleMode(path, QUICK_TEXT_READWRITE_MODE);
            showMessage(
                tr("File %1 Open Finished [Quick Text Mode] Zoom %2%").arg(path).arg(100 + 10 * s_zoomValue), 8000);
            setZoomLabelValue(100 + 10 * s_zoomValue);
        }
    }

    showMessage(tr("The file is large, so turn off syntax and auto wrap ."), 5000);
    if (newTab)
        addFileListView(path, view);
}

// Sets the line end for lines typed from now on; SCI_SETEOLMODE does not convert those already in
// the text. A form other than the three known ones leaves the mode as it is.
void MwVellox::setDocEolMode(ScintillaEditView* view, PX_LINE_FORM form)
{
    if (!view)
        return;
    long mode;
    switch (form) {
    case UNIX_LINE:
        mode = QsciScintillaBase::SC_EOL_LF;
        break;
    case DOS_LINE:
        mode = QsciScintillaBase::SC_EOL_CRLF;
        break;
    case MAC_LINE:
        mode = QsciScintillaBase::SC_EOL_CR;
        break;
    default:
        return;
    }
    if (view->execute(QsciScintillaBase::SCI_GETEOLMODE) != mode)
        view->execute(QsciScintillaBase::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

void MwVellox::addWatchFilePath(QString path)
{
    if (!m_fileWatch)
        return;
    getRegularFilePath(path);
    // Files whose path begins with the settings path are left unwatched. This is a plain
    // comparison of the leading text.
    if (!path.startsWith(VlxSetting::getMainSetFilePath()))
        m_fileWatch->addPath(path);
}

void MwVellox::removeWatchFilePath(QString path)
{
    if (m_fileWatch)
        m_fileWatch->removePath(getRegularFilePath(path));
}

// Returns the view to load into, creating one when given null. A new one belongs to the caller
// until it is placed in a tab, which is why openTextFile deletes it on failure.
ScintillaEditView* MwVellox::takeTextView(ScintillaEditView* view)
{
    // Putting text into a view of a tab must not mark it modified.
    if (view)
        disEnableEditTextChangeSign(view);
    else
        view = FileManager::getInstance()->newEmptyDocument(0);
    view->setNoteWidget(this);
    return view;
}

// Returns the current text editor if it may be edited. Other pages and read-only ones give null
// with a message and a beep; having no tab gives null silently. Callers therefore just return on
// null.
QsciScintilla* MwVellox::getCurEditView()
{
    QWidget* current = ui->editTabWidget->currentWidget();
    if (!current)
        return nullptr;
    auto* view = qobject_cast<ScintillaEditView*>(current);
    if (view && getDocTypeProperty(view) == TXT_TYPE && !view->isReadOnly())
        return view;
    showMessage(tr("The ReadOnly document does not allow this operation."), 8000);
    QApplication::beep();
    return nullptr;
}

// Gives the current index as the result and the number of tabs through count. Without tabs the
// index is -1.
int MwVellox::getCurEditIndex(int& count)
{
    count = ui->editTabWidget->count();
    return ui->editTabWidget->currentIndex();
}

// A duration of 0 keeps the text until another message replaces it.
void MwVellox::showMessage(QString text, int milliseconds)
{
    ui->vx_statusBar->showMessage(text, milliseconds);
}

// Moves a text tab to the quick-text view, at the same position. The file is read again from disk,
// so an untitled text has to be saved first; if the user declines, the tab stays as it is.
void MwVellox::reOpenQuickTextMode(ScintillaEditView* editor)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    const int index = tabs->indexOf(editor);
    if (index < 0)
        return;
    // Path and encoding are copied now, because the editor may be gone once its tab is closed.
    QString path = getFilePathProperty(editor);
    const CODE_ID code = CODE_ID(getCodeTypeProperty(editor));
    if (getFileNewIndexProperty(editor) >= 0) {
        // The text is only in the editor: it becomes a file first, or stays a text document.
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Save New file"),
            tr("You have copied a large amount of content into the file %1.\nPlease save the file first. Do you want "
               "to save it?")
                .arg(path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return;
        const QString written = saveTabEdit(index);
        // A returned path alone is not enough: the page must also be unmodified and no longer
        // untitled, or the reopened file could lack part of the text.
        if (written.isEmpty() || getTextChangeProperty(editor) || getFileNewIndexProperty(editor) >= 0)
            return;
        // Saving gave the document its real path, which replaces the untitled name read above.
        path = getFilePathProperty(editor);
    }
    // The quick-text tab opens only once the text tab really closed.
    if (!closeFileByEditWidget(editor))
        return;
    CTipWin::showTips(this,
                      tr("There are special long lines in the file %1, \nautomatically opening in quick mode.").arg(path),
                      8000, false, QPoint(x() + 10, y() + height() - 70), QColor(0xfff29d));
    openTextWithSelf(path, code, index);
}
