// The current document under another name or with its file changed: Save As,
// Rename, Delete, Copy Save As, and Set and Clear Read-Only.
#include "mainwindow/mwvellox.h"

#include "app/vlxhelpers.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/filelistview.h"
#include "mainwindow/tabicons.h"
#include "mainwindow/writepermission.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolButton>

namespace {

// A cancelled dialog gives an empty string, so callers test the result with isEmpty before they
// touch the disk. The path goes through getRegularFilePath so that it can be compared with other
// paths in that form.
QString askSaveName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    QString chosen = QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    return getRegularFilePath(chosen);
}

} // namespace

// Hex tabs are refused with the notice; other non-text tabs are left alone.
ScintillaEditView* MwVellox::currentTextDocument()
{
    QWidget* current = ui->editTabWidget->currentWidget();
    if (!current)
        return nullptr;
    if (getDocTypeProperty(current) == HEX_TYPE) {
        showMessage(tr("Only Text File Can Use it, Current Doc is a Hex File !"), 10000);
        QApplication::beep();
        return nullptr;
    }
    return qobject_cast<ScintillaEditView*>(current);
}

// Updates only what the window records about the document; nothing on disk is touched. The caller
// must already have saved or renamed the file and dropped the watch on oldPath, because only the
// watch on newPath is added here.
void MwVellox::renameDocument(QWidget* page, const QString& oldPath, const QString& newPath)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    const int index = tabs->indexOf(page);
    tabs->setTabText(index, QFileInfo(newPath).fileName());
    setFilePathProperty(page, newPath);
    tabs->setTabToolTip(index, newPath);
    addWatchFilePath(newPath);
    setWindowTitleMode(newPath, TEXT_MODE);
    if (m_dockFileListWin && m_dockFileListWin->isVisible() && m_fileListView)
        m_fileListView->editChangeName(page, oldPath, newPath);
}

// A new-file index below 0 means the document already has a file; 0 or above means it is untitled.
// Both branches return on cancel or failure, so the steps after them run only once the text is in
// the chosen file. Rename also calls this slot for untitled text.
void MwVellox::slot_actionSaveAsFile_toggle(bool)
{
    ScintillaEditView* view = currentTextDocument();
    if (!view)
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    QString suffix;
    const QString filter = getDefaultSaveFileFilter(view, &suffix);

    if (getFileNewIndexProperty(view) < 0) {
        const QString oldPath = getFilePathProperty(view);
        // The watch is off while the dialog is open and the save runs, since the user may choose
        // the same path again. Each way out of this branch puts a watch back: on oldPath after a
        // cancel or failure, on the new path through renameDocument.
        removeWatchFilePath(oldPath);
        const QFileInfo old(oldPath);
        // completeBaseName drops only the last suffix: /home/u/a.b.txt with the suffix cpp is
        // proposed as /home/u/a.b.cpp. The three-argument arg fills all places in one pass, so a
        // percent sign in the folder name is not taken for a place marker.
        const QString proposed = QString("%1/%2.%3").arg(old.absolutePath(), old.completeBaseName(), suffix);
        const QString chosen = askSaveName(this, tr("Save File As ..."), proposed, filter);
        if (chosen.isEmpty() || !saveFile(this, chosen, view, true, false)) {
            // The document still belongs to its old file.
            addWatchFilePath(oldPath);
            return;
        }
        renameDocument(view, oldPath, chosen);
    } else {
        // For an untitled document the path property holds just its name. With the name "new 1",
        // the suffix txt and the last folder /home/u, the proposal is /home/u/new 1.txt; with no
        // last folder it is new 1.txt.
        const QString name = getFilePathProperty(view);
        QString proposed = s_lastOpenDirPath.isEmpty() ? QString("%1.%2").arg(name, suffix)
                                                        : QString("%1/%2.%3").arg(s_lastOpenDirPath, name, suffix);
        const QString chosen =
            askSaveName(this, tr("Save File As ..."), getRegularFilePath(proposed), filter);
        if (chosen.isEmpty())
            return;
        // A path that is open in a tab is refused before anything is written, so the untitled text
        // cannot replace a file that another tab is editing.
        const int open = findFileIsOpenAtVellox(chosen);
        if (open != -1) {
            QMessageBox::warning(this, tr("Error"),
                                 tr("file %1 already open at tab %2, please select other file name.")
                                     .arg(chosen)
                                     .arg(open));
            return;
        }
        if (!saveFile(this, chosen, view, true, false))
            return;
        updateProAfterSaveNewFile(tabs->indexOf(view), chosen, view);
        if (m_dockFileListWin && m_dockFileListWin->isVisible() && m_fileListView)
            m_fileListView->editChangeName(view, name, chosen);
    }

    autoSetDocLexer(view, -1);
    setTextChangeProperty(view, false);
    setNeedSaveIcon(tabs->indexOf(view), false);
    setSaveButtonStatus(false);
    updateSaveAllToolBarStatus();
    enableEditTextChangeSign(view);
}

void MwVellox::slot_actionRenameFile_toggle(bool)
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return;
    // Untitled text has no file on disk to rename, so giving it a name means saving it. The slot
    // ignores its argument.
    if (getFileNewIndexProperty(page) >= 0 && qobject_cast<ScintillaEditView*>(page)) {
        slot_actionSaveAsFile_toggle(false);
        return;
    }
    // Taken in regular form because it is compared as a plain string with the chosen path below.
    const QString oldPath = getRegularFilePathProperty(page);
    auto* view = qobject_cast<ScintillaEditView*>(page);
    // Pages that are not text views can be renamed too; they get a general filter, as there is no
    // view to derive one from.
    const QString filter = view ? getDefaultSaveFileFilter(view, nullptr)
                                : tr("Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file "
                                     "(*.cpp);;All types (*.*)");
    const QFileInfo old(oldPath);
    const QString chosen = askSaveName(this, tr("Rename File As ..."),
                                       QString("%1/%2").arg(old.absolutePath(), old.completeBaseName()), filter);
    // Renaming stays within the folder: a cancel, an unchanged name or a path in another folder
    // ends here without a message.
    if (chosen.isEmpty() || chosen == oldPath || QFileInfo(chosen).absolutePath() != old.absolutePath())
        return;
    // Never over an existing file: QFile::rename refuses one.
    if (!QFile::rename(oldPath, chosen)) {
        QApplication::beep();
        QMessageBox::warning(this, tr("Error"), tr("file %1 reanme failed!").arg(chosen));
        return;
    }
    // The watch moves only after the rename has worked, so a failed one leaves the old path
    // watched.
    removeWatchFilePath(oldPath);
    renameDocument(page, oldPath, chosen);
}

void MwVellox::slot_actionDeleteFile_toggle()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return;
    // An untitled document has no file to remove, so its tab is closed without the question and
    // its text is dropped.
    if (getFileNewIndexProperty(page) >= 0) {
        setTextChangeProperty(page, false);
        tabClose(page, -1, false, false, false, nullptr, false);
        return;
    }
    // Copied now because the page must not be used once tabClose has run, and the removal still
    // needs the path.
    const QString path = getFilePathProperty(page);
    if (QMessageBox::question(this, tr("Delete File ?"), tr("Are you sure delete this file %1").arg(path),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    setTextChangeProperty(page, false);
    tabClose(page, -1, false, false, false, nullptr, false);
    // The tab is already closed here; if the removal fails, the file stays on disk and only the
    // message tells the user.
    showMessage(QFile::remove(path) ? tr("Delete File %1 success!").arg(path) : tr("Delete File %1 failed!").arg(path),
                0);
}

// Unlike Save As, this leaves the tab's path, title, watch and modified mark alone, so editing
// goes on in the original document.
void MwVellox::on_copySaveAs()
{
    ScintillaEditView* view = currentTextDocument();
    if (!view)
        return;
    const QString path = getFilePathProperty(view);
    const QString chosen =
        askSaveName(this, tr("Save File As ..."), path, getDefaultSaveFileFilter(view, nullptr));
    if (chosen.isEmpty())
        return;
    // Through the swap file too: the copy may replace another file of the user.
    if (saveFile(this, chosen, view, true, false))
        showMessage(tr("Copy File [%1] Save As File [%2] success !").arg(path, chosen), 10000);
    else
        showMessage(tr("Copy File [%1] Save As File [%2] failed !").arg(path, chosen), 10000);
}

void MwVellox::on_setFileReadOnly()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page || getFileNewIndexProperty(page) >= 0)
        return;
    const QString path = getFilePathProperty(page);
    // The watch is lifted so that the program's own permission change is not taken for an outside
    // one. It is set again at the end on success and failure alike, so no return may be added in
    // between.
    removeWatchFilePath(path);
    if (WritePermission::remove(path)) {
        if (!getReadOnlyProperty(page)) {
            setReadOnlyProperty(page, true);
            ui->editTabWidget->setTabIcon(ui->editTabWidget->indexOf(page), QIcon(TabReadOnlyFile));
        }
        showMessage(tr("File %1 set read only finish!").arg(path), 0);
    } else {
        showMessage(tr("File %1 set read only failed!").arg(path), 0);
    }
    addWatchFilePath(path);
}

void MwVellox::on_clearFileReadOnly()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page || getFileNewIndexProperty(page) >= 0)
        return;
    const QString path = getFilePathProperty(page);
    removeWatchFilePath(path);
    if (WritePermission::restore(path)) {
        if (getReadOnlyProperty(page)) {
            setReadOnlyProperty(page, false);
            // The read-only icon hid whether the text was modified, so the icon is chosen again
            // from the modified flag.
            setNeedSaveIcon(ui->editTabWidget->indexOf(page), getTextChangeProperty(page));
        }
        showMessage(tr("File %1 clear read only finish!").arg(path), 0);
    } else {
        showMessage(tr("File %1 clear read only failed!").arg(path), 0);
    }
    addWatchFilePath(path);
}
