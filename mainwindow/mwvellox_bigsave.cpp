// Writing block-mode and quick-text documents when their tab closes. The new
// content is streamed into a new file beside the file, which replaces it only
// once complete; until then the old content stays, and a failure, a refusal or
// a cancel keeps the tab with its edits.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigsave.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigfilewriter.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blockrecordwriter.h"
#include "files/filemanager.h"

#include <QMessageBox>

namespace {

// The blocks of a quick-text save as steps of the save's progress, in bytes of the file.
class BlockSteps : public SaveProgress {
public:
    BlockSteps(const BigSave::Step& step, qint64 size, int blocks)
        : m_step(step)
        , m_size(size)
        , m_blocks(qMax(1, blocks))
    {
    }
    bool blockWritten(int block) override { return m_step(m_size * (block + 1) / m_blocks); }

private:
    const BigSave::Step& m_step;
    qint64 m_size;
    int m_blocks;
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
    const QString why = blocks.check(replacing);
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
    const BigSave::Choice choice = BigSave::ask(
        this, tr("Do you want to save changes to big file \n%1 ? It takes some time to complete the save.").arg(path),
        path, getFilePathProperty(view), tr("All types(*.*)"), model->fileStamp);
    if (choice.answer == BigSave::DROP)
        return true;
    if (choice.answer != BigSave::WRITE || !writeQuickBigFile(view, choice.target, choice.replacing))
        return false;
    if (choice.replacing)
        view->closeView();
    return true;
}

bool MwVellox::writeQuickBigFile(CoreEditView* view, const QString& target, bool replacing)
{
    CoreEditMode* model = view->getModel();
    const CODE_ID code = CODE_ID(getCodeTypeProperty(view));
    const qint64 size = model->fileSize();
    model->saveState = CoreEditMode::SAVE_RUNNING;
    struct Idle {
        CoreEditMode* model;
        ~Idle() { model->saveState = CoreEditMode::SAVE_IDLE; }
    } idle{model};

    BigSave::Choice choice;
    choice.target = target;
    choice.replacing = replacing;
    // The blocks are copied as they are while the encoding stays: the new file is as big.
    const BigSave::Result result = BigSave::run(
        this, choice, model->filePath, model->fileStamp, size, code == model->code ? size : 0,
        [&](BigFileWriter& writer, const BigSave::Step& step, QString* error) {
            BlockSteps steps(step, size, model->blockNum());
            int lossy = 0;
            if (!model->writeTo(writer, code, &steps, lossy, error))
                return false;
            // Known only once every block is encoded; the file is not replaced yet.
            if (!BigSave::acceptLoss(this, lossy, 0, Encode::getCodeNameById(code))) {
                error->clear();
                return false;
            }
            return true;
        });
    if (result == BigSave::CANCELLED)
        showMessage(tr("The save of %1 was cancelled; the file is unchanged.").arg(target), 8000);
    if (result != BigSave::SAVED)
        return false;
    model->modified = false;
    setTextChangeProperty(view, false);
    return true;
}
