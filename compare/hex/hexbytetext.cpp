/*
 * Converts between typed hexadecimal text, raw bytes and encoded plain text. The two checks
 * normalise their argument in place, and only a text that has passed one is ready for
 * hexTextToBytes, which splits at single spaces. The conversions report no fault themselves: a
 * token they cannot read is dropped without notice.
 */
#include "compare/hex/hexbytetext.h"

#include <QTextCodec>

namespace {

constexpr int kMaxFindChars = 383; // 128 tokens with single spaces between

void joinLines(QString& text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace('\n', ' ');
    // One pass: a run of three or four spaces becomes two, which the checks refuse.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

bool isHexDigit(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

int checkWhatFindFormat(QString& text)
{
    if (text.isEmpty())
        return HEX_FORMAT_OK;
    joinLines(text);
    // Trimming follows joinLines, so blanks or line breaks alone end up empty and count as too
    // short, unlike text that was empty from the start.
    text = text.trimmed().toUpper();
    if (text.size() < 2)
        return HEX_FORMAT_SHORT;
    const QStringList parts = text.split(' ');
    for (const QString& part : parts)
        if (part.size() != 2 || !isHexDigit(part.at(0)) || !isHexDigit(part.at(1)))
            return HEX_FORMAT_ERROR;
    // Each part is two digits by now, so n bytes take 3n - 1 characters: 128 give 383 and pass,
    // 129 give 386.
    return text.size() > kMaxFindChars ? HEX_FORMAT_TOO_LONG : HEX_FORMAT_OK;
}

HexTextFault_ checkHexStrText(QString& text)
{
    text = text.trimmed();
    // A tab does not separate bytes: "4A", tab, "0D" becomes "4A0D" and fails as one part of four
    // characters.
    text.remove('\t');
    joinLines(text);
    HexTextFault_ fault;
    if (text.isEmpty())
        return fault;
    const QStringList parts = text.split(' ');
    for (const QString& part : parts) {
        if (part.size() != 2) {
            fault.kind = HexTextFault_::BadPart;
            fault.part = part;
            return fault;
        }
    }
    // Runs only once all parts have two characters, so "4G 123" reports the part "123", not the
    // earlier G.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).toUpper();
        if (c != ' ' && !isHexDigit(c)) {
            fault.kind = HexTextFault_::BadChar;
            fault.before = text.left(i);
            fault.ch = text.at(i);
            return fault;
        }
    }
    return fault;
}

QByteArray hexTokensToBytes(const QStringList& tokens)
{
    QByteArray bytes;
    bytes.reserve(tokens.size());
    for (const QString& token : tokens) {
        bool ok = false;
        const uint value = token.toUInt(&ok, 16);
        if (ok)
            bytes.append(char(value & 0xFF));
    }
    return bytes;
}

QByteArray hexTextToBytes(const QString& text)
{
    return text.isEmpty() ? QByteArray() : hexTokensToBytes(text.split(' '));
}

QString bytesToHexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QByteArray textToBytes(const QString& text, CODE_ID code)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return getTextCodeByCode(code)->fromUnicode(text.constData(), text.size(), &state);
}

QString bytesToText(const QByteArray& bytes, bool gb18030)
{
    if (gb18030)
        return QTextCodec::codecForName("GB18030")->toUnicode(bytes);
    // Bytes 41 00 42 give "A" here, while the GB18030 branch decodes all three.
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), zero < 0 ? bytes.size() : zero);
}
