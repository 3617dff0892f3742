#pragma once
// Engine of one compare job, and the encoding detection and whole-file decoding
// that loaders, compare and tools share.
#include "files/encode.h"

#include <QObject>
#include <QString>

struct BinLcsResult_;
struct BinUnequalPos_;
class QFile;

// Side of a comparison.
enum PX_DIRECTION : int {
    PX_LEFT = 0,
    PX_RIGHT = 1,
};

// One source line of a compared file.
struct lineFileInfo_ {
    int lineNum = 0;               // 0 for the first line of the file
    CODE_ID code = CODE_DETECT;    // encoding the line was decoded with; -2 when detection failed
};

class CmpareMode : public QObject {
    Q_OBJECT
public:
    // Opens and maps both files; a side that cannot be opened or mapped has no bytes.
    CmpareMode(const QString& leftPath, const QString& rightPath);
    ~CmpareMode() override;

    // Forced encodings of the two sides; -2 lets the job detect a side's encoding.
    void setCmpTextCode(CODE_ID left, CODE_ID right);
    // Encoding of a side: the forced one, else mark, detector and UTF-16LE guess.
    CODE_ID getTextFileEncodeType(PX_DIRECTION side);

    // Detector over the head of a file (10000 bytes, 500000 when sample is -1); head
    // receives the bytes read.
    static CODE_ID scanFileRealCode(const QString& path, int sample, QByteArray* head = nullptr);
    // Detector over the first 10000 bytes of a buffer (50000 when that gives no name).
    static CODE_ID scanFileRealCode(const unsigned char* bytes, int length);
    // Encoding of a whole file in memory: mark, detector, then the UTF-16LE guess (12).
    static CODE_ID getFileEncodeType(const unsigned char* bytes, int length);
    // Encoding of a file: mark, detector, then the UTF-16LE guess (12); head receives
    // its first min(size, 500000) bytes.
    static CODE_ID getTextFileEncodeType(const QString& path, int sample, QByteArray* head = nullptr);
    // Encoding of a buffer read from the file at path (a block or page of it): mark when
    // asked, detector on the file, then the UTF-16LE guess, reported as 2.
    static CODE_ID getTextFileEncodeType(const unsigned char* bytes, int length, const QString& path, bool testMark);
    // As the buffer form, with the detector's answer checked by decoding its sample.
    static CODE_ID getTextFileEncodeTypePrecise(const unsigned char* bytes, int length, const QString& path, bool testMark);
    static bool isUnicodeLeBomFile(const unsigned char* bytes, int length);
    // Decodes UTF-16LE; with skipMark a leading FF FE is left out. A last odd byte is not decoded.
    static bool tranUnicodeLeToUtf8Bytes(const unsigned char* bytes, int length, QString& text, bool skipMark);
    // Decodes one line of a file whose encoding is not known and records the line's encoding.
    static bool recognizeTextCode(QByteArray& lineBytes, lineFileInfo_& line, QString& text);
    // Decodes a whole open file, detecting its encoding when code is -2 and falling
    // back where the detected one meets many invalid characters; returns the encoding used.
    static CODE_ID scanFileOutPut(QFile& file, CODE_ID code, const QString& path, QString& text, bool& hasErrors,
                                  int* invalidCount = nullptr);

    // Binary compare into job: longest common subsequence (mode 0) or byte by byte (mode 1),
    // then the two hex dumps. Errors come as outputMsg kind -1.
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
    // Byte by byte over the job's two ranges.
    void outputOneByOneByteWithPos(BinLcsResult_* job);
    // Byte by byte over both whole files.
    void outputOneByOneByte(BinLcsResult_* job);

signals:
    void outputMsg(int kind, QString text);
    void moveStep();

private:
    struct Side {
        QFile* file = nullptr;
        unsigned char* bytes = nullptr; // mapped file
        qint64 size = 0;
        QString path;
        CODE_ID code = CODE_DETECT;     // forced encoding; -2 detects
    };
    Side m_side[2];
};
