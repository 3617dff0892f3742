#pragma once
// The shown text of a find-all hit: the whole line, or the part of a long
// line around the hit, cut at character boundaries. Qt Core only.
#include <QByteArray>
#include <QString>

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
