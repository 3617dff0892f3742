#pragma once
// One entry of a listed folder tree: the directory compare keeps these by
// value in each side's list and map, the batch tools in their folder trees.
// The rows it points to belong to the tree widgets, declared here only.
#include <QString>

class QTreeWidgetItem;

// Kinds of entries, also the item types of their rows.
enum DirEntryKind : int {
    DIR_ENTRY_FILE = 1000,
    DIR_ENTRY_FOLDER = 1001,
    DIR_ENTRY_PLACEHOLDER = 1002, // stands for a file that only the other side has
};

struct fileAttriNode_ {
    QString relativePath;                 // "/"-separated below the listed folder; "." for the root
    int type = DIR_ENTRY_FILE;
    QTreeWidgetItem* parentItem = nullptr; // none for the root
    QTreeWidgetItem* selfItem = nullptr;
};
