#pragma once
// Writes the new content of a big file without holding it in memory: ranges of
// an open file are copied, other pieces are written as given. The content goes
// to a new file "%1.vlxtmp" created exclusively beside the file (beside the
// target of a link, so that the rename stays on one file system), is synced,
// gets the old file's mode and group and is then renamed over it. Until the
// rename the old content stays as it was: a failure, a cancel or a crash never
// touches it, and an unfinished new file is removed.
//
// Replacing by rename gives the file a new inode, so it is refused where that
// would change what the user sees (refusal()); such a file can only be saved
// under another name.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <sys/types.h>

class BigFileWriter {
public:
    // Identity and state of a file, taken when a document is opened from it;
    // a save compares it with the file's present one.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = -1;
        qint64 mtimeNs = 0;

        bool valid() const { return size >= 0; }
        // The same file, whatever its content.
        bool sameFile(const Stamp& other) const
        {
            return valid() && other.valid() && device == other.device && inode == other.inode;
        }
        // The same file, unchanged.
        bool unchanged(const Stamp& other) const
        {
            return sameFile(other) && size == other.size && mtimeNs == other.mtimeNs;
        }
        // Of the file a path leads to (links followed); invalid when there is none.
        static Stamp ofPath(const QString& path);
        static Stamp ofDescriptor(int fd);
    };

    // The path the user saves to: it may be a link, or not exist yet.
    explicit BigFileWriter(const QString& path);
    // An unfinished new file is removed.
    ~BigFileWriter();
    BigFileWriter(const BigFileWriter&) = delete;
    BigFileWriter& operator=(const BigFileWriter&) = delete;

    // Why the file at path cannot be replaced by a new file under its name
    // (the user may not write it or its folder, it has other hard links, another
    // owner, or a group the user cannot give); empty when it can, or when there
    // is no file yet.
    static QString refusal(const QString& path);

    // Creates the new file; a stale "%1.vlxtmp" of ours is removed first,
    // anything else there is an error. With an expected size the room is taken
    // at once, so a full disk is known before anything is written.
    bool begin(qint64 expectedSize, QString* error);
    bool write(const char* bytes, qint64 length, QString* error);
    // Appends length bytes of the open file fd from offset.
    bool copy(int fd, qint64 offset, qint64 length, QString* error);
    // Steps report how far the work has come; false from a step cancels.
    using Step = std::function<bool(qint64 done)>;
    // A step with done; on a cancel error is cleared and false returned.
    static bool stepTo(const Step& step, qint64 done, QString* error);
    // copy in pieces that let a cancel in, each followed by a step with
    // doneAfter less what is still to copy.
    bool copyInPieces(int fd, qint64 offset, qint64 length, qint64 doneAfter, const Step& step, QString* error);
    // Syncs the new file, gives it the old file's mode and group and renames it
    // over the old one. On failure the new file is removed and the old stays.
    bool commit(QString* error);
    // Removes the new file.
    void abort();

    qint64 written() const { return m_written; }
    // The file the rename replaces (a link's target) and the new file beside it.
    QString targetPath() const { return m_target; }
    QString newFilePath() const { return m_temp; }

    // Name of the new file beside a target.
    static QString newFilePathFor(const QString& target);

private:
    bool resolveTarget(QString* error);
    bool fail(QString* error, const QString& message);
    bool failErrno(QString* error, const QString& path, int code);

    QString m_path;
    QString m_target;
    QString m_temp;
    int m_fd = -1;
    qint64 m_written = 0;
    qint64 m_reserved = 0;
    char* m_buffer = nullptr;
};
