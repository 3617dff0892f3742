// The search of block-paged big files, super-big-file windows and quick-text
// views. Not available yet: each one says so in the dialog's status bar.
#include "find/findwin_p.h"

void FindWin::findNextInBigFile(BigTextRwEdit*)
{
    notAvailable(tr("Find in big files shown in blocks"));
}

void FindWin::findPrevInBigFile(BigTextRwEdit*)
{
    notAvailable(tr("Find in big files shown in blocks"));
}

void FindWin::findNextInSuperBigFile(SuperBigTextEdit*)
{
    notAvailable(tr("Find in super big files"));
}

void FindWin::findPrevInSuperBigFile(SuperBigTextEdit*)
{
    notAvailable(tr("Find in super big files"));
}

bool FindWin::scanGetLinenumInSuperBigFile()
{
    notAvailable(tr("Scan line numbers of super big files"));
    return false;
}

void FindWin::findNextInQuickSelfFile(CoreEditView*)
{
    notAvailable(tr("Find in quick text"));
}

void FindWin::findPrevInQuickSelfFile(CoreEditView*)
{
    notAvailable(tr("Find in quick text"));
}

void FindWin::findCountInQuickSelfFile(CoreEditView*)
{
    notAvailable(tr("Count in quick text"));
}

void FindWin::findAllInBigFile(int mode, QWidget*)
{
    notAvailable(mode == 0 ? tr("Count in big files shown in blocks") : tr("Find all in big files shown in blocks"));
}

void FindWin::findInSuperBigFile(int mode, QWidget*)
{
    notAvailable(mode == 0 ? tr("Count in super big files") : tr("Find all in super big files"));
}

void FindWin::findAllInQuickSelfFile(CoreEditView*)
{
    notAvailable(tr("Find all in quick text"));
}

void FindWin::replaceAllInQuickSelfFile(CoreEditView*)
{
    notAvailable(tr("Replace all in quick text"));
}

void FindWin::replaceOneInQuickSelfFile(CoreEditView*)
{
    notAvailable(tr("Replace in quick text"));
}
