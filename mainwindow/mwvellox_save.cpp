// Writing text documents to disk: the writer with its swap file and the
// recovery of a swap file at the next open, and the Save and Save All
// commands with the first save of an untitled document.
#include "mainwindow/mwvellox.h"

#include "app/diskwriter.h"
#include "app/vlxhelpers.h"
#include "app/widgethelpers.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "find/findwin.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/filelistview.h"
#include "mainwindow/writepermission.h"
#include "qscilexerext.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

namespace {

// The reason of a silent failure, for the caller that asked for it.
bool failedFor(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return false;
}

// A box of the writer: the texts as they are, the reason of a failure below them.
QMessageBox::StandardButton askWriter(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                      const QString& reason, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton preset)
{
    QMessageBox box(icon, MwVellox::tr("Error"), text, buttons, parent);
    box.setInformativeText(reason);
    box.setDefaultButton(preset);
    return QMessageBox::StandardButton(box.exec());
}

// The bytes of a document as the file will hold them; false when the user
// keeps characters the encoding cannot hold from being lost (always when silent).
bool encodeDocument(MwVellox* window, const QString& path, ScintillaEditView* view, bool silent, QByteArray& bytes,
                    QString* reason)
{
    const CODE_ID code = CODE_ID(getCodeTypeProperty(view));
    int lost = 0;
    // False means that characters were lost, and the count tells how many. Answering Yes lets
    // saveFile write the bytes as they stand, without those characters; with No the file is not
    // touched.
    if (getDocumentBytes(view, bytes, &lost))
        return true;
    QApplication::beep();
    if (silent)
        return failedFor(reason, MwVellox::tr("The encoding %1 cannot hold %2 characters of the text")
                                     .arg(Encode::getCodeCommentNameById(code))
                                     .arg(lost));
    return askWriter(window, QMessageBox::Warning,
                     MwVellox::tr("The encoding %1 cannot hold %2 characters of the text of file %3: they would be "
                                  "lost.\nDo you want to save it anyway?")
                         .arg(Encode::getCodeCommentNameById(code))
                         .arg(lost)
                         .arg(path),
                     QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Both branches of saveFile, with and without a swap file, write the document through here. A
// failure beeps in silent mode too, but the box is left out and the reason reaches the caller
// through why.
bool writeTarget(MwVellox* window, const QString& path, const QByteArray& bytes, bool silent,
                 const DiskWriter::Refusal& refuse, QString* why)
{
    QString reason;
    if (DiskWriter::writeInPlace(path, bytes, &reason, refuse))
        return true;
    QApplication::beep();
    if (!silent)
        askWriter(window, QMessageBox::Warning,
                  MwVellox::tr("Save File %1 failed. You may not have write privileges \nPlease save as a new file!")
                      .arg(path),
                  reason, QMessageBox::Ok, QMessageBox::Ok);
    return failedFor(why, reason);
}

} // namespace

// Nobody is asked here, so a text that the encoding cannot hold in full is turned down before the
// path is touched, instead of leaving a copy with losses.
bool writeTempCopy(ScintillaEditView* view, const QString& path, QString* error)
{
    QByteArray bytes;
    int lost = 0;
    if (!getDocumentBytes(view, bytes, &lost)) {
        if (error)
            *error = MwVellox::tr("The encoding %1 cannot hold %2 characters of the text")
                         .arg(Encode::getCodeCommentNameById(CODE_ID(getCodeTypeProperty(view))))
                         .arg(lost);
        return false;
    }
    return writeTempCopy(bytes, path, error);
}

bool MwVellox::saveFile(QString path, ScintillaEditView* view, bool safe, bool silent)
{
    return saveFile(nullptr, path, view, safe, silent);
}

// The text is encoded first, so a refusal over lost characters comes before the file changes. With
// safe set, an existing file is replaced in three steps: write the swap file, write the target,
// remove the swap file. A file that does not exist yet has no old content to lose and is written
// directly.
bool MwVellox::saveFile(MwVellox* window, QString path, ScintillaEditView* view, bool safe, bool silent,
                        const BigFileWriter::Stamp* unchangedSince, QString* reason)
{
    QByteArray bytes;
    if (!encodeDocument(window, path, view, silent, bytes, reason))
        return false;
    // Looked at on the opened file, the last moment before it is written.
    DiskWriter::Refusal refuse;
    // The lambda keeps the bare pointer, which is enough because it is used within the writes
    // below, while the caller's stamp still exists. An empty string means no objection, a text is
    // the reason for refusing.
    if (unchangedSince)
        refuse = [unchangedSince, path](int fd) {
            return BigFileWriter::Stamp::ofDescriptor(fd).unchanged(*unchangedSince)
                       ? QString()
                       : tr("%1 changed on disk since it was read").arg(path);
        };

    const QFileInfo target(path);
    if (target.exists()) {
        if (!target.isWritable()) {
            QApplication::beep();
            if (silent)
                return failedFor(reason, tr("%1 is not writable").arg(path));
            if (askWriter(window, QMessageBox::Question,
                          tr("Save File %1 failed. Do you want to remove read-only or apply for administrator "
                             "permission to continue the operation?")
                              .arg(path),
                          QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                != QMessageBox::Yes)
                return false;
            // Only what Set Read-Only took, else the owner's write bit.
            const bool cleared = WritePermission::restore(path);
            // The outcome is just reported: the write is tried either way, and writeTarget reports
            // the failure if the file is still read-only. The watch dropped here is set again once
            // the save is done.
            if (window) {
                window->showMessage(cleared ? tr("File %1 clear read only finish!").arg(path)
                                            : tr("File %1 clear read only failed!").arg(path),
                                    0);
                removeWatchFilePath(path);
            }
        }

        if (safe) {
            // The whole new text is on disk, synced, before the file changes:
            // after any failure or crash the file or this copy holds it.
            const QString swap = getSwapFilePath(path);
            QString swapReason;
            if (DiskWriter::writeOwnFile(swap, bytes, true, &swapReason)) {
                // This stamp shows after a failed write whether the file was touched. If the write
                // was refused before the first byte, both stamps agree and the swap file of a
                // caller with unchangedSince is deleted; after a partial write they differ and it
                // stays for askRecoverSwapFile. A normal save keeps its swap file in both cases.
                const BigFileWriter::Stamp before = BigFileWriter::Stamp::ofPath(path);
                if (!writeTarget(window, path, bytes, silent, refuse, reason)) {
                    // The swap file keeps the text for the recovery; a text that
                    // is no document's goes when the file was not touched.
                    if (unchangedSince && BigFileWriter::Stamp::ofPath(path).unchanged(before))
                        DiskWriter::removeOwnFile(swap);
                    return false;
                }
                DiskWriter::removeOwnFile(swap);
            } else {
                // Without a swap file a crash during the direct write could lose the old and the
                // new text together. That is why No is preset and a silent caller gets a failure.
                QApplication::beep();
                if (silent)
                    return failedFor(reason, swapReason);
                if (askWriter(window, QMessageBox::Question,
                              tr("Save Swap File %1 failed. Write the target file directly ?").arg(path), swapReason,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                    != QMessageBox::Yes)
                    return false;
                if (!writeTarget(window, path, bytes, silent, refuse, reason))
                    return false;
                // Whatever else stands at the swap path is not ours to delete.
                DiskWriter::removeOwnFile(swap);
            }
        } else if (!writeTarget(window, path, bytes, silent, refuse, reason)) {
            return false;
        }
    } else if (!writeTarget(window, path, bytes, silent, refuse, reason)) {
        return false;
    }

    // slot_fileChange compares with this time and takes a notification within three seconds as our
    // own write.
    setFileChangeTimeProperty(view);
    return true;
}

void MwVellox::slot_saveFile(QString path, ScintillaEditView* view, ReplaceSave* save)
{
    // Runs silently, so no box appears; outcome and reason go back through the structure. Passing
    // the stamp from the reading makes the write fail if another program changed the file in
    // between.
    save->saved = saveFile(this, path, view, true, true, &save->read, &save->reason);
}

// Returns true when the user picks Restore; putting the text back is left to the caller. No and
// Open Backup Dir both give false, as does a swap path that is turned down without a question.
bool MwVellox::askRecoverSwapFile(const QString& path, const QString& swapPath)
{
    // A swap path that holds anything but our own file is no copy of ours.
    if (!DiskWriter::isOwnRegularFile(swapPath))
        return false;

    // Both copies first, whatever the answer will be.
    const QString folder = getGlboalTempSaveDir();
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss");
    // The copies are no condition: if the folder or a copy cannot be made, the question is asked
    // all the same. The time in the names keeps backups from different seconds apart, and its
    // dashes are valid where a file system forbids colons.
    if (DiskWriter::makeOwnFolder(folder)) {
        QString fileCopy = QString("%1/swap_%2-%3").arg(folder, QFileInfo(path).fileName(), stamp);
        QString swapCopy = QString("%1/swap_%2-%3").arg(folder, QFileInfo(swapPath).fileName(), stamp);
        DiskWriter::copyToOwnFile(path, false, getRegularFilePath(fileCopy), nullptr);
        DiskWriter::copyToOwnFile(swapPath, true, getRegularFilePath(swapCopy), nullptr);
    }

    QMessageBox box(QMessageBox::Question, tr("Recover File?"),
                    tr("File %1 abnormally closed last time , Restore it ?\nIf the file recovery is incorrect, you "
                       "can manually open the backup directory for recovery.")
                        .arg(path),
                    QMessageBox::NoButton, this);
    // Action roles: no button answers Esc or the title bar, one must be chosen.
    QPushButton* restore = box.addButton(tr("Restore"), QMessageBox::AcceptRole);
    box.addButton(tr("No"), QMessageBox::ActionRole);
    QPushButton* backups = box.addButton(tr("Open Backup Dir"), QMessageBox::ActionRole);
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == backups) {
        cleanNewTempFile(restoredSessionCopies());
        showFileInExplorer(folder);
    }
    return box.clickedButton() == restore;
}

// Puts the document's own type in front, since the file dialog preselects the first entry. A plain
// text called notes.log gives log (*.log) and the suffix log; a name without a suffix gives txt.
// The suffix pointer may be null, and its string should come in empty, because txt is filled in at
// the end just for an empty one.
QString getDefaultSaveFileFilter(ScintillaEditView* view, QString* suffix)
{
    const QString base = MwVellox::tr(
        "Any types (*);;Any types (*.*);;Text files (*.txt);;Python files (*.py);;Json files (*.json);;XML files "
        "(*.xml);;Html files (*.html);;JavaScript files (*.js);;h files (*.h);;cpp file(*.cpp);;java files "
        "(*.java);;CSharp file (*.cs);;All types (*.*)");
    QString result = base;
    if (view) {
        QsciLexer* lexer = view->lexer();
        const int id = lexer ? QsciLexerExt::of(lexer)->lexerId() : PLAIN_TEXT_LANG;
        if (id == PLAIN_TEXT_LANG) {
            QString own = QFileInfo(getFilePathProperty(view)).suffix();
            if (own.isEmpty())
                own = "txt";
            result = QString("%1 (*.%2);;%3").arg(own, own, base);
            if (suffix)
                *suffix = own;
        } else {
            // The first row with the id wins, so the order of the table decides the suffix of a
            // language that has several. An id without a row leaves the general list and falls to
            // txt.
            for (int row = 0; row < 99; ++row) {
                if (s_fileExtMapLexerId[row].id == id) {
                    const QString ext = s_fileExtMapLexerId[row].ext;
                    result = QString("%1 (*.%2);;%3").arg(lexer->language(), ext, base);
                    if (suffix)
                        *suffix = ext;
                    break;
                }
            }
        }
    }
    if (suffix && suffix->isEmpty())
        *suffix = "txt";
    return result;
}

void MwVellox::slot_actionSaveFile_toggle(bool)
{
    saveTabEdit(ui->editTabWidget->currentIndex());
}

void MwVellox::slot_saveAllFile()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* current = tabs->currentWidget();
    if (!current)
        return;
    // An untitled document makes its tab current for the name question, so the tab that was in
    // front is restored after the loop. A cancelled name does not end the loop, and the remaining
    // tabs still get their turn.
    for (int i = tabs->count() - 1; i >= 0; --i)
        saveTabEdit(i);
    tabs->setCurrentWidget(current);
}

// Returns an empty string when nothing was tried or no name was chosen. A failed write and a name
// that is already open return a path too, so a caller that must know the outcome has to look at
// the change property.
QString MwVellox::saveTabEdit(int index)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* page = tabs->widget(index);
    if (!page)
        return QString();
    const int type = getDocTypeProperty(page);
    if (type == HEX_TYPE) {
        showMessage(tr("Only Text File Can Use it, Current Doc is a Hex File !"), 10000);
        QApplication::beep();
        return QString();
    }
    if (type == BIG_TEXT_BLOCK_TYPE || type == QUICK_TEXT_TYPE) {
        showMessage(tr("Big text is saved only once when the file is closed."), 10000);
        QApplication::beep();
        return QString();
    }
    auto* view = qobject_cast<ScintillaEditView*>(page);
    if (!view || !getTextChangeProperty(view))
        return QString();

    const bool untitled = getFileNewIndexProperty(view) >= 0;
    // The user sees which document the name is asked for.
    if (untitled)
        tabs->setCurrentIndex(index);

    QString path;
    if (saveTxtTypeEdit(view, path, this) == SAVE_WRITTEN) {
        if (untitled)
            updateProAfterSaveNewFile(tabs->indexOf(view), path, view);
        setNeedSaveIcon(tabs->indexOf(view), false);
        setSaveButtonStatus(false);
        updateSaveAllToolBarStatus();
        enableEditTextChangeSign(view);
        // Scintilla now regards this state as the unmodified one, so undoing back to it counts as
        // reaching the saved text.
        view->execute(QsciScintillaBase::SCI_SETSAVEPOINT);
        showMessage(tr("File %1 save finish !").arg(path), 5000);
    }
    return path;
}

// Writes a changed document and tells how it ended; the tab itself is brought up to date by
// saveTabEdit. The path is filled before the write and so is set after a failed write as well. The
// window may be null, which skips the file watch, the check for a file already open and the file
// list.
int MwVellox::saveTxtTypeEdit(ScintillaEditView* view, QString& path, MwVellox* window)
{
    if (!view)
        return SAVE_FAILED;
    if (!getTextChangeProperty(view))
        return SAVE_NOTHING;
    // A restored tab never shown holds no text yet: saved as it is, it would
    // empty its file.
    if (getLazyLoadProperty(view) == 1) {
        MwVellox* owner = window ? window : qobject_cast<MwVellox*>(view->window());
        if (owner)
            owner->loadRestoryFile(view);
        if (getLazyLoadProperty(view) == 1) {
            QApplication::beep();
            QMessageBox::warning(owner, tr("Error"),
                                 tr("The text of %1 was not restored, so it is not saved.")
                                     .arg(getFilePathProperty(view)));
            return SAVE_FAILED;
        }
        // The file on disk may have won over the unsaved copy.
        if (!getTextChangeProperty(view))
            return SAVE_NOTHING;
    }

    if (getFileNewIndexProperty(view) < 0) {
        path = getFilePathProperty(view);
        // The watch is off during the write so that our own change raises no notification, and it
        // is set again after a failure too.
        if (window)
            removeWatchFilePath(path);
        const bool written = saveFile(window, path, view, true, false);
        if (window)
            addWatchFilePath(path);
        if (!written)
            return SAVE_FAILED;
        setTextChangeProperty(view, false);
        return SAVE_WRITTEN;
    }

    const QString name = getFilePathProperty(view);
    QString suffix;
    const QString filter = getDefaultSaveFileFilter(view, &suffix);
    QString proposed;
    QString selectedDir;
    // The proposed folder is the one selected in the visible folder panel, else the last one used,
    // else none. With the name new 1, the folder /work and the suffix txt, the dialog starts with
    // /work/new 1.txt.
    if (window && window->m_dockDirListWin && window->m_dockDirListWin->isVisible() && window->m_dirListView)
        selectedDir = window->m_dirListView->getCurrentSelectDirPath();
    if (!selectedDir.isEmpty())
        proposed = QString("%1/%2.%3").arg(selectedDir, name, suffix);
    else if (!s_lastOpenDirPath.isEmpty())
        proposed = QString("%1/%2.%3").arg(s_lastOpenDirPath, name, suffix);
    else
        proposed = QString("%1.%2").arg(name, suffix);
    getRegularFilePath(proposed);

    QString chosen = QFileDialog::getSaveFileName(window, tr("Save File '%1'").arg(name), proposed, filter);
    if (chosen.isEmpty())
        return SAVE_NAME_CANCELLED;
    getRegularFilePath(chosen);
    s_lastOpenDirPath = QFileInfo(chosen).absolutePath();
    path = chosen;

    if (window) {
        // Two tabs on one file would overwrite each other's text, so such a name is refused before
        // anything is written; -1 means that no tab has it.
        const int open = window->findFileIsOpenAtVellox(chosen);
        if (open != -1) {
            QMessageBox::warning(window, tr("Error"),
                                 tr("file %1 already open at tab %2, please select other file name.")
                                     .arg(chosen)
                                     .arg(open));
            return SAVE_NAME_OPEN;
        }
    }
    if (!saveFile(window, chosen, view, true, false))
        return SAVE_FAILED;
    if (window && window->m_dockFileListWin && window->m_dockFileListWin->isVisible() && window->m_fileListView)
        window->m_fileListView->editChangeName(view, name, chosen);
    setTextChangeProperty(view, false);
    return SAVE_WRITTEN;
}

void MwVellox::updateProAfterSaveNewFile(int index, QString path, ScintillaEditView* view)
{
    getRegularFilePath(path);
    DraggableTabWidget* tabs = ui->editTabWidget;
    tabs->setTabText(index, QFileInfo(path).fileName());
    tabs->setTabToolTip(index, path);
    // The number is released while the view still carries it. The -1 set next makes
    // saveTxtTypeEdit treat the document as one with a file from now on.
    releaseNewFileId(view);
    setFileNewIndexProperty(view, -1);
    setFilePathProperty(view, path);
    setFileOpenAttrProperty(view, TEXT_MODE);
    setWindowTitleMode(path, TEXT_MODE);
    // Comes after the path property is set, so that the new suffix can decide the language.
    autoSetDocLexer(view, -1);
    addWatchFilePath(path);
}
