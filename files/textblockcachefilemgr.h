/*
 * Ties a view and its file to the decoded blocks, which live as long as the record.
 */
#pragma once
// Record of a file held decoded in blocks of text.
#include "files/blockcacheindex.h"
#include "files/encode.h"

#include <QString>
#include <QVector>

class QWidget;

class TextBlockCacheFileMgr {
public:
    TextBlockCacheFileMgr() = default;
    // Not copyable: two records holding the same block pointers would each delete them.
    TextBlockCacheFileMgr(const TextBlockCacheFileMgr&) = delete;
    TextBlockCacheFileMgr& operator=(const TextBlockCacheFileMgr&) = delete;
    ~TextBlockCacheFileMgr();

    QWidget* view = nullptr;
    QString filePath;
    int curBlockIndex = 0;
    CODE_ID loadWithCode = CODE_DETECT;
    PX_LINE_FORM lineEndType = UNIX_LINE;
    QVector<BlockCacheIndex*> blocks;   // owned
    short isModify = 0;
};
