#include "files/bigpagecodec.h"

#include <cstring>

namespace {

// UTF-16LE read without a mark is still UTF-16LE.
CODE_ID pieceCode(CODE_ID code)
{
    if (code == UNICODE_LE_NOBOM)
        return UNICODE_LE;
    return code == CODE_DETECT ? UTF8_NOBOM : code;
}

} // namespace

int fileMarkLength(CODE_ID code, const char* bytes, qint64 length)
{
    QByteArray mark;
    switch (pieceCode(code)) {
    case UTF8_NOBOM:
    case UTF8_BOM:
        mark = Encode::getEncodeStartFlagByte(UTF8_BOM);
        break;
    case UNICODE_LE:
    case UNICODE_BE:
        mark = Encode::getEncodeStartFlagByte(pieceCode(code));
        break;
    default:
        return 0;
    }
    if (length < mark.size() || memcmp(bytes, mark.constData(), size_t(mark.size())) != 0)
        return 0;
    return mark.size();
}

bool decodeBigPiece(CODE_ID code, const char* bytes, int length, bool fileStart, QString& text)
{
    const CODE_ID c = pieceCode(code);
    const int skip = fileStart ? fileMarkLength(c, bytes, length) : 0;
    // The mark is skipped here, so a U+FEFF that follows is text.
    return Encode::tranWholeStrToUNICODE(c, bytes + skip, length - skip, text);
}

bool encodeBigPiece(CODE_ID code, const QString& text, QByteArray& bytes, int& lost)
{
    lost = 0;
    return Encode::tranUNICODEToStr(pieceCode(code), text, bytes, false, &lost);
}
