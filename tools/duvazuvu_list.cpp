// The universal file process's file list: rows of added files and folder
// trees, and the encoding scan that runs one task per file on the pool.
#include "tools/duvazuvu.h"

#include "app/vlxhelpers.h"
#include "compare/dir/comparedirs.h"
#include "files/doctypedata.h"
#include "tools/encodefiletask.h"
#include "tools/folderwalk.h"
#include "ui_duvazuvu.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

// Builds tree rows and fileList entries side by side, then has a pool task find the encoding of
// each file to be scanned. scanCode submits the tasks and waits in a local event loop, while
// slot_scanFileCode writes each result into its row and ends the wait after the last one. The
// tasks' records carry row pointers, so rows must not be deleted during a scan; busy is set for
// that time. Runs read the encoding stored in the row, so a scan has to come first.
constexpr int kDetectedRole = Qt::UserRole + 1;
constexpr int kUsableRole = Qt::UserRole + 2;
// The engine's members read the code under a constant of their own with the same value; the two
// must stay equal.
constexpr int kRunCodeRole = Qt::UserRole + 3;

enum Column { NameColumn, SizeColumn, EncodingColumn, RemarkColumn };

// Makes the path absolute and removes its dots: with /a as working directory, b/../c.txt becomes
// /a/c.txt. Links are not resolved.
QString cleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// A null parent puts the row at the top level. The tool tip holds the full path, which the row
// menu reads back, and the row stays unchecked until a scan finds its encoding usable.
QTreeWidgetItem* DuvazUvu::addFileRow(QTreeWidgetItem* parent, const QString& path)
{
    const QFileInfo info(path);
    auto* row = parent ? new QTreeWidgetItem(parent, DIR_ENTRY_FILE) : new QTreeWidgetItem(ui->treeWidget, DIR_ENTRY_FILE);
    row->setText(NameColumn, info.fileName());
    row->setCheckState(NameColumn, Qt::Unchecked);
    row->setIcon(NameColumn, QIcon(":/Resources/img/point.png"));
    row->setText(SizeColumn, tranFileSize(info.size()));
    row->setToolTip(NameColumn, path);
    fileList.append({path, DIR_ENTRY_FILE, parent, row});
    return row;
}

void DuvazUvu::addFile(QStringList& paths)
{
    for (const QString& path : qAsConst(paths))
        addFileRow(nullptr, cleanPath(path));
    // One scan for all of them: a scan per file would scan the earlier ones again each time.
    scanCode(1);
    ui->treeWidget->resizeColumnToContents(NameColumn);
    ui->treeWidget->resizeColumnToContents(RemarkColumn);
}

// Does not test busy itself, so the caller must: the setBusy(false) at the end would also end the
// busy state of other work.
int DuvazUvu::loadDir(QString folder)
{
    auto* top = new QTreeWidgetItem(ui->treeWidget, 0);
    top->setText(NameColumn, folder);
    top->setExpanded(true);
    fileList.append({QStringLiteral("."), DIR_ENTRY_FOLDER, nullptr, top});
    // The walk lets events in: nothing may change the list under it.
    setBusy(true);
    setProperty("working", 1);
    const int count = allfile(top, cleanPath(folder));
    setProperty("working", 0);
    setBusy(false);
    ui->treeWidget->resizeColumnToContents(NameColumn);
    ui->treeWidget->resizeColumnToContents(RemarkColumn);
    return count;
}

// Walks with a list instead of recursion. Subfolders are put in front of it, so with a and b in a
// folder, b is walked before a, though their rows stand in name order. The result counts files
// only.
int DuvazUvu::allfile(QTreeWidgetItem* top, QString folder)
{
    // enter() is called for real folders too, and before isSymLink(), so that a later link to them
    // is recognised. Only a link is dropped for a repeated visit.
    FolderVisits visits;
    visits.enter(folder);
    QList<WalkFileInfo> pending{{0, top, folder}};
    int total = 0;
    while (!pending.isEmpty()) {
        const WalkFileInfo entry = pending.takeFirst();
        const QDir dir(entry.path);
        const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& sub : folders) {
            const QString path = sub.absoluteFilePath();
            // A link into a folder already walked (an ancestor, say) is not followed.
            if (!visits.enter(path) && sub.isSymLink())
                continue;
            auto* row = new QTreeWidgetItem(entry.parent, DIR_ENTRY_FOLDER);
            row->setText(NameColumn, sub.fileName());
            row->setIcon(NameColumn, QIcon(":/Resources/img/dir.png"));
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
            row->setToolTip(NameColumn, path);
            fileList.append({path, DIR_ENTRY_FOLDER, entry.parent, row});
            pending.prepend({0, row, path});
        }
        QCoreApplication::processEvents();
        // Hidden files are listed, but hidden folders are not entered, as the filter above lacks
        // QDir::Hidden.
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files)
            addFileRow(entry.parent, file.absoluteFilePath());
        total += files.size();
    }
    return total;
}

QFuture<EncodeThreadParameter_*> DuvazUvu::commitTask(EncodeTask task, EncodeThreadParameter_* record)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [task, record] { return task(record); });
}

QFuture<EncodeThreadParameter_*> DuvazUvu::checkFileCode(QString path, QTreeWidgetItem* row)
{
    // The record travels by pointer through the task and its future, neither of which frees it;
    // slot_scanFileCode deletes it.
    auto* record = new EncodeThreadParameter_;
    record->path = path;
    record->row = row;
    return commitTask(&EncodeFileTask::scan, record);
}

void DuvazUvu::on_scanEncode()
{
    scanCode(1);
}

void DuvazUvu::scanCode(int mode)
{
    if (busy) {
        log(tr("busying, please wait ..."));
        return;
    }
    setBusy(true);
    setProperty("working", 1);
    cancelRequested = 0;
    scanSubmitted = 0;
    scanFinished = 0;
    m_scanLogged = 0;
    for (const fileAttriNode_& entry : qAsConst(fileList)) {
        QTreeWidgetItem* row = entry.selfItem;
        if (mode == 0 && !row->text(RemarkColumn).isEmpty())
            continue;
        if (entry.type == DIR_ENTRY_FOLDER) {
            row->setText(RemarkColumn, QStringLiteral("--"));
            continue;
        }
        if (entry.type != DIR_ENTRY_FILE) {
            row->setText(RemarkColumn, tr("ignore"));
            continue;
        }
        if (mode == 0 && !DocTypeData::isSupportExt(CompareDirs::fileSuffix(entry.relativePath))) {
            row->setText(RemarkColumn, tr("Maybe not text file"));
            // Marks the file as unusable for runs even if the user checks its row.
            row->setData(NameColumn, kRunCodeRole, int(CODE_DETECT));
            continue;
        }
        // A new file is unchecked with both texts empty, so it is scanned. An unchecked one that
        // already has a result is left alone, and a checked one is scanned again.
        if (mode == 1 && row->checkState(NameColumn) == Qt::Unchecked
            && (!row->text(EncodingColumn).isEmpty() || !row->text(RemarkColumn).isEmpty()))
            continue;
        auto* watcher = new QFutureWatcher<EncodeThreadParameter_*>(this);
        // Connected before setFuture, so that a task that finishes at once is not missed.
        connect(watcher, &QFutureWatcherBase::finished, this, &DuvazUvu::slot_scanFileCode);
        watcher->setFuture(checkFileCode(entry.relativePath, row));
        ++scanSubmitted;
        log(tr("scan file encode %1").arg(entry.relativePath));
        QCoreApplication::processEvents();
        // Cancel only stops further tasks. Those already submitted are still waited for below.
        if (cancelRequested.load() == 1)
            break;
    }
    // The results come as events; the wait ends with the last of them.
    if (scanFinished < scanSubmitted) {
        // Entered only with results outstanding: if processEvents() had already delivered them
        // all, no later event would end this loop.
        QEventLoop wait;
        m_scanWait = &wait;
        wait.exec();
        m_scanWait = nullptr;
    }
    log(tr("scan finished, total file %1").arg(scanSubmitted));
    setProperty("working", 0);
    setBusy(false);
}

void DuvazUvu::slot_scanFileCode()
{
    auto* watcher = static_cast<QFutureWatcher<EncodeThreadParameter_*>*>(sender());
    if (EncodeThreadParameter_* record = watcher->result()) {
        QTreeWidgetItem* row = record->row;
        row->setText(EncodingColumn, Encode::getCodeNameById(record->code));
        if (record->code == CODE_DETECT)
            row->setText(RemarkColumn, tr("error encode, tran encode first !"));
        row->setData(NameColumn, kDetectedRole, int(record->code));
        const bool usable = record->flag == 0 && record->code != CODE_DETECT;
        row->setData(NameColumn, kUsableRole, usable ? 1 : -1);
        row->setData(NameColumn, kRunCodeRole, usable ? int(record->code) : int(CODE_DETECT));
        row->setCheckState(NameColumn, usable ? Qt::Checked : Qt::Unchecked);
        delete record;
    }
    watcher->deleteLater();
    ++scanFinished;
    if (m_scanWait && scanSubmitted > 0) {
        // Logged in steps of at least two percent: with 200 files, the 4th result gives 2 and is
        // logged, the 6th gives 3 and is not, the 8th gives 4 and is.
        const int percent = scanFinished * 100 / scanSubmitted;
        if (percent - m_scanLogged > 1) {
            log(tr("please wait, total file %1,cur scan index %2, scan finish %3%")
                    .arg(scanSubmitted)
                    .arg(scanFinished)
                    .arg(percent));
            m_scanLogged = percent;
        }
    }
    // m_scanWait is null while tasks are still being submitted, so an early match of the two
    // counts does not pass for the end.
    if (m_scanWait && scanFinished >= scanSubmitted)
        m_scanWait->quit();
}

// Gives one entry for each item of fileList at the same index. A file without a stored code goes
// in as CODE_DETECT.
QVector<LineRunEntry> DuvazUvu::runEntries() const
{
    // Folder rows count too: as entries that are never checked.
    QVector<LineRunEntry> entries;
    for (const fileAttriNode_& entry : fileList) {
        if (entry.type != DIR_ENTRY_FILE) {
            entries.append({entry.relativePath, CODE_DETECT, false});
            continue;
        }
        const QVariant code = entry.selfItem->data(NameColumn, kRunCodeRole);
        entries.append({entry.relativePath, code.isValid() ? CODE_ID(code.toInt()) : CODE_DETECT,
                        entry.selfItem->checkState(NameColumn) != Qt::Unchecked});
    }
    return entries;
}
