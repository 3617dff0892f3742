/*
 * Opens one side, notes its size and modification time, and later compares both with the
 * descriptor's current state.
 */
#include "compare/binsidefile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

BinSideFile::BinSideFile(const QString& path)
    : m_fd(path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
{
    struct stat st;
    // Asked of the descriptor, not the path, so the answer describes the file that is read.
    if (m_fd.isValid() && ::fstat(m_fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        m_open = true;
        m_size = st.st_size;
        m_mtime = st.st_mtim;
    }
}

int BinSideFile::read(qint64 start, int length, QByteArray& out) const
{
    out.resize(length);
    return readAllAt(m_fd.get(), out.data(), length, start);
}

qint64 BinSideFile::sizeNow(bool& changed) const
{
    struct stat st;
    // Without an answer the file counts as changed.
    if (::fstat(m_fd.get(), &st) != 0) {
        changed = true;
        return m_size;
    }
    changed = st.st_size != m_size || st.st_mtim.tv_sec != m_mtime.tv_sec || st.st_mtim.tv_nsec != m_mtime.tv_nsec;
    return st.st_size;
}
