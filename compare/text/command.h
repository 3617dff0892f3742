#pragma once
// The undo entries of the text compare window. Every operation of the window
// stamps its entries with one operation index; one undo takes back all the
// entries of the newest index, newest first.
#include "compare/text/undorecords.h"

#include <QList>
#include <QString>

class CompareWin;

class Command {
public:
    virtual ~Command() = default;
    virtual int getOperIndex() = 0;
    virtual void undo() = 0;
    virtual QString desc() = 0;

    int m_side = -1;  // the side that undoing the entry marks modified; -1 none
};

// An entry holding records of one kind, newest first, each undone through its window.
template <typename Record>
class RecordCommand : public Command {
public:
    explicit RecordCommand(CompareWin* owner)
        : m_owner(owner)
    {
    }
    ~RecordCommand() override { qDeleteAll(m_records); }
    RecordCommand(const RecordCommand&) = delete;
    RecordCommand& operator=(const RecordCommand&) = delete;

    void addRecord(Record* record) { m_records.prepend(record); }
    void setOperIndex(int index) { m_operIndex = index; }
    int getOperIndex() override { return m_operIndex; }
    QString desc() override { return QString(); }
    const QList<Record*>& records() const { return m_records; }

protected:
    // Undoes every record, newest first, freeing each right after.
    template <typename Undo>
    void undoEach(Undo undoOne)
    {
        const QList<Record*> records = m_records;
        m_records.clear();
        for (Record* r : records) {
            undoOne(r);
            delete r;
        }
    }

    CompareWin* m_owner;
    QList<Record*> m_records;
    int m_operIndex = 0;
};

// A block copy.
class AsyncCommand : public RecordCommand<OperatorRecord> {
public:
    using RecordCommand::RecordCommand;
    void undo() override;
};

// An edit of a pane.
class EditCommand : public RecordCommand<ModifyOperRecords> {
public:
    using RecordCommand::RecordCommand;
    void undo() override;
};

// A replaced byte range of a pane.
class ReplaceCommand : public RecordCommand<ReplaceOperRecords> {
public:
    using RecordCommand::RecordCommand;
    void undo() override;
};

// Row records taken out and put in; undone after the texts are back.
class UserDataCommand : public RecordCommand<UserDataOperRecords> {
public:
    using RecordCommand::RecordCommand;
    void undo() override;
};
