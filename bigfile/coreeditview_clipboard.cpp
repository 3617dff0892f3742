// The quick-text view's clipboard commands, its right-click menu and the export
// of a range of file lines. A selection may span thousands of blocks: it is
// walked block by block, releasing what is not shown and keeping the event
// loop running; meanwhile the document takes no edits and its tab stays.
#include "bigfile/coreeditview.h"

#include "app/ctipwin.h"
#include "bigfile/coreeditmode.h"
#include "editor/docproperties.h"
#include "editor/outputselectlines.h"
#include "files/bigfilewriter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <tuple>

namespace {

// Sets a flag for the life of the scope.
class BusyScope {
public:
    explicit BusyScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // The flag is cleared, not put back to its earlier value, so two scopes over one flag must not
    // nest: the inner one would end the busy state of the outer.
    ~BusyScope() { m_flag = false; }
    // A copy's destructor would clear the flag while the first object is still in scope.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

// Orders the two ends, then hands over the tail of the first block, each block between and the
// head of the last. An empty selection gives true without a call to take, so true alone does not
// mean that text was found. Only a selection over several blocks runs the event loop and sets the
// busy flag.
bool CoreEditView::walkSelection(const std::function<bool(const QString&)>& take)
{
    if (m_selection.isEmpty() || !m_model)
        return true;
    // These are copies: putting them in order leaves m_selection as the user made it, and a
    // selection changed by an event during the walk does not move its ends.
    CharPostion_ p0{m_selection.startRow, m_selection.startColumn, m_selection.startBlock};
    CharPostion_ p1{m_selection.endRow, m_selection.endColumn, m_selection.endBlock};
    if (std::make_tuple(p1.block, p1.row, p1.column) < std::make_tuple(p0.block, p0.row, p0.column))
        std::swap(p0, p1);

    // Turns a row and column into a character offset in the block's text, or -1 without rows. With
    // rows of 10 characters each, row 1 column 3 gives 10 + 3 = 13. A row past the last one has no
    // columns, so only the length before it counts.
    auto offsetIn = [this](const CharPostion_& p) {
        QList<ManualLine_>* rows = rowsOf(p.block);
        if (!rows)
            return -1;
        return rowsBeforeLength(*rows, p.row) + (p.row < rows->size() ? p.column : 0);
    };
    auto textOf = [this](int block) -> const QString* {
        CoreBlockIndex_* record = getBlockContent(block);
        return record ? record->text.load() : nullptr;
    };

    if (p0.block == p1.block) {
        const QString* text = textOf(p0.block);
        const int o0 = offsetIn(p0), o1 = offsetIn(p1);
        // The end offset is exclusive: from 4 to 13 takes 9 characters. Offsets that do not fit
        // the text yield no piece, and the walk still counts as done.
        if (text && 0 <= o0 && o0 < o1 && o1 <= text->size())
            return take(text->mid(o0, o1 - o0));
        return true;
    }

    // Set before the first piece is taken and cleared by the destructor on every way out, also
    // when take refuses a piece.
    BusyScope busy(m_busy);
    const QString* first = textOf(p0.block);
    const int o0 = first ? offsetIn(p0) : -1;
    if (first && 0 <= o0 && o0 < first->size() && !take(first->mid(o0)))
        return false;
    // Only the blocks strictly between the ends are counted in the message. For a selection from
    // block 3 to block 6, block 4 shows 1 with 2 remaining, then block 5 shows 2 with 1 remaining.
    for (int b = p0.block + 1, j = 1; b < p1.block; ++b, ++j) {
        if (const QString* text = textOf(b)) {
            if (!take(*text))
                return false;
        }
        // Blocks in the current and next slots stay loaded. A block in the previous slot is given
        // up, but the slot must be cleared first because its rows are borrowed from the cache that
        // unloadBlock empties.
        if (!m_cur.holds(b) && !m_next.holds(b)) {
            if (m_prev.holds(b))
                m_prev.clear();
            m_worker->unloadBlock(b);
            m_model->unloadBlockCache(b);
        }
        emit s_showMsg(tr("Copy content block %1, with %2 blocks remaining .").arg(j).arg(p1.block - b), 3000);
        // Runs after the block is released, so handlers called from here find no slot pointing at
        // its rows.
        QCoreApplication::processEvents();
    }
    const QString* last = textOf(p1.block);
    const int o1 = last ? offsetIn(p1) : -1;
    // An end at row 0, column 0 gives offset 0 and takes nothing from the last block; exportLines
    // relies on this when a range stops at the start of a block.
    if (last && 0 < o1 && o1 <= last->size() && !take(last->left(o1)))
        return false;
    emit s_showMsg(tr("Copy finished ..."), 3000);
    return true;
}

// Builds the whole selection in one string, so callers check its size with refuseLongCopy first,
// as onCopy does.
QString CoreEditView::selectedText()
{
    QString result;
    walkSelection([&result](const QString& piece) {
        result += piece;
        return true;
    });
    return result;
}

bool CoreEditView::refuseLongCopy()
{
    // A character takes at least one byte in the file (two in UTF-16): the
    // bytes of the blocks bound the selection's length without decoding them.
    const int from = qMin(m_selection.startBlock, m_selection.endBlock);
    // The end may lie before the start, hence the minimum and maximum. Both end blocks count in
    // full, so the sum is an upper bound and not the exact length.
    const int to = qMax(m_selection.startBlock, m_selection.endBlock);
    const CODE_ID unit = Encode::unitCode(m_model->code);
    const bool utf16 = unit == UNICODE_LE || unit == UNICODE_BE;
    qint64 bound = 0;
    for (int b = from; b <= to && b < m_model->blockNum(); ++b) {
        const CoreBlockIndex_* record = m_model->blocks.at(b);
        const QString* text = record->text.load();
        // A decoded block counts its real characters. One not decoded counts its bytes, halved for
        // UTF-16: 4000 bytes count as 2000.
        bound += text ? text->size() : (utf16 ? record->length / 2 : record->length);
    }
    if (bound <= kMaxCopyChars)
        return false;
    emit s_showMsg(tr("The selection is too large to be copied: it has more than %1 characters.").arg(kMaxCopyChars),
                   8000);
    QApplication::beep();
    return true;
}

void CoreEditView::onCut()
{
    // The size test comes last because it goes through the blocks and beeps; it should run only
    // when there is something to cut and the document takes edits.
    if (refuseWhenReadOnly() || !editable() || m_selection.isEmpty() || !m_selection.active || refuseLongCopy())
        return;
    // Opens a new undo group before the deletion, so the cut is kept apart from the edits before
    // it.
    m_model->startNewGroup();
    QString text;
    deleteRange({m_selection.startRow, m_selection.startColumn, m_selection.startBlock, m_selection.endRow,
                 m_selection.endColumn, m_selection.endBlock},
                &text);
    // The clipboard keeps its old content when no text came back.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    m_selection.clear();
    m_anchor = m_cursor;
    viewport()->update();
}

void CoreEditView::onCopy()
{
    // A copy can be asked for while another walk is handling events. Starting a second walk then
    // would clear the busy flag before the first has finished.
    if (m_busy || m_selection.isEmpty() || !m_selection.active || refuseLongCopy())
        return;
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CoreEditView::onPaste()
{
    if (refuseWhenReadOnly())
        return;
    addLargeTextAtCorrentPos(QApplication::clipboard()->text());
}

void CoreEditView::onDelete()
{
    if (refuseWhenReadOnly() || !editable())
        return;
    if (!m_selection.isEmpty() && m_selection.active) {
        m_model->startNewGroup();
        // Null instead of a string: the deleted text is not wanted and the clipboard stays
        // untouched.
        deleteRange({m_selection.startRow, m_selection.startColumn, m_selection.startBlock, m_selection.endRow,
                     m_selection.endColumn, m_selection.endBlock},
                    nullptr);
        m_selection.clear();
        m_anchor = m_cursor;
        viewport()->update();
        return;
    }
    deleteOneCharAtCurrentPosForward();
}

void CoreEditView::contextMenuEvent(QContextMenuEvent* event)
{
    // Built on first use and kept, with the view as its parent. The empty key sequences give the
    // actions no shortcuts, so keys do not reach these slots through the menu.
    if (!m_contextMenu) {
        m_contextMenu = new QMenu(this);
        m_cutAction = m_contextMenu->addAction(tr("Cut (&T)"), this, &CoreEditView::onCut, QKeySequence());
        m_copyAction = m_contextMenu->addAction(tr("Copy (&C)"), this, &CoreEditView::onCopy, QKeySequence());
        m_pasteAction = m_contextMenu->addAction(tr("Paste (&P)"), this, &CoreEditView::onPaste, QKeySequence());
        m_deleteAction = m_contextMenu->addAction(tr("Delete"), this, &CoreEditView::onDelete, QKeySequence());
        m_contextMenu->addSeparator();
        m_contextMenu->addAction(tr("Select Line or output to file"), this, &CoreEditView::on_outputLineFile,
                                 QKeySequence());
    }
    const bool selected = !m_selection.isEmpty();
    m_cutAction->setEnabled(selected);
    m_copyAction->setEnabled(selected);
    // Through the menu, paste is offered only without a selection; onPaste itself makes no such
    // test.
    m_pasteAction->setEnabled(!selected);
    m_deleteAction->setEnabled(selected);
    m_contextMenu->popup(event->globalPos());
}

void CoreEditView::on_outputLineFile()
{
    const QString path = getFilePathProperty(this);
    int line = -1;
    if (m_anchor.block >= 0 && m_anchor.block < m_blockInfos.size())
        line = virsualLineNum2RealLineNum(m_blockInfos.at(m_anchor.block).firstRow + m_anchor.row);
    auto* dialog = new OutputSelectLines(path, line + 1, this, 1);
    // The dialog deletes itself on close, which turns the guard null. It is shown without
    // blocking, so the document can change before a result arrives.
    QPointer<OutputSelectLines> guard(dialog);
    connect(dialog, &OutputSelectLines::outResult, this, [this, guard](int type) {
        if (guard)
            exportLines(guard, type);
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// Selects the chosen lines, then writes them to a file (1), copies them (2) or just leaves them
// selected (3).
void CoreEditView::exportLines(OutputSelectLines* dialog, int type)
{
    if (type < 1 || type > 3)
        return;
    int start = 0, end = 0;
    QString path;
    dialog->getOutputfilePara(start, end, path);
    const int first = start < 2 ? 0 : start - 1;
    int startBlock = 0, startRow = 0, endBlock = 0, endRow = 0;
    const int startAt = realLineNum2virsualLineNum(first, startBlock, startRow);
    const int endAt = realLineNum2virsualLineNum(end, endBlock, endRow);
    if (startAt < 0 || endAt < 0)
        return;
    ensureLineInVirsualArea(startAt);
    // Rows are relative to their block, and the order is row, column, block, as in CharPostion_.
    // Anchor and caret are set to the same ends so that they agree with the selection.
    m_selection.setRange(startRow, 0, startBlock, endRow, 0, endBlock);
    m_anchor = {startRow, 0, startBlock};
    m_cursor = {endRow, 0, endBlock};

    if (type == 1) {
        if (m_selection.isEmpty()) {
            CTipWin::showTips(this, tr("Output line %1 - %2 to file failed !").arg(first + 1).arg(end), 5000, true);
            return;
        }
        QString error;
        if (!writeSelectionTo(path, error)) {
            QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Create output File %1 failed !").arg(path),
                            QMessageBox::Ok, this);
            box.setInformativeText(error);
            box.exec();
            return;
        }
        CTipWin::showTips(this, tr("Output line %1 - %2 to file %3 finished !").arg(first + 1).arg(end).arg(path), 5000,
                          true);
    } else if (type == 2) {
        onCopy();
        CTipWin::showTips(this, tr("Copy line %1 - %2 to clipboard finished !").arg(first + 1).arg(end), 5000, true);
    } else {
        viewport()->update();
    }
}

bool CoreEditView::writeSelectionTo(const QString& path, QString& error)
{
    // The document's own file is mapped: it is never the target.
    if (BigFileWriter::Stamp::ofPath(path).sameFile(m_model->fileStamp)) {
        error = tr("%1 is the file of this document.").arg(path);
        return false;
    }
    // Both checks come before the writer is created, and each leaves its reason in error for the
    // message box.
    const QString refusal = BigFileWriter::refusal(path);
    if (!refusal.isEmpty()) {
        error = refusal;
        return false;
    }
    BigFileWriter writer(path);
    if (!writer.begin(0, &error))
        return false;
    // Written block by block: the text of a huge export is never held whole.
    const bool written = walkSelection([&](const QString& piece) {
        // The output is UTF-8 whatever the document's own encoding. A failed write returns false,
        // which ends the walk at that block.
        const QByteArray bytes = piece.toUtf8();
        return writer.write(bytes.constData(), bytes.size(), &error);
    });
    // Commits only after every piece was accepted; after a failed write, error keeps that write's
    // reason.
    return written && writer.commit(&error);
}
