/*
 * Undoes compare window edits by handing each command's records to the owning window, which does
 * the reverting.
 */
#include "compare/text/command.h"

#include "compare/text/comparewin.h"

void AsyncCommand::undo()
{
    undoEach([this](OperatorRecord* r) { m_owner->undoSync(r); });
}

void EditCommand::undo()
{
    undoEach([this](ModifyOperRecords* r) { m_owner->undoEdit(r); });
}

void ReplaceCommand::undo()
{
    undoEach([this](ReplaceOperRecords* r) { m_owner->undoReplace(r); });
}

void UserDataCommand::undo()
{
    // The record added first comes back last, when both lists are whole again.
    if (!m_records.isEmpty())
        m_records.last()->reMark = true;
    undoEach([this](UserDataOperRecords* r) { m_owner->undoUserData(r); });
    // Both sides are adjusted once per undo, after the records are handed over, and not for each
    // record.
    m_owner->autoAdjustLineUserData(PX_LEFT);
    m_owner->autoAdjustLineUserData(PX_RIGHT);
    m_owner->autoAdjustMargins();
}
