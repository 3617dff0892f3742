#pragma once
// The texts of find-all results: the lines the results dock shows and the
// file a find-all writes instead. Qt Core only.
#include "find/findrecords.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

// First line (0-based, in the whole file) of a block of a set's file; 0 when
// the set is not paged in blocks, -1 when the block cannot be found.
using BlockFirstLine = std::function<long(const FindRecords& set, int blockId)>;

// The header line of one search, with its line end.
QString resultHeaderText(const QString& findText, int hits, int files, int skippedBigFiles, int skippedCodeFiles);
// The line of one file of a search, with its line end.
QString resultFileText(const QString& path, int hits);
// "    Line %1: " with the number right-aligned to width.
QString resultHitPrefix(long number, int width);
// The width of the hit numbers of a set: the digits of its last recorded line + 1.
int resultNumberWidth(const FindRecords& set);

// The file a find-all writes: per set its count and path, then one line per
// hit, numbered as the dock numbers it; UTF-8.
QByteArray findAllFileText(const QVector<FindRecords*>& results, const BlockFirstLine& blockFirstLine);
