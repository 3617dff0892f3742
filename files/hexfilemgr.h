#pragma once
// Record of a binary file open in a hex view: the file and the page shown.
#include <QString>

class QFile;

struct HexFileMgr {
    QString filePath;
    QFile* file;             // read-only, owned
    qint64 fileOffset;       // file position after the last read: the page ends here
    qint64 fileSize;
    short reserved;          // 64 at creation
    char* contentBuf;        // the page, new[], owned
    int contentRealSize;     // valid bytes in contentBuf
    bool onetimeRead;        // the buffer holds the whole file
};
