// Find and replace in folder trees, from the Dir Find tab. Not available yet:
// each button says so in the dialog's status bar.
#include "find/findwin_p.h"

void FindWin::slot_dirSelectDest()
{
    notAvailable(tr("Find in folders"));
}

void FindWin::slot_dirFindAll()
{
    notAvailable(tr("Find in folders"));
}

void FindWin::slot_dirReplaceAll()
{
    notAvailable(tr("Replace in folders"));
}
