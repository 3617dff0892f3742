/*
 * Reads the file once, tests its raw bytes, then has the settings class parse a temporary copy of
 * those same bytes, so both tests judge the same content. The first test to fail hands its reason
 * to fail and ends the check.
 */
#include "options/settingsfilecheck.h"

#include "app/inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QTextCodec>

#include <algorithm>

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Empty input passes both tests, so an empty file counts as text.
bool isText(const QByteArray& bytes)
{
    const bool controls = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
    });
    if (controls)
        return false;
    // The state counts bad sequences and keeps a character cut off at the end: a lone 0xC3 as last
    // byte leaves remainingChars at 1.
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

bool isSettingsFile(const QString& path, const QString& numberKey, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll also returns what it got before a failure, so only the error state tells a short
    // read from a whole file.
    if (file.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (!isText(bytes))
        return fail(error, QCoreApplication::translate("SettingsFileCheck",
                                                       "%1 is not a settings file: it holds bytes that are not text")
                               .arg(path));
    // Read through a copy: the settings class may keep an earlier parse of the path.
    QTemporaryFile copy;
    // Without the flush the parser, which opens the copy by name, could miss bytes still buffered
    // here.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return fail(error, QStringLiteral("%1: %2").arg(copy.fileName(), copy.errorString()));
    IniFile parsed(copy.fileName());
    if (parsed.status() != QSettings::NoError)
        return fail(error, QCoreApplication::translate("SettingsFileCheck",
                                                       "%1 is not a settings file: a line of it cannot be read")
                               .arg(path));
    // With a key, toInt decides: 12 is readable, abc or a missing entry is not.
    bool readable = numberKey.isEmpty();
    if (!readable)
        parsed.value(numberKey).toInt(&readable);
    if (!readable)
        return fail(error, QCoreApplication::translate("SettingsFileCheck", "%1 holds no readable \"%2\"")
                               .arg(path, numberKey));
    return true;
}
