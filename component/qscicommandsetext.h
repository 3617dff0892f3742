#pragma once
// What the component adds beside the stock command set of an editing widget:
// the user's keys of its editing commands, stored in "vellox/scishortcut" and
// given to every editing widget the component builds. Stock QsciCommandSet
// provides find(), and QsciCommand description() and setKey().
class QsciCommandSet;

class QsciCommandSetExt
{
public:
    // Stores the primary key of every command of the set; false when the store
    // could not be written.
    static bool saveUserDefQsciShutkey(QsciCommandSet* commands);
    // Gives the set the stored keys (nothing when the store is empty).
    static void restoreUserDefQsciShutkey(QsciCommandSet* commands);
};
