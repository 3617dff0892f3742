// Margin 0 of block pages and super-big pages: the file's real line numbers, or
// the file offsets of the lines while a page's first line number is unknown.
#include "editor/scintillaeditview.h"

#include "app/linenumdigits.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/encode.h"

#include <QCoreApplication>
#include <QVariant>
#include <cstdio>

namespace {

constexpr int kLineNumberStyle = 33;
// The comparison is strict, so offset 0xFFFFFFFE prints as FFFFFFFE, while 0xFFFFFFFF already
// takes the twelve-digit form 0000FFFFFFFF.
constexpr qint64 kWideAddress = 0xFFFFFFFFLL;

QByteArray formatted(const char* format, long long value)
{
    char text[32];
    // snprintf returns the length it wanted to write, or a negative value on error. The clamp to
    // 0..31 keeps QByteArray from reading past text in either case.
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
    const CODE_ID unit = Encode::unitCode(CODE_ID(code));
    return unit >= UTF8_NOBOM && unit <= IBM_866 ? unit : UTF8_NOBOM;
}

bool isUtf8Code(CODE_ID code)
{
    return code == UTF8_NOBOM || code == UTF8_BOM;
}

} // namespace

// Measured in the style that setMarginLineText() gives the margin, so widths computed from it fit
// what is drawn.
int ScintillaEditView::marginCharWidth() const
{
    return int(execute(SCI_TEXTWIDTH, kLineNumberStyle, reinterpret_cast<long>("8")));
}

void ScintillaEditView::setMarginLineText(int line, const QByteArray& text)
{
    execute(SCI_MARGINSETSTYLE, line, kLineNumberStyle);
    execute(SCI_MARGINSETTEXT, line, reinterpret_cast<long>(text.constData()));
}

// Numbers the lines of one block of the index. An index outside the block list leaves the margin
// as it was.
void ScintillaEditView::showBigTextRoLineNum(BigTextEditFileMgr* mgr, int blockIndex)
{
    qint64 offset;
    quint32 firstLine;
    {
        // The loading thread appends to blocks under the write lock. Both values are copied here,
        // so the lock is free again before the editor is called.
        BlockReadLocker locker(mgr->rwLock);
        if (blockIndex < 0 || blockIndex >= mgr->blocks.size())
            return;
        offset = mgr->blocks.at(blockIndex).fileOffset;
        firstLine = mgr->blocks.at(blockIndex).lineNumStart;
    }
    const bool wide = offset >= kWideAddress;
    // The leading blank and the number field make 1 + 8 or 1 + 12 characters; 6 pixels are added.
    // The stored first line counts from 0, the margin from 1.
    execute(SCI_SETMARGINWIDTHN, 0, marginCharWidth() * (wide ? 13 : 9) + 6);
    startPageMargin(PageMargin::Numbers, qint64(firstLine) + 1, wide ? " %-12lld " : " %-8lld ", {});
}

void ScintillaEditView::setRawText(const QByteArray& bytes)
{
    // The pending numbers belong to the text about to go. Stopping first drops them without
    // filling and puts the event mask back before the new text comes in.
    stopPageMargin();
    QsciScintillaExt::setRawText(bytes);
}

// Needs the page's text in place already, as the flags are sized by the current line count. The
// format is kept as a pointer and used during later fills, so it must outlive the page, as a
// string literal does.
void ScintillaEditView::startPageMargin(PageMargin kind, qint64 first, const char* format, QVector<qint64> lineOffsets)
{
    // While a margin is running, the mask already holds the added bits. Saving it again would make
    // stopPageMargin() restore the widened mask instead of the original.
    if (m_pageMargin == PageMargin::Off) {
        // Stock announces edits beforehand only when asked to.
        m_pageMarginEventMask = long(execute(SCI_GETMODEVENTMASK));
        execute(SCI_SETMODEVENTMASK, m_pageMarginEventMask | SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    }
    m_pageMargin = kind;
    m_pageMarginFirst = first;
    m_pageMarginFormat = format;
    m_pageMarginOffsets = std::move(lineOffsets);
    m_pageMarginSet.assign(size_t(qMax(1, int(execute(SCI_GETLINECOUNT)))), false);
    fillVisiblePageMargin();
}

// Gives lines from..to-1 their text, each once; the range is clamped to the document. With a first
// number of 101, line index 4 shows 105. Without an offset table, an address is the page's start
// plus the line's position in the text.
void ScintillaEditView::fillPageMargin(int from, int to)
{
    const int lines = int(execute(SCI_GETLINECOUNT));
    // Lines came or went unannounced: their numbers would be guesses.
    if (lines != int(m_pageMarginSet.size())) {
        stopPageMargin();
        return;
    }
    for (int i = qMax(0, from); i < qMin(to, lines); ++i) {
        if (m_pageMarginSet[size_t(i)])
            continue;
        m_pageMarginSet[size_t(i)] = true;
        if (m_pageMargin == PageMargin::Numbers)
            setMarginLineText(i, formatted(m_pageMarginFormat, m_pageMarginFirst + i));
        else if (m_pageMarginOffsets.isEmpty())
            setMarginLineText(i, addressText(m_pageMarginFirst + execute(SCI_POSITIONFROMLINE, i)));
        else
            setMarginLineText(i, addressText(m_pageMarginOffsets.at(i)));
    }
}

void ScintillaEditView::fillVisiblePageMargin()
{
    if (m_pageMargin == PageMargin::Off)
        return;
    const long top = long(execute(SCI_GETFIRSTVISIBLELINE));
    const long bottom = top + long(execute(SCI_LINESONSCREEN)) + 1;
    fillPageMargin(int(execute(SCI_DOCLINEFROMVISIBLE, top)), int(execute(SCI_DOCLINEFROMVISIBLE, bottom)) + 1);
}

// Writes the texts not yet written while positions and line indexes still match the loaded page,
// then ends the tracking. If the line count has already changed, fillPageMargin() stops by itself
// and the second stop does nothing.
void ScintillaEditView::fillWholePageMargin()
{
    if (m_pageMargin == PageMargin::Off)
        return;
    fillPageMargin(0, int(m_pageMarginSet.size()));
    stopPageMargin();
}

// Ends the lazy filling only: texts already set stay in the margin.
void ScintillaEditView::stopPageMargin()
{
    if (m_pageMargin == PageMargin::Off)
        return;
    m_pageMargin = PageMargin::Off;
    m_pageMarginOffsets = {};
    m_pageMarginSet = {};
    execute(SCI_SETMODEVENTMASK, m_pageMarginEventMask);
}

void ScintillaEditView::beforeRangeReplace()
{
    fillWholePageMargin();
}

// Length of each line in bytes of the file's encoding, not of the editor's UTF-8. The line "ab"
// with a line feed counts 3 in UTF-8 but 6 in UTF-16LE.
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

// Turns a byte offset within a line, counted in the file's encoding, into an editor position.
// Other encodings are cut at that byte, decoded, and measured again as UTF-8: offset 4 in the
// UTF-16LE line "aé" gives the head "aé", which is 3 bytes further on.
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

// m_addrLineNumMap links page boundaries to line numbers counted from 1, so a number is known once
// a neighbouring page has been numbered. gotoOffset is used only while addresses are shown; -1
// asks for no jump.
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
        startPageMargin(PageMargin::Numbers, first, " %lld", {});
        if (!property("scanline").toBool()) {
            // The extra character is the blank in front of the number. Five digits take 6
            // characters; three digits take the minimum of 4.
            const int digits = nbDigitsFromNbLines(first + quint32(count));
            execute(SCI_SETMARGINWIDTHN, 0, charWidth * (digits < 4 ? 4 : digits + 1) + 6);
        }
        return;
    }

    execute(SCI_SETMARGINWIDTHN, 0, m_addrDigits * charWidth + 6);
    // A UTF-8 page's line starts are the text's own; other encodings count the file's bytes.
    QVector<qint64> offsets;
    int gotoLine = -1;
    qint64 gotoLineOffset = 0;
    if (isUtf8Code(pageCode(code))) {
        if (gotoOffset >= start && gotoOffset - start < qint64(execute(SCI_GETLENGTH))) {
            gotoLine = int(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(gotoOffset - start)));
            gotoLineOffset = start + execute(SCI_POSITIONFROMLINE, gotoLine);
        }
    } else {
        const QVector<qint64> lengths = encodedLineLengths(code);
        offsets.resize(count);
        qint64 offset = start;
        for (int i = 0; i < count; ++i) {
            offsets[i] = offset;
            if (gotoOffset != -1 && gotoLine < 0 && offset + lengths[i] > gotoOffset) {
                gotoLine = i;
                gotoLineOffset = offset;
            }
            offset += lengths[i];
        }
    }
    startPageMargin(PageMargin::Addresses, start, nullptr, offsets);
    if (gotoLine >= 0 && gotoOffset >= start) {
        const int pos = positionInLine(gotoLine, gotoOffset - gotoLineOffset, code);
        execute(SCI_GOTOPOS, pos);
        // The scroll settles; the idle wrapping of the rest of the page waits for the loop.
        QCoreApplication::sendPostedEvents();
        execute(SCI_SETSEL, pos, pos);
    }
}

// Knows page boundaries only; -1 for an offset inside a page or for a boundary not numbered yet.
int ScintillaEditView::getLineNumBySuperFilePos(qint64 pos)
{
    const auto it = m_addrLineNumMap.constFind(pos);
    return it == m_addrLineNumMap.constEnd() ? -1 : int(it.value());
}

// Later pages show addresses again until the page at offset 0, or one next to a newly numbered
// page, is shown.
void ScintillaEditView::clearSuperBitLineCache()
{
    m_addrLineNumMap.clear();
}
