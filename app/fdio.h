#pragma once
// Descriptor I/O shared by the file writers: every call checked, short
// transfers continued, failures returned as errno codes (0 for success).
#include <QString>
#include <QtGlobal>

// A descriptor closed on every early return; release() hands it over.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1)
        : m_fd(fd)
    {
    }
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Sync, then close; the descriptor is gone afterwards whatever happened.
int syncAndClose(UniqueFd& fd);
// Writes length bytes at offset; a write that takes nothing counts as a full disk.
int writeAllAt(int fd, const char* data, qint64 length, qint64 offset);
// Reads length bytes at offset; ENODATA when the file ends first.
int readAllAt(int fd, char* data, qint64 length, qint64 offset);
// Takes room for length bytes without changing the file's size; a file
// system that cannot reserve answers 0 and is written as it is.
int reserveRoom(int fd, qint64 length);
// Makes a new or removed entry of path's folder survive a crash.
int syncFolderOf(const QString& path);
bool isDiskFull(int code);
// Clears O_NONBLOCK, set so that a pipe at a path cannot hang the open.
bool clearNonBlocking(int fd);
