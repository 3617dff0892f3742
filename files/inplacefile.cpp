#include "files/inplacefile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

InPlaceFile::~InPlaceFile()
{
    close();
}

bool InPlaceFile::open(const QString& path)
{
    close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    m_opened = BigFileWriter::Stamp::ofDescriptor(fd);
    if (!m_opened.valid()) {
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
    if (m_fd < 0 || offset < 0 || length < 0)
        return false;
    while (length > 0) {
        const ssize_t n = ::pread(m_fd, into, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        into += n;
        offset += n;
        length -= n;
    }
    return true;
}

bool InPlaceFile::read(qint64 offset, int length, QByteArray& into) const
{
    into.resize(qMax(length, 0));
    if (read(offset, qint64(into.size()), into.data()))
        return true;
    into.clear();
    return false;
}

InPlaceFile::Change InPlaceFile::change() const
{
    const BigFileWriter::Stamp now = BigFileWriter::Stamp::ofDescriptor(m_fd);
    if (!now.valid() || now.unchanged(m_opened))
        return UNCHANGED;
    if (now.size < m_opened.size)
        return CUT_SHORT;
    if (now.size > m_opened.size)
        return GREW;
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
