/*
 * Works through a queue of folders that starts with the root. For each folder the subfolders are
 * queued first, then its files pass through the filters, and a file that survives them goes to the
 * visitor's accept(). Rejected files add to running totals, which appear in the log lines or in
 * the returned counts. The visitor can cut one folder short through accept() and end the whole
 * walk through stopped(), which is asked after each folder.
 */
#include "find/dirwalker.h"

#include "app/filenamecodec.h"
#include "app/searchregex.h"
#include "app/vlxhelpers.h"
#include "files/doctypedata.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

// Skip lines of the type and name filters come only every this many skips.
constexpr int kSkipLineEvery = 100;

} // namespace

DirWalker::Result DirWalker::walk(const DirWalkOptions& o, Visitor& visitor)
{
    Result result;
    const QRegularExpression namePattern = searchRegex(o.useFileNameRe ? o.fileNameRe : QString());
    int skipped = 0;
    // The shortest queue since the root's listing, -1 before it. With three root subfolders it
    // starts at 3. A first one without children leaves 2 in the queue and gives a step; a second
    // one with two childless children raises the queue to 3 again, so the next step waits until
    // the queue falls to 1.
    int lowWater = -1;
    QStringList queue{o.root};
    // Without NoSymLinks a link to a parent folder could lead the walk in circles.
    const QDir::Filters folderFilter = QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot
                                       | (o.skipHidden ? QDir::Filters() : QDir::Hidden);
    // Hidden files are listed even when they are to be skipped, so that they count in
    // result.listed and in the skip total.
    const QDir::Filters fileFilter = QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;

    while (!queue.isEmpty()) {
        const QString folder = queue.takeFirst();
        const QDir dir(folder);
        if (!o.skipChildDirs) {
            int queued = 0;
            for (const QFileInfo& sub : dir.entryInfoList(folderFilter, order)) {
                if (o.skipDirs && o.skipDirList.contains(sub.fileName())) {
                    visitor.line(QCoreApplication::translate("FindData", "skip dir %1").arg(FileNameCodec::shown(sub.absoluteFilePath())));
                    continue;
                }
                // In front: depth first.
                queue.prepend(sub.absoluteFilePath());
                ++queued;
                visitor.folderQueued();
            }
            if (lowWater < 0) {
                visitor.firstListing(queued);
                lowWater = queued;
            } else if (queue.size() < lowWater) {
                visitor.folderStep();
                lowWater = queue.size();
            }
        }

        const QFileInfoList files = dir.entryInfoList(fileFilter, order);
        result.listed += files.size();
        for (int i = 0; i < files.size(); ++i) {
            const QFileInfo& file = files.at(i);
            const QString path = file.absoluteFilePath();
            if (o.skipHidden && file.isHidden()) {
                ++skipped;
                continue;
            }
            if (o.filterType) {
                const QString suffix = file.suffix();
                // Either the last extension as written or the complete one in lower case may
                // match: archive.tar.gz passes with gz or tar.gz in the list, and A.TXT passes
                // with txt through the second test.
                if (!(!suffix.isEmpty() && o.typeList.contains(suffix))
                    && !o.typeList.contains(file.completeSuffix().toLower())) {
                    if (++skipped % kSkipLineEvery == 0)
                        visitor.line(QCoreApplication::translate("FindData", "ext type  skip file %1, total skip %2").arg(FileNameCodec::shown(path)).arg(skipped));
                    continue;
                }
            }
            if (o.useFileNameRe && !namePattern.match(file.fileName()).hasMatch()) {
                if (++skipped % kSkipLineEvery == 0)
                    visitor.line(QCoreApplication::translate("FindData", "filename regular not match,  skip file %1, total skip %2").arg(FileNameCodec::shown(path)).arg(skipped));
                continue;
            }
            if (o.skipBinary && DocTypeData::isHexExt(file.suffix())) {
                visitor.line(QCoreApplication::translate("FindData", "binary type  skip file %1, total skip %2").arg(FileNameCodec::shown(path)).arg(++skipped));
                continue;
            }
            const qint64 size = file.size();
            // A file of exactly the limit still passes, and 0 turns the test off.
            if (o.maxFileSize > 0 && size > o.maxFileSize) {
                ++result.sizeSkips;
                if (o.sizeSkipsCounted)
                    ++skipped;
                visitor.line(QCoreApplication::translate("FindData", "skip big file %1, total skip %2").arg(FileNameCodec::shown(path)).arg(skipped));
                continue;
            }
            if (o.hardLimit > 0 && size > o.hardLimit) {
                ++result.sizeSkips;
                if (o.sizeSkipsCounted)
                    ++skipped;
                visitor.line(QCoreApplication::translate("FindData", "skip big file %1, file size %2 total skip %3").arg(FileNameCodec::shown(path), tranFileSize(size)).arg(skipped));
                continue;
            }
            // The index is the place in the unfiltered listing, so it has gaps where files were
            // skipped. A false answer leaves only this folder; the queue goes on unless stopped()
            // ends it.
            if (!visitor.accept(file, i))
                break;
        }
        if (visitor.stopped())
            break;
    }
    return result;
}
