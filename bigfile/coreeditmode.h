#pragma once
// Block model of a quick-text document: the file, read in place, cut into
// blocks that end at line ends, with the line count of each. A block is read
// and decoded into text only when somebody asks for it; edits change that text
// in memory and mark the block modified. The file itself is never written
// here: writeTo() streams the document into a new file for the save. Another
// program may cut the file short meanwhile: a block it no longer holds has no
// text, and the model says once how the file changed (fileChanged).
//
// The view's preload thread shares the model. The block list and the text
// pointers change only under the write side of `lock`, and only on the GUI
// thread or by a decode storing a new text; other threads look blocks up only
// under the read side. The GUI thread may read without the lock.
#include "bigfile/undostack.h"
#include "files/bigfilewriter.h"
#include "files/encode.h"
#include "files/inplacefile.h"

#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <atomic>

// One block of the file.
struct CoreBlockIndex_ {
    enum Flags : quint16 { UNCHANGED = 0, MODIFIED = 1 };

    int index = -1;        // position in the model's list, refreshed by getBlockContent
    qint64 offset = 0;     // in the file; -1 for the empty block of an empty document
    int length = 0;        // bytes in the file; 0 for pieces made by a split
    int firstLine = 0;     // 0-based file line the block begins on; -1 for split pieces
    int lineCount = 0;     // line ends counted in the block's bytes at indexing
    quint16 flags = UNCHANGED;
    std::atomic<QString*> text{nullptr}; // decoded text, owned; null while not loaded

    CoreBlockIndex_() = default;
    CoreBlockIndex_(qint64 offset, int length, int firstLine, int lineCount);
    ~CoreBlockIndex_();
    CoreBlockIndex_(const CoreBlockIndex_&) = delete;
    CoreBlockIndex_& operator=(const CoreBlockIndex_&) = delete;

    // Frees the old text and takes the new one.
    void setContent(QString* newText);
    bool isModified() const { return flags & MODIFIED; }
};

// Told how the indexing of a big file goes; lets the user cancel it.
class IndexProgress {
public:
    virtual ~IndexProgress() = default;
    virtual void begin(int steps) = 0;
    // False once the user cancelled.
    virtual bool advance(int done) = 0;
    virtual void end() = 0;
};

// Told how a save goes; lets the user cancel it.
class SaveProgress {
public:
    virtual ~SaveProgress() = default;
    // False once the user cancelled.
    virtual bool blockWritten(int block) = 0;
};

class CoreEditMode : public QObject {
    Q_OBJECT
public:
    enum SaveState : int { SAVE_IDLE = 0, SAVE_RUNNING = 1 };

    // Indexing steps by file size.
    static constexpr qint64 kStepLimit1 = 1048576000;  // up to here 256 KiB steps
    static constexpr qint64 kBigFileSize = 4194304000; // from here read-only, 1 MiB steps
    static constexpr qint64 kStepLimit3 = 5242880000;  // from here 2 MiB steps
    // With more steps than this the indexing shows its progress.
    static constexpr qint64 kProgressAboveSteps = 200;

    explicit CoreEditMode(QObject* parent = nullptr);
    ~CoreEditMode() override;

    // The step, the split size and whether the file is read-only for a size.
    static void stepsForSize(qint64 size, int& step, int& maxChars, bool& big);

    // Opens the file and indexes it. 0 success; -1 the file cannot be opened
    // or read; -2 the user cancelled (the model is then released).
    int loadFileDataWithIndex(const QString& path, IndexProgress* progress = nullptr);
    // 0, -1 when cancelled, -2 when the file could not be read to its end.
    int createBlockIndex(IndexProgress* progress = nullptr);

    // 0 loaded or already in memory; -1 the lock was busy or the index is
    // negative; -2 the index is past the last block (said to the user unless
    // quiet); -3 the file no longer holds the block (said once, fileChanged).
    int loadOneBlockContens(int index, bool quiet = false);
    // The block, decoding it first when asked (a failed decode leaves the text
    // null); null outside the blocks. GUI thread only.
    CoreBlockIndex_* getBlockContent(int index, bool load);
    // The block's text for a search, from any thread: the text in memory
    // (edited, or loaded), else its bytes decoded without keeping them.
    // Waits for the lock instead of giving up; false past the last block and
    // for a block the file no longer holds.
    bool textForSearch(int index, QString& text);
    int blockNum() const { return blocks.size(); }
    int getLastBlockId() const { return blocks.size() - 1; }
    bool getBlockPhysicalStartLineAndNum(int index, int& firstLine, int& lineCount) const;

    bool splitBlockAtPosition(int index, int position);
    // 0 merged (the block's text now begins the next block's), 1 when index is the last block.
    int mergerBlockToNextBlock(int index);
    void deleteBlock(int index);
    bool initEmptyBlock();
    bool unloadBlockCache(int index);
    void clearBlockInMem();
    void reInit();
    void destory();

    QString eolString() const;

    // Undo, through the model's stack: the cursor of the group's command
    // processed last, or {-1, -1} when there was nothing to do.
    UndoCursor undo();
    UndoCursor redo();
    bool canUndo() const;
    bool canRedo() const;
    void clearUndoStack();
    void pushUndoCommand(UndoCommand* command);
    void insertTextWithUndo(int block, int position, const QString& text);
    void startNewGroup();
    QList<int> getModifiedBlockId() const;
    void resetModifyedBlockId();
    UndoStack* getUndoStack() const { return undoStack; }

    // Streams the document in `saveCode` into the writer, which must have
    // begun. While saveCode is the encoding the file was read with, unchanged
    // blocks are copied byte for byte, as far as the file still holds them;
    // every other block is encoded, the mark of the encoding written once in
    // front, and an unedited one the file no longer holds is left out. The number of characters the
    // encoding cannot hold goes to lossy. False on a write failure, a block
    // that cannot be decoded, or a cancel (error is then empty).
    bool writeTo(BigFileWriter& writer, CODE_ID saveCode, SaveProgress* progress, int& lossy, QString* error);
    // The file's descriptor, for copies of its unchanged ranges; -1 when closed.
    int fileHandle() const;
    qint64 fileSize() const;

    // Public fields of the document.
    InPlaceFile source;
    QList<CoreBlockIndex_*> blocks;
    QString filePath;
    CODE_ID code = CODE_DETECT;   // -2 detects at indexing; afterwards the encoding read with
    std::atomic<int> lineEndForm{0}; // PX_LINE_FORM once the first block is decoded
    QReadWriteLock* lock;
    int blockStep = 262144;
    int maxBlockChars = 393216;
    UndoStack* undoStack;
    int groupCounter = 0;
    int currentGroup = 0;
    std::atomic<int> loadedCount{0};
    bool modified = false;
    bool bigFile = false;
    int saveState = 0;            // SAVE_RUNNING while a save writes the document
    BigFileWriter::Stamp fileStamp; // of the file when it was opened
    // Grows with every change of the block list, so that a decode that ran
    // outside the lock while the list changed does not store its text.
    std::atomic<quint64> structureGeneration{0};

    // Set by the caller before indexing: the encoding of files whose encoding is
    // not recognised, and, for tests, a step other than the size's.
    CODE_ID fallbackCode = UTF8_NOBOM;
    int injectedStep = 0;

signals:
    void out_msg(QString text, int milliseconds);
    // Something the user asked for is not there (the block after the last).
    void s_beep();
    // A read found the file changed on disk: how, for the user. Once per
    // opening of the file, from whichever thread read.
    void fileChanged(QString text);

private:
    // Reads and decodes the block's bytes. READ_FAILED when the file no
    // longer holds them (told once through fileChanged).
    enum Decoded { DECODED, GARBLED, READ_FAILED };
    Decoded decodeBlock(qint64 offset, int length, QString& text);
    void reportReadFailure();
    void countLines(IndexProgress* progress, bool& cancelled, bool& unreadable);
    int markLength() const;
    void releaseFile();

    QByteArray m_head; // the file's first bytes, for its mark
};
