#pragma once
// One block of a file held decoded in blocks of text.
#include <QString>

struct BlockCacheIndex {
    int lineNumStart = 0;
    int lineNum = 0;
    QString text;
    short isModify = 0;
};
