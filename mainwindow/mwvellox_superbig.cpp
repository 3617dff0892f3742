// Super-big documents: the paged read/write window of its own.
#include "mainwindow/mwvellox.h"

bool MwVellox::openSuperBigTextRwFile(QString)
{
    showMessage(tr("%1 is not available yet").arg(OpenAttrToString(SUPER_BIG_TEXT_READWRITE_MODE)), 0);
    return false;
}
