/*
 * Frees a find-all's result list, each set before the list itself.
 */
#include "find/findrecords.h"

FindRecords::~FindRecords() = default;

void FindResultsFree::operator()(QVector<FindRecords*>* results) const
{
    qDeleteAll(*results);
    delete results;
}
