/*
 * Checks, measures and writes the merge of a file with its edited pages. All three steps walk the
 * map in address order; check has to pass before write, which takes for granted that pages neither
 * overlap nor reach past the end.
 */
#include "bigfile/superbigsave.h"

#include "bigfile/superbigpagefiles.h"
#include "files/bigfilewriter.h"

#include <QCoreApplication>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SuperBigSave", text);
}

} // namespace

QString SuperBigSave::check(const ModifiedBlocks& pages, qint64 fileSize)
{
    // End of the page before. After a page covering 0 to 100, one starting at 90 is refused and
    // one at 100 fits.
    qint64 next = 0;
    for (const BlockTextInfo& page : pages) {
        if (page.blockAddr < next || page.srcSize < 0 || page.blockAddr + page.srcSize > fileSize
            || page.tmpFileId < 0)
            return tr("The edited page at %1 does not fit the file; nothing was written.").arg(page.blockAddr);
        next = page.blockAddr + page.srcSize;
    }
    return QString();
}

qint64 SuperBigSave::newSize(const ModifiedBlocks& pages, qint64 fileSize)
{
    qint64 size = fileSize;
    for (const BlockTextInfo& page : pages)
        size += qint64(page.curSize) - page.srcSize;
    return size;
}

bool SuperBigSave::write(BigFileWriter& writer, int sourceFd, qint64 fileSize, const ModifiedBlocks& pages,
                         const SuperBigPageFiles& files, const Step& step, QString* error)
{
    auto copy = [&](int fd, qint64 from, qint64 length, qint64 doneAfter) {
        return writer.copyInPieces(fd, from, length, doneAfter, step, error);
    };
    // Position in the old file. With 1000 bytes and a page at 400 whose 100 bytes became 120, the
    // pieces are 0 to 400, the 120 new bytes, then 500 to 1000. Progress counts old bytes too, so
    // it ends at fileSize whatever the new size.
    qint64 at = 0;
    for (const BlockTextInfo& page : pages) {
        if (!copy(sourceFd, at, page.blockAddr - at, page.blockAddr))
            return false;
        const int fd = files.open(page.tmpFileId);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            if (error)
                *error = tr("The edited page at %1 cannot be read back.").arg(page.blockAddr);
            return false;
        }
        at = page.blockAddr + page.srcSize;
        // An empty page file means the page's text was deleted: nothing is copied, yet its old
        // bytes are skipped.
        const bool ok = st.st_size == 0 || copy(fd, 0, st.st_size, at);
        ::close(fd);
        if (!ok || !BigFileWriter::stepTo(step, at, error))
            return false;
    }
    return copy(sourceFd, at, fileSize - at, fileSize);
}
