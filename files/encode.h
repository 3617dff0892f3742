#pragma once
// Encoding identifiers, line-end forms, and the conversions every reader and
// writer of text goes through.
#include <QByteArray>
#include <QString>
#include <atomic>

class QTextCodec;

// Identifier of a text encoding; stored in documents, settings and lists.
enum CODE_ID : int {
    CODE_NONE = -3,         // no text encoding (hex view)
    CODE_DETECT = -2,       // not yet determined: detect
    CODE_UNKNOWN = -1,
    UTF8_NOBOM = 0,
    UTF8_BOM = 1,
    UNICODE_LE = 2,
    UNICODE_BE = 3,
    GBK = 4,                // read and written as GB18030, its superset
    EUC_JP = 5,
    SHIFT_JIS = 6,
    EUC_KR = 7,
    KOI8_R = 8,
    TSCII = 9,
    TIS_620 = 10,
    BIG5 = 11,              // Big5-HKSCS
    UNICODE_LE_NOBOM = 12,  // a detection result only: UTF-16LE without a mark
    WINDOWS_1250 = 13,
    IBM_866 = 14,
};

// Line ends of a document.
enum PX_LINE_FORM : int {
    UNIX_LINE = 1,  // LF
    DOS_LINE = 2,   // CR LF
    MAC_LINE = 3,   // CR
};

class Encode {
public:
    static CODE_ID getCodeByName(const QString& name);
    static QString getCodeNameById(CODE_ID code);
    static QString getCodeCommentNameById(CODE_ID code);
    static QByteArray getQtCodecNameById(CODE_ID code);
    static QString getLineEndById(PX_LINE_FORM form);
    // The line-end form of a whole decoded text: that of its first line feed after
    // the first character; without one, CR when the text holds a carriage return, else LF.
    static PX_LINE_FORM getLineEndFormByText(const QString& text);
    static QByteArray getEncodeStartFlagByte(CODE_ID code);

    // Byte-order mark, else trial decoding of the whole buffer; skip receives the mark's length.
    static CODE_ID DetectEncode(const unsigned char* bytes, int length, int& skip);
    // s_firstCheckCode or s_secondCheckCode, whichever decodes the whole buffer cleanly
    // first (a character cut by its end is invalid); -1 when neither does.
    static CODE_ID CheckUnicodeWithoutBOM(const unsigned char* bytes, int length);
    static CODE_ID CheckUnicodeWithoutBOM(const unsigned char* bytes, int length, QString& text);

    // Decodes with a fresh converter state: a U+FEFF at the very start is a character of
    // the text (callers skip a byte-order mark themselves), and a character cut by the
    // end of the bytes (a sample's end) is left out
    // without counting. True when nothing was invalid; otherwise the count goes to
    // `invalid` when given. A negative length, or an encoding without a codec, gives
    // false and leaves text and count untouched.
    static bool tranStrToUNICODE(CODE_ID code, const char* bytes, int length, QString& text, int* invalid = nullptr);
    // The same for bytes that run to the end of their file: a character cut by that
    // end counts as one invalid character and shows as U+FFFD instead of vanishing.
    static bool tranWholeStrToUNICODE(CODE_ID code, const char* bytes, int length, QString& text, int* invalid = nullptr);
    static bool tranGbkToUNICODE(const char* bytes, int length, QString& text);
    static bool tranUtf8ToUNICODE(const char* bytes, int length, QString& text);

    // Encodes text with the writing codec of `code`, preceded by the code's byte-order
    // mark when `withMark` is set (and never otherwise, UTF-16 included). False when
    // the bytes do not read back as the text: a character the encoding cannot hold
    // was replaced, dropped or written as another one; the codec's count of them (at
    // least 1) goes to `lossy` when given. Savers check the result before writing.
    static bool tranUNICODEToStr(CODE_ID code, const QString& text, QByteArray& bytes, bool withMark, int* lossy = nullptr);

    static bool CheckTextIsAllAscii(const unsigned char* bytes, int length);

    // The encoding whose code units, line feeds and mark rules hold for bytes in
    // code: UTF-16LE without a mark (12) is cut, read and written as UTF-16LE.
    // The mark itself stays the caller's choice: 12 has none.
    static CODE_ID unitCode(CODE_ID code);

    // Written only by the GUI thread (start-up and the options), read by any thread.
    static std::atomic<CODE_ID> s_firstCheckCode;
    static std::atomic<CODE_ID> s_secondCheckCode;
    // Encoding of opened files whose detection finds nothing, and the fall-back
    // of detections with few invalid characters; the main window's
    // MwVellox::s_open_file_def_code.
    static std::atomic<CODE_ID> s_openFileDefCode;
};

// The codec with which text in `code` is written; never null.
QTextCodec* getTextCodeByCode(CODE_ID code);
