// The universal file process's members of the line engine: one listed file
// through the engine, the operations as its callback, and backups.
#include "tools/duvazuvu.h"

#include "tools/backupfile.h"
#include "tools/lineoperations.h"
#include "ui_duvazuvu.h"

namespace {

// Passes one listed file to the engine with the encoding its scan stored in the row, and copies a
// file before a run rewrites it. Both steps answer a failure with a log line and a return value.
constexpr int kRunCodeRole = Qt::UserRole + 3;

} // namespace

qint64 DuvazUvu::readFileProcessLine(Work_Para& work, const LineProcessor::Callback& callback)
{
    const auto entry = std::find_if(fileList.cbegin(), fileList.cend(), [&work](const fileAttriNode_& e) {
        return e.type == DIR_ENTRY_FILE && e.relativePath == work.sourcePath;
    });
    if (entry == fileList.cend()) {
        log(tr("cat not found file %1").arg(work.sourcePath));
        return -1;
    }
    // A row that was never scanned has no value here and counts as CODE_DETECT, so it is skipped
    // like one whose scan failed.
    const QVariant data = entry->selfItem->data(0, kRunCodeRole);
    const CODE_ID code = data.isValid() ? CODE_ID(data.toInt()) : CODE_DETECT;
    if (code == CODE_DETECT || entry->selfItem->checkState(0) == Qt::Unchecked) {
        log(tr("skip error encode file %1").arg(work.sourcePath));
        return -1;
    }
    return m_engine.process(work, operationCode, code, callback);
}

int DuvazUvu::dealOneLine(QString& text, int operation, CallBack_Para* state)
{
    return LineOperations::dealOneLine(text, operation, state);
}

bool DuvazUvu::createBackFile(QString path)
{
    // No backup wanted counts as success, because false makes the run skip the file.
    if (!rewritesListedFile(operationCode) || !ui->isCreateBackup->isChecked())
        return true;
    BackupFile backup(path);
    log(tr("create bak file %1 ...").arg(backup.path()));
    QString reason;
    if (!backup.begin(&reason)) {
        log(tr("error: cannot write File '%1' ").arg(backup.path()) + reason);
        return false;
    }
    // A file of exactly kLargeFile bytes is still copied here; a larger one goes through the
    // thread, which can be cancelled.
    const bool copied = backup.size() <= BackupFile::kLargeFile ? backup.copy(&reason)
                                                                 : copyLargeFileInThread(path, backup.path());
    if (!copied) {
        backup.discard();
        // Empty after a failed large copy, since copyLargeFileInThread keeps its own reason and
        // has already logged it.
        if (!reason.isEmpty())
            log(tr("error: cannot write File '%1' ").arg(backup.path()) + reason);
        return false;
    }
    if (!backup.finish(&reason)) {
        log(tr("error: cannot write File '%1' ").arg(backup.path()) + reason);
        return false;
    }
    return true;
}

bool DuvazUvu::copyLargeFileInThread(QString source, QString target)
{
    QString reason;
    bool cancelled = false;
    if (BackupFile::copyInThread(source, target, &cancelRequested, &reason, &cancelled)) {
        log(tr("Copy large file %1 finish !").arg(source));
        return true;
    }
    // The + binds tighter than the conditional, so the reason is added to the error text only.
    log(cancelled ? tr("user cancel task ... ") : tr("error: cannot write File '%1' ").arg(target) + reason);
    return false;
}
