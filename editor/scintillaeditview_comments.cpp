// Line and block comments with the lexer's symbols, and folding by level.
#include "editor/scintillaeditview.h"

#include "qscilexerext.h"

namespace {

constexpr int fortran77Id = 58; // its line comments start in column 0
// A fold level word holds flags beside the level number. The number is masked out first and the
// base then subtracted: 0x2402 is a header with the number 1026, so its depth is 2.
constexpr int foldHeaderFlag = 0x2000;
constexpr int foldNumberMask = 0xfff;
constexpr int foldBase = 1024;
constexpr unsigned long searchWordStart = 0x100000;

// An empty member means that the language has no such symbol. The operations test for this before
// they choose between line and block comments.
struct Symbols {
    QByteArray line;
    QByteArray start;
    QByteArray end;
};

// The selection as the comment operations keep it: both ends, and whether the
// caret lies before the end, so the anchor can stay where it was.
struct Selection {
    long start;
    long end;
    bool caretFirst;
};

// An empty selection has its caret at the end, so caretFirst is false for it.
Selection readSelection(const ScintillaEditView& view)
{
    const long start = long(view.execute(QsciScintillaBase::SCI_GETSELECTIONSTART));
    const long end = long(view.execute(QsciScintillaBase::SCI_GETSELECTIONEND));
    const long caret = long(view.execute(QsciScintillaBase::SCI_GETCURRENTPOS));
    return {start, end, caret < end};
}

// Going to the end puts anchor and caret there, and moving only the caret back then leaves the
// anchor behind. The other branch sets the anchor at the start and the caret at the end.
void applySelection(const ScintillaEditView& view, const Selection& sel)
{
    if (sel.caretFirst) {
        view.execute(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(sel.end));
        view.execute(QsciScintillaBase::SCI_SETCURRENTPOS, static_cast<unsigned long>(sel.start));
    } else {
        view.execute(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(sel.start), sel.end);
    }
}

void insertBytes(const ScintillaEditView& view, long pos, const QByteArray& bytes)
{
    view.execute(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(pos),
                 reinterpret_cast<long>(bytes.constData()));
}

// Works through the selection and so destroys the user's. Callers read the selection before their
// first edit, adjust that copy by hand and apply it when they are done.
void removeBytes(const ScintillaEditView& view, long pos, long count)
{
    view.execute(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(pos), pos + count);
    view.execute(QsciScintillaBase::SCI_REPLACESEL, 0, reinterpret_cast<long>(""));
}

long lineStart(const ScintillaEditView& view, long line)
{
    return long(view.execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

long lineOf(const ScintillaEditView& view, long pos)
{
    return long(view.execute(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
}

// The lexer's part of the component with its symbols; null when the view
// cannot be commented at all.
const QsciLexerExt* commentLexer(const ScintillaEditView& view)
{
    if (view.isReadOnly() || !view.lexer())
        return nullptr;
    return QsciLexerExt::of(view.lexer());
}

Symbols symbolsOf(const QsciLexerExt* ext)
{
    return {ext->getCommentLineSymbol(), ext->getCommentStart(), ext->getCommentEnd()};
}

} // namespace

bool ScintillaEditView::comment(int id)
{
    switch (id) {
    case 24:
        return doBlockComment(COMMENT_TOGGLE);
    case 25:
        return doStreamComment();
    case 26:
        return undoStreamComment(true);
    default:
        return false;
    }
}

// Treats each line by itself: a toggle uncomments the commented lines and comments the rest, so a
// mixed selection stays mixed. Positions are read afresh for each line, since edits above have
// moved it, and the saved selection follows every edit by arithmetic. When removal finds no line
// to uncomment, it tries a surrounding block comment instead.
bool ScintillaEditView::doBlockComment(Comment_Mode mode)
{
    const QsciLexerExt* ext = commentLexer(*this);
    if (!ext)
        return false;
    const Symbols sym = symbolsOf(ext);
    // Languages with block symbols only wrap each line on its own.
    bool blockMode = false;
    if (sym.line.isEmpty()) {
        if (sym.start.isEmpty() || sym.end.isEmpty())
            return false;
        if (mode == COMMENT_REMOVE)
            return undoStreamComment(false);
        blockMode = true;
    }
    // The lengths below include the separating space: for "//" the string is "// " and L is 3, so
    // the bare symbol has L - 1 bytes. The same goes for S and E.
    const QByteArray lineString = sym.line + ' ';
    const QByteArray startString = sym.start + ' ';
    const QByteArray endString = ' ' + sym.end;
    const long L = lineString.size();
    const long S = startString.size();
    const long E = endString.size();
    const bool columnZero = ext->lexerId() == fortran77Id;

    Selection sel = readSelection(*this);
    const long firstLine = lineOf(*this, sel.start);
    long lastLine = lineOf(*this, sel.end);
    if (firstLine != lastLine && sel.end == lineStart(*this, lastLine))
        --lastLine;

    execute(SCI_BEGINUNDOACTION);
    int removed = 0;
    for (long line = firstLine; line <= lastLine; ++line) {
        const long start = lineStart(*this, line);
        const long firstNonBlank = long(execute(SCI_GETLINEINDENTPOSITION, static_cast<unsigned long>(line)));
        const long end = long(execute(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
        if (firstNonBlank == end)
            continue; // blank lines are left alone
        const long P = columnZero ? start : firstNonBlank;
        const QByteArray bytes = rawBytes(P, end);
        const bool isFirst = line == firstLine;
        const bool isLast = line == lastLine;
        // Where the end lands when text in front of it at P was removed or cut short.
        auto endAtP = [&] { return P + (P == start && !isFirst ? 1 : 0); };

        if (mode != COMMENT_ADD) {
            if (!blockMode && bytes.startsWith(sym.line)) {
                // The space after the symbol is removed only if it is there: "// x" loses 3 bytes
                // and "//x" loses 2. The size test comes first because the line may end right
                // after the symbol.
                const long n = bytes.size() > L - 1 && bytes.at(int(L - 1)) == ' ' ? L : L - 1;
                removeBytes(*this, P, n);
                // A start behind the removed bytes moves back with its text, and one inside them
                // falls to P. With P at 4 and 3 bytes removed, 9 becomes 6 and 5 becomes 4.
                if (isFirst) {
                    if (sel.start > P + n)
                        sel.start -= n;
                    else if (sel.start > P)
                        sel.start = P;
                }
                // Lines before the last lie wholly in front of the end, so their full loss is
                // subtracted. On the last line an end inside the symbol goes to P, or one byte
                // further when P is the line's start. An end exactly there would leave this line
                // out of the next call's range.
                if (!isLast)
                    sel.end -= n;
                else if (sel.end > P + n)
                    sel.end -= n;
                else if (sel.end > P)
                    sel.end = endAtP();
                ++removed;
                continue;
            }
            const long length = bytes.size();
            if (blockMode && length >= (S - 1) + (E - 1) && bytes.startsWith(sym.start) && bytes.endsWith(sym.end)) {
                const long s = length > S - 1 && bytes.at(int(S - 1)) == ' ' ? S : S - 1;
                long e = length >= E && bytes.at(int(length - E)) == ' ' ? E : E - 1;
                if (s + e > length)
                    e = E - 1; // one space between the symbols goes with the start
                removeBytes(*this, P, s);
                // Removing the start has moved the rest of the line back by s, so the end symbol
                // is found that much earlier.
                removeBytes(*this, end - s - e, e);
                if (isFirst) {
                    if (sel.start > end - e)
                        sel.start = end - s - e;
                    else if (sel.start > P + s)
                        sel.start -= s;
                    else if (sel.start > P)
                        sel.start = P;
                }
                // The cases run from the far end towards P, and their order matters since each
                // relies on the earlier ones having failed. Behind the comment both removals
                // count, inside its text only the first.
                if (!isLast)
                    sel.end -= s + e;
                else if (sel.end > end)
                    sel.end -= s + e;
                else if (sel.end > end - e)
                    sel.end = end - s - e;
                else if (sel.end > P + s)
                    sel.end -= s;
                else if (sel.end > P)
                    sel.end = endAtP();
                ++removed;
                continue;
            }
            // Removal leaves an uncommented line as it is. A toggle falls through to the insertion
            // below.
            if (mode == COMMENT_REMOVE)
                continue;
        }

        if (!blockMode) {
            insertBytes(*this, P, lineString);
            // A start at P or behind it moves past the new symbol, so the symbol stays outside the
            // selection. A start in front of P, such as in the indentation, does not move.
            if (isFirst && sel.start >= P)
                sel.start += L;
            if (!isLast || sel.end >= P)
                sel.end += L;
        } else {
            insertBytes(*this, P, startString);
            // The line's end has already been pushed back by the S bytes inserted before it.
            insertBytes(*this, end + S, endString);
            if (isFirst && sel.start >= P)
                sel.start += S;
            // On the last line the end lies beyond the line's end only if it stood at the start of
            // the next line, and then both insertions are in front of it. An end within the text
            // moves by the start symbol alone and stays inside the comment.
            if (!isLast || sel.end > end)
                sel.end += S + E;
            else if (sel.end >= P)
                sel.end += S;
        }
    }
    applySelection(*this, sel);
    execute(SCI_ENDUNDOACTION);

    // The argument must be false here. With true, undoStreamComment could call this method again
    // in the same mode, and the two would go round without end.
    if (mode == COMMENT_REMOVE && removed == 0)
        return undoStreamComment(false);
    return true;
}

// Wraps the selection in one block comment. Without block symbols it comments line by line
// instead, and fails only if the language has neither kind.
bool ScintillaEditView::doStreamComment()
{
    const QsciLexerExt* ext = commentLexer(*this);
    if (!ext)
        return false;
    const Symbols sym = symbolsOf(ext);
    if (sym.start.isEmpty() || sym.end.isEmpty())
        return !sym.line.isEmpty() && doBlockComment(COMMENT_ADD);
    const QByteArray startString = sym.start + ' ';
    const QByteArray endString = ' ' + sym.end;
    const long n = startString.size();

    Selection sel = readSelection(*this);
    // With nothing selected the caret's line is taken, from its first non-blank character to its
    // end.
    if (sel.start == sel.end) {
        const unsigned long line = static_cast<unsigned long>(lineOf(*this, sel.start));
        sel.start = long(execute(SCI_GETLINEINDENTPOSITION, line));
        sel.end = long(execute(SCI_GETLINEENDPOSITION, line));
    }
    execute(SCI_BEGINUNDOACTION);
    insertBytes(*this, sel.start, startString);
    // For a selection from 10 to 15 and a start string of 3 bytes, the end string goes in at 18.
    // The selection becomes 13 to 18, the same text as before.
    insertBytes(*this, sel.end + n, endString);
    sel.start += n;
    sel.end += n;
    applySelection(*this, sel);
    execute(SCI_ENDUNDOACTION);
    return true;
}

// Each round removes one comment that surrounds an end of the selection or lies inside it, then
// looks again from the adjusted selection. As each round shortens the document by two symbols, the
// loop comes to an end. tryLineComment allows the fallback to line comments when block symbols are
// lacking.
bool ScintillaEditView::undoStreamComment(bool tryLineComment)
{
    const QsciLexerExt* ext = commentLexer(*this);
    if (!ext || !lexer()->lexer())
        return false;
    Symbols sym = symbolsOf(ext);
    if (sym.start.isEmpty() || sym.end.isEmpty())
        return tryLineComment && !sym.line.isEmpty() && doBlockComment(COMMENT_REMOVE);

    // Every comment found is removed; the whole removal is one undo step.
    bool removedAny = false;
    execute(SCI_BEGINUNDOACTION);
    for (;;) {
        Selection sel = readSelection(*this);
        const long A = sel.start;
        const long B = sel.end;
        const unsigned long length = static_cast<unsigned long>(execute(SCI_GETLENGTH));
        execute(SCI_SETSEARCHFLAGS, searchWordStart);
        auto find = [&](QByteArray& what, long from, unsigned long to) {
            return searchInTarget(what, static_cast<unsigned long>(from), to);
        };
        // A comment whose start lies before pos and whose end lies after it.
        auto surrounds = [&](long pos, long& ps, long& pe) {
            // A target that ends before it starts is searched backwards, so passing 0 finds the
            // nearest symbol in front of pos.
            const long sb = find(sym.start, pos, 0);
            const long sa = find(sym.start, pos, length);
            const long eb = find(sym.end, pos, 0);
            const long ea = find(sym.end, pos, length);
            if (sb < 0 || ea < 0 || (eb >= 0 && sb < eb) || (sa >= 0 && ea > sa))
                return false;
            ps = sb;
            pe = ea;
            return true;
        };
        long ps = -1;
        long pe = -1;
        if (!surrounds(A, ps, pe) && !surrounds(B, ps, pe)) {
            // A comment lying inside the selection: its end is the first end
            // symbol after its start.
            const long sa = find(sym.start, A, length);
            const long eb = find(sym.end, B, 0);
            if (sa < 0 || sa >= B || eb <= A)
                break;
            ps = sa;
            pe = find(sym.end, sa + sym.start.size(), length);
            if (pe < 0)
                break;
        }
        long ls = sym.start.size();
        long le = sym.end.size();
        if (pe < ps + ls)
            break; // the symbols overlap: nothing sound to remove
        if (pe > ps + ls && rawBytes(pe - 1, pe) == " ") {
            --pe;
            ++le;
        }
        // The end symbol is removed first. It lies behind ps, so the start position remains valid
        // for the second removal.
        removeBytes(*this, pe, le);
        if (rawBytes(ps + ls, ps + ls + 1) == " ")
            ++ls;
        removeBytes(*this, ps, ls);
        removedAny = true;

        if (A >= ps + ls)
            sel.start = A - ls;
        else if (A > ps)
            sel.start = ps;
        // The end loses only what was removed in front of it. For a start symbol of 3 bytes at 10
        // and an end symbol of 3 bytes at 20, 30 becomes 24, 15 becomes 12, and 21, inside the end
        // symbol, becomes 17.
        if (B >= pe + le)
            sel.end = B - (ls + le);
        else if (B <= pe)
            sel.end = B - ls;
        else
            sel.end = pe - ls;
        // The next round reads its selection back from the view, so the adjusted one has to be
        // applied before the loop repeats.
        applySelection(*this, sel);
    }
    // The loop is left only by break, so this closes the undo action on each way out. A return
    // inside the loop would leave it open.
    execute(SCI_ENDUNDOACTION);
    return removedAny;
}

// For these languages collapse counts nested headers instead of comparing level numbers. A view
// without a lexer gets the comparison.
bool ScintillaEditView::isFoldIndentBased() const
{
    const QsciLexerExt* ext = lexer() ? QsciLexerExt::of(lexer()) : nullptr;
    if (!ext)
        return false;
    switch (ext->lexerId()) {
    case 17: // vb
    case 21: // python
    case 48: // yaml
    case 55: // coffeescript
        return true;
    default:
        return false;
    }
}

void ScintillaEditView::collapse(int level, bool expand)
{
    if (isFoldIndentBased()) {
        collapseFoldIndentBased(level, expand);
        return;
    }
    // Fold levels are set while the text is styled, so the whole document is styled before they
    // are read.
    execute(SCI_COLOURISE, 0, -1);
    const long lines = long(execute(SCI_GETLINECOUNT));
    for (long line = 0; line < lines; ++line) {
        const long word = long(execute(SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)));
        if (!(word & foldHeaderFlag) || (word & foldNumberMask) - foldBase != level)
            continue;
        // Only headers in the wrong state are touched, so repeating the call changes nothing.
        if ((execute(SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line)) != 0) != expand)
            fold(static_cast<unsigned long>(line), expand);
    }
}

// Level numbers may jump by more than one here, so depth is counted from the stack. Headers
// numbered 1024, 1028, 1032 and 1028 have depths 1, 2, 3 and 2, so level 1 takes the second and
// the fourth.
void ScintillaEditView::collapseFoldIndentBased(int level, bool expand)
{
    execute(SCI_COLOURISE, 0, -1);
    // Level numbers of the open headers: the depth of a header is the count
    // after its push.
    std::vector<long> headers;
    const long lines = long(execute(SCI_GETLINECOUNT));
    for (long line = 0; line < lines; ++line) {
        const long word = long(execute(SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)));
        if (!(word & foldHeaderFlag))
            continue;
        const long number = word & foldNumberMask;
        // Headers with an equal or higher number have ended by this line, so they no longer
        // enclose it.
        while (!headers.empty() && headers.back() >= number)
            headers.pop_back();
        headers.push_back(number);
        if (long(headers.size()) != level + 1)
            continue;
        if ((execute(SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line)) != 0) != expand)
            fold(static_cast<unsigned long>(line), expand);
        // Headers inside this one are deeper than the level.
        const long lastChild = long(execute(SCI_GETLASTCHILD, static_cast<unsigned long>(line), -1));
        // Moves only forward, so a header without children cannot hold the walk in place.
        if (lastChild > line)
            line = lastChild;
    }
}

// Accepts a line inside a block as well and then acts on the header that encloses it. A line with
// neither a header flag nor a parent is ignored.
void ScintillaEditView::fold(unsigned long line, bool expand)
{
    // Levels behind the styled part are not yet reliable, so the text is styled first if some of
    // it remains.
    if (execute(SCI_GETENDSTYLED) < execute(SCI_GETTEXTLENGTH))
        execute(SCI_COLOURISE, 0, -1);
    long header = long(line);
    if (!(execute(SCI_GETFOLDLEVEL, line) & foldHeaderFlag))
        header = long(execute(SCI_GETFOLDPARENT, line));
    if (header < 0)
        return;
    // The message flips the state, so it is sent only when the state differs from the wanted one.
    if ((execute(SCI_GETFOLDEXPANDED, static_cast<unsigned long>(header)) != 0) != expand)
        execute(SCI_TOGGLEFOLD, static_cast<unsigned long>(header));
}

bool ScintillaEditView::isFolded(unsigned long line)
{
    return execute(SCI_GETFOLDEXPANDED, line) != 0;
}

// The colours apply to the one marker number given, so a fold margin drawn with several markers
// needs a call for each.
void ScintillaEditView::setFoldColor(int marker, QColor fore, QColor back, QColor backSelected)
{
    const unsigned long m = static_cast<unsigned long>(marker);
    setStyleColor(SCI_MARKERSETFORE, m, fore);
    setStyleColor(SCI_MARKERSETBACK, m, back);
    setStyleColor(SCI_MARKERSETBACKSELECTED, m, backSelected);
}
