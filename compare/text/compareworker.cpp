#include "compare/text/compareworker.h"

void CompareWorker::doCompareWork(int, ModifyRecords_*)
{
}
