#pragma once
// Bytes typed as hexadecimal text: "4A 0D 00", two digits a byte, single
// spaces between. Typed text is normalised before use (line breaks become
// spaces, each pair of spaces one space) and then checked.
#include "files/encode.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Results of checkWhatFindFormat.
enum HexFindFormat {
    HEX_FORMAT_OK = 0,
    HEX_FORMAT_SHORT = -1,
    HEX_FORMAT_ERROR = -2,
    HEX_FORMAT_TOO_LONG = -3, // more than 128 bytes
};

// A search pattern: normalises text in place (also upper-cased) and classifies it.
int checkWhatFindFormat(QString& text);

// The first fault of an edited byte text.
struct HexTextFault_ {
    enum Kind { NoFault, BadPart, BadChar } kind = NoFault;
    QString part;   // BadPart: a part between spaces that is not two characters
    QString before; // BadChar: the text before the faulty character
    QChar ch;       // BadChar: the character as typed
};

// An edited byte text: normalises text in place (tabs removed, case kept) and
// returns its first fault. An empty text has none.
HexTextFault_ checkHexStrText(QString& text);

// One byte per token that reads as a hexadecimal number (its low 8 bits);
// other tokens are skipped.
QByteArray hexTokensToBytes(const QStringList& tokens);
// The bytes of a normalised byte text; none for an empty text.
QByteArray hexTextToBytes(const QString& text);
// Lower-case pairs separated by single spaces.
QString bytesToHexText(const QByteArray& bytes);

// Text in the writing codec of code (UTF-8 for 1, GB18030 for 4), without a byte-order mark.
QByteArray textToBytes(const QString& text, CODE_ID code);
// Bytes as GB18030, all of them, or as UTF-8 up to the first zero byte.
QString bytesToText(const QByteArray& bytes, bool gb18030);
