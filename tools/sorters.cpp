#include "tools/sorters.h"

#include <algorithm>

ISorter::ISorter(bool isDescending, quint64 fromColumn, quint64 toColumn)
    : _isDescending(isDescending)
    , _fromColumn(fromColumn)
    , _toColumn(toColumn)
{
    Q_ASSERT(fromColumn <= toColumn);
}

ISorter::~ISorter() = default;

QStringRef ISorter::getSortKey(const QString& line) const
{
    if (!isSortingSpecificColumns())
        return QStringRef(&line);
    const quint64 length = quint64(line.size());
    if (_fromColumn > length)
        return QStringRef();
    const int from = int(_fromColumn);
    // Equal columns (a rectangle of width zero) key on the rest of the line.
    if (_toColumn == _fromColumn)
        return line.midRef(from);
    return line.midRef(from, int(std::min<quint64>(_toColumn - _fromColumn, length - _fromColumn)));
}

namespace {

template <class Compare>
QList<QString> sortBy(QList<QString> lines, bool descending, Compare compare)
{
    if (descending)
        std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return compare(b, a) < 0; });
    else
        std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return compare(a, b) < 0; });
    return lines;
}

} // namespace

LexicographicSorter::~LexicographicSorter() = default;

QList<QString> LexicographicSorter::sort(QList<QString> lines)
{
    if (!isSortingSpecificColumns())
        return sortBy(std::move(lines), isDescending(),
                      [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); });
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
