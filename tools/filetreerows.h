#pragma once
// The folder trees of the batch windows: each row of a file or folder has
// its entry in the window's list, in the order the runs take them.
#include "compare/dir/fileattrinode.h"

#include <QList>

// Deletes the selected rows, with every row beneath them, and their entries:
// the list never keeps an entry whose row is gone.
void removeRowsWithEntries(const QList<QTreeWidgetItem*>& selected, QList<fileAttriNode_>& entries);
