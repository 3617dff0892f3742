// Running a comparison of two files or two typed texts on the thread pool,
// taking its result into the panes, and showing files unaligned.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/diffstatuswin.h"
#include "compare/threadfilecmpparameter.h"
#include "files/doctypedata.h"
#include "ui_comparewin.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QThreadPool>
#include <climits>
#include <mutex>
#include <thread>

// What a task shares with its window. The window may go while the task runs:
// it then marks the job abandoned and the task frees what it holds.
struct CompareWin::Job {
    // Guards abandoned and finished, the two fields by which the window and the task settle who
    // frees the record. If abandoned is set first, the task frees it. If finished is set first,
    // the window has it.
    std::mutex lock;
    bool abandoned = false;
    ThreadFileCmpParameter_* finished = nullptr;  // the record, once the task is done with it
    // Shared with the window, so the comparer outlives it when the window goes during a run. The
    // cancel flag is held for the same reason.
    std::shared_ptr<BlockCompare> comparer;
    std::shared_ptr<std::atomic<bool>> cancel;
};

namespace {

// The engine's lines and offsets are 32-bit.
constexpr qint64 kMaxSideBytes = INT_MAX - 1;

} // namespace

// Frees a record with all it owns. The engine goes before the byte buffers because it may have
// been built on them. The buffers come from copyBytes, hence delete[]. Null is accepted, as a
// finished run can come without a record.
void CompareWin::freeRecord(ThreadFileCmpParameter_* record)
{
    if (!record)
        return;
    delete record->engine;
    delete[] record->leftBytes;
    delete[] record->rightBytes;
    delete record;
}

namespace {

// The rows joined as UTF-8, as the panes take them. Rows are whole lines, so
// no character is split between two of them.
QByteArray joinUtf8(const QStringList& rows)
{
    qsizetype units = 0;
    for (const QString& row : rows)
        units += row.size();
    QByteArray out;
    // An eighth is added for characters that need more than one byte: 8000 units reserve 9000
    // bytes. It is only a first guess, since the array grows when needed, but it must fit an int.
    out.reserve(int(qMin<qsizetype>(units + units / 8, INT_MAX)));
    for (const QString& row : rows) {
        const QChar* c = row.constData();
        const int n = row.size();
        int ascii = 0;
        while (ascii < n && c[ascii].unicode() < 0x80)
            ++ascii;
        // A single character outside ASCII sends the whole row through the converter. Other rows
        // can be copied unit by unit, because each character below 0x80 is the same single byte in
        // UTF-8.
        if (ascii < n) {
            out += row.toUtf8();
            continue;
        }
        const int at = out.size();
        out.resize(at + n);
        // The pointer is taken after the resize, which may move the array.
        char* dst = out.data() + at;
        for (int i = 0; i < n; ++i)
            dst[i] = char(c[i].unicode());
    }
    return out;
}

// The caller owns the buffer and must release it with delete[], as freeRecord does. It is one byte
// longer than the text, and that byte is left unset.
unsigned char* copyBytes(const QByteArray& bytes)
{
    auto* buffer = new unsigned char[size_t(bytes.size()) + 1];
    memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    return buffer;
}

} // namespace

bool CompareWin::isTextModeFile(QString path)
{
    return DocTypeData::isTextFile(path);
}

// True when both panes hold text and at least one side has no path. One opened file facing typed
// text therefore counts too.
bool CompareWin::isNeedMemoryCmp() const
{
    if (!ui->leftPath->text().isEmpty() && !ui->rightPath->text().isEmpty())
        return false;
    return ui->leftSrc->length() > 0 && ui->rightSrc->length() > 0;
}

void CompareWin::slot_textChanged()
{
    if (isNeedMemoryCmp())
        slot_doMemoryCmp();
}

// True switches both panes off and false switches them on again.
void CompareWin::setAtEditStatus(bool on)
{
    ui->leftSrc->setEnabled(!on);
    ui->rightSrc->setEnabled(!on);
}

void CompareWin::slot_outCmpMsg(int, QString msg)
{
    ui->statusBar->showMessage(msg);
}

// Warns and returns false only for an existing file over the limit. A path that is not a file
// passes, so callers need their own check for that. The limit of INT_MAX - 1 bytes shows as 2047
// MB, the division rounding down.
bool CompareWin::checkSideSize(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= kMaxSideBytes)
        return true;
    QMessageBox::warning(this, tr("Error"),
                         tr("File %1 is too big to compare: at most %2 MB can be compared.")
                             .arg(path)
                             .arg(kMaxSideBytes / (1024 * 1024)));
    return false;
}

// Decides how the two paths are handled: shown as they are when a path is missing or a file is
// empty, or else compared on the thread pool. The checks come before the busy state is set, so a
// return from one of them leaves the window free for another run.
void CompareWin::slot_doCmp()
{
    const QString left = ui->leftPath->text();
    const QString right = ui->rightPath->text();
    if (left.isEmpty() && right.isEmpty())
        return;
    if (m_isBusy) {
        ui->statusBar->showMessage(tr("Comparison in progress, please wait ..."));
        return;
    }
    if (left.isEmpty() || right.isEmpty()) {
        const int empty = loadFileToDisplay();
        if (isNeedMemoryCmp())
            slot_doMemoryCmp();
        else
            enableSignTextChange(true);
        m_blockCompare->m_result = empty;
        return;
    }

    // Asks about one file at most, the left one when neither looks like text. Any answer but Yes
    // closes the window.
    const QString* notText = !isTextModeFile(left) ? &left : !isTextModeFile(right) ? &right : nullptr;
    if (notText) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Error"),
                             tr("file [%1] maybe not a text file, forse cmpare?(dangerous, may be core)").arg(*notText),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::NoButton);
        if (question.exec() != QMessageBox::Yes) {
            close();
            return;
        }
    }
    if (!QFileInfo(left).isFile())
        return;
    emit receneFilePath(left, right);
    if (!QFileInfo(right).isFile())
        return;
    if (!checkSideSize(left) || !checkSideSize(right))
        return;
    // An empty file has no lines to align, so the files are only shown. The result then holds the
    // number of empty files: 0 bytes on the left and 300 on the right give 1.
    if (QFileInfo(left).size() == 0 || QFileInfo(right).size() == 0) {
        const int empty = (QFileInfo(left).size() == 0) + (QFileInfo(right).size() == 0);
        loadFileToDisplay();
        m_blockCompare->m_result = empty;
        return;
    }

    if (ui->leftSrc->filePath.isEmpty())
        ui->leftSrc->filePath = left;
    if (ui->rightSrc->filePath.isEmpty())
        ui->rightSrc->filePath = right;
    clearStatus();
    // Stays set until endRun. Until then a further request only shows a message.
    m_isBusy = 1;
    disableTextChangeSignal();
    setAtEditStatus(true);
    if (m_isMemoryMode == 1) {
        m_isMemoryMode = 0;
        enableSignTextChange(false);
    }
    startJob(new ThreadFileCmpParameter_(left, right), true);
}

// Compares what is in the panes when at least one side has no path, and only in memory mode. The
// texts are copied out and the panes emptied, to be filled again from the result.
void CompareWin::slot_doMemoryCmp()
{
    if ((!ui->leftPath->text().isEmpty() && !ui->rightPath->text().isEmpty()) || m_isMemoryMode != 1)
        return;
    if (m_isBusy) {
        ui->statusBar->showMessage(tr("Comparison in progress, please wait ..."));
        return;
    }
    const QString leftText = ui->leftSrc->text();
    const QString rightText = ui->rightSrc->text();
    if (leftText.isEmpty() || rightText.isEmpty())
        return;
    // Set after the checks for empty text, so that those returns do not leave the window busy.
    m_isBusy = 1;
    if (m_signTextChangeOn)
        enableSignTextChange(false);
    // Comes before the panes are cleared, so that clearing them is not taken for typing.
    disableTextChangeSignal();
    m_typedCopy[PX_LEFT] = leftText.toUtf8();
    m_typedCopy[PX_RIGHT] = rightText.toUtf8();
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc}) {
        p->setReadOnly(false);
        p->clear();
        p->setEnabled(false);
    }
    auto* record = new ThreadFileCmpParameter_(QString(), QString());
    // The record gets copies of its own, apart from m_typedCopy, since the task may still read
    // them after the window has gone.
    record->leftBytes = copyBytes(m_typedCopy[PX_LEFT]);
    record->leftLength = m_typedCopy[PX_LEFT].size();
    record->rightBytes = copyBytes(m_typedCopy[PX_RIGHT]);
    record->rightLength = m_typedCopy[PX_RIGHT].size();
    m_blockCompare->m_result = 0;
    startJob(record, false);
}

// Starts the work and returns at once; slot_fileCompareFinish takes the result. With fileTask the
// engine reads the two paths, without it the byte buffers of the record. The task holds the job,
// so the lock and the comparer last as long as it runs.
void CompareWin::startJob(ThreadFileCmpParameter_* record, bool fileTask)
{
    m_watcher = new QFutureWatcher<ThreadFileCmpParameter_*>();
    m_isCmpFinished = false;
    // Connected before the future is set, so that a task that finishes quickly is not missed.
    connect(m_watcher, &QFutureWatcherBase::finished, this, &CompareWin::slot_fileCompareFinish);

    auto job = std::make_shared<Job>();
    job->comparer = m_blockCompare;
    job->cancel = m_cancelCmp;
    m_job = job;
    // What the task reads of the window is taken now.
    const int mode = m_cmpMode;
    const CODE_ID leftCode = m_leftCode;
    const CODE_ID rightCode = m_rightCode;
    CompareWin* window = this;
    auto task = [job, window, fileTask, mode, leftCode, rightCode](ThreadFileCmpParameter_* r) {
        auto* engine = fileTask ? new CmpareMode(r->leftPath, r->rightPath)
                                : new CmpareMode(r->leftBytes, r->leftLength, r->rightBytes, r->rightLength);
        if (fileTask) {
            // The window pointer is used only under the lock and while the job is not abandoned,
            // as the window may be gone after that.
            std::lock_guard<std::mutex> guard(job->lock);
            if (!job->abandoned)
                QObject::connect(engine, &CmpareMode::outputMsg, window, &CompareWin::slot_outCmpMsg);
        }
        engine->setCmpMode(mode);
        engine->setCmpTextCode(leftCode, rightCode);
        r->engine = engine;
        engine->work(job->comparer.get());
        // Made here, the texts cost the GUI thread nothing but their insertion.
        QStringList* rows[2] = {nullptr, nullptr};
        engine->getResult(rows[PX_LEFT], rows[PX_RIGHT]);
        if (job->comparer->m_result == 0) {
            // The right text is made on a second thread while this one makes the left. The join
            // must come before the record is handed over, because the thread writes into it and
            // uses local variables by reference.
            std::thread right([&] { r->rightText = joinUtf8(*rows[PX_RIGHT]); });
            r->leftText = joinUtf8(*rows[PX_LEFT]);
            right.join();
        }
        std::lock_guard<std::mutex> guard(job->lock);
        // An abandoned job has nobody to take the record, so it is freed here and the future gets
        // null. Both outcomes are settled under the lock, so the record is freed by one side only.
        if (job->abandoned) {
            freeRecord(r);
            return static_cast<ThreadFileCmpParameter_*>(nullptr);
        }
        job->finished = r;
        return r;
    };
    m_watcher->setFuture(CmpareMode::commitAsyncTask(task, record));
}

void CompareWin::abandonJob()
{
    // The finish slot resets m_job when it takes the result, so a record already taken in is not
    // freed again here.
    if (!m_job)
        return;
    ThreadFileCmpParameter_* left = nullptr;
    {
        // The guard has its own scope because the mutex lives in the job: it must be unlocked
        // before m_job.reset(), which may drop the last reference.
        std::lock_guard<std::mutex> guard(m_job->lock);
        m_job->abandoned = true;
        left = m_job->finished;
    }
    // Done but not taken in: its result is freed away from the GUI thread.
    if (left)
        disposeInBackground([left] { freeRecord(left); });
    // Without its watcher the job can no longer reach slot_fileCompareFinish, even if the task
    // ends later.
    delete m_watcher;
    m_watcher = nullptr;
    m_job.reset();
}

void CompareWin::disposeInBackground(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(std::move(work));
}

void CompareWin::showCodeInBoxes(PX_DIRECTION side)
{
    // The boxes only show the encoding: their handlers would re-read the side.
    const int index = getIndexFromCode(code(side));
    QComboBox* boxes[2] = {side == PX_LEFT ? ui->leftCodeBox : ui->rightCodeBox,
                           side == PX_LEFT ? ui->leftSaveCodeBox : ui->rightSaveCodeBox};
    for (QComboBox* box : boxes) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(index);
    }
}

// Colours the ranges numbered from up to, but not including, to, both held within the list, so a
// caller can work through a long list in slices. Range starts count from base: with base 1000, a
// start of 12 and a length of 3, bytes 1012 to 1014 get the style. Each range sets its own start,
// as there may be unstyled text between two of them.
void CompareWin::styleRanges(QsciDisplayWindow* target, QVector<UnequalCharsPosInfo_>& ranges, long base, int from,
                             int to)
{
    to = qMin(to, ranges.size());
    for (int k = qMax(from, 0); k < to; ++k) {
        const UnequalCharsPosInfo_& range = ranges.at(k);
        target->execute(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(base + range.start), 0);
        target->execute(QsciScintillaBase::SCI_SETSTYLING, static_cast<unsigned long>(range.length),
                        STYLE_UNEQUAL_CHARS);
    }
}

// Takes the record out of the watcher and passes it on: to startFill when the result is zero or
// below, which then has charge of ending the run, or to freeRecord when it is above zero and the
// files are shown unaligned.
void CompareWin::slot_fileCompareFinish()
{
    QFutureWatcher<ThreadFileCmpParameter_*>* watcher = m_watcher;
    ThreadFileCmpParameter_* record = watcher ? watcher->result() : nullptr;
    m_watcher = nullptr;
    m_job.reset();
    if (watcher)
        watcher->deleteLater();
    if (m_blockCompare->m_result <= 0 && record) {
        startFill(record);
        return;
    }
    m_typedCopy[PX_LEFT].clear();
    m_typedCopy[PX_RIGHT].clear();
    if (m_blockCompare->m_result > 0) {
        loadFileToDisplay();
        freeRecord(record);
    }
    endRun(false, false);
}

// Releases the busy state and numbers the rows. With stopped it closes the window instead of
// touching the panes. With numberFromRecords the records must match the rows now shown.
void CompareWin::endRun(bool stopped, bool numberFromRecords)
{
    m_isBusy = 0;
    m_leftSaveCodeChanged = false;
    m_rightSaveCodeChanged = false;
    m_isCmpFinished = true;
    // The orderly stop: the inconsistency was shown, the window closes as a user would close it.
    if (stopped) {
        close();
        return;
    }
    // The window is maximized once, after its first file comparison. If the user makes it smaller
    // later, further runs leave it so.
    if (m_isMemoryMode == 0 && m_isShowMaximized == 0) {
        showMaximized();
        m_isShowMaximized = 1;
    }
    // Fresh records tell the filler rows without a question to each row. The
    // rows off screen are numbered once the equal rows have their markers:
    // numbered rows are rows in place.
    const bool marking = m_equalMarkSide <= PX_RIGHT;
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        if (numberFromRecords)
            pane(side)->refreshTextLine(records(side), !marking);
        else
            pane(side)->refreshTextLine();
        pane(side)->updateLineNumberWidth();
    }
}

// Shows each side's file as it is, without filler rows, and returns how many sides have no path: 2
// with neither, 0 with both. A file that is too big or cannot be read still counts as given.
int CompareWin::loadFileToDisplay()
{
    // Must stop before the panes are cleared, since the rows to be marked disappear with the old
    // text.
    stopMarkingEqualRows();
    disableTextChangeSignal();
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc}) {
        p->setReadOnly(false);
        p->clear();
        p->setEnabled(false);
    }
    // The blocks refer to rows of the old text. With the lists empty, the step buttons report that
    // there is no block.
    m_leftNoEqualBlocks.clear();
    m_rightNoEqualBlocks.clear();
    m_curBlockIndex = -1;
    int empty = 2;
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        const QString path = (side == PX_LEFT ? ui->leftPath : ui->rightPath)->text();
        if (path.isEmpty())
            continue;
        --empty;
        QList<lineFileInfo_> lines;
        int maxLineBytes = 0;
        int characters = 0;
        bool garbled = false;
        // A reference, so the encoding found by the scan stays with the window and is where the
        // next load of this side begins.
        CODE_ID& c = code(side);
        m_decodeFaulty[side] = false;
        if (!checkSideSize(path)) {
            c = CODE_ID(CODE_UNREADABLE);
        } else {
            c = CmpareMode::scanFileOutPut(c, path, lines, maxLineBytes, characters, garbled);
            // Only a negative code from an unreadable file is replaced. Other negative codes stay
            // as the scan gave them.
            if (c < 0 && !QFileInfo(path).isReadable())
                c = CODE_ID(CODE_UNREADABLE);
        }
        QString text;
        text.reserve(characters);
        for (const lineFileInfo_& line : qAsConst(lines)) {
            text += line.text;
            // One bad line is enough to mark the side. The mark was reset above, so it speaks of
            // this load alone.
            m_decodeFaulty[side] |= line.invalid || line.code == CODE_DETECT;
        }
        pane(side)->setText(text);
        // The first line decides the line end for typed text, even if later lines differ. An empty
        // file gives 0.
        pane(side)->setTypedLineEnd(lines.isEmpty() ? 0 : lines.first().lineEnd);
        showCodeInBoxes(side);
    }
    // Both panes come back on, including one without a path, so that text can be typed there.
    ui->leftSrc->setEnabled(true);
    ui->rightSrc->setEnabled(true);
    return empty;
}

void CompareWin::slot_cmpModeChange(int mode, bool blankMatch, int equalRata)
{
    const bool changed = mode != m_cmpMode || blankMatch != m_blankMatch || equalRata != m_equalRate;
    if (!changed)
        return;
    // A re-compare would drop unsaved sides: nothing changes unless the user lets it.
    if (!settleBeforeReread())
        return;
    if (mode != m_cmpMode) {
        m_cmpMode = mode;
        // Mode 0 unchecks both buttons, mode 2 only the strict one and mode 1 only the ignore one.
        // No button is checked here.
        if (mode == 2 || mode == 0)
            m_strictBt->setChecked(false);
        if (mode == 1 || mode == 0)
            m_ignoreBt->setChecked(false);
    }
    if (blankMatch != m_blankMatch || equalRata != m_equalRate) {
        m_blankMatch = blankMatch;
        m_equalRate = equalRata;
        // The comparer is kept from run to run with its own copies of these settings, so they are
        // set in both places before the new run.
        m_blockCompare->m_blankLineMatch = blankMatch;
        m_blockCompare->m_level = equalRata;
    }
    slot_doCmp();
}
