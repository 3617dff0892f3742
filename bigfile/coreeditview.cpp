// The quick-text view's records, scrolling and caches: one record per block,
// the three slots of rows around the top of the viewport, the scroll handler,
// the mapping between display rows and file lines, and the cache trimming.
#include "bigfile/coreeditview.h"

#include "bigfile/coreeditmode.h"
#include "files/blocklocker.h"

#include <QFontMetrics>
#include <QReadWriteLock>
#include <QResizeEvent>
#include <QScrollBar>
#include <QThread>

namespace {

// Rows are cut this many pixels short of the viewport's width.
constexpr int kRowMargin = 20;
// Until the view is shown its rows are wrapped for a width like this.
constexpr int kUnshownWidth = 800;
// Besides paging, searchVirtualLineInWhichBlock steps back by this many rows from the end when the
// scroll value lies past the last row.
constexpr int kPageStepRows = 20;
constexpr int kSingleStepRows = 4;

} // namespace

CoreEditView::CoreEditView(CoreEditMode* model, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_font(QStringLiteral("HarmonyOS Sans SC"), 14)
    , m_model(model)
{
    m_fontMetrics = new QFontMetrics(m_font);
    m_rowHeight = m_fontMetrics->height() + 2;
    // Guards m_blockInfos. The GUI thread changes the records under the write side and often reads
    // them without the lock; a read from another thread has to take the read side.
    m_blockInfoLock = new QReadWriteLock(QReadWriteLock::NonRecursive);
    m_selection.clear();
    m_textOption.setTabStopDistance(40.0);
    m_textOption.setWrapMode(QTextOption::NoWrap);

    viewport()->setBackgroundRole(QPalette::Base);
    updateThemes();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Queued because the handler and the code it calls change the range and value of this same
    // bar. A direct call would enter the handler again while the slots are half moved.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CoreEditView::on_verticalScrollValueChanged,
            Qt::QueuedConnection);
    setViewportMargins(m_marginWidth, 0, 0, 0);

    m_preloadThread = new QThread();
    m_preloadPara = new PreLoadThreadPara_;
    m_preloadPara->model = model;
    m_preloadPara->view = this;
    // The advance of one 'M' goes to manualWordWrap as its measure for Latin letters, so it is
    // taken once here and shared with the worker.
    m_preloadPara->mWidth = m_fontMetrics->horizontalAdvance(QLatin1Char('M'));
    m_worker = new preLoadThread(m_preloadPara);
    m_preloadPara->worker = m_worker;
    // The worker is moved to its own thread below, so on_work runs there and its replies come back
    // queued to the GUI thread.
    connect(this, &CoreEditView::s_preloadMsg, m_worker, &preLoadThread::on_work);
    connect(m_worker, &preLoadThread::s_notify, this, &CoreEditView::on_preloadReply);
    m_worker->moveToThread(m_preloadThread);
    m_preloadThread->start(QThread::InheritPriority);
    // Queued: a read fails while painting or on the preload thread.
    if (model)
        connect(model, &CoreEditMode::fileChanged, this, &CoreEditView::showFileChange, Qt::QueuedConnection);

    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhMultiLine);
}

CoreEditView::~CoreEditView()
{
    destroy();
}

CoreEditMode* CoreEditView::getModel() const
{
    return m_model;
}

void CoreEditView::setCoreEditCtl(CoreEditCtl* ctl)
{
    m_ctl = ctl;
}

CoreEditCtl* CoreEditView::getCoreEditCtl() const
{
    return m_ctl;
}

void CoreEditView::destroy()
{
    // The order matters: the thread must have ended before the worker is deleted, and the worker
    // must be gone before the parameters it points to. The pointers are set to null, so the
    // destructor's second run after closeView finds nothing left to free.
    if (m_preloadThread) {
        // The worker looks at the flag between tasks and inside long wraps.
        m_preloadPara->stop = true;
        m_worker->clearCache();
        m_preloadThread->quit();
        m_preloadThread->wait();
        delete m_worker;
        m_worker = nullptr;
        delete m_preloadThread;
        m_preloadThread = nullptr;
    }
    delete m_preloadPara;
    m_preloadPara = nullptr;
    delete m_blockInfoLock;
    m_blockInfoLock = nullptr;
    delete m_fontMetrics;
    m_fontMetrics = nullptr;
    m_prev.clear();
    m_cur.clear();
    m_next.clear();
    m_showBlankMode = 0;
}

void CoreEditView::closeView()
{
    // The preload thread shares the model, so it is stopped before the model lets go of its
    // blocks. The null m_model and the empty records then make the other methods return early.
    destroy();
    if (m_model)
        m_model->destory();
    m_model = nullptr;
    m_blockInfos.clear();
    m_topBlock = -1;
}

int CoreEditView::showBlock(int block)
{
    // Asks without loading, so this only tests that the block exists; an index outside the
    // document shows block 0 instead. The scroll bar is not moved here.
    CoreBlockIndex_* record = m_model ? m_model->getBlockContent(block, false) : nullptr;
    m_topBlock = record ? block : 0;
    initLineViewInfo();
    return 0;
}

// A hidden widget can have a tiny viewport, which would cut the text into far too many rows, so
// the width is then at least kUnshownWidth. Once the view is visible the real width counts,
// however small.
int CoreEditView::wrapWidth() const
{
    return isVisible() ? viewport()->width() : qMax(viewport()->width(), kUnshownWidth);
}

int CoreEditView::cacheLimit() const
{
    return m_model && m_model->bigFile ? kBigFileCacheLimit : kCacheLimit;
}

bool CoreEditView::readOnly() const
{
    // A view without a model counts as read-only, so callers need no separate test before they
    // refuse an edit.
    return !m_model || m_model->bigFile;
}

// Makes a new row list that belongs to the caller until the worker's cache accepts it. The rows
// are numbered from the view's record of the block, which follows edits, and from the model's
// index only while there is no usable record; if both fail, numbering starts at 0.
QList<ManualLine_>* CoreEditView::wrapBlock(int block, const QString& text)
{
    int firstLine = -1;
    {
        SpinReadLocker locker(m_blockInfoLock);
        if (block >= 0 && block < m_blockInfos.size())
            firstLine = m_blockInfos.at(block).firstLine;
    }
    if (firstLine < 0) {
        int count = 0;
        if (!m_model->getBlockPhysicalStartLineAndNum(block, firstLine, count) || firstLine < 0)
            firstLine = 0;
    }
    const int width = wrapWidth();
    if (m_preloadPara->viewWidth.load() != width)
        m_preloadPara->viewWidth = width;
    auto* rows = new QList<ManualLine_>;
    // Rows end kRowMargin short of the edge: a width of 800 wraps at 780 pixels.
    manualWordWrap(text, firstLine, m_preloadPara->charsPerRow.load(), width - kRowMargin,
                   m_preloadPara->mWidth.load(), *rows);
    return rows;
}

// The slot borrows the list, which the worker's cache owns, and copies the row numbers from the
// record. The record must therefore be up to date before this call. With null rows the slot still
// names the block, and rowsOf then goes on to the cache.
void CoreEditView::fillSlot(RowSlot& slot, int block, QList<ManualLine_>* rows)
{
    slot.block = block;
    slot.rows = rows;
    if (block >= 0 && block < m_blockInfos.size()) {
        slot.firstRow = m_blockInfos.at(block).firstRow;
        slot.rowCount = m_blockInfos.at(block).rowCount;
    }
}

// The slots hold copies of the records' numbers, so this has to follow any shift of the records;
// otherwise a slot would place its rows where the block used to begin.
void CoreEditView::refreshSlotNumbers()
{
    for (RowSlot* slot : {&m_prev, &m_cur, &m_next})
        if (slot->block >= 0 && slot->block < m_blockInfos.size()) {
            slot->firstRow = m_blockInfos.at(slot->block).firstRow;
            slot->rowCount = m_blockInfos.at(slot->block).rowCount;
        }
}

// Looks in the slots first, then in the worker's cache, and at last decodes and wraps the block on
// the calling thread. Null means the block has no text to show. The list stays owned by the cache.
QList<ManualLine_>* CoreEditView::rowsOf(int block)
{
    if (block < 0)
        return nullptr;
    for (RowSlot* slot : {&m_cur, &m_next, &m_prev})
        if (slot->holds(block) && slot->rows)
            return slot->rows;
    return loadBlockToCache(block);
}

void CoreEditView::initLineViewInfo()
{
    if (!m_model || !m_worker)
        return;
    if (m_topBlock < 0)
        m_topBlock = 0;
    CoreBlockIndex_* record = m_model->getBlockContent(m_topBlock, true);
    if (record && record->text.load()) {
        QList<ManualLine_>* rows = m_worker->getBlockLinesFromCache(m_topBlock);
        if (!rows) {
            rows = wrapBlock(m_topBlock, *record->text.load());
            // The preload thread may have stored rows for the same block while this one was
            // wrapping. The stored list then wins, because others may already point to it, and the
            // new one is freed.
            if (m_worker->insertBlockLinesToCache(m_topBlock, rows, preLoadThread::KEEP_OLD_OR_FAIL) == -1) {
                delete rows;
                rows = m_worker->getBlockLinesFromCache(m_topBlock);
            }
        }
        const int r = rows->size();
        if (m_blockInfos.isEmpty()) {
            {
                SpinWriteLocker locker(m_blockInfoLock);
                m_blockInfos.reserve(m_model->blockNum());
                for (int i = 0; i < m_model->blockNum(); ++i) {
                    VirtualBlockLineViewInfo_ info;
                    // Until a block is wrapped it is taken to have as many rows as the top block.
                    // With r = 300, block 4 is put at row 1200; adjustInfoWhenBlockChange corrects
                    // the count and moves the later blocks once the real rows are known.
                    info.firstRow = i * r;
                    info.rowCount = info.estRowCount = r;
                    m_model->getBlockPhysicalStartLineAndNum(i, info.firstLine, info.lineCount);
                    m_blockInfos.append(info);
                }
                if (r > 0)
                    m_blockInfos[m_topBlock].lineCount = rows->last().fileLine - rows->first().fileLine + 1;
            }
            // Needs the records, because the widest line number comes from the last of them. It
            // can resize the viewport and so enter this method again through resizeEvent; the
            // records exist by then, and that inner run takes the other branch.
            updateMarginWidth();
            verticalScrollBar()->setPageStep(kPageStepRows);
            verticalScrollBar()->setSingleStep(kSingleStepRows);
            autoAdjustVerticalScrollbar();
            // A new margin or scroll bar resizes the viewport, and the resize
            // drops every wrapped row: the block's rows are taken again.
            rows = loadBlockToCache(m_topBlock);
            m_prev.clear();
            m_next.clear();
            if (rows)
                fillSlot(m_cur, m_topBlock, rows);
        } else {
            {
                SpinWriteLocker locker(m_blockInfoLock);
                // The count is stored and the later blocks are moved before the slot is filled,
                // since fillSlot copies the numbers from the record.
                m_blockInfos[m_topBlock].rowCount = m_blockInfos[m_topBlock].estRowCount = r;
            }
            adjustInfoWhenBlockChange(m_topBlock, rows, false);
            fillSlot(m_cur, m_topBlock, rows);
        }
    }
    if (m_topBlock > 0)
        emit s_preloadMsg(preLoadThread::PRELOAD, m_topBlock - 1, 0, preLoadThread::NORMAL);
    // The block below is asked for as urgent because its rows are the next to come into view; the
    // one above can wait.
    emit s_preloadMsg(preLoadThread::PRELOAD, m_topBlock + 1, 1, preLoadThread::URGENT);
}

void CoreEditView::updateMarginWidth()
{
    if (m_blockInfos.isEmpty())
        return;
    const VirtualBlockLineViewInfo_& last = m_blockInfos.last();
    const int digits = QString::number(qint64(last.firstLine) + last.lineCount + 1).size();
    const QFontMetrics bold(lineNumberFont(true));
    int widest = 0;
    // Digits may differ in width, so the number is measured with each digit repeated and the
    // widest result is kept, in the bold font.
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = qMax(widest, bold.horizontalAdvance(QString(digits, QLatin1Char(digit))));
    const int width = qMax(int(kMinMarginWidth), widest + 4);
    // Setting the margins resizes the viewport, which drops all wrapped rows, so an unchanged
    // width must stop here.
    if (width == m_marginWidth)
        return;
    m_marginWidth = width;
    setViewportMargins(m_marginWidth, 0, 0, 0);
}

int CoreEditView::getBlockPhysicalStartLineNum(int block)
{
    SpinReadLocker locker(m_blockInfoLock);
    return block >= 0 && block < m_blockInfos.size() ? m_blockInfos.at(block).firstLine : -1;
}

int CoreEditView::maxScrollValue() const
{
    if (m_blockInfos.isEmpty() || m_rowHeight <= 0)
        return 0;
    const VirtualBlockLineViewInfo_& last = m_blockInfos.last();
    // The largest row that may stand at the top, with five blank rows left below the text. With
    // 1000 rows, a viewport of 600 pixels and rows of 20, it is 1000 - 30 + 5 = 975.
    return qMax(0, last.firstRow + last.rowCount - viewport()->height() / m_rowHeight + 5);
}

void CoreEditView::autoAdjustVerticalScrollbar()
{
    QScrollBar* bar = verticalScrollBar();
    if (m_blockInfos.isEmpty()) {
        bar->setRange(0, 0);
        return;
    }
    const int maximum = maxScrollValue();
    if (maximum != bar->maximum()) {
        bar->setRange(0, maximum);
        if (bar->value() > maximum)
            bar->setValue(maximum);
    }
}

// Finds the block that holds a display row. Returns 0 when found, 1 when the row lay past the end
// and was pulled back, with the last block as the answer, and -1 when no record covers it. The
// outputs are left alone on -1.
int CoreEditView::searchVirtualLineInWhichBlock(int& row, int& block, VirtualBlockLineViewInfo_& record)
{
    if (m_blockInfos.isEmpty())
        return -1;
    const VirtualBlockLineViewInfo_& last = m_blockInfos.last();
    const int end = last.firstRow + last.rowCount;
    if (row >= end) {
        const int maximum = verticalScrollBar()->maximum();
        if (row > maximum)
            row = maximum;
        // In a very low viewport the maximum itself can lie past the text. With 1000 rows, two of
        // them visible, the maximum is 1003; row 1002 passes the first test and becomes 1000 - 20
        // = 980 here.
        if (row >= end)
            row = qMax(0, end - verticalScrollBar()->pageStep());
        block = m_blockInfos.size() - 1;
        record = last;
        return 1;
    }
    // The last block that begins at or before the row; blocks without rows
    // share their first row with the block after them.
    int lo = 0, hi = m_blockInfos.size() - 1, found = -1;
    // With first rows 0, 10, 10 and row counts 10, 0, 5, a search for row 10 finds index 1, goes
    // on to the right and ends on index 2, the block that really has the row.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (m_blockInfos.at(mid).firstRow <= row) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The records can have gaps while a block's new count has not yet been passed on to the blocks
    // after it; a row in such a gap belongs to no block.
    if (found < 0 || row >= m_blockInfos.at(found).firstRow + m_blockInfos.at(found).rowCount)
        return -1;
    block = found;
    record = m_blockInfos.at(found);
    return 0;
}

// Shifts the records from fromBlock to the end and leaves their counts as they are. The slots keep
// their old copies, so refreshSlotNumbers has to follow.
void CoreEditView::updateBlockStartLineNum(int fromBlock, int rowDelta, int lineDelta)
{
    SpinWriteLocker locker(m_blockInfoLock);
    for (int i = fromBlock; i < m_blockInfos.size(); ++i) {
        m_blockInfos[i].firstRow += rowDelta;
        m_blockInfos[i].firstLine += lineDelta;
    }
}

// Makes the records agree with a block's real rows and moves the blocks after it by the
// difference. Call it whenever rows were made anew, because loadBlockToCache updates only the
// block's own record. True means later blocks moved; false can still mean that the last block's
// own count changed.
bool CoreEditView::adjustInfoWhenBlockChange(int block, QList<ManualLine_>* rows, bool adjustScrollbar)
{
    if (block < 0 || block >= m_blockInfos.size())
        return false;
    if (!rows)
        rows = rowsOf(block);
    if (!rows) {
        if (adjustScrollbar)
            autoAdjustVerticalScrollbar();
        return false;
    }
    {
        SpinWriteLocker locker(m_blockInfoLock);
        m_blockInfos[block].rowCount = m_blockInfos[block].estRowCount = rows->size();
    }
    alignRowLines(block, rows);
    const VirtualBlockLineViewInfo_ info = m_blockInfos.at(block);
    if (block + 1 < m_blockInfos.size()) {
        const VirtualBlockLineViewInfo_& next = m_blockInfos.at(block + 1);
        // A block at row 300 with an estimate of 300 rows has its successor at 600. If wrapping
        // gives 320 rows, the delta is 20 and the later blocks move down by that much.
        const int rowDelta = info.firstRow + info.rowCount - next.firstRow;
        const int lineDelta = rows->isEmpty()
                                  ? info.firstLine - next.firstLine
                                  : rows->last().fileLine + (rows->last().endsLine() ? 1 : 0) - next.firstLine;
        if (rowDelta != 0 || lineDelta != 0) {
            updateBlockStartLineNum(block + 1, rowDelta, lineDelta);
            if (lineDelta != 0) {
                // Rows of later blocks carry their old line numbers: wrap them again.
                for (RowSlot* slot : {&m_next, &m_cur, &m_prev}) {
                    // Also skips empty slots, whose block is negative, and keeps the rows of the
                    // block itself, which the caller still uses.
                    if (slot->block <= block)
                        continue;
                    const int b = slot->block;
                    slot->clear();
                    dropWorkerRows(b);
                    fillSlot(*slot, b, loadBlockToCache(b));
                }
            }
            refreshSlotNumbers();
            autoAdjustVerticalScrollbar();
            return true;
        }
    }
    // Nothing after the block moved, yet its own row count may be new, as happens with the last
    // block, so the slots take their numbers again.
    if (m_cur.holds(block) || m_next.holds(block))
        refreshSlotNumbers();
    if (adjustScrollbar) {
        autoAdjustVerticalScrollbar();
        if (m_cursor.block >= 0 && m_cursor.block < m_blockInfos.size())
            ensureLineInVirsualArea(m_blockInfos.at(m_cursor.block).firstRow + m_cursor.row);
    }
    return false;
}

// Takes the last block that begins at or before the row, without asking whether the row fits its
// count. A record that is still too short for the row is therefore found and corrected, where
// searchVirtualLineInWhichBlock would return -1.
void CoreEditView::adjustInfoFromNearVirsualLine(int row)
{
    int block = 0;
    for (int i = m_blockInfos.size() - 1; i >= 0; --i)
        if (m_blockInfos.at(i).firstRow <= row) {
            block = i;
            break;
        }
    adjustInfoWhenBlockChange(block, rowsOf(block), false);
}

// Gives the block's rows from the worker's cache, or decodes and wraps the block and stores the
// result there. The cache owns the list, so the pointer holds only until the block is dropped.
// Null when the block is outside the document or has no text.
QList<ManualLine_>* CoreEditView::loadBlockToCache(int block)
{
    if (!m_model || !m_worker || block < 0)
        return nullptr;
    if (QList<ManualLine_>* cached = m_worker->getBlockLinesFromCache(block)) {
        alignRowLines(block, cached);
        return cached;
    }
    CoreBlockIndex_* record = m_model->getBlockContent(block, true);
    if (!record || !record->text.load())
        return nullptr;
    QList<ManualLine_>* rows = wrapBlock(block, *record->text.load());
    if (m_worker->insertBlockLinesToCache(block, rows, preLoadThread::KEEP_OLD_OR_FAIL) == -1) {
        delete rows;
        rows = m_worker->getBlockLinesFromCache(block);
    }
    if (rows && block < m_blockInfos.size()) {
        SpinWriteLocker locker(m_blockInfoLock);
        if (!rows->isEmpty())
            m_blockInfos[block].lineCount = rows->last().fileLine - rows->first().fileLine + 1;
        m_blockInfos[block].rowCount = rows->size();
    }
    return rows;
}

void CoreEditView::alignRowLines(int block, QList<ManualLine_>* rows)
{
    // Rows made before lines were added or removed above the block carry the
    // old numbers: the record says where the block begins now.
    if (!rows || rows->isEmpty() || block < 0 || block >= m_blockInfos.size())
        return;
    const int delta = m_blockInfos.at(block).firstLine - rows->first().fileLine;
    if (delta == 0)
        return;
    for (ManualLine_& r : *rows)
        r.fileLine += delta;
}

QList<ManualLine_>* CoreEditView::getBlockEverLineFromCache(int block)
{
    return block < 0 ? nullptr : loadBlockToCache(block);
}

void CoreEditView::dropWorkerRows(int block)
{
    // Rows the worker is making for the old text must not be stored, and no
    // slot may keep the rows that go.
    ++m_preloadPara->generation;
    for (RowSlot* slot : {&m_prev, &m_cur, &m_next})
        if (slot->holds(block))
            slot->clear();
    m_worker->unloadBlock(block);
}

// For a block whose text or layout changed: drops its rows and wraps it again only if a slot shows
// it; otherwise that waits until somebody asks. Later blocks are not moved, which is the work of
// adjustInfoWhenBlockChange.
void CoreEditView::invalidateCacheBlock(int block)
{
    if (!m_model || block < 0 || block >= m_model->blockNum())
        return;
    // Noted before the drop, because dropWorkerRows empties these slots and the block would no
    // longer be found in them.
    QList<RowSlot*> holders;
    for (RowSlot* slot : {&m_cur, &m_next, &m_prev})
        if (slot->holds(block))
            holders.append(slot);
    dropWorkerRows(block);
    if (holders.isEmpty())
        return;
    QList<ManualLine_>* rows = loadBlockToCache(block);
    for (RowSlot* slot : holders)
        fillSlot(*slot, block, rows);
}

void CoreEditView::releaseOneBlockCache(int block)
{
    // The rows on screen come from these two slots, so their blocks stay. The slot above the
    // viewport may be given up, but has to be emptied before its rows go.
    if (block < 0 || m_cur.holds(block) || m_next.holds(block))
        return;
    if (m_prev.holds(block))
        m_prev.clear();
    m_worker->unloadBlock(block);
    m_model->unloadBlockCache(block);
}

int CoreEditView::cachedBlockCount()
{
    // A block that is both decoded and wrapped counts twice, once for its text and once for its
    // rows. The trimming counts its releases in the same way.
    return m_model && m_worker ? m_worker->cacheSize() + m_model->loadedCount.load() : 0;
}

// Runs after scrolling as well. Once the limit is passed it goes from the first block on and does
// not stop at the limit, but after about 1000 releases, which bounds the time one call can take.
// Blocks dropped here are decoded and wrapped again when needed.
void CoreEditView::releaseCacheWhenLostFocus()
{
    if (!m_model || !m_worker || m_busy || cacheLimit() >= cachedBlockCount())
        return;
    int released = 0;
    for (int i = 0; i < m_model->blockNum() && released < 1000; ++i) {
        if (m_cur.holds(i) || m_next.holds(i))
            continue;
        if (m_prev.holds(i))
            m_prev.clear();
        if (m_worker->unloadBlock(i))
            ++released;
        if (m_model->unloadBlockCache(i))
            ++released;
    }
}

// Taking out a block shifts the index of those behind it, so a slot at or after that place would
// name the wrong block.
void CoreEditView::emptySlotsFrom(int block)
{
    for (RowSlot* slot : {&m_prev, &m_cur, &m_next})
        if (slot->block >= block)
            slot->clear();
}

// Removes the block from the worker's cache, the slots, the records and the model together,
// because all of them use the same index. Only the block that follows gets its new start here;
// those further down keep their old rows and lines until adjustInfoWhenBlockChange is called for
// this index.
void CoreEditView::removeBlockFromCache(int block)
{
    if (block < 0 || !m_model)
        return;
    ++m_preloadPara->generation;
    m_worker->deleteBlock(block);
    emptySlotsFrom(block);
    {
        // The block after it now begins where it began: its text is gone, or
        // was merged into the front of that block.
        SpinWriteLocker locker(m_blockInfoLock);
        if (block < m_blockInfos.size()) {
            const VirtualBlockLineViewInfo_ removed = m_blockInfos.takeAt(block);
            if (block < m_blockInfos.size()) {
                m_blockInfos[block].firstRow = removed.firstRow;
                m_blockInfos[block].firstLine = removed.firstLine;
            }
        }
    }
    m_model->deleteBlock(block);
}

CoreBlockIndex_* CoreEditView::getBlockContent(int block)
{
    return m_model ? m_model->getBlockContent(block, true) : nullptr;
}

int CoreEditView::blockNum() const
{
    return m_model ? m_model->blockNum() : 0;
}

int CoreEditView::getCurBlockId() const
{
    // The block of the selection's anchor, which can differ from the cursor's block and from the
    // one at the top of the viewport.
    return m_anchor.block;
}

void CoreEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only the width decides where rows break, so a change of height alone keeps the wrapped rows.
    if (!m_preloadPara || event->size().width() == event->oldSize().width())
        return;
    // The range and value change several times below; while disconnected, those steps queue no
    // scroll calls with row numbers of the old layout.
    disconnect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CoreEditView::on_verticalScrollValueChanged);
    const int width = viewport()->width();
    m_preloadPara->viewWidth = width;
    // Half the width of one wide character. If two of them take 36 pixels this is 9; with an
    // average width of 8 a character counts as 10, and a viewport of 800 gives 80 characters per
    // row.
    const int wide = m_fontMetrics->horizontalAdvance(QString::fromUtf8(u8"测试")) / 4;
    const int perChar = qMax(m_fontMetrics->averageCharWidth(), wide) + 1;
    m_preloadPara->charsPerRow = width / perChar;
    const int value = verticalScrollBar()->value();
    // Row numbers change with the width but file lines do not, so the top row is turned into its
    // line while the old rows still exist, and back into a row after the wrap.
    const int line = value == 0 ? 0 : virsualLineNum2RealLineNum(value);
    m_prev.clear();
    m_cur.clear();
    m_next.clear();
    ++m_preloadPara->generation;
    m_worker->clearCache();
    m_selection.clear();
    if (m_model && m_model->blockNum() > 0 && m_topBlock >= 0)
        initLineViewInfo();
    // Wrapping can make a scroll bar appear and so resize the view again from inside this call.
    // That inner resize has already connected the handler; the unique flag keeps it from running
    // twice per change.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CoreEditView::on_verticalScrollValueChanged,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    const int row = line >= 0 ? realLineNum2virsualLineNum(line) : -1;
    autoAdjustVerticalScrollbar();
    if (row >= 0) {
        // setValue emits nothing when the value stays the same, though the slots were emptied, so
        // the handler is then queued by hand.
        if (verticalScrollBar()->value() == row)
            QMetaObject::invokeMethod(this, "on_verticalScrollValueChanged", Qt::QueuedConnection, Q_ARG(int, row));
        else
            verticalScrollBar()->setValue(row);
    }
}

// Makes the slots follow the scroll bar: finds the top block, moves or reloads the slots around
// it, corrects the records with the real row counts, repaints if something changed and trims the
// caches.
void CoreEditView::on_verticalScrollValueChanged(int value)
{
    if (!m_model || !m_worker || m_blockInfos.isEmpty())
        return;
    int row = value;
    int t = -1;
    VirtualBlockLineViewInfo_ record;
    if (searchVirtualLineInWhichBlock(row, t, record) == -1)
        return;
    m_topBlock = t;
    emit s_preloadMsg(preLoadThread::PRELOAD, t, 0, preLoadThread::NORMAL);
    emit s_preloadMsg(preLoadThread::PRELOAD, t + 1, 0, preLoadThread::NORMAL);
    emit s_preloadMsg(preLoadThread::PRELOAD, t - 1, 0, preLoadThread::NORMAL);

    const bool big = m_model->bigFile;
    bool moved = false;
    bool changed = false;
    if (t >= 0 && t < m_model->blockNum() && !m_cur.holds(t)) {
        CoreBlockIndex_* top = m_model->getBlockContent(t, true);
        if (!top)
            return;
        changed = true;
        const int before = m_cur.block;
        int releaseAfter = -1;
        // One block down. Slots holding 4, 5, 6 with t = 6 become 5, 6 and empty, and block 7 is
        // taken further below. In a big file block 4 is released at once.
        if (t == m_cur.block + 1 && m_cur.block >= 0) {
            const int oldPrev = m_prev.block;
            m_prev = m_cur;
            if (m_next.holds(t)) {
                m_cur = m_next;
                m_next.clear();
            } else {
                m_cur.clear();
            }
            if (big && oldPrev >= 0 && oldPrev != t - 1)
                releaseOneBlockCache(oldPrev);
        } else if (t + 1 == m_cur.block) {
            const int oldNext = m_next.block;
            m_next = m_cur;
            if (m_prev.holds(t)) {
                m_cur = m_prev;
                m_prev.clear();
            } else {
                m_cur.clear();
            }
            if (big && oldNext >= 0 && oldNext != t + 1)
                releaseOneBlockCache(oldNext);
        } else {
            // A jump to a distant block. An empty row list is dropped so that the block is wrapped
            // anew next time; in a big file the block left behind is released after the new top
            // block is in its slot.
            if (m_cur.block >= 0 && m_cur.rows && m_cur.rows->isEmpty())
                dropWorkerRows(m_cur.block);
            else if (big)
                releaseAfter = before;
            m_cur.clear();
        }
        if (!m_cur.holds(t) && top->text.load()) {
            QList<ManualLine_>* rows = loadBlockToCache(t);
            // The records are corrected before fillSlot copies them. The call stands left of the
            // `||`, so it runs even when moved is already true.
            moved = adjustInfoWhenBlockChange(t, rows, false) || moved;
            fillSlot(m_cur, t, rows);
        }
        if (releaseAfter >= 0)
            releaseOneBlockCache(releaseAfter);
    }

    if (t <= 0)
        m_prev.clear();
    if (t == m_model->getLastBlockId()) {
        m_next.clear();
    } else if (!m_next.holds(t + 1)) {
        // Decoded here if the preload has not got to it yet, since the rows below the top block
        // may already be visible.
        CoreBlockIndex_* next = m_model->getBlockContent(t + 1, true);
        if (next && next->text.load()) {
            QList<ManualLine_>* rows = loadBlockToCache(t + 1);
            moved = adjustInfoWhenBlockChange(t + 1, rows, false) || moved;
            fillSlot(m_next, t + 1, rows);
            changed = true;
            const int width = viewport()->width();
            if (isVisible() && m_preloadPara->viewWidth.load() != width)
                m_preloadPara->viewWidth = width;
            emit s_preloadMsg(preLoadThread::PRELOAD, t + 2, 0, preLoadThread::NORMAL);
        }
    }

    if (moved) {
        const int maximum = maxScrollValue();
        // Real row counts replaced estimates, so the length of the document in rows changed and
        // the bar has to follow.
        if (maximum > 0 && maximum != verticalScrollBar()->maximum())
            verticalScrollBar()->setRange(0, maximum);
        refreshSlotNumbers();
    }
    if (m_needRepaint || changed || moved) {
        m_needRepaint = false;
        viewport()->update();
    }
    // Decoded texts and row lists stay near the limit on every file.
    releaseCacheWhenLostFocus();
}

void CoreEditView::on_preloadReply(int kind, int block, int result)
{
    if (!m_model || !m_worker)
        return;
    if (kind == preLoadThread::RESCROLL) {
        on_verticalScrollValueChanged(verticalScrollBar()->value());
        return;
    }
    // Rows are taken only for the block right below the current one, and only while that slot is
    // empty: with block 5 on top, a reply for 6 counts. Other replies are ignored, as their rows
    // can be fetched from the cache later.
    if (kind != preLoadThread::ROWS_READY || result != 1 || block != m_cur.block + 1 || m_cur.block < 0
        || m_next.block >= 0)
        return;
    QList<ManualLine_>* rows = m_worker->getBlockLinesFromCache(block);
    // The rows may have been dropped between the worker's reply and this call, so the cache can
    // return null.
    if (rows) {
        adjustInfoWhenBlockChange(block, rows, false);
        fillSlot(m_next, block, rows);
    }
    m_needRepaint = false;
    viewport()->update();
}

int CoreEditView::virsualLineNum2RealLineNum(int row)
{
    if (row < 0)
        return -1;
    for (int i = 0; i < m_blockInfos.size(); ++i) {
        const VirtualBlockLineViewInfo_& info = m_blockInfos.at(i);
        if (row < info.firstRow || row >= info.firstRow + info.rowCount)
            continue;
        QList<ManualLine_>* rows = rowsOf(i);
        if (!rows)
            return -1;
        // The record may have held an estimate. Correcting it can move the row out of this block's
        // range, which is why the index is worked out from the record again and checked.
        if (rows->size() != m_blockInfos.at(i).rowCount || rows->size() != info.rowCount)
            adjustInfoWhenBlockChange(i, rows, false);
        const int index = row - m_blockInfos.at(i).firstRow;
        return index >= 0 && index < rows->size() ? rows->at(index).fileLine : -1;
    }
    return -1;
}

int CoreEditView::realLineNum2virsualLineNum(int line)
{
    int block = 0, rowInBlock = 0;
    return realLineNum2virsualLineNum(line, block, rowInBlock);
}

// Maps a file line to its first display row. The records pick a block, whose rows are then
// searched, so only that block is loaded, and the last one if the line is not found. A line that
// wraps into several rows gives the first of them.
int CoreEditView::realLineNum2virsualLineNum(int line, int& block, int& rowInBlock)
{
    if (line < 0 || m_blockInfos.isEmpty())
        return -1;
    int target = -1;
    for (int i = 0; i < m_blockInfos.size(); ++i) {
        const VirtualBlockLineViewInfo_& info = m_blockInfos.at(i);
        // The line lies before this block but after the counted lines of the one before it, whose
        // count may be too low. That earlier block is searched.
        if (info.firstLine > line) {
            target = qMax(0, i - 1);
            break;
        }
        if (line <= info.firstLine + info.lineCount - 1) {
            target = i;
            break;
        }
    }
    if (target >= 0) {
        QList<ManualLine_>* rows = rowsOf(target);
        if (rows) {
            adjustInfoWhenBlockChange(target, rows, false);
            for (int r = 0; r < rows->size(); ++r)
                if (rows->at(r).fileLine == line) {
                    block = target;
                    rowInBlock = r;
                    return m_blockInfos.at(target).firstRow + r;
                }
        }
    }
    // Past the end: the position after the last row of the last block.
    const int last = m_blockInfos.size() - 1;
    QList<ManualLine_>* rows = rowsOf(last);
    if (rows)
        adjustInfoWhenBlockChange(last, rows, false);
    block = last;
    rowInBlock = rows ? rows->size() : 0;
    // The two results differ here: with 50 rows in the last block, rowInBlock is 50, one past the
    // end, while the returned row is the block's last, its first row plus 49.
    return qMax(0, m_blockInfos.at(last).firstRow + m_blockInfos.at(last).rowCount - 1);
}

bool CoreEditView::cursorGoToPhysicalLine(int line)
{
    if (line < 0 || m_blockInfos.isEmpty())
        return false;
    int block = 0, row = 0;
    realLineNum2virsualLineNum(line, block, row);
    QList<ManualLine_>* rows = rowsOf(block);
    // A line past the end comes back as one past the last row, so the cursor is put on the last
    // real row, or on 0 in a block without rows.
    if (rows && row >= rows->size())
        row = qMax(0, rows->size() - 1);
    m_cursor = {row, 0, block};
    // With the anchor on the cursor no text is selected. The view is not scrolled here.
    m_anchor = m_cursor;
    return true;
}
