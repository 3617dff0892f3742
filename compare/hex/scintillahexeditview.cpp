#include "compare/hex/scintillahexeditview.h"

ScintillaHexEditView::ScintillaHexEditView(QWidget* parent)
    : QsciScintillaExt(parent)
{
}

void ScintillaHexEditView::showHexLineNum(qint64 start)
{
    m_curBlockStart = start;
}

qint64 ScintillaHexEditView::getCurBlockStartFilePos() const
{
    return m_curBlockStart;
}

void ScintillaHexEditView::hexFind(QString)
{
}

void ScintillaHexEditView::hexFindShortCut(int)
{
}
