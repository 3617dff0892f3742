#pragma once
// Engine of one compare job.
#include "compare/blockuserdata.h"
#include "compare/lcsline.h"
#include "compare/md4.h"
#include "files/encode.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct BinLcsResult_;
struct BinUnequalPos_;
class QFile;
class AbstractCompare;
class InPlaceFile;
struct BlockNode_;
struct LineNode_;
struct ThreadFileCmpParameter_;

// Side of a comparison.
enum PX_DIRECTION : int {
    PX_LEFT = 0,
    PX_RIGHT = 1,
};

// One source line of a compared file.
struct lineFileInfo_ {
    int lineNum = 0;               // 0 for the first line of the file, blank lines counted
    bool matched = false;          // paired by the line matching
    bool blank = false;            // nothing left after normalisation
    bool invalid = false;          // the bytes held sequences the encoding does not have
    CODE_ID code = CODE_DETECT;    // encoding the line was decoded with; -2 when detection failed
    int lineEnd = 0;               // 0 none, 1 LF, 2 CR LF, 3 CR
    QByteArray hash;               // MD4 of the normalised text; empty for blank and display lines,
                                   // and for the lines of a job, whose digests are kept apart
    QString text;                  // decoded, line end included
};

// One pair of matched lines.
struct equalLineInfo_ {
    int index = 0;     // position of the pair in its LCS
    int leftLine = 0;
    int rightLine = 0;
};

// A range of lines of one side: an equal run or a gap block.
struct BlocksInfo_ {
    bool equal = false;
    int count = 0;     // end - start
    int start = 0;
    int end = 0;       // exclusive
};

// What the hashing readers found besides the lines, when asked for it.
struct LineDigests {
    std::vector<Md4Digest> words;  // of the content lines, in their order
    int longest = 0;               // characters of the longest content line
    bool invalid = false;          // some line held bytes its encoding does not have
};

// Line-end kind of a text: 2 "\r\n", 1 "\n", 3 "\r", else 0.
int getLineEndType(const QString& line);

class CmpareMode : public QObject {
    Q_OBJECT
public:
    // Reads both files whole; a side that cannot be read has no bytes.
    CmpareMode(const QString& leftPath, const QString& rightPath);
    // Two UTF-8 texts of the caller, neither owned nor copied.
    CmpareMode(unsigned char* leftBytes, int leftLength, unsigned char* rightBytes, int rightLength);
    ~CmpareMode() override;
    // A binary compare's job over two files: nothing is read until workBin,
    // which reads only the bytes it compares.
    static std::unique_ptr<CmpareMode> binaryJob(const QString& leftPath, const QString& rightPath);

    // Runs task(record) as one task of the global thread pool.
    static QFuture<ThreadFileCmpParameter_*> commitAsyncTask(
        std::function<ThreadFileCmpParameter_*(ThreadFileCmpParameter_*)> task, ThreadFileCmpParameter_* record);

    // 0 ignores white space at both ends of a line, 1 only the line end, 2 all white space.
    void setCmpMode(int mode);
    // Forced encodings of the two sides; -2 lets the job detect a side's encoding.
    void setCmpTextCode(CODE_ID left, CODE_ID right);

    // The text comparison: 0 when a side has no lines (cmp's result then counts them), else 1.
    int work(AbstractCompare* cmp);

    // Results, owned by the engine. Joining a side's display list gives its aligned text.
    void getResult(QStringList*& left, QStringList*& right);
    void getUnqealPosList(QVector<UnequalCharsPosInfo_>*& left, QVector<UnequalCharsPosInfo_>*& right);
    // The window edits these lists in place; records left in them are deleted with the engine.
    void getLinesExternInfo(QList<BlockUserData*>*& left, QList<BlockUserData*>*& right);
    void getCodeSkip(CODE_ID& left, CODE_ID& right, int& leftSkip, int& rightSkip);
    // Whether a side's text was decoded with invalid bytes, or line by line in
    // mixed encodings: saved, it would not give back the same bytes.
    bool hasInvalidBytes(PX_DIRECTION side) const;
    // Unmaps and closes both files; lines and results stay valid.
    void releaseFile();

    // Whether two files have the same content lines, blank lines and white space aside;
    // false when cmp's cancel flag stopped the reading.
    bool isFileTextEqual(AbstractCompare* cmp);
    bool cmpSkipEmptyLine(const std::atomic<bool>* cancel = nullptr);

    // Step by step, as work runs them.
    int preScanFile(AbstractCompare* cmp);
    void cmpByLine(AbstractCompare* cmp);
    void cmpAllBlockInfo();
    void outputBlocks(AbstractCompare* cmp);

    // Hashing reader for every encoding but UTF-16LE; returns the encoding the side was read in.
    // A set cancel flag stops the reading within 1000 lines. Given digests, the
    // content lines' digests go there instead of into their hash fields.
    static CODE_ID readLineFromFile(const unsigned char* bytes, int length, CODE_ID code,
                                    QList<lineFileInfo_>& contentLines, QList<lineFileInfo_>& blankLines, int mode,
                                    int& maxLineBytes, const std::atomic<bool>* cancel = nullptr,
                                    LineDigests* digests = nullptr);
    // Hashing reader for UTF-16LE; returns the number of decoded characters.
    static int readLineFromFileWithUnicodeLe(const unsigned char* bytes, int length,
                                             QList<lineFileInfo_>& contentLines, QList<lineFileInfo_>& blankLines,
                                             int mode, int& maxLineBytes, const std::atomic<bool>* cancel = nullptr,
                                             LineDigests* digests = nullptr);
    // Display reader: every line in one list, no normalisation, no hash.
    static CODE_ID readLineFromFile(const unsigned char* bytes, int length, CODE_ID code, QList<lineFileInfo_>& lines,
                                    int& maxLineBytes, int& characters, bool& garbled);
    // Decodes a whole file into display lines (files shown unaligned).
    static CODE_ID scanFileOutPut(CODE_ID code, const QString& path, QList<lineFileInfo_>& lines, int& maxLineBytes,
                                  int& characters, bool& garbled);

signals:
    void outputMsg(int kind, QString text);
    // One step of the binary compare's progress.
    void moveStep();

public:
    // Encoding of a side: the forced one, else mark, detector and UTF-16LE guess.
    CODE_ID getTextFileEncodeType(PX_DIRECTION side);

    // The detection and whole-file decoding of FileDecoder (files/filedecoder.h),
    // under the names the compare code has always used.
    static CODE_ID scanFileRealCode(const QString& path, int sample, QByteArray* head = nullptr);
    static CODE_ID scanFileRealCode(const unsigned char* bytes, int length);
    static CODE_ID getFileEncodeType(const unsigned char* bytes, int length);
    static CODE_ID getTextFileEncodeType(const QString& path, int sample, QByteArray* head = nullptr);
    static CODE_ID getTextFileEncodeType(const unsigned char* bytes, int length, const QString& path, bool testMark);
    static CODE_ID getTextFileEncodeTypePrecise(const unsigned char* bytes, int length, const QString& path, bool testMark);
    static bool isUnicodeLeBomFile(const unsigned char* bytes, int length);
    static bool tranUnicodeLeToUtf8Bytes(const unsigned char* bytes, int length, QString& text, bool skipMark);
    static CODE_ID scanFileOutPut(QFile& file, CODE_ID code, const QString& path, QString& text, bool& hasErrors,
                                  int* invalidCount = nullptr);
    // Decodes one line of a file whose encoding is not known and records the line's encoding.
    static bool recognizeTextCode(QByteArray& lineBytes, lineFileInfo_& line, QString& text);

    // Binary compare into job: longest common subsequence (mode 0) or byte by byte (mode 1),
    // then the two hex dumps. It reads both files whole when they are small enough to be
    // compared whole, else only the two ranges, with checked reads into buffers of the job:
    // a file changed on disk meanwhile is an error. Errors come as outputMsg kind -1, once.
    void workBin(BinLcsResult_* job);
    // The longest common subsequence of mode 0, whole or in blocks.
    void cmp(BinLcsResult_* job);
    // Position-by-position dump of two ranges appended to the texts; returns the equal positions.
    int outputBinBlock(int leftLength, int rightLength, int leftStart, int rightStart, const unsigned char* left,
                       const unsigned char* right, QList<BinUnequalPos_>& leftHex, QList<BinUnequalPos_>& rightHex,
                       QList<BinUnequalPos_>& leftAscii, QList<BinUnequalPos_>& rightAscii, QString& leftText,
                       QString& rightText, int& leftEnd, int& rightEnd);
    // Dump of a whole-file longest common subsequence.
    void outputBinBlock(BinLcsResult_* job);
    // Dump of one block of a block-wise longest common subsequence, appended to the texts.
    void outputBinBlock(int lcsLength, int leftLength, int rightLength, int leftStart, int rightStart,
                        const unsigned char* lcs, const unsigned char* left, const unsigned char* right,
                        QList<BinUnequalPos_>& leftHex, QList<BinUnequalPos_>& rightHex,
                        QList<BinUnequalPos_>& leftAscii, QList<BinUnequalPos_>& rightAscii, QString& leftText,
                        QString& rightText, int& leftEnd, int& rightEnd);
    void outputBinMultiBlock(BinLcsResult_* job);
    // Byte by byte over the job's two ranges, which the sides hold.
    void outputOneByOneByteWithPos(BinLcsResult_* job);
    // Byte by byte over both whole files.
    void outputOneByOneByte(BinLcsResult_* job);

private:
    CmpareMode() = default;

    // Points a binary compare's record at the bytes of both sides.
    void takeBinFiles(BinLcsResult_* job);
    // Checks the job's ranges and cuts them to the ends of the files; false after an error.
    bool takeRanges(BinLcsResult_* job);
    // Reads length[i] bytes from start[i] of each file into its side; false after an error.
    bool readBinSides(const InPlaceFile* const files[2], const qint64 start[2], const int length[2],
                      BinLcsResult_* job);

    // The whole file, or nothing when it cannot be read or is 2 GiB or more.
    static QByteArray readWhole(const QString& path);

    struct Side {
        QByteArray read;                // the bytes read from the file: whole, or a binary compare's range
        unsigned char* bytes = nullptr; // read, or the caller's buffer
        bool fromFile() const { return !read.isEmpty(); }
        qint64 size = 0;
        QString path;
        CODE_ID code = CODE_DETECT;     // forced encoding (-2 detects); after reading, the one used
        QList<lineFileInfo_> content;   // non-blank lines in file order
        LineDigests digests;            // of the content lines, as read
        std::vector<int> numbers;       // by content line: equal numbers for equal digests, both sides alike
        QList<lineFileInfo_> blank;
        QList<lineFileInfo_> lines;     // content and blank lines in file order, from the output on
        int totalLines = 0;
        bool invalid = false;           // some line was decoded with invalid bytes
        QList<BlocksInfo_> equalRuns;
        QList<BlocksInfo_> gaps;        // one more than equal runs: before, between and after them
        QStringList* display = nullptr;
        QList<BlockUserData*> records;
        QVector<UnequalCharsPosInfo_> ranges;
        int outOffset = 0;              // UTF-8 bytes of the display text, once output
    };

    void initOutputs();
    void readSides(const std::atomic<bool>* cancel);
    void readSide(PX_DIRECTION side, bool fromFiles, const std::atomic<bool>* cancel);
    // The hashing reading of a side in a byte encoding; returns the encoding it was read in.
    CODE_ID hashSide(PX_DIRECTION side, CODE_ID code, const std::atomic<bool>* cancel);
    // Moves the side's content and blank lines, in file order, to the end of out.
    void getLines(PX_DIRECTION side, QList<lineFileInfo_>& out);
    // Where rows of a side go: its own lists, or those of a later part of them.
    struct RowsOut {
        QStringList* rows;
        QList<BlockUserData*>* records;
        QVector<UnequalCharsPosInfo_>* ranges;
        int offset = 0;        // UTF-8 bytes of these rows so far
        int firstRow = 0;      // rows of the side before these
        bool afterCr = false;  // the row before these ends in a lone CR
    };
    void outputBlock(QVector<BlockNode_>& nodes, bool equalRun, RowsOut& out);
    // The rows of the lines of one side's equal run.
    void outputEqualRun(const BlocksInfo_& run, const QList<lineFileInfo_>& lines, RowsOut& out);
    static int getLineEndType(const LineNode_& line);
    // The LCS of two sequences of line numbers (Side::numbers), its messages relayed when chatty.
    std::vector<int> lcsOf(AbstractCompare* cmp, const int* a, int n, const int* b, int m, bool chatty);
    // The LCS of the numbers of two ranges of content lines.
    std::vector<int> rangeLcs(AbstractCompare* cmp, int leftFrom, int leftTo, int rightFrom, int rightTo);
    // Maps an LCS of two ranges back to line numbers, after the pairs already matched.
    void appendMatches(const std::vector<int>& lcs, int leftFrom, int rightFrom);
    bool anchorMatching(AbstractCompare* cmp);
    static void cmpDateAndLcsLine(QList<lineFileInfo_>& lines, const std::vector<int>& numbers, int start,
                                  const std::vector<int>& lcs, PX_DIRECTION side, QMap<int, equalLineInfo_>& table);
    void mergeBlockFromLine();

    Side m_side[2];
    int m_mode = 0;
    // The match table: the pair with key k is entry k, keys running from 0.
    std::vector<equalLineInfo_> m_lineMatch;
    MessageThrottle m_throttle;  // shared by every line matching of the job
    std::vector<int> m_renumber; // the line matchings' scratch, one entry for every line number
};
