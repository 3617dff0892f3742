// Writing block-mode and quick-text documents when their tab closes. The new
// content goes to a new file beside the file, which replaces it only once
// complete; until then the old content stays, and a failure, a refusal or a
// cancel keeps the tab with its edits.
#include "mainwindow/mwvellox.h"

#include "app/bigsave.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blockrecordwriter.h"
#include "files/filemanager.h"
#include "mainwindow/docproperties.h"

#include <QMessageBox>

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

void MwVellox::saveQuickBigFile(CoreEditView*, QString&)
{
}
