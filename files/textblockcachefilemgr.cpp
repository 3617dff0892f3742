/*
 * Deletes the blocks together with the record that owns them.
 */
#include "files/textblockcachefilemgr.h"

TextBlockCacheFileMgr::~TextBlockCacheFileMgr()
{
    qDeleteAll(blocks);
}
