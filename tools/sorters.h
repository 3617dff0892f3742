#pragma once
// Line sorters: a list of lines (without their line ends) in a new order. The
// caller builds one per command, hands it to ScintillaEditView::sortLines and
// deletes it afterwards.
#include <QList>
#include <QString>
#include <QStringRef>

class ISorter {
public:
    // toColumn 0 keys on the whole line; otherwise fromColumn <= toColumn, in
    // UTF-16 units.
    ISorter(bool isDescending, quint64 fromColumn, quint64 toColumn);
    virtual ~ISorter();
    // The same lines in the new order, none added, dropped or changed.
    virtual QList<QString> sort(QList<QString> lines) = 0;

protected:
    bool isDescending() const { return _isDescending; }
    bool isSortingSpecificColumns() const { return _toColumn != 0; }
    // The part of a line the lexicographic orders compare.
    QStringRef getSortKey(const QString& line) const;

private:
    bool _isDescending;
    quint64 _fromColumn;
    quint64 _toColumn;
};

// By UTF-16 code units, case-sensitive.
class LexicographicSorter : public ISorter {
public:
    using ISorter::ISorter;
    ~LexicographicSorter() override;
    QList<QString> sort(QList<QString> lines) override;
};

// By UTF-16 code units of the case-folded keys.
class LexicographicCaseInsensitiveSorter : public ISorter {
public:
    using ISorter::ISorter;
    ~LexicographicCaseInsensitiveSorter() override;
    QList<QString> sort(QList<QString> lines) override;
};

// The present order reversed; the flag and the columns are ignored.
class ReverseSorter : public ISorter {
public:
    using ISorter::ISorter;
    ~ReverseSorter() override;
    QList<QString> sort(QList<QString> lines) override;
};
