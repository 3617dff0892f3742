/*
 * Pushing applies a command at once; undo and redo then walk the whole run of neighbouring
 * commands with the same group number. m_index is the last applied command, or -1 when none is,
 * and what lies after it can be redone. Positions fit the text as it stood when the command ran,
 * so commands are undone newest first and redone oldest first. The stack owns its commands.
 */
#include "bigfile/undostack.h"

#include "bigfile/coreeditmode.h"
#include "files/blocklocker.h"

UndoCommand::UndoCommand(CoreEditMode* model, int block, int position, const QString& text)
    : model(model)
    , block(block)
    , position(position)
    , text(text)
{
}

UndoCommand::~UndoCommand() = default;

void UndoCommand::insertText()
{
    if (!model || !model->lock)
        return;
    SpinWriteLocker locker(model->lock);
    CoreBlockIndex_* record = model->getBlockContent(block, false);
    QString* blockText = record ? record->text.load() : nullptr;
    if (!blockText || position < 0 || position > blockText->size())
        return;
    blockText->insert(position, text);
    record->flags = CoreBlockIndex_::MODIFIED;
}

void UndoCommand::removeText()
{
    if (!model || !model->lock)
        return;
    SpinWriteLocker locker(model->lock);
    CoreBlockIndex_* record = model->getBlockContent(block, false);
    QString* blockText = record ? record->text.load() : nullptr;
    // A range that reaches past the text removes nothing, not even a part: 3 characters at
    // position 8 need a text of at least 11.
    if (!blockText || position < 0 || position + text.size() > blockText->size())
        return;
    blockText->remove(position, text.size());
    record->flags = CoreBlockIndex_::MODIFIED;
}

UndoStack::UndoStack(CoreEditMode* model)
    : m_model(model)
{
}

UndoStack::~UndoStack()
{
    clear();
}

void UndoStack::push(UndoCommand* command)
{
    while (m_index < m_commands.size() - 1)
        delete m_commands.takeLast();
    m_commands.append(command);
    // Over the limit the oldest command goes and the others move down by one, so m_index stays: it
    // is 9,999 before and after.
    if (m_commands.size() <= kMaxCommands)
        ++m_index;
    else
        delete m_commands.takeFirst();
    command->redo();
}

void UndoStack::touch(int block)
{
    if (block >= 0 && !m_touchedBlocks.contains(block))
        m_touchedBlocks.append(block);
}

UndoCursor UndoStack::undo()
{
    UndoCursor result;
    if (m_index < 0)
        return result;
    const int group = m_commands.at(m_index)->group;
    while (m_index >= 0 && m_commands.at(m_index)->group == group) {
        UndoCommand* command = m_commands.at(m_index);
        command->undo();
        // Overwritten at each step, so the cursor of the group's earliest command remains.
        result = command->getCursorAfterUndo();
        touch(command->block);
        --m_index;
    }
    return result;
}

UndoCursor UndoStack::redo()
{
    UndoCursor result;
    if (m_index >= m_commands.size() - 1)
        return result;
    const int group = m_commands.at(m_index + 1)->group;
    while (m_index + 1 < m_commands.size() && m_commands.at(m_index + 1)->group == group) {
        UndoCommand* command = m_commands.at(++m_index);
        command->redo();
        result = command->getCursorAfterRedo();
        touch(command->block);
    }
    return result;
}

void UndoStack::clear()
{
    qDeleteAll(m_commands);
    m_commands.clear();
    m_index = -1;
}
