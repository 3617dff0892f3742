// Find commands.
#include "mainwindow/mwvellox.h"

void MwVellox::slot_find()
{
}

void MwVellox::slot_findNext()
{
}

void MwVellox::slot_findPrev()
{
}

void MwVellox::slot_findInDir()
{
}

void MwVellox::findInDir(QString)
{
}

void MwVellox::slot_replace()
{
}

void MwVellox::slot_markHighlight()
{
}
