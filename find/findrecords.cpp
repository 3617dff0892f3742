#include "find/findrecords.h"

FindRecords::~FindRecords() = default;
