// Reading both sides of a text comparison into hashed lines, and the display
// decode of a whole file.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"
#include "compare/md4.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstring>
#include <thread>

namespace {

constexpr int kBigFileLines = 3000;  // both sides longer: the job says it will take a while
constexpr int kCancelCheckLines = 1000;  // lines read between two looks at the cancel flag
constexpr qint64 kParallelSideBytes = 1 << 20;  // from this size the two sides are read at once
constexpr int kSplitSideBytes = 1 << 21;         // from this size a side is read in two halves at once

bool stopped(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

bool hasMark(CODE_ID code, const unsigned char* b, int length)
{
    const QByteArray mark = Encode::getEncodeStartFlagByte(code);
    return !mark.isEmpty() && length >= mark.size() && memcmp(b, mark.constData(), size_t(mark.size())) == 0;
}

bool isUtf16Le(CODE_ID code)
{
    return Encode::unitCode(code) == UNICODE_LE;
}

// UTF-16LE read from bytes: with its mark 2, without 12, so that a save writes the file as it was.
CODE_ID leCode(const unsigned char* b, int length)
{
    return hasMark(UNICODE_LE, b, length) ? UNICODE_LE : UNICODE_LE_NOBOM;
}

// Calls take(offset, length) for every line of the bytes, until it answers false. A byte-order mark is
// skipped only where it is present. UTF-16 is cut at whole code units only, so a
// byte 0A or 0D inside another character never cuts a line. A lone CR ends a line
// in every encoding: the panes show it as one, and a row must be one pane line.
// Nothing follows a final line end. Bytes from the middle of a file have no mark.
template <typename Take>
void forEachLine(const unsigned char* b, int length, CODE_ID code, Take take, bool fileStart = true)
{
    const bool le = isUtf16Le(code);
    int pos = fileStart && hasMark(le ? UNICODE_LE : code, b, length)
                  ? Encode::getEncodeStartFlagByte(le ? UNICODE_LE : code).size()
                  : 0;
    while (pos < length) {
        int end = pos;
        if (le || code == UNICODE_BE) {
            auto unit = [&](int at) { return le ? b[at] | (b[at + 1] << 8) : (b[at] << 8) | b[at + 1]; };
            end = length;
            for (int at = pos; at + 1 < length; at += 2) {
                const int u = unit(at);
                if (u == 0x0A) {
                    end = at + 2;
                    break;
                }
                if (u == 0x0D) {
                    end = at + 3 < length && unit(at + 2) == 0x0A ? at + 4 : at + 2;
                    break;
                }
            }
        } else {
            end = length;
            for (int at = pos; at < length; ++at) {
                if (b[at] == 0x0A) {
                    end = at + 1;
                    break;
                }
                if (b[at] == 0x0D) {
                    end = at + 1 < length && b[at + 1] == 0x0A ? at + 2 : at + 1;
                    break;
                }
            }
        }
        if (!take(pos, end - pos))
            return;
        pos = end;
    }
}

// Characters of the line end at the end of a decoded line, and its kind. Asked
// of every line: the last characters are looked at directly.
int lineEndOf(const QString& text, int& kind)
{
    const QChar* c = text.constData();
    const int n = text.size();
    auto last = [c, n](int back) { return n >= back ? c[n - back].unicode() : 0; };
    if (last(1) == '\n') {
        if (last(2) != '\r') {
            kind = 1;
            return 1;
        }
        kind = 2;
        return last(3) == '\r' ? 3 : 2;
    }
    kind = last(1) == '\r' ? 3 : 0;
    return kind ? 1 : 0;
}

// Which per-line detections came out how, for the side's final encoding.
struct Seen {
    bool undetected = false;
    bool gbk = false;
    bool utf8 = false;

    CODE_ID result(CODE_ID code) const
    {
        if (code != CODE_DETECT)
            return code;
        return undetected ? CODE_DETECT : gbk ? GBK : utf8 ? UTF8_NOBOM : CODE_DETECT;
    }
};

bool isAscii(const unsigned char* b, int length)
{
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        memcpy(&word, b + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < length; ++i)
        if (b[i] & 0x80)
            return false;
    return true;
}

lineFileInfo_ decodeLine(const unsigned char* b, int length, CODE_ID code, int lineNum, Seen& seen)
{
    lineFileInfo_ line;
    line.lineNum = lineNum;
    if (code == CODE_DETECT) {
        QByteArray bytes(reinterpret_cast<const char*>(b), length);
        line.invalid = !CmpareMode::recognizeTextCode(bytes, line, line.text);
        seen.undetected |= line.code == CODE_DETECT;
        seen.gbk |= line.code == GBK;
        seen.utf8 |= line.code == UTF8_NOBOM;
    } else if ((code == UTF8_NOBOM || code == UTF8_BOM) && isAscii(b, length)) {
        // Most lines of most files: ASCII is UTF-8 as it is.
        line.text = QString::fromLatin1(reinterpret_cast<const char*>(b), length);
        line.code = code;
    } else {
        const CODE_ID read = isUtf16Le(code) ? UNICODE_LE : code;
        line.invalid = !Encode::tranWholeStrToUNICODE(read, reinterpret_cast<const char*>(b), length, line.text);
        line.code = read;
    }
    lineEndOf(line.text, line.lineEnd);
    return line;
}

// A line appended without copying its text and hash.
void take(QList<lineFileInfo_>& list, lineFileInfo_& line)
{
    list.append(lineFileInfo_());
    std::swap(list.last(), line);
}

void take(std::vector<lineFileInfo_>& list, lineFileInfo_& line)
{
    list.push_back(std::move(line));
}

// Normalises and hashes one line and files it as content or blank. With a
// digest list the digests go there, not into the lines.
template <typename Lines>
class LineHasher {
public:
    LineHasher(int mode, Lines& content, Lines& blank, LineDigests* digests)
        : m_mode(mode)
        , m_content(content)
        , m_blank(blank)
        , m_digests(digests)
    {
        m_bytes.reserve(1024);
    }

    // raw: the line's bytes in the file.
    void add(lineFileInfo_& line, const unsigned char* raw, int length)
    {
        const QChar* c = line.text.constData();
        const int n = line.text.size();
        if (!asciiText(c, n)) {
            normaliseText(line);
        } else if (m_mode == 2) {
            // The text stays as it is (see normaliseText).
            char* out = room(n);
            int kept = 0;
            for (int i = 0; i < n; ++i)
                if (!c[i].isSpace())
                    out[kept++] = char(c[i].unicode());
            m_length = kept;
        } else {
            int from = 0, to = n;
            if (m_mode == 0) {
                while (from < to && c[from].isSpace())
                    ++from;
                while (to > from && c[to - 1].isSpace())
                    --to;
            } else {
                int kind = 0;
                to = n - lineEndOf(line.text, kind);
            }
            char* out = room(to - from);
            for (int i = from; i < to; ++i)
                *out++ = char(c[i].unicode());
            m_length = to - from;
        }
        if (line.invalid)
            appendRawBytes(raw, length);
        line.blank = m_length == 0;
        if (m_digests)
            m_digests->invalid |= line.invalid;
        if (line.blank) {
            take(m_blank, line);
            return;
        }
        if (m_digests) {
            m_digests->words.push_back(md4Words(m_bytes.constData(), m_length));
            m_digests->longest = std::max(m_digests->longest, n);
        } else {
            line.hash = md4Digest(m_bytes.constData(), m_length);
        }
        take(m_content, line);
    }

private:
    static bool asciiText(const QChar* c, int n)
    {
        for (int i = 0; i < n; ++i)
            if (c[i].unicode() >= 0x80)
                return false;
        return true;
    }

    static bool isSpaceByte(unsigned char b)
    {
        return b == ' ' || (b >= '\t' && b <= '\r');
    }

    // Bytes the encoding does not have all decode to the same replacement
    // character, so a line that holds some is also told by its bytes, with
    // white space treated as in the text. A byte FF never occurs in UTF-8,
    // so the text and the bytes cannot run into each other.
    void appendRawBytes(const unsigned char* b, int length)
    {
        int from = 0, to = length;
        if (m_mode == 0) {
            while (from < to && isSpaceByte(b[from]))
                ++from;
            while (to > from && isSpaceByte(b[to - 1]))
                --to;
        } else if (m_mode == 1) {
            while (to > from && (b[to - 1] == '\n' || b[to - 1] == '\r'))
                --to;
        }
        char* out = room(m_length + 1 + (to - from));
        int k = m_length;
        out[k++] = char(0xFF);
        for (int i = from; i < to; ++i)
            if (m_mode != 2 || !isSpaceByte(b[i]))
                out[k++] = char(b[i]);
        m_length = k;
    }

    // The normalised text's UTF-8 bytes into m_bytes, for text beyond ASCII.
    void normaliseText(lineFileInfo_& line)
    {
        QString normal;
        if (m_mode == 0) {
            normal = line.text.trimmed();
        } else if (m_mode == 1) {
            int kind = 0;
            normal = line.text.left(line.text.size() - lineEndOf(line.text, kind));
        } else {
            // Only the hash ignores the white space: the text stays the line as
            // the file holds it, since a pane saves its rows.
            normal.reserve(line.text.size());
            for (QChar c : qAsConst(line.text))
                if (!c.isSpace())
                    normal.append(c);
        }
        m_bytes = normal.toUtf8();
        m_length = m_bytes.size();
    }

    int m_mode;
    Lines& m_content;
    Lines& m_blank;
    LineDigests* m_digests;
    // Room for n bytes of normalised text; the buffer only grows, so that a
    // line costs no call to size it.
    char* room(int n)
    {
        if (m_bytes.size() < n)
            m_bytes.resize(n);
        return m_bytes.data();
    }

    QByteArray m_bytes;  // the normalised text of the line at hand: its first m_length bytes
    int m_length = 0;
};

// The hashing reader of the byte encodings; bytes from the middle of a file
// start at a line start, and their lines are numbered from 0 all the same.
template <typename Lines>
CODE_ID hashLines(const unsigned char* bytes, int length, CODE_ID code, Lines& content, Lines& blank, int mode,
                  int& maxLineBytes, const std::atomic<bool>* cancel, LineDigests* digests, bool fileStart = true)
{
    LineHasher<Lines> hasher(mode, content, blank, digests);
    Seen seen;
    int lineNum = 0;
    forEachLine(
        bytes, length, code,
        [&](int offset, int size) {
            if (lineNum % kCancelCheckLines == 0 && stopped(cancel))
                return false;
            maxLineBytes = qMax(maxLineBytes, size);
            lineFileInfo_ line = decodeLine(bytes + offset, size, code, lineNum++, seen);
            hasher.add(line, bytes + offset, size);
            return true;
        },
        fileStart);
    return seen.result(code);
}

} // namespace

CODE_ID CmpareMode::readLineFromFile(const unsigned char* bytes, int length, CODE_ID code,
                                     QList<lineFileInfo_>& contentLines, QList<lineFileInfo_>& blankLines, int mode,
                                     int& maxLineBytes, const std::atomic<bool>* cancel, LineDigests* digests)
{
    if (isUtf16Le(code)) {
        readLineFromFileWithUnicodeLe(bytes, length, contentLines, blankLines, mode, maxLineBytes, cancel, digests);
        return UNICODE_LE;
    }
    return hashLines(bytes, length, code, contentLines, blankLines, mode, maxLineBytes, cancel, digests);
}

int CmpareMode::readLineFromFileWithUnicodeLe(const unsigned char* bytes, int length,
                                              QList<lineFileInfo_>& contentLines, QList<lineFileInfo_>& blankLines,
                                              int mode, int& maxLineBytes, const std::atomic<bool>* cancel,
                                              LineDigests* digests)
{
    LineHasher<QList<lineFileInfo_>> hasher(mode, contentLines, blankLines, digests);
    Seen seen;
    int lineNum = 0;
    int characters = 0;
    forEachLine(bytes, length, UNICODE_LE, [&](int offset, int size) {
        if (lineNum % kCancelCheckLines == 0 && stopped(cancel))
            return false;
        maxLineBytes = qMax(maxLineBytes, size);
        lineFileInfo_ line = decodeLine(bytes + offset, size, UNICODE_LE, lineNum++, seen);
        characters += line.text.size();
        hasher.add(line, bytes + offset, size);
        return true;
    });
    return characters;
}

CODE_ID CmpareMode::readLineFromFile(const unsigned char* bytes, int length, CODE_ID code,
                                     QList<lineFileInfo_>& lines, int& maxLineBytes, int& characters, bool& garbled)
{
    Seen seen;
    int undetected = 0;
    bool nulAtStart = false;
    characters = 0;
    forEachLine(bytes, length, code, [&](int offset, int size) {
        maxLineBytes = qMax(maxLineBytes, size);
        lineFileInfo_ line = decodeLine(bytes + offset, size, code, lines.size(), seen);
        const int end = line.lineEnd == 2 ? (line.text.endsWith(QLatin1String("\r\r\n")) ? 3 : 2)
                                          : line.lineEnd == 0 ? 0 : 1;
        line.blank = size <= end;
        if (code == CODE_DETECT && line.code == CODE_DETECT)
            ++undetected;
        if (line.lineNum < 3 && line.text.contains(QChar(0)))
            nulAtStart = true;
        characters += line.text.size();
        take(lines, line);
        return true;
    });
    const int n = lines.size();
    if (n <= 3)
        garbled = false;
    else if (n >= 10 && undetected * 100 / n > 50)
        garbled = true;
    else
        garbled = nulAtStart;
    return isUtf16Le(code) ? UNICODE_LE : seen.result(code);
}

CODE_ID CmpareMode::scanFileOutPut(CODE_ID code, const QString& path, QList<lineFileInfo_>& lines,
                                   int& maxLineBytes, int& characters, bool& garbled)
{
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return CODE_DETECT;
    QByteArray read = readWhole(path);
    unsigned char* bytes = read.isEmpty() ? nullptr : reinterpret_cast<unsigned char*>(read.data());
    const int length = read.size();
    if (code == CODE_DETECT)
        code = getTextFileEncodeType(bytes, length, path, true);
    CODE_ID used = code;
    if (isUtf16Le(code)) {
        characters = readLineFromFileWithUnicodeLe(bytes, length, lines, lines, 0, maxLineBytes);
        used = leCode(bytes, length);
    } else {
        used = readLineFromFile(bytes, length, code, lines, maxLineBytes, characters, garbled);
    }
    return used;
}

int CmpareMode::preScanFile(AbstractCompare* cmp)
{
    readSides(cmp->m_cancel);
    const int left = m_side[PX_LEFT].totalLines;
    const int right = m_side[PX_RIGHT].totalLines;
    if (left > kBigFileLines && right > kBigFileLines)
        emit outputMsg(1, tr("BigFile Compare, left linenum %1 , right lineNum %2, Please Waiting !")
                              .arg(left)
                              .arg(right));
    // A reading stopped by a cancel is no side without lines: the job ends without rows.
    if (cmp->cancelled())
        return 1;
    const int empty = (left == 0) + (right == 0);
    if (empty > 0) {
        cmp->m_result = empty;
        return 0;
    }
    return 1;
}

void CmpareMode::readSides(const std::atomic<bool>* cancel)
{
    const bool fromFiles = m_side[PX_LEFT].fromFile() && m_side[PX_RIGHT].fromFile();
    // Two big sides are read at once; a thread of its own, as a pool task could
    // wait behind the very jobs that wait for it.
    if (m_side[PX_LEFT].size >= kParallelSideBytes && m_side[PX_RIGHT].size >= kParallelSideBytes) {
        std::thread right([&] { readSide(PX_RIGHT, fromFiles, cancel); });
        readSide(PX_LEFT, fromFiles, cancel);
        right.join();
        return;
    }
    readSide(PX_LEFT, fromFiles, cancel);
    readSide(PX_RIGHT, fromFiles, cancel);
}

void CmpareMode::readSide(PX_DIRECTION side, bool fromFiles, const std::atomic<bool>* cancel)
{
    Side& s = m_side[side];
    int maxLineBytes = 0;
    // The lists grow once: every line but the last ends in a byte 0A or 0D.
    if (s.bytes) {
        const int lines = int(std::count(s.bytes, s.bytes + s.size, '\n')) + 1;
        s.content.reserve(lines);
        s.digests.words.reserve(size_t(lines));
    }
    if (fromFiles) {
        const CODE_ID code = getTextFileEncodeType(side);
        if (isUtf16Le(code)) {
            s.code = leCode(s.bytes, int(s.size));
            readLineFromFileWithUnicodeLe(s.bytes, int(s.size), s.content, s.blank, m_mode, maxLineBytes, cancel,
                                          &s.digests);
        } else {
            s.code = hashSide(side, code, cancel);
        }
    } else {
        // In-memory texts, or a side whose other file could not be read: UTF-8.
        s.code = UTF8_NOBOM;
        if (s.bytes)
            hashSide(side, UTF8_NOBOM, cancel);
    }
    s.totalLines = s.content.size() + s.blank.size();
    s.invalid = s.digests.invalid;
}

CODE_ID CmpareMode::hashSide(PX_DIRECTION side, CODE_ID code, const std::atomic<bool>* cancel)
{
    Side& s = m_side[side];
    const int length = int(s.size);
    int maxLineBytes = 0;
    // A big side is read in two halves at once, cut after a byte 0A, which ends
    // a line in every byte encoding. Not when the encoding is found line by
    // line: the first line decides how.
    int cut = length;
    if (length >= kSplitSideBytes && code != CODE_DETECT && code != UNICODE_BE) {
        const void* lf = memchr(s.bytes + length / 2, '\n', size_t(length - length / 2));
        cut = lf ? int(static_cast<const unsigned char*>(lf) - s.bytes) + 1 : length;
    }
    if (cut >= length)
        return hashLines(s.bytes, length, code, s.content, s.blank, m_mode, maxLineBytes, cancel, &s.digests);
    // The later half goes to lists of its own, moved behind the first half's
    // lines when both are read.
    std::vector<lineFileInfo_> content, blank;
    LineDigests digests;
    int laterMaxLineBytes = 0;
    const int mode = m_mode;
    std::thread later([&] {
        content.reserve(size_t(std::count(s.bytes + cut, s.bytes + length, '\n')) + 1);
        digests.words.reserve(content.capacity());
        hashLines(s.bytes + cut, length - cut, code, content, blank, mode, laterMaxLineBytes, cancel, &digests, false);
    });
    const CODE_ID used = hashLines(s.bytes, cut, code, s.content, s.blank, mode, maxLineBytes, cancel, &s.digests);
    later.join();
    // After a cancel the first half may have stopped short: what is read stays the start of the file.
    if (stopped(cancel))
        return used;
    const int firstLines = s.content.size() + s.blank.size();
    for (auto* lines : {&content, &blank}) {
        QList<lineFileInfo_>& into = lines == &content ? s.content : s.blank;
        for (lineFileInfo_& line : *lines) {
            line.lineNum += firstLines;
            take(into, line);
        }
    }
    s.digests.words.insert(s.digests.words.end(), digests.words.begin(), digests.words.end());
    s.digests.longest = std::max(s.digests.longest, digests.longest);
    s.digests.invalid |= digests.invalid;
    return used;
}
