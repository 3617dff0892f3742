// Saving documents: save, save as, copy-save-as and read-only.
#include "mainwindow/mwvellox.h"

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
