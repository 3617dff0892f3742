/*
 * Runs an operation over a list of files: admit() filters the entries, the makeBackup hook may
 * save a copy, the processFile hook does the work on a Work_Para, and commit() puts a rewritten
 * file in place. The Work_Para is reused for the whole list, so its per-file fields are set anew
 * before each call, while work.result collects text from all files and is finished or discarded
 * after the loop. deleteFrontBack() instead joins two passes per file, the second reading the
 * output of the first. A failed file does not stop the run; a cancel does.
 */
#include "tools/linerun.h"

#include "files/bigfilewriter.h"
#include "tools/filereplacer.h"
#include "tools/textoutput.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The split by text goes on only for a count of separators in this range.
constexpr qint64 kMinSplits = 1;
// Both ends are included: 200 separators are split, 0 or 201 only bring a remark.
constexpr qint64 kMaxSplits = 200;

} // namespace

QString LineRun::tr(const char* text)
{
    return QCoreApplication::translate("LineRun", text);
}

LineRun::LineRun(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

// Tells whether the entry is to be processed and logs the reason if not, except for an unchecked
// one, which is passed over silently.
bool LineRun::admit(const LineRunEntry& entry, bool rewrites)
{
    if (!entry.checked)
        return false;
    if (entry.code == CODE_DETECT) {
        m_hooks.log(tr("skip error encode file %1").arg(entry.path));
        return false;
    }
    const BigFileWriter::Stamp stamp = BigFileWriter::Stamp::ofPath(entry.path);
    if (stamp.valid()) {
        // Device and inode identify the file itself, so a second path or hard link to it is found
        // and the operation is not applied twice. An entry without a valid stamp goes on
        // unchecked.
        const QPair<quint64, quint64> id(quint64(stamp.device), quint64(stamp.inode));
        if (m_seen.contains(id)) {
            m_hooks.log(tr("skip file %1, it is the same file as one processed before .").arg(entry.path));
            return false;
        }
        m_seen.insert(id);
    }
    if (rewrites) {
        const QString refused = FileReplacer::refusal(entry.path);
        if (!refused.isEmpty()) {
            m_hooks.log(tr("error: cannot write File '%1' ").arg(entry.path) + refused);
            return false;
        }
    }
    return true;
}

bool LineRun::commit(Work_Para& work, const QString& listed)
{
    QString reason;
    // Moved out of work, so the output is gone from it whether finish() succeeds or not, and
    // nothing is carried to the next file.
    std::unique_ptr<TextOutput> output = std::move(work.output);
    if (output && output->finish(&reason))
        return true;
    m_hooks.log(tr("error: cannot write File '%1' ").arg(listed) + reason);
    return false;
}

void LineRun::processAll(Work_Para& work, int operation, const QVector<LineRunEntry>& entries, bool backups,
                         int& runCount)
{
    m_seen.clear();
    m_cancelled = false;
    const bool rewrites = rewritesListedFile(operation);
    int processed = 0;
    int skipped = 0;
    for (const LineRunEntry& entry : entries) {
        if (!admit(entry, rewrites)) {
            ++skipped;
            continue;
        }
        if (backups && rewrites && !m_hooks.makeBackup(entry.path)) {
            ++skipped;
            // makeBackup() returns false both for a failure and for a cancel; the poll tells them
            // apart. Without a backup the file is left alone.
            if (m_hooks.poll()) {
                m_cancelled = true;
                break;
            }
            continue;
        }

        work.sourcePath = entry.path;
        work.firstWrite = true;
        work.partNumber = 1;
        switch (operation) {
        case LINE_MERGE:
            work.merge.firstPiece = true;
            work.merge.fileName = QFileInfo(entry.path).fileName();
            break;
        case LINE_ADD_LINE:
            work.addLine.nextNumber = work.addLine.startNumber;
            break;
        case LINE_SPLIT_LINES:
            // The 0 for an empty list is never compared, because the part number 1 is already
            // above the list size.
            work.splitLines.nextSplit = work.splitLines.lines.isEmpty() ? 0 : work.splitLines.lines.first();
            break;
        case LINE_SPLIT_PARTS:
            // Whole-number division: 1000 bytes in 3 parts give 333. parts must not be zero. A
            // file with fewer bytes than parts gives 0, and then each line ends a part.
            work.splitParts.bytesPerPart = QFileInfo(entry.path).size() / work.splitParts.parts;
            break;
        case LINE_SPLIT_TEXT:
            work.splitText.count = 0;
            work.splitText.secondPass = false;
            break;
        default:
            break;
        }
        // Marks the end of the text from earlier files, so that the rollback below takes back only
        // what this file added.
        if (work.result)
            work.result->checkpoint();

        const qint64 result = m_hooks.processFile(work);
        if (result < 0) {
            work.output.reset();
            if (work.result)
                work.result->rollback();
        } else if (rewrites) {
            commit(work, entry.path);
        }

        if (operation == LINE_SPLIT_TEXT && result >= 0) {
            // The first pass left its count in splitText.count and made no parts, so refusing here
            // leaves nothing to clean up.
            if (work.splitText.count < kMinSplits || work.splitText.count > kMaxSplits) {
                m_hooks.remark(entry.path, tr("Splitting files too many or too few, do not proceed ."));
            } else {
                work.splitText.secondPass = true;
                work.partNumber = 1;
                m_hooks.processFile(work);
            }
        }

        // Failed files count as processed too; only those turned away before processing count as
        // skipped.
        ++processed;
        m_hooks.log(tr("finished %1, skip %2, total %3. cmd index %4 ...\n")
                        .arg(processed)
                        .arg(skipped)
                        .arg(entries.size())
                        .arg(runCount));
        ++runCount;
        if (m_hooks.poll()) {
            m_cancelled = true;
            break;
        }
    }
    if (!m_cancelled)
        m_hooks.log(tr("all task finished ... "));

    if (work.result) {
        // Taking the result out of work makes the next run create its own.
        std::unique_ptr<TextOutput> result = std::move(work.result);
        // A cancelled merge or extraction leaves no result behind.
        if (m_cancelled) {
            result->discard();
        } else {
            QString reason;
            if (result->finish(&reason))
                m_hooks.log(tr("The output result file is %s .").replace("%s", QFileInfo(result->path()).absoluteFilePath()));
            else
                m_hooks.log(tr("error: cannot write File '%1' ").arg(result->path()) + reason);
        }
    }
    if (m_cancelled)
        m_hooks.log(tr("user cancel task ... "));
}

// back has to arrive with its mode set to LINE_BACK_PASS, since nothing here sets it and process()
// would otherwise read the source again.
void LineRun::deleteFrontBack(Work_Para& front, Work_Para& back, const QVector<LineRunEntry>& entries, bool backups)
{
    m_seen.clear();
    m_cancelled = false;
    for (const LineRunEntry& entry : entries) {
        if (!admit(entry, true))
            continue;
        if (backups && !m_hooks.makeBackup(entry.path)) {
            if (m_hooks.poll()) {
                m_cancelled = true;
                break;
            }
            continue;
        }
        front.sourcePath = entry.path;
        front.firstWrite = true;
        const qint64 lines = m_hooks.processFile(front);
        if (lines < 0) {
            // lines counts all lines handed over, including the front ones. With 3 lines and
            // frontCount 3 nothing is left for a back pass, so the front output is already the
            // result.
            front.output.reset();
        } else if (back.frontBack.backCount == 0 || lines - front.frontBack.frontCount <= 0) {
            if (commit(front, entry.path))
                m_hooks.log(tr("The output result file is %s .").replace("%s", entry.path));
        } else {
            back.sourcePath = entry.path;
            // The front output has been flushed but not finished, so its file is complete and can
            // be read while the listed file is still unchanged. front.output must stay alive until
            // the back pass is over.
            back.outputPath = front.output->writtenPath();
            // With 10 lines and frontCount 3, the back pass is told that 7 lines are left.
            back.frontBack.linesLeft = lines - front.frontBack.frontCount;
            back.firstWrite = true;
            const qint64 kept = m_hooks.processFile(back);
            // Only the back output replaces the listed file. If either pass fails, both outputs
            // are dropped and the file keeps its content.
            if (kept >= 0 && commit(back, entry.path))
                m_hooks.log(tr("The output result file is %s .").replace("%s", entry.path));
            back.output.reset();
            front.output.reset();
        }
        // Cancel stops the run at once: the files after this one are not read.
        if (m_hooks.poll()) {
            m_cancelled = true;
            m_hooks.log(tr("user cancel task ... "));
            break;
        }
    }
}
