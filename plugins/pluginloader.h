#pragma once
// Finding and identifying plug-in libraries. Libraries are never unloaded:
// once loaded, a library stays mapped until the process ends, and loading
// its path again gives the same mapping.
#include "plugins/vlxplugininterface.h"

#include <QString>
#include <QtGlobal>
#include <functional>

using PluginFoundCallback = std::function<void(vlx_proc_data& record, QMenu* menu)>;
// A library whose identify entry threw.
using PluginFailedCallback = std::function<void(const QString& path)>;

// Identifies every "lib*.so" (any letter case) of the folder in name order and
// hands each plug-in's record, with the menu, to found. Returns the number
// identified. An absent folder gives 0 silently; a folder or file that may
// not be loaded, and a library that does not load or identify, is named on
// the error output with the reason and skipped.
int loadProc(const QString& folder, const PluginFoundCallback& found, QMenu* menu,
             const PluginFailedCallback& failed = {});

// Identifies one library into record; true, with libPath set, for a plug-in.
bool loadApplication(const QString& path, vlx_proc_data& record);

// An entry point of a library that may be loaded; null with the reason
// (a refusal or the loader's) otherwise.
QFunctionPointer resolvePluginEntry(const QString& path, const char* symbol, QString* reason);
