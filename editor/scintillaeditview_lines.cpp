// Case conversions, duplicate lines, blank lines and line sorting. Ranges are
// read and written with their byte lengths, so text after a NUL byte is kept.
#include "editor/scintillaeditview.h"

#include "tools/sorters.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace {

// Where the lines of a text start, how long they are and how long their own
// line ends are (CR LF, CR, LF, or none for the document's last line). Mixed
// line ends thus neither merge two lines nor split one.
struct LineLayout {
    QVector<int> starts;
    QVector<int> lengths;
    QVector<int> eolLengths;
};

// The part after the last line end is a line only when the text reaches the
// document's end.
template <class Unit>
LineLayout layoutOf(const Unit* data, int size, bool reachesDocumentEnd, int expectedLines)
{
    LineLayout l;
    l.starts.reserve(expectedLines);
    l.lengths.reserve(expectedLines);
    l.eolLengths.reserve(expectedLines);
    int start = 0;
    for (int i = 0; i < size; ++i) {
        const Unit c = data[i];
        if (c != Unit('\n') && c != Unit('\r'))
            continue;
        const int eol = c == Unit('\r') && i + 1 < size && data[i + 1] == Unit('\n') ? 2 : 1;
        l.starts.append(start);
        l.lengths.append(i - start);
        l.eolLengths.append(eol);
        i += eol - 1;
        start = i + 1;
    }
    if (reachesDocumentEnd) {
        l.starts.append(start);
        l.lengths.append(size - start);
        l.eolLengths.append(0);
    }
    return l;
}

// The lines of a range of whole lines as the document holds them: from the
// start of the first to the end of the last line end.
struct LineSlices {
    long start;
    long end;
    bool reachesDocumentEnd;
    QByteArray bytes;
    LineLayout layout;

    int count() const { return layout.starts.size(); }
    const char* text(int i) const { return bytes.constData() + layout.starts[i]; }
    int length(int i) const { return layout.lengths[i]; }
    QByteArray rawLine(int i) const { return QByteArray::fromRawData(text(i), length(i)); }
    void appendEol(QByteArray& out, int i) const { out.append(text(i) + length(i), layout.eolLengths[i]); }
};


// The same lines as strings over one decoded copy of the range, which must
// outlive them. CR and LF decode to themselves and never occur inside a
// character, so the decoded text has the same lines.
struct DecodedLines {
    QString all;
    bool ascii; // every character one byte
    LineLayout layout;
    bool lossless;
    QList<QString> lines;

    explicit DecodedLines(const LineSlices& s)
        : all(QsciScintillaExt::utf8ToText(s.bytes.constData(), s.bytes.size()))
        , ascii(all.size() == s.bytes.size())
        , layout(ascii ? s.layout : layoutOf(all.constData(), all.size(), s.reachesDocumentEnd, s.count()))
        // Bytes that are no UTF-8 decode to U+FFFD.
        , lossless(ascii || !all.contains(QChar::ReplacementCharacter) || all.toUtf8() == s.bytes)
    {
        lines.reserve(layout.starts.size());
        for (int i = 0; i < layout.starts.size(); ++i)
            lines.append(QString::fromRawData(all.constData() + layout.starts[i], layout.lengths[i]));
    }

    // The line whose characters a string shares, -1 for another string.
    int indexOf(const QString& line) const
    {
        const QChar* data = line.constData();
        if (line.isEmpty() || data < all.constData() || data >= all.constData() + all.size())
            return -1;
        const int offset = int(data - all.constData());
        const auto found = std::lower_bound(layout.starts.begin(), layout.starts.end(), offset);
        if (found == layout.starts.end() || *found != offset)
            return -1;
        const int i = int(found - layout.starts.begin());
        return layout.lengths[i] == line.size() ? i : -1;
    }
};

// The new text of a sorted range: line i takes the line end of place i, so
// the layout of line ends stays as it was.
QByteArray joinSorted(const LineSlices& s, const DecodedLines& decoded, const QList<QString>& sorted)
{
    const LineLayout& l = decoded.layout;
    QByteArray out;
    out.reserve(s.bytes.size());
    if (!decoded.lossless) {
        // Bytes that are no UTF-8 would not survive encoding: a line the sorter
        // handed back is written as the bytes it was read from.
        for (int i = 0; i < sorted.size(); ++i) {
            const int from = decoded.indexOf(sorted[i]);
            if (from >= 0)
                out.append(s.text(from), s.length(from));
            else
                out += sorted[i].toUtf8();
            s.appendEol(out, i);
        }
        return out;
    }
    if (decoded.ascii) {
        // The bytes of a line lie where its characters lie.
        const QChar* base = decoded.all.constData();
        for (int i = 0; i < sorted.size(); ++i) {
            const QString& line = sorted[i];
            const qptrdiff offset = line.constData() - base;
            if (offset >= 0 && offset + line.size() <= decoded.all.size())
                out.append(s.bytes.constData() + offset, line.size());
            else
                out += line.toUtf8();
            s.appendEol(out, i);
        }
        return out;
    }
    QString joined;
    joined.reserve(decoded.all.size());
    for (int i = 0; i < sorted.size(); ++i) {
        joined += sorted[i];
        joined.append(decoded.all.constData() + l.starts[i] + l.lengths[i], l.eolLengths[i]);
    }
    return joined.toUtf8();
}

// The range without its repeated lines: the kept lines stay as they were,
// except that the last one ends as the range ended.
QByteArray joinKept(const LineSlices& s, const QVector<int>& kept)
{
    QByteArray out;
    out.reserve(s.bytes.size());
    for (int k = 0; k < kept.size(); ++k) {
        const int i = kept[k];
        out.append(s.text(i), s.length(i));
        s.appendEol(out, k + 1 < kept.size() ? i : s.count() - 1);
    }
    return out;
}

// Indexes of the first occurrence of every distinct key, in order.
template <class Key, class KeyOf>
QVector<int> firstOccurrences(int count, KeyOf keyOf)
{
    QSet<Key> seen;
    seen.reserve(count);
    QVector<int> kept;
    kept.reserve(count);
    for (int i = 0; i < count; ++i) {
        Key key = keyOf(i);
        if (seen.contains(key))
            continue;
        seen.insert(std::move(key));
        kept.append(i);
    }
    return kept;
}

long lineStart(const ScintillaEditView& view, quint64 line)
{
    return long(view.execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

} // namespace

namespace {

LineSlices readLines(const ScintillaEditView& view, quint64 first, quint64 last)
{
    LineSlices s;
    s.start = lineStart(view, first);
    s.end = lineStart(view, last) +
            long(view.execute(QsciScintillaBase::SCI_LINELENGTH, static_cast<unsigned long>(last)));
    s.reachesDocumentEnd = last + 1 >= quint64(view.execute(QsciScintillaBase::SCI_GETLINECOUNT));
    s.bytes = view.rawBytes(s.start, s.end);
    s.layout = layoutOf(s.bytes.constData(), s.bytes.size(), s.reachesDocumentEnd, int(last - first + 1));
    return s;
}

// The selected lines, or every line without a selection.
QPair<quint64, quint64> duplicateLinesRange(const ScintillaEditView& view)
{
    if (view.execute(QsciScintillaBase::SCI_GETSELECTIONSTART) != view.execute(QsciScintillaBase::SCI_GETSELECTIONEND))
        return view.getSelectionLinesRange();
    return {0, quint64(view.execute(QsciScintillaBase::SCI_GETLINECOUNT)) - 1};
}

// The first line of every distinct text; lines compare by their bytes, as
// their UTF-8 texts would.
QVector<int> distinctLines(const LineSlices& s)
{
    return firstOccurrences<QByteArray>(s.count(), [&](int i) { return s.rawLine(i); });
}

uint applyCase(uint c, bool upper)
{
    return upper ? QChar::toUpper(c) : QChar::toLower(c);
}

} // namespace

int vecRemoveDuplicates(QList<QString>& lines)
{
    const QVector<int> kept = firstOccurrences<QString>(lines.size(), [&](int i) { return lines[i]; });
    QList<QString> result;
    result.reserve(kept.size());
    for (int i : kept)
        result.append(std::move(lines[i]));
    lines = std::move(result);
    return lines.size();
}

QString ScintillaEditView::getEOLString() const
{
    switch (execute(SCI_GETEOLMODE)) {
    case SC_EOL_CRLF:
        return QStringLiteral("\r\n");
    case SC_EOL_LF:
        return QStringLiteral("\n");
    default:
        return QStringLiteral("\r");
    }
}

QPair<quint64, quint64> ScintillaEditView::getSelectionLinesRange(long selection) const
{
    long start;
    long end;
    if (selection >= 0 && selection < long(execute(SCI_GETSELECTIONS))) {
        start = long(execute(SCI_GETSELECTIONNSTART, static_cast<unsigned long>(selection)));
        end = long(execute(SCI_GETSELECTIONNEND, static_cast<unsigned long>(selection)));
    } else {
        start = long(execute(SCI_GETSELECTIONSTART));
        end = long(execute(SCI_GETSELECTIONEND));
    }
    const quint64 first = quint64(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    quint64 last = quint64(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end)));
    if (last > first && end == lineStart(*this, last))
        --last;
    return {first, last};
}

void ScintillaEditView::changeCase(const TextCaseType& type, QString& text) const
{
    if (type == CASE_UPPER) {
        text = text.toUpper();
        return;
    }
    if (type == CASE_LOWER) {
        text = text.toLower();
        return;
    }
    // By code point, so that letters outside the basic plane change case too.
    const QVector<uint> in = text.toUcs4();
    QVector<uint> out = in;
    const int n = in.size();
    auto isLetter = [&](int i) { return i >= 0 && i < n && QChar::isLetter(in[i]); };
    auto isAlnum = [&](int i) { return i >= 0 && i < n && QChar::isLetterOrNumber(in[i]); };
    auto isSpace = [&](int i) { return i >= 0 && i < n && QChar::isSpace(in[i]); };

    switch (type) {
    case CASE_PROPER:
    case CASE_PROPER_BLEND:
        for (int i = 0; i < n; ++i) {
            if (!isLetter(i))
                continue;
            if (i == 0 || !isAlnum(i - 1))
                out[i] = QChar::toUpper(in[i]);
            else if (type == CASE_PROPER)
                out[i] = QChar::toLower(in[i]);
            // A contraction keeps its small letter.
            if (i >= 2 && in[i - 1] == '\'' && isLetter(i - 2))
                out[i] = QChar::toLower(in[i]);
        }
        break;
    case CASE_SENTENCE:
    case CASE_SENTENCE_BLEND: {
        bool newSentence = true;
        bool afterCr = false;
        bool afterLf = false;
        for (int i = 0; i < n; ++i) {
            const uint c = in[i];
            if (isLetter(i)) {
                if (newSentence) {
                    out[i] = QChar::toUpper(c);
                    newSentence = false;
                } else if (type == CASE_SENTENCE) {
                    out[i] = QChar::toLower(c);
                }
                // A lone i is the pronoun.
                if (out[i] == 'i' && i > 0 && i < n - 1
                    && (isSpace(i - 1) || in[i - 1] == '"' || in[i - 1] == '(')
                    && (isSpace(i + 1) || in[i + 1] == '\''))
                    out[i] = 'I';
                afterCr = false;
                afterLf = false;
            } else if (c == '.' || c == '!' || c == '?') {
                if (i + 1 < n && !isAlnum(i + 1))
                    newSentence = true;
            } else if (c == '\r') {
                if (afterCr)
                    newSentence = true;
                afterCr = true;
            } else if (c == '\n') {
                if (afterLf)
                    newSentence = true;
                afterLf = true;
            }
        }
        break;
    }
    case CASE_INVERT:
        for (int i = 0; i < n; ++i)
            out[i] = applyCase(in[i], QChar::isLower(in[i]));
        break;
    case CASE_RANDOM:
        for (int i = 0; i < n; ++i) {
            if (isLetter(i))
                out[i] = applyCase(in[i], std::rand() & 1);
        }
        break;
    default:
        return;
    }
    text = QString::fromUcs4(out.constData(), out.size());
}

void ScintillaEditView::convertSelectedTextTo(const TextCaseType& type)
{
    // Upper and lower case too are converted here: the component's own
    // conversion changes ASCII letters only. Every selection is converted on
    // its own: the text of a rectangle or of several selections is not one
    // range of the document.
    struct Range {
        long start;
        long end;
        long newLength;
        int selection;
    };
    const int count = int(execute(SCI_GETSELECTIONS));
    const int mainSelection = int(execute(SCI_GETMAINSELECTION));
    QVector<Range> ranges;
    for (int i = 0; i < count; ++i) {
        const long start = long(execute(SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i)));
        const long end = long(execute(SCI_GETSELECTIONNEND, static_cast<unsigned long>(i)));
        if (start < end)
            ranges.append({start, end, end - start, i});
    }
    if (ranges.isEmpty())
        return;
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.start < b.start; });

    execute(SCI_BEGINUNDOACTION);
    // From the last range back, so earlier positions stay valid.
    for (int i = ranges.size() - 1; i >= 0; --i) {
        Range& r = ranges[i];
        const QByteArray bytes = rawBytes(r.start, r.end);
        QString text = QsciScintillaExt::utf8ToText(bytes.constData(), bytes.size());
        // Bytes that are no UTF-8 would come back as U+FFFD: such a range is left as it is.
        if (text.contains(QChar::ReplacementCharacter) && text.toUtf8() != bytes)
            continue;
        changeCase(type, text);
        QByteArray converted = text.toUtf8();
        r.newLength = converted.size();
        if (converted != bytes)
            replaceTarget(converted, r.start, r.end);
    }
    execute(SCI_ENDUNDOACTION);

    long shift = 0;
    for (int i = 0; i < ranges.size(); ++i) {
        const long start = ranges[i].start + shift;
        const long end = start + ranges[i].newLength;
        shift += ranges[i].newLength - (ranges[i].end - ranges[i].start);
        if (ranges.size() == 1)
            execute(SCI_SETSEL, static_cast<unsigned long>(start), end);
        else if (i == 0)
            execute(SCI_SETSELECTION, static_cast<unsigned long>(end), start);
        else
            execute(SCI_ADDSELECTION, static_cast<unsigned long>(end), start);
    }
    for (int i = 0; ranges.size() > 1 && i < ranges.size(); ++i) {
        if (ranges[i].selection == mainSelection)
            execute(SCI_SETMAINSELECTION, static_cast<unsigned long>(i));
    }
}

void ScintillaEditView::removeAnyDuplicateLines()
{
    const QPair<quint64, quint64> range = duplicateLinesRange(*this);
    if (range.first >= range.second)
        return;
    const LineSlices slices = readLines(*this, range.first, range.second);
    const QVector<int> kept = distinctLines(slices);
    if (kept.size() == slices.count())
        return;
    QByteArray result = joinKept(slices, kept);
    if (result != slices.bytes)
        replaceTarget(result, slices.start, slices.end);
}

void ScintillaEditView::bookmarkDuplicateLines()
{
    const QPair<quint64, quint64> range = duplicateLinesRange(*this);
    if (range.first >= range.second)
        return;
    const LineSlices slices = readLines(*this, range.first, range.second);
    const QVector<int> kept = distinctLines(slices);
    int next = 0;
    for (int i = 0; i < slices.count(); ++i) {
        if (next < kept.size() && kept[next] == i) {
            ++next;
            continue;
        }
        bookmarkAdd(long(range.first + quint64(i)));
    }
}

void ScintillaEditView::insertNewLineAboveCurrentLine(bool)
{
    QByteArray eol = getEOLString().toUtf8();
    const long line = long(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(execute(SCI_GETCURRENTPOS))));
    // In front of the previous line's own line end, whatever form it has.
    const long at = line == 0 ? 0 : long(execute(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1)));
    replaceTarget(eol, at, at);
    execute(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(lineStart(*this, quint64(line))));
}

void ScintillaEditView::insertNewLineBelowCurrentLine(bool)
{
    QByteArray eol = getEOLString().toUtf8();
    const long line = long(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(execute(SCI_GETCURRENTPOS))));
    const long lines = long(execute(SCI_GETLINECOUNT));
    if (line + 1 >= lines)
        appandGenericText(eol);
    else
        replaceTarget(eol, lineStart(*this, quint64(line + 1)), lineStart(*this, quint64(line + 1)));
    execute(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(lineStart(*this, quint64(line + 1))));
}

void ScintillaEditView::sortLines(unsigned long fromLine, unsigned long toLine, ISorter* sorter)
{
    if (fromLine >= toLine || !sorter)
        return;
    const LineSlices slices = readLines(*this, fromLine, toLine);
    const DecodedLines decoded(slices);
    const QList<QString> sorted = sorter->sort(decoded.lines);
    // A sorter that lost or invented lines must not rewrite the document.
    if (decoded.lines.size() != slices.count() || sorted.size() != slices.count())
        return;
    QByteArray result = joinSorted(slices, decoded, sorted);
    if (result.size() != slices.bytes.size() || result == slices.bytes)
        return;
    replaceTarget(result, slices.start, slices.end);
}

void ScintillaEditView::replaceSelWith(const char* text)
{
    execute(SCI_REPLACESEL, 0, reinterpret_cast<long>(text));
}

void ScintillaEditView::getText(char* buffer, unsigned long start, unsigned long end) const
{
    // The component's text range record.
    struct {
        long cpMin;
        long cpMax;
        char* text;
    } range{long(start), long(end), buffer};
    execute(SCI_GETTEXTRANGE, 0, reinterpret_cast<long>(&range));
}

void ScintillaEditView::insertCharsFrom(unsigned long position, const QByteArray& text) const
{
    // Through the target, which takes a length: SCI_INSERTTEXT stops at a NUL byte.
    QByteArray bytes = text;
    replaceTarget(bytes, long(position), long(position));
}

void ScintillaEditView::appandGenericText(const QByteArray& text) const
{
    execute(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), reinterpret_cast<long>(text.constData()));
}
