/*
 * Remembers each folder by its canonical path, which is empty for one that does not exist.
 */
#include "tools/folderwalk.h"

#include <QFileInfo>

bool FolderVisits::enter(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || m_entered.contains(canonical))
        return false;
    m_entered.insert(canonical);
    return true;
}
