#pragma once
// Text of one block or page of a big file and back. Only the piece at the
// start of the file can hold the byte-order mark; it is never part of the
// text, and a save writes back exactly the mark the file had (or none).
#include "files/encode.h"

#include <QByteArray>
#include <QString>

// Length of the byte-order mark of code's family (UTF-8, UTF-16LE, UTF-16BE)
// with which bytes begin; 0 when they begin with none.
int fileMarkLength(CODE_ID code, const char* bytes, qint64 length);

// Decodes a piece of the file; fileStart says it begins the file, whose mark
// is then left out. True when every byte decoded cleanly.
bool decodeBigPiece(CODE_ID code, const char* bytes, int length, bool fileStart, QString& text);

// A piece of a UTF-8 file that is valid UTF-8, without the mark at the
// file's start, as bytes over the caller's (no copy): the editor takes them
// as they are. False for other encodings and for invalid bytes, which
// decodeBigPiece replaces.
bool utf8BigPiece(CODE_ID code, const char* bytes, int length, bool fileStart, QByteArray& utf8);

// Encodes a piece without any mark. False when characters cannot be written
// in code; their number goes to lost.
bool encodeBigPiece(CODE_ID code, const QString& text, QByteArray& bytes, int& lost);
