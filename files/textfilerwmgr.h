#pragma once
// Record of a super-big file open in its paged window: the file and the page
// in the buffer, cut at line ends.
#include "files/bigfilewriter.h"
#include "files/encode.h"

#include <QString>

class QFile;

struct TextFileRwMgr {
    // Closes and deletes the file and frees the page buffer.
    void destory();

    QString filePath;
    QFile* file = nullptr;          // opened read-only; a save writes elsewhere
    BigFileWriter::Stamp fileStamp; // of the file as it was opened
    qint64 fileOffset = 0;          // where the page in the buffer ends
    qint64 fileSize = 0;
    int contentRealSize = 0;        // bytes of the page
    int mdyContentSize = 0;         // set by the window for an edited page
    CODE_ID loadWithCode = CODE_DETECT;
    short lineEndType = 0;
    short lineEndCutKind = 0;       // kinds of findLineEndPosAlign
    short lineStartCutKind = 1;
    char* contentBuf = nullptr;     // the page, NUL-terminated, new[]
};
