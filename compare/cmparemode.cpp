/*
 * Holds the two sides of a text compare, each read whole from a file or pointing into buffers the
 * caller lends, and passes encoding questions on to FileDecoder. A side's bytes pointer owns
 * nothing: it is valid until releaseFile() and, for lent buffers, only while the caller keeps
 * them. The display lists and records are owned and outlive releaseFile(); the destructor deletes
 * them.
 */
#include "compare/cmparemode.h"

#include "files/filedecoder.h"

#include <QFile>
#include <climits>

CmpareMode::CmpareMode(const QString& leftPath, const QString& rightPath)
{
    const QString paths[2] = {leftPath, rightPath};
    for (int i = 0; i < 2; ++i) {
        Side& s = m_side[i];
        s.path = paths[i];
        // Copied, not mapped: a file cut short by another program while mapped
        // would kill the editor with every unsaved document in it.
        s.read = readWhole(s.path);
        // An empty file and one that could not be read look alike here; neither sets bytes or
        // size.
        if (s.read.isEmpty())
            continue;
        // Points into s.read, so that array must not be changed or cleared while bytes is in use.
        s.bytes = reinterpret_cast<unsigned char*>(s.read.data());
        s.size = s.read.size();
    }
    initOutputs();
}

CmpareMode::CmpareMode(unsigned char* leftBytes, int leftLength, unsigned char* rightBytes, int rightLength)
{
    m_side[PX_LEFT].bytes = leftBytes;
    // A null buffer or a negative length gives an empty side.
    m_side[PX_LEFT].size = leftBytes ? qMax(leftLength, 0) : 0;
    m_side[PX_RIGHT].bytes = rightBytes;
    m_side[PX_RIGHT].size = rightBytes ? qMax(rightLength, 0) : 0;
    // A fixed code, so getTextFileEncodeType() answers without detection until setCmpTextCode()
    // sets CODE_DETECT.
    for (Side& s : m_side)
        s.code = UTF8_NOBOM;
    initOutputs();
}

void CmpareMode::initOutputs()
{
    for (Side& s : m_side) {
        s.display = new QStringList;
        s.ranges.reserve(100);
    }
}

CmpareMode::~CmpareMode()
{
    for (Side& s : m_side) {
        qDeleteAll(s.records);
        s.records.clear();
    }
    releaseFile();
    for (Side& s : m_side)
        delete s.display;
}

void CmpareMode::releaseFile()
{
    // The caller's buffers are forgotten too: the window frees them right after.
    for (Side& s : m_side) {
        s.read.clear();
        s.bytes = nullptr;
        s.size = 0;
    }
}

QByteArray CmpareMode::readWhole(const QString& path)
{
    // Line lengths and offsets are 32-bit: a bigger file is not read at all.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() >= qint64(INT_MAX))
        return QByteArray();
    QByteArray bytes = file.readAll();
    // After a read error the part already read is dropped; otherwise a truncated text would be
    // compared as if it were the whole file.
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

void CmpareMode::setCmpTextCode(CODE_ID left, CODE_ID right)
{
    m_side[PX_LEFT].code = left;
    m_side[PX_RIGHT].code = right;
}

CODE_ID CmpareMode::getTextFileEncodeType(PX_DIRECTION side)
{
    const Side& s = m_side[side];
    // A code that was set wins; only CODE_DETECT leads to a look at the bytes.
    if (s.code != CODE_DETECT)
        return s.code;
    // A side read from a file is below 2 GiB: its size fits the buffer form.
    return FileDecoder::getTextFileEncodeType(s.bytes, int(s.size), s.path, true);
}

CODE_ID CmpareMode::scanFileRealCode(const QString& path, int sample, QByteArray* head)
{
    return FileDecoder::scanFileRealCode(path, sample, head);
}

CODE_ID CmpareMode::scanFileRealCode(const unsigned char* bytes, int length)
{
    return FileDecoder::scanFileRealCode(bytes, length);
}

CODE_ID CmpareMode::getFileEncodeType(const unsigned char* bytes, int length)
{
    return FileDecoder::getFileEncodeType(bytes, length);
}

CODE_ID CmpareMode::getTextFileEncodeType(const QString& path, int sample, QByteArray* head)
{
    return FileDecoder::getTextFileEncodeType(path, sample, head);
}

CODE_ID CmpareMode::getTextFileEncodeType(const unsigned char* bytes, int length, const QString& path, bool testMark)
{
    return FileDecoder::getTextFileEncodeType(bytes, length, path, testMark);
}

CODE_ID CmpareMode::getTextFileEncodeTypePrecise(const unsigned char* bytes, int length, const QString& path,
                                                 bool testMark)
{
    return FileDecoder::getTextFileEncodeTypePrecise(bytes, length, path, testMark);
}

bool CmpareMode::isUnicodeLeBomFile(const unsigned char* bytes, int length)
{
    return FileDecoder::isUnicodeLeBomFile(bytes, length);
}

bool CmpareMode::tranUnicodeLeToUtf8Bytes(const unsigned char* bytes, int length, QString& text, bool skipMark)
{
    return FileDecoder::tranUnicodeLeToUtf8Bytes(bytes, length, text, skipMark);
}

// Finds the code of one line and decodes it. False means that the line was not recognized as UTF-8
// or GBK or, for the first line, that its conversion reported failure.
bool CmpareMode::recognizeTextCode(QByteArray& lineBytes, lineFileInfo_& line, QString& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(lineBytes.constData());
    // Only the first line can carry a byte order mark. Its skip bytes are cut from the caller's
    // array as well, so they do not reach the text.
    if (line.lineNum == 0) {
        int skip = 0;
        line.code = Encode::DetectEncode(bytes, lineBytes.size(), skip);
        // The removal may move the data, so bytes is not used after it and constData() is asked
        // again.
        lineBytes.remove(0, skip);
        return Encode::tranWholeStrToUNICODE(line.code, lineBytes.constData(), lineBytes.size(), text);
    }
    const CODE_ID code = Encode::CheckUnicodeWithoutBOM(bytes, lineBytes.size(), text);
    if (code == UTF8_NOBOM || code == GBK) {
        line.code = code;
        return true;
    }
    // An unknown code is stored as CODE_DETECT; for other unaccepted codes line.code keeps its
    // former value.
    if (code == CODE_UNKNOWN)
        line.code = CODE_DETECT;
    return false;
}

CODE_ID CmpareMode::scanFileOutPut(QFile& file, CODE_ID code, const QString& path, QString& text, bool& hasErrors,
                                   int* invalidCount)
{
    return FileDecoder::scanFileOutPut(file, code, path, text, hasErrors, invalidCount);
}
