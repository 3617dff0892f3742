#pragma once
// The pages of a super-big file edited in its window, and the new content of
// the file: its bytes between the edited pages copied, each edited page's
// file in place of the page. Pages of any size are copied in pieces.
#include <QMap>
#include <QString>
#include <functional>

class BigFileWriter;
class SuperBigPageFiles;

// One page: shown, or edited and kept in a page file.
struct BlockTextInfo {
    qint64 blockAddr = -1;   // where the page starts in the file
    qint32 curSize = 0;      // bytes as loaded for display
    qint32 srcSize = 0;      // bytes of the page in the file, which it replaces
    qint32 tmpFileId = -1;   // its page file; -1 none
    qint32 lostChars = 0;    // characters its encoding could not hold
    bool garbled = false;    // its bytes in the file did not decode cleanly
};

using ModifiedBlocks = QMap<qint64, BlockTextInfo>;

class SuperBigSave {
public:
    // Why the pages cannot be merged into a file of that size: one lies
    // outside it, or two overlap; empty when they can.
    static QString check(const ModifiedBlocks& pages, qint64 fileSize);

    // Size of the new content: the file with each page's bytes replaced by its page file's.
    static qint64 newSize(const ModifiedBlocks& pages, qint64 fileSize);

    using Step = std::function<bool(qint64 done)>;
    // False with error set on failure, with error empty on cancel; the
    // writer's begin() has been called, commit() is the caller's.
    static bool write(BigFileWriter& writer, int sourceFd, qint64 fileSize, const ModifiedBlocks& pages,
                      const SuperBigPageFiles& files, const Step& step, QString* error);
};
