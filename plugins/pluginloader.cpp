/*
 * Turns library files into identified plug-in records. Each library passes through identify, which
 * gets its entry point from resolvePluginEntry, and that applies the folder and file checks before
 * every load. loadProc does this for a whole folder and reports through callbacks, while
 * loadApplication does it for one path. One bad library is skipped without ending the scan.
 */
#include "plugins/pluginloader.h"

#include "plugins/pluginfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <algorithm>

namespace {

// Only the lowest bit of the byte the identify entry returns counts, so it
// is read as a byte rather than trusted to be a well-formed bool.
using IdentifyEntry = unsigned char (*)(vlx_proc_data*);

enum class Identified { Plugin, NotPlugin, Threw };

Identified identify(const QString& path, vlx_proc_data& record)
{
    QString reason;
    auto entry = reinterpret_cast<IdentifyEntry>(resolvePluginEntry(path, "VLX_PROC_IDENTIFY", &reason));
    if (!entry) {
        qWarning("Plug-in %s skipped: %s", qUtf8Printable(path), qUtf8Printable(reason));
        return Identified::NotPlugin;
    }
    try {
        // A returned 3 counts as yes and 2 as no, since only bit 0 is tested.
        if (!(entry(&record) & 1))
            return Identified::NotPlugin;
    } catch (...) {
        qWarning("Plug-in %s skipped: its VLX_PROC_IDENTIFY threw", qUtf8Printable(path));
        return Identified::Threw;
    }
    // Set after the entry has run, so whatever the plug-in wrote there is replaced.
    record.libPath = path;
    return Identified::Plugin;
}

} // namespace

QFunctionPointer resolvePluginEntry(const QString& path, const char* symbol, QString* reason)
{
    QString why;
    // These checks must come before load(), which already runs the library's static initialisers.
    // On failure reason is written without a null test, so callers must pass one.
    if (!isTrustedPluginFolder(QFileInfo(path).absolutePath(), &why)
        || !isTrustedPluginFile(path, &why)) {
        *reason = QStringLiteral("not loaded, ") + why;
        return nullptr;
    }
    // The loader object goes; the library stays loaded.
    QLibrary library(path);
    if (!library.load()) {
        *reason = library.errorString();
        return nullptr;
    }
    QFunctionPointer entry = library.resolve(symbol);
    if (!entry)
        *reason = QStringLiteral("no entry point %1").arg(QLatin1String(symbol));
    return entry;
}

int loadProc(const QString& folder, const PluginFoundCallback& found, QMenu* menu, const PluginFailedCallback& failed)
{
    const QFileInfo info(folder);
    // exists() follows links and is false for a dangling one; the second test lets that case reach
    // the check below and be reported.
    if (!info.exists() && !info.isSymLink())
        return 0;
    const QString absolute = info.absoluteFilePath();
    QString reason;
    if (!isTrustedPluginFolder(absolute, &reason)) {
        qWarning("Plug-in folder %s not used: %s", qUtf8Printable(absolute), qUtf8Printable(reason));
        return 0;
    }

    // Links to files are listed too; they are refused later, when identify resolves the entry.
    QStringList names =
        QDir(absolute).entryList({QStringLiteral("lib*.so")}, QDir::Files | QDir::Readable, QDir::NoSort);
    // Plain character-code order, capitals first.
    std::sort(names.begin(), names.end());
    int count = 0;
    for (const QString& name : names) {
        const QString path = absolute + QDir::separator() + name;
        // A fresh record for each library keeps one plug-in's fields out of the next. It dies with
        // the iteration, so found must copy what it wants to keep.
        vlx_proc_data record;
        switch (identify(path, record)) {
        case Identified::Plugin:
            found(record, menu);
            ++count;
            break;
        case Identified::Threw:
            // The callback is empty by default, and calling an empty std::function throws.
            if (failed)
                failed(path);
            break;
        case Identified::NotPlugin:
            break;
        }
    }
    return count;
}

bool loadApplication(const QString& path, vlx_proc_data& record)
{
    // On false the record may still hold fields the entry filled before it declined or threw.
    return identify(path, record) == Identified::Plugin;
}
