#pragma once
// The TSCII codec of the toolkit's registry, over the C library's converter.
//
// The toolkit's own TSCII codec maps glyph bytes to Unicode in visual order (a
// prefix vowel sign before its consonant) and cannot encode the pulli, so real
// Tamil text neither reads nor writes correctly with it. TSCII has no multi-byte
// sequences that a chunk end could cut, so every call converts its input whole.
#include <QTextCodec>

class IconvTextCodec : public QTextCodec {
public:
    // Registers the codec once; called at library load and before every lookup table is built.
    static void registerAll();

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override;
    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override;

private:
    IconvTextCodec() = default;
};
