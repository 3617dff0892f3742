#include "files/blockrecordwriter.h"

#include "files/bigfilewriter.h"
#include "files/bigpagecodec.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"

#include <QCoreApplication>

namespace {

// No encoding's mark is longer.
constexpr quint32 kMarkBytes = 4;

QString tr(const char* text)
{
    return QCoreApplication::translate("BlockRecordWriter", text);
}

} // namespace

BlockRecordWriter::BlockRecordWriter(BigTextEditFileMgr* record)
    : m_record(record)
{
}

QString BlockRecordWriter::check(bool replacing) const
{
    const BigTextEditFileMgr* r = m_record;
    if (!r->file.isOpen())
        return tr("The file %1 is no longer open.").arg(r->filePath);
    if (replacing && !BigFileWriter::Stamp::ofPath(r->filePath).unchanged(r->fileStamp))
        return tr("The file %1 was changed on disk after it was opened; saving would overwrite those changes.")
            .arg(r->filePath);
    BlockReadLocker locker(r->rwLock);
    qint64 next = 0;
    for (const BlockIndex& b : r->blocks) {
        if (b.fileOffset != next || b.fileOffset + b.fileSize > r->fileStamp.size)
            return tr("The blocks of %1 do not match the file; nothing was written.").arg(r->filePath);
        next = b.fileOffset + b.fileSize;
    }
    return QString();
}

bool BlockRecordWriter::encodeBlock(int index, QByteArray& bytes, int& lost) const
{
    const BlockIndex& b = m_record->blocks.at(index);
    // A U+FEFF at the start of the edited text is text, not a mark.
    QString text;
    Encode::tranWholeStrToUNICODE(UTF8_NOBOM, b.editedText, int(b.editedLength), text);
    QByteArray encoded;
    const bool clean = encodeBigPiece(m_record->loadWithCode, text, encoded, lost);
    // The file keeps the mark it began with, and only there.
    QByteArray head;
    if (b.fileOffset == 0 && m_record->file.read(0, int(qMin<quint32>(b.fileSize, kMarkBytes)), head))
        head.truncate(fileMarkLength(m_record->loadWithCode, head.constData(), head.size()));
    bytes = head + encoded;
    return clean;
}

BlockRecordWriter::Loss BlockRecordWriter::loss() const
{
    Loss loss;
    BlockReadLocker locker(m_record->rwLock);
    QByteArray original;
    for (int i = 0; i < m_record->blocks.size(); ++i) {
        const BlockIndex& b = m_record->blocks.at(i);
        if (!b.isEdited || !b.editedText)
            continue;
        QByteArray bytes;
        int lost = 0;
        encodeBlock(i, bytes, lost);
        loss.lostChars += lost;
        // Bytes the file no longer holds cannot be judged.
        QString source;
        if (m_record->file.read(b.fileOffset, int(b.fileSize), original)
            && !decodeBigPiece(m_record->loadWithCode, original.constData(), original.size(), b.fileOffset == 0, source))
            ++loss.garbledBlocks;
    }
    return loss;
}

bool BlockRecordWriter::write(BigFileWriter& writer, const Step& step, QString* error) const
{
    const int fd = m_record->file.handle();
    const qint64 size = m_record->fileStamp.size;
    // A file cut short on disk gives what it still holds.
    const qint64 now = m_record->file.sizeNow();
    const qint64 held = now < 0 ? size : qMin(now, size);
    // Unedited neighbours go out as one copy, in pieces that let a cancel in.
    qint64 copyFrom = 0;
    auto copyUpTo = [&](qint64 upTo) {
        const qint64 end = qMin(upTo, held);
        const bool ok = end <= copyFrom || writer.copyInPieces(fd, copyFrom, end - copyFrom, upTo, step, error);
        copyFrom = upTo;
        return ok;
    };
    // No lock: the indexer has stopped, and only this thread changes blocks.
    for (int i = 0; i < m_record->blocks.size(); ++i) {
        const BlockIndex& b = m_record->blocks.at(i);
        if (!b.isEdited || !b.editedText)
            continue;
        QByteArray bytes;
        int lost = 0;
        encodeBlock(i, bytes, lost);
        if (!copyUpTo(b.fileOffset) || !writer.write(bytes.constData(), bytes.size(), error))
            return false;
        copyFrom = b.fileOffset + b.fileSize;
        if (!BigFileWriter::stepTo(step, copyFrom, error))
            return false;
    }
    // The rest, also what the indexer never reached.
    return copyUpTo(size);
}
