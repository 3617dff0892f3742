#pragma once
// The new content of a file open in blocks: its edited blocks encoded again,
// every other byte copied from the file, written through a BigFileWriter.
// Blocks the indexer had not reached yet are copied unchanged; of a file cut
// short on disk, what it still holds.
#include <QString>
#include <functional>

class BigFileWriter;
class BigTextEditFileMgr;

class BlockRecordWriter {
public:
    // What re-encoding the edited blocks costs, known before anything is written.
    struct Loss {
        int lostChars = 0;       // characters the encoding cannot hold
        int garbledBlocks = 0;   // edited blocks whose bytes did not decode cleanly
    };

    explicit BlockRecordWriter(BigTextEditFileMgr* record);

    // Why the record cannot be written: over its own file when that changed on
    // disk since it was opened, or the blocks do not tile it; empty when it can.
    QString check(bool replacing) const;
    Loss loss() const;

    // Steps report the bytes of the file done so far; false from a step cancels.
    using Step = std::function<bool(qint64 done)>;
    // False with error set on failure, with error empty on cancel. The
    // indexer has stopped and the writer's begin() has been called;
    // commit() is the caller's.
    bool write(BigFileWriter& writer, const Step& step, QString* error) const;

private:
    bool encodeBlock(int index, QByteArray& bytes, int& lost) const;

    BigTextEditFileMgr* m_record;
};
