// Writing block-mode and quick-text documents when their tab closes (minimal
// until those modes land: neither mode can be opened yet, so there are no
// edits to write).
#include "mainwindow/mwvellox.h"

void MwVellox::saveBigFile(ScintillaEditView*, QString&)
{
}

void MwVellox::saveQuickBigFile(CoreEditView*, QString&)
{
}
