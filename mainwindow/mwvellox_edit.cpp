// Edit commands on the current document: undo, blanks, case, lines, sorting and columns.
#include "mainwindow/mwvellox.h"

#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "find/findwin.h"
#include "mainwindow/spacetab.h"
#include "tools/columnedit.h"
#include "tools/sorters.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QMessageBox>
#include <QToolButton>
#include <memory>

namespace {

// Selects the lines first to last whole and makes them the target.
void selectWholeLines(ScintillaEditView* view, const QPair<quint64, quint64>& lines)
{
    const auto caret = view->execute(QsciScintillaBase::SCI_GETLINEENDPOSITION, lines.second);
    const auto anchor = view->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, lines.first);
    view->execute(QsciScintillaBase::SCI_SETSELECTION, static_cast<unsigned long>(caret), long(anchor));
    // Splitting and joining lines work on Scintilla's target and not on the selection, so the
    // target has to be set as well.
    view->execute(QsciScintillaBase::SCI_TARGETFROMSELECTION);
}

// Characters from the start of its line to a rectangle corner, its virtual
// space included: the sorters key on characters, not bytes.
quint64 rectangleColumn(ScintillaEditView* view, long position, long virtualSpace)
{
    // Scintilla positions count bytes, so the text before the corner is fetched and measured as a
    // QString. In UTF-8, a corner after "éa" lies 3 bytes in but at column 2; with 4 columns of
    // virtual space the result is 6.
    const auto at = static_cast<unsigned long>(position);
    const auto line = view->execute(QsciScintillaBase::SCI_LINEFROMPOSITION, at);
    const auto start = static_cast<unsigned long>(
        view->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    return quint64(view->getGenericTextAsQString(start, at).size()) + quint64(virtualSpace);
}

} // namespace

// Shared by undo and redo, for the text editor and the quick-text view. When there is a step it is
// taken and the method returns; when there is none, control falls through to the message at the
// end. Other pages are ignored.
void MwVellox::undoRedo(bool undo)
{
    if (ScintillaEditView* view = getCurEditRwView()) {
        if (undo ? view->isUndoAvailable() : view->isRedoAvailable()) {
            undo ? view->undo() : view->redo();
            // Both buttons are refreshed, because an undo makes a redo possible and may use up the
            // last undo, and the other way round.
            m_undo->setEnabled(view->isUndoAvailable());
            m_redo->setEnabled(view->isRedoAvailable());
            return;
        }
    } else if (auto* quick = qobject_cast<CoreEditView*>(ui->editTabWidget->currentWidget())) {
        if (undo ? quick->canUndo() : quick->canRedo()) {
            undo ? quick->undo() : quick->redo();
            m_undo->setEnabled(quick->canUndo());
            m_redo->setEnabled(quick->canRedo());
            return;
        }
    } else {
        return;
    }
    // Reached only when the view has no step left in this direction, so the button was out of date
    // and is switched off.
    if (undo) {
        m_undo->setEnabled(false);
        showMessage(tr("No More undo !"), 5000);
    } else {
        m_redo->setEnabled(false);
        showMessage(tr("No More redo !"), 10000);
    }
}

void MwVellox::slot_undo()
{
    undoRedo(true);
}

void MwVellox::slot_redo()
{
    undoRedo(false);
}

void MwVellox::slot_removeHeadBlank()
{
    // The command is carried out by the find window, so that window has to be set up before
    // m_pFindWin is used. The other blank and empty-line commands keep the same order.
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->removeLineHeadEndBlank(1);
}

void MwVellox::slot_removeEndBlank()
{
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->removeLineHeadEndBlank(2);
}

void MwVellox::slot_removeHeadEndBlank()
{
    initFindWindow(FIND_TAB, nullptr, true);
    // Two separate passes: 1 treats the start of the lines and 2 the end, as in the two single
    // commands above.
    m_pFindWin->removeLineHeadEndBlank(1);
    m_pFindWin->removeLineHeadEndBlank(2);
}

// Returns the current text editor for the case and tab commands. Other pages give null silently;
// only a read-only text editor brings the message and the beep, unlike getCurEditView, which
// reports both.
ScintillaEditView* MwVellox::caseCommandView()
{
    auto* view = qobject_cast<ScintillaEditView*>(ui->editTabWidget->currentWidget());
    if (view && view->isReadOnly()) {
        showMessage(tr("The ReadOnly document does not allow this operation."), 8000);
        QApplication::beep();
        return nullptr;
    }
    return view;
}

// Converts tabs and spaces in the whole document, whatever is selected. The text is converted
// outside the editor and put back in one piece, with the caret set to its matching place.
void MwVellox::spaceTabConvert(int mode)
{
    ScintillaEditView* view = caseCommandView();
    if (!view)
        return;
    const int tabWidth = int(view->execute(QsciScintillaBase::SCI_GETTABWIDTH));
    const long caret = long(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS));
    const long length = long(view->execute(QsciScintillaBase::SCI_GETLENGTH));
    if (length == 0)
        return;
    // The bytes as the component holds them: a NUL byte ends nothing here.
    const QByteArray text = view->rawBytes(0, length);
    // Saves the conversion when there is no tab to replace. This exit, like the one for an empty
    // document, records no macro step.
    if (mode == TAB_TO_SPACE && !text.contains('\t'))
        return;
    // The caret is a byte offset, and the conversion changes the number of bytes before it, so the
    // new offset is worked out along with the text.
    long newCaret = 0;
    QByteArray converted = convertSpaceTab(text, SpaceTab(mode), tabWidth, caret, &newCaret);
    // An unchanged text leaves no undo step and does not mark the document modified.
    if (converted != text) {
        // Groups the replacement and the caret move, so a single undo takes back the whole
        // conversion.
        view->execute(QsciScintillaBase::SCI_BEGINUNDOACTION);
        view->replaceTarget(converted, 0, length);
        view->execute(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(newCaret));
        view->execute(QsciScintillaBase::SCI_ENDUNDOACTION);
    }
    // The number tells the macro which conversion ran: 1 for tabs to spaces, 2 for leading spaces,
    // 3 for all spaces. Joining lines uses 4 under the same message number. The step is recorded
    // even if the text stayed the same.
    const unsigned long step = mode == TAB_TO_SPACE ? 1 : mode == LEADING_SPACE_TO_TAB ? 2 : 3;
    view->addMacroRecord(5003, step, nullptr);
}

void MwVellox::slot_tabToSpace()
{
    spaceTabConvert(TAB_TO_SPACE);
}

void MwVellox::slot_spaceToTabAll()
{
    spaceTabConvert(ALL_SPACE_TO_TAB);
}

void MwVellox::slot_spaceToTabLeading()
{
    spaceTabConvert(LEADING_SPACE_TO_TAB);
}

// The common way for all case commands below: each passes its own type, and the editor changes the
// selected text.
void MwVellox::transCurUpperOrLower(int type)
{
    if (ScintillaEditView* view = caseCommandView())
        view->convertSelectedTextTo(TextCaseType(type));
}

void MwVellox::slot_uppercase()
{
    transCurUpperOrLower(CASE_UPPER);
}

void MwVellox::slot_lowercase()
{
    transCurUpperOrLower(CASE_LOWER);
}

void MwVellox::slot_properCase()
{
    transCurUpperOrLower(CASE_PROPER);
}

void MwVellox::slot_properCaseBlend()
{
    transCurUpperOrLower(CASE_PROPER_BLEND);
}

void MwVellox::slot_sentenceCase()
{
    transCurUpperOrLower(CASE_SENTENCE);
}

void MwVellox::slot_sentenceCaseBlend()
{
    transCurUpperOrLower(CASE_SENTENCE_BLEND);
}

void MwVellox::slot_invertCase()
{
    transCurUpperOrLower(CASE_INVERT);
}

void MwVellox::slot_randomCase()
{
    transCurUpperOrLower(CASE_RANDOM);
}

void MwVellox::slot_removeEmptyLine()
{
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->removeEmptyLine(false);
}

void MwVellox::slot_removeEmptyLineCbc()
{
    initFindWindow(FIND_TAB, nullptr, true);
    m_pFindWin->removeEmptyLine(true);
}

void MwVellox::slot_removeDupLine()
{
    // getCurEditView returns the base class, so the cast is needed to reach the methods of
    // ScintillaEditView. It passes null through, which covers the refused pages.
    if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView())) {
        // Makes the removal of any number of lines one undo step.
        view->execute(QsciScintillaBase::SCI_BEGINUNDOACTION);
        view->removeAnyDuplicateLines();
        view->execute(QsciScintillaBase::SCI_ENDUNDOACTION);
    }
}

void MwVellox::on_bookmark_duplines()
{
    if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView())) {
        view->execute(QsciScintillaBase::SCI_BEGINUNDOACTION);
        view->bookmarkDuplicateLines();
        view->execute(QsciScintillaBase::SCI_ENDUNDOACTION);
    }
}

// Scintilla duplicates the selection, or the line of the caret when nothing is selected.
void MwVellox::slot_dupCurLine()
{
    if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView()))
        view->execute(QsciScintillaBase::SCI_SELECTIONDUPLICATE);
}

// Breaks the selected lines, or the caret's line, at a pixel width. Several selections, such as a
// rectangle over more than one line, are refused, since a single target has to cover the lines.
void MwVellox::slot_splitLines()
{
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    if (!view || view->execute(QsciScintillaBase::SCI_GETSELECTIONS) != 1)
        return;
    // The selection is widened to whole lines, so a line selected only in part is split as a
    // whole.
    selectWholeLines(view, view->getSelectionLinesRange(-1));
    // With a long-line edge shown the lines are split at it, else at the window's width.
    long width = 0;
    // The edge is given in columns but the split wants pixels, so the width of the letter P in the
    // default style stands for one column. With the edge at 80 and a letter 8 pixels wide, the
    // width is 81 * 8 = 648. A width of 0 means the window's width.
    if (view->execute(QsciScintillaBase::SCI_GETEDGEMODE) != 0) {
        const auto letter = view->execute(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_DEFAULT,
                                          reinterpret_cast<long>("P"));
        width = long(letter * (view->execute(QsciScintillaBase::SCI_GETEDGECOLUMN) + 1));
    }
    // The component aborts on a failed assertion when it splits lines while
    // they are wrapped: wrapping is off during the split.
    const auto wrap = view->execute(QsciScintillaBase::SCI_GETWRAPMODE);
    if (wrap == QsciScintillaBase::SC_WRAP_NONE) {
        view->execute(QsciScintillaBase::SCI_LINESSPLIT, static_cast<unsigned long>(width));
        return;
    }
    const auto shown = static_cast<unsigned long>(view->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    // Numbers of visible lines count each wrapped row, so they change when wrapping is switched
    // off. The top line is therefore noted as a document line first.
    const auto top = view->execute(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, shown);
    view->execute(QsciScintillaBase::SCI_SETWRAPMODE, QsciScintillaBase::SC_WRAP_NONE);
    view->execute(QsciScintillaBase::SCI_LINESSPLIT, static_cast<unsigned long>(width));
    view->execute(QsciScintillaBase::SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
    view->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(top));
}

// Joins the lines the selection touches into one. A selection within one line changes nothing, yet
// the macro step is still recorded.
void MwVellox::slot_joinLines()
{
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    if (!view)
        return;
    const QPair<quint64, quint64> lines = view->getSelectionLinesRange(-1);
    if (lines.second > lines.first) {
        selectWholeLines(view, lines);
        view->execute(QsciScintillaBase::SCI_LINESJOIN);
    }
    view->addMacroRecord(5003, 4, nullptr);
}

void MwVellox::slot_moveUpCurLine()
{
    if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView()))
        view->execute(QsciScintillaBase::SCI_MOVESELECTEDLINESUP);
}

void MwVellox::slot_moveDownCurLine()
{
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    if (!view)
        return;
    view->execute(QsciScintillaBase::SCI_MOVESELECTEDLINESDOWN);
    // Keeps the moved lines in view.
    const auto start = view->execute(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const auto end = view->execute(QsciScintillaBase::SCI_GETSELECTIONEND);
    // The start of the selection is passed as the primary position: if the moved block is taller
    // than the window, its beginning is what stays visible.
    view->execute(QsciScintillaBase::SCI_SCROLLRANGE, static_cast<unsigned long>(end), long(start));
}

void MwVellox::slot_insertBlankAbvCur()
{
    if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView()))
        view->insertNewLineAboveCurrentLine(true);
}

void MwVellox::slot_insertBlankBelCur()
{
    if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView()))
        view->insertNewLineBelowCurrentLine(true);
}

// Sorts or reverses lines. Without a selection it takes the whole document, with a normal one the
// lines it touches, and with a rectangle its lines by the text between its columns. The column
// range stays 0 to 0 in the first two cases.
void MwVellox::dealLineSort(LINE_SORT_TYPE type)
{
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    if (!view)
        return;
    using B = QsciScintillaBase;
    quint64 firstLine = 0;
    quint64 lastLine = 0;
    quint64 fromColumn = 0;
    quint64 toColumn = 0;
    bool reselect = false;
    if (view->execute(B::SCI_GETSELECTIONS) < 2) {
        if (view->execute(B::SCI_GETSELECTIONSTART) == view->execute(B::SCI_GETSELECTIONEND)) {
            // Lines count from 0, so a document of 10 lines runs from 0 to 9.
            lastLine = quint64(view->execute(B::SCI_GETLINECOUNT) - 1);
        } else {
            const QPair<quint64, quint64> lines = view->getSelectionLinesRange(-1);
            // A single line has no order to change, so no undo step is made for it.
            if (lines.first == lines.second)
                return;
            firstLine = lines.first;
            lastLine = lines.second;
            reselect = true;
        }
    } else {
        // Several separate selections give no single range of lines, so only a rectangle is
        // accepted.
        if (!view->execute(B::SCI_SELECTIONISRECTANGLE))
            return;
        // A rectangle can be drawn in any direction, so the anchor may lie below or to the right
        // of the caret. The minimum and maximum put lines and columns in order: columns 12 and 5
        // become 5 to 12.
        const long anchor = long(view->execute(B::SCI_GETRECTANGULARSELECTIONANCHOR));
        const long caret = long(view->execute(B::SCI_GETRECTANGULARSELECTIONCARET));
        const quint64 anchorLine = quint64(view->execute(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(anchor)));
        const quint64 caretLine = quint64(view->execute(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
        firstLine = qMin(anchorLine, caretLine);
        lastLine = qMax(anchorLine, caretLine);
        const quint64 anchorColumn =
            rectangleColumn(view, anchor, long(view->execute(B::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)));
        const quint64 caretColumn =
            rectangleColumn(view, caret, long(view->execute(B::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE)));
        fromColumn = qMin(anchorColumn, caretColumn);
        toColumn = qMax(anchorColumn, caretColumn);
    }

    // False for the reverse order, which has no descending variant.
    const bool descending =
        type == SORTLINES_LEXICOGRAPHIC_DESCENDING || type == SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_DESCENDING;
    // The sorter is owned here and sortLines only borrows the pointer, so it is freed when this
    // method returns.
    std::unique_ptr<ISorter> sorter;
    switch (type) {
    case SORTLINES_LEXICOGRAPHIC_ASCENDING:
    case SORTLINES_LEXICOGRAPHIC_DESCENDING:
        sorter = std::make_unique<LexicographicSorter>(descending, fromColumn, toColumn);
        break;
    case SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_ASCENDING:
    case SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_DESCENDING:
        sorter = std::make_unique<LexicographicCaseInsensitiveSorter>(descending, fromColumn, toColumn);
        break;
    case SORTLINES_REVERSE_ORDER:
        sorter = std::make_unique<ReverseSorter>(descending, fromColumn, toColumn);
        break;
    }
    view->execute(B::SCI_BEGINUNDOACTION);
    view->sortLines(static_cast<unsigned long>(firstLine), static_cast<unsigned long>(lastLine), sorter.get());
    view->execute(B::SCI_ENDUNDOACTION);
    // Set only for a normal selection: its lines are selected again, now as whole lines. With no
    // selection or a rectangle nothing is reselected here.
    if (reselect) {
        // The positions are asked for after the sort, because lines of different lengths have
        // moved and the earlier offsets no longer fit.
        view->execute(B::SCI_SETSELECTIONSTART,
                      static_cast<unsigned long>(view->execute(B::SCI_POSITIONFROMLINE, firstLine)));
        view->execute(B::SCI_SETSELECTIONEND,
                      static_cast<unsigned long>(view->execute(B::SCI_GETLINEENDPOSITION, lastLine)));
    }
}

void MwVellox::slot_reverseLineOrder()
{
    dealLineSort(SORTLINES_REVERSE_ORDER);
}

void MwVellox::slot_sortLexAsc()
{
    dealLineSort(SORTLINES_LEXICOGRAPHIC_ASCENDING);
}

void MwVellox::slot_sortLexAscIgnCase()
{
    dealLineSort(SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_ASCENDING);
}

void MwVellox::slot_sortLexDesc()
{
    dealLineSort(SORTLINES_LEXICOGRAPHIC_DESCENDING);
}

void MwVellox::slot_sortLexDescIngCase()
{
    dealLineSort(SORTLINES_LEXICOGRAPHIC_CASE_INSENSITIVE_DESCENDING);
}

// Only explains the keys and the mouse action; it does not switch the mode itself.
void MwVellox::slot_column_mode()
{
    QMessageBox::about(this, tr("Column Edit Mode Tips"),
                       tr("\"ALT+Mouse Click\" or \"Alt+Shift+Arrow keys\" Switch to mode!"));
}

// Opens the column edit window, creating it when there is none. While it is open, a further call
// shows the same window again.
void MwVellox::slot_columnBlockEdit()
{
    if (!m_columnEdit) {
        m_columnEdit = new ColumnEdit(this);
        // With a parent the widget would otherwise be drawn inside the main window; the flag makes
        // it a window of its own that the main window still owns.
        m_columnEdit->setWindowFlag(Qt::Window);
        // Closing deletes the window, so m_columnEdit has to be null afterwards for the test above
        // to build a new one.
        m_columnEdit->setAttribute(Qt::WA_DeleteOnClose);
        m_columnEdit->setTabWidget(ui->editTabWidget);
        // Once per editor: a second Esc shortcut on it would make Esc ambiguous.
        registerEscKeyShort(m_columnEdit, false);
    }
    m_columnEdit->show();
    adjustWInPos(m_columnEdit, 0);
}
