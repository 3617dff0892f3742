/*
 * Separates the operation codes that rewrite the listed file from the rest, folds digests into
 * hash keys, and defines Work_Para's constructor and destructor where TextOutput, held by
 * unique_ptr, is a complete type.
 */
#include "tools/linework.h"

#include "tools/textoutput.h"

bool rewritesListedFile(int operation)
{
    return (operation >= LINE_DEL_RANGE && operation <= LINE_TEXT) || operation == LINE_DEL_FRONT_BACK
           || operation == LINE_ADD_FILE || operation == LINE_ADD_LINE;
}

uint qHash(const LineDigest& digest, uint seed)
{
    return uint(digest.first ^ (digest.first >> 32)) ^ seed;
}

Work_Para::Work_Para() = default;
Work_Para::~Work_Para() = default;
