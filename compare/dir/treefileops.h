#pragma once
// The file operations of the directory compare, confined to the listed trees.
// A path is a root (the listed folder, which may itself be reached through a
// link) and a relative path below it; no folder or file below the root is
// ever reached through a symbolic link, so nothing outside the trees is read,
// written or removed. A copy goes to a new file made exclusively beside its
// target, checked, synced and then renamed into place: a failure leaves the
// old target as it was and no partial file.
#include <QString>

class TreeFileOps {
public:
    enum State {
        ABSENT,       // nothing of that name
        REGULAR,      // a plain file
        OTHER,        // a folder or a special file
        THROUGH_LINK, // the path itself, or a folder on the way, is a link
        UNREACHABLE,  // a folder on the way cannot be opened, or the path leaves the root
    };

    enum Result {
        DONE,
        SOURCE_MISSING,
        TARGET_EXISTS, // a copy that may not replace found a file there
        LINK_REFUSED,
        FAILED,        // error says why
    };

    static State stateOf(const QString& root, const QString& relativePath);

    // Copies fromRoot/relativePath to toRoot/relativePath, making the missing
    // folders of the target. An existing target is replaced only when replace
    // is set, and never when it is not a writable plain file. The copy keeps
    // the source's modification time; a new file takes the source's
    // permissions, a replaced one keeps its own.
    static Result copy(const QString& fromRoot, const QString& toRoot, const QString& relativePath, bool replace,
                       QString* error = nullptr);

    // Removes the plain file root/relativePath.
    static Result remove(const QString& root, const QString& relativePath, QString* error = nullptr);
};
