#pragma once
// One file of a binary compare, open for one job. Its bytes are read with
// checked reads into buffers of the caller, never mapped: a mapped file that
// another program cuts short ends the program at the first read past the new
// end, with every unsaved document in it.
#include "app/fdio.h"

#include <QByteArray>
#include <QString>
#include <ctime>

class BinSideFile {
public:
    // Opens only a regular file; a pipe put at the path does not hang the opening.
    explicit BinSideFile(const QString& path);

    bool isOpen() const { return m_open; }
    // At the opening; 0 when not open.
    qint64 size() const { return m_size; }
    // length bytes from start into out: 0, an errno code, or ENODATA when the
    // file ends first (it was cut short since the opening).
    int read(qint64 start, int length, QByteArray& out) const;
    // The size now; changed when it or the modification time is not the opening's.
    qint64 sizeNow(bool& changed) const;

private:
    UniqueFd m_fd;
    bool m_open = false;
    qint64 m_size = 0;
    timespec m_mtime = {};
};
