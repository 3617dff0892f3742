/*
 * Turns an edit's type into at most one startCompare signal.
 */
#include "compare/text/compareworker.h"

void CompareWorker::doCompareWork(int side, int type, bool inPaste)
{
    if (type == 1 || (type == 2 && !inPaste))
        emit startCompare(side);
}
