#pragma once
// The find window of a super-big window and its result dock. They are find/
// windows, a floor above this one, so find/ makes them (SuperBigFindWin)
// through the maker that the main window installs; without a maker a
// super-big window has no find.
class SuperBigTextEdit;

class SuperBigFinder {
public:
    using Maker = SuperBigFinder* (*)(SuperBigTextEdit* window);
    static void setMaker(Maker maker);
    // Null while no maker is installed.
    static SuperBigFinder* make(SuperBigTextEdit* window);

    virtual ~SuperBigFinder() = default;
    // Shows the find window over the page's editor, placed beside the window
    // the first time.
    virtual void showFind() = 0;
    // The find window's line-number scan of the file; true when it ran through.
    virtual bool scanLineNumbers() = 0;
};
