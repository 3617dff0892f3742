#pragma once
// Encoding detection of files and buffers and the decoding of a whole file,
// shared by the loaders, the huge-file views and the compare engines.
#include "files/encode.h"

#include <QByteArray>
#include <QString>

class QFile;

class FileDecoder {
public:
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
    // Decodes a whole open file, detecting its encoding when code is -2 and falling
    // back where the detected one meets many invalid characters; returns the encoding used.
    // When the text was read cleanly as UTF-8, utf8 (if given) receives the file's bytes
    // after any skipped mark, which are the text's own UTF-8; otherwise it is emptied.
    // Reads an open file whole from its start into bytes, given huge pages when it is
    // big; bytes ends where a read error stopped it. False when nothing was read or the
    // file is too big for one buffer.
    static bool readWholeFile(QFile& file, QByteArray& bytes);
    static CODE_ID scanFileOutPut(QFile& file, CODE_ID code, const QString& path, QString& text, bool& hasErrors,
                                  int* invalidCount = nullptr, QByteArray* utf8 = nullptr);
};
