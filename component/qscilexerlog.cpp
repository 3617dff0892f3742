/*
 * Styles log text line by line: styleBytes() cuts the range into lines and styleLine() splits each
 * into a time stamp, strings, numbers, words and the rest. Both advance the same styling position
 * through setStyling(), so the lengths passed must add up to the range exactly and in order, or
 * later colours shift. Nothing carries over from one line to the next.
 */
#include "qscilexerlog.h"

#include <cstring>
#include <iterator>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole word has to match: "ERROR" gives Error, while "errors" gives Default.
int levelOf(const QByteArray& word)
{
    static const struct {
        const char* word;
        int style;
    } levels[] = {
        {"error", QsciLexerLog::Error},     {"err", QsciLexerLog::Error},      {"fatal", QsciLexerLog::Error},
        {"critical", QsciLexerLog::Error},  {"crit", QsciLexerLog::Error},     {"severe", QsciLexerLog::Error},
        {"failed", QsciLexerLog::Error},    {"exception", QsciLexerLog::Error}, {"warning", QsciLexerLog::Warning},
        {"warn", QsciLexerLog::Warning},    {"info", QsciLexerLog::Info},      {"notice", QsciLexerLog::Info},
        {"debug", QsciLexerLog::Debug},     {"trace", QsciLexerLog::Debug},    {"verbose", QsciLexerLog::Debug},
    };
    const QByteArray lower = word.toLower();
    for (const auto& l : levels) {
        if (lower == l.word)
            return l.style;
    }
    return QsciLexerLog::Default;
}

// Length of a leading time stamp such as "2024-05-01 12:00:03.120" or
// "[12:00:03]", 0 when the line starts otherwise.
int stampLength(const QByteArray& line)
{
    int i = 0;
    const bool bracket = !line.isEmpty() && line.at(0) == '[';
    if (bracket)
        ++i;
    // Counted from after the bracket, so the minimum length below is the same with or without one.
    const int begin = i;
    bool digit = false;
    bool separator = false;
    // A space is taken only before a digit. It joins date and time, yet in "2024-05-01 12:00:03
    // ERROR" the scan stops after 19 bytes, before the level word.
    while (i < line.size() && (isDigit(line.at(i)) || std::strchr("-:/.,TZ+", line.at(i))
                               || (line.at(i) == ' ' && i + 1 < line.size() && isDigit(line.at(i + 1))))) {
        digit = digit || isDigit(line.at(i));
        separator = separator || line.at(i) == ':' || line.at(i) == '-' || line.at(i) == '/';
        ++i;
    }
    // Keeps plain leading numbers from passing as stamps. The shortest that fits is a time such as
    // "12:00:03", exactly 8 bytes.
    if (!digit || !separator || i - begin < 8)
        return 0;
    if (bracket) {
        // An opening bracket needs its partner right after the stamp. "[12:00:03]" stops at index
        // 9 and returns 10, both brackets included.
        if (i >= line.size() || line.at(i) != ']')
            return 0;
        ++i;
    }
    return i;
}

// The order must match the style enum, since the style number is the index.
const QsciLexerCustomExt::Style logStyles[] = {
    {"Default", 0x000000, 0xdcdcdc, false, false},       {"Date and time", 0x008080, 0x4ec9b0, false, false},
    {"Error", 0xd00000, 0xf44747, true, false},          {"Warning", 0xc07000, 0xdcdcaa, true, false},
    {"Information", 0x0000c0, 0x569cd6, false, false},   {"Debug", 0x808080, 0x9d9d9d, false, false},
    {"Number", 0x800080, 0xb5cea8, false, false},        {"String", 0x804000, 0xce9178, false, false},
};

} // namespace

QsciLexerLog::QsciLexerLog(QObject* parent)
    : QsciLexerCustomExt("Log", {"log", 93, "", "", "", false}, logStyles, int(std::size(logStyles)), parent)
{
}

void QsciLexerLog::styleBytes(const QByteArray& text)
{
    int i = 0;
    while (i < text.size()) {
        int j = i;
        while (j < text.size() && text.at(j) != '\n' && text.at(j) != '\r')
            ++j;
        // A view into text without a copy, valid only while text lives; styleLine() must not keep
        // it.
        styleLine(QByteArray::fromRawData(text.constData() + i, j - i));
        int k = j;
        // Takes "\r\n" and following blank lines as one run. Line breaks need styling too, to keep
        // the position in step.
        while (k < text.size() && (text.at(k) == '\n' || text.at(k) == '\r'))
            ++k;
        if (k > j)
            setStyling(k - j, Default);
        i = k;
    }
}

void QsciLexerLog::styleLine(const QByteArray& line)
{
    int i = stampLength(line);
    if (i > 0)
        setStyling(i, Date);
    while (i < line.size()) {
        const unsigned char c = static_cast<unsigned char>(line.at(i));
        int j = i + 1;
        int style = Default;
        if (c == '"') {
            while (j < line.size() && line.at(j) != '"')
                ++j;
            // Includes the closing quote; an unclosed string ends with the line.
            if (j < line.size())
                ++j;
            // Tested before words, so in "10ms" only "10" becomes a Number.
            style = String;
        } else if (isDigit(static_cast<char>(c))) {
            while (j < line.size() && (isDigit(line.at(j)) || line.at(j) == '.'))
                ++j;
            style = Number;
        } else if (isWordByte(c)) {
            while (j < line.size() && isWordByte(static_cast<unsigned char>(line.at(j))))
                ++j;
            // Level words count anywhere in the line, not just after the stamp.
            style = levelOf(line.mid(i, j - i));
        } else {
            // Stops before a quote or word byte so that the next turn can classify it.
            while (j < line.size() && line.at(j) != '"' && !isWordByte(static_cast<unsigned char>(line.at(j))))
                ++j;
        }
        setStyling(j - i, style);
        i = j;
    }
}
