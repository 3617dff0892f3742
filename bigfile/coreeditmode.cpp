/*
 * Keeps a big file as a list of blocks, each a byte range of the file plus, once needed, its
 * decoded text. Opening detects the encoding, cuts the file into ranges and counts their lines;
 * texts are decoded later, block by block, outside the lock. A generation number, raised whenever
 * the list changes, tells a loader that its record may be gone. Edits mark blocks as modified, and
 * saving copies unedited ranges from the file where the encoding stays the same and encodes the
 * text of the others. After destory the lock is null, which the methods that change or load blocks
 * test first.
 */
#include "bigfile/coreeditmode.h"

#include "files/blocklocker.h"
#include "files/blockscanner.h"
#include "files/filedecoder.h"
#include "files/linealign.h"
#include "files/lineendguess.h"

#include <QElapsedTimer>
#include <QThread>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <vector>

namespace {

// A block whose decode keeps finding the lock taken is given up after this long.
constexpr int kLoadPatienceMs = 1000;

} // namespace

CoreBlockIndex_::CoreBlockIndex_(qint64 offset, int length, int firstLine, int lineCount)
    : offset(offset)
    , length(length)
    , firstLine(firstLine)
    , lineCount(lineCount)
{
}

CoreBlockIndex_::~CoreBlockIndex_()
{
    delete text.load();
}

// Takes ownership of newText and deletes the former text; null just unloads. Callers keep
// loadedCount in step themselves.
void CoreBlockIndex_::setContent(QString* newText)
{
    delete text.exchange(newText);
}

// The lock is not recursive: a thread that holds it must release it before calling a method that
// takes it, such as loadOneBlockContens.
CoreEditMode::CoreEditMode(QObject* parent)
    : QObject(parent)
    , lock(new QReadWriteLock(QReadWriteLock::NonRecursive))
    , undoStack(new UndoStack(this))
{
}

CoreEditMode::~CoreEditMode()
{
    destory();
}

// Bigger files get bigger blocks, which keeps the list short. In the two smaller classes maxChars
// is one and a half times the step, in the others equal to it.
void CoreEditMode::stepsForSize(qint64 size, int& step, int& maxChars, bool& big)
{
    if (size <= kStepLimit1) {
        step = 262144;
        maxChars = 393216;
    } else if (size < kBigFileSize) {
        step = 524288;
        maxChars = 786432;
    } else if (size < kStepLimit3) {
        step = 1048576;
        maxChars = 1048576;
    } else {
        step = 2097152;
        maxChars = 2097152;
    }
    big = size >= kBigFileSize;
}

// Returns 0, -2 for a cancelled indexing, or -1 for other failures. A file that cannot be opened
// leaves the model usable, but a failed indexing destroys the lock, so later calls end at the
// first test.
int CoreEditMode::loadFileDataWithIndex(const QString& path, IndexProgress* progress)
{
    if (!lock)
        return -1;
    releaseFile();
    if (!source.open(path))
        return -1;
    // The head is kept after detection, because markLength looks for the encoding's mark in it.
    if (!source.read(0, detectionLength(source.size()), m_head)) {
        releaseFile();
        return -1;
    }
    filePath = path;
    fileStamp = source.stamp();
    const int indexed = createBlockIndex(progress);
    if (indexed != 0) {
        destory();
        // The codes change meaning here: createBlockIndex gives -1 for a cancel and -2 for an
        // unreadable file.
        return indexed == -1 ? -2 : -1;
    }
    return 0;
}

// Bytes of the encoding mark the file really starts with; 0 when the encoding has none or the file
// lacks it.
int CoreEditMode::markLength() const
{
    const QByteArray mark = Encode::getEncodeStartFlagByte(code);
    return !mark.isEmpty() && m_head.startsWith(mark) ? mark.size() : 0;
}

int CoreEditMode::createBlockIndex(IndexProgress* progress)
{
    saveState = SAVE_IDLE;
    const qint64 size = fileSize();
    // An encoding set before the load is kept; detection runs just for CODE_DETECT. An empty file,
    // or one detection cannot settle, takes the fallback.
    if (code == CODE_DETECT && size > 0) {
        code = FileDecoder::getTextFileEncodeTypePrecise(reinterpret_cast<const uchar*>(m_head.constData()),
                                                         m_head.size(), filePath, true);
        if (code == CODE_DETECT)
            code = fallbackCode;
    }
    if (code == CODE_DETECT)
        code = fallbackCode;
    stepsForSize(size, blockStep, maxBlockChars, bigFile);
    // An injected step overrides the one chosen by size: 1000 gives blocks of about 1000 bytes and
    // a limit of 1500 characters.
    if (injectedStep > 0) {
        blockStep = injectedStep;
        maxBlockChars = injectedStep + injectedStep / 2;
    }
    const CODE_ID cutCode = Encode::unitCode(code);
    const qint64 steps = size / blockStep;
    // Short runs show no window; from here on a null progress also means that nothing can cancel.
    if (steps <= kProgressAboveSteps)
        progress = nullptr;

    QList<CoreBlockIndex_*> made;
    made.reserve(int(steps + 10));
    // The cuts read a little at the end of each window: no read-ahead for them.
    const int fd = fileHandle();
    posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    if (progress)
        progress->begin(int(steps));

    // The cuts first: each reads only the end of its window.
    const BlockScanner scanner(source, cutCode);
    qint64 position = 0;
    bool cancelled = false;
    bool unreadable = false;
    // Ends when what is left fits one step. With a step of 262144 and 1,000,000 bytes, cuts of
    // full length give three blocks here, and the remaining 213568 bytes become the last one
    // below.
    while (position + blockStep < size && !cancelled) {
        short kind = 5;
        const int length = scanner.blockLength(position, blockStep, kind);
        // A length of zero would leave position where it is and the loop without an end.
        if (length == 0) {
            unreadable = true;
            break;
        }
        made.append(new CoreBlockIndex_(position, length, 0, 0));
        position += length;
        // The bar stays at 0 during the cuts; the call is made to notice Cancel, and just once in
        // 64 blocks to keep it cheap.
        if (progress && made.size() % 64 == 0 && !progress->advance(0))
            cancelled = true;
    }
    // Appended even when nothing is left, so an empty file still has one block, of length 0.
    made.append(new CoreBlockIndex_(position, int(size - position), 0, 0));
    QList<CoreBlockIndex_*> old;
    {
        // The lists are swapped under the lock and the old records deleted after it, which keeps
        // the lock short. Raising the generation makes a load in flight drop its text.
        SpinWriteLocker locker(lock);
        old.swap(blocks);
        blocks = made;
        ++structureGeneration;
    }
    qDeleteAll(old);
    if (!cancelled && !unreadable) {
        // The count reads the whole file, so read-ahead helps now.
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        countLines(progress, cancelled, unreadable);
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_NORMAL);
    if (progress)
        progress->end();
    if (unreadable)
        reportReadFailure();
    return cancelled ? -1 : unreadable ? -2 : 0;
}

void CoreEditMode::countLines(IndexProgress* progress, bool& cancelled, bool& unreadable)
{
    // Then the line ends of all blocks at once, over the processor's cores.
    const QList<CoreBlockIndex_*> list = blocks;
    std::vector<BlockScanner::Span> spans;
    spans.reserve(size_t(list.size()));
    for (const CoreBlockIndex_* b : list)
        spans.push_back({b->offset, b->length});
    BlockScanner scanner(source, code);
    std::function<bool()> watch;
    if (progress)
        watch = [&] { return progress->advance(scanner.counted()); };
    const bool counted = scanner.countAll(spans, watch);
    unreadable = scanner.unreadable();
    // A count that stopped without a read error was stopped by the user.
    cancelled = !counted && !unreadable;
    qint64 line = 0;
    for (int i = 0; i < list.size(); ++i) {
        CoreBlockIndex_* b = list.at(i);
        b->lineCount = int(qMax<qint64>(scanner.lines(i), 0));
        b->firstLine = int(qMin<qint64>(line, INT_MAX));
        line += b->lineCount;
    }
}

// Works from offset and length alone and touches no record, so it can run without the lock. A
// range without bytes counts as decoded, with an empty text. GARBLED still leaves a text that
// callers use.
CoreEditMode::Decoded CoreEditMode::decodeBlock(qint64 offset, int length, QString& text)
{
    text.clear();
    if (!source.isOpen() || length <= 0 || offset < 0)
        return DECODED;
    QByteArray bytes;
    if (!source.read(offset, length, bytes)) {
        reportReadFailure();
        return READ_FAILED;
    }
    // The mark of the encoding is left out where the file begins; anywhere
    // else a U+FEFF is a character of the text.
    const int skip = offset == 0 ? markLength() : 0;
    return Encode::tranWholeStrToUNICODE(Encode::unitCode(code), bytes.constData() + skip, length - skip, text)
               ? DECODED
               : GARBLED;
}

void CoreEditMode::reportReadFailure()
{
    if (source.claimReport())
        emit fileChanged(source.changeText());
}

// Works in three phases: copy the record's range under the read lock, decode without a lock, store
// under the write lock. Returns 0 when the text is in memory, -1 when the lock was busy, the list
// changed or the index is negative, -2 past the last block and -3 when the file could not be read.
int CoreEditMode::loadOneBlockContens(int index, bool quiet)
{
    // Does not wait for the lock; a caller that can wait tries again on -1, as getBlockContent
    // does.
    if (!lock || !tryLockForRead(lock))
        return -1;
    const int count = blocks.size();
    CoreBlockIndex_* record = index >= 0 && index < count ? blocks.at(index) : nullptr;
    const bool loaded = record && record->text.load();
    const qint64 offset = record ? record->offset : 0;
    const int length = record ? record->length : 0;
    const quint64 generation = structureGeneration.load();
    spinUnlock(lock);

    if (index >= count) {
        if (!quiet) {
            emit s_beep();
            emit out_msg(tr("The Last Page !"), 5000);
        }
        return -2;
    }
    if (index < 0)
        return -1;
    if (loaded)
        return 0;

    // The record may go while the bytes are decoded outside the lock: it is
    // looked at again only if the list did not change meanwhile.
    auto* text = new QString;
    const Decoded decoded = decodeBlock(offset, length, *text);
    if (decoded == READ_FAILED) {
        delete text;
        return -3;
    }
    if (decoded == GARBLED)
        emit out_msg(tr("File open success. But Exist Garbled code !"), 10000);

    spinLockForWrite(lock);
    int result = 0;
    // Must be tested before record is used: with another generation the record may already be
    // deleted.
    if (structureGeneration.load() != generation) {
        delete text;
        result = -1;
    } else if (record->text.load()) {
        // Another thread stored the text meanwhile. Its copy stays, and the result is still 0.
        delete text;
    } else {
        // The first block stored while the form is unset decides the line end for the whole file.
        if (lineEndForm.load() == 0)
            lineEndForm = getLineEndTypeFromBigText(*text);
        record->setContent(text);
        ++loadedCount;
    }
    spinUnlock(lock);
    return result;
}

// Null just for an index out of range. The record can come back without text when loading failed
// or ran out of time, so callers test text themselves.
CoreBlockIndex_* CoreEditMode::getBlockContent(int index, bool load)
{
    if (index < 0 || index >= blocks.size())
        return nullptr;
    CoreBlockIndex_* record = blocks.at(index);
    // Splits and deletions shift the positions of later blocks; the record's own index is brought
    // up to date when it is fetched.
    if (record->index != index)
        record->index = index;
    if (load && !record->text.load()) {
        // The preload thread may hold the lock for a moment while it stores a text.
        QElapsedTimer waited;
        waited.start();
        // Only -1 is worth another try; a read failure or success ends the wait at once.
        while (loadOneBlockContens(index) == -1 && waited.elapsed() < kLoadPatienceMs)
            QThread::yieldCurrentThread();
    }
    return record;
}

// Gives a block's text without storing it, so a search through the whole file does not fill the
// memory. Garbled text counts as found.
bool CoreEditMode::textForSearch(int index, QString& text)
{
    if (!lock)
        return false;
    qint64 offset = 0;
    int length = 0;
    {
        SpinReadLocker locker(lock);
        if (index < 0 || index >= blocks.size())
            return false;
        const CoreBlockIndex_* record = blocks.at(index);
        if (const QString* loaded = record->text.load()) {
            // Copied while the lock is held, because the record and its text may be deleted once
            // it is released.
            text = *loaded;
            return true;
        }
        offset = record->offset;
        length = record->length;
    }
    // A block not in memory is as the file has it; the file stays open while the model lives.
    return decodeBlock(offset, length, text) != READ_FAILED;
}

bool CoreEditMode::getBlockPhysicalStartLineAndNum(int index, int& firstLine, int& lineCount) const
{
    if (index < 0 || index >= blocks.size())
        return false;
    firstLine = blocks.at(index)->firstLine;
    lineCount = blocks.at(index)->lineCount;
    return true;
}

// Position must lie inside the loaded text, so that neither half is empty: "abcdef" split at 2
// gives "ab" and a new block "cdef" after it.
bool CoreEditMode::splitBlockAtPosition(int index, int position)
{
    if (!lock)
        return false;
    SpinWriteLocker locker(lock);
    if (index < 0 || index >= blocks.size() || position <= 0)
        return false;
    CoreBlockIndex_* record = blocks.at(index);
    QString* text = record->text.load();
    if (!text || position >= text->size())
        return false;
    // The new block has no bytes of its own in the file. Marking it modified makes writeTo take
    // its text and keeps unloadBlockCache from dropping it.
    auto* piece = new CoreBlockIndex_(0, 0, -1, 0);
    piece->flags = CoreBlockIndex_::MODIFIED;
    piece->setContent(new QString(text->mid(position)));
    text->truncate(position);
    // The record's byte range still covers both halves, so it must count as modified, or saving
    // would copy the second half twice.
    record->flags = CoreBlockIndex_::MODIFIED;
    blocks.insert(index + 1, piece);
    ++loadedCount;
    ++structureGeneration;
    return true;
}

// Returns 0 when merged and 1 when refused, as for the last block. The block at index stays in the
// list without text; the caller has to delete it, or loading it again could bring its file bytes
// back beside the merged ones.
int CoreEditMode::mergerBlockToNextBlock(int index)
{
    if (!lock || index < 0 || index >= blocks.size() - 1)
        return 1;
    // Both loads come before the write lock, since loading takes the same lock.
    CoreBlockIndex_* record = getBlockContent(index, true);
    CoreBlockIndex_* next = getBlockContent(index + 1, true);
    if (!record->text.load() || !next->text.load())
        return 1;
    SpinWriteLocker locker(lock);
    QString* joined = record->text.exchange(nullptr);
    joined->append(*next->text.load());
    next->setContent(joined);
    next->flags = CoreBlockIndex_::MODIFIED;
    // Two loaded texts have become one.
    --loadedCount;
    ++structureGeneration;
    return 0;
}

void CoreEditMode::deleteBlock(int index)
{
    if (!lock)
        return;
    SpinWriteLocker locker(lock);
    if (index < 0 || index >= blocks.size())
        return;
    CoreBlockIndex_* record = blocks.takeAt(index);
    if (record->text.load())
        --loadedCount;
    delete record;
    ++structureGeneration;
}

// Gives a document without a file one block to type in; refused when there are blocks already. The
// offset of -1 says that no file bytes stand behind it.
bool CoreEditMode::initEmptyBlock()
{
    if (!lock)
        return false;
    SpinWriteLocker locker(lock);
    if (!blocks.isEmpty())
        return false;
    auto* record = new CoreBlockIndex_(-1, 0, 0, 0);
    record->index = 0;
    record->setContent(new QString);
    blocks.append(record);
    loadedCount = 1;
    ++structureGeneration;
    return true;
}

bool CoreEditMode::unloadBlockCache(int index)
{
    if (!lock)
        return false;
    SpinWriteLocker locker(lock);
    if (index < 0 || index >= blocks.size())
        return false;
    CoreBlockIndex_* record = blocks.at(index);
    // A modified text exists nowhere else, so it must stay; an unmodified one can be decoded again
    // from the file.
    if (!record->text.load() || record->isModified())
        return false;
    record->setContent(nullptr);
    --loadedCount;
    return true;
}

void CoreEditMode::clearBlockInMem()
{
    if (!lock)
        return;
    BlockWriteLocker locker(lock);
    qDeleteAll(blocks);
    blocks.clear();
    loadedCount = 0;
    ++structureGeneration;
}

void CoreEditMode::releaseFile()
{
    source.close();
    m_head.clear();
}

void CoreEditMode::reInit()
{
    clearBlockInMem();
    releaseFile();
}

// The lock goes last, because clearing the blocks needs it. Its null pointer then marks the model
// as destroyed and makes a second call return at once.
void CoreEditMode::destory()
{
    if (!lock)
        return;
    clearBlockInMem();
    delete undoStack;
    undoStack = nullptr;
    releaseFile();
    delete lock;
    lock = nullptr;
}

int CoreEditMode::fileHandle() const
{
    return source.handle();
}

qint64 CoreEditMode::fileSize() const
{
    return source.isOpen() ? source.size() : 0;
}

QString CoreEditMode::eolString() const
{
    switch (lineEndForm.load()) {
    case DOS_LINE:
        return QStringLiteral("\r\n");
    case MAC_LINE:
        return QStringLiteral("\r");
    // Also taken while no block has settled the form yet.
    default:
        return QStringLiteral("\n");
    }
}

UndoCursor CoreEditMode::undo()
{
    return canUndo() ? undoStack->undo() : UndoCursor();
}

UndoCursor CoreEditMode::redo()
{
    return canRedo() ? undoStack->redo() : UndoCursor();
}

bool CoreEditMode::canUndo() const
{
    return undoStack && undoStack->canUndo();
}

bool CoreEditMode::canRedo() const
{
    return undoStack && undoStack->canRedo();
}

void CoreEditMode::clearUndoStack()
{
    if (undoStack)
        undoStack->clear();
}

// Takes ownership of command: the stack keeps it, or it is deleted here when the stack is gone.
// The group is set before the push, so the stack already sees it.
void CoreEditMode::pushUndoCommand(UndoCommand* command)
{
    if (!command)
        return;
    if (!undoStack) {
        delete command;
        return;
    }
    command->group = currentGroup;
    undoStack->push(command);
    modified = true;
}

void CoreEditMode::insertTextWithUndo(int block, int position, const QString& text)
{
    const CoreBlockIndex_* record = getBlockContent(block, false);
    // Positions refer to the decoded text, so a block not in memory is left alone instead of being
    // loaded here.
    if (!record || !record->text.load())
        return;
    pushUndoCommand(new InsertTextCommand(this, block, position, text));
}

void CoreEditMode::startNewGroup()
{
    currentGroup = groupCounter++;
}

QList<int> CoreEditMode::getModifiedBlockId() const
{
    return undoStack ? undoStack->touchedBlocks() : QList<int>();
}

void CoreEditMode::resetModifyedBlockId()
{
    if (undoStack)
        undoStack->resetTouchedBlocks();
}

// Writes the blocks in list order and adds up in lossy the characters the encoding cannot hold.
// False with an empty error means cancelled, which is how BigSave::run tells it from a failure.
bool CoreEditMode::writeTo(BigFileWriter& writer, CODE_ID saveCode, SaveProgress* progress, int& lossy,
                           QString* error)
{
    lossy = 0;
    const bool sameCode = saveCode == code;
    const CODE_ID writeCode = Encode::unitCode(saveCode);
    // The mark once, in front: as the file had it while the encoding stays,
    // else as the new encoding has one.
    const QByteArray mark = sameCode ? (markLength() > 0 ? Encode::getEncodeStartFlagByte(code) : QByteArray())
                                     : Encode::getEncodeStartFlagByte(saveCode);
    const int skip = markLength();
    if (!mark.isEmpty() && !writer.write(mark.constData(), mark.size(), error))
        return false;
    // A file cut short on disk gives what it still holds.
    const qint64 now = source.sizeNow();
    // When the present size cannot be had, the size known from opening is used.
    const qint64 held = now < 0 ? fileSize() : now;

    for (int i = 0; i < blocks.size(); ++i) {
        CoreBlockIndex_* b = blocks.at(i);
        const bool unedited = !b->isModified() && b->offset >= 0;
        // Copying the bytes needs no decoding and keeps even undecodable ones as they are.
        if (sameCode && unedited && b->length > 0) {
            // The mark was written above, so the first block is copied from behind it: with a mark
            // of 3 bytes, a block of 1000 gives 997.
            const qint64 from = b->offset + (b->offset == 0 ? skip : 0);
            // With 3500 bytes left in the file, a block at 3000 of length 1000 gives 500 bytes;
            // with 2000 left it gives none.
            const qint64 to = qMin<qint64>(b->offset + b->length, held);
            if (to > from && !writer.copy(fileHandle(), from, to - from, error))
                return false;
        } else {
            // Blocks loaded for the save are unloaded after it, so saving in another encoding does
            // not gather the whole file in memory.
            const bool wasLoaded = b->text.load();
            getBlockContent(i, true);
            const QString* text = b->text.load();
            // An unedited block that was cut off the file is gone with it.
            const bool cutOff = unedited && b->offset + b->length > held;
            // Going on without the text would leave a hole in the new file that nobody is told of,
            // so the save fails here.
            if (!text && !cutOff) {
                if (error)
                    *error = tr("Block %1 of %2 could not be read.").arg(i).arg(filePath);
                return false;
            }
            QByteArray bytes;
            int lost = 0;
            if (text)
                Encode::tranUNICODEToStr(writeCode, *text, bytes, false, &lost);
            lossy += lost;
            const bool written = writer.write(bytes.constData(), bytes.size(), error);
            if (!wasLoaded)
                unloadBlockCache(i);
            if (!written)
                return false;
        }
        if (progress && !progress->blockWritten(i)) {
            if (error)
                error->clear();
            return false;
        }
    }
    return true;
}
