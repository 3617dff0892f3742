#pragma once
// The operations of the universal file process: what each operation code
// does with the text the line engine hands over (one line, or a whole decoded
// chunk), written through the engine's write step.
#include "tools/linework.h"

class LineOperations {
public:
    // Changes text in place and writes what the operation keeps; always 0.
    static int dealOneLine(QString& text, int operation, CallBack_Para* state);

    // The extraction pattern of the chosen sources joined by "|": e-mail
    // addresses, identity numbers, qq numbers, links, phone numbers, then the
    // user's pattern when it is not empty.
    static QString extractionPattern(bool email, bool idNumber, bool qq, bool link, bool phone, const QString& user);

    // The key of a line for the duplicate set: the MD4 digest of its UTF-8
    // bytes without the line end, an empty line standing as a fixed text.
    static LineDigest duplicateKey(const QString& line);
};
