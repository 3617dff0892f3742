/*
 * Builds the strings of a search result, from the header down to the prefix of one hit, and the
 * UTF-8 report of a whole find-all. The functions keep no state: the small ones format one piece
 * each for a caller to join, while findAllFileText walks all sets itself. Line numbers are stored
 * 0-based and, in a paged file, relative to their block, so they are shifted before they are
 * printed.
 */
#include "find/resulttext.h"

#include "app/filenamecodec.h"
#include "app/linenumdigits.h"

#include <QCoreApplication>

#include <algorithm>

QString resultHeaderText(const QString& findText, int hits, int files, int skippedBigFiles, int skippedCodeFiles)
{
    // One arg call with several strings fills the places in a single pass, so a search text such
    // as "%2" stays as typed.
    if (skippedBigFiles || skippedCodeFiles)
        return QCoreApplication::translate("FindResultWin",
                                           "Search \"%1\" (%2 hits in %3 files 。Error: skip big file %4 skip "
                                           "error code file %5)\n")
            .arg(findText, QString::number(hits), QString::number(files), QString::number(skippedBigFiles),
                 QString::number(skippedCodeFiles));
    return QCoreApplication::translate("FindResultWin", "Search \"%1\" (%2 hits in %3 files)\n")
        .arg(findText, QString::number(hits), QString::number(files));
}

QString resultFileText(const QString& path, int hits)
{
    return QCoreApplication::translate("FindResultWin", " %1 (%2 hits)\n").arg(FileNameCodec::shown(path), QString::number(hits));
}

QString resultHitPrefix(long number, int width)
{
    return QCoreApplication::translate("FindResultWin", "    Line %1: ").arg(number, width);
}

int resultNumberWidth(const FindRecords& set)
{
    if (set.records.isEmpty())
        return 1;
    // Only the last record is measured, so records must be in ascending order: a last lineNum of
    // 99 is shown as 100 and needs three digits.
    return nbDigitsFromNbLines(static_cast<unsigned long>(set.records.last().lineNum + 1));
}

QByteArray findAllFileText(const QVector<FindRecords*>& results, const BlockFirstLine& blockFirstLine)
{
    QByteArray out;
    for (const FindRecords* set : results) {
        out += QStringLiteral("fount %1 times in file %2\n").arg(set->records.size()).arg(FileNameCodec::shown(set->filePath)).toUtf8();
        int block = -1;
        long first = 0;
        for (const FindRecord& hit : set->records) {
            if (hit.blockId != block) {
                block = hit.blockId;
                // Asked once per run of hits in the same block. A block that cannot be found (-1)
                // counts from 0; with a first line of 200, a hit at lineNum 4 prints as 205.
                first = std::max(0L, blockFirstLine(*set, block));
            }
            out += QStringLiteral("line %1 : %2\n").arg(first + hit.lineNum + 1).arg(hit.lineContents).toUtf8();
        }
    }
    return out;
}
