#pragma once
// Undo of the quick-text view: each edit is a command on one block's decoded
// text at a character position; commands of one user action share a group
// number and undo and redo together. At most 10,000 commands are kept.
#include <QList>
#include <QString>

class CoreEditMode;

// Where the caret goes after a command was undone or redone.
struct UndoCursor {
    int block = -1;
    int position = -1;
};

class UndoCommand {
public:
    UndoCommand(CoreEditMode* model, int block, int position, const QString& text);
    virtual ~UndoCommand();
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual UndoCursor getCursorAfterUndo() const = 0;
    virtual UndoCursor getCursorAfterRedo() const = 0;

    int group = 0;
    CoreEditMode* model;
    int block;
    int position;
    QString text;

protected:
    // Change the block's text under the model's write lock and mark the block
    // modified; a block without text is left alone.
    void insertText();
    void removeText();
};

class InsertTextCommand : public UndoCommand {
public:
    using UndoCommand::UndoCommand;
    void undo() override { removeText(); }
    void redo() override { insertText(); }
    UndoCursor getCursorAfterUndo() const override { return {block, position}; }
    UndoCursor getCursorAfterRedo() const override { return {block, position + int(text.size())}; }
};

class DeleteTextCommand : public UndoCommand {
public:
    using UndoCommand::UndoCommand;
    void undo() override { insertText(); }
    void redo() override { removeText(); }
    UndoCursor getCursorAfterUndo() const override { return {block, position + int(text.size())}; }
    UndoCursor getCursorAfterRedo() const override { return {block, position}; }
};

class UndoStack {
public:
    static constexpr int kMaxCommands = 10000;

    explicit UndoStack(CoreEditMode* model);
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Discards the redo tail, appends the command (owned) and applies it.
    void push(UndoCommand* command);
    // Undoes the group of the last applied command; the cursor of its earliest
    // command, or {-1, -1} when there was nothing to undo.
    UndoCursor undo();
    // Redoes the next group; the cursor of its latest command, or {-1, -1}.
    UndoCursor redo();
    bool canUndo() const { return m_index >= 0; }
    bool canRedo() const { return m_index < m_commands.size() - 1; }
    int count() const { return m_commands.size(); }
    // Deletes every command; the touched blocks stay listed.
    void clear();

    // Blocks changed by undo and redo since the last reset, each once, in the
    // order first touched.
    const QList<int>& touchedBlocks() const { return m_touchedBlocks; }
    void resetTouchedBlocks() { m_touchedBlocks.clear(); }

private:
    void touch(int block);

    CoreEditMode* m_model;
    QList<UndoCommand*> m_commands;
    int m_index = -1;
    QList<int> m_touchedBlocks;
};
