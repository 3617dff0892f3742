// A compare run: both sides listed, the trees aligned with placeholders and
// mirrored folders, one pool task per file pair, the results coloured in.
#include "compare/dir/comparedirs.h"

#include "app/filenamecodec.h"
#include "app/progresswin.h"
#include "compare/dir/comparedirmode.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/pxtreewidget.h"
#include "compare/dir/qtreewidgetsortitem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <memory>

namespace {

// Either side may exceed it: 201 files on one side are enough, 200 on both are not.
constexpr int kProgressFrom = 200;     // files on a side above which the run shows progress and waits
constexpr int kMapEventsEvery = 10;    // map records between two turns of the event loop
// Counted from the start of the wait, and after a report from that report.
constexpr int kStallReportMs = 60000;
constexpr int kStallOutstanding = 5;   // the stall report names at most this many files
constexpr int kBarEvery = 1024;        // alignment records between two repaints of the bar
constexpr int kEventsEvery = 1024;     // records aligned or requests sent between two turns of the event loop
// A wait for events can sleep until something arrives, so a timer of this period wakes it to look
// at its conditions again.
constexpr int kWakeMs = 200;

// Slots run inside this call, clicks and incoming results among them, so members may have changed
// when it returns. The run flag m_busy keeps a second compare from starting here.
void processEvents()
{
    QCoreApplication::processEvents();
}

// Data that does not change how a row is laid out, written without telling
// the view row by row: it repaints once.
void setRowData(QTreeWidgetItem* row, int role, const QVariant& value)
{
    QTreeWidget* tree = row->treeWidget();
    // A row that is in no tree yet has no model to silence; QSignalBlocker accepts the null
    // pointer and does nothing.
    const QSignalBlocker quiet(tree ? tree->model() : nullptr);
    row->setData(0, role, value);
}

} // namespace

// The three columns are written with the model silent, then one update of the viewport is asked
// for. Qt merges pending updates, so colouring many rows in a row does not cost a repaint for
// each.
void CompareDirs::setItemForeground(QTreeWidgetItem* row, const QColor& colour)
{
    QTreeWidget* tree = row->treeWidget();
    {
        const QSignalBlocker quiet(tree ? tree->model() : nullptr);
        const QBrush brush(colour);
        for (int column = 0; column < 3; ++column)
            row->setForeground(column, brush);
    }
    if (tree)
        tree->viewport()->update();
}

// Climbs from the row's parent and stops at the first folder that already has this colour, relying
// on the folders above it having been coloured at the same time. With ten differing files in a/b,
// the first colours b, a and the root, and the other nine stop at b.
void CompareDirs::setAllParentDirForegroundNoEqual(QTreeWidgetItem* row, const QColor& colour)
{
    for (QTreeWidgetItem* parent = row->parent(); parent; parent = parent->parent()) {
        // A row that was not coloured yet holds no brush; without the validity test its default
        // colour could be taken for a match and end the climb early.
        const QVariant shown = parent->data(0, Qt::ForegroundRole);
        if (shown.isValid() && shown.value<QBrush>().color() == colour)
            break;
        setItemForeground(parent, colour);
        setRowData(parent, ROLE_FILE_STATUS, ITEM_DIFFERENT);
    }
}

// The row gets its own colour and status, but the folders above are marked different: seen from a
// folder, an entry missing on the other side is a difference.
void CompareDirs::markOnlyHere(QTreeWidgetItem* row)
{
    setItemForeground(row, onlyHereColour());
    setRowData(row, ROLE_FILE_STATUS, ITEM_ONLY_HERE);
    setAllParentDirForegroundNoEqual(row, differentColour());
}

void CompareDirs::markDifferent(QTreeWidgetItem* row)
{
    setItemForeground(row, differentColour());
    setRowData(row, ROLE_FILE_STATUS, ITEM_DIFFERENT);
    setAllParentDirForegroundNoEqual(row, differentColour());
}

void CompareDirs::forgetResults()
{
    // Answers still on their way find no record and are dropped uncounted.
    m_inFlight.clear();
}

// Runs the stages in order: list both sides, fill the maps, align the trees, send the requests,
// collect the answers. A cancel is kept in m_runCancelled, which the later stages test. With a
// progress window the call waits for the answers; without one it returns while they may still be
// coming, and slot_fileCompareFinish ends the run.
void CompareDirs::cmpFileTree()
{
    if (m_loadCancelled)
        return;
    if (refuseWhileBatch())
        return;
    // The stages below turn the event loop, so a second start can arrive in the middle of a run;
    // it would relist the trees under the first.
    if (m_busy) {
        statusBar()->showMessage(tr("Comparison in progress, please wait ..."));
        return;
    }
    m_runCancelled = false;
    m_busy = 1;
    m_comparator->setCompareCancel(false);
    // What the options say now holds for the whole run.
    m_comparator->setFastRule(s_cmpModeId);
    const int mode = s_compareMode;

    // Used by the exits from here on. A close wanted during the run is taken up here, after m_busy
    // is cleared.
    auto end = [this] {
        m_busy = 0;
        if (m_closeWanted)
            requestClose();
    };
    if (pathField(0).isEmpty() || pathField(1).isEmpty()) {
        m_runCancelled = false;
        end();
        return;
    }
    trimPathFields();
    emit receneDirPath(pathField(0), pathField(1));
    // Comes before the listing because the records point at tree rows, and an answer of an earlier
    // run must not reach rows that the listing replaces.
    forgetResults();

    if (!m_skipRelist) {
        m_fileCount[0] = loadDir(0, pathField(0));
        m_fileCount[1] = loadDir(1, pathField(1));
        if (m_loadCancelled) {
            m_runCancelled = true;
            end();
            return;
        }
    }
    if (m_runCancelled) {
        end();
        return;
    }
    m_skipRelist = false;
    statusBar()->showMessage(tr("Comparison in progress, please wait ..."));

    if (m_fileCount[0] > kProgressFrom || m_fileCount[1] > kProgressFrom) {
        if (!m_progress)
            m_progress = new ProgressWin(this);
        m_progress->setWindowModality(Qt::WindowModal);
        // Alignment walks each side's list twice, once for folders and once for files, hence the
        // doubling: 300 and 250 entries give 550 records and 1100 steps.
        const int records = m_entryList[0].size() + m_entryList[1].size();
        m_progress->info(tr("init dir file tree in progress\ntotal %1 file, please wait ...").arg(records));
        m_progress->setTotalSteps(records * 2);
        m_progress->show();
    }
    createFileAttriMapFromList();
    if (m_progress && m_progress->isCancel())
        m_runCancelled = true;
    if (!m_runCancelled)
        displayCmpFileList();
    if (m_progress && m_progress->isCancel())
        m_runCancelled = true;

    // Set to zero before the first request, also after a cancel: sendRequests then sends nothing
    // and the wait below ends at 0 of 0.
    m_returnedCount = 0;
    m_sentCount = 0;
    m_inFlight.clear();
    sendRequests(mode);
    if (m_progress && m_sentCount > 0)
        waitForResults(mode);
    // Requests already sent still come back and are counted without colouring. They are awaited
    // here because m_runCancelled is reset below, and a later answer would then be treated as part
    // of a valid run.
    if (m_runCancelled) {
        QTimer wake;
        wake.start(kWakeMs);
        while (m_returnedCount < m_sentCount)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The null pointer matters as much as the delete: the stages take m_progress as the sign that
    // a window is up.
    delete m_progress;
    m_progress = nullptr;

    if (m_runCancelled) {
        m_statusLabel->setText(tr("compare not finished, user canceled ..."));
        statusBar()->showMessage(tr("user canceled finished ..."));
    } else {
        slot_onLeftSort(0, Qt::DescendingOrder);
        // Results still on their way say when the run is finished.
        if (m_returnedCount == m_sentCount)
            finishRunStatus();
        if (!m_closeWanted)
            showMaximized();
    }
    m_runCancelled = false;
    end();
}

void CompareDirs::finishRunStatus()
{
    const QStringList unreadable = m_unreadable[0] + m_unreadable[1];
    const QString text = unreadable.isEmpty()
                             ? tr("compare file finish ...")
                             : tr("compare file finish, but these dirs can not be read: %1").arg(FileNameCodec::shown(unreadable.join(", ")));
    m_statusLabel->setText(text);
    statusBar()->showMessage(text);
}

// A map that already has entries is kept, so a run without relisting goes on with the rows and
// placeholders it has. In a list with the same path twice, the later record wins.
void CompareDirs::createFileAttriMapFromList()
{
    for (int side = 0; side < 2; ++side) {
        QMap<QString, fileAttriNode_>& map = m_entryMap[side];
        if (!map.isEmpty())
            continue;
        const QList<fileAttriNode_>& list = m_entryList[side];
        for (int i = 0; i < list.size(); ++i) {
            map.insert(list.at(i).relativePath, list.at(i));
            // The first record counts too: 25 records turn the event loop at 0, 10 and 20, and
            // once more after the loop.
            if (i % kMapEventsEvery == 0) {
                processEvents();
                // A confirmed cancel need not wait for the rest of a large tree.
                if (m_progress && m_progress->isCancel())
                    return;
            }
        }
        processEvents();
    }
}

// Returns false when the alignment has to stop. Without a progress window there is nothing to
// cancel with, so it lets the alignment go on.
bool CompareDirs::alignmentStep()
{
    if (!m_progress)
        return true;
    if (m_progress->isCancel()) {
        m_runCancelled = true;
        m_statusLabel->setText(tr("compare canceled ..."));
        return false;
    }
    // The bar moves every record; it is repainted now and then.
    const int step = m_alignSteps++;
    // For 1100 steps the bar is set at 0 and at 1024.
    if (step % kBarEvery == 0)
        m_progress->setStep(step, false);
    return true;
}

// Gives each entry that one side lacks a row on the other. For a/x.txt found only on the right,
// pass 0 makes folder a on the left if needed, and pass 1 marks the right row and puts a
// placeholder under the left a. Folders go first because a placeholder needs its parent in the
// map. The passes walk the lists, which get no added rows, so placeholders are not mirrored back.
void CompareDirs::displayCmpFileList()
{
    m_alignSteps = 0;
    int records = 0;
    for (int pass = 0; pass < 4; ++pass) {
        // Passes 0 and 1 bring the right side's entries to the left, 2 and 3 the reverse.
        const int from = pass < 2 ? 1 : 0;
        const int to = 1 - from;
        const bool folders = pass % 2 == 0;
        const QList<fileAttriNode_>& list = m_entryList[from];
        for (const fileAttriNode_& record : list) {
            if (!m_entryMap[to].contains(record.relativePath)) {
                if (folders && record.type == DIR_ENTRY_FOLDER) {
                    createDirOnFileTree(record.relativePath, to);
                    processEvents();
                } else if (!folders && record.type == DIR_ENTRY_FILE) {
                    markOnlyHere(record.selfItem);
                    if (QTreeWidgetItem* parent = findItemParentByDirName(record.relativePath, to)) {
                        auto* placeholder = new QTreeWidgetSortItem(DIR_ENTRY_PLACEHOLDER);
                        placeholder->setIcon(0, fileIcon());
                        placeholder->setData(0, Qt::ToolTipRole, record.relativePath);
                        placeholder->setData(0, ROLE_FILE_STATUS, ITEM_PLACEHOLDER);
                        parent->addChild(placeholder);
                        // The record keeps a second alignment over the same map from adding
                        // another row, and its type makes sendRequests pass over the path.
                        m_entryMap[to].insert(record.relativePath, fileAttriNode_{record.relativePath,
                                                                                   DIR_ENTRY_PLACEHOLDER, parent,
                                                                                   placeholder});
                        // Needs the placeholder to be in the tree already, as the climb starts at
                        // its parent.
                        setAllParentDirForegroundNoEqual(placeholder, differentColour());
                    }
                    processEvents();
                }
            }
            if (!alignmentStep())
                return;
            if (++records % kEventsEvery == 0)
                processEvents();
        }
    }
}

// Builds the chain from the top: for a/b/c it tries a, then a/b, then a/b/c, and skips levels the
// map already knows. Each new folder is entered in the map at once, since the next level looks up
// its parent there.
void CompareDirs::createDirOnFileTree(QString relativePath, int side)
{
    QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString leading = getRelativePathFromDirList(parts, i);
        if (m_entryMap[side].contains(leading))
            continue;
        QTreeWidgetItem* parent = findItemParentByDirName(leading, side);
        if (parent) {
            auto* row = new QTreeWidgetSortItem(DIR_ENTRY_FOLDER);
            row->setData(0, Qt::ToolTipRole, leading);
            parent->addChild(row);
            m_entryMap[side].insert(leading, fileAttriNode_{leading, DIR_ENTRY_FOLDER, parent, row});
        }
        processEvents();
    }
}

// For a/b/x.txt the row of a/b is looked up in the map. A path without a slash belongs under the
// first listed entry, so the list must begin with the side's root row. The result is null if the
// list is empty or the parent is unknown, and callers then add no row.
QTreeWidgetItem* CompareDirs::findItemParentByDirName(QString relativePath, int side)
{
    const int slash = relativePath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return m_entryList[side].isEmpty() ? nullptr : m_entryList[side].first().selfItem;
    auto it = m_entryMap[side].constFind(relativePath.left(slash));
    return it == m_entryMap[side].constEnd() ? nullptr : it->selfItem;
}

// Joins the parts up to and including index i: for a, b, c and i = 1 the result is a/b.
QString CompareDirs::getRelativePathFromDirList(QStringList& parts, int i)
{
    if (i < 0)
        return QString();
    return parts.mid(0, i + 1).join(QLatin1Char('/'));
}

// Sends one request for each path that is a file on both sides; folders, placeholders and
// one-sided files are passed over. The loop holds iterators while it turns the event loop, so
// nothing may alter the two maps until it ends.
void CompareDirs::sendRequests(int mode)
{
    const QMap<QString, fileAttriNode_>& left = m_entryMap[0];
    const QMap<QString, fileAttriNode_>& right = m_entryMap[1];
    const QString leftRoot = rootOf(0) + QLatin1Char('/');
    const QString rightRoot = rootOf(1) + QLatin1Char('/');
    // Answers that come in meanwhile wait with their count until the last request is out.
    m_sending = true;
    for (auto it = left.constBegin(); it != left.constEnd() && !m_runCancelled; ++it) {
        if (it->type != DIR_ENTRY_FILE)
            continue;
        auto other = right.constFind(it.key());
        if (other == right.constEnd() || other->type != DIR_ENTRY_FILE)
            continue;
        ++m_sentCount;
        // Ids never repeat in a window, so an answer of an earlier run is known as such.
        const int id = ++m_lastRequestId;
        // Recorded before the request goes out, so that even an immediate answer finds its entry.
        m_inFlight.insert(id, InFlight{it.key(), {it->selfItem, other->selfItem}});
        m_comparator->compareFile(leftRoot + it.key(), rightRoot + it.key(), mode, id);
        if (m_sentCount % kEventsEvery == 0)
            processEvents();
    }
    // While sending, equal counts do not mean the end: 1024 sent and 1024 returned may have more
    // to follow. If the last answer came in during the loop, the finish is made up for here. With
    // nothing sent, cmpFileTree reports the finish itself.
    m_sending = false;
    if (m_sentCount > 0 && m_returnedCount == m_sentCount)
        resultsComplete();
}

void CompareDirs::resultsComplete()
{
    if (m_runCancelled)
        m_statusLabel->setText(tr("user canceled finished ..."));
    else
        finishRunStatus();
    // A cancelled run left the comparator in its cancelled state; it is lifted once the last
    // answer is in, so it does not spill over into later comparisons.
    m_comparator->setCompareCancel(false);
}

// Blocks the caller but not the window: slot_fileCompareFinish runs inside the event loop turned
// here and raises m_returnedCount, which ends the loop.
void CompareDirs::waitForResults(int mode)
{
    m_progress->setTotalSteps(m_sentCount);
    m_progress->info(tr("Comparison in progress, please wait ..."));
    m_progress->info(mode == DIR_CMP_FAST ? tr("current exec rule mode is quick mode, please wait ...")
                                          : tr("current exec rule mode is deep slow mode, please wait ..."));
    QElapsedTimer stall;
    stall.start();
    QTimer wake;
    wake.start(kWakeMs);
    // No real count is -1, so the first turn sets the bar even at 0.
    int shown = -1;
    while (m_returnedCount < m_sentCount) {
        if (m_returnedCount != shown) {
            shown = m_returnedCount;
            m_progress->setStep(shown, false);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Leaves with requests still outstanding; cmpFileTree waits for those before it goes on.
        if (m_progress->isCancel() || m_closeWanted) {
            m_statusLabel->setText(tr("compare canceled ..."));
            m_progress->info(tr("compare canceled ..."));
            m_runCancelled = true;
            m_comparator->setCompareCancel(true);
            break;
        }
        const int outstanding = m_sentCount - m_returnedCount;
        // With 3 files left after 61 seconds they are named, and again after more than another
        // minute. With 6 left nothing is reported.
        if (outstanding > 0 && outstanding <= kStallOutstanding && stall.elapsed() > kStallReportMs) {
            stall.restart();
            m_progress->info(tr("There are still %1 files haven't returned comparison results").arg(outstanding));
            for (const InFlight& pair : qAsConst(m_inFlight))
                m_progress->info(tr("file is %1 in comparing !").arg(FileNameCodec::shown(pair.relativePath)));
        }
    }
}

// Takes the finished results and matches them to requests by id. An id without a record belongs to
// a forgotten run and is neither counted nor coloured.
void CompareDirs::slot_fileCompareFinish()
{
    for (ThreadParameter_* finished : m_comparator->takeResults()) {
        // Owns the result from here, so it is freed on the early continue as well.
        const std::unique_ptr<ThreadParameter_> record(finished);
        auto it = m_inFlight.find(record->id);
        if (it == m_inFlight.end())
            continue;
        // Copied out first, because erasing the entry invalidates the iterator.
        const InFlight pair = it.value();
        m_inFlight.erase(it);

        // The rows stay while the request is on record: a listing or Clear forgets it first.
        if (!m_runCancelled) {
            // An equal pair just gets its colour; a different one also changes its status and the
            // folders above it, on both sides.
            for (QTreeWidgetItem* row : pair.rows) {
                if (record->result)
                    setItemForeground(row, equalColour());
                else
                    markDifferent(row);
            }
        }
        // Counted after a cancel too, since cmpFileTree waits until the counts meet.
        ++m_returnedCount;
        if (m_returnedCount == m_sentCount && !m_sending)
            resultsComplete();
    }
}
