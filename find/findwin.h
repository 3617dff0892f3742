#pragma once
// Find window (minimal until the full window lands): the option that searches
// files with encoding errors as they are.
class FindWin {
public:
    static bool s_forceSearchErrCode;
};
