/*
 * Feeds a file into the caller's hash one buffer at a time, leaving the caller to take the digest
 * after HASH_FILE_DONE.
 */
#include "tools/filehash.h"

#include "app/vlxhelpers.h"

#include <QFile>

HashFileResult hashFileInChunks(const QString& path, QCryptographicHash& hash, int chunkSize,
                                const std::function<bool(qint64 done, qint64 size)>& goOn)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return HASH_FILE_FAILED;
    const qint64 size = file.size();
    qint64 done = 0;
    qint64 remaining = size;
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    while (remaining >= 1) {
        const int n = readfile(file, buffer.data(), chunkSize);
        // A short chunk ends the loop. With 10 bytes and chunks of 4, remaining goes 10, 6, 2, 0;
        // an empty file never enters it.
        remaining = n < chunkSize ? 0 : remaining - chunkSize;
        hash.addData(buffer.constData(), n);
        done += n;
        if (!goOn(done, size))
            return HASH_FILE_CANCELLED;
    }
    // A digest of less than the whole file, or of a file that changed, is no result.
    return done == size && file.error() == QFileDevice::NoError ? HASH_FILE_DONE : HASH_FILE_FAILED;
}
