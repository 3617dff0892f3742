#pragma once
// Where a buffer read from a text file may be cut so that the next read goes
// on at a character and, where there is one, a line boundary. Buffers begin at
// a cut, so in UTF-16 a unit starts at every even offset.
#include "files/encode.h"

// The number of bytes at the end of buffer that belong to the next chunk: the
// bytes after its last line feed, else after a place where no character is
// split; -1 when there is none. UTF-16 (and 12, UTF-16LE without a mark)
// counts only whole units at even offsets: 0A 00 little-endian, 00 0A
// big-endian. Without a line feed UTF-8 is cut before its last character
// beyond ASCII, GBK after its last byte below 0x40 that ends a character
// (never inside a GB18030 four-byte sequence), and other encodings after
// their last space.
int findLastLfPos(const char* buffer, int length, CODE_ID encoding);
