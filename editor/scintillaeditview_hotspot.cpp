// Web addresses in the visible lines, underlined with indicator 8, and the
// scanner that finds them.
#include "editor/scintillaeditview.h"

#include "app/appstate.h"

#include <QUrl>

namespace {

using Sci = QsciScintillaBase;

constexpr int urlHoverStyle = 22;
constexpr int defaultStyle = 32;

// Bytes of the UTF-8 form of n UTF-16 code units.
int utf8Length(const QChar* text, int n)
{
    // This lets addHotSpot turn counts of characters into document positions without encoding the
    // text again. For example "aé€" gives 1 + 2 + 3 = 6.
    int bytes = 0;
    for (int i = 0; i < n; ++i) {
        const ushort u = text[i].unicode();
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // The two halves of a surrogate pair make one character of 4 bytes, so the second half
            // is stepped over here. A half without its partner counts as 3.
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

// Length of the "http://" or "https://" that the text starts with, else 0.
int webSchemeLength(const QString& text, int start, int length)
{
    const QStringRef candidate = text.midRef(start, length);
    for (const QLatin1String prefix : {QLatin1String("http://"), QLatin1String("https://")})
        if (candidate.startsWith(prefix))
            return prefix.size();
    return 0;
}

} // namespace

bool isUrlSchemeStartChar(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isUrlSchemeDelimiter(QChar c)
{
    // Digits and the underscore count as part of a word, so the "http" in "x_http:" or "1http:"
    // starts no scheme.
    return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_');
}

bool isUrlTextChar(QChar c)
{
    if (c.unicode() <= ' ')
        return false;
    // '#' and '?' are refused here because scanToUrlEnd handles them itself where they open a
    // fragment or a query. Anywhere else they end the address.
    switch (c.unicode()) {
    case '"':
    case '#':
    case '<':
    case '>':
    case '?':
    case '{':
    case '}':
    case 127:
        return false;
    default:
        return true;
    }
}

bool isUrlQueryDelimiter(QChar c)
{
    return c == '&' || c == '+' || c == ';' || c == '=';
}

bool scanToUrlStart(QString& text, int len, int start, int* distance, int* schemeLength)
{
    if (start >= len) {
        *distance = 0;
        *schemeLength = 0;
        return false;
    }
    bool inScheme = false;
    int schemeStart = 0;
    for (int p = start; p < len; ++p) {
        const QChar c = p < text.size() ? text.at(p) : QChar();
        if (!inScheme) {
            // The character before p is checked even when it lies before start, so a scan resumed
            // inside a word does not take the word's tail for a scheme.
            if (isUrlSchemeStartChar(c) && (p == 0 || isUrlSchemeDelimiter(text.at(p - 1)))) {
                schemeStart = p;
                inScheme = true;
            }
        } else if (c == ':') {
            *distance = schemeStart - start;
            *schemeLength = p - schemeStart + 1;
            return true;
        } else if (!isUrlSchemeStartChar(c)) {
            inScheme = false;
        }
    }
    *distance = len - start;
    *schemeLength = 0;
    // Without a scheme, distance covers all the rest, so the caller can pass over it in one step.
    return false;
}

void scanToUrlEnd(QString& text, int len, int start, int* length)
{
    // The path leads to a query or a fragment, and a value after a query delimiter may be quoted
    // or bracketed. In "/a?b=(c d)&e" the space is taken because it stands inside the brackets,
    // and the '&' after them opens the next part.
    enum State { Path, Query, AfterDelimiter, Quoted, AfterQuote, Fragment };
    State state = Path;
    QChar closing;
    int p = start;
    for (; p < len && p < text.size(); ++p) {
        const QChar c = text.at(p);
        bool taken = true;
        switch (state) {
        case Path:
            if (c == '#')
                state = Fragment;
            else if (c == '?')
                state = Query;
            else
                taken = isUrlTextChar(c);
            break;
        case Query:
            if (c == '#')
                state = Fragment;
            else if (isUrlQueryDelimiter(c))
                state = AfterDelimiter;
            else
                taken = isUrlTextChar(c);
            break;
        case AfterDelimiter:
            if (c == '"' || c == '\'' || c == '`') {
                state = Quoted;
                closing = c;
            } else if (c == '(' || c == '[' || c == '{') {
                state = Quoted;
                closing = c == '(' ? QChar(')') : c == '[' ? QChar(']') : QChar('}');
            } else if (isUrlTextChar(c)) {
                state = Query;
            } else {
                taken = false;
            }
            break;
        // Spaces are allowed up to the closing character. A quote left open runs on to the next
        // control character, such as a line end, or to the end of the text.
        case Quoted:
            if (c == closing)
                state = AfterQuote;
            else
                taken = c.unicode() >= ' ';
            break;
        // After a closed quote only a query delimiter carries the address on; even '#' ends it.
        case AfterQuote:
            if (isUrlQueryDelimiter(c))
                state = AfterDelimiter;
            else
                taken = false;
            break;
        case Fragment:
            taken = isUrlTextChar(c);
            break;
        }
        if (!taken)
            break;
    }
    *length = start < len ? p - start : 0;
}

// Cuts punctuation that more likely belongs to the sentence than to the address, one character per
// round, and keeps at least one character.
bool removeUnwantedTrailingCharFromUrl(const QChar* text, int* length)
{
    bool cut = false;
    while (*length >= 2) {
        const QChar c = text[*length - 1];
        if (c < '!' || c > ']')
            break;
        if (c == '!' || c == '#' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?') {
            --*length;
            cut = true;
            continue;
        }
        if (c != ')' && c != ']')
            break;
        const QChar opening = c == ')' ? QChar('(') : QChar('[');
        int count = 0;
        bool matched = false;
        for (int i = *length - 2; i >= 0; --i) {
            if (text[i] == c) {
                ++count;
            } else if (text[i] == opening) {
                if (count == 0) {
                    matched = true;
                    break;
                }
                --count;
            }
        }
        if (matched || count != 0)
            break;
        --*length;
        cut = true;
    }
    return cut;
}

// Tests for an address exactly at start. On success length is the address's size; otherwise it is
// the number of characters the caller may skip before asking again, 0 only when start is at or
// past len.
bool isUrl(QString& text, int len, int start, int* length)
{
    int distance = 0;
    int schemeLength = 0;
    if (!scanToUrlStart(text, len, start, &distance, &schemeLength) || distance > 0) {
        *length = distance;
        return false;
    }
    int rest = 0;
    scanToUrlEnd(text, len, start + schemeLength, &rest);
    if (rest > 0) {
        int candidate = schemeLength + rest;
        const int prefix = webSchemeLength(text, start, candidate);
        if (prefix > 0 && QUrl(text.mid(start, candidate), QUrl::TolerantMode).isValid()) {
            removeUnwantedTrailingCharFromUrl(text.constData() + start, &candidate);
            // The scheme and its slashes alone are no address.
            if (candidate > prefix) {
                *length = candidate;
                return true;
            }
        }
    }
    // Not an address: go on after the word.
    int n = 1;
    while (start + n < len && isUrlSchemeStartChar(text.at(start + n)))
        ++n;
    *length = n;
    return false;
}

// Widens the visible area to whole lines, so an address that runs out of view sideways is still
// scanned in full. The end excludes the last line's line end.
void ScintillaEditView::getVisibleStartAndEndPosition(int* start, int* end)
{
    auto lineAt = [this](int x, int y) {
        const auto pos = execute(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(x), y);
        return static_cast<unsigned long>(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    };
    *start = static_cast<int>(execute(SCI_POSITIONFROMLINE, lineAt(0, 0)));
    *end = static_cast<int>(execute(SCI_GETLINEENDPOSITION, lineAt(width() - 1, height() - 1)));
}

void ScintillaEditView::addHotSpot()
{
    fillVisiblePageMargin();
    if (AppState::s_hightWebAddr != 1 || !m_directFunction)
        return;
    // The settings are read back and sent only when they differ, so repeated calls do not set them
    // again.
    if (execute(SCI_INDICGETSTYLE, URL_INDICATOR) != INDIC_PLAIN
        || execute(SCI_INDICGETHOVERSTYLE, URL_INDICATOR) != urlHoverStyle) {
        execute(SCI_INDICSETSTYLE, URL_INDICATOR, INDIC_PLAIN);
        execute(SCI_INDICSETHOVERSTYLE, URL_INDICATOR, urlHoverStyle);
        execute(SCI_INDICSETALPHA, URL_INDICATOR, 70);
        execute(SCI_INDICSETFLAGS, URL_INDICATOR, SC_INDICFLAG_VALUEBEFORE);
    }
    int start = 0;
    int end = 0;
    getVisibleStartAndEndPosition(&start, &end);
    if (start >= end)
        return;
    execute(SCI_SETINDICATORCURRENT, URL_INDICATOR);
    // The indicator takes its colour from its value, as the flag above asks, so the underline gets
    // the default style's text colour.
    execute(SCI_SETINDICATORVALUE, static_cast<unsigned long>(execute(SCI_STYLEGETFORE, defaultStyle)));

    // Every byte of the range, so that the offsets stay right after a NUL.
    const QByteArray bytes = rawBytes(start, end);
    QString text = utf8ToText(bytes.constData(), bytes.size());
    const int length = text.size();
    int i = 0;
    long b = start;
    while (i < length && b < end) {
        int n = 0;
        const bool url = isUrl(text, length, i, &n);
        // A step of 0 would repeat this loop for ever.
        if (n < 1)
            break;
        const int m = utf8Length(text.constData() + i, n);
        // Stretches that are no address are cleared, which removes marks left from before an edit.
        execute(url ? SCI_INDICATORFILLRANGE : SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(b), m);
        i += n;
        b += m;
    }
}
