#include "find/findwin.h"

bool FindWin::s_forceSearchErrCode = false;
