// Edit commands on the current document: undo, blanks, case, lines, sorting, columns and macros.
#include "mainwindow/mwvellox.h"

void MwVellox::slot_undo()
{
}

void MwVellox::slot_redo()
{
}

void MwVellox::slot_removeHeadBlank()
{
}

void MwVellox::slot_removeEndBlank()
{
}

void MwVellox::slot_removeHeadEndBlank()
{
}

void MwVellox::slot_tabToSpace()
{
}

void MwVellox::slot_spaceToTabAll()
{
}

void MwVellox::slot_spaceToTabLeading()
{
}

void MwVellox::slot_uppercase()
{
}

void MwVellox::slot_lowercase()
{
}

void MwVellox::slot_properCase()
{
}

void MwVellox::slot_properCaseBlend()
{
}

void MwVellox::slot_sentenceCase()
{
}

void MwVellox::slot_sentenceCaseBlend()
{
}

void MwVellox::slot_invertCase()
{
}

void MwVellox::slot_randomCase()
{
}

void MwVellox::slot_removeEmptyLine()
{
}

void MwVellox::slot_removeEmptyLineCbc()
{
}

void MwVellox::slot_removeDupLine()
{
}

void MwVellox::on_bookmark_duplines()
{
}

void MwVellox::slot_dupCurLine()
{
}

void MwVellox::slot_splitLines()
{
}

void MwVellox::slot_joinLines()
{
}

void MwVellox::slot_moveUpCurLine()
{
}

void MwVellox::slot_moveDownCurLine()
{
}

void MwVellox::slot_insertBlankAbvCur()
{
}

void MwVellox::slot_insertBlankBelCur()
{
}

void MwVellox::slot_reverseLineOrder()
{
}

void MwVellox::slot_sortLexAsc()
{
}

void MwVellox::slot_sortLexAscIgnCase()
{
}

void MwVellox::slot_sortLexDesc()
{
}

void MwVellox::slot_sortLexDescIngCase()
{
}

void MwVellox::slot_column_mode()
{
}

void MwVellox::slot_columnBlockEdit()
{
}

void MwVellox::playUserMacroRecord(unsigned int, unsigned long, void*)
{
}

void MwVellox::on_dynamicLoadMacroMenu()
{
}

void MwVellox::on_startMacroRecord()
{
}

void MwVellox::on_endMacroRecord()
{
}

void MwVellox::on_playMacroRecord()
{
}

void MwVellox::on_runMacroByName()
{
}

void MwVellox::on_saveMacroRecord()
{
}
