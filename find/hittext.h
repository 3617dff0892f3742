#pragma once
// The shown text of a find-all hit: the whole line, or the part of a long
// line around the hit, cut at character boundaries; and the same for a hit
// in the decoded text of a quick-text block. Qt Core only.
#include "find/findrecords.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Part mode: the bytes [start, end) of the document to read around a match,
// with window bytes of context on each side (four more after it), inside its
// line; cut when the line goes on after end.
struct HitTextRange {
    long start;
    long end;
    bool cut;
};
HitTextRange hitTextRange(long lineStart, long lineLength, long matchStart, long matchEnd, long window);

// The shown text of part mode from the bytes of the range: *skip receives the
// number of leading continuation bytes left out. A text that does not end its
// line is marked with " ..." (a cut one first loses its last two characters).
QString hitPartText(const QByteArray& bytes, bool cut, int* skip);

// Whole-line mode: the line (read with its line end) decoded up to its first
// NUL byte, without its line end.
QString hitLineText(const QByteArray& line);

// Fills lineStartPos, lineContents and lineCut of a hit whose line, match
// start and end are set, its line being [lineStart, lineStart + lineLength)
// with its line end: the whole line when wholeLine and window is -1, else
// the part around the hit with window bytes each side (partLength for -1).
// bytes(start, end) reads the document's UTF-8 bytes.
void fillHitLine(FindRecord& record, long lineStart, long lineLength, int window, bool wholeLine, int partLength,
                 const std::function<QByteArray(long, long)>& bytes);

// A quick-text hit [start, end) in a block's text: its line, at most 100
// characters each way, line ends shown as spaces; the whole line when asked
// and short enough (200 characters, 500 for a hit running into next), else
// partLength characters each side of the hit's start, "..." when cut.
// lineStart is where the shown text begins in the block's text.
struct QuickShownText {
    QString text;
    int lineStart = 0;
};
QuickShownText quickHitText(const QString& block, int start, int end, const QString* next, bool wholeLine,
                            int partLength);
