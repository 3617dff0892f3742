/*
 * Puts a layer in front of the stock editor: messages sent through SendScintilla() or the direct
 * function pass message(), which answers some itself and hands the others to forward(). forward()
 * goes straight to the stock editor, so code in here uses it where the layer must not step in
 * again. Text changes come back through SCN_MODIFIED to onModified(), which keeps the search
 * engine, the change history and the long-line check in step. Where the stock notification is
 * muted for speed, the code emits that signal itself. Whole texts are loaded by reserving room
 * first and appending after, with undo collection off.
 */
#include "qsciscintillaext.h"

#include "accessibleevents.h"
#include "hugepagescope.h"
#include "prefaultedblocks.h"
#include "qscicommandsetext.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTextCodec>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Sets a flag for the life of a scope, restoring what it was.
class FlagScope
{
public:
    // Holds a reference, so the flag must outlive the scope. When scopes nest, the inner one
    // restores true and only the outermost brings back false.
    explicit FlagScope(bool& flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

// True when the bytes hold a run without a line end (CR or LF) longer than
// the limit. From each line start it jumps to the last line end within reach,
// so a text of short lines costs a call per limit's worth of bytes, not per line.
bool hasLineLongerThan(const char* text, long length, long limit)
{
    // With a limit of 3, "ab\ncd\nef" jumps from 0 to 3 and on to 6; the 2 bytes left cannot break
    // the limit, so the answer is false. "abcd" has no line end in its first 4 bytes and gives
    // true.
    const char* p = text;
    const char* const end = text + length;
    while (end - p > limit) {
        // One byte more than the limit, because a line of exactly the limit has its line end
        // there.
        const char* const reach = p + limit + 1;
        const char* lf = static_cast<const char*>(memrchr(p, '\n', static_cast<size_t>(reach - p)));
        const char* from = lf ? lf + 1 : p;
        // Only a CR behind the last LF matters, since the later of the two is the better place to
        // jump to.
        const char* cr = static_cast<const char*>(memrchr(from, '\r', static_cast<size_t>(reach - from)));
        const char* last = cr ? cr : lf;
        if (!last)
            return true;
        p = last + 1;
    }
    return false;
}

// Stands in for the null pointer of an empty range, so the engine gets a readable address with a
// size of 0.
const char emptyText[] = "";

} // namespace

QsciScintillaExt::QsciScintillaExt(QWidget* parent)
    : QsciScintilla(parent)
    , m_changeHistory(this)
{
    // The calls name the base class on purpose. The versions of this class give out
    // directFunction() and this, and forward() would then come back to message() without end.
    m_stockFunction = reinterpret_cast<DirectFunction>(
        QsciScintillaBase::SendScintillaPtrResult(SCI_GETDIRECTFUNCTION));
    m_stockPointer = reinterpret_cast<std::intptr_t>(QsciScintillaBase::SendScintillaPtrResult(SCI_GETDIRECTPOINTER));
    AccessibleEvents::installQuietInterfaces();

    QsciCommandSetExt::restoreUserDefQsciShutkey(standardCommands());

    // Default look of the change-history markers; views recolour them.
    const struct {
        int marker;
        QColor colour;
    } history[] = {
        {SC_MARKNUM_HISTORY_REVERTED_TO_ORIGIN, QColor(64, 160, 191)},
        {SC_MARKNUM_HISTORY_SAVED, QColor(0, 160, 0)},
        {SC_MARKNUM_HISTORY_MODIFIED, QColor(255, 128, 0)},
        {SC_MARKNUM_HISTORY_REVERTED_TO_MODIFIED, QColor(160, 192, 0)},
    };
    for (const auto& h : history) {
        const auto marker = static_cast<unsigned long>(h.marker);
        QsciScintillaBase::SendScintilla(SCI_MARKERDEFINE, marker, static_cast<long>(SC_MARK_FULLRECT));
        QsciScintillaBase::SendScintilla(SCI_MARKERSETFORE, marker, h.colour);
        QsciScintillaBase::SendScintilla(SCI_MARKERSETBACK, marker, h.colour);
    }

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int linesAdded, int, int, int, int, int) {
                onModified(position, type, text, length, linesAdded);
            });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { m_changeHistory.savePointReached(); });
    // The stock signal has a line and an index; listeners of cursorPosChange get the line and the
    // byte position in the document.
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) {
        emit cursorPosChange(line, static_cast<int>(forward(SCI_GETCURRENTPOS, 0, 0)));
    });
    // A change of the selection alone sets none of these bits and does not ask for hot spots
    // again.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_CONTENT | SC_UPDATE_V_SCROLL | SC_UPDATE_H_SCROLL))
            addHotSpot();
    });
    connect(this, &QsciScintilla::linesChanged, this, [this] { updateLineNumberWidth(0); });
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] { updateLineNumberWidth(0); });
}

QsciScintillaExt::~QsciScintillaExt()
{
    // The stock destructors run after the members are gone: no notification may reach them.
    QObject::disconnect(this, nullptr, this, nullptr);
}

// For callers that fetch the function and its pointer once and then call it directly: they pass
// through message() like everyone else. ptr has to be the value given for SCI_GETDIRECTPOINTER by
// this class, as it is cast back unchecked.
std::intptr_t QsciScintillaExt::directFunction(std::intptr_t ptr, unsigned int msg, std::uintptr_t wParam,
                                               std::intptr_t lParam)
{
    return reinterpret_cast<QsciScintillaExt*>(ptr)->message(msg, wParam, lParam);
}

// Reaches the stock editor past message(), so a handler can send on the very message it is
// handling. The base class call serves when no direct function was obtained.
long QsciScintillaExt::forward(unsigned int msg, unsigned long wParam, long lParam) const
{
    if (m_stockFunction)
        return m_stockFunction(m_stockPointer, msg, wParam, lParam);
    return QsciScintillaBase::SendScintilla(msg, wParam, lParam);
}

// The one place where messages are taken over. Cases that return without forward() are unknown to
// the stock editor or replaced in full; the others do their own part around the stock call.
long QsciScintillaExt::message(unsigned int msg, unsigned long wParam, long lParam)
{
    switch (msg) {
    case SCI_SETCHANGEHISTORY:
        m_changeHistory.setMode(static_cast<int>(wParam));
        return 0;
    case SCI_GETCHANGEHISTORY:
        return m_changeHistory.mode();
    case SCI_ISRECORDINGMACRO:
        return m_recording ? 1 : 0;
    // Switches off checkLongLines() for this view; no code here clears the flag again.
    case SCI_FORCETEXTMODE:
        m_forcedTextMode = true;
        return 0;
    case SCI_COMPAREPANESETUP:
    case SCI_COMPAREMARKERSETUP:
        return 0;
    case SCI_STARTRECORD:
        m_recording = true;
        return forward(msg, wParam, lParam);
    case SCI_STOPRECORD:
        m_recording = false;
        return forward(msg, wParam, lParam);
    // The change history is told after the stock buffer has been emptied, so it meets the new
    // state.
    case SCI_EMPTYUNDOBUFFER: {
        const long r = forward(msg, wParam, lParam);
        m_changeHistory.undoHistoryEmptied();
        return r;
    }
    // Pasting has three entrances: this message, paste() and a key bound to the command. Each sets
    // m_inPaste for its duration, and since the scopes restore the old value, one may run inside
    // another.
    case SCI_PASTE: {
        FlagScope paste(m_inPaste);
        return forward(msg, wParam, lParam);
    }
    case SCI_CONVERTEOLS:
        convertEols(static_cast<int>(wParam));
        return 0;
    case SCI_MOVESELECTEDLINESUP:
    case SCI_MOVESELECTEDLINESDOWN:
        return moveSelectedLines(msg);
    case SCI_ADDTEXT:
    case SCI_APPENDTEXT:
        return addText(msg, static_cast<long>(wParam), reinterpret_cast<const char*>(lParam));
    case SCI_SEARCHINTARGET:
        return searchTarget(reinterpret_cast<const char*>(lParam), static_cast<long>(wParam));
    case SCI_REPLACETARGETRE:
        return replaceTargetRegEx(reinterpret_cast<const char*>(lParam), static_cast<long>(wParam));
    // Handing out the stock function here would let callers of the direct interface go around the
    // cases above.
    case SCI_GETDIRECTFUNCTION:
        return reinterpret_cast<long>(&QsciScintillaExt::directFunction);
    case SCI_GETDIRECTPOINTER:
        return reinterpret_cast<long>(this);
    default:
        return forward(msg, wParam, lParam);
    }
}

long QsciScintillaExt::SendScintilla(unsigned int msg, unsigned long wParam, long lParam) const
{
    // The stock signature is const, while message() changes members. The overloads of this name
    // differ only in how they pack their arguments; they meet in message().
    return const_cast<QsciScintillaExt*>(this)->message(msg, wParam, lParam);
}

long QsciScintillaExt::SendScintilla(unsigned int msg, unsigned long wParam, void* lParam) const
{
    return const_cast<QsciScintillaExt*>(this)->message(msg, wParam, reinterpret_cast<long>(lParam));
}

long QsciScintillaExt::SendScintilla(unsigned int msg, uintptr_t wParam, const char* lParam) const
{
    return const_cast<QsciScintillaExt*>(this)->message(msg, wParam, reinterpret_cast<long>(lParam));
}

long QsciScintillaExt::SendScintilla(unsigned int msg, const char* lParam) const
{
    return const_cast<QsciScintillaExt*>(this)->message(msg, 0, reinterpret_cast<long>(lParam));
}

long QsciScintillaExt::SendScintilla(unsigned int msg, long wParam) const
{
    return const_cast<QsciScintillaExt*>(this)->message(msg, static_cast<unsigned long>(wParam), 0);
}

long QsciScintillaExt::SendScintilla(unsigned int msg, int wParam) const
{
    return const_cast<QsciScintillaExt*>(this)->message(msg, static_cast<unsigned long>(wParam), 0);
}

// The pointer form of the same two answers as in message(), so both ways of asking give a pair
// that belongs together.
void* QsciScintillaExt::SendScintillaPtrResult(unsigned int msg) const
{
    if (msg == SCI_GETDIRECTFUNCTION)
        return reinterpret_cast<void*>(&QsciScintillaExt::directFunction);
    if (msg == SCI_GETDIRECTPOINTER)
        return const_cast<QsciScintillaExt*>(this);
    return QsciScintillaBase::SendScintillaPtrResult(msg);
}

// Searches the range and, on a match, moves the target onto it, so that a following replace hits
// the match. Without a match the target stays where it was.
long QsciScintillaExt::searchInTarget(QByteArray& text, unsigned long from, unsigned long to)
{
    const long length = forward(SCI_GETLENGTH, 0, 0);
    // Compared as unsigned numbers, so a caller's -1 becomes the largest value and ends up at the
    // end of the text.
    const long start = static_cast<long>(std::min(from, static_cast<unsigned long>(length)));
    const long end = static_cast<long>(std::min(to, static_cast<unsigned long>(length)));
    // The sorted pair only chooses which bytes to fetch. The engine gets start and end in the
    // caller's order, which may run backwards.
    const long lo = std::min(start, end);
    const long hi = std::max(start, end);
    const long contextStart = std::max(0L, lo - SearchEngine::contextBefore);
    const long contextEnd = std::min(length, hi + SearchEngine::contextAfter);
    // Only the range is made contiguous, so a search right after an edit does
    // not move the whole gap of the buffer.
    const char* data = reinterpret_cast<const char*>(
        forward(SCI_GETRANGEPOINTER, static_cast<unsigned long>(contextStart), contextEnd - contextStart));
    // A null pointer is a failure only if bytes were asked for; for an empty range it is normal.
    if (!data) {
        if (contextEnd > contextStart)
            return SearchEngine::SearchFailed;
        data = emptyText;
    }
    // The first byte of data is the document position contextStart. The engine needs that offset,
    // as start, end and the match are positions in the whole document.
    const SearchEngine::Text view{data, contextStart, contextEnd - contextStart, length};
    const auto flags = static_cast<unsigned>(forward(SCI_GETSEARCHFLAGS, 0, 0));
    long matchEnd = 0;
    const long found = m_search.find(view, start, end, text, flags, &matchEnd);
    if (found >= 0)
        forward(SCI_SETTARGETRANGE, static_cast<unsigned long>(found), matchEnd);
    return found;
}

// Calls hit with the start and end of each match in turn. The result is NoMatch when the range was
// worked through, 0 when hit asked to stop or the widget was deleted, and SearchFailed when the
// text could not be read or was changed; other negative results of the engine are passed on.
long QsciScintillaExt::forEachMatchInRange(const QByteArray& pattern, long from, long to, const MatchHit& hit)
{
    const long length = forward(SCI_GETLENGTH, 0, 0);
    from = std::clamp(from, 0L, length);
    // A reversed range becomes an empty one: with a length of 100, from 120 and to 50 both end up
    // at 100.
    to = std::clamp(to, from, length);
    const long contextStart = std::max(0L, from - SearchEngine::contextBefore);
    const long contextEnd = std::min(length, to + SearchEngine::contextAfter);
    // Asked for again after every hit, which may have read other ranges.
    auto rangeText = [&](SearchEngine::Text* text) {
        const char* data = reinterpret_cast<const char*>(
            forward(SCI_GETRANGEPOINTER, static_cast<unsigned long>(contextStart), contextEnd - contextStart));
        if (!data && contextEnd > contextStart)
            return false;
        *text = {data ? data : emptyText, contextStart, contextEnd - contextStart, length};
        return true;
    };
    const auto flags = static_cast<unsigned>(forward(SCI_GETSEARCHFLAGS, 0, 0));
    // A pass of its own: what an earlier search found says nothing here.
    SearchEngine engine;
    engine.setTimeBudget(m_search.timeBudget());

    // While hit lets events run, the bytes searched must stay as they are.
    QPointer<QsciScintillaExt> alive(this);
    const long readOnly = forward(SCI_GETREADONLY, 0, 0);
    forward(SCI_SETREADONLY, 1, 0);
    // Read-only mode alone is not enough, since hit may lift it, as insertAt() does. onModified()
    // raises this counter with each insertion or deletion, which shows such a change.
    const quint64 changes = m_textChanges;
    long result = SearchEngine::NoMatch;
    bool first = true;
    for (long p = from;;) {
        SearchEngine::Text text;
        if (!rangeText(&text)) {
            result = SearchEngine::SearchFailed;
            break;
        }
        long end = 0;
        const long start = engine.find(text, p, to, pattern, first ? flags : SearchEngine::flagsAfterMatch(flags), &end);
        if (start < 0) {
            result = start;
            break;
        }
        first = false;
        const bool goOn = hit(start, end);
        // Has to come first after hit: if the widget is gone, neither its members nor the
        // read-only state may be touched.
        if (!alive)
            return 0;
        if (!goOn) {
            result = 0;
            break;
        }
        if (m_textChanges != changes) {
            result = SearchEngine::SearchFailed;
            break;
        }
        if (end == to)
            break;
        // An empty match at p leaves p where it was, so the next step then depends on the flags
        // from flagsAfterMatch() to get on.
        p = end;
    }
    forward(SCI_SETREADONLY, static_cast<unsigned long>(readOnly), 0);
    return result;
}

// The pattern is not copied: the caller's bytes must stay in place until the search returns. Its
// length is explicit, so it may hold zero bytes.
long QsciScintillaExt::searchTarget(const char* text, long length)
{
    if (!text || length < 0)
        return SearchEngine::NoMatch;
    QByteArray pattern = QByteArray::fromRawData(text, static_cast<int>(length));
    const long from = forward(SCI_GETTARGETSTART, 0, 0);
    const long to = forward(SCI_GETTARGETEND, 0, 0);
    return searchInTarget(pattern, static_cast<unsigned long>(from), static_cast<unsigned long>(to));
}

long QsciScintillaExt::addText(unsigned int msg, long length, const char* text)
{
    // Stock turns every inserted byte into text of its own for its
    // accessibility events: a quarter of an open's time. Without undo
    // collection the one notification of the insertion is known exactly, so
    // it is held back from stock and told here instead.
    const long eventMask = forward(SCI_GETMODEVENTMASK, 0, 0);
    // The stock way is kept for an empty text, for a view that collects undo steps and when
    // insertions are not in the event mask, as nobody would then expect the signal.
    if (!text || length <= 0 || forward(SCI_GETUNDOCOLLECTION, 0, 0) || !(eventMask & SC_MOD_INSERTTEXT))
        return forward(msg, static_cast<unsigned long>(length), reinterpret_cast<long>(text));
    // Position and line count are read before the insertion. Appended text starts at the old
    // length, added text at the caret, which moves during the call.
    const long before = forward(SCI_GETLENGTH, 0, 0);
    const long position = msg == SCI_APPENDTEXT ? before : forward(SCI_GETCURRENTPOS, 0, 0);
    const long lines = forward(SCI_GETLINECOUNT, 0, 0);
    // An empty mask keeps the stock editor quiet for this one message. It is put back before the
    // signal goes out, so that slots work with the usual mask.
    forward(SCI_SETMODEVENTMASK, 0, 0);
    const long r = forward(msg, static_cast<unsigned long>(length), reinterpret_cast<long>(text));
    forward(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask), 0);
    // Nothing was inserted, as in a read-only view, so there is nothing to tell.
    const long inserted = forward(SCI_GETLENGTH, 0, 0) - before;
    if (inserted <= 0)
        return r;
    if (inserted != length) // changed on the way in
        text = reinterpret_cast<const char*>(forward(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), inserted));
    // This signal also reaches onModified(), so search, change history and long-line check learn
    // of the text as they would from the stock editor.
    emit SCN_MODIFIED(static_cast<int>(position), SC_MOD_INSERTTEXT | SC_PERFORMED_USER, text,
                      static_cast<int>(inserted), static_cast<int>(forward(SCI_GETLINECOUNT, 0, 0) - lines), 0, 0, 0, 0,
                      0);
    announceChange(position, QByteArray(), QByteArray::fromRawData(text, static_cast<int>(inserted)));
    return r;
}

// Replaces the bytes between from and to and leaves the caret behind the new text. With from 5, to
// 8 and the text "ab", 3 bytes go at 5, 2 come in at 5 and the caret stands at 7. The deletion and
// the insertion are announced one after the other, each with its own change in the line count.
void QsciScintillaExt::editAsTyped(long from, long to, const QByteArray& text)
{
    const long length = forward(SCI_GETLENGTH, 0, 0);
    from = std::clamp(from, 0L, length);
    to = std::clamp(to, from, length);
    const long eventMask = forward(SCI_GETMODEVENTMASK, 0, 0);
    const long lines = forward(SCI_GETLINECOUNT, 0, 0);
    const long targetStart = forward(SCI_GETTARGETSTART, 0, 0);
    const long targetEnd = forward(SCI_GETTARGETEND, 0, 0);
    // Each change goes in unannounced and is told as the widget tells it,
    // without stock's text for its accessibility events (see addText).
    const QByteArray removed = rawBytes(from, to);
    if (to > from) {
        const long before = forward(SCI_GETLINECOUNT, 0, 0);
        if (eventMask & SC_MOD_BEFOREDELETE)
            emit SCN_MODIFIED(static_cast<int>(from), SC_MOD_BEFOREDELETE | SC_PERFORMED_USER, nullptr,
                              static_cast<int>(to - from), 0, 0, 0, 0, 0, 0);
        forward(SCI_SETMODEVENTMASK, 0, 0);
        forward(SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
        forward(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask), 0);
        if (eventMask & SC_MOD_DELETETEXT)
            emit SCN_MODIFIED(static_cast<int>(from), SC_MOD_DELETETEXT | SC_PERFORMED_USER, removed.constData(),
                              removed.size(), static_cast<int>(forward(SCI_GETLINECOUNT, 0, 0) - before), 0, 0, 0, 0,
                              0);
    }
    if (!text.isEmpty()) {
        const long before = forward(SCI_GETLINECOUNT, 0, 0);
        forward(SCI_SETMODEVENTMASK, 0, 0);
        // An empty target makes the replacement a pure insertion, and its explicit length lets
        // zero bytes through.
        forward(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), from);
        forward(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), reinterpret_cast<long>(text.constData()));
        forward(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask), 0);
        if (eventMask & SC_MOD_INSERTTEXT)
            emit SCN_MODIFIED(static_cast<int>(from), SC_MOD_INSERTTEXT | SC_PERFORMED_USER, text.constData(),
                              text.size(), static_cast<int>(forward(SCI_GETLINECOUNT, 0, 0) - before), 0, 0, 0, 0, 0);
    }
    forward(SCI_SETTARGETRANGE, static_cast<unsigned long>(targetStart), targetEnd);
    announceChange(from, removed, text);
    forward(SCI_GOTOPOS, static_cast<unsigned long>(from + text.size()), 0);
    if (to > from || !text.isEmpty())
        emit textChanged();
    // Compares the line count over the whole edit: one line break replaced by another gives no
    // signal here.
    if (forward(SCI_GETLINECOUNT, 0, 0) != lines)
        emit linesChanged();
}

// Expands the replacement with what m_search holds from its earlier search, so it belongs after a
// search in the target. forEachMatchInRange() uses an engine of its own and does not disturb that
// state. A negative length means the text ends at its first zero byte.
long QsciScintillaExt::replaceTargetRegEx(const char* text, long length)
{
    if (!text)
        return -1;
    if (length < 0)
        length = static_cast<long>(std::strlen(text));
    const QByteArray replacement =
        m_search.expandReplacement(QByteArray::fromRawData(text, static_cast<int>(length)));
    return forward(SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                   reinterpret_cast<long>(replacement.constData()));
}

// Called after the edit. The bytes before position are the same before and after it, so the offset
// can still be counted then. It is in characters: behind one two-byte UTF-8 character, position 2
// becomes offset 1. The texts are decoded only if someone listens.
void QsciScintillaExt::announceChange(long position, const QByteArray& removed, const QByteArray& inserted)
{
    if (!AccessibleEvents::listening())
        return;
    const int offset = static_cast<int>(forward(SCI_COUNTCHARACTERS, 0, position));
    AccessibleEvents::textReplaced(this, offset, decode(removed), decode(inserted));
}

QPair<long, long> QsciScintillaExt::getSelection() const
{
    return {forward(SCI_GETSELECTIONSTART, 0, 0), forward(SCI_GETSELECTIONEND, 0, 0)};
}

void QsciScintillaExt::insertAt(const QByteArray& bytes, int line, int index)
{
    if (bytes.isEmpty())
        return;
    const long pos = positionFromLineIndex(line, index);
    // A read-only view is opened for the insertion and closed again, so the program can write
    // where the user cannot. The caller's target is put back too.
    const bool readOnly = forward(SCI_GETREADONLY, 0, 0);
    if (readOnly)
        forward(SCI_SETREADONLY, 0, 0);
    // Through the target, so that zero bytes in the text are inserted too.
    const long targetStart = forward(SCI_GETTARGETSTART, 0, 0);
    const long targetEnd = forward(SCI_GETTARGETEND, 0, 0);
    forward(SCI_SETTARGETRANGE, static_cast<unsigned long>(pos), pos);
    forward(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), reinterpret_cast<long>(bytes.constData()));
    forward(SCI_SETTARGETRANGE, static_cast<unsigned long>(targetStart), targetEnd);
    if (readOnly)
        forward(SCI_SETREADONLY, 1, 0);
}

QByteArray QsciScintillaExt::selectedRawBytes() const
{
    // One range is read as it stands: SCI_GETSELTEXT turns NUL bytes into spaces.
    if (forward(SCI_GETSELECTIONS, 0, 0) == 1)
        return rawBytes(forward(SCI_GETSELECTIONSTART, 0, 0), forward(SCI_GETSELECTIONEND, 0, 0));
    // The first call, without a buffer, only asks for the size. 5 selected bytes give 6, so a size
    // of 1 means an empty selection.
    const long size = forward(SCI_GETSELTEXT, 0, 0); // with the terminating zero
    if (size <= 1)
        return QByteArray();
    QByteArray bytes(static_cast<int>(size), '\0');
    forward(SCI_GETSELTEXT, 0, reinterpret_cast<long>(bytes.data()));
    bytes.chop(1);
    return bytes;
}

void QsciScintillaExt::setText(const QString& text)
{
    setRawText(isUtf8() ? text.toUtf8() : text.toLatin1());
}

// Replaces the whole text and leaves nothing to undo. The old text has to go before the new one is
// appended, and the caret is set to the start at the end. The wrap mode is put back last, when the
// text is complete.
void QsciScintillaExt::setRawText(const QByteArray& bytes)
{
    // With wrapping on, every inserted line would be laid out at once (about
    // a second a MiB); switched back on afterwards, it is wrapped as shown.
    const long wrap = forward(SCI_GETWRAPMODE, 0, 0);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    reserveText(bytes.size());
    appendRawText(bytes);
    SendScintilla(SCI_GOTOPOS, 0L);
    if (wrap != SC_WRAP_NONE)
        SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
}

// Empties the view and makes room for the given number of bytes; appendRawText() then fills it.
// The text may follow in several pieces if bytes is their total.
void QsciScintillaExt::reserveText(long bytes)
{
    const long readOnly = forward(SCI_GETREADONLY, 0, 0);
    forward(SCI_SETREADONLY, 0, 0);
    // Copies of the old text for the undo buffer would be wasted: it is emptied.
    const long undo = forward(SCI_GETUNDOCOLLECTION, 0, 0);
    forward(SCI_SETUNDOCOLLECTION, 0, 0);
    // If there was text, its deletion reaches onModified(), which lets the next text raise the
    // long-line question again.
    SendScintilla(SCI_CLEARALL);
    // Room for the whole text at once: growing step by step copies it again and again.
    allocateText(bytes);
    forward(SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(undo), 0);
    // Comes after the change of text, so the undo buffer and the change history both begin at the
    // empty document.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    forward(SCI_SETREADONLY, static_cast<unsigned long>(readOnly), 0);
}

// Adds to the end even in a read-only view and without an undo step. With undo collection off, the
// message can take the quick way through addText(). Both settings return to what they were.
void QsciScintillaExt::appendRawText(const QByteArray& bytes)
{
    const long undo = forward(SCI_GETUNDOCOLLECTION, 0, 0);
    const long readOnly = forward(SCI_GETREADONLY, 0, 0);
    forward(SCI_SETUNDOCOLLECTION, 0, 0);
    forward(SCI_SETREADONLY, 0, 0);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    forward(SCI_SETREADONLY, static_cast<unsigned long>(readOnly), 0);
    forward(SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(undo), 0);
}

// The text, one byte more and an eighth for later edits, at most 1 MiB: 800 bytes give 901, and 8
// MiB reach the cap exactly. prepareText() and allocateText() both size by it, so blocks prepared
// for the same length fit.
long QsciScintillaExt::roomForText(long bytes)
{
    constexpr long editRoom = 1L << 20;
    return bytes + 1 + std::min(bytes / 8, editRoom);
}

// Optional first step of a load: the blocks are made ready in another thread while the caller
// still reads the text. Small sizes are left alone. The task captures the size and not this, so it
// does not depend on the widget staying alive.
void QsciScintillaExt::prepareText(long bytes)
{
    const std::size_t size = static_cast<std::size_t>(roomForText(bytes));
    if (size < HugePageScope::minimumBlock)
        return;
    m_preparing = true;
    // Stock allocates the text and its styles, each of the reserved size.
    m_prepared = QtConcurrent::run([size] { return std::make_shared<PrefaultedBlocks>(size, 2); });
}

void QsciScintillaExt::dropPreparedText()
{
    // A preparation still running frees its blocks when it ends.
    m_preparing = false;
    m_prepared = {};
}

void QsciScintillaExt::allocateText(long bytes)
{
    const std::size_t room = static_cast<std::size_t>(roomForText(bytes));
    std::shared_ptr<PrefaultedBlocks> blocks;
    // result() waits if the task is still running. The local pointer keeps the blocks alive when
    // dropPreparedText() lets go of the future; without a preparation it stays null.
    if (m_preparing)
        blocks = m_prepared.result();
    dropPreparedText();
    // This object and the one below work by their lifetime, so both have to exist before
    // SCI_ALLOCATE is sent and until it returns.
    PrefaultedBlocks::Handover handover(blocks.get());
    // Stock zero-fills the text and style buffers it allocates, a page fault
    // for every 4 KiB unless they were prepared or get huge pages.
    HugePageScope hugePages;
    forward(SCI_ALLOCATE, static_cast<unsigned long>(room), 0);
}

// For markers, indicators and the like, not for text: with the event mask empty, onModified() is
// not called, and the search state, the change history and m_textChanges would miss an edit.
// Afterwards the whole view is repainted once.
void QsciScintillaExt::batchDecorations(const std::function<void()>& work)
{
    // Each line's change would be announced to every listener and would mark
    // its part of the view for a repaint.
    const long eventMask = forward(SCI_GETMODEVENTMASK, 0, 0);
    const bool updates = viewport()->updatesEnabled();
    forward(SCI_SETMODEVENTMASK, 0, 0);
    viewport()->setUpdatesEnabled(false);
    work();
    forward(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask), 0);
    viewport()->setUpdatesEnabled(updates);
    viewport()->update();
}

QByteArray QsciScintillaExt::rawBytes(long start, long end) const
{
    const long length = forward(SCI_GETLENGTH, 0, 0);
    // Positions outside the document are pulled in, and an end before the start gives an empty
    // result.
    start = qBound(0L, start, length);
    end = qBound(start, end, length);
    QByteArray bytes(static_cast<int>(end - start), '\0');
    // For positions 2 to 5 the buffer has 4 bytes, and the chop below leaves the 3 that belong to
    // the text.
    if (bytes.isEmpty())
        return bytes;
    // Scintilla writes a terminating zero after the range.
    QByteArray buffer(bytes.size() + 1, '\0');
    // Layout of Scintilla's Sci_TextRange, which stock QScintilla does not export.
    struct {
        long cpMin;
        long cpMax;
        char* lpstrText;
    } range{start, end, buffer.data()};
    forward(SCI_GETTEXTRANGE, 0, reinterpret_cast<long>(&range));
    buffer.chop(1);
    return buffer;
}

// Without IgnoreHeader the codec would take a byte order mark at the start for a header and drop
// it, and the text would no longer match its bytes. The codec is looked up once.
QString QsciScintillaExt::utf8ToText(const char* bytes, int length)
{
    static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return utf8->toUnicode(bytes, length, &state);
}

QString QsciScintillaExt::decode(const QByteArray& bytes) const
{
    // The QByteArray overloads would stop at a NUL byte.
    return isUtf8() ? utf8ToText(bytes.constData(), bytes.size())
                    : QString::fromLatin1(bytes.constData(), bytes.size());
}

QString QsciScintillaExt::text() const
{
    return decode(rawBytes(0, forward(SCI_GETLENGTH, 0, 0)));
}

QString QsciScintillaExt::text(int line) const
{
    const long start = forward(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line), 0);
    if (line < 0 || start < 0)
        return QString();
    const long end = forward(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1), 0);
    return decode(rawBytes(start, end < 0 ? forward(SCI_GETLENGTH, 0, 0) : end));
}

QString QsciScintillaExt::text(int start, int end) const
{
    return decode(rawBytes(start, end));
}

QString QsciScintillaExt::selectedText() const
{
    return decode(selectedRawBytes());
}

void QsciScintillaExt::paste()
{
    FlagScope pasting(m_inPaste);
    QsciScintilla::paste();
}

void QsciScintillaExt::changeOpenWithQuickMode()
{
}

// exec() has its own event loop and returns when the menu has closed. The menu stays the property
// of contextMenuEvent(), so it must not be deleted here.
void QsciScintillaExt::contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event)
{
    menu->exec(event->globalPos());
}

void QsciScintillaExt::addHotSpot()
{
}

void QsciScintillaExt::beforeRangeReplace()
{
}

void QsciScintillaExt::playUserMacroRecord(unsigned int, unsigned long, void*)
{
}

// Switching on leaves guides that already show in their style; only hidden ones get the default
// style.
void QsciScintillaExt::setIndentGuide(bool on)
{
    if (!on)
        forward(SCI_SETINDENTATIONGUIDES, SC_IV_NONE, 0);
    else if (forward(SCI_GETINDENTATIONGUIDES, 0, 0) == SC_IV_NONE)
        forward(SCI_SETINDENTATIONGUIDES, SC_IV_LOOKBOTH, 0);
}

void QsciScintillaExt::updateLineNumberWidth(int)
{
}

QMenu* QsciScintillaExt::buildContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The flags are passed again because setParent() without them would reset them, and the menu
    // would become a child widget inside the view instead of a popup.
    menu->setParent(this, menu->windowFlags());
    // Object names let the views find the stock actions whatever their
    // translation. Stock has no Chinese catalogue: the texts are ours.
    struct Entry {
        const char* name;
        const char* text;
    };
    static const Entry undo{"undo", QT_TR_NOOP("&Undo")};
    static const Entry redo{"redo", QT_TR_NOOP("&Redo")};
    static const Entry cut{"cut", QT_TR_NOOP("Cu&t")};
    static const Entry copy{"copy", QT_TR_NOOP("&Copy")};
    static const Entry paste{"paste", QT_TR_NOOP("&Paste")};
    static const Entry remove{"delete", QT_TR_NOOP("Delete")};
    static const Entry selectAll{"selectall", QT_TR_NOOP("Select All")};
    // The stock menu is recognised by its number of actions, 9 for a writable view and 3 for a
    // read-only one, and the null entries stand for separators. The order must match the stock
    // menu, since names and texts are given by place. With another count the menu stays as it
    // came.
    static const Entry* const writable[] = {&undo, &redo, nullptr, &cut, &copy, &paste, &remove, nullptr,
                                            &selectAll};
    static const Entry* const readOnly[] = {&copy, nullptr, &selectAll};
    const QList<QAction*> actions = menu->actions();
    const Entry* const* entries = nullptr;
    if (actions.size() == int(std::size(writable)))
        entries = writable;
    else if (actions.size() == int(std::size(readOnly)))
        entries = readOnly;
    for (int i = 0; entries && i < actions.size(); ++i) {
        if (entries[i]) {
            actions[i]->setObjectName(QString::fromLatin1(entries[i]->name));
            // QT_TR_NOOP only marks the texts for translation; tr() looks them up here, so a new
            // menu follows the current language.
            actions[i]->setText(tr(entries[i]->text));
        }
    }
    return menu;
}

void QsciScintillaExt::contextMenuEvent(QContextMenuEvent* event)
{
    // The last menu goes only now. Freed once hidden, it could go while one
    // of its actions still runs and lets events through (a dialog, a long
    // job with its progress window), under the menu's own mouse handling.
    delete m_contextMenu;
    m_contextMenu = buildContextMenu();
    contextUserDefineMenuEvent(m_contextMenu, event);
}

void QsciScintillaExt::keyPressEvent(QKeyEvent* event)
{
    // The key and these four modifiers form the number under which commands are bound. Other
    // flags, such as the one for the keypad, would make it differ and are masked out.
    const int modifiers = static_cast<int>(
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QsciCommand* command = standardCommands()->boundTo(event->key() | modifiers);
    // Asks for the command and not for a fixed key, so a paste shortcut chosen by the user sets
    // the flag as well.
    if (command && command->command() == QsciCommand::Paste) {
        FlagScope pasting(m_inPaste);
        QsciScintilla::keyPressEvent(event);
        return;
    }
    // Stock runs its keys inside itself, past message().
    if (command && isSelectedLinesMove(static_cast<unsigned int>(command->command())) && !selectionIsOrdinary()) {
        moveSelectedLines(static_cast<unsigned int>(command->command()));
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void QsciScintillaExt::resizeEvent(QResizeEvent* event)
{
    QsciScintilla::resizeEvent(event);
    addHotSpot();
}

// Runs for the signals of the stock editor and for those that addText() and editAsTyped() emit
// themselves. Types that are not about text pass both blocks and go to the change history alone.
void QsciScintillaExt::onModified(int position, int type, const char* text, int length, int)
{
    if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
        ++m_textChanges;
    if (type & SC_MOD_INSERTTEXT) {
        m_search.textInserted(position, length);
        checkLongLines(position, length, text);
    }
    if (type & SC_MOD_DELETETEXT) {
        m_search.textDeleted(position, length);
        if (forward(SCI_GETLENGTH, 0, 0) == 0)
            m_quickModeAsked = false; // a new text may ask again
    }
    m_changeHistory.modified(position, type, length);
}

// Asks at most once per text whether the view should change its mode because of a very long line.
// The stored flag is cleared when the document becomes empty.
void QsciScintillaExt::checkLongLines(long position, long length, const char* text)
{
    if (m_forcedTextMode || m_quickModeAsked || length <= 0)
        return;
    auto lineLength = [this](long line) {
        return forward(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line), 0)
               - forward(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line), 0);
    };
    // The first and last lines join old text; lines inside are the inserted bytes alone.
    const long first = forward(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position), 0);
    const long last = forward(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length), 0);
    bool tooLong = lineLength(first) > longLineLimit || (last != first && lineLength(last) > longLineLimit);
    // The inserted bytes are scanned only if there are more of them than the limit; a shorter
    // insertion cannot hold such a line inside it.
    if (!tooLong && text && length > longLineLimit)
        tooLong = hasLineLongerThan(text, length, longLineLimit);
    if (!tooLong)
        return;
    // Set before the call is queued, so that more insertions until it runs do not queue another.
    m_quickModeAsked = true;
    // Queued: the view may close the document, which must not happen inside a notification.
    QMetaObject::invokeMethod(this, [this] { changeOpenWithQuickMode(); }, Qt::QueuedConnection);
}
