/*
 * Releases file and buffer, nulling both pointers so a second call does nothing.
 */
#include "files/textfilerwmgr.h"

#include <QFile>

void TextFileRwMgr::destory()
{
    if (file) {
        file->close();
        delete file;
        file = nullptr;
    }
    delete[] contentBuf;
    contentBuf = nullptr;
}
