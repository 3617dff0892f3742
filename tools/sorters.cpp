/*
 * Orders lists of lines by whole lines or a column range, or reverses them. The column sorts and
 * the case-insensitive one go through sortBy, comparing the keys that getSortKey cuts from each
 * pair; a case-sensitive sort of whole lines takes the packed-prefix path in sortWholeLines
 * instead.
 */
#include "tools/sorters.h"

#include <algorithm>
#include <vector>

ISorter::ISorter(bool isDescending, quint64 fromColumn, quint64 toColumn)
    : _isDescending(isDescending)
    , _fromColumn(fromColumn)
    , _toColumn(toColumn)
{
    // Checked in debug builds only; getSortKey subtracts these unsigned values and relies on their
    // order.
    Q_ASSERT(fromColumn <= toColumn);
}

ISorter::~ISorter() = default;

QStringRef ISorter::getSortKey(const QString& line) const
{
    if (!isSortingSpecificColumns())
        return QStringRef(&line);
    const quint64 length = quint64(line.size());
    // A line that ends before the first column gets an empty key, so ascending order puts it ahead
    // of lines with text there.
    if (_fromColumn > length)
        return QStringRef();
    const int from = int(_fromColumn);
    // Equal columns (a rectangle of width zero) key on the rest of the line.
    if (_toColumn == _fromColumn)
        return line.midRef(from);
    // Columns 2 to 5 on a line of 4 units give min(3, 2) = 2 units, so the key stops at the line's
    // end.
    return line.midRef(from, int(std::min<quint64>(_toColumn - _fromColumn, length - _fromColumn)));
}

namespace {

template <class Compare>
QList<QString> sortBy(QList<QString> lines, bool descending, Compare compare)
{
    // Descending swaps the operands instead of negating the test: equal keys must give false both
    // ways, as std::sort requires.
    if (descending)
        std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return compare(b, a) < 0; });
    else
        std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return compare(a, b) < 0; });
    return lines;
}

// Whole lines in code-unit order. Each line's first four UTF-16 units, packed
// into one number, order most pairs without touching the strings; only equal
// prefixes compare the lines themselves.
QList<QString> sortWholeLines(const QList<QString>& lines, bool descending)
{
    struct Entry {
        quint64 prefix;
        // Points into the caller's strings, so the list must stay unchanged until the sort is
        // done.
        const QChar* data;
        int size;
        int index;
    };
    std::vector<Entry> entries(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // "ab" packs to 0x0061006200000000. Missing units count as 0, so "ab" comes before "abc";
        // a real NUL can tie with the padding, which the full comparison settles.
        quint64 prefix = 0;
        for (int k = 0; k < 4; ++k)
            prefix = (prefix << 16) | (k < line.size() ? line[k].unicode() : 0u);
        entries[size_t(i)] = {prefix, line.constData(), line.size(), i};
    }
    auto less = [](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return QStringView(a.data, a.size).compare(QStringView(b.data, b.size), Qt::CaseSensitive) < 0;
    };
    if (descending)
        std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return less(b, a); });
    else
        std::sort(entries.begin(), entries.end(), less);
    QList<QString> out;
    out.reserve(lines.size());
    for (const Entry& e : entries)
        out.append(lines[e.index]);
    return out;
}

} // namespace

LexicographicSorter::~LexicographicSorter() = default;

QList<QString> LexicographicSorter::sort(QList<QString> lines)
{
    if (!isSortingSpecificColumns())
        return sortWholeLines(lines, isDescending());
    return sortBy(std::move(lines), isDescending(), [this](const QString& a, const QString& b) {
        return QStringRef::compare(getSortKey(a), getSortKey(b), Qt::CaseSensitive);
    });
}

LexicographicCaseInsensitiveSorter::~LexicographicCaseInsensitiveSorter() = default;

QList<QString> LexicographicCaseInsensitiveSorter::sort(QList<QString> lines)
{
    return sortBy(std::move(lines), isDescending(), [this](const QString& a, const QString& b) {
        return QStringRef::compare(getSortKey(a), getSortKey(b), Qt::CaseInsensitive);
    });
}

ReverseSorter::~ReverseSorter() = default;

QList<QString> ReverseSorter::sort(QList<QString> lines)
{
    std::reverse(lines.begin(), lines.end());
    return lines;
}
