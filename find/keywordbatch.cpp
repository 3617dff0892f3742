/*
 * Counts, locates and replaces keywords, and converts positions between UTF-8 bytes and QString
 * units. Hits do not overlap, as each search goes on behind the previous hit. Replacing can carry
 * a list of character positions along, which the two converters translate from and to byte
 * positions. These three walk the text once from front to back, so their position lists must be in
 * ascending order.
 */
#include "find/keywordbatch.h"

#include <QByteArrayMatcher>
#include <QRegExp>

namespace {

// UTF-8 bytes of the character that begins at i.
int utf8Length(const QString& text, int i, int* units)
{
    const QChar c = text.at(i);
    *units = 1;
    // A surrogate pair is one character of two QString units and four UTF-8 bytes.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return 4;
    }
    const ushort u = c.unicode();
    return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

} // namespace

int KeywordBatch::count(const QString& text, const QByteArray& bytes, const QString& keyword, bool ignoreCase)
{
    if (keyword.isEmpty())
        return 0;
    // The exact search runs on the bytes and the other on the text, so both arguments must hold
    // the same content.
    if (!ignoreCase)
        return positions(bytes, keyword.toUtf8()).size();
    int n = 0;
    for (int at = text.indexOf(keyword, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(keyword, at + keyword.size(), Qt::CaseInsensitive))
        ++n;
    return n;
}

// Returns byte offsets: "aa" in "aaaa" is found at 0 and 2.
QVector<int> KeywordBatch::positions(const QByteArray& bytes, const QByteArray& keyword)
{
    QVector<int> found;
    if (keyword.isEmpty())
        return found;
    const QByteArrayMatcher matcher(keyword);
    for (int at = matcher.indexIn(bytes, 0); at >= 0; at = matcher.indexIn(bytes, at + keyword.size()))
        found.append(at);
    return found;
}

bool KeywordBatch::replace(QString& text, const QString& keyword, const QString& replacement, bool ignoreCase,
                           std::vector<long>* tracked)
{
    if (keyword.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int at = text.indexOf(keyword, 0, cs);
    if (at < 0)
        return false;
    QString out;
    out.reserve(text.size());
    int kept = 0;
    size_t next = 0;
    // Moves the tracked positions below limit and never goes back, so each is adjusted once.
    auto track = [&](long limit, auto newPositionOf) {
        for (; tracked && next < tracked->size() && (*tracked)[next] < limit; ++next)
            (*tracked)[next] = newPositionOf((*tracked)[next]);
    };
    for (; at >= 0; at = text.indexOf(keyword, at + keyword.size(), cs)) {
        // base is the shift so far. Replacing "aa" by "b" in "xaay" makes it -1 behind the hit, so
        // position 3 becomes 2.
        const long base = out.size() - kept;
        track(at, [&](long x) { return x + base; });
        out.append(text.midRef(kept, at - kept));
        const long start = out.size();
        // Positions within the keyword move to the start of its replacement.
        track(at + keyword.size(), [&](long) { return start; });
        out.append(replacement);
        kept = at + keyword.size();
    }
    const long base = out.size() - kept;
    // The extra 1 includes a position at the very end of the text.
    track(text.size() + 1L, [&](long x) { return x + base; });
    out.append(text.midRef(kept));
    text = out;
    return true;
}

std::vector<long> KeywordBatch::charPositions(const QString& text, const std::vector<long>& bytePositions)
{
    std::vector<long> out;
    out.reserve(bytePositions.size());
    long bytes = 0;
    int i = 0;
    for (long target : bytePositions) {
        int units = 1;
        int length = 0;
        // A byte position inside a character gives that character's start: in "éa", byte 1 gives 0
        // and byte 2 gives 1.
        while (i < text.size() && bytes + (length = utf8Length(text, i, &units)) <= target) {
            bytes += length;
            i += units;
        }
        out.push_back(i);
    }
    return out;
}

std::vector<long> KeywordBatch::bytePositions(const QString& text, const std::vector<long>& charPositions)
{
    std::vector<long> out;
    out.reserve(charPositions.size());
    long bytes = 0;
    int i = 0;
    for (long target : charPositions) {
        int units = 1;
        // A position between the halves of a surrogate pair gives the byte behind the pair.
        while (i < text.size() && i < target) {
            bytes += utf8Length(text, i, &units);
            i += units;
        }
        out.push_back(bytes);
    }
    return out;
}

bool KeywordBatch::split(const QString& text, int separator, QStringList& keywords, bool* tooMany)
{
    // Classic regular expressions; a bar inside the last two classes is a separator too.
    static const char* const kSeparators[] = {"\\s", "[ ]", "[\\t]", "[ |\\t]", "[\\n|\\r\\n]"};
    // An unknown separator value falls back to SPLIT_BLANKS.
    const int index = separator >= 0 && separator <= SPLIT_LINES ? separator : SPLIT_BLANKS;
    const QStringList pieces = text.split(QRegExp(QString::fromLatin1(kSeparators[index])), Qt::KeepEmptyParts);
    if (tooMany)
        *tooMany = pieces.size() > kMaxPieces;
    keywords.clear();
    // Empty pieces count towards the limit too. tooMany tells this case from a text without
    // keywords, as both return false with an empty list.
    if (pieces.size() > kMaxPieces)
        return false;
    // Blank pieces are dropped, but the others keep their surrounding spaces.
    for (const QString& piece : pieces)
        if (!piece.trimmed().isEmpty())
            keywords.append(piece);
    return !keywords.isEmpty();
}
