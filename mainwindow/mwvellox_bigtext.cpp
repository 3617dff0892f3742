// Block-mode documents (minimal until block mode lands): opening a big file
// in blocks, showing one block of it in its page view's editor.
#include "mainwindow/mwvellox.h"

#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"

bool MwVellox::openBigTextRwFile(QString, bool)
{
    showMessage(tr("%1 is not available yet").arg(OpenAttrToString(BIG_TEXT_READWRITE_MODE)), 0);
    return false;
}

bool MwVellox::showBigTextFile(ScintillaEditView* editor, BigTextEditFileMgr* record, int block, bool force, bool quiet)
{
    // The indexing thread holds the lock: the next turn tries again.
    if (!record->rwLock->tryLockForRead())
        return false;
    record->rwLock->unlock();

    QString text;
    quint32 firstLine = 0;
    {
        BlockReadLocker locker(record->rwLock);
        if (block < 0 || block >= record->blocks.size())
            return false;
        if (!force && block == record->curBlockIndex)
            return true;
        const BlockIndex& index = record->blocks.at(block);
        firstLine = index.lineNumStart;
        if (index.isEdited) {
            text = QsciScintillaExt::utf8ToText(index.editedText, static_cast<int>(index.editedLength));
        } else {
            const CODE_ID code = record->loadWithCode == CODE_DETECT ? UTF8_NOBOM : record->loadWithCode;
            Encode::tranStrToUNICODE(code, reinterpret_cast<const char*>(record->fileMapAddr + index.fileOffset),
                                     static_cast<int>(index.fileSize), text);
        }
    }
    editor->setText(text);
    record->curBlockIndex = block;
    if (!quiet) {
        editor->showBigTextRoLineNum(record, block);
        editor->setBigTextBlockStartLine(firstLine);
    }
    return true;
}
