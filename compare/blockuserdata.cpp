/*
 * Sets a row's status when created, its margin data later.
 */
#include "compare/blockuserdata.h"

BlockUserData::BlockUserData(int status)
    : m_status(status)
{
}

void BlockUserData::setParam(int marginKind, int blockLines)
{
    m_marginKind = marginKind;
    m_blockLines = blockLines;
}
