#pragma once
// Writes the byte edits of a hex document into its file. The document is not
// watched, so every edit first checks that the file still holds, at the
// edited offset, the bytes the user saw; otherwise nothing is written.
//
// Every read, seek, write, sync and close is checked. An edit of the same
// length writes its bytes in place. A length-changing edit of a file of up to
// kRewriteLimit bytes writes the complete new content to a copy of our own
// beside the file first, then rewrites the file in place (it keeps its inode,
// owner and permissions) and removes the copy; a larger file is streamed into
// a new file the user named.
#include <QByteArray>
#include <QString>
#include <functional>

class HexByteWriter {
public:
    // Files up to this size are rewritten in place; also the copy chunk size.
    static constexpr qint64 kRewriteLimit = 5242880;

    enum Result {
        WRITE_DONE,
        WRITE_OPEN_FAILED,   // the file did not open for the edit; nothing changed
        WRITE_FILE_CHANGED,  // the bytes at the offset are not those shown; nothing changed
        WRITE_FAILED,        // a step failed before the file changed; nothing changed
        WRITE_COPY_LEFT,     // the file may be damaged; copyPath holds the complete new content
        WRITE_CREATE_FAILED, // the new file could not be made; nothing changed
        WRITE_SAME_FILE,     // the new file would be the document's own file
        WRITE_CANCELLED,     // the new file was removed
    };

    struct Outcome_ {
        Result result = WRITE_FAILED;
        QString error;    // the reason of a failure
        QString copyPath; // WRITE_COPY_LEFT: our copy with the new content
    };

    // Told after each chunk of a streamed rewrite; false cancels it.
    using Progress = std::function<bool()>;

    // oldBytes at offset become newBytes of the same length.
    static Outcome_ writeInPlace(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                 const QByteArray& newBytes);

    // oldBytes at offset become newBytes of another length, through a synced
    // copy beside the file. Room for the new length is taken before the first
    // byte of the file changes.
    static Outcome_ rewriteInPlace(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                   const QByteArray& newBytes);

    // The file with oldBytes at offset replaced by newBytes, streamed into a
    // file created exclusively in target's folder, synced, then renamed to
    // target. The document's own file, under any name or link, is refused.
    static Outcome_ rewriteToNewFile(const QString& path, qint64 offset, const QByteArray& oldBytes,
                                     const QByteArray& newBytes, const QString& target,
                                     const Progress& progress = {});
};
