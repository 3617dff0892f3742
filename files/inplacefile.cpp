/*
 * Holds one descriptor from open to close, along with a stamp of the file taken at opening. Reads
 * go through that descriptor at explicit offsets, so they share no file position. After a failed
 * read, a caller can ask for the change, which compares a fresh stamp with the stored one, or for
 * its text.
 */
#include "files/inplacefile.h"

#include "app/fdio.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InPlaceFile::~InPlaceFile()
{
    close();
}

bool InPlaceFile::open(const QString& path)
{
    close();
    // Only a regular file is read in place; a pipe put at the path must not
    // hang the opening.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    // Stamped from the descriptor, not the path, so it describes the very file later reads use
    // even if the path is replaced.
    m_opened = BigFileWriter::Stamp::ofDescriptor(fd);
    if (!m_opened.valid() || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_opened = BigFileWriter::Stamp();
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_reported = false;
    return true;
}

void InPlaceFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_opened = BigFileWriter::Stamp();
}

qint64 InPlaceFile::sizeNow() const
{
    return BigFileWriter::Stamp::ofDescriptor(m_fd).size;
}

bool InPlaceFile::read(qint64 offset, qint64 length, char* into) const
{
    return m_fd >= 0 && offset >= 0 && length >= 0 && readAllAt(m_fd, into, length, offset) == 0;
}

bool InPlaceFile::read(qint64 offset, int length, QByteArray& into) const
{
    // A negative length becomes an empty read, not a failure.
    into.resize(qMax(length, 0));
    if (read(offset, qint64(into.size()), into.data()))
        return true;
    // No partly filled block reaches the caller.
    into.clear();
    return false;
}

InPlaceFile::Change InPlaceFile::change() const
{
    const BigFileWriter::Stamp now = BigFileWriter::Stamp::ofDescriptor(m_fd);
    // An unobtainable stamp also counts as unchanged, so changeText falls through to its general
    // message.
    if (!now.valid() || now.unchanged(m_opened))
        return UNCHANGED;
    if (now.size < m_opened.size)
        return CUT_SHORT;
    if (now.size > m_opened.size)
        return GREW;
    // Same size, different stamp: 1000 bytes then and now is a rewrite, while 400 now would be
    // CUT_SHORT.
    return REWRITTEN;
}

QString InPlaceFile::changeText() const
{
    switch (change()) {
    case CUT_SHORT:
        return tr("The file %1 was cut short on disk by another program: it had %2 bytes when it was opened and has "
                  "%3 now. The text after that is no longer in the file.")
            .arg(m_path)
            .arg(m_opened.size)
            .arg(sizeNow());
    case GREW:
        return tr("The file %1 grew on disk after it was opened: it had %2 bytes and has %3 now.")
            .arg(m_path)
            .arg(m_opened.size)
            .arg(sizeNow());
    case REWRITTEN:
        return tr("The file %1 was rewritten on disk by another program after it was opened.").arg(m_path);
    case UNCHANGED:
        break;
    }
    return tr("The file %1 could not be read.").arg(m_path);
}
