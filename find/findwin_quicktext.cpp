// Find, count, find all and replace in a quick-text view: the searches of
// the blocks (QuickTextSearch) shown through the view's selection and caret,
// with the progress window, the hit-count question and the messages of the
// find window.
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "bigfile/undostack.h"
#include "editor/docproperties.h"
#include "find/findwin_p.h"
#include "find/quicktextsearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

namespace {

// Progress windows come from these many blocks on.
constexpr int kNextProgressBlocks = 31;
// Compared with the number of the caret's block, which is also the count of blocks before it: from
// block 16 there are 16 more to walk back through.
constexpr int kPrevProgressBlock = 16;
constexpr int kCountProgressBlocks = 16;
constexpr int kFindAllProgressBlocks = 6;
constexpr int kReplaceAllProgressBlocks = 4;
// Counted in hits. The running total is considered for the log at 100, 200 and so on.
constexpr int kLogEvery = 100;
// The largest file replace all works on.
constexpr qint64 kReplaceAllLimit = 2147483648LL;

// The block's text in the model, loaded and kept there, for an edit through
// the undo commands; waits while the preload thread holds the lock.
QString* modelText(CoreEditMode* model, int block)
{
    for (;;) {
        // Fetched anew on each turn, since loading may have filled the record meanwhile. The text
        // stays the model's: callers read through the pointer and make their edits with undo
        // commands.
        CoreBlockIndex_* record = model->getBlockContent(block, false);
        if (!record)
            return nullptr;
        if (QString* text = record->text.load())
            return text;
        // Past the end, or a block the file no longer holds.
        const int loaded = model->loadOneBlockContens(block, true);
        // Both 0 and -1 lead to another look at the record, and another result gives up with null.
        if (loaded != 0 && loaded != -1)
            return nullptr;
        QThread::yieldCurrentThread();
    }
}

bool anyNegative(const CharPostion_& p)
{
    return p.row < 0 || p.column < 0 || p.block < 0;
}

} // namespace

// Puts a pattern error into a message box, so that a search can simply stop on false.
bool FindWin::quickPattern(const QuickTextSearch& search)
{
    if (search.isValid())
        return true;
    QMessageBox::warning(this, tr("RegularExpression Error"),
                         tr("%1 at %2").arg(search.errorString()).arg(search.errorOffset()));
    return false;
}

void FindWin::showQuickHit(CoreEditView* view, const QuickHit& hit, bool atEnd)
{
    const Range_ range = view->cmpRangeInBlock(hit.block, hit.start, hit.length);
    // An empty range has nothing to show, so the selection and the caret stay where they are.
    if (range.startRow == range.endRow && range.startColumn == range.endColumn && range.startBlock == range.endBlock)
        return;
    view->setSelRange(range);
    // The caret goes to the side from which the next step has to continue. For a hit of 4
    // characters at offset 10 that is 14 after a forward search and 10 after a backward one.
    view->setCursorCharPos(atEnd ? CharPostion_{range.endRow, range.endColumn, range.endBlock}
                                 : CharPostion_{range.startRow, range.startColumn, range.startBlock},
                           false);
    view->centerCurrentLineInVirsualArea();
}

// The returned function refers to the caller's bar, so bar must outlive the search. If no window
// is wanted, bar stays null and the search cannot be cancelled through this function.
QuickTextSearch::Step FindWin::walkProgress(std::unique_ptr<SearchProgress>& bar, int steps, bool wanted, int start)
{
    return [this, &bar, steps, wanted, start](int reached) {
        // Made at the first change of block, which is no step yet.
        if (!bar) {
            if (wanted)
                bar.reset(new SearchProgress(this, tr("Now start finding, please wait ..."), steps));
            return true;
        }
        // The distance from the start serves both directions: from block 20 back to 17 is 3 steps,
        // from 5 on to 9 is 4.
        bar->advance(std::abs(reached - start), 1);
        return !bar->isCancel();
    };
}

// Searches from the caret to the end of the document with m_expr, m_re and m_cs as they stand.
// Whole word and wrap are not passed on, so a miss ends with a message instead of a second pass
// from the top.
void FindWin::findNextInQuickSelfFile(CoreEditView* view)
{
    if (!view)
        return;
    int block = view->anchorPosition().block;
    if (anyNegative(view->anchorPosition())) {
        view->setCursorCharPos({0, 0, 0}, true);
        block = 0;
    }
    // Read after the caret may have been moved to the start, so that offset belongs to the new
    // place.
    const int offset = view->getCursorAbsolutePosition(false);
    if (m_expr.isEmpty())
        return;
    const QuickTextSearch search(view->getModel(), m_expr, m_re, m_cs);
    if (!quickPattern(search))
        return;
    // Counts the starting block too: with 40 blocks and the caret in block 9, 31 are left, just
    // enough for a progress window.
    const int steps = view->blockNum() - block;
    if (steps <= 0)
        return;
    std::unique_ptr<SearchProgress> bar;
    QuickHit hit;
    const QuickTextSearch::Outcome outcome =
        search.findNext(block, offset, hit, walkProgress(bar, steps, steps >= kNextProgressBlocks, block));
    // Closes the progress window before the hit or a message is shown.
    bar.reset();
    if (outcome == QuickTextSearch::FOUND)
        showQuickHit(view, hit, true);
    else if (outcome == QuickTextSearch::NOT_FOUND)
        showStatus(tr("no more find text '%1'").arg(m_expr), 5000);
    else if (!m_re)
        showStatus(tr("found in big file canceled ..."), 5000);
}

void FindWin::findPrevInQuickSelfFile(CoreEditView* view)
{
    if (!view)
        return;
    if (anyNegative(view->anchorPosition())) {
        // With no valid position there is nothing before the caret to search, so it is put at the
        // start and the step ends. The forward search goes on from there instead.
        view->setCursorCharPos({0, 0, 0}, true);
        return;
    }
    if (m_expr.isEmpty())
        return;
    const QuickTextSearch search(view->getModel(), m_expr, m_re, m_cs);
    if (!quickPattern(search))
        return;
    const int block = view->anchorPosition().block;
    const int offset = view->getCursorAbsolutePosition(false);
    if (block >= view->blockNum())
        return;
    std::unique_ptr<SearchProgress> bar;
    QuickHit hit;
    const QuickTextSearch::Outcome outcome =
        search.findPrev(block, offset, hit, walkProgress(bar, block, block >= kPrevProgressBlock, block));
    bar.reset();
    if (outcome == QuickTextSearch::FOUND)
        showQuickHit(view, hit, false);
    else if (outcome == QuickTextSearch::NOT_FOUND)
        showStatus(tr("no more find text '%1'").arg(m_expr), 5000);
}

// The common start of count and find all. Null means there is nothing to do: no view, no text, a
// faulty pattern, which has been reported by then, or a view without blocks.
std::unique_ptr<QuickTextSearch> FindWin::findTabSearch(CoreEditView* view)
{
    if (!view)
        return nullptr;
    // Comes first because m_expr, m_re and m_cs are used below, and because it may rewrite the
    // pattern in the box that is read next for the history.
    updateParameterFromUI();
    QString boxText = ui->findComboBox->currentText();
    addFindHistory(boxText);
    if (m_expr.isEmpty())
        return nullptr;
    auto search = std::make_unique<QuickTextSearch>(view->getModel(), m_expr, m_re, m_cs);
    if (!quickPattern(*search) || view->blockNum() == 0)
        return nullptr;
    return search;
}

// Holds a reference to the caller's bar, as walkProgress does, so it sees a window that is made
// later and must not outlive it.
std::function<bool()> FindWin::idleWith(const std::unique_ptr<SearchProgress>& bar)
{
    // While the workers are ahead: the Cancel button is pressed meanwhile.
    return [&bar] {
        if (!bar)
            return true;
        // Lets the click on Cancel arrive while the search holds this thread. Other waiting events
        // run here as well.
        QApplication::processEvents();
        return !bar->isCancel();
    };
}

void FindWin::findCountInQuickSelfFile(CoreEditView* view)
{
    const std::unique_ptr<QuickTextSearch> found = findTabSearch(view);
    if (!found)
        return;
    const QuickTextSearch& search = *found;
    const int blocks = view->blockNum();
    std::unique_ptr<SearchProgress> bar;
    if (blocks >= kCountProgressBlocks)
        bar.reset(new SearchProgress(this, tr("Now start finding, please wait ..."), blocks));
    // The bar and its log follow at most every 50 ms, with the count of then.
    int shown = -1;
    // Set by blockDone and read by crossHit, so that both report the same progress.
    int done = 0;
    QuickTextSearch::CountSteps steps;
    steps.crossHit = [&](int count) {
        // When the bar refuses an update because the last one was too recent, counting simply goes
        // on. A cancel is then noticed at the end of the block.
        if (!bar || count % kLogEvery != 0 || !bar->advance(done, 0))
            return true;
        bar->info(tr("count %1 times with '%2'").arg(count).arg(m_expr));
        return !bar->isCancel();
    };
    steps.blockDone = [&](int block, int count) {
        if (!bar)
            return true;
        done = block + 1;
        // The count is logged only if it differs from the last one shown, so blocks without hits
        // add no lines.
        if (bar->advance(done, 1) && count != shown) {
            bar->info(tr("found %1 times").arg(count));
            shown = count;
        }
        // Tested for each block, also when the bar skipped the update, so a cancel does not wait
        // for the next refresh.
        if (bar->isCancel())
            return false;
        view->releaseCacheWhenLostFocus();
        return true;
    };
    steps.idle = idleWith(bar);
    const int count = search.count(steps, nullptr);
    bar.reset();
    showStatus(tr("count %1 times with '%2'").arg(count).arg(m_expr), 0);
}

void FindWin::findAllInQuickSelfFile(CoreEditView* view)
{
    const std::unique_ptr<QuickTextSearch> found = findTabSearch(view);
    if (!found)
        return;
    const QuickTextSearch& search = *found;
    const int blocks = view->blockNum();
    // results owns the list and set merely points into it, so set is valid as long as results
    // lives.
    FindResults results = newFindResults(getFilePathProperty(view), FIND_FILE_MODE_QUICK_TEXT);
    FindRecords* set = results->first();
    set->selfView = view;

    std::unique_ptr<SearchProgress> bar;
    if (blocks >= kFindAllProgressBlocks)
        bar.reset(new SearchProgress(this, tr("Now start finding all, please wait ..."), blocks));
    // These two live outside the function below so that they last from one call to the next; the
    // path is needed again when the results are handed over.
    bool chosen = false;
    QString outputPath;
    auto withinLimits = [&] { return askAboutManyHits(set->records.size(), set->filePath, chosen, outputPath); };
    // The bar and its log follow at most every 50 ms.
    int done = 0;
    search.findAll(
        {s_findLineMode != 0, s_partialLength}, view,
        [&](const FindRecord& r) {
            // Stored before the limit is checked, so the hit that brings up the question is part
            // of the results.
            set->records.append(r);
            if (bar && set->records.size() % kLogEvery == 0 && bar->advance(done, 0)) {
                bar->info(tr("found %1 times").arg(set->records.size()));
                if (bar->isCancel())
                    return false;
            }
            // For plain text the limit is checked at each hit. A regular expression is checked
            // once per block in the next function, so its hits can exceed the limit by what one
            // block adds.
            return m_re || withinLimits();
        },
        [&](int block) {
            if (m_re && !withinLimits())
                return false;
            if (!bar)
                return true;
            done = block + 1;
            if (bar->advance(done, 1))
                bar->info(tr("found %1 times").arg(set->records.size()));
            if (bar->isCancel())
                return false;
            view->releaseCacheWhenLostFocus();
            return true;
        },
        idleWith(bar));
    bar.reset();
    // True means the results went to a file and that message is already on display, so the count
    // is not shown over it.
    if (!handOverResults(results.get(), set->records.size(), outputPath))
        showStatus(tr("found %1 times with '%2'").arg(set->records.size()).arg(m_expr), 0);
}

FindResults FindWin::newFindResults(const QString& path, int fileMode) const
{
    auto* set = new FindRecords;
    set->filePath = path;
    set->findText = m_expr;
    set->fileMode = fileMode;
    return FindResults(new QVector<FindRecords*>{set});
}

// Returns true only if the results were written to the chosen file. A failed write is reported and
// the hits then go to the result list, so they are not lost.
bool FindWin::handOverResults(QVector<FindRecords*>* results, int hits, const QString& outputPath)
{
    if (!outputPath.isEmpty()) {
        QString error;
        if (saveResultToFile(results, outputPath, &error)) {
            showStatus(tr("The results have been output to the file \n%1").arg(outputPath), 8000);
            return true;
        }
        QMessageBox::warning(this, tr("Error"), tr("Write result to file %1 failed: %2").arg(outputPath, error));
    }
    // The receiver gets a plain pointer to a list that still belongs to the caller.
    emit sign_findAllInOpenDoc(results, hits, m_expr, false, 0, 0);
    return false;
}

// Replaces the selection if it is exactly one hit, otherwise the first hit from the caret on, and
// then moves to the next one. Returns true only if something was replaced.
bool FindWin::replaceOneInQuickSelfFile(CoreEditView* view)
{
    if (!view)
        return false;
    CoreEditMode* model = view->getModel();
    if (model->bigFile) {
        showStatus(tr("The ReadOnly document does not allow this operation."), 8000, true);
        return false;
    }
    updateParameterFromUI();
    QString boxText = ui->replaceTextBox->currentText();
    QString replaceText = ui->replaceWithBox->currentText();
    addFindHistory(boxText);
    addReplaceHistory(replaceText);
    if (m_expr.isEmpty())
        return false;
    const QuickTextSearch search(model, m_expr, m_re, m_cs);
    // Taken before the edits, so that textChanged is sent only when the document was unmodified at
    // the start.
    const bool wasModified = model->modified;
    auto replaced = [&](int block, int position, int length, bool across) {
        if (!wasModified)
            emit view->textChanged();
        // The cached lines describe the text before the edit. They are dropped first, because the
        // caret is then placed by an offset in the new text.
        view->invalidateCacheBlock(block);
        if (across)
            view->invalidateCacheBlock(block + 1);
        view->adjustInfoWhenBlockChange(block, nullptr, false);
        view->setCursorPositionInBlock(block, position + length);
        view->setCursorCharPos(view->cursorPosition(), true);
        view->centerCurrentLineInVirsualArea();
        view->viewport()->update();
    };
    const QString doneText = tr("Replace: 1 occurrence was replaced. The next occurrence found.");

    // The selection first, when it is exactly one hit.
    const TextSelection& sel = view->selection();
    if (view->hasSelection() && search.isValid()) {
        const QString selected = view->selectedText();
        // A selection that merely contains a hit, or is part of one, is left alone and the search
        // from the caret takes over.
        if (search.isWholeMatch(selected)) {
            const QString replacement = m_re ? convertReplaceEscapes(replaceText) : replaceText;
            // Copied out because sel refers to the view's own selection, which can change when the
            // caret is moved after the edit.
            const int first = sel.startBlock;
            const int start = view->getAbsolutePositionFromCache(view->getBlockEverLineFromCache(first), sel.startRow,
                                                                 sel.startColumn);
            const int end = view->getAbsolutePositionFromCache(view->getBlockEverLineFromCache(sel.endBlock),
                                                               sel.endRow, sel.endColumn);
            QString* text = modelText(model, first);
            bool done = false;
            const bool across = sel.endBlock == first + 1;
            if (text && sel.endBlock == first && start >= 0 && start < end) {
                model->startNewGroup();
                model->pushUndoCommand(new DeleteTextCommand(model, first, start, selected));
                model->pushUndoCommand(new InsertTextCommand(model, first, start, replacement));
                done = true;
            } else if (text && across && start >= 0 && end >= 0) {
                // Fetched before the first edit, so if the second block cannot be loaded both
                // blocks are still untouched.
                QString* next = modelText(model, first + 1);
                if (next) {
                    model->startNewGroup();
                    // A hit over a block border takes three commands in one undo group. If it
                    // starts at 995 in a block of 1000 and ends at 4 in the next, 5 characters go
                    // from the end of the first and 4 from the head of the second. The replacement
                    // goes in at 995 of the first.
                    model->pushUndoCommand(new DeleteTextCommand(model, first, start, text->mid(start)));
                    model->pushUndoCommand(new DeleteTextCommand(model, first + 1, 0, next->left(end)));
                    model->pushUndoCommand(new InsertTextCommand(model, first, start, replacement));
                    done = true;
                }
            }
            if (done) {
                replaced(first, start, replacement.size(), across);
                showStatus(doneText, 5000);
                // The caret now stands behind the replacement, so the inserted text is not
                // searched again.
                findNextInQuickSelfFile(view);
                return true;
            }
        }
    }

    // Else the first hit from the caret on.
    const int caretBlock = view->getCurBlockId();
    QString text;
    if (!model->textForSearch(caretBlock, text)) {
        showStatus(tr("Failed to get block content."), 8000, true);
        return false;
    }
    // Checked only here for the case without a usable selection. The error appears in the status
    // line, not in a message box.
    if (!search.isValid()) {
        showStatus(tr("RegularExpression Error: %1").arg(search.errorString()), 8000);
        return false;
    }
    int from = std::max(view->getCursorAbsolutePosition(false), 0);
    // A plain hit of 5 characters that crosses a border has at most 4 of them in either block.
    const int window = m_expr.size() - 1;
    // A block read to look across the end of the one before is searched next as it is.
    QString next;
    for (int block = caretBlock; block < model->blockNum(); ++block, from = 0) {
        // This point is reached only after a block without a hit, and for such a block the
        // following one has been read into next.
        if (block != caretBlock)
            text = std::move(next);
        next.clear();
        int length = 0;
        int at = search.matchIn(text, from, length);
        int taken = 0;
        if (at < 0 && block + 1 < model->blockNum()) {
            model->textForSearch(block + 1, next);
            at = search.crossAt(text, from, next, window, length);
            // The part of the hit that lies in the next block: in a text of 1000 characters, a hit
            // of 5 at 997 takes 2 from there.
            taken = at >= 0 ? at + length - text.size() : 0;
        }
        if (at < 0)
            continue;
        // text is a copy for searching. The edit needs the block as the model holds it, and
        // without it the loop ends as if nothing was found.
        QString* kept = modelText(model, block);
        if (!kept)
            break;
        model->startNewGroup();
        if (taken > 0) {
            QString* head = modelText(model, block + 1);
            if (!head)
                break;
            // Each command gets the characters it removes, read before they are gone. The two
            // deletions are in different blocks, so the first does not shift the second.
            model->pushUndoCommand(new DeleteTextCommand(model, block, at, kept->mid(at)));
            model->pushUndoCommand(new DeleteTextCommand(model, block + 1, 0, head->left(taken)));
        } else {
            model->pushUndoCommand(new DeleteTextCommand(model, block, at, kept->mid(at, length)));
        }
        // The replacement as typed, in both modes.
        model->pushUndoCommand(new InsertTextCommand(model, block, at, replaceText));
        replaced(block, at, replaceText.size(), taken > 0);
        findNextInQuickSelfFile(view);
        showStatus(doneText, 5000);
        return true;
    }
    showStatus(tr("Text '%1' not found.").arg(boxText), 5000, true);
    return false;
}

void FindWin::replaceAllInQuickSelfFile(CoreEditView* view)
{
    if (!view)
        return;
    CoreEditMode* model = view->getModel();
    if (model->bigFile) {
        showStatus(tr("The ReadOnly document does not allow this operation."), 8000, true);
        return;
    }
    updateParameterFromUI();
    QString boxText = ui->replaceTextBox->currentText();
    QString replaceText = ui->replaceWithBox->currentText();
    addFindHistory(boxText);
    addReplaceHistory(replaceText);
    if (m_expr.isEmpty())
        return;
    // Looks at the file on disk, not at the text in memory. A document with no file has size 0 and
    // passes, and a file of exactly the limit is still accepted.
    if (QFileInfo(getFilePathProperty(view)).size() > kReplaceAllLimit) {
        QMessageBox::warning(this, tr("Can't replace"), tr("Please use tools -> Big File Processor !"));
        return;
    }
    const QuickTextSearch search(model, m_expr, m_re, m_cs);
    if (!quickPattern(search))
        return;
    const int blocks = view->blockNum();
    if (blocks == 0)
        return;
    std::unique_ptr<SearchProgress> bar;
    if (blocks >= kReplaceAllProgressBlocks)
        bar.reset(new SearchProgress(this, tr("Now start replacing all, please wait ..."), blocks));
    // The caret is noted as block and offset before the text changes, because rows and columns may
    // mean another place afterwards.
    const int caretBlock = view->cursorPosition().block;
    const int caretOffset = view->getCursorAbsolutePosition(false);
    QList<int> changed;
    // The bar and its log follow at most every 50 ms.
    int shown = 0;
    const int count = search.replaceAll(
        m_re ? convertReplaceEscapes(replaceText) : replaceText, changed,
        [&](int block, int total) {
            if (!bar)
                return true;
            // The bar accepts only some of the calls, so both log lines are skipped in between.
            // The total is logged only when it has grown since the last accepted one.
            if (bar->advance(block + 1, 1)) {
                if (total != shown)
                    bar->info(tr("replaced %1 times").arg(total));
                shown = total;
                bar->info(tr("processed %1/%2 blocks").arg(block + 1).arg(blocks));
            }
            return !bar->isCancel();
        },
        idleWith(bar));
    bar.reset();
    // Nothing replaced leaves the document and its undo steps as they were.
    if (count > 0) {
        if (!model->modified) {
            model->modified = true;
            emit view->textChanged();
        }
        // The stored commands hold offsets and texts from before the replacement and would now act
        // on the wrong places. Clearing them means that replace all cannot be undone.
        model->clearUndoStack();
    }
    showStatus(tr("Replace all completed. Total replaced: %1").arg(count), 5000);
    for (int block : changed)
        view->invalidateCacheBlock(block);
    // If the caret's block was not changed, the caret can stay as it is.
    if (changed.contains(caretBlock)) {
        QString text;
        model->textForSearch(caretBlock, text);
        // The old offset is kept as far as the new text allows: 900 becomes 850 if the block has
        // shrunk to 850 characters, and a negative offset becomes 0.
        view->setCursorPositionInBlock(caretBlock, std::min(std::max(caretOffset, 0), int(text.size())));
        view->setCursorCharPos(view->cursorPosition(), true);
    }
    view->viewport()->update();
}
