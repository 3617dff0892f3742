#include "files/charsetdetector.h"

#include <cstring>
#include <uchardet/uchardet.h>

CharsetDetector::CharsetDetector()
    : m_detector(uchardet_new())
{
}

CharsetDetector::~CharsetDetector()
{
    uchardet_delete(m_detector);
}

bool CharsetDetector::feed(const char* bytes, int length)
{
    if (length <= 0)
        return true;
    if (!m_fed)
        m_markedWide = length >= 2
            && ((uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) || (uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF));
    m_fed = true;
    if (!m_sawNul && memchr(bytes, 0, size_t(length)))
        m_sawNul = true;
    // With a NUL byte only a UTF-16 answer would count, and the library names
    // UTF-16 only from a mark at the start of its data: the rest of its run,
    // most of the time of a detection over a wide sample, could not change the answer.
    if (m_sawNul && !m_markedWide)
        return true;
    return uchardet_handle_data(m_detector, bytes, size_t(length)) == 0;
}

QByteArray CharsetDetector::charset()
{
    uchardet_data_end(m_detector);
    return QByteArray(uchardet_get_charset(m_detector));
}

CODE_ID CharsetDetector::codeOfCharset(const QByteArray& name)
{
    struct Entry {
        const char* name;
        CODE_ID code;
    };
    // Tested in this order. uchardet names EUC-KR text "UHC" (its superset, which is
    // also the codec that reads 7).
    static const Entry kExact[] = {
        {"UTF-8", UTF8_NOBOM}, {"ASCII", UTF8_NOBOM}, {"GB18030", GBK}, {"HZ-GB-2312", GBK},
        {"BIG5", BIG5}, {"UTF-16BE", UNICODE_BE}, {"UTF-16LE", UNICODE_LE},
    };
    static const Entry kAfterWindows[] = {
        {"SHIFT_JIS", SHIFT_JIS}, {"IBM865", IBM_866}, {"IBM866", IBM_866}, {"KOI8-R", KOI8_R},
        {"EUC-KR", EUC_KR}, {"UHC", EUC_KR}, {"EUC-JP", EUC_JP}, {"TIS-620", TIS_620},
    };
    if (name.isEmpty())
        return CODE_DETECT;
    for (const Entry& e : kExact)
        if (qstricmp(name.constData(), e.name) == 0)
            return e.code;
    if (qstrnicmp(name.constData(), "WINDOWS-125", 11) == 0)
        return WINDOWS_1250;
    for (const Entry& e : kAfterWindows)
        if (qstricmp(name.constData(), e.name) == 0)
            return e.code;
    return CODE_DETECT;
}

CODE_ID CharsetDetector::code(const QByteArray& charsetName) const
{
    const CODE_ID c = codeOfCharset(charsetName);
    if (m_sawNul && c != UNICODE_LE && c != UNICODE_BE)
        return CODE_DETECT;
    return c;
}
