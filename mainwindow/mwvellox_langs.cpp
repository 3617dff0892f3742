// Languages of documents: the extension registry, the Language menu and the language windows.
#include "mainwindow/mwvellox.h"

void MwVellox::on_dynamicLoadLangMenu()
{
}

void MwVellox::slot_langFormat()
{
}

void MwVellox::slot_defineLangs()
{
}

void MwVellox::slot_langFileSuffix()
{
}
