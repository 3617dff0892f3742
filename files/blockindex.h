#pragma once
// One block of a big file shown in blocks: where it lies in the file and which
// lines it holds, and the edited text the block display keeps for it.
#include <QtGlobal>

struct BlockIndex {
    qint64 fileOffset = 0;
    quint32 fileSize = 0;        // bytes of the block in the file
    quint32 lineNumStart = 0;    // lines before the block
    quint32 lineNum = 0;         // line ends in the block
    quint32 editedLength = 0;    // bytes of editedText, meaningful while isEdited
    short isEdited = 0;
    short isPending = 0;         // the view's text changed since it was last kept
    char* editedText = nullptr;  // NUL-terminated UTF-8, new[]; freed by the record
};
