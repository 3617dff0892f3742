#pragma once
// Generated text for the big-file tests: characters of every width at random,
// with and without line ends, and the UTF-16 characters whose bytes look like
// line ends or spaces when read one byte off.
#include "sampletexts.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

namespace bigfixtures {

// Writes a fixture into the folder; the test program stops when it cannot.
inline QString writeFixture(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Letters, two-, three- and four-byte characters of UTF-8; no space, no line end.
inline QByteArray utf8WithoutBreaks(int size, quint32 seed)
{
    QRandomGenerator rnd(seed);
    static const char* pieces[] = {"a", "Z", u8"é", u8"ж", u8"中", u8"文", u8"😀", u8"𠀀"};
    QByteArray out;
    out.reserve(size + 8);
    while (out.size() < size)
        out += pieces[rnd.bounded(8)];
    return out;
}

// Chinese text with a letter now and then (so characters fall on odd offsets)
// and a rare line end; as UTF-8, for iconv to turn into GB18030.
inline QByteArray chineseWithLetters(int chars, quint32 seed)
{
    QRandomGenerator rnd(seed);
    QString source = QString::fromUtf8(kSimplifiedChinese);
    source.remove(QLatin1Char('\n'));
    QString text;
    text.reserve(chars);
    for (int i = 0; i < chars; ++i) {
        const int pick = rnd.bounded(4000);
        if (pick == 0)
            text += QLatin1Char('\n');
        else if (pick < 300)
            text += QChar(char16_t('a' + pick % 26));
        else
            text += source.at(i % source.size());
    }
    return text.toUtf8();
}

// UTF-16 text whose bytes, read one byte off, show 0A 00, 0D 00 and 20 00:
// U+0A00 U+0100, U+0D0A, U+2000, U+200A; with surrogate pairs, rare CR LF and spaces.
inline QString utf16Traps(int chars, quint32 seed)
{
    QRandomGenerator rnd(seed);
    QString text;
    text.reserve(chars + 2);
    while (text.size() < chars) {
        const int pick = rnd.bounded(6000);
        if (pick == 0)
            text += QStringLiteral("\r\n");
        else if (pick == 1)
            text += QLatin1Char(' ');
        else if (pick < 400)
            text += QString::fromUtf8(u8"😀");
        else if (pick < 1200)
            text += QString(QChar(0x0A00)) + QChar(0x0100);
        else if (pick < 1600)
            text += QChar(0x0D0A);
        else if (pick < 2000)
            text += QChar(0x2000);
        else if (pick < 2400)
            text += QChar(0x200A);
        else
            text += QChar(char16_t(0x4E00 + rnd.bounded(0x5000)));
    }
    return text;
}

inline QByteArray utf16Bytes(const QString& text, bool littleEndian, bool withMark)
{
    QByteArray out;
    out.reserve(text.size() * 2 + 2);
    auto put = [&](char16_t u) {
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    };
    if (withMark)
        put(0xFEFF);
    for (QChar c : text)
        put(c.unicode());
    return out;
}

// ASCII lines ending in CR LF (and some in LF) whose CR falls on the last byte of
// the cut window of the first block: the LF is the first byte of the next one.
inline QByteArray crlfAcrossCut(int blockSize, int size, quint32 seed)
{
    QRandomGenerator rnd(seed);
    QByteArray out(blockSize - 1, 'x');
    out += "\r\n";
    while (out.size() < size) {
        out += QByteArray(1 + rnd.bounded(120), char('a' + rnd.bounded(26)));
        out += rnd.bounded(3) ? "\r\n" : "\n";
    }
    return out;
}

} // namespace bigfixtures
