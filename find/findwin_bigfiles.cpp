// Find next, previous, count and find all in the views that show a huge file
// one block at a time: the block page view of a big file (its blocks turned
// by the main window) and the super-big window (its pages turned by itself),
// the line scan of the super-big window, and the search of a big file opened
// behind the scenes for find in folders.
#include "app/vlxhost.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/superbigtextedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filemanager.h"
#include "files/textblockcachefilemgr.h"
#include "files/textfilerwmgr.h"
#include "find/filehits.h"
#include "find/findwin_p.h"
#include "find/hittext.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

namespace {

using Sci = QsciScintillaBase;

// Upper limit for a find all whose result goes to a file. It applies once the user has picked that
// file; until then max_fount_times decides.
constexpr int kHardStop = 500000;
// Super-big hits show this many bytes each side, whatever the options.
constexpr int kSuperBigWindow = 1000;

// The progress windows of these walks follow at most every 50 ms: each
// showing processes events, which paints the block just turned.

// Word wrap off while blocks are turned, back on afterwards.
class WrapOff {
public:
    explicit WrapOff(QsciScintilla* editor)
        : m_editor(editor)
        , m_mode(editor->wrapMode())
    {
        if (m_mode != QsciScintilla::WrapNone)
            m_editor->setWrapMode(QsciScintilla::WrapNone);
    }
    ~WrapOff()
    {
        // The editor is held by a QPointer because events run while the progress window is shown,
        // and the editor may be destroyed before this object. The exact former wrap mode is
        // restored, not just some wrapping.
        if (m_mode != QsciScintilla::WrapNone && m_editor)
            m_editor->setWrapMode(m_mode);
    }

private:
    QPointer<QsciScintilla> m_editor;
    QsciScintilla::WrapMode m_mode;
};

// Takes the read lock just for the size. The indexing thread can add blocks right afterwards, so
// the result is a snapshot and showBlock asks again on each try.
int blockCount(BigTextEditFileMgr* record)
{
    BlockReadLocker locker(record->rwLock);
    return record->blocks.size();
}

// Shows the block: turned in the page view (its slider follows), or only
// shown in the editor when there is no view. The indexing thread may hold
// the lock for a moment, which only delays the turn. False outside the blocks
// and for a block the file was cut short before.
bool showBlock(VlxHost* window, BigTextRwEdit* view, ScintillaEditView* editor, BigTextEditFileMgr* record, int block,
               bool findMap, bool quiet)
{
    for (;;) {
        if (block < 0 || block >= blockCount(record))
            return false;
        const bool shown = view ? window->changeBigTextBlock(view, block, findMap)
                                : window->showBigTextFile(editor, record, block, false, quiet);
        // With a view, a refused turn is final. Without one, the loop goes on unless the block is
        // lost on disk, and success is judged by curBlockIndex having reached the wanted block.
        if (!shown && (view || record->lostOnDisk(block)))
            return false;
        if (record->curBlockIndex == block)
            return true;
        QThread::yieldCurrentThread();
    }
}

BigTextEditFileMgr* recordOf(BigTextRwEdit* view, bool findMap)
{
    return FileManager::getInstance()->getBigFileEditMgr(getFilePathProperty(view), findMap);
}

// Gives the line number at which the block starts in the file, which callers add to a line number
// inside the block. An index outside the blocks gives 0.
int blockFirstLine(BigTextEditFileMgr* record, int block)
{
    BlockReadLocker locker(record->rwLock);
    return block >= 0 && block < record->blocks.size() ? int(record->blocks.at(block).lineNumStart) : 0;
}

} // namespace

// The dot matches line ends only when the caller permits it and the user's option is on; passing
// false overrules the option.
int FindWin::bigFileFlags(bool dotMatchesNewline) const
{
    return buildSearchFlags(m_re, m_cs, m_wo, FIND_NEXT_TYPE_FIND, false, false, dotMatchesNewline && m_dotMatchNewLine);
}

// Searches the shown block from position, then turns block after block in the walk's direction
// until a hit, the end of the range, a failure, a refusal or a cancel. On PAGE_FOUND, position
// refers to the block now shown, so callers must read it against that block.
FindWin::PageOutcome FindWin::walkBlocks(ScintillaEditView* editor, const BlockWalk& walk, qint64& position)
{
    int block = walk.block;
    QString text = walk.text;
    std::unique_ptr<SearchProgress> bar;
    for (;;) {
        const int r = walk.backward ? findPrevInCurBlockEdit(editor, position, text, walk.flags, walk.scroll)
                                    : findInCurBlockEdit(editor, position, text, walk.flags, walk.scroll);
        if (r == 0 || r == -2)
            return PAGE_FOUND;
        // The helpers give the component's failure back in the position.
        if (position < -1) {
            reportSearchFailure(position);
            return PAGE_FAILED;
        }
        // Created only after the first block had no hit, so a find that succeeds at once shows no
        // window. Searching backward from block 3 counts 3 steps; forward from 3 with last 9
        // counts 7.
        if (!bar) {
            const int steps = walk.backward ? block : walk.last - block + 1;
            bar.reset(new SearchProgress(this, tr("found in total %1 block, please wait ...").arg(steps), steps));
        }
        // Counts the blocks finished, whichever way the walk goes: starting at block 5, the first
        // pass gives 1, and after block 3 on the way back it gives 3.
        bar->advance(std::abs(block - walk.block) + 1, 1);
        if (bar->isCancel()) {
            showStatus(tr("found in big file canceled ..."), 5000);
            return PAGE_CANCELLED;
        }
        block += walk.backward ? -1 : 1;
        if (block < walk.first || block > walk.last) {
            showStatus(tr("no more find text '%1'").arg(walk.text), 5000, true);
            // The next find starts afresh.
            m_paramsChanged = true;
            return PAGE_END;
        }
        if (!walk.turn(block)) {
            showStatus(tr("The search stopped: block %1 could not be shown.").arg(block), 5000, true);
            return PAGE_REFUSED;
        }
        // A new block is entered from the edge facing the old one: its start going forward, its
        // end going backward. The length is read after the turn because it belongs to the new
        // block's text.
        position = walk.backward ? editor->execute(Sci::SCI_GETLENGTH) : 0;
    }
}

// Shared by next and previous for page views with blockCacheMode 0; other views are left alone.
// The walk starts at the block the view shows and stays inside the view's range.
void FindWin::findInBlockView(BigTextRwEdit* view, bool backward)
{
    auto* window = VlxHost::of(m_pMainPad);
    if (!view || view->blockCacheMode != 0 || !window)
        return;
    ScintillaEditView* editor = view->getTextEdit();
    BlockWalk walk;
    walk.backward = backward;
    walk.text = m_expr;
    walk.flags = bigFileFlags(true);
    walk.block = view->getCurValue();
    view->getRange(walk.first, walk.last);
    BigTextEditFileMgr* record = recordOf(view, false);
    if (!record)
        return;
    walk.turn = [&](int block) { return showBlock(window, view, nullptr, record, block, false, false); };
    // With the last hit selected from start to end, the anchor is its start and the current
    // position its end. Starting there keeps both directions from finding the same hit again.
    qint64 position = editor->execute(backward ? Sci::SCI_GETANCHOR : Sci::SCI_GETCURRENTPOS);
    const WrapOff wrap(editor);
    if (walkBlocks(editor, walk, position) != PAGE_FOUND)
        return;
    const long at = editor->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    showStatus(tr("found '%1' at line num %2").arg(m_expr).arg(at + blockFirstLine(record, record->curBlockIndex) + 1),
               0);
}

void FindWin::findNextInBigFile(BigTextRwEdit* view)
{
    findInBlockView(view, false);
}

void FindWin::findPrevInBigFile(BigTextRwEdit* view)
{
    findInBlockView(view, true);
}

// Searches for the text passed in rather than the dialog's expression, without scrolling and
// without letting the dot match line ends.
void FindWin::findPrevInTextBlockCacheFile(BigTextRwEdit* view, QString text)
{
    auto* window = VlxHost::of(m_pMainPad);
    if (!view || !window)
        return;
    ScintillaEditView* editor = view->getTextEdit();
    BlockWalk walk;
    walk.backward = true;
    walk.text = text;
    walk.flags = bigFileFlags(false);
    walk.scroll = false;
    walk.block = view->getCurValue();
    view->getRange(walk.first, walk.last);
    // Such a page view is no record of the block map: its blocks are turned as the main window turns them.
    walk.turn = [&](int block) { return window->changeBigTextBlock(view, block, false); };
    qint64 position = editor->execute(Sci::SCI_GETANCHOR);
    if (walkBlocks(editor, walk, position) != PAGE_FOUND)
        return;
    // Fetched after the walk, as only the line number in the message needs it. When there is no
    // record or its index is out of range, the hit stays selected and the message is skipped.
    TextBlockCacheFileMgr* record = FileManager::getInstance()->getTextBlockCacheFileMgr(getFilePathProperty(view));
    if (!record || record->curBlockIndex < 0 || record->curBlockIndex >= record->blocks.size())
        return;
    const long at = editor->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    showStatus(tr("found '%1' at line num %2").arg(text).arg(at + record->blocks.at(record->curBlockIndex)->lineNumStart + 1),
               0);
}

// The window turns its own pages, so no block record is involved. The position in the message is
// the one inside the page, not an offset in the file.
void FindWin::findInSuperBigWindow(SuperBigTextEdit* window, bool backward)
{
    if (!window)
        return;
    ScintillaEditView* editor = window->getEditor();
    BlockWalk walk;
    walk.backward = backward;
    walk.text = m_expr;
    walk.flags = bigFileFlags(true);
    walk.block = window->getCurBlockId();
    window->getRange(walk.first, walk.last);
    walk.turn = [window](int block) { return window->changeToTextBlock(block); };
    qint64 position = editor->execute(backward ? Sci::SCI_GETANCHOR : Sci::SCI_GETCURRENTPOS);
    if (walkBlocks(editor, walk, position) == PAGE_FOUND)
        showStatus(tr("found '%1' at curretn pos %2").arg(m_expr).arg(position), 0);
}

void FindWin::findNextInSuperBigFile(SuperBigTextEdit* window)
{
    findInSuperBigWindow(window, false);
}

void FindWin::findPrevInSuperBigFile(SuperBigTextEdit* window)
{
    findInSuperBigWindow(window, true);
}

// Returns the number of hits in the text now shown, or the component's error code below -1, which
// callers must test before adding it to a total. With an empty hit function it only counts.
int FindWin::searchShownBlock(ScintillaEditView* editor, int flags, const QString& text, const HitSink& hit)
{
    editor->execute(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    QByteArray bytes = text.toUtf8();
    const long length = editor->execute(Sci::SCI_GETLENGTH);
    int hits = 0;
    for (long from = 0;;) {
        const long r = editor->searchInTarget(bytes, static_cast<unsigned long>(from), static_cast<unsigned long>(length));
        if (r < -1)
            return int(r);
        const long t = r < 0 ? -1 : editor->execute(Sci::SCI_GETTARGETEND);
        if (r < 0 || t > length)
            break;
        const long line = editor->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(r));
        const int lineLength = int(editor->execute(Sci::SCI_LINELENGTH, static_cast<unsigned long>(line)));
        // A match on an empty line (only the empty one at the end) is left out.
        if (lineLength >= 1) {
            ++hits;
            if (hit) {
                FindRecord record;
                record.lineNum = int(line);
                // Line and positions are relative to the shown block. They mean something only
                // together with a block number, which the callers' hit functions put into the
                // record.
                record.matchStart = int(r);
                record.matchEnd = int(t);
                hit(record, lineLength);
            }
        }
        // A match ending exactly at the end leaves nothing to search. In ten bytes with matches at
        // 0 to 5 and 5 to 10, the second one ends the loop with 2 hits.
        if (t == length)
            break;
        from = t;
    }
    return hits;
}

// Returns false when the search must stop. Below the limit nothing is asked; the variables chosen
// and outputPath carry the user's decision from one block to the next, so the caller keeps them
// for the whole search.
bool FindWin::askAboutManyHits(int total, const QString& path, bool& chosen, QString& outputPath)
{
    if (!chosen && total > max_fount_times) {
        const int answer = questionExeedMaxFoundTimes(total);
        if (answer == 1)
            return false;
        if (answer == 0) {
            // The result file is suggested next to the searched one. baseName ends at the first
            // dot, so server.log.txt gives server-result.txt.
            const QFileInfo info(path);
            outputPath = QFileDialog::getSaveFileName(
                this, tr("Save Result To File ..."),
                QStringLiteral("%1/%2-result.txt").arg(info.absolutePath(), info.baseName()),
                tr("Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file(*.cpp);;All types(*.*)"));
            if (outputPath.isEmpty())
                return false;
            // From now on the question is not asked again and the search may go on up to
            // kHardStop. An empty path, from a closed file dialog, has already ended the search
            // above.
            chosen = true;
        }
    } else if (chosen && total > kHardStop) {
        QMessageBox::warning(this, tr("Abort"), tr("The result exceeds %1, no further search will be conducted.").arg(kHardStop));
        return false;
    }
    return true;
}

// For each block, show brings the text into the editor before it is searched. An empty complete
// function means counting: no records are stored, and the questions about too many hits are not
// asked.
FindWin::BlockFindAll FindWin::findAllInBlocks(ScintillaEditView* editor, FindRecords* set, int first, int last,
                                               const std::function<int(int block)>& show, const HitSink& complete)
{
    BlockFindAll outcome;
    const int flags = bigFileFlags(true);
    bool chosen = false;
    SearchProgress bar(this, tr("big file %1 in finding , please wait ... ").arg(set->filePath), last);
    for (int block = first; block <= last; ++block) {
        const int shown = show(block);
        // Zero ends the search normally, as when the file has fewer blocks than the range says. A
        // negative value means the block could not be shown, which marks the outcome as
        // incomplete.
        if (shown <= 0) {
            outcome.incomplete = shown < 0;
            break;
        }
        const int hits = searchShownBlock(editor, flags, m_expr, [&](FindRecord& r, int lineLength) {
            if (!complete)
                return;
            // The block number is set before complete runs, and complete runs before the append,
            // so the set receives a finished record. The line text must be gathered now, while
            // this block is still in the editor.
            r.blockId = block;
            complete(r, lineLength);
            set->records.append(r);
        });
        if (hits < 0) {
            outcome.failed = reportSearchFailure(hits);
            break;
        }
        outcome.total += hits;
        if (hits > 0)
            bar.info(tr("%1 result found !").arg(outcome.total));
        bar.advance(block - first + 1, 1);
        if (bar.isCancel())
            break;
        // Asked after a whole block, so the total can pass the limit by the hits of that block.
        // Records found so far stay in the set when the answer ends the search.
        if (complete && !askAboutManyHits(outcome.total, set->filePath, chosen, outcome.outputPath))
            break;
    }
    return outcome;
}

// Mode 1 lists the hits in the results; other modes just count them.
void FindWin::findAllInBigFile(int mode, QWidget* blockView)
{
    auto* view = qobject_cast<BigTextRwEdit*>(blockView);
    if (!view)
        return;
    BigTextEditFileMgr* record = recordOf(view, false);
    if (!record)
        return;
    bool stillLoading = false;
    {
        // The state is copied inside this small scope so that the lock is released before
        // blockCount takes it again and before the status message is shown.
        BlockReadLocker locker(record->rwLock);
        stillLoading = record->loadState.load() == BIG_LOAD_RUNNING;
    }
    if (stillLoading) {
        // While indexing runs, the view's range is set to the blocks known at this moment. With 12
        // blocks so far, the search covers 0 to 11.
        view->setRange(0, blockCount(record) - 1);
        showStatus(tr("The file is still loading, and the query results may be incomplete !"), 8000);
    }
    int first = 0;
    int last = 0;
    view->getRange(first, last);
    if (ui->findComboBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    updateParameterFromUI();
    QString boxText = ui->findComboBox->currentText();
    addFindHistory(boxText);
    auto* window = VlxHost::of(m_pMainPad);
    if (!window)
        return;
    FindResults results = newFindResults(getFilePathProperty(view),
                                         view->blockCacheMode ? FIND_FILE_MODE_BLOCK_CACHE : FIND_FILE_MODE_BIG_BLOCKS);
    FindRecords* set = results->first();
    ScintillaEditView* editor = view->getTextEdit();
    BlockFindAll outcome;
    {
        // Wrapping is restored at the end of this scope, before the results are handed over and
        // the line numbers are drawn.
        const WrapOff wrap(editor);
        outcome = findAllInBlocks(
            editor, set, first, last,
            [&](int block) {
                // Quietly but for the file's last block.
                const int count = blockCount(record);
                if (block >= count)
                    return 0;
                // No view is passed, so the blocks change in the editor without moving the slider.
                return showBlock(window, nullptr, editor, record, block, false, block != count - 1) ? 1 : -1;
            },
            mode == 1 ? HitSink([&](FindRecord& r, int lineLength) { collectLargeLineRecord(editor, r, lineLength, -1); })
                      : HitSink());
    }
    const bool written = mode == 1 && handOverResults(results.get(), outcome.total, outcome.outputPath);
    const int shown = record->curBlockIndex;
    // The search may end on another block than it began with. The line number margin is therefore
    // set again from the block the record now names.
    editor->showBigTextRoLineNum(record, shown);
    editor->setBigTextBlockStartLine(unsigned(blockFirstLine(record, shown)));
    editor->updateLineNumberWidth(0);
    if (!outcome.failed && !written)
        showFindAllOutcome(outcome);
}

void FindWin::findInSuperBigFile(int mode, QWidget* target)
{
    auto* window = qobject_cast<SuperBigTextEdit*>(target);
    if (!window)
        return;
    if (ui->findComboBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    int first = 0;
    int last = 0;
    window->getRange(first, last);
    updateParameterFromUI();
    QString boxText = ui->findComboBox->currentText();
    addFindHistory(boxText);
    TextFileRwMgr* record = FileManager::getInstance()->getBigFileRwMgr(getFilePathProperty(window));
    if (!record)
        return;
    FindResults results = newFindResults(getFilePathProperty(window), FIND_FILE_MODE_SUPER_BIG);
    ScintillaEditView* editor = window->getEditor();
    const bool wrapped = window->getWrapMode();
    if (wrapped)
        window->setWrapMode(false);
    // Links the two functions below: the first sets it for the page just turned, the second reads
    // it for each hit on that page.
    int firstLine = -1;
    const BlockFindAll outcome = findAllInBlocks(
        editor, results->first(), first, last,
        [&](int block) {
            if (!window->changeToTextBlock(block))
                return -1;
            // The offset less the size of the page's content gives where the page begins: with
            // fileOffset 3000 and contentRealSize 1000, the line is asked for position 2000.
            firstLine = editor->getLineNumBySuperFilePos(record->fileOffset - record->contentRealSize);
            return 1;
        },
        mode == 1 ? HitSink([&](FindRecord& r, int) {
            fillHitLine(r, editor->execute(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(r.lineNum)),
                        editor->execute(Sci::SCI_LINELENGTH, static_cast<unsigned long>(r.lineNum)), kSuperBigWindow,
                        false, s_partialLength, [editor](long start, long end) { return editor->rawBytes(start, end); });
            // Lines of a page whose first line is not known yet count from the page.
            if (firstLine > 0)
                r.lineNum += firstLine - 1;
        })
                  : HitSink());
    if (wrapped)
        window->setWrapMode(true);
    const bool written = mode == 1 && handOverResults(results.get(), outcome.total, outcome.outputPath);
    if (!outcome.failed && !written)
        showFindAllOutcome(outcome);
}

void FindWin::showFindAllOutcome(const BlockFindAll& outcome)
{
    if (outcome.incomplete)
        showStatus(tr("find stopped at a page that could not be shown, total %1 found so far, the result is "
                      "incomplete !")
                       .arg(outcome.total),
                   0);
    else
        showStatus(tr("find finished, total %1 found!").arg(outcome.total), 0);
}

// Turns through all pages in the range and returns whether the last one was reached. Outside
// super-big mode there is nothing to scan, which counts as success; a missing window gives false.
bool FindWin::scanGetLinenumInSuperBigFile()
{
    if (!m_isInSuperBigMode)
        return true;
    auto* window = qobject_cast<SuperBigTextEdit*>(m_bindSuperBigWin.data());
    if (!window)
        return false;
    int first = 0;
    int last = 0;
    window->getRange(first, last);
    const QString path = getFilePathProperty(window);
    SearchProgress bar(window, tr("big file %1 in scan line num , please wait ... ").arg(path), last);
    const bool wrapped = window->getWrapMode();
    if (wrapped)
        window->setWrapMode(false);
    bool reached = true;
    for (int block = first; block <= last; ++block) {
        if (!window->changeToTextBlock(block)) {
            reached = false;
            break;
        }
        bar.advance(block - first + 1, 1);
        if (bar.isCancel()) {
            // The page was already turned when the cancel is noticed, so cancelling on the last
            // one still counts as a complete scan.
            reached = block == last;
            break;
        }
    }
    bar.info(tr("big file %1 in scan line num finish ... ").arg(path));
    if (wrapped)
        window->setWrapMode(true);
    return reached;
}

// Returns -1 when no search could start, otherwise one of the FILE_ results. Hits are added to
// hitCount, not stored in it, so a caller can sum over several files.
int FindWin::findInBigFileAtBack(BigTextRwEdit* view, QVector<FindRecords*>* results, int& hitCount)
{
    int first = 0;
    int last = 0;
    view->getRange(first, last);
    if (ui->dirFindWhat->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return -1;
    }
    auto* window = VlxHost::of(m_pMainPad);
    if (!window)
        return -1;
    auto set = std::make_unique<FindRecords>();
    set->filePath = getFilePathProperty(view);
    set->findText = m_expr;
    set->fileMode = view->blockCacheMode ? FIND_FILE_MODE_BLOCK_CACHE : FIND_FILE_MODE_BIG_BLOCKS;
    BigTextEditFileMgr* record = recordOf(view, true);
    if (!record)
        return -1;
    ScintillaEditView* editor = view->getTextEdit();
    // Here the dot does not match line ends, whatever the option says, unlike in the find all of
    // an open big file.
    const int flags = bigFileFlags(false);
    int sum = 0;
    int result = FILE_NO_HIT;
    SearchProgress bar(this, tr("big file %1 in finding , please wait ... ").arg(set->filePath), last);
    for (int block = first; block <= last; ++block) {
        if (!showBlock(window, view, nullptr, record, block, true, false))
            break;
        const int hits = searchShownBlock(editor, flags, m_expr, [&](FindRecord& r, int lineLength) {
            r.blockId = block;
            collectLargeLineRecord(editor, r, lineLength, -1);
            set->records.append(r);
        });
        if (hits < 0) {
            result = FILE_SEARCH_FAILED;
            break;
        }
        sum += hits;
        if (hits > 0)
            bar.info(tr("%1 result found !").arg(sum));
        bar.advance(block - first + 1, 1);
        if (bar.isCancel()) {
            result = FILE_CANCELLED;
            break;
        }
        // Too many hits end the search without a question. The result is left as it is, so the
        // file is still reported with FILE_HITS.
        if (sum > max_fount_times) {
            bar.info(tr("We have found %1 locations, but there are too many results. We will no longer continue "
                        "searching.")
                         .arg(sum));
            break;
        }
    }
    hitCount += sum;
    if (set->records.isEmpty())
        return result;
    // The list takes over the set, whose deletion is then up to the list's owner. On the earlier
    // returns the unique_ptr deletes it.
    results->append(set.release());
    // A failure or cancel is reported even when there are hits, but those hits are already in the
    // list and in the count.
    return result == FILE_NO_HIT ? FILE_HITS : result;
}
