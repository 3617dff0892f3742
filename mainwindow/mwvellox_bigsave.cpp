// Writing block-mode and quick-text documents when their tab closes. The new
// content is streamed into a new file beside the file, which replaces it only
// once complete; until then the old content stays, and a failure, a refusal or
// a cancel keeps the tab with its edits.
#include "mainwindow/mwvellox.h"

#include "app/progresswin.h"
#include "app/vlxhelpers.h"
#include "bigfile/bigsave.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/bigfilewriter.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blockrecordwriter.h"
#include "files/filemanager.h"
#include "mainwindow/docproperties.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Steps of a save, one per block, with the Cancel of the progress window.
class SaveProgressWindow : public SaveProgress {
public:
    explicit SaveProgressWindow(ProgressWin* window)
        : m_window(window)
    {
    }
    bool blockWritten(int block) override
    {
        m_window->setStep(block + 1, true);
        return !m_window->isCancel();
    }

private:
    ProgressWin* m_window;
};

} // namespace

bool MwVellox::saveBigFile(ScintillaEditView* view, QString& path)
{
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(path, false);
    if (!record || !view)
        return true;
    // Blocks the indexer has not reached are copied as they are.
    record->stopIndexing();
    if (record->isModify != 1)
        return true;
    saveBigTextCurBlockInMemory(view, record);

    const BigSave::Choice choice = BigSave::ask(
        this, tr("Do you want to save changes to big file \n%1 ? It takes some time to complete the save.").arg(path),
        path, getFilePathProperty(view), tr("All types(*.*)"), record->fileStamp);
    if (choice.answer == BigSave::DROP)
        return true;
    if (choice.answer != BigSave::WRITE)
        return false;
    return writeBigFile(record, choice.target, choice.replacing);
}

bool MwVellox::writeBigFile(BigTextEditFileMgr* record, const QString& target, bool replacing)
{
    BlockRecordWriter blocks(record);
    const QString why = blocks.check();
    if (!why.isEmpty()) {
        QMessageBox::warning(this, tr("Error"), why);
        return false;
    }
    const BlockRecordWriter::Loss loss = blocks.loss();
    if (!BigSave::acceptLoss(this, loss.lostChars, loss.garbledBlocks, Encode::getCodeNameById(record->loadWithCode)))
        return false;

    BigSave::Choice choice;
    choice.target = target;
    choice.replacing = replacing;
    const qint64 size = record->fileStamp.size;
    const BigSave::Result result =
        BigSave::run(this, choice, record->filePath, record->fileStamp, size, size,
                     [&](BigFileWriter& writer, const BigSave::Step& step, QString* error) {
                         return blocks.write(writer, step, error);
                     });
    if (result == BigSave::CANCELLED)
        showMessage(tr("The save of %1 was cancelled; the file is unchanged.").arg(target), 8000);
    if (result != BigSave::SAVED)
        return false;
    record->isModify = 0;
    return true;
}

bool MwVellox::saveQuickBigFile(CoreEditView* view, QString& path)
{
    CoreEditMode* model = view ? view->getModel() : nullptr;
    if (!model || model->bigFile || (!model->modified && !getTextChangeProperty(view)))
        return true;

    QMessageBox box(QMessageBox::Question, tr("Save Big File"),
                    tr("Do you want to save changes to big file \n%1 ? It takes some time to complete the save.")
                        .arg(path),
                    QMessageBox::NoButton, this);
    QPushButton* saveAs = box.addButton(tr("Save As ..."), QMessageBox::AcceptRole);
    QPushButton* save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(tr("Drop"), QMessageBox::DestructiveRole);
    box.setDefaultButton(saveAs);
    box.exec();
    if (box.clickedButton() == drop)
        return true;

    bool replacing = box.clickedButton() == save;
    QString target = path;
    for (;;) {
        if (!replacing) {
            target = QFileDialog::getSaveFileName(this, tr("Save File As ..."), getFilePathProperty(view),
                                                  tr("All types(*.*)"));
            // No name is no save: the edits stay.
            if (target.isEmpty())
                return false;
            // Onto the document's own file it is a Save.
            replacing = BigFileWriter::Stamp::ofPath(target).sameFile(model->fileStamp);
        }
        QString why = BigFileWriter::refusal(replacing ? path : target);
        if (why.isEmpty() && replacing && !BigFileWriter::Stamp::ofPath(path).unchanged(model->fileStamp))
            why = tr("The file %1 was changed on disk after it was opened; saving would overwrite those changes.")
                      .arg(path);
        if (why.isEmpty())
            break;
        if (!replacing) {
            QMessageBox::warning(this, tr("Error"), why);
            return false;
        }
        // The file cannot take the new content under its name: another name can.
        QMessageBox refused(QMessageBox::Warning, tr("Save Big File"), why, QMessageBox::NoButton, this);
        refused.setInformativeText(tr("The changes can be saved under another name."));
        QPushButton* other = refused.addButton(tr("Save As ..."), QMessageBox::AcceptRole);
        refused.addButton(QMessageBox::Cancel);
        refused.exec();
        if (refused.clickedButton() != other)
            return false;
        replacing = false;
    }
    if (!writeQuickBigFile(view, replacing ? path : target, replacing))
        return false;
    if (replacing)
        view->closeView();
    return true;
}

bool MwVellox::writeQuickBigFile(CoreEditView* view, const QString& target, bool replacing)
{
    CoreEditMode* model = view->getModel();
    const CODE_ID code = CODE_ID(getCodeTypeProperty(view));
    const qint64 size = model->fileSize();

    ProgressWin progress(this);
    progress.setWindowModality(Qt::WindowModal);
    progress.info(tr("save file %1 \nfile size %2 (%3), please wait ...").arg(target).arg(size).arg(tranFileSize(size)));
    progress.setTotalSteps(model->blockNum());
    progress.show();
    SaveProgressWindow steps(&progress);

    model->saveState = CoreEditMode::SAVE_RUNNING;
    struct Idle {
        CoreEditMode* model;
        ~Idle() { model->saveState = CoreEditMode::SAVE_IDLE; }
    } idle{model};

    BigFileWriter writer(target);
    QString error;
    auto fail = [&](const QString& message) {
        writer.abort();
        progress.hide();
        QApplication::beep();
        QMessageBox box(QMessageBox::Warning, tr("Error"), message, QMessageBox::Ok, this);
        box.setInformativeText(error);
        box.exec();
        return false;
    };
    if (!writer.begin(code == model->code ? size : 0, &error))
        return fail(tr("Open file to write failed !"));
    int lossy = 0;
    if (!model->writeTo(writer, code, &steps, lossy, &error)) {
        if (error.isEmpty()) {
            writer.abort();
            showMessage(tr("The save of %1 was cancelled; the file is unchanged.").arg(target), 8000);
            return false;
        }
        return fail(tr("Save file failed !"));
    }
    progress.hide();
    if (lossy > 0) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Save Big File"),
            tr("%1 characters cannot be written in the encoding %2 and would be lost. Save all the same?")
                .arg(lossy)
                .arg(Encode::getCodeNameById(code)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            writer.abort();
            return false;
        }
    }
    if (replacing && !BigFileWriter::Stamp::ofPath(target).unchanged(model->fileStamp)) {
        error = tr("The file %1 was changed on disk after it was opened; saving would overwrite those changes.")
                    .arg(target);
        return fail(tr("Save file failed !"));
    }
    if (!writer.commit(&error))
        return fail(tr("Save file failed !"));
    model->modified = false;
    setTextChangeProperty(view, false);
    return true;
}
