#pragma once
// Byte-level helpers of the big-file views: where a block or page of a file may
// end so that it holds whole lines (or at least whole characters), and how many
// line ends a span of bytes holds. Both run on any thread.
#include "files/encode.h"

// Bytes of a super-big page; every page but the first is read with the 1024
// bytes before it, where its start is cut.
constexpr int kSuperBigPageSize = 1024000;
constexpr int kCutWindow = 1024;

// Number of bytes to cut off the end of bytes[0, length) so that the kept part
// ends after a line end found in its last 1024 bytes, else at a character
// boundary or after a space; kind receives how the cut was found:
// 1 line end, 2 UTF-8 boundary, 3 GBK boundary, 0 space (or GBK byte below 0x40),
// 5 nothing suitable. UTF-16 buffers must start on a code unit; their candidates
// count only as whole units. -1 means the kept part is one byte longer than the
// buffer (a UTF-16LE line feed whose high byte lies beyond it).
int findLineEndPosAlign(const char* bytes, int length, short& kind, CODE_ID code);

// Line ends in the bytes: CR LF counts once, a lone CR or LF once each; a last
// line without line end does not count. UTF-16 bytes must start on a code unit.
int getLineNumInBuf(const char* bytes, int length, CODE_ID code);

// Bytes of the head of a file that the encoding detection is given: the whole
// file up to 64 KiB, else 64 KiB or one less, so that the UTF-16 guess, which
// looks at the parity, sees that of the file (an even number beyond 2^31 - 2).
int detectionLength(qint64 size);

// Offset, in bytes read from address, where the super-big page that follows the
// address starts: the line-aligned cut inside the bytes up to the next multiple
// of the page size, or up to the end of the length bytes when that comes first.
int findLineStartPosAglin(long long address, const char* bytes, int length, short& kind, CODE_ID code);
