// Compiled into every test: no test scans the plugin folder beside the
// build's program. Until a test chooses its own, the plugin folder is an
// absent one in the test's temporary folder, set before any window is built.
#include "plugins/pluginfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

void pointPluginFolderAway()
{
    setPluginFolderPath(QDir::tempPath() + QStringLiteral("/no-plugin-folder"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(pointPluginFolderAway)
