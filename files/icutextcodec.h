#pragma once
// A toolkit text codec over an ICU converter that counts what it cannot convert.
//
// The toolkit's own ICU-backed codecs never count invalid input when decoding and
// silently drop an incomplete character at the end of the input, so a clean decoding
// could not be told from a garbled one. Instances of this class are registered with
// the toolkit's codec registry under the names it resolves those encodings to, before
// any lookup, so that every lookup by name returns them.
//
// Some of ICU's IBM tables (IBM866, Shift_JIS) give the controls 0x1A, 0x1C
// and 0x7F each other's code points, after a convention of old PC software;
// iconv and every other converter keep ASCII controls as they are. The codec
// learns such a swap from its converter and undoes it both ways.
#include <QTextCodec>

#include <array>

typedef struct UConverter UConverter;

class IcuTextCodec : public QTextCodec {
public:
    // Registers one codec per ICU-backed encoding the program names; safe to call
    // repeatedly and from any thread (the work is done once, at library load).
    static void registerAll();

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override;
    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override;

private:
    IcuTextCodec(int slot, const char* name, int mib, UConverter* probe);

    int m_slot;          // index of this codec's converter in the per-thread cache
    QByteArray m_name;   // ICU converter name, also the registered name
    int m_mib;
    // Indexed by what the converter gives for an ASCII control, the control
    // it should have given; identity where it keeps them.
    std::array<char16_t, 0x80> m_unitOfControl;
    std::array<char, 0x80> m_byteOfControl;
    bool m_swapsControls = false;
};
