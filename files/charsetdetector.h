#pragma once
// One run of the uchardet charset detector over a sample, and the map from the
// charset names it reports to CODE_ID.
#include "files/encode.h"

#include <QByteArray>

typedef struct uchardet* uchardet_t;

class CharsetDetector {
public:
    CharsetDetector();
    ~CharsetDetector();
    CharsetDetector(const CharsetDetector&) = delete;
    CharsetDetector& operator=(const CharsetDetector&) = delete;

    // Feeds more of the sample; false when the detector fails.
    bool feed(const char* bytes, int length);
    // Ends the data fed so far and returns the charset name, empty when it has none.
    QByteArray charset();
    // The CODE_ID of a name the detector reports; -2 for any other or an empty name.
    static CODE_ID codeOfCharset(const QByteArray& name);
    // The code of an answer of this detector. A sample holding NUL bytes is not text
    // in any single-byte or multi-byte encoding the detector names (it calls UTF-16
    // without a mark "ASCII" or a Windows code page), so there only a UTF-16 answer counts.
    CODE_ID code(const QByteArray& charsetName) const;

private:
    uchardet_t m_detector;
    bool m_sawNul = false;
    bool m_fed = false;
    bool m_markedWide = false; // the data began with a UTF-16 mark
};
