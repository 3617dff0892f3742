#pragma once
// The backup "%1.bak" that a batch run makes of a file before rewriting it:
// created exclusively, so an existing backup is never written over, with the
// file's mode, filled with its bytes and synced. A backup that cannot be
// completed is removed again.
#include <QString>
#include <atomic>

class BackupFile {
public:
    // Files larger than this are copied on a worker thread.
    static constexpr qint64 kLargeFile = 524288000;

    explicit BackupFile(const QString& path);
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    static QString backupPath(const QString& path) { return path + ".bak"; }
    QString path() const { return backupPath(m_source); }
    // The size of the file to back up, known after begin().
    qint64 size() const { return m_size; }

    // Creates the backup file, empty.
    bool begin(QString* error);
    // Fills it on the calling thread.
    bool copy(QString* error);
    // Syncs and closes it; it is complete from then on.
    bool finish(QString* error);
    // Removes it.
    void discard();

    // Copies source into the existing file target on a worker thread, while
    // the calling thread waits in an event loop; the worker stops when
    // cancel becomes non-zero. Returns false on a failure (reason in error)
    // and on a cancel (cancelled set); target is then incomplete.
    static bool copyInThread(const QString& source, const QString& target, const std::atomic<int>* cancel,
                             QString* error, bool* cancelled);

private:
    QString m_source;
    int m_fd = -1;
    qint64 m_size = 0;
    bool m_made = false;
};
