// Find in folders, from the Dir Find tab: the folder chooser, Find All with
// its workers (one walks the tree, one per core searches the files it
// announces and records their hits) and the GUI-thread loop that hands them
// work and gathers their messages, big files searched in blocks, and the
// list of files skipped for their encoding.
#include "app/appstate.h"
#include "app/filenamecodec.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/doctypedata.h"
#include "files/filemanager.h"
#include "find/documentsearcher.h"
#include "find/findcodeerrfile.h"
#include "find/finddata.h"
#include "find/findwin_p.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

namespace {

// Requests the workers may have waiting at once, and given to one at a time.
constexpr int kMaxOutstanding = 1000;
constexpr int kRequestsAtOnce = 16;
constexpr int kHardStop = 500000;
// The first files with hits get a line in the log.
constexpr int kLoggedFiles = 20;
// The loop looks whether everything is done every this many passes.
constexpr int kEndCheckPasses = 20;
// Steps of the bar while the walk has not told how many files it found.
constexpr int kWalkPlaceholderSteps = 10000;
// A pass with nothing to do waits this long for a message.
constexpr int kIdleWaitMs = 5;
// The bar is brought up to date at most this often.
constexpr int kBarRepaintMs = 100;

// Whether a hit count is worth a new report after the last one.
bool worthReporting(int hits, int reported)
{
    if (hits <= 99)
        return hits > reported;
    if (hits == 100)
        return false;
    if (hits <= 1000)
        return hits - reported > 20;
    if (hits <= 10000)
        return hits - reported > 200;
    return hits - reported > 2000;
}

} // namespace

bool FindWin::s_dirSearchRunning = false;

// A file whose worker found hits (or failed), waiting for the GUI thread.
struct FindWin::DirHit {
    QString path;
    int result = FILE_NO_HIT;
    FindRecords* set = nullptr;
};

// The state of the running Find All; only the GUI thread touches it.
struct FindWin::DirSearch {
    ProgressWin* bar = nullptr;
    QVector<FindRecords*>* results = nullptr;
    QStringList files;                  // ordinary files announced by the walk
    QList<DirHit> hits;                 // files with hits, their records made by the workers
    QStringList bigFiles;               // big files announced by the walk
    QMap<QObject*, int> outstanding;    // requests each worker has still to answer
    QHash<QString, int> walkOrder;      // of the files taken, for results in the walk's order
    DirCounts counts;
    int sent = 0;
    int finished = 0;
    int hitCount = 0;
    int filesWithHits = 0;
    bool placeholder = false;
    int steps = 0;           // of the bar, shown now and then (each showing repaints it)
    QElapsedTimer sinceShown;
};

bool FindWin::refuseFolderSearch(const QString& folder, const QString& text)
{
    if (s_dirSearchRunning)
        showStatus(tr("A search in folders is running in another window; start this one when it has ended."), 8000,
                   true);
    else if (folder.isEmpty())
        showStatus(tr("please select find dest dir !"), 8000, true);
    else if (text.isEmpty())
        showStatus(tr("what find is null !"), 8000, true);
    else
        return false;
    return true;
}

void FindWin::slot_dirSelectDest()
{
    QString start = ui->destFindDir->currentText();
    if (start.isEmpty()) {
        QWidget* current = m_editTabWidget ? m_editTabWidget->currentWidget() : nullptr;
        if (current && getFileNewIndexProperty(current) == -1) {
            start = getFilePathProperty(current);
        } else {
            if (AppState::s_lastOpenDirPath.isEmpty())
                AppState::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
            start = AppState::s_lastOpenDirPath;
        }
    }
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Open Directory"), start, QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    ui->destFindDir->setCurrentText(folder);
    AppState::s_lastOpenDirPath = folder;
}

bool FindWin::readDirFilters(DirWalkOptions& o, bool replacing)
{
    o.typeList.clear();
    o.filterType = false;
    if (ui->dealFileType->isChecked()) {
        const QString text = ui->fileType->currentText().trimmed();
        // Replace In File takes "*.*" anywhere for every file.
        const bool all = replacing ? text.contains(QLatin1String("*.*")) : text == QLatin1String("*.*");
        if (!text.isEmpty() && !all) {
            QString types = text;
            types.replace(QLatin1Char(':'), QLatin1Char('|'));
            for (const QString& part : types.split(QLatin1Char('|')))
                if (part.size() >= 3)
                    o.typeList.append(part.mid(2).toLower());
            if (!replacing)
                addFindDirFileTypeHistory(types);
            o.filterType = !o.typeList.isEmpty();
        }
    }
    o.useFileNameRe = false;
    o.fileNameRe.clear();
    if (ui->fileNameRe->isChecked()) {
        QString text = ui->fileRe->currentText().trimmed();
        if (!text.isEmpty() && text != QLatin1String("*.*")) {
            addFindDirFileNameReHistory(text);
            if (!QRegularExpression(text).isValid()) {
                showStatus(tr("FileName Regular Match invalid, please check !"), 8000, true);
                return false;
            }
            o.useFileNameRe = true;
            o.fileNameRe = text;
        }
    }
    o.skipDirList.clear();
    if (ui->skipDir->isChecked()) {
        QString text = ui->skipDirNames->currentText().trimmed();
        if (!text.isEmpty()) {
            o.skipDirList = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            if (!replacing)
                addFindDirSkipDirHistory(text);
        }
    }
    o.skipDirs = !o.skipDirList.isEmpty();
    o.skipBinary = ui->skipBinary->isChecked();
    o.skipHidden = ui->skipHideFile->isChecked();
    o.maxFileSize = ui->skipFileMaxSize->isChecked() ? qint64(ui->maxFileSizeSpinBox->value()) * 1048576 : 0;
    o.skipChildDirs = ui->skipChildDirs->isChecked();
    return true;
}

int FindWin::dirSearchFlags() const
{
    return buildSearchFlags(m_re, m_cs, m_wo, FIND_NEXT_TYPE_FIND, false, false, false);
}

bool FindWin::refuseInvalidPattern(const QString& text)
{
    if (!m_re)
        return false;
    DocumentSearcher probe;
    probe.setText(QByteArray());
    long end = 0;
    return reportSearchFailure(probe.find(0, 0, text.toUtf8(), dirSearchFlags(), &end));
}

void FindWin::slot_dirFindAll()
{
    QString folder = ui->destFindDir->currentText().trimmed();
    QString text = ui->dirFindWhat->currentText();
    if (refuseFolderSearch(folder, text))
        return;
    if (!QFileInfo(folder).isDir()) {
        showStatus(tr("dest dir %1 not exist !").arg(FileNameCodec::shown(folder)), 8000, true);
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    addFindHistory(text);
    updateParameterFromUI();
    text = m_expr;
    addFindDirPathHistory(folder);
    DirWalkOptions o;
    o.root = folder;
    if (!readDirFilters(o, false) || refuseInvalidPattern(text))
        return;
    s_forceSearchErrCode = ui->forceErrEncode->isChecked();

    showStatus(tr("begin find '%1' in dir %2 ...").arg(text, FileNameCodec::shown(folder)), 8000);
    FindResults results(new QVector<FindRecords*>);
    QStringList bigFiles;
    int hits = 0;
    DirCounts counts;
    s_dirSearchRunning = true;
    const int listed = walkDirfileThread(o, bigFiles, hits, counts, results.get());
    s_dirSearchRunning = false;

    m_paramsChanged = true;
    const qint64 seconds = elapsed.elapsed() / 1000;
    const QString time = tr("%1 min %2 sec").arg(seconds / 60).arg(seconds % 60);
    QString report = tr("Time %1 find finished, walk %2 files, total %3 found in %4 file. skip %5 large file, skip %6 "
                        "error code file !")
                         .arg(time)
                         .arg(listed)
                         .arg(hits)
                         .arg(results->size())
                         .arg(counts.bigSkips)
                         .arg(counts.encodingSkips);
    if (counts.failed > 0)
        report += QLatin1Char(' ') + tr("The search failed in %1 file (see the progress log) !").arg(counts.failed);
    showStatus(report, 0);
    emit sign_findAllInOpenDoc(results.get(), hits, text, true, counts.bigSkips, counts.encodingSkips);
    for (const QString& path : bigFiles)
        FileManager::getInstance()->closeBigTextRoFileHand(path, true);
    results.reset();

    if (!m_skippedEncoding.isEmpty()) {
        auto* list = new FindCodeErrFile(this, m_skippedEncoding);
        list->setAttribute(Qt::WA_DeleteOnClose);
        connect(list, &FindCodeErrFile::s_nomore, this, [this, list] {
            ui->forceErrEncode->setChecked(true);
            list->close();
        });
        list->show();
        m_skippedEncoding.clear();
    }
}

int FindWin::walkDirfileThread(const DirWalkOptions& o, QStringList& bigFileList, int& hitCount, DirCounts& counts,
                               QVector<FindRecords*>* results)
{
    DirSearch run;
    run.results = results;
    run.bar = new ProgressWin(this);
    run.bar->setWindowModality(Qt::WindowModal);
    run.bar->info(tr("load dir file in progress\n, please wait ..."));
    run.bar->show();
    m_dirSearch = &run;
    const bool filterActive = o.filterType || o.useFileNameRe;

    // What every worker reads, fixed before the first one starts.
    const QByteArray findText = m_expr.toUtf8();
    SearchTextThreadPara_::findText = findText.constData();
    SearchTextThreadPara_::flags = dirSearchFlags();
    SearchTextThreadPara_::incaseCode = filterActive;
    SearchTextThreadPara_::force = s_forceSearchErrCode;
    SearchTextThreadPara_::shown = {s_findLineMode != 0, s_partialLength};
    SearchTextThreadPara_::searcher = DocumentSearcher::factory();
    DocTypeData::initSupportFileTypes();

    QList<QThread*> threads;
    QList<FindData*> workers;
    auto startWorker = [&] {
        auto* thread = new QThread(this);
        auto* worker = new FindData;
        worker->moveToThread(thread);
        connect(worker, &FindData::s_outMsg, this, &FindWin::on_threadOutCallback);
        thread->start(QThread::InheritPriority);
        threads.append(thread);
        workers.append(worker);
        return worker;
    };
    FindData* walker = startWorker();
    const int searchers = std::max(1, QThread::idealThreadCount());
    QList<FindData*> preSearch;
    for (int i = 0; i < searchers; ++i) {
        preSearch.append(startWorker());
        run.outstanding.insert(preSearch.last(), 0);
    }

    std::atomic<int> runState{DIR_SEARCH_RUNNING};
    m_skippedEncoding.clear();
    QStringList typeList = o.typeList;
    QStringList skipDirList = o.skipDirList;
    auto* para = new DirWalkThreadPara_;
    para->dirPath = o.root;
    para->fileNameRe = o.fileNameRe;
    para->bigFileList = &bigFileList;
    para->typeList = &typeList;
    para->skipDirList = &skipDirList;
    para->maxFileSize = o.maxFileSize;
    para->bigFileSize = qint64(ScintillaEditView::s_bigTextSize) * 1048576;
    para->skipBinary = o.skipBinary;
    para->skipHidden = o.skipHidden;
    para->filterType = o.filterType;
    para->useFileNameRe = o.useFileNameRe;
    para->skipDirs = o.skipDirs;
    para->skipChildDirs = o.skipChildDirs;
    para->runState = &runState;
    emit walker->s_doWorkInThread(FindData::WALK, QString(), para);

    bool walkSeen = false;
    int reported = 0;
    run.sinceShown.start();
    QTimer wake;
    wake.setSingleShot(true);
    for (int pass = 1;; ++pass) {
        if (!walkSeen && para->walkFinished.load(std::memory_order_acquire)) {
            walkSeen = true;
            run.bar->addTotalSteps(para->walkedCount - (run.placeholder ? kWalkPlaceholderSteps : 0));
        }
        if (runState.load() != DIR_SEARCH_CANCELLED && run.bar->isCancel())
            runState = DIR_SEARCH_CANCELLED;
        QApplication::processEvents();
        if (run.hitCount > kHardStop && runState.load() != DIR_SEARCH_CANCELLED) {
            runState = DIR_SEARCH_CANCELLED;
            QMessageBox::warning(this, tr("Abort"),
                                 tr("The result exceeds %1, no further search will be conducted.").arg(kHardStop));
        }
        if (run.sinceShown.elapsed() >= kBarRepaintMs) {
            run.bar->setStep(run.steps, false);
            run.sinceShown.restart();
        }
        if (worthReporting(run.hitCount, reported)) {
            reported = run.hitCount;
            const QString line =
                tr("dir search: find '%1' hit %2 times in %3 files ...").arg(m_expr).arg(run.hitCount).arg(run.filesWithHits);
            run.bar->info(line);
            showStatus(line, 0);
        }

        bool worked = false;
        // Requests to the worker with the fewest waiting, at most 1000 in all,
        // a few at a time: each wakes a worker that then works them off.
        while (!run.files.isEmpty() && run.sent - run.finished < kMaxOutstanding) {
            FindData* worker = preSearch.first();
            for (FindData* w : preSearch)
                if (run.outstanding.value(w) < run.outstanding.value(worker))
                    worker = w;
            for (int k = 0; k < kRequestsAtOnce && !run.files.isEmpty() && run.sent - run.finished < kMaxOutstanding;
                 ++k) {
                const QString path = run.files.takeFirst();
                run.walkOrder.insert(path, para->takenCount++);
                worked = true;
                if (runState.load() == DIR_SEARCH_CANCELLED)
                    continue;
                ++run.sent;
                ++run.outstanding[worker];
                emit worker->s_doWorkInThread(FindData::SEARCH, path, &runState);
            }
        }
        // The files the workers found hits in, then one big file.
        while (!run.hits.isEmpty()) {
            worked = true;
            takeDirHit(run.hits.takeFirst(), runState.load() == DIR_SEARCH_CANCELLED);
        }
        if (!run.bigFiles.isEmpty()) {
            worked = true;
            QString path = run.bigFiles.takeFirst();
            run.walkOrder.insert(path, para->takenCount++);
            ++run.steps;
            if (runState.load() != DIR_SEARCH_CANCELLED)
                searchBigFile(getRegularFilePath(path));
        }
        if (pass % kEndCheckPasses == 0 && walkSeen && para->takenCount >= para->walkedCount && run.files.isEmpty()
            && run.hits.isEmpty() && run.bigFiles.isEmpty() && run.sent == run.finished)
            break;
        if (!worked) {
            wake.start(kIdleWaitMs);
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    for (QThread* thread : threads)
        thread->quit();
    for (QThread* thread : threads)
        thread->wait();
    // Lines and steps the walker sent last are still on their way.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    qDeleteAll(workers);
    qDeleteAll(threads);
    SearchTextThreadPara_::searcher = nullptr;
    SearchTextThreadPara_::findText = "";

    // The workers answer in any order; the files are listed as the walk met them.
    std::stable_sort(results->begin(), results->end(), [&run](const FindRecords* a, const FindRecords* b) {
        return run.walkOrder.value(a->filePath) < run.walkOrder.value(b->filePath);
    });
    counts = run.counts;
    counts.bigSkips += para->bigSkipCount;
    const int listed = para->fileCount;
    delete para;
    hitCount = run.hitCount;
    run.bar->hide();
    run.bar->deleteLater();
    m_dirSearch = nullptr;
    return listed;
}

void FindWin::takeDirHit(const DirHit& hit, bool cancelled)
{
    std::unique_ptr<FindRecords> set(hit.set);
    if (cancelled)
        return;
    if (hit.result == FILE_SEARCH_FAILED) {
        ++m_dirSearch->counts.failed;
        m_dirSearch->bar->info(tr("the search failed in file %1 (an invalid regular expression, or a search limit)")
                                   .arg(FileNameCodec::shown(hit.path)));
        return;
    }
    if (hit.result != FILE_HITS || !set || set->records.isEmpty())
        return;
    set->findText = m_expr;
    addDirHits(set.release());
}

void FindWin::addDirHits(FindRecords* set)
{
    DirSearch& run = *m_dirSearch;
    run.results->append(set);
    run.hitCount += set->records.size();
    if (++run.filesWithHits <= kLoggedFiles)
        run.bar->info(tr("file %1 found %2 times !").arg(FileNameCodec::shown(set->filePath)).arg(set->records.size()));
}

void FindWin::searchBigFile(const QString& path)
{
    DirSearch& run = *m_dirSearch;
    DirCounts& counts = run.counts;
    const int before = run.results->size();
    int hits = 0;
    const int result = findTextInBigFile(path, hits, run.results);
    run.hitCount += hits;
    if (run.results->size() > before && ++run.filesWithHits <= kLoggedFiles)
        run.bar->info(tr("file %1 found %2 times !").arg(FileNameCodec::shown(path)).arg(hits));
    if (result == FILE_CANCELLED) {
        run.bar->setCancel();
    } else if (result == FILE_NOT_OPENED) {
        ++counts.bigSkips;
        run.bar->info(tr("skip big file %1, it cannot be opened").arg(FileNameCodec::shown(path)));
    } else if (result == FILE_SEARCH_FAILED) {
        ++counts.failed;
        run.bar->info(tr("the search failed in file %1 (an invalid regular expression, or a search limit)").arg(path));
    }
}

int FindWin::findTextInBigFile(const QString& path, int& hitCount, QVector<FindRecords*>* results)
{
    auto* window = VlxHost::of(m_pMainPad);
    if (!window)
        return -1;
    int error = 0;
    BigTextRwEdit* view = window->openBigTextRwFileAtBackForFind(path, error);
    if (!view)
        return error == BLOCK_LOAD_CANCELLED ? FILE_CANCELLED : error == BLOCK_LOAD_FAILED ? FILE_NOT_OPENED : -1;
    const int result = findInBigFileAtBack(view, results, hitCount);
    view->deleteLater();
    return result;
}

void FindWin::on_threadOutCallback(int code, QString text, int value, void* data)
{
    if (!m_dirSearch) {
        // A message of a search that has ended: only what it carries is left to free.
        if (code == FindData::MSG_HIT)
            delete static_cast<FindRecords*>(data);
        else if (code == FindData::MSG_FILES)
            delete static_cast<QStringList*>(data);
        return;
    }
    DirSearch& run = *m_dirSearch;
    switch (code) {
    case FindData::MSG_LINE:
        run.bar->info(text);
        break;
    case FindData::MSG_FIRST_LISTING:
        run.bar->setTotalSteps(value + kWalkPlaceholderSteps);
        run.placeholder = true;
        break;
    case FindData::MSG_FOLDER_STEP:
        ++run.steps;
        break;
    case FindData::MSG_FILE:
        (value == 1 ? run.bigFiles : run.files).append(text);
        break;
    case FindData::MSG_FILES: {
        const std::unique_ptr<QStringList> files(static_cast<QStringList*>(data));
        run.files.append(*files);
        break;
    }
    case FindData::MSG_HIT:
        run.hits.append({text, value, static_cast<FindRecords*>(data)});
        break;
    case FindData::MSG_SEARCHED:
        ++run.finished;
        --run.outstanding[sender()];
        ++run.steps;
        break;
    case FindData::MSG_UNKNOWN_ENCODING:
        ++run.counts.encodingSkips;
        m_skippedEncoding.append(text);
        break;
    default:
        break;
    }
}
