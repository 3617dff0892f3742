// Margin 0 of block pages and super-big pages: the file's real line numbers, or
// the file offsets of the lines while a page's first line number is unknown.
#include "editor/scintillaeditview.h"

#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/encode.h"
#include "tools/linenumdigits.h"

#include <QCoreApplication>
#include <QVariant>
#include <cstdio>

namespace {

constexpr int kLineNumberStyle = 33;
constexpr qint64 kWideAddress = 0xFFFFFFFFLL;

QByteArray formatted(const char* format, long long value)
{
    char text[32];
    const int n = snprintf(text, sizeof(text), format, value);
    return QByteArray(text, qBound(0, n, int(sizeof(text)) - 1));
}

QByteArray addressText(qint64 offset)
{
    return formatted(offset < kWideAddress ? "%08llX " : "%012llX ", offset);
}

// UTF-16LE without a mark is read as UTF-16LE; codes outside the table mean UTF-8.
CODE_ID pageCode(int code)
{
    if (code == UNICODE_LE_NOBOM)
        return UNICODE_LE;
    return code >= UTF8_NOBOM && code <= IBM_866 ? CODE_ID(code) : UTF8_NOBOM;
}

bool isUtf8Code(CODE_ID code)
{
    return code == UTF8_NOBOM || code == UTF8_BOM;
}

} // namespace

int ScintillaEditView::marginCharWidth() const
{
    return int(execute(SCI_TEXTWIDTH, kLineNumberStyle, reinterpret_cast<long>("8")));
}

void ScintillaEditView::setMarginLineText(int line, const QByteArray& text)
{
    execute(SCI_MARGINSETSTYLE, line, kLineNumberStyle);
    execute(SCI_MARGINSETTEXT, line, reinterpret_cast<long>(text.constData()));
}

void ScintillaEditView::showBigTextRoLineNum(BigTextEditFileMgr* mgr, int blockIndex)
{
    qint64 offset;
    quint32 firstLine;
    {
        BlockReadLocker locker(mgr->rwLock);
        if (blockIndex < 0 || blockIndex >= mgr->blocks.size())
            return;
        offset = mgr->blocks.at(blockIndex).fileOffset;
        firstLine = mgr->blocks.at(blockIndex).lineNumStart;
    }
    const bool wide = offset >= kWideAddress;
    execute(SCI_SETMARGINWIDTHN, 0, marginCharWidth() * (wide ? 13 : 9) + 6);
    const int lines = int(execute(SCI_GETLINECOUNT));
    for (int i = 0; i < lines; ++i)
        setMarginLineText(i, formatted(wide ? " %-12lld " : " %-8lld ", static_cast<long long>(firstLine) + 1 + i));
}

QVector<qint64> ScintillaEditView::encodedLineLengths(int code) const
{
    const CODE_ID c = pageCode(code);
    const int lines = qMax(1, int(execute(SCI_GETLINECOUNT)));
    QVector<qint64> lengths(lines);
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        if (isUtf8Code(c)) {
            lengths[i] = lineLength(i);
        } else {
            Encode::tranUNICODEToStr(c, text(i), bytes, false);
            lengths[i] = bytes.size();
        }
    }
    return lengths;
}

int ScintillaEditView::positionInLine(int line, qint64 byteOffset, int code) const
{
    const int lineStart = int(execute(SCI_POSITIONFROMLINE, line));
    const CODE_ID c = pageCode(code);
    if (isUtf8Code(c))
        return lineStart + int(byteOffset);
    QByteArray bytes;
    Encode::tranUNICODEToStr(c, text(line), bytes, false);
    QString head;
    Encode::tranStrToUNICODE(c, bytes.constData(), int(qMin<qint64>(byteOffset, bytes.size())), head);
    return lineStart + head.toUtf8().size();
}

void ScintillaEditView::showBigTextLineAddr(qint64 start, qint64 end, short code, qint64 gotoOffset)
{
    const int count = qMax(1, int(execute(SCI_GETLINECOUNT)));
    const int charWidth = marginCharWidth();
    m_addrDigits = start < kWideAddress ? 8 : 12;
    if (start == 0) {
        m_addrLineNumMap.insert(0, 1);
        m_addrLineNumMap.insert(end, quint32(count) + 1);
    }

    quint32 first = 0;
    bool known = true;
    if (m_addrLineNumMap.contains(start)) {
        first = m_addrLineNumMap.value(start);
        // The line at the end offset is the first line of the next page.
        m_addrLineNumMap.insert(end, first + quint32(count) - 1);
    } else if (m_addrLineNumMap.contains(end)) {
        first = m_addrLineNumMap.value(end) - quint32(count) + 1;
        m_addrLineNumMap.insert(start, first);
    } else {
        known = false;
    }

    if (known) {
        for (int i = 0; i < count; ++i)
            setMarginLineText(i, formatted(" %lld", static_cast<long long>(first) + i));
        if (!property("scanline").toBool()) {
            const int digits = nbDigitsFromNbLines(first + quint32(count));
            execute(SCI_SETMARGINWIDTHN, 0, charWidth * (digits < 4 ? 4 : digits + 1) + 6);
        }
        return;
    }

    execute(SCI_SETMARGINWIDTHN, 0, m_addrDigits * charWidth + 6);
    const QVector<qint64> lengths = encodedLineLengths(code);
    qint64 offset = start;
    int gotoLine = -1;
    qint64 gotoLineOffset = 0;
    for (int i = 0; i < count; ++i) {
        setMarginLineText(i, addressText(offset));
        if (gotoOffset != -1 && gotoLine < 0 && offset + lengths[i] > gotoOffset) {
            gotoLine = i;
            gotoLineOffset = offset;
        }
        offset += lengths[i];
    }
    if (gotoLine >= 0 && gotoOffset >= start) {
        const int pos = positionInLine(gotoLine, gotoOffset - gotoLineOffset, code);
        execute(SCI_GOTOPOS, pos);
        QCoreApplication::processEvents();
        execute(SCI_SETSEL, pos, pos);
    }
}

int ScintillaEditView::getLineNumBySuperFilePos(qint64 pos)
{
    const auto it = m_addrLineNumMap.constFind(pos);
    return it == m_addrLineNumMap.constEnd() ? -1 : int(it.value());
}

void ScintillaEditView::clearSuperBitLineCache()
{
    m_addrLineNumMap.clear();
}
