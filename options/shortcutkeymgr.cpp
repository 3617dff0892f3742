#include "options/shortcutkeymgr.h"

void ShortcutKeyMgr::initShortcutKeysMap()
{
}
