#pragma once
// Set and Clear Read-Only of a file. Clearing gives back exactly the write
// bits that setting took away in this run, and otherwise only the owner's:
// a file is never made writable for group and others that was not so before.
#include <QString>

class WritePermission {
public:
    // Takes every write bit away; false when the mode could not be changed.
    static bool remove(const QString& path);
    static bool restore(const QString& path);
};
