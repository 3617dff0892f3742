// Hex documents: binary files shown in pages of the hex editor.
#include "mainwindow/mwvellox.h"

bool MwVellox::openHexFile(QString)
{
    showMessage(tr("%1 is not available yet").arg(OpenAttrToString(HEX_READONLY_MODE)), 0);
    return false;
}
