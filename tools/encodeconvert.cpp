/*
 * Lists a folder as a tree, detects the encoding of its supported files and converts them to a
 * chosen one. loadDir and allfile build the rows and m_list; scanFileCode and slot_startConvert
 * then hand files to the thread pool. A heap record travels with each task and returns through a
 * watcher to a slot on the GUI thread, which updates the row and deletes the record. Meanwhile the
 * caller waits in a nested event loop, so other handlers can still run and m_busy has to turn them
 * away. m_list points to tree rows, so both must change together.
 */
#include "tools/encodeconvert.h"

#include "app/appstate.h"
#include "app/filenamecodec.h"
#include "app/filenamedelegate.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "compare/dir/comparedirs.h"
#include "files/bigfilewriter.h"
#include "files/doctypedata.h"
#include "tools/encodefiletask.h"
#include "tools/filetreerows.h"
#include "tools/folderwalk.h"
#include "ui_encodeconvert.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QThreadPool>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QtConcurrent>

namespace {

// Both roles are stored on PathColumn. This one holds the CODE_ID last detected or produced;
// kConvertibleRole holds 1 or -1 after a scan and nothing before it.
constexpr int kRecordedRole = Qt::UserRole + 1;
constexpr int kConvertibleRole = Qt::UserRole + 2;
constexpr int kFirstColumnWidth = 400;
// Rows of extComboBox: two fixed choices, then the extension sets from row 2 on, where row 2
// stands for m_userExtensions[0].
constexpr int kAllSupported = 0;
constexpr int kAllFiles = 1;
constexpr int kFirstUserPosition = 2;
// Conversions hold their whole file in memory, several times over: at most
// this many bytes of files are in conversion at once (a larger file alone).
constexpr qint64 kMaxBytesInFlight = 268435456;

enum Column { PathColumn, SizeColumn, CodeColumn, NewCodeColumn, ResultColumn };

using Watcher = QFutureWatcher<EncodeThreadParameter_*>;

// A row that was never scanned and one whose last conversion failed both give CODE_DETECT.
CODE_ID recordedCode(const QTreeWidgetItem* row)
{
    const QVariant code = row->data(PathColumn, kRecordedRole);
    return code.isValid() ? CODE_ID(code.toInt()) : CODE_DETECT;
}

} // namespace

EncodeConvert::EncodeConvert(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_EncodeConvert>())
{
    ui->setupUi(this);
    ui->treeWidget->setItemDelegate(new FileNameDelegate(ui->treeWidget));
    setWindowIcon(QIcon(":/Resources/img/main.png"));
    setProperty("working", 0);
    // This first set belongs to the combo box row at kFirstUserPosition. Sets added later have to
    // follow in the same order as their rows.
    m_userExtensions.append({QStringLiteral("h"), QStringLiteral("cpp")});
    connect(ui->selectFileBt, &QPushButton::clicked, this, &EncodeConvert::slot_selectFile);
    connect(ui->startBt, &QPushButton::clicked, this, &EncodeConvert::slot_startConvert);
    connect(ui->closeBt, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->toolButton, &QToolButton::clicked, this, &EncodeConvert::slot_userDefineExt);
    connect(ui->extComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EncodeConvert::on_changeExt);
    connect(ui->showConvertible, &QCheckBox::stateChanged, this, &EncodeConvert::on_showOnlyConvertibleItem);
    connect(ui->treeWidget, &QTreeWidget::itemPressed, this, &EncodeConvert::slot_itemClicked);
}

// Defined here, where Ui_EncodeConvert is a complete type, because the unique_ptr needs that to
// delete it.
EncodeConvert::~EncodeConvert() = default;

// The first five combo box rows are cast straight to CODE_ID, so their order has to match the
// enum's values 0 to 4; later rows need a case of their own. Other rows, and -1 for no selection,
// give CODE_DETECT, which convertFileCode takes as no target and reports as a failure.
CODE_ID EncodeConvert::getComboBoxCode(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return CODE_ID(index);
    case 5:
        return BIG5;
    case 6:
        return SHIFT_JIS;
    default:
        return CODE_DETECT;
    }
}

CODE_ID EncodeConvert::convertFileToCode(QString& path, CODE_ID from, CODE_ID to, int& flag, QString* error)
{
    return EncodeFileTask::convert(path, from, to, flag, error);
}

void EncodeConvert::log(const QString& line)
{
    // Most lines name a file.
    ui->logTextBrowser->append(FileNameCodec::shown(line));
}

void EncodeConvert::setBusy(bool on)
{
    m_busy = on;
    // Esc of the main window leaves a working tool window alone.
    setProperty("working", on ? 1 : 0);
}

// The caller reads position once and passes it in, so a whole run judges its files by one choice
// even if the combo box changes meanwhile. Row 3 looks at m_userExtensions[1]; a row without a set
// supports nothing.
bool EncodeConvert::isSupportExt(int position, const QString& suffix) const
{
    if (position == kAllSupported)
        return DocTypeData::isSupportExt(suffix);
    if (position == kAllFiles)
        return true;
    const int set = position - kFirstUserPosition;
    return set >= 0 && set < m_userExtensions.size() && m_userExtensions.at(set).contains(suffix);
}

void EncodeConvert::slot_selectFile()
{
    if (m_busy)
        return;
    if (AppState::s_lastOpenDirPath.isEmpty())
        AppState::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), AppState::s_lastOpenDirPath,
                                                             QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    AppState::s_lastOpenDirPath = folder;
    ui->lineEdit->setText(folder);
    listFolder(folder);
}

void EncodeConvert::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Looks at the first URL only. One that is not a local file gives an empty path and is passed over
// silently, as is a drop while busy.
void EncodeConvert::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (path.isEmpty() || m_busy)
        return;
    if (QFileInfo(path).isDir()) {
        listFolder(path);
        event->acceptProposedAction();
    } else {
        log(tr("please drop a file dir ..."));
    }
}

// Busy has to be on before loadDir, because the walk processes events and the scan waits in an
// event loop. It has to be off before the last call, because on_showOnlyConvertibleItem returns at
// once while busy. That call applies the check box to the new rows, which start out visible.
void EncodeConvert::listFolder(const QString& path)
{
    ui->treeWidget->clear();
    m_list.clear();
    setBusy(true);
    loadDir(path);
    scanFileCode();
    setBusy(false);
    on_showOnlyConvertibleItem(ui->showConvertible->checkState());
}

// A new choice needs a new scan, since files outside the former choice were never examined. An
// empty m_folderPath means that no folder has been listed yet.
void EncodeConvert::on_changeExt(int)
{
    if (m_busy || m_folderPath.isEmpty())
        return;
    ui->treeWidget->clear();
    m_list.clear();
    log(tr("Switching file types, rescanning files ..."));
    listFolder(m_folderPath);
}

// The root row is entered as "." and has no parent and no tooltip. The walk gets an absolute,
// cleaned path, so the file and folder entries below the root hold absolute paths, although the
// field is called relativePath.
void EncodeConvert::loadDir(QString path)
{
    log(tr("Loading scan file, please wait ..."));
    ui->treeWidget->setColumnWidth(PathColumn, kFirstColumnWidth);
    ui->treeWidget->clear();
    m_list.clear();
    auto* root = new QTreeWidgetItem(ui->treeWidget, 0);
    root->setText(PathColumn, path);
    root->setExpanded(true);
    m_list.append({QStringLiteral("."), DIR_ENTRY_FOLDER, nullptr, root});
    allfile(root, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// Walks without recursion. pending works as a stack: subfolders go to its front, so a folder's
// whole subtree is done before its siblings, and of several subfolders the last one listed is
// entered first.
int EncodeConvert::allfile(QTreeWidgetItem* root, QString path)
{
    m_folderPath = path;
    FolderVisits visits;
    // Entering the start folder first makes a link back to it count as already visited.
    visits.enter(path);
    QList<WalkFileInfo> pending{{0, root, path}};
    int total = 0;
    while (!pending.isEmpty()) {
        const WalkFileInfo entry = pending.takeFirst();
        const QDir dir(entry.path);
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            // The test below has to ask enter() before isSymLink(), because enter() also records
            // the folder; the other way round, real folders would go unrecorded. A real folder is
            // listed even if a link led to it earlier.
            const QString folder = sub.absoluteFilePath();
            // A link into a folder the walk has already entered would make it go round.
            if (!visits.enter(folder) && sub.isSymLink())
                continue;
            auto* row = new QTreeWidgetItem(entry.parent, DIR_ENTRY_FOLDER);
            row->setText(PathColumn, sub.fileName());
            row->setIcon(PathColumn, QIcon(":/Resources/img/dir.png"));
            row->setToolTip(PathColumn, folder);
            m_list.append({folder, DIR_ENTRY_FOLDER, entry.parent, row});
            pending.prepend({0, row, folder});
        }
        // Lets the window respond once per folder. A handler run from here could clear rows that
        // pending still points to, which is why m_busy must be set during the walk.
        QCoreApplication::processEvents();
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted)) {
            auto* row = new QTreeWidgetItem(entry.parent, DIR_ENTRY_FILE);
            row->setText(PathColumn, file.fileName());
            row->setIcon(PathColumn, QIcon(":/Resources/img/point.png"));
            row->setText(SizeColumn, tranFileSize(file.size()));
            row->setToolTip(PathColumn, file.absoluteFilePath());
            m_list.append({file.absoluteFilePath(), DIR_ENTRY_FILE, entry.parent, row});
            ++total;
        }
    }
    return total;
}

QFuture<EncodeThreadParameter_*> EncodeConvert::commitTask(EncodeTask task, EncodeThreadParameter_* record)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [task, record] { return task(record); });
}

// The record belongs to the task until slot_scanFileCode deletes it. The row only travels along
// for that slot; a task must not touch it, since widgets and their items belong to the GUI thread.
QFuture<EncodeThreadParameter_*> EncodeConvert::checkFileCode(QString path, QTreeWidgetItem* row)
{
    auto* record = new EncodeThreadParameter_;
    record->path = path;
    record->row = row;
    return commitTask(&EncodeFileTask::scan, record);
}

// The row and the combo box are read here, on the GUI thread, and the two codes are captured by
// value, because the lambda runs on a pool thread. The record is deleted in
// slot_convertFileFinish.
QFuture<EncodeThreadParameter_*> EncodeConvert::convertFileCode(QString path, QTreeWidgetItem* row)
{
    auto* record = new EncodeThreadParameter_;
    record->path = path;
    record->row = row;
    const CODE_ID from = recordedCode(row);
    const CODE_ID to = getComboBoxCode(ui->codeToComboBox->currentIndex());
    return commitTask(
        [from, to](EncodeThreadParameter_* r) {
            r->code = to == CODE_DETECT ? CODE_DETECT : convertFileToCode(r->path, from, to, r->flag, &r->error);
            return r;
        },
        record);
}

// Each finished task quits the loop, so it is entered again until the counts meet. No wake-up is
// lost between the test and exec(), because the watchers deliver their signals through this
// thread's event loop. The loop object is local, so m_wait is cleared before it goes out of scope.
void EncodeConvert::waitForTasks()
{
    while (m_finished < m_started) {
        QEventLoop wait;
        m_wait = &wait;
        wait.exec();
        m_wait = nullptr;
    }
}

// Logs when the percentage has grown by at least two since the last line: of 200 files the fourth
// gives 4 * 100 / 200 = 2 and so the first line. While conversions are still being started
// m_started grows too, so the percentage can fall; then nothing is logged until it has passed
// m_logged by two.
void EncodeConvert::reportProgress(const char* text)
{
    if (!m_wait || m_started == 0)
        return;
    const int percent = m_finished * 100 / m_started;
    if (percent - m_logged >= 2) {
        log(tr(text).arg(m_started).arg(m_finished).arg(percent));
        m_logged = percent;
    }
}

void EncodeConvert::scanFileCode()
{
    m_started = 0;
    m_finished = 0;
    m_logged = 0;
    for (QPushButton* b : {ui->selectFileBt, ui->startBt, ui->closeBt})
        b->setEnabled(false);
    ui->logTextBrowser->clear();
    log(tr("start scan file text code, please wait..."));
    const int position = ui->extComboBox->currentIndex();
    for (const fileAttriNode_& entry : qAsConst(m_list)) {
        if (entry.type != DIR_ENTRY_FILE) {
            entry.selfItem->setText(CodeColumn, QStringLiteral("--"));
            continue;
        }
        if (!isSupportExt(position, CompareDirs::fileSuffix(entry.relativePath))) {
            entry.selfItem->setText(CodeColumn, tr("ignore"));
            continue;
        }
        auto* watcher = new Watcher;
        // Connected before setFuture, so that the signal of a task that finishes at once is not
        // missed.
        connect(watcher, &QFutureWatcherBase::finished, this, &EncodeConvert::slot_scanFileCode);
        watcher->setFuture(checkFileCode(entry.relativePath, entry.selfItem));
        ++m_started;
    }
    waitForTasks();
    log(tr("scan finished, total file %1").arg(m_started));
    for (QPushButton* b : {ui->selectFileBt, ui->startBt, ui->closeBt})
        b->setEnabled(true);
}

void EncodeConvert::slot_scanFileCode()
{
    auto* watcher = static_cast<Watcher*>(sender());
    if (EncodeThreadParameter_* record = watcher->result()) {
        record->row->setText(CodeColumn, Encode::getCodeNameById(record->code));
        record->row->setData(PathColumn, kRecordedRole, int(record->code));
        // Only a detected code with flag 0 makes a row convertible.
        record->row->setData(PathColumn, kConvertibleRole, record->flag != 0 || record->code == CODE_DETECT ? -1 : 1);
        delete record;
    }
    // The watcher is still emitting its signal here, so it must not be deleted directly.
    watcher->deleteLater();
    ++m_finished;
    reportProgress(QT_TR_NOOP("please wait, total file %1,cur scan index %2, scan finish %3%"));
    if (m_wait)
        m_wait->quit();
}

// A file row left out of the scan has no kConvertibleRole and reads as 0, so the filter hides it
// together with those marked -1. This affects more than the view: slot_startConvert skips hidden
// rows.
void EncodeConvert::on_showOnlyConvertibleItem(int state)
{
    if (m_busy)
        return;
    m_busy = true;
    for (QTreeWidgetItemIterator it(ui->treeWidget); *it; ++it) {
        QTreeWidgetItem* row = *it;
        if (row->type() == DIR_ENTRY_FILE) {
            if (row->data(PathColumn, kConvertibleRole).toInt() != 1)
                row->setHidden(state == Qt::Checked);
        } else if (row->type() == DIR_ENTRY_FOLDER) {
            row->setExpanded(true);
        }
    }
    m_busy = false;
}

void EncodeConvert::slot_userDefineExt()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("input file ext()"), tr("ext (Split With | )"),
                                               QLineEdit::Normal, ".h|.cpp", &ok,
                                               Qt::Dialog | Qt::WindowCloseButtonHint);
    if (!ok || text.isEmpty())
        return;
    ui->extComboBox->addItem(text.trimmed());
    QSet<QString> extensions;
    // ".h|.cpp" becomes the set h and cpp. One leading dot is removed, because suffixes are
    // compared without it.
    for (QString part : text.trimmed().split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1Char('.')))
            part.remove(0, 1);
        extensions.insert(part);
    }
    m_userExtensions.append(extensions);
    // Must come last: the index change calls on_changeExt, which rescans the folder and needs the
    // new set in m_userExtensions by then.
    ui->extComboBox->setCurrentIndex(m_nextUserPosition++);
}

// Opens the menu only when the right button alone is down. The menu is built on first use and
// kept, so its actions look up the current row or the selection when they are triggered.
void EncodeConvert::slot_itemClicked(QTreeWidgetItem* item, int)
{
    if (!item || QApplication::mouseButtons() != Qt::RightButton)
        return;
    if (!m_itemMenu) {
        m_itemMenu = new QMenu(this);
        m_itemMenu->addAction(tr("Show File in Explorer..."), this, [this] {
            QTreeWidgetItem* row = ui->treeWidget->currentItem();
            if (row && !row->toolTip(PathColumn).isEmpty())
                showFileInExplorer(row->toolTip(PathColumn));
        });
        m_itemMenu->addAction(tr("Delete Select items..."), this, &EncodeConvert::on_delSelLine);
    }
    m_itemMenu->move(QCursor::pos());
    m_itemMenu->show();
}

// m_list is handed over so that entries go together with their rows. This is refused while busy,
// because the walk, the scan and the conversion hold pointers to rows.
void EncodeConvert::on_delSelLine()
{
    if (m_busy)
        return;
    removeRowsWithEntries(ui->treeWidget->selectedItems(), m_list);
}

// The loop over m_list can wait for running tasks halfway through, and events are handled during
// that wait. The list must therefore stay unchanged until the end, which m_busy ensures by holding
// back the methods that would alter it.
void EncodeConvert::slot_startConvert()
{
    if (m_busy) {
        log(tr("busying, please wait for load scan finish !"));
        return;
    }
    const int position = ui->extComboBox->currentIndex();
    const CODE_ID target = getComboBoxCode(ui->codeToComboBox->currentIndex());
    m_started = m_finished = m_failed = m_tooLarge = 0;
    m_logged = 0;
    ui->logTextBrowser->clear();
    setBusy(true);
    for (QWidget* w : {static_cast<QWidget*>(ui->selectFileBt), static_cast<QWidget*>(ui->codeToComboBox),
                       static_cast<QWidget*>(ui->closeBt)})
        w->setEnabled(false);

    QSet<QPair<quint64, quint64>> seen;
    for (const fileAttriNode_& entry : qAsConst(m_list)) {
        QTreeWidgetItem* row = entry.selfItem;
        if (entry.type != DIR_ENTRY_FILE || row->isHidden()
            || !isSupportExt(position, CompareDirs::fileSuffix(entry.relativePath))) {
            row->setText(ResultColumn, tr("ignore"));
            continue;
        }
        if (recordedCode(row) == target) {
            row->setText(ResultColumn, tr("already %1 ignore").arg(Encode::getCodeNameById(target)));
            continue;
        }
        // One file reached by two hard links is converted once.
        const BigFileWriter::Stamp stamp = BigFileWriter::Stamp::ofPath(entry.relativePath);
        // A path without a valid stamp cannot be compared with the others and is converted all the
        // same.
        if (stamp.valid()) {
            const QPair<quint64, quint64> id(quint64(stamp.device), quint64(stamp.inode));
            if (seen.contains(id)) {
                row->setText(ResultColumn, tr("ignore"));
                continue;
            }
            seen.insert(id);
        }
        const qint64 size = qMax<qint64>(stamp.size, 0);
        // With 200 MB under way a 100 MB file has to wait, as 300 is over the limit of 256. Each
        // finished task lowers m_bytesInFlight and wakes the loop for another test. The test for
        // more than 0 lets a 300 MB file start once nothing else is running; without it the wait
        // would never end.
        while (m_bytesInFlight > 0 && m_bytesInFlight + size > kMaxBytesInFlight) {
            QEventLoop wait;
            m_wait = &wait;
            wait.exec();
            m_wait = nullptr;
        }
        auto* watcher = new Watcher;
        connect(watcher, &QFutureWatcherBase::finished, this, &EncodeConvert::slot_convertFileFinish);
        // The size is kept for each watcher because a conversion can change the file's size, and
        // the slot has to subtract exactly what was added here.
        m_inFlight.insert(watcher, size);
        m_bytesInFlight += size;
        watcher->setFuture(convertFileCode(entry.relativePath, row));
        ++m_started;
    }
    // Only after this wait are m_failed and m_tooLarge final, so the summary has to follow it.
    waitForTasks();

    if (m_failed > 0)
        log(tr("total file %1, success %2, failed %3 .").arg(m_started).arg(m_started - m_failed).arg(m_failed));
    else
        log(tr("total file %1, success %2, finish 100% .").arg(m_started).arg(m_finished));
    if (m_tooLarge > 0)
        log(tr("there is %1 large file that cannot be converted. Please use a large text processor to replace it .")
                .arg(m_tooLarge));
    log(tr("convert finished !"));
    for (QWidget* w : {static_cast<QWidget*>(ui->selectFileBt), static_cast<QWidget*>(ui->codeToComboBox),
                       static_cast<QWidget*>(ui->closeBt)})
        w->setEnabled(true);
    setBusy(false);
}

// A record that comes back with CODE_DETECT stands for a failure, and flag -1 then marks a file
// that is too large. Such a file is counted in both m_failed and m_tooLarge.
void EncodeConvert::slot_convertFileFinish()
{
    auto* watcher = static_cast<Watcher*>(sender());
    if (EncodeThreadParameter_* record = watcher->result()) {
        QTreeWidgetItem* row = record->row;
        // Taken from the tooltip and not from record->path, which the conversion received as a
        // non-const reference and may have changed.
        const QString path = row->toolTip(PathColumn);
        if (record->code == CODE_DETECT) {
            ++m_failed;
            if (record->flag == -1) {
                ++m_tooLarge;
                row->setText(ResultColumn, tr("convert fail [Exceeding size]"));
                log(tr("file %1 convert failed, too large to convert, Please use a large text processor .").arg(path));
            } else {
                row->setText(ResultColumn, tr("convert fail"));
                log(tr("file %1 convert failed,pleas check...").arg(path) + " " + record->error);
            }
        } else {
            row->setText(NewCodeColumn, Encode::getCodeNameById(record->code));
            row->setText(ResultColumn, tr("convert finish"));
        }
        // After a success a second run to the same target skips this row. After a failure the row
        // holds CODE_DETECT, and the next attempt passes that as the source encoding.
        row->setData(PathColumn, kRecordedRole, int(record->code));
        delete record;
    }
    m_bytesInFlight -= m_inFlight.take(watcher);
    watcher->deleteLater();
    ++m_finished;
    reportProgress(QT_TR_NOOP("total file %1,cur deal index %2,finish %3% ."));
    if (m_wait)
        m_wait->quit();
}

// The close button is disabled during a run, but the window's frame can still ask to close.
// Refusing keeps the rows and counters in place for the tasks whose slots have yet to run.
void EncodeConvert::closeEvent(QCloseEvent* event)
{
    // The walk, the scan and the conversion go on inside this window's own handlers.
    if (m_busy || m_started > m_finished) {
        log(tr("busying, please wait for load scan finish !"));
        event->ignore();
        return;
    }
    event->accept();
}
