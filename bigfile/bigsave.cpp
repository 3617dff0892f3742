/*
 * Leads a save of a big file from the question to the finished replacement. ask settles the target
 * and whether it is the edited file itself; run then lets the caller's body fill a BigFileWriter,
 * reports its steps to a progress window, and commits once the stamps show that the source did not
 * change in a way that spoils the result. Until that commit every failure or cancel aborts the
 * writer. The stamp taken at opening has to be passed through unchanged, as both ask and run
 * compare against it.
 */
#include "bigfile/bigsave.h"

#include "app/progresswin.h"
#include "app/vlxhelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The bar counts in thousandths of the file, because byte counts of big files do not fit its int
// steps.
constexpr int kProgressSteps = 1000;

void warn(QWidget* parent, const QString& text, const QString& reason)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, BigSave::tr("Error"), text, QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    box.exec();
}

} // namespace

QString BigSave::changedOnDisk(const QString& path, const BigFileWriter::Stamp& opened)
{
    if (BigFileWriter::Stamp::ofPath(path).unchanged(opened))
        return QString();
    return tr("The file %1 was changed on disk after it was opened; saving would overwrite those changes.").arg(path);
}

BigSave::Choice BigSave::ask(QWidget* parent, const QString& question, const QString& path, const QString& start,
                             const QString& filter, const BigFileWriter::Stamp& opened)
{
    Choice choice;
    QMessageBox box(QMessageBox::Question, tr("Save Big File"), question, QMessageBox::NoButton, parent);
    QPushButton* saveAs = box.addButton(tr("Save As ..."), QMessageBox::AcceptRole);
    QPushButton* save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(tr("Drop"), QMessageBox::DestructiveRole);
    // Enter picks the answer that leaves the edited file alone.
    box.setDefaultButton(saveAs);
    box.exec();
    if (box.clickedButton() == drop) {
        choice.answer = DROP;
        return choice;
    }
    // Neither save button was used, so the choice goes back with its default, STAY.
    if (box.clickedButton() != save && box.clickedButton() != saveAs)
        return choice;

    bool replacing = box.clickedButton() == save;
    // A second round comes only after a refused Save whose user picks another name; it starts with
    // the file dialog. If the edited file is picked there, the round turns into a Save again and
    // can be refused again.
    for (;;) {
        QString target = path;
        if (!replacing) {
            target = QFileDialog::getSaveFileName(parent, tr("Save File As ..."), start, filter);
            if (target.isEmpty())
                return choice;
            // The merge reads the edited file while it writes: onto it, it is a Save.
            replacing = BigFileWriter::Stamp::ofPath(target).sameFile(opened);
            // Back to the path the document was opened by, in case the dialog gave another name
            // for the same file.
            if (replacing)
                target = path;
        }
        QString why = BigFileWriter::refusal(target);
        // The disk check matters just for a Save: under another name the changed file is not
        // overwritten.
        if (why.isEmpty() && replacing)
            why = changedOnDisk(path, opened);
        if (why.isEmpty()) {
            choice.answer = WRITE;
            choice.target = target;
            choice.replacing = replacing;
            return choice;
        }
        if (!replacing) {
            warn(parent, tr("Open file to write failed !"), why);
            return choice;
        }
        // The file cannot take the new content under its name: another name can.
        QMessageBox refused(QMessageBox::Warning, tr("Save Big File"), why, QMessageBox::NoButton, parent);
        refused.setInformativeText(tr("The changes can be saved under another name."));
        QPushButton* other = refused.addButton(tr("Save As ..."), QMessageBox::AcceptRole);
        refused.addButton(QMessageBox::Cancel);
        refused.exec();
        if (refused.clickedButton() != other)
            return choice;
        replacing = false;
    }
}

void BigSave::tellFileChanged(QWidget* parent, const QString& text)
{
    QApplication::beep();
    // On the heap and opened without waiting: this method returns while the box is still shown,
    // and the box deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("File Changed On Disk"), text, QMessageBox::Ok, parent);
    box->setInformativeText(tr("The document stays open with every edit made so far: close its tab to save them "
                               "under a new name, or reload the file."));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool BigSave::acceptLoss(QWidget* parent, int lostChars, int garbledPieces, const QString& encoding)
{
    // Nothing would be lost, so no question is asked.
    if (lostChars <= 0 && garbledPieces <= 0)
        return true;
    QStringList lines;
    if (lostChars > 0)
        lines << tr("%1 characters cannot be written in the encoding %2 and would be lost.").arg(lostChars).arg(encoding);
    if (garbledPieces > 0)
        lines << tr("%1 edited parts of the file did not decode cleanly; their undecodable bytes would be lost.")
                     .arg(garbledPieces);
    lines << tr("Save all the same?");
    return QMessageBox::question(parent, tr("Save Big File"), lines.join('\n'), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

BigSave::Result BigSave::run(QWidget* parent, const Choice& choice, const QString& path,
                             const BigFileWriter::Stamp& opened, qint64 size, qint64 expectedSize, const Body& body)
{
    // Hidden, not closed, at the end: closing it early asks whether to cancel.
    ProgressWin progress(parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.info(tr("save file %1 \nfile size %2 (%3), please wait ...")
                      .arg(choice.target)
                      .arg(size)
                      .arg(tranFileSize(size)));
    progress.setTotalSteps(kProgressSteps);
    progress.show();
    const Step step = [&](qint64 done) {
        // The product is computed in 64 bits before it is narrowed: 1,000,000,000 of 4,000,000,000
        // bytes gives step 250. An empty file stays at 0 instead of dividing by zero.
        progress.setStep(size > 0 ? int(done * kProgressSteps / size) : 0, true);
        return !progress.isCancel();
    };

    BigFileWriter writer(choice.target);
    QString error;
    // Takes the reason from error as it stands at the call, so error must be filled before. The
    // writer is aborted before the box waits for the user.
    auto fail = [&](const QString& message) {
        writer.abort();
        progress.hide();
        warn(parent, message, error);
        return FAILED;
    };
    if (!writer.begin(expectedSize, &error))
        return fail(tr("Open file to write failed !"));
    // Taken just before the body starts to read, to be compared with the stamp after it.
    const BigFileWriter::Stamp before = BigFileWriter::Stamp::ofPath(path);
    if (!body(writer, step, &error)) {
        // A body that returns false with a reason has failed; with an empty reason it was
        // cancelled. CoreEditMode::writeTo clears its error on a cancel to fit this.
        if (!error.isEmpty())
            return fail(tr("Save file failed !"));
        writer.abort();
        progress.hide();
        return CANCELLED;
    }
    progress.hide();
    // Over the file, it must be as it was opened. Under another name, a file
    // changed before (cut short, say) gives what it holds, but one changing
    // while it was copied would give a mix.
    const BigFileWriter::Stamp after = BigFileWriter::Stamp::ofPath(path);
    if (choice.replacing)
        error = changedOnDisk(path, opened);
    else if (after.device != before.device || after.inode != before.inode || after.size != before.size
             || after.mtimeNs != before.mtimeNs)
        error = tr("The file %1 changed on disk while it was being copied; the copy would mix old and new parts.")
                    .arg(path);
    if (!error.isEmpty())
        return fail(tr("Save file failed !"));
    // The last step that can fail; the checks above must come before it, because after it the
    // target has its new content.
    if (!writer.commit(&error))
        return fail(tr("Save file failed !"));
    return SAVED;
}
