#include "app/inifile.h"

#include <QTextCodec>

namespace {

// The settings class hands the text of a value to its codec one UTF-16 unit
// at a time, so the stock UTF-8 codec meets each half of a surrogate pair on
// its own and writes neither. This codec holds a high half back until the
// unit right after it in the same string arrives, and writes the pair whole.
// Reading is plain UTF-8, which also reads files written before.
class IniTextCodec : public QTextCodec {
public:
    QByteArray name() const override { return "x-parivex-ini-utf-8"; }
    int mibEnum() const override { return -28001; }

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override
    {
        return utf8()->toUnicode(in, length, state);
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override
    {
        if (state || length <= 0)
            return utf8()->fromUnicode(in, length, state);
        // Keyed by where the low half must be, so halves of two strings never join.
        thread_local QChar held;
        thread_local const QChar* heldBefore = nullptr;
        QString text;
        if (heldBefore == in && in[0].isLowSurrogate())
            text.append(held);
        heldBefore = nullptr;
        text.append(in, length);
        const QChar last = text.at(text.size() - 1);
        if (last.isHighSurrogate()) {
            held = last;
            heldBefore = in + length;
            text.chop(1);
        }
        return text.toUtf8();
    }

private:
    static QTextCodec* utf8()
    {
        static QTextCodec* const codec = QTextCodec::codecForName("UTF-8");
        return codec;
    }
};

QTextCodec* iniTextCodec()
{
    // Codecs register themselves with the toolkit, which keeps them to the end.
    static QTextCodec* const codec = new IniTextCodec;
    return codec;
}

} // namespace

IniFile::IniFile(const QString& path, QObject* parent)
    : QSettings(path, QSettings::IniFormat, parent)
{
    setIniCodec(iniTextCodec());
}

QString IniFile::userPath(const QString& name)
{
    // The folder as the settings class resolves it, learnt from a name no file
    // has: an object on a store's own file would write that store's pending
    // changes at once, before a codec could be set on it.
    static const QString folder = [] {
        const QString probe = QStringLiteral("parivex-folder-probe");
        const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, probe, QString()).fileName();
        return path.left(path.size() - probe.size() - 4);
    }();
    return folder + name + QStringLiteral(".ini");
}
