// Autosave of the open documents.
#include "mainwindow/mwvellox.h"

void MwVellox::slot_autoSaveFile(bool)
{
}

void MwVellox::loadRestoryFile(ScintillaEditView*)
{
}
