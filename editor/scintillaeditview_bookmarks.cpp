// Bookmarks, the bookmarked lines as a selection of whole lines, range
// access, the mark records and the caret position history.
#include "editor/scintillaeditview.h"

#include "find/findrecords.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>

namespace {

// Scintilla reports the markers of a line as a bit set with bit n for marker n. Reading and
// searching take this mask, while adding and deleting take the plain marker number, so the two
// must not be swapped.
constexpr int bookmarkMask = 1 << BOOKMARK_MARKER;
constexpr int historyLimit = 30;

// Held by the marked-line operations that change text; not recursive, so
// none of them may call another.
QMutex mark_mutex;

// With several selections only the caret of the main one counts. This is the line that the
// bookmark methods put in place of a line argument of -1.
long caretLine(const ScintillaEditView& view)
{
    return static_cast<long>(view.execute(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                          static_cast<unsigned long>(view.execute(QsciScintillaBase::SCI_GETCURRENTPOS))));
}

// The line that holds the document's end: the walks go from it down to 0, so
// that deleting a line never shifts one still to be visited.
int lastLine(const ScintillaEditView& view)
{
    return static_cast<int>(view.execute(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                         static_cast<unsigned long>(view.execute(QsciScintillaBase::SCI_GETLENGTH))));
}

} // namespace

// The answer comes from a single bit, so other markers on the same line do not affect it, and a
// marker added twice looks the same as one added once.
bool ScintillaEditView::bookmarkPresent(long line) const
{
    if (line == -1)
        line = caretLine(*this);
    return (execute(SCI_MARKERGET, static_cast<unsigned long>(line)) & bookmarkMask) != 0;
}

// Adding is skipped when the bookmark is there, because Scintilla would stack a second copy of the
// same marker, and one delete message would then no longer clear the line.
void ScintillaEditView::bookmarkAdd(long line) const
{
    if (line == -1)
        line = caretLine(*this);
    if (!bookmarkPresent(line))
        execute(SCI_MARKERADD, static_cast<unsigned long>(line), BOOKMARK_MARKER);
}

// The parameter is unsigned, so the -1 that means the caret line arrives as the largest value and
// is compared in that form. It must be resolved before the loop, which needs one fixed line to
// reach its end.
void ScintillaEditView::bookmarkDelete(unsigned long line) const
{
    if (line == static_cast<unsigned long>(-1))
        line = static_cast<unsigned long>(caretLine(*this));
    // Other paths may have added the marker more than once.
    while (bookmarkPresent(static_cast<long>(line)))
        execute(SCI_MARKERDELETE, line, BOOKMARK_MARKER);
}

void ScintillaEditView::bookmarkToggle(long line) const
{
    // Resolved once here, so that the test and the change that follows it act on the same line.
    if (line == -1)
        line = caretLine(*this);
    if (bookmarkPresent(line))
        bookmarkDelete(static_cast<unsigned long>(line));
    else
        bookmarkAdd(line);
}

// Markers do not move text, so the unspecified order of the set does no harm. An entry of -1 would
// be taken as the caret line, as in the single-line overload.
void ScintillaEditView::bookmarkAdd(QSet<int>& lines)
{
    for (int line : lines)
        bookmarkAdd(static_cast<long>(line));
}

void ScintillaEditView::bookmarkClearAll() const
{
    execute(SCI_MARKERDELETEALL, BOOKMARK_MARKER);
}

void ScintillaEditView::bookmarkNext(bool forward)
{
    const long from = caretLine(*this);
    long found;
    if (forward) {
        found = static_cast<long>(execute(SCI_MARKERNEXT, static_cast<unsigned long>(from + 1), bookmarkMask));
        if (found < 0)
            found = static_cast<long>(execute(SCI_MARKERNEXT, 0, bookmarkMask));
    } else {
        found = static_cast<long>(execute(SCI_MARKERPREVIOUS, static_cast<unsigned long>(from - 1), bookmarkMask));
        if (found < 0)
            found = static_cast<long>(
                execute(SCI_MARKERPREVIOUS, static_cast<unsigned long>(execute(SCI_GETLINECOUNT)), bookmarkMask));
    }
    if (found < 0)
        return;
    // The line may lie inside a closed fold, so it is made visible before the caret goes there.
    execute(SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<unsigned long>(found));
    execute(SCI_GOTOLINE, static_cast<unsigned long>(found));
}

void ScintillaEditView::slot_bookMarkClicked(int margin, int line, Qt::KeyboardModifiers)
{
    if (margin == _SC_MARGE_SYMBOL)
        bookmarkToggle(line);
}

// Toggling changes markers only and leaves the line count as it is, so this walk may run upwards,
// unlike those that delete lines.
void ScintillaEditView::inverseMarks()
{
    const long last = lastLine(*this);
    for (long line = 0; line <= last; ++line)
        bookmarkToggle(line);
}

// Both bounds are byte positions in the document, with end excluded. An empty or reversed range
// gives a null string.
QString ScintillaEditView::getGenericTextAsQString(unsigned long start, unsigned long end) const
{
    if (end <= start)
        return QString();
    // By its length: a NUL byte inside the range is text like any other.
    const QByteArray bytes = rawBytes(static_cast<long>(start), static_cast<long>(end));
    return utf8ToText(bytes.constData(), bytes.size());
}

// The line length reported by Scintilla includes the line break. The callers rely on that when
// they join the lines with an empty separator.
QString ScintillaEditView::getMarkedLine(int line)
{
    const auto start = static_cast<unsigned long>(execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    const auto length = static_cast<unsigned long>(execute(SCI_LINELENGTH, static_cast<unsigned long>(line)));
    return getGenericTextAsQString(start, start + length);
}

// With both bounds at -1 the target set earlier, for instance by a search, is replaced. The length
// is passed along, so a NUL byte does not cut the text short. The result is the length of the
// inserted text in bytes.
long ScintillaEditView::replaceTarget(QByteArray& text, long start, long end) const
{
    if (start != -1 || end != -1)
        execute(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    return static_cast<long>(
        execute(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), reinterpret_cast<long>(text.constData())));
}

// Works like replaceTarget, but group references such as \1 in the text are filled from the last
// regular expression search. The target must therefore still be the match of that search, and the
// returned length is that of the expanded text.
long ScintillaEditView::replaceTargetRegExMode(QByteArray& text, long start, long end) const
{
    if (start != -1 || end != -1)
        execute(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    return static_cast<long>(
        execute(SCI_REPLACETARGETRE, static_cast<unsigned long>(text.size()), reinterpret_cast<long>(text.constData())));
}

// Takes the line break along with the text, so the following lines move up by one. If the marker
// stayed, it would land on the line above, which the upward walks visit next, and that line would
// be taken for a bookmarked one.
void ScintillaEditView::deleteMarkedline(int line)
{
    const auto length = static_cast<long>(execute(SCI_LINELENGTH, static_cast<unsigned long>(line)));
    const auto start = static_cast<long>(execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    // Removed first: the markers of a deleted line move to the line above.
    bookmarkDelete(static_cast<unsigned long>(line));
    QByteArray nothing;
    replaceTarget(nothing, start, start + length);
}

// Stops before the line break, so the line keeps its own break and its bookmark. Text holding
// several lines adds lines below this one, which an upward walk has already passed.
void ScintillaEditView::replaceMarkedline(int line, QByteArray& text)
{
    const auto start = static_cast<long>(execute(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    const auto end = static_cast<long>(execute(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
    replaceTarget(text, start, end);
}

void ScintillaEditView::cutMarkedLines()
{
    QMutexLocker locker(&mark_mutex);
    const int last = lastLine(*this);
    // Collected from the last line up and joined once.
    QStringList lines;
    execute(SCI_BEGINUNDOACTION);
    for (int line = last; line >= 0; --line) {
        if (!bookmarkPresent(line))
            continue;
        // The text has to be read before the next call removes it.
        lines.append(getMarkedLine(line));
        deleteMarkedline(line);
    }
    execute(SCI_ENDUNDOACTION);
    std::reverse(lines.begin(), lines.end());
    QString text = lines.join(QString());
    str2Cliboard(text);
}

void ScintillaEditView::copyMarkedLines()
{
    const int last = lastLine(*this);
    QStringList lines;
    for (int line = last; line >= 0; --line)
        if (bookmarkPresent(line))
            lines.append(getMarkedLine(line));
    std::reverse(lines.begin(), lines.end());
    QString text = lines.join(QString());
    str2Cliboard(text);
}

void ScintillaEditView::pasteToMarkedLines()
{
    QMutexLocker locker(&mark_mutex);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // Scintilla is given bytes, so the clipboard text is converted once here and the same array
    // serves every bookmarked line.
    QByteArray text = QApplication::clipboard()->text().toUtf8();
    const int last = lastLine(*this);
    execute(SCI_BEGINUNDOACTION);
    for (int line = last; line >= 0; --line)
        if (bookmarkPresent(line))
            replaceMarkedline(line, text);
    execute(SCI_ENDUNDOACTION);
}

// With true the bookmarked lines go, with false the others. Either way the undo action makes the
// whole deletion a single undo step.
void ScintillaEditView::deleteMarkedLines(bool marked)
{
    QMutexLocker locker(&mark_mutex);
    const int last = lastLine(*this);
    execute(SCI_BEGINUNDOACTION);
    for (int line = last; line >= 0; --line)
        if (bookmarkPresent(line) == marked)
            deleteMarkedline(line);
    execute(SCI_ENDUNDOACTION);
}

// The record belongs to the view from here on, since releaseAllMark deletes it. The caller must
// not delete it too.
void ScintillaEditView::appendMarkRecord(FindRecords* record)
{
    m_curMarkList.append(record);
}

// This is the live list and not a copy, so its pointers are dangling after releaseAllMark and
// changes to it are changes to the view's own records.
QList<FindRecords*>* ScintillaEditView::getCurMarkRecord()
{
    return &m_curMarkList;
}

void ScintillaEditView::releaseAllMark()
{
    qDeleteAll(m_curMarkList);
    m_curMarkList.clear();
}

// Feeds the back list, whose last entry stands for the current position. The append that brings
// the list from 29 to 30 entries drops the oldest one.
void ScintillaEditView::slot_linePosChanged(int, int pos)
{
    // A position the history jumped to is already the end of the back list.
    if (pos == m_lastJumpPos)
        return;
    m_prePosRecord.append(pos);
    if (m_prePosRecord.size() >= historyLimit)
        m_prePosRecord.removeFirst();
}

// The last entry is the current position, so two are needed to go anywhere. From a back list of
// 10, 50, 90 the 90 moves to the front of the forward list, 50 becomes the last entry and the
// caret goes there.
bool ScintillaEditView::gotoPrePos()
{
    if (m_prePosRecord.size() < 2)
        return false;
    m_nextPosRecord.prepend(m_prePosRecord.takeLast());
    if (m_nextPosRecord.size() >= historyLimit)
        m_nextPosRecord.removeLast();
    // Set before the jump, so that a position report raised by the jump is already recognised by
    // slot_linePosChanged and not recorded again.
    m_lastJumpPos = m_prePosRecord.last();
    execute(SCI_GOTOPOS, static_cast<unsigned long>(m_lastJumpPos));
    return true;
}

// Undoes one step of gotoPrePos: the front of the forward list returns to the end of the back list
// and is again the current position.
bool ScintillaEditView::gotoNextPos()
{
    if (m_nextPosRecord.isEmpty())
        return false;
    m_lastJumpPos = m_nextPosRecord.takeFirst();
    m_prePosRecord.append(m_lastJumpPos);
    execute(SCI_GOTOPOS, static_cast<unsigned long>(m_lastJumpPos));
    return true;
}

void str2Cliboard(QString& text)
{
    QApplication::clipboard()->setText(text);
}
