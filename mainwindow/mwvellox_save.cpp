// Saving documents: save, save as, copy-save-as and read-only; the swap file
// of a safe save and its recovery at the next open.
#include "mainwindow/mwvellox.h"

#include <QFileInfo>

QString getSwapFilePath(QString path)
{
    const QFileInfo info(path);
    return QString("%1/%2.swp").arg(info.absolutePath(), info.fileName());
}

// Until the recovery question exists the file itself is opened; the swap
// file stays for it.
bool MwVellox::askRecoverSwapFile(const QString&, const QString&)
{
    return false;
}

void MwVellox::slot_actionSaveFile_toggle(bool)
{
}

void MwVellox::slot_actionSaveAsFile_toggle(bool)
{
}

void MwVellox::on_copySaveAs()
{
}

void MwVellox::on_setFileReadOnly()
{
}

void MwVellox::on_clearFileReadOnly()
{
}
