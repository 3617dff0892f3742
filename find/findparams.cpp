#include "find/findparams.h"

#include <QRegularExpression>

namespace {

// The value of a digit character in bases up to 36, -1 for any other character.
int digitValue(QChar c)
{
    // Gives 15 for both F and f; whether a digit fits the base is checked by readBase().
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    return -1;
}

} // namespace

int searchMode(int property)
{
    // Extended is tested first, so it wins when both bits are set.
    if (property & SEARCH_PROPERTY_EXTENDED)
        return PROPERTY_MODE_EXTENDED;
    if (property & SEARCH_PROPERTY_REGEX)
        return PROPERTY_MODE_REGEX;
    return PROPERTY_MODE_NORMAL;
}

int buildSearchProperty(bool regex, bool extended, bool matchCase, bool wholeWord, bool wrap, bool forward)
{
    int property = 0;
    if (regex)
        property |= SEARCH_PROPERTY_REGEX;
    if (extended)
        property |= SEARCH_PROPERTY_EXTENDED;
    if (matchCase)
        property |= SEARCH_PROPERTY_MATCH_CASE;
    if (wholeWord)
        property |= SEARCH_PROPERTY_WHOLE_WORD;
    if (wrap)
        property |= SEARCH_PROPERTY_WRAP;
    // The bit stands for backward, so a word without it means forward.
    if (!forward)
        property |= SEARCH_PROPERTY_BACKWARD;
    return property;
}

int buildSearchFlags(int property, FindNextType type)
{
    return buildSearchFlags(property & SEARCH_PROPERTY_REGEX, property & SEARCH_PROPERTY_MATCH_CASE,
                            property & SEARCH_PROPERTY_WHOLE_WORD, type, false, false, false);
}

// Reads exactly count digits and does no length check, so the caller must make sure they exist. On
// a bad digit *value stays 0 and the result is false: "12" in base 2 fails at the 2.
bool readBase(const QChar* digits, int* value, int base, int count)
{
    *value = 0;
    int number = 0;
    for (int i = 0; i < count; ++i) {
        const int d = digitValue(digits[i]);
        if (d < 0 || d >= base)
            return false;
        number = number * base + d;
    }
    *value = number;
    return true;
}

int convertExtendedToString(QString& in, QString& out)
{
    const int size = in.size();
    int written = 0;
    // Overwrites what out already holds and appends beyond it. A longer out keeps its old tail, so
    // only the returned number of characters is valid.
    auto put = [&](QChar c) {
        if (written < out.size())
            out[written] = c;
        else
            out.append(c);
        ++written;
    };
    for (int i = 0; i < size; ++i) {
        const QChar c = in.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 >= size) {
            put(c);
            continue;
        }
        const QChar e = in.at(++i);
        int digits = 0;
        int base = 0;
        switch (e.unicode()) {
        case '0': put(QChar(0)); continue;
        case '\\': put(QLatin1Char('\\')); continue;
        case 'n': put(QLatin1Char('\n')); continue;
        case 'r': put(QLatin1Char('\r')); continue;
        case 't': put(QLatin1Char('\t')); continue;
        case 'b': digits = 8; base = 2; break;
        case 'd': digits = 3; base = 10; break;
        case 'o': digits = 3; base = 8; break;
        case 'x': digits = 2; base = 16; break;
        case 'u': digits = 4; base = 16; break;
        default:
            put(c);
            put(e);
            continue;
        }
        int value = 0;
        // For \x41 two digits are left after the x; they give 65, an A, and i moves past them. For
        // \x4 at the end the backslash and the x are kept, and the 4 follows as an ordinary
        // character.
        if (size - (i + 1) >= digits && readBase(in.constData() + i + 1, &value, base, digits)) {
            put(QChar(static_cast<ushort>(value)));
            i += digits;
        } else {
            put(c);
            put(e);
        }
    }
    return written;
}

QString expandExtended(const QString& text)
{
    QString in = text;
    QString out;
    // The converter takes its input by non-const reference, hence the copy; out starts empty, so
    // its length is exactly the result's.
    convertExtendedToString(in, out);
    return out;
}

QString rewriteUnicodeEscapes(const QString& pattern)
{
    static const QRegularExpression escape(QStringLiteral("\\\\u([0-9a-fA-F]{4})"));
    QString copy = pattern;
    QRegularExpressionMatchIterator it = escape.globalMatch(pattern);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        copy.replace(m.captured(0), QStringLiteral("\\x{%1}").arg(m.captured(1)));
    }
    return copy;
}

QString convertReplaceEscapes(const QString& replacement)
{
    QString out = replacement;
    out.replace(QLatin1String("\\n"), QLatin1String("\n"));
    out.replace(QLatin1String("\\r"), QLatin1String("\r"));
    out.replace(QLatin1String("\\t"), QLatin1String("\t"));
    out.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return out;
}
