#pragma once
// Writes to disk with every write, sync and close checked; a failure comes
// back with its reason and is never a success.
//
// A user's file is written in place, so it keeps its inode, owner and
// permissions and links to it keep working. The program's own files (swap
// files, copies in the temporary folder) are never reached through a link and
// are used only when they are regular files of the current user; new ones are
// created exclusively with mode 0600.
#include <QByteArray>
#include <QString>
#include <functional>

class DiskWriter {
public:
    // Writes bytes as the whole content of the user's file at path, creating
    // it when absent. Room for the new content is taken before the first byte
    // changes, so a full disk leaves the old content as it was. refuse, when
    // given, looks at the opened file last: a reason it gives leaves the file
    // as it is and becomes the error.
    using Refusal = std::function<QString(int fd)>;
    static bool writeInPlace(const QString& path, const QByteArray& bytes, QString* error,
                             const Refusal& refuse = Refusal());
    // The same for content too big to hold: the first length bytes of the open
    // file source (read from offset 0). After a failure changed tells whether
    // the file's bytes had begun to change (room was taken first, so only a
    // read or write error of the disk gets that far).
    static bool writeInPlaceFrom(const QString& path, int source, qint64 length, QString* error,
                                 bool* changed = nullptr);

    // Writes bytes as the whole content of one of our own files and syncs it
    // with its folder entry. A stale file of ours at path is reused when reuse
    // is set; anything else there is an error. A file left incomplete by a
    // failure is removed, so it is never taken for a complete copy.
    static bool writeOwnFile(const QString& path, const QByteArray& bytes, bool reuse, QString* error);

    // Replaces one of our own files as a whole: the bytes go to a new file
    // beside it, synced, which then takes its name, so after a failure or a
    // crash path holds either its old or its complete new content. Anything
    // but a regular file of ours at path is an error and stays.
    static bool replaceOwnFile(const QString& path, const QByteArray& bytes, QString* error);

    // Copies the file at from (not followed when it is one of ours) into a new
    // own file at to.
    static bool copyToOwnFile(const QString& from, bool fromIsOwn, const QString& to, QString* error);

    // Whether path itself (a link is not followed) is a regular file of the current user.
    static bool isOwnRegularFile(const QString& path);
    // Removes path when it is a regular file of ours; anything else stays.
    static void removeOwnFile(const QString& path);
    // Creates a folder of ours with mode 0700 when it does not exist; true when
    // a folder is there afterwards, else the reason in error.
    static bool makeOwnFolder(const QString& path, QString* error = nullptr);
};
