// Find next and previous: the stepwise search of the find window in the
// current document, with wrap around, its messages, the F3/F4 search, the
// replay of a recorded find step, and the searches inside one block.
#include "app/widgethelpers.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "bigfile/superbigtextedit.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findwin_p.h"

#include <QApplication>
#include <QTabWidget>

namespace {

using Sci = QsciScintillaBase;

// Macro step of a find next.
constexpr unsigned kFindStep = 5000;

// Through the component when the view is one of its widgets: it answers
// messages of its own (the recording state) that stock does not know.
long sendTo(QsciScintilla* view, unsigned msg, long wParam = 0, long lParam = 0)
{
    if (auto* ext = qobject_cast<QsciScintillaExt*>(view))
        return ext->SendScintilla(msg, static_cast<unsigned long>(wParam), lParam);
    return view->SendScintilla(msg, static_cast<unsigned long>(wParam), lParam);
}

// The component's target search; -1, -2 or -3 when nothing was found.
long searchIn(QsciScintilla* view, QByteArray& text, long from, long to)
{
    if (auto* ext = qobject_cast<QsciScintillaExt*>(view))
        return ext->searchInTarget(text, static_cast<unsigned long>(from), static_cast<unsigned long>(to));
    // The range goes in as given: with from above to, Scintilla searches backward, which is how
    // the steps to the previous match work. The search flags must have been set on the view
    // before.
    sendTo(view, Sci::SCI_SETTARGETRANGE, from, to);
    // The length counts bytes of the UTF-8 text, not characters.
    return view->SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(text.size()), text.constData());
}

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. The mask looks at the
// low eight bits alone, so it does not matter whether the byte comes back signed or unsigned.
bool isContinuationByte(QsciScintilla* view, long pos)
{
    return (sendTo(view, Sci::SCI_GETCHARAT, pos) & 0xC0) == 0x80;
}

// The position one character after (or before) pos.
long stepChar(QsciScintilla* view, long pos, bool forward, long length)
{
    // One byte is stepped in any case, then the trailing bytes of a character are passed over.
    // With a two-byte character at 4 and 5, a step forward from 4 gives 6 and a step back from 6
    // gives 4. A caller must not step back from 0, which would give -1.
    do
        pos += forward ? 1 : -1;
    while (pos > 0 && pos < length && isContinuationByte(view, pos));
    return pos;
}

} // namespace

void FindWin::slot_findNext()
{
    // Has to be set before the search starts, because updateParameterFromUI combines it with the
    // backward box to get m_forward. The value stays until another request changes it.
    m_findPrevRequest = false;
    dofindNext(nullptr, QString(), true, true, false);
}

void FindWin::slot_findPrev()
{
    // On the find tab this turns round the direction of the backward box, so with the box ticked
    // the search runs forward.
    m_findPrevRequest = true;
    dofindNext(nullptr, QString(), true, true, false);
}

void FindWin::findNext()
{
    slot_findNext();
}

void FindWin::findPrev()
{
    slot_findPrev();
}

void FindWin::findByF3F4ShortCut(int direction)
{
    // Here 0 means forward and 1 backward, and another value keeps the direction of the last
    // search. m_forward can be set directly because the F3 search does not read the dialog, which
    // would overwrite it.
    if (direction == 0)
        m_forward = true;
    else if (direction == 1)
        m_forward = false;
    dofindNext(nullptr, QString(), false, true, true);
}

void FindWin::slot_replaceFindNext()
{
    const QString text = ui->replaceTextBox->currentText();
    if (text.isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    // The text passed on serves as the history entry. The search itself runs with m_expr, which
    // updateParameterFromUI reads from the current tab.
    dofindNext(nullptr, text, true, false, false);
}

void FindWin::findInResult(QsciScintilla* resultsView, QString text, int direction)
{
    if (ui->findComboBox->currentText() != text)
        setFindText(text);
    // On the find tab the direction comes from the box and the request together, so the box is
    // cleared to let the request below decide alone.
    ui->findBackwardBox->setChecked(false);
    if (direction == 1)
        m_findPrevRequest = true;
    else if (direction == 0)
        m_findPrevRequest = false;
    dofindNext(resultsView, QString(), false, true, false);
}

// Reads back the bits that currentSearchProperty packs, straight into the parameters the searches
// use; the values kept for the dialog stay untouched.
void FindWin::restoreParaByProperty(int property)
{
    m_extend = property & SEARCH_PROPERTY_EXTENDED;
    // Extended wins over regex: with both bits set m_extend is true and m_re is false, so the two
    // modes are not on together.
    m_re = (property & (SEARCH_PROPERTY_REGEX | SEARCH_PROPERTY_EXTENDED)) == SEARCH_PROPERTY_REGEX;
    m_cs = property & SEARCH_PROPERTY_MATCH_CASE;
    m_wo = property & SEARCH_PROPERTY_WHOLE_WORD;
    m_wrap = property & SEARCH_PROPERTY_WRAP;
    m_forward = !(property & SEARCH_PROPERTY_BACKWARD);
}

void FindWin::findNextByProperty(int property, QString text)
{
    restoreParaByProperty(property);
    auto* view = qobject_cast<QsciScintilla*>(autoAdjustCurrentEditWin());
    if (!view)
        return;
    FindStatus status = FIND_STATUS_FOUND;
    // The text is searched as it comes, because dofindNext records it already expanded. The
    // property holds no bit for m_dotMatchNewLine, so the present value of that parameter applies.
    processFindNext(view, SEARCH_FROM_SEL_END, text, status, FIND_NEXT_TYPE_FIND, false);
}

void FindWin::setFindBackward(bool backward)
{
    if (ui->findBackwardBox->isChecked() != backward)
        ui->findBackwardBox->setChecked(backward);
}

void FindWin::recordMacroStep(QsciScintilla* view, unsigned int message, int property, const QString& text)
{
    if (sendTo(view, QsciScintillaExt::SCI_ISRECORDINGMACRO) != 1)
        return;
    // Keeps the bytes alive during the emit. The pointer dies with this function, so a receiver
    // that needs the text later has to copy it.
    QByteArray bytes = text.toUtf8();
    emit view->SCN_MACRORECORD(message, static_cast<unsigned long>(property), bytes.data());
}

// Settles the parameters first, then picks the search by the kind of view. Block, super big and
// quick-text views leave from inside the switch, and their searches get no text but work from the
// members. The other kinds must yield a QsciScintilla, which goes through processFindNext and can
// be recorded.
void FindWin::dofindNext(QWidget* view, QString text, bool record, bool unfold, bool f3Mode)
{
    if (text.isEmpty()) {
        text = ui->findComboBox->currentText();
        if (text.isEmpty()) {
            showStatus(tr("what find is null !"), 8000, true);
            return;
        }
    }
    // The F3 search is plain and wraps, whatever the dialog says. Its own property supplies the
    // rest: 1 is whole word and 2 is match case, so 3 sets both. m_extend keeps its last value,
    // which is why the text may still be expanded further down.
    if (f3Mode) {
        m_re = false;
        m_wrap = true;
        m_dotMatchNewLine = false;
        m_wo = s_f3findPropery & 1;
        m_cs = s_f3findPropery & 2;
        m_expr = text;
    } else {
        // m_expr is up to date only after this call. The history gets the text as it was entered,
        // while the search goes on with the expanded or rewritten form.
        updateParameterFromUI();
        addFindHistory(text);
        text = m_expr;
    }
    if (!view)
        view = autoAdjustCurrentEditWin();
    if (!view)
        return;

    int kind = getDocTypeProperty(view);
    QWidget* page = m_editTabWidget ? m_editTabWidget->currentWidget() : nullptr;
    auto* blocks = qobject_cast<BigTextRwEdit*>(page);
    // The inner text edit of a block page counts as the page itself. Without this test the kind
    // would come from the inner edit's own property and the search could miss the block handling.
    if (blocks && getDocTypeProperty(page) == BIG_TEXT_BLOCK_TYPE && view == blocks->getTextEdit())
        kind = BIG_TEXT_BLOCK_TYPE;
    QsciScintilla* target = nullptr;
    switch (kind) {
    case HEX_TYPE:
        if (auto* hex = qobject_cast<HexEdit*>(view))
            target = hex->getHexEdit();
        break;
    case BIG_TEXT_BLOCK_TYPE:
        if (blocks) {
            if (m_forward)
                findNextInBigFile(blocks);
            else
                findPrevInBigFile(blocks);
        }
        return;
    case SUPER_BIG_TEXT_TYPE:
        if (auto* window = qobject_cast<SuperBigTextEdit*>(view)) {
            if (m_forward)
                findNextInSuperBigFile(window);
            else
                findPrevInSuperBigFile(window);
        }
        return;
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(view)) {
            if (m_forward)
                findNextInQuickSelfFile(quick);
            else
                findPrevInQuickSelfFile(quick);
        }
        return;
    default:
        target = qobject_cast<QsciScintilla*>(view);
        break;
    }
    if (!target)
        return;
    if (f3Mode && m_extend)
        text = expandExtended(text);
    FindStatus status = FIND_STATUS_FOUND;
    processFindNext(target, SEARCH_FROM_SEL_END, text, status, FIND_NEXT_TYPE_FIND, unfold);
    // Recorded after the search and whether or not it hit, so a replay repeats the step even where
    // nothing was found this time.
    if (record)
        recordMacroStep(target, kFindStep, currentSearchProperty(), text);
}

void FindWin::setSearchFlags(QsciScintilla* view, FindNextType type)
{
    sendTo(view, Sci::SCI_SETSEARCHFLAGS, buildSearchFlags(m_re, m_cs, m_wo, type, false, false, m_dotMatchNewLine));
}

// Tells failed searches from results to go on with. processFindNext deals with NoMatch before it
// calls this, so false means there that result is a position.
bool FindWin::reportSearchFailure(long result)
{
    if (result == SearchEngine::InvalidPattern) {
        showStatus(tr("Find: Invalid regular expression '%1' or regular search failed").arg(m_expr), 8000);
        return true;
    }
    if (result < SearchEngine::InvalidPattern) {
        showStatus(tr("Find: Search failed"), 5000);
        return true;
    }
    return false;
}

// Works from m_re, m_cs, m_wo, m_wrap and m_forward, which must be set before. True means a hit
// was selected, and status then tells whether the search had to wrap. A miss and a failed search
// both return false with FIND_STATUS_NOT_FOUND.
bool FindWin::processFindNext(QsciScintilla* view, SearchIncrementalType start, QString text, FindStatus& status,
                              FindNextType type, bool unfold)
{
    status = FIND_STATUS_FOUND;
    if (!view)
        return false;
    sendTo(view, Sci::SCI_CALLTIPCANCEL);
    const long length = sendTo(view, Sci::SCI_GETLENGTH);
    const long s = sendTo(view, Sci::SCI_GETSELECTIONSTART);
    const long e = sendTo(view, Sci::SCI_GETSELECTIONEND);
    long p = 0;
    // With 10 to 14 selected, a forward search starts at 14, 10 or 11 for the three cases, a
    // backward one at 10, 14 or 13. Starting at the near end lets the selected match be found
    // again, starting at the far end passes over it.
    switch (start) {
    case SEARCH_FROM_SEL_END:
        p = m_forward ? e : s;
        break;
    case SEARCH_FROM_SEL_START:
        p = m_forward ? s : e;
        break;
    case SEARCH_INSIDE_SEL:
        p = m_forward ? s + 1 : e - 1;
        break;
    }
    int flags = buildSearchFlags(m_re, m_cs, m_wo, type, false, false, m_dotMatchNewLine);
    // A start between the two bytes of a CR LF pair is inside one line end, so the flags are cut
    // down to those in the mask.
    if (p > 0 && sendTo(view, Sci::SCI_GETCHARAT, p - 1) == '\r' && sendTo(view, Sci::SCI_GETCHARAT, p) == '\n')
        flags &= SEARCH_FLAG_KEEP_AT_CR_LF;
    sendTo(view, Sci::SCI_SETSEARCHFLAGS, flags);

    QByteArray bytes = text.toUtf8();
    // A search from the caret that only finds the empty match it selected
    // last again moves on one character, so that Find Next never stays in place.
    const bool atLastEmptyHit = start == SEARCH_FROM_SEL_END && s == e && view == m_lastEmptyHitView
                                && s == m_lastEmptyHitPos;
    auto search = [&](long from, long to) {
        for (;;) {
            const long r = searchIn(view, bytes, from, to);
            // Only an empty hit at the old caret is refused. A hit with a length or at another
            // place is taken at once, as are the negative results.
            if (r < 0 || !atLastEmptyHit || r != s || sendTo(view, Sci::SCI_GETTARGETEND) != r)
                return r;
            // Tested before the step, so stepChar is not called at the edge the search moves
            // towards.
            if (m_forward ? from >= to : from <= to)
                return SearchEngine::NoMatch;
            from = stepChar(view, from, m_forward, length);
        }
    };
    long r = search(p, m_forward ? length : 0);
    if (r == SearchEngine::NoMatch) {
        if (m_wrap) {
            status = m_forward ? FIND_STATUS_WRAP_TO_START : FIND_STATUS_WRAP_TO_END;
            showSearchMessage(tr("start wrap find text '%1'").arg(m_expr), 5000, 2000);
            // The second pass covers the whole document, not just the part left out. With length
            // 100 and the caret at 40, the passes run from 40 to 100 and from 0 to 100, so a
            // single match that is already selected is found again.
            r = search(m_forward ? 0 : length, m_forward ? length : 0);
        }
        if (r == SearchEngine::NoMatch) {
            status = FIND_STATUS_NOT_FOUND;
            // The other start modes miss silently and leave it to status to tell the caller.
            if (start == SEARCH_FROM_SEL_END)
                showSearchMessage(m_forward ? tr("cant't find next text '%1'").arg(m_expr)
                                            : tr("cant't find prev text '%1'").arg(m_expr),
                                  5000, 1000);
            return false;
        }
    }
    if (reportSearchFailure(r)) {
        status = FIND_STATUS_NOT_FOUND;
        return false;
    }
    // Read right after the search, since the target holds the end of the match only until
    // something else sets it.
    const long t = sendTo(view, Sci::SCI_GETTARGETEND);
    // Recording pauses while the selection moves, or the macro would get these moves besides the
    // find step. The state is asked first so that a view that was not recording is not switched on
    // below. A return added in between would leave recording off.
    const bool recording = sendTo(view, QsciScintillaExt::SCI_ISRECORDINGMACRO) == 1;
    if (recording)
        sendTo(view, Sci::SCI_STOPRECORD);
    if (r == t)
        showCallTip(view, static_cast<int>(r));
    // The view pointer is kept for comparison. A hit with a length clears it, so the step past an
    // empty match applies only when the last hit was empty and the caret is still there.
    m_lastEmptyHitView = r == t ? view : nullptr;
    m_lastEmptyHitPos = r;
    if (unfold) {
        const long line = sendTo(view, Sci::SCI_LINEFROMPOSITION, r);
        if (!sendTo(view, Sci::SCI_GETLINEVISIBLE, line)) {
            sendTo(view, Sci::SCI_TOGGLEFOLD, sendTo(view, Sci::SCI_GETFOLDPARENT, line));
            sendTo(view, Sci::SCI_SHOWLINES, line, line);
        }
    }
    if (view->wrapMode() != QsciScintilla::WrapNone) {
        sendTo(view, Sci::SCI_GOTOPOS, r);
        // The anchor goes to r and the caret to t, so the match stays selected and the next
        // forward search starts behind it.
        sendTo(view, Sci::SCI_SETSEL, r, t);
    } else {
        displaySectionCentered(view, static_cast<int>(r), static_cast<int>(t), true);
    }
    if (recording)
        sendTo(view, Sci::SCI_STARTRECORD);
    return true;
}

void FindWin::showCallTip(QsciScintilla* view, int position)
{
    showEmptyMatchTip(view, position);
}

QPair<long, long> getSelection(QsciScintilla* view)
{
    return {view->SendScintilla(Sci::SCI_GETSELECTIONSTART), view->SendScintilla(Sci::SCI_GETSELECTIONEND)};
}

namespace {

void selectInBlock(ScintillaEditView* view, long r, long t, bool scroll)
{
    // SCI_LINESCROLL moves by a number of lines, not to a line. The line of the match comes to the
    // top only if the view stands at its first line before.
    if (scroll)
        view->execute(Sci::SCI_LINESCROLL, 0, view->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(r)));
    view->execute(Sci::SCI_SETSEL, static_cast<unsigned long>(r), t);
}

} // namespace

// Searches forward from position to the end of the block. 0 means a hit with position moved behind
// it, -2 a hit that reaches the end of the block, and -1 no hit. In a block of 100 bytes, a match
// from 95 to 100 gives -2 and leaves position at 95.
int findInCurBlockEdit(ScintillaEditView* view, qint64& position, QString& text, int flags, bool scroll)
{
    view->execute(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    if (position < 0)
        return -1;
    const long length = view->execute(Sci::SCI_GETLENGTH);
    QByteArray bytes = text.toUtf8();
    const long r = view->searchInTarget(bytes, static_cast<unsigned long>(position), static_cast<unsigned long>(length));
    // A negative result is stored as well, so calling again with the same variable returns -1
    // without a search.
    position = r;
    if (r < 0)
        return -1;
    const long t = view->execute(Sci::SCI_GETTARGETEND);
    if (t > length)
        return -1;
    selectInBlock(view, r, t, scroll);
    if (t == length)
        return -2;
    position = t;
    return 0;
}

// Searches back from position to the start of the block. A hit leaves position at its start, and
// -2 instead of 0 says that it begins at 0, with nothing left before it in this block.
int findPrevInCurBlockEdit(ScintillaEditView* view, qint64& position, QString& text, int flags, bool scroll)
{
    view->execute(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    if (position <= 0)
        return -1;
    const qint64 from = position;
    QByteArray bytes = text.toUtf8();
    const long r = view->searchInTarget(bytes, static_cast<unsigned long>(from), 0);
    position = r;
    if (r < 0)
        return -1;
    const long t = view->execute(Sci::SCI_GETTARGETEND);
    // A match that runs past the start of the search does not count as lying before it.
    if (t > from)
        return -1;
    selectInBlock(view, r, t, scroll);
    // The next search goes back from the match start, so a match that ends
    // where this one starts is found too.
    return r == 0 ? -2 : 0;
}
