#pragma once
// Digest of a whole file read in chunks, for files too big to hash at once;
// runs on any thread.
#include <QCryptographicHash>
#include <QString>

#include <functional>

enum HashFileResult : int {
    HASH_FILE_DONE = 0,
    HASH_FILE_CANCELLED = 1,
    HASH_FILE_FAILED = 2,   // not readable, a read stopped short, or the file changed size
};

// Feeds the file into hash chunk by chunk. After each chunk goOn(done, size)
// is asked whether to go on; false cancels.
HashFileResult hashFileInChunks(const QString& path, QCryptographicHash& hash, int chunkSize,
                                const std::function<bool(qint64 done, qint64 size)>& goOn);
