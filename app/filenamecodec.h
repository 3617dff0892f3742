#pragma once
// File names are strings of bytes, most but not all of them UTF-8. This codec
// becomes the toolkit's locale codec when the application starts, so that
// every name a QDir lists comes back to its own bytes when a QFile, QFileInfo
// or QFile::encodeName takes it again: valid UTF-8 reads as usual, and every
// other byte 0x80..0xFF reads as a character of its own, U+EF80..U+EFFF of
// the private use area, which is written back as that byte. A name that holds
// such a character as valid UTF-8 reads it as three bytes, so that no two
// names ever read alike. Qt Core only.
#include <QString>
#include <QTextCodec>

class FileNameCodec : public QTextCodec {
public:
    // Makes the codec the locale's, where the system's names are UTF-8 (or
    // plain ASCII, as in the C locale); other locales keep their codec.
    // Called once the application object exists, before any name is read.
    static void install();

    // The name as lists and messages show it: each byte that is not UTF-8 as
    // "\xHH", so that names differing only in such bytes can be told apart.
    static QString shown(const QString& name);

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override;
    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override;
};
