#pragma once
// Rewrites a user's file so that nothing is ever lost: the new content goes
// to a temporary created exclusively beside it, every write checked, and only
// a complete, synced copy takes its place. Where the old file is the user's
// own, has one link and is not reached through a link, one rename puts the
// copy over it with its mode and group; otherwise (a link, hard links, another
// owner, a group the user cannot give) the copy is written into the old file
// in place, so that its inode, owner and mode stay and links keep working.
// Until then the old file is untouched; a failure or an abort removes the
// temporary.
#include <QString>
#include <QtGlobal>

class FileReplacer {
public:
    // The user's file (it may be a link, or not exist yet).
    explicit FileReplacer(const QString& path);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Why the file at path may not be rewritten (not a regular file, not
    // writable by the user); empty when it may, or when there is none yet.
    static QString refusal(const QString& path);
    // Whether two paths lead to one file (links and hard links included).
    static bool sameFile(const QString& a, const QString& b);

    // Checks the refusal, then creates the temporary.
    bool begin(QString* error);
    bool write(const char* bytes, qint64 length, QString* error);
    // Cuts what was written back to length bytes.
    bool truncate(qint64 length, QString* error);
    qint64 written() const { return m_written; }
    QString path() const { return m_path; }
    QString tempPath() const { return m_temp; }

    // Syncs the temporary and puts its content in place of the file. After a
    // failure the old file is as it was and the temporary is gone, except
    // when a write in place failed half-way: then the temporary holds the
    // complete new content and is kept, and the error names it.
    bool commit(QString* error);
    // Removes the temporary; the old file stays.
    void abort();

private:
    bool replaceByRename(QString* error);
    bool writeInPlace(QString* error);

    QString m_path;
    QString m_temp;
    int m_fd = -1;
    qint64 m_written = 0;
};
