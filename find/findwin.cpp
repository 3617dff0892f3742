#include "find/findwin.h"

#include "editor/scintillaeditview.h"
#include "files/filemanager.h"
#include "find/findrecords.h"
#include "mainwindow/mwvellox.h"

#include <QVariant>

std::atomic<bool>& FindWin::s_forceSearchErrCode = FileManager::s_forceSearchErrCode;

FindWin::FindWin(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}

void FindWin::markAllWord(QString& word, QWidget* view, bool)
{
    auto* edit = qobject_cast<ScintillaEditView*>(view);
    if (!edit || word.isEmpty())
        return;
    using Sci = QsciScintillaBase;
    const int mode = ScintillaEditView::wordHighlightMode();
    unsigned long flags = 0x48000000;
    if (mode & 1)
        flags |= Sci::SCFIND_WHOLEWORD;
    if (!(mode & 2))
        flags |= Sci::SCFIND_MATCHCASE;

    auto* record = new FindRecords;
    record->filePath = getFilePathProperty(edit);
    record->findText = word;
    record->markIndicator = MwVellox::s_curMarkColorId;
    record->editView = edit;

    const auto caret = edit->execute(Sci::SCI_GETCURRENTPOS);
    const auto firstLine = edit->execute(Sci::SCI_GETFIRSTVISIBLELINE);
    const auto xOffset = edit->execute(Sci::SCI_GETXOFFSET);
    edit->execute(Sci::SCI_SETSEARCHFLAGS, flags);

    QByteArray bytes = word.toUtf8();
    const auto length = static_cast<unsigned long>(edit->execute(Sci::SCI_GETLENGTH));
    unsigned long from = 0;
    for (;;) {
        const long start = edit->searchInTarget(bytes, from, length);
        if (start < 0)
            break;
        const auto end = static_cast<unsigned long>(edit->execute(Sci::SCI_GETTARGETEND));
        if (end > length)
            break;
        FindRecord hit;
        hit.lineNum = static_cast<int>(edit->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
        hit.matchStart = static_cast<int>(start);
        hit.matchEnd = static_cast<int>(end);
        record->records.append(hit);
        if (end == length)
            break;
        from = end;
    }

    for (const FindRecord& hit : record->records) {
        if (hit.matchEnd <= hit.matchStart)
            continue;
        edit->execute(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(record->markIndicator));
        edit->execute(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(hit.matchStart),
                      hit.matchEnd - hit.matchStart);
    }
    if (record->records.isEmpty())
        delete record;
    else
        edit->appendMarkRecord(record);

    edit->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
    edit->execute(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    edit->execute(Sci::SCI_SETXOFFSET, static_cast<unsigned long>(xOffset));
}
